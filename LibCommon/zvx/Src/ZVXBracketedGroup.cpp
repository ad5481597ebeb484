#include "ZVXBracketedGroup.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXIDList.h"
#include "ZVXNumberText.h"
#include "ZVXTextEncoding.h"

namespace {

template <class Owner, auto Member, class Codec, class When = zvxwhen::NotDefault<0>>
constexpr ZVXAttributeRow BracketedGroupRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Codec, When>(tag);
}

// Integers are read in the width they were stored with (1, 2 or 4 bytes).
template <class T, unsigned Width, ZVXPutWidth Put, class Text>
using Integer = zvxcodec::Number<T, ZVXBinaryInteger<Width, Put, ZVXGetWidth::IntegerWidth>, Text>;
template <class T>
using Kind = Integer<T, 2, ZVXPutWidth::Grows, zvxtext::Name>;
using ID = Integer<std::int32_t, 4, ZVXPutWidth::Fixed, zvxtext::Integer>;

// The repeat count: eight bytes exactly.
struct RepeatCount : zvxcodec::Real {
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject& owner, std::uint16_t tag)
    {
        if (length != 8)
            throw invalid_zvx_error(owner.GetID(), owner.GetTag(), tag);
        return source.GetFLOAT64();
    }
};

// Written for a multiple group only.
struct OfMultipleGroup : zvxwhen::NoFlag {
    template <class Value>
    static bool Present(const ZVXBracketedGroup& group, const Value&)
    {
        return group.BracketUsage == kZVXBracketUsage_MultipleGroup;
    }
    static void Prepare(ZVXBracketedGroup& group) { group.BracketUsage = kZVXBracketUsage_MultipleGroup; }
};

// The label: binary as a text with styles whose styles are dropped, ZVXML plain text.
struct Label : zvxcodec::String {
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        ZVXString label;
        label.Read(source, length);
        return label.Text();
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value)
    {
        sink.PutAttributeZVXString(tag, ZVXString(value));
    }
};

using Group = ZVXBracketedGroup;

const ZVXAttributeTable kGroupAttributes({
    // Bytes after the last whole id are left unread and dropped with the attribute.
    BracketedGroupRow<Group, &Group::BracketedObjectIDs, zvxcodec::IDList, zvxwhen::NotEmpty>(
        kZVXProp_BracketedObjectIDs),
    BracketedGroupRow<Group, &Group::BracketUsage, Kind<ZVXBracketUsage>>(kZVXProp_BracketUsage),
    BracketedGroupRow<Group, &Group::PolymerRepeatPattern, Kind<ZVXPolymerRepeatPattern>>(
        kZVXProp_PolymerRepeatPattern),
    BracketedGroupRow<Group, &Group::PolymerFlipType, Kind<ZVXPolymerFlipType>>(kZVXProp_PolymerFlipType),
    BracketedGroupRow<Group, &Group::RepeatCount, RepeatCount, OfMultipleGroup>(kZVXProp_RepeatCount),
    BracketedGroupRow<Group, &Group::ComponentOrder, Integer<std::int32_t, 2, ZVXPutWidth::Grows, zvxtext::Integer>>(
        kZVXProp_ComponentOrder),
    BracketedGroupRow<Group, &Group::SRULabel, Label, zvxwhen::NotEmpty>(kZVXProp_SRULabel),
});

const ZVXAttributeTable kAttachmentAttributes({
    BracketedGroupRow<ZVXBracketAttachment, &ZVXBracketAttachment::GraphicID, ID, zvxwhen::Always>(kZVXProp_GraphicID),
});

const ZVXAttributeTable kCrossingBondAttributes({
    BracketedGroupRow<ZVXCrossingBond, &ZVXCrossingBond::BondID, ID, zvxwhen::Always>(kZVXProp_BondID),
    BracketedGroupRow<ZVXCrossingBond, &ZVXCrossingBond::InnerAtomID, ID, zvxwhen::Always>(kZVXProp_InnerAtomID),
});

}  // namespace

// ---- bracketed group ----

ZVXBracketedGroup::ZVXBracketedGroup(std::int32_t id)
    : ZVXObject(kZVXObj_BracketedGroup, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXBracketedGroup::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kGroupAttributes);
    return tables;
}

void ZVXBracketedGroup::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kGroupAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXBracketedGroup::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kGroupAttributes.Write(*this, sink);
}

std::string ZVXBracketedGroup::XMLObjectName() const { return "bracketedgroup"; }

void ZVXBracketedGroup::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kGroupAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXBracketedGroup::Clone() const { return std::make_unique<ZVXBracketedGroup>(*this); }

std::uint16_t ZVXBracketedGroup::GetTag() const { return kZVXObj_BracketedGroup; }

void ZVXBracketedGroup::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kGroupAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}

// ---- bracket attachment ----

ZVXBracketAttachment::ZVXBracketAttachment(std::int32_t id)
    : ZVXObject(kZVXObj_BracketAttachment, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXBracketAttachment::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kAttachmentAttributes);
    return tables;
}

void ZVXBracketAttachment::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kAttachmentAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXBracketAttachment::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kAttachmentAttributes.Write(*this, sink);
}

std::string ZVXBracketAttachment::XMLObjectName() const { return "bracketattachment"; }

void ZVXBracketAttachment::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kAttachmentAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXBracketAttachment::Clone() const { return std::make_unique<ZVXBracketAttachment>(*this); }

std::uint16_t ZVXBracketAttachment::GetTag() const { return kZVXObj_BracketAttachment; }

void ZVXBracketAttachment::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kAttachmentAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}

// ---- crossing bond ----

ZVXCrossingBond::ZVXCrossingBond(std::int32_t id)
    : ZVXObject(kZVXObj_CrossingBond, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXCrossingBond::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kCrossingBondAttributes);
    return tables;
}

void ZVXCrossingBond::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kCrossingBondAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXCrossingBond::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kCrossingBondAttributes.Write(*this, sink);
}

std::string ZVXCrossingBond::XMLObjectName() const { return "crossingbond"; }

void ZVXCrossingBond::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kCrossingBondAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXCrossingBond::Clone() const { return std::make_unique<ZVXCrossingBond>(*this); }

std::uint16_t ZVXCrossingBond::GetTag() const { return kZVXObj_CrossingBond; }

void ZVXCrossingBond::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kCrossingBondAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
