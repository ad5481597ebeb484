/*
 * Reads and writes R-logic text and its items. ZVXRLogic is a ZVXText that here changes only its
 * name, tag and clone, so its content is handled by the text class. ZVXRLogicItem is a graphic
 * object with a table of its own, tried before the base class when reading and written before it.
 */
#include "ZVXRLogic.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXTextEncoding.h"

ZVXRLogic::ZVXRLogic(std::int32_t id)
    : ZVXText(id)
{
}

std::string ZVXRLogic::XMLObjectName() const { return "rlogic"; }

std::unique_ptr<ZVXObject> ZVXRLogic::Clone() const { return std::make_unique<ZVXRLogic>(*this); }

std::uint16_t ZVXRLogic::GetTag() const { return kZVXObj_RLogic; }

namespace {

template <auto Member, class Codec, class When = zvxwhen::Always>
constexpr ZVXAttributeRow RLogicRow(std::uint16_t tag)
{
    return ZVXRow<ZVXRLogicItem, Member, Codec, When>(tag);
}

// The rest-H flag is its presence; bytes some writer put in the value say nothing more.
struct RestH : zvxcodec::Mark {
    // Only "yes" is ever written; an explicit "no" or "false" must not turn the flag on.
    static Value FromText(const std::string& text) { return text != "no" && text != "false"; }
};

// The three strings are always written, even when empty, while the rest-H flag appears only when
// it is on. Its absence is therefore how off is expressed.
const ZVXAttributeTable kRLogicItemAttributes({
    RLogicRow<&ZVXRLogicItem::RLogicGroup, zvxcodec::String>(kZVXProp_RLogicGroup),
    RLogicRow<&ZVXRLogicItem::RLogicOccurrence, zvxcodec::String>(kZVXProp_RLogicOccurrence),
    RLogicRow<&ZVXRLogicItem::RLogicIfThenGroup, zvxcodec::String>(kZVXProp_RLogicIfThenGroup),
    RLogicRow<&ZVXRLogicItem::RLogicRestH, RestH, zvxwhen::NotDefault<false>>(kZVXProp_RLogicRestH),
});

}  // namespace

ZVXRLogicItem::ZVXRLogicItem(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_RLogicItem, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXRLogicItem::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kRLogicItemAttributes);
    return tables;
}

// For the rest-H tag the presence alone turns the flag on, so binary input has no way to say off.
void ZVXRLogicItem::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kRLogicItemAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXRLogicItem::WriteAttributesTo(ZVXDataSink& sink) const
{
    kRLogicItemAttributes.Write(*this, sink);
    ZVXGraphicObject::WriteAttributesTo(sink);
}

std::string ZVXRLogicItem::XMLObjectName() const { return "rlogicitem"; }

void ZVXRLogicItem::XMLWriteAttributes(XMLDataSink& sink) const
{
    kRLogicItemAttributes.XMLWrite(*this, sink);
    ZVXGraphicObject::XMLWriteAttributes(sink);
}

std::unique_ptr<ZVXObject> ZVXRLogicItem::Clone() const { return std::make_unique<ZVXRLogicItem>(*this); }

std::uint16_t ZVXRLogicItem::GetTag() const { return kZVXObj_RLogicItem; }

// Text can say off, unlike the binary form: "no" and "false" clear the flag. The comparison is
// exact, so "No" or an empty text turns it on.
void ZVXRLogicItem::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kRLogicItemAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
