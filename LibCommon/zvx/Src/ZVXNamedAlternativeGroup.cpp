#include "ZVXNamedAlternativeGroup.h"

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
#include "ZVXAttributeValues.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDrawingSettings.h"
#include "ZVXNumberText.h"

namespace {

template <auto Member, class Codec, class When>
constexpr ZVXAttributeRow NamedAlternativeGroupRow(std::uint16_t tag)
{
    return ZVXRow<ZVXNamedAlternativeGroup, Member, Codec, When>(tag);
}

using Group = ZVXNamedAlternativeGroup;

const ZVXAttributeTable kAltGroupAttributes({
    NamedAlternativeGroupRow<&Group::TextFrame, zvxcodec::Rectangle, zvxwhen::Set>(
        Group::kZVXProp_NamedAlternativeGroup_TextFrame),
    NamedAlternativeGroupRow<&Group::GroupFrame, zvxcodec::Rectangle, zvxwhen::Set>(
        Group::kZVXProp_NamedAlternativeGroup_GroupFrame),
    NamedAlternativeGroupRow<
        &Group::Valence,
        zvxcodec::Number<std::int16_t, ZVXBinaryInteger<2, ZVXPutWidth::Fixed, ZVXGetWidth::IntegerWidth>,
                         zvxtext::Integer>,
        zvxwhen::NotDefault<0>>(Group::kZVXProp_NamedAlternativeGroup_Valence),
});

}  // namespace

ZVXNamedAlternativeGroup::ZVXNamedAlternativeGroup(std::int32_t id)
    : ZVXGraphicObject(kTag, id)
{
}

ZVXNamedAlternativeGroup::ZVXNamedAlternativeGroup(const ZVXNamedAlternativeGroup& other) = default;

ZVXNamedAlternativeGroup::~ZVXNamedAlternativeGroup() = default;

std::unique_ptr<ZVXObject> ZVXNamedAlternativeGroup::Clone() const
{
    return std::make_unique<ZVXNamedAlternativeGroup>(*this);
}

std::string ZVXNamedAlternativeGroup::XMLObjectName() const { return "altgroup"; }

void ZVXNamedAlternativeGroup::SetTextFrame(const ZVXRectangle& frame) { TextFrame.Set(frame); }

void ZVXNamedAlternativeGroup::SetGroupFrame(const ZVXRectangle& frame) { GroupFrame.Set(frame); }

std::vector<const ZVXAttributeTable*> ZVXNamedAlternativeGroup::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kAltGroupAttributes);
    return tables;
}

void ZVXNamedAlternativeGroup::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kAltGroupAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXNamedAlternativeGroup::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kAltGroupAttributes.Write(*this, sink);
}

void ZVXNamedAlternativeGroup::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kAltGroupAttributes.XMLWrite(*this, sink);
}

void ZVXNamedAlternativeGroup::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kAltGroupAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
