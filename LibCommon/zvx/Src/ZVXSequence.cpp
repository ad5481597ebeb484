#include "ZVXSequence.h"

#include <algorithm>
#include <utility>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXTextEncoding.h"

void ZVXPutIdentifier(ZVXDataSink& sink, std::uint16_t tag, const std::string& text)
{
    sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(text.size() + 2));
    sink.Put(std::uint16_t(0));
    if (!text.empty())
        sink.Put(text.data(), text.size());
}

std::string ZVXReadIdentifier(ZVXDataSource& source, std::uint32_t length)
{
    std::string text = source.GetString(length);
    if (text.size() >= 2 && text[1] == 0) {
        const std::size_t runs = static_cast<unsigned char>(text[0]);
        text.erase(0, std::min(text.size(), 10 * runs + 2));
    }
    return text;
}

namespace {
void PutText(XMLDataSink& sink, std::uint16_t tag, const std::string& text)
{
    if (!text.empty())
        ZVXMLPutPlainText(sink, tag, text);
}
}  // namespace

// ---- ZVXSequence ----

ZVXSequence::ZVXSequence(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Sequence, id)
{
}

void ZVXSequence::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (tag == kZVXProp_SequenceIdentifier)
        SequenceIdentifier = ZVXReadIdentifier(source, length);
    else
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXSequence::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    if (!SequenceIdentifier.empty())
        ZVXPutIdentifier(sink, kZVXProp_SequenceIdentifier, SequenceIdentifier);
}

std::string ZVXSequence::XMLObjectName() const { return "sequence"; }

void ZVXSequence::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    PutText(sink, kZVXProp_SequenceIdentifier, SequenceIdentifier);
}

ZVXObject* ZVXSequence::Clone() const { return new ZVXSequence(*this); }

std::uint16_t ZVXSequence::GetTag() const { return kZVXObj_Sequence; }

void ZVXSequence::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (tag == kZVXProp_SequenceIdentifier)
        SequenceIdentifier = UnicodeToString(value);
    else
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXCrossReference ----

ZVXCrossReference::ZVXCrossReference(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_CrossReference, id)
{
}

std::string* ZVXCrossReference::FieldOf(std::uint16_t tag)
{
    switch (tag) {
    case kZVXProp_CrossReferenceContainer:
        return &CrossReferenceContainer;
    case kZVXProp_CrossReferenceDocument:
        return &CrossReferenceDocument;
    case kZVXProp_CrossReferenceIdentifier:
        return &CrossReferenceIdentifier;
    case kZVXProp_CrossReferenceSequence:
        return &CrossReferenceSequence;
    default:
        return nullptr;
    }
}

void ZVXCrossReference::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (std::string* field = FieldOf(tag))
        *field = ZVXReadIdentifier(source, length);
    else
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXCrossReference::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    const std::pair<std::uint16_t, const std::string*> fields[] = {
        {kZVXProp_CrossReferenceContainer, &CrossReferenceContainer},
        {kZVXProp_CrossReferenceDocument, &CrossReferenceDocument},
        {kZVXProp_CrossReferenceIdentifier, &CrossReferenceIdentifier},
        {kZVXProp_CrossReferenceSequence, &CrossReferenceSequence},
    };
    for (const auto& [tag, text] : fields)
        if (!text->empty())
            ZVXPutIdentifier(sink, tag, *text);
}

std::string ZVXCrossReference::XMLObjectName() const { return "crossreference"; }

void ZVXCrossReference::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    PutText(sink, kZVXProp_CrossReferenceContainer, CrossReferenceContainer);
    PutText(sink, kZVXProp_CrossReferenceDocument, CrossReferenceDocument);
    PutText(sink, kZVXProp_CrossReferenceIdentifier, CrossReferenceIdentifier);
    PutText(sink, kZVXProp_CrossReferenceSequence, CrossReferenceSequence);
}

ZVXObject* ZVXCrossReference::Clone() const { return new ZVXCrossReference(*this); }

std::uint16_t ZVXCrossReference::GetTag() const { return kZVXObj_CrossReference; }

void ZVXCrossReference::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (std::string* field = FieldOf(tag))
        *field = UnicodeToString(value);
    else
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
