#include "ZVXAnnotation.h"

#include "ZVXAttributeTable.h"

namespace {

template <auto Member>
constexpr ZVXAttributeRow Text(std::uint16_t tag)
{
    return ZVXRow<ZVXAnnotation, Member, zvxcodec::PlainText, zvxwhen::NotEmpty>(tag);
}

const ZVXAttributeTable kAnnotationAttributes({
    Text<&ZVXAnnotation::Keyword>(kZVXProp_Keyword),
    Text<&ZVXAnnotation::Content>(kZVXProp_Content),
});

}  // namespace

ZVXAnnotation::ZVXAnnotation(std::int32_t id, const std::string& keyword, const std::string& content)
    : ZVXObject(kZVXObj_Annotation, id)
    , Keyword(keyword)
    , Content(content)
{
}

std::vector<const ZVXAttributeTable*> ZVXAnnotation::AttributeTables() const
{
    auto tables = ZVXObject::AttributeTables();
    tables.push_back(&kAnnotationAttributes);
    return tables;
}

void ZVXAnnotation::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kAnnotationAttributes.Read(*this, source, tag, length))
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXAnnotation::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    kAnnotationAttributes.Write(*this, sink);
}

std::string ZVXAnnotation::XMLObjectName() const { return "annotation"; }

void ZVXAnnotation::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    kAnnotationAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXAnnotation::Clone() const { return std::make_unique<ZVXAnnotation>(*this); }

std::uint16_t ZVXAnnotation::GetTag() const { return kZVXObj_Annotation; }

void ZVXAnnotation::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kAnnotationAttributes.XMLRead(*this, tag, value))
        ZVXObject::XMLStoreAttribute(tag, value);
}
