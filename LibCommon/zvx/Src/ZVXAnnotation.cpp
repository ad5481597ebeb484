#include "ZVXAnnotation.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXTextEncoding.h"

namespace {

void PutText(XMLDataSink& sink, std::uint16_t tag, const ZVXString& text)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(StringToUnicode("", text.Text(), kZVXCharSetUnknown)));
}

}  // namespace

ZVXAnnotation::ZVXAnnotation(std::int32_t id, const std::string& keyword, const std::string& content)
    : ZVXObject(kZVXObj_Annotation, id)
    , Keyword(keyword)
    , Content(content)
{
}

void ZVXAnnotation::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (tag == kZVXProp_Keyword)
        Keyword.Read(source, length);
    else if (tag == kZVXProp_Content)
        Content.Read(source, length);
    else
        ZVXObject::StoreAttribute(source, tag, length);
}

void ZVXAnnotation::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXObject::WriteAttributesTo(sink);
    if (!Keyword.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Keyword, Keyword);
    if (!Content.Text().empty())
        sink.PutAttributeZVXString(kZVXProp_Content, Content);
}

std::string ZVXAnnotation::XMLObjectName() const { return "annotation"; }

void ZVXAnnotation::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXObject::XMLWriteAttributes(sink);
    if (!Keyword.Text().empty())
        PutText(sink, kZVXProp_Keyword, Keyword);
    if (!Content.Text().empty())
        PutText(sink, kZVXProp_Content, Content);
}

ZVXObject* ZVXAnnotation::Clone() const { return new ZVXAnnotation(*this); }

std::uint16_t ZVXAnnotation::GetTag() const { return kZVXObj_Annotation; }

void ZVXAnnotation::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (tag == kZVXProp_Keyword)
        Keyword = ZVXString(UnicodeToString(value));
    else if (tag == kZVXProp_Content)
        Content = ZVXString(UnicodeToString(value));
    else
        ZVXObject::XMLStoreAttribute(tag, value);
}
