#include "ZVXBracketedGroup.h"

#include "XMLDataSink.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXIDList.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

std::int32_t ReadInteger(ZVXDataSource& source, std::uint32_t length)
{
    return static_cast<std::int32_t>(ZVXGetUnsignedValue(source, length));
}

// The value as the binary reader takes it back: the 32 bits, unsigned.
std::uint32_t Unsigned(std::int32_t value) { return static_cast<std::uint32_t>(value); }

template <class Enum>
void PutName(XMLDataSink& sink, std::uint16_t tag, const XMLPutEnum<Enum>& names, Enum value)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(names.lookup(value)));
}

}  // namespace

// ---- bracketed group ----

ZVXBracketedGroup::ZVXBracketedGroup(std::int32_t id)
    : ZVXObject(kZVXObj_BracketedGroup, id)
{
}

void ZVXBracketedGroup::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_BracketedObjectIDs:
        // Bytes after the last whole id are left unread and dropped with the attribute.
        ZVXGetIDs(source, length, BracketedObjectIDs);
        break;
    case kZVXProp_BracketUsage:
        BracketUsage = static_cast<ZVXBracketUsage>(ReadInteger(source, length));
        break;
    case kZVXProp_PolymerRepeatPattern:
        PolymerRepeatPattern = static_cast<ZVXPolymerRepeatPattern>(ReadInteger(source, length));
        break;
    case kZVXProp_PolymerFlipType:
        PolymerFlipType = static_cast<ZVXPolymerFlipType>(ReadInteger(source, length));
        break;
    case kZVXProp_RepeatCount:
        if (length != 8)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
        RepeatCount = source.GetFLOAT64();
        break;
    case kZVXProp_ComponentOrder:
        ComponentOrder = ReadInteger(source, length);
        break;
    case kZVXProp_SRULabel: {
        ZVXString label;
        label.Read(source, length);
        SRULabel = label.Text();
        break;
    }
    default:
        ZVXObject::StoreAttribute(source, tag, length);
    }
}

void ZVXBracketedGroup::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    if (!BracketedObjectIDs.empty())
        ZVXPutIDsAttribute(sink, kZVXProp_BracketedObjectIDs, BracketedObjectIDs);
    if (BracketUsage != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_BracketUsage, Unsigned(BracketUsage), 2);
    if (PolymerRepeatPattern != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_PolymerRepeatPattern, Unsigned(PolymerRepeatPattern), 2);
    if (PolymerFlipType != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_PolymerFlipType, Unsigned(PolymerFlipType), 2);
    if (BracketUsage == kZVXBracketUsage_MultipleGroup) {
        sink.PutAttributeHeader(kZVXProp_RepeatCount, 8);
        sink.Put(RepeatCount);
    }
    if (ComponentOrder != 0)
        ZVXPutUnsignedAttribute(sink, kZVXProp_ComponentOrder, Unsigned(ComponentOrder), 2);
    if (!SRULabel.empty())
        sink.PutAttributeZVXString(kZVXProp_SRULabel, ZVXString(SRULabel));
}

std::string ZVXBracketedGroup::XMLObjectName() const { return "bracketedgroup"; }

void ZVXBracketedGroup::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    if (!BracketedObjectIDs.empty())
        ZVXMLPutAttribute(sink, kZVXProp_BracketedObjectIDs, BracketedObjectIDs);
    if (BracketUsage != 0)
        PutName(sink, kZVXProp_BracketUsage, ZVXNames<ZVXBracketUsage>(), BracketUsage);
    if (PolymerRepeatPattern != 0)
        PutName(sink, kZVXProp_PolymerRepeatPattern, ZVXNames<ZVXPolymerRepeatPattern>(), PolymerRepeatPattern);
    if (PolymerFlipType != 0)
        PutName(sink, kZVXProp_PolymerFlipType, ZVXNames<ZVXPolymerFlipType>(), PolymerFlipType);
    if (BracketUsage == kZVXBracketUsage_MultipleGroup)
        ZVXMLPutAttribute(sink, kZVXProp_RepeatCount, RepeatCount);
    if (ComponentOrder != 0)
        ZVXMLPutAttribute(sink, kZVXProp_ComponentOrder, ComponentOrder);
    if (!SRULabel.empty())
        ZVXMLPutAttribute(sink, kZVXProp_SRULabel, std::string_view(StringToUnicode("", SRULabel, kZVXCharSetUnknown)));
}

ZVXObject* ZVXBracketedGroup::Clone() const { return new ZVXBracketedGroup(*this); }

std::uint16_t ZVXBracketedGroup::GetTag() const { return kZVXObj_BracketedGroup; }

void ZVXBracketedGroup::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_BracketedObjectIDs:
        BracketedObjectIDs = ZVXMLTextToIDList(value);
        break;
    case kZVXProp_BracketUsage:
        BracketUsage = ZVXNames<ZVXBracketUsage>().lookup(std::string_view(value));
        break;
    case kZVXProp_PolymerRepeatPattern:
        PolymerRepeatPattern = ZVXNames<ZVXPolymerRepeatPattern>().lookup(std::string_view(value));
        break;
    case kZVXProp_PolymerFlipType:
        PolymerFlipType = ZVXNames<ZVXPolymerFlipType>().lookup(std::string_view(value));
        break;
    case kZVXProp_RepeatCount:
        RepeatCount = ZVXMLTextToDouble(value);
        break;
    case kZVXProp_ComponentOrder:
        ComponentOrder = ZVXMLTextToInteger<std::int32_t>(value);
        break;
    case kZVXProp_SRULabel:
        SRULabel = UnicodeToString(value);
        break;
    default:
        ZVXObject::XMLStoreAttribute(tag, value);
    }
}

// ---- bracket attachment ----

ZVXBracketAttachment::ZVXBracketAttachment(std::int32_t id)
    : ZVXObject(kZVXObj_BracketAttachment, id)
{
}

void ZVXBracketAttachment::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (tag == kZVXProp_GraphicID)
        GraphicID = ReadInteger(source, length);
    else
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXBracketAttachment::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    ZVXPutSizedInteger(sink, kZVXProp_GraphicID, static_cast<std::uint32_t>(GraphicID), 4);
}

std::string ZVXBracketAttachment::XMLObjectName() const { return "bracketattachment"; }

void ZVXBracketAttachment::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_GraphicID, GraphicID);
}

ZVXObject* ZVXBracketAttachment::Clone() const { return new ZVXBracketAttachment(*this); }

std::uint16_t ZVXBracketAttachment::GetTag() const { return kZVXObj_BracketAttachment; }

void ZVXBracketAttachment::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (tag == kZVXProp_GraphicID)
        GraphicID = ZVXMLTextToInteger<std::int32_t>(value);
    else
        ZVXObject::XMLStoreAttribute(tag, value);
}

// ---- crossing bond ----

ZVXCrossingBond::ZVXCrossingBond(std::int32_t id)
    : ZVXObject(kZVXObj_CrossingBond, id)
{
}

void ZVXCrossingBond::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (tag == kZVXProp_BondID)
        BondID = ReadInteger(source, length);
    else if (tag == kZVXProp_InnerAtomID)
        InnerAtomID = ReadInteger(source, length);
    else
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXCrossingBond::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    ZVXPutSizedInteger(sink, kZVXProp_BondID, static_cast<std::uint32_t>(BondID), 4);
    ZVXPutSizedInteger(sink, kZVXProp_InnerAtomID, static_cast<std::uint32_t>(InnerAtomID), 4);
}

std::string ZVXCrossingBond::XMLObjectName() const { return "crossingbond"; }

void ZVXCrossingBond::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    ZVXMLPutAttribute(sink, kZVXProp_BondID, BondID);
    ZVXMLPutAttribute(sink, kZVXProp_InnerAtomID, InnerAtomID);
}

ZVXObject* ZVXCrossingBond::Clone() const { return new ZVXCrossingBond(*this); }

std::uint16_t ZVXCrossingBond::GetTag() const { return kZVXObj_CrossingBond; }

void ZVXCrossingBond::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (tag == kZVXProp_BondID)
        BondID = ZVXMLTextToInteger<std::int32_t>(value);
    else if (tag == kZVXProp_InnerAtomID)
        InnerAtomID = ZVXMLTextToInteger<std::int32_t>(value);
    else
        ZVXObject::XMLStoreAttribute(tag, value);
}
