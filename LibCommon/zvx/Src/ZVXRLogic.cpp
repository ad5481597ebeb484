#include "ZVXRLogic.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXTextEncoding.h"

ZVXRLogic::ZVXRLogic(std::int32_t id)
    : ZVXText(id)
{
}

std::string ZVXRLogic::XMLObjectName() const { return "rlogic"; }

ZVXObject* ZVXRLogic::Clone() const { return new ZVXRLogic(*this); }

std::uint16_t ZVXRLogic::GetTag() const { return kZVXObj_RLogic; }

ZVXRLogicItem::ZVXRLogicItem(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_RLogicItem, id)
{
}

void ZVXRLogicItem::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    switch (tag) {
    case kZVXProp_RLogicGroup:
        RLogicGroup = source.GetString(length);
        break;
    case kZVXProp_RLogicOccurrence:
        RLogicOccurrence = source.GetString(length);
        break;
    case kZVXProp_RLogicIfThenGroup:
        RLogicIfThenGroup = source.GetString(length);
        break;
    case kZVXProp_RLogicRestH:
        // The flag is its presence; bytes some writer put in the value say nothing more.
        RLogicRestH = true;
        break;
    default:
        ZVXGraphicObject::StoreAttribute(source, tag, length);
    }
}

void ZVXRLogicItem::WriteAttributesTo(ZVXDataSink& sink) const
{
    sink.PutAttributeString(kZVXProp_RLogicGroup, RLogicGroup);
    sink.PutAttributeString(kZVXProp_RLogicOccurrence, RLogicOccurrence);
    sink.PutAttributeString(kZVXProp_RLogicIfThenGroup, RLogicIfThenGroup);
    if (RLogicRestH)
        sink.PutAttributeHeader(kZVXProp_RLogicRestH, 0);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

std::string ZVXRLogicItem::XMLObjectName() const { return "rlogicitem"; }

void ZVXRLogicItem::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXMLPutPlainText(sink, kZVXProp_RLogicGroup, RLogicGroup);
    ZVXMLPutPlainText(sink, kZVXProp_RLogicOccurrence, RLogicOccurrence);
    ZVXMLPutPlainText(sink, kZVXProp_RLogicIfThenGroup, RLogicIfThenGroup);
    if (RLogicRestH)
        ZVXMLPutAttribute(sink, kZVXProp_RLogicRestH, true);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

ZVXObject* ZVXRLogicItem::Clone() const { return new ZVXRLogicItem(*this); }

std::uint16_t ZVXRLogicItem::GetTag() const { return kZVXObj_RLogicItem; }

void ZVXRLogicItem::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    switch (tag) {
    case kZVXProp_RLogicGroup:
        RLogicGroup = UnicodeToString(value);
        break;
    case kZVXProp_RLogicOccurrence:
        RLogicOccurrence = UnicodeToString(value);
        break;
    case kZVXProp_RLogicIfThenGroup:
        RLogicIfThenGroup = UnicodeToString(value);
        break;
    case kZVXProp_RLogicRestH:
        // Only "yes" is ever written; an explicit "no" or "false" must not turn the flag on.
        RLogicRestH = value != "no" && value != "false";
        break;
    default:
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
    }
}
