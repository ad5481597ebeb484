#include "ZVXSplitter.h"

#include "ZVXAttributeTable.h"

namespace {

template <auto Member, class Codec, class When>
constexpr ZVXAttributeRow SplitterRow(std::uint16_t tag)
{
    return ZVXRow<ZVXSplitter, Member, Codec, When>(tag);
}

const ZVXAttributeTable kSplitterAttributes({
    SplitterRow<&ZVXSplitter::Position, zvxcodec::Point2D, zvxwhen::Always>(kZVXProp_Splitter_Position),
    SplitterRow<&ZVXSplitter::PageDefinition,
                zvxcodec::Number<ZVXPageDefinition, ZVXBinaryInteger<1, ZVXPutWidth::Fixed, ZVXGetWidth::FirstByte>,
                                 zvxtext::Name>,
                zvxwhen::NotDefault<kZVXPageDefinition_Undefined>>(kZVXProp_Splitter_PageDefinition),
});

}  // namespace

ZVXSplitter::ZVXSplitter(std::int32_t id)
    : ZVXObject(kZVXObj_Splitter, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXSplitter::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kSplitterAttributes);
    return tables;
}

void ZVXSplitter::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kSplitterAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXSplitter::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kSplitterAttributes.Write(*this, sink);
}

std::string ZVXSplitter::XMLObjectName() const { return "splitter"; }

void ZVXSplitter::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kSplitterAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXSplitter::Clone() const { return std::make_unique<ZVXSplitter>(*this); }

std::uint16_t ZVXSplitter::GetTag() const { return kZVXObj_Splitter; }

void ZVXSplitter::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kSplitterAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
