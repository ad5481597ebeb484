#include "ZVXSequence.h"

#include <algorithm>
#include <utility>

#include "XMLDataSink.h"
#include "ZVXAttributeTable.h"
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

// ---- ZVXSequence ----

namespace {

// An identifier: binary with a style-run count ahead of its text, ZVXML plain text.
struct Identifier : zvxcodec::String {
    static Value Read(ZVXDataSource& source, std::uint32_t length, const ZVXObject&, std::uint16_t)
    {
        return ZVXReadIdentifier(source, length);
    }
    static void Write(ZVXDataSink& sink, std::uint16_t tag, const Value& value) { ZVXPutIdentifier(sink, tag, value); }
};

template <class Owner, auto Member>
constexpr ZVXAttributeRow SequenceRow(std::uint16_t tag)
{
    return ZVXRow<Owner, Member, Identifier, zvxwhen::NotEmpty>(tag);
}

const ZVXAttributeTable kSequenceAttributes({
    SequenceRow<ZVXSequence, &ZVXSequence::SequenceIdentifier>(kZVXProp_SequenceIdentifier),
});

const ZVXAttributeTable kCrossReferenceAttributes({
    SequenceRow<ZVXCrossReference, &ZVXCrossReference::CrossReferenceContainer>(kZVXProp_CrossReferenceContainer),
    SequenceRow<ZVXCrossReference, &ZVXCrossReference::CrossReferenceDocument>(kZVXProp_CrossReferenceDocument),
    SequenceRow<ZVXCrossReference, &ZVXCrossReference::CrossReferenceIdentifier>(kZVXProp_CrossReferenceIdentifier),
    SequenceRow<ZVXCrossReference, &ZVXCrossReference::CrossReferenceSequence>(kZVXProp_CrossReferenceSequence),
});

}  // namespace

ZVXSequence::ZVXSequence(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_Sequence, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXSequence::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kSequenceAttributes);
    return tables;
}

void ZVXSequence::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kSequenceAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXSequence::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kSequenceAttributes.Write(*this, sink);
}

std::string ZVXSequence::XMLObjectName() const { return "sequence"; }

void ZVXSequence::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kSequenceAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXSequence::Clone() const { return std::make_unique<ZVXSequence>(*this); }

std::uint16_t ZVXSequence::GetTag() const { return kZVXObj_Sequence; }

void ZVXSequence::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kSequenceAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}

// ---- ZVXCrossReference ----

ZVXCrossReference::ZVXCrossReference(std::int32_t id)
    : ZVXGraphicObject(kZVXObj_CrossReference, id)
{
}

std::vector<const ZVXAttributeTable*> ZVXCrossReference::AttributeTables() const
{
    auto tables = ZVXGraphicObject::AttributeTables();
    tables.push_back(&kCrossReferenceAttributes);
    return tables;
}

void ZVXCrossReference::StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length)
{
    if (!kCrossReferenceAttributes.Read(*this, source, tag, length))
        ZVXGraphicObject::StoreAttribute(source, tag, length);
}

void ZVXCrossReference::WriteAttributesTo(ZVXDataSink& sink) const
{
    ZVXGraphicObject::WriteAttributesTo(sink);
    kCrossReferenceAttributes.Write(*this, sink);
}

std::string ZVXCrossReference::XMLObjectName() const { return "crossreference"; }

void ZVXCrossReference::XMLWriteAttributes(XMLDataSink& sink) const
{
    ZVXGraphicObject::XMLWriteAttributes(sink);
    kCrossReferenceAttributes.XMLWrite(*this, sink);
}

std::unique_ptr<ZVXObject> ZVXCrossReference::Clone() const { return std::make_unique<ZVXCrossReference>(*this); }

std::uint16_t ZVXCrossReference::GetTag() const { return kZVXObj_CrossReference; }

void ZVXCrossReference::XMLStoreAttribute(std::uint16_t tag, const std::string& value)
{
    if (!kCrossReferenceAttributes.XMLRead(*this, tag, value))
        ZVXGraphicObject::XMLStoreAttribute(tag, value);
}
