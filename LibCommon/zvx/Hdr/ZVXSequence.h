#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"

// Indicator texts: drawn objects whose visible text is a text child and that carry
// identifiers. The identifiers are byte strings written to ZVXML as they stand.

inline constexpr ZVXDatumID kZVXObj_Sequence = ZVXDatumID(0x8013);
inline constexpr ZVXDatumID kZVXObj_CrossReference = ZVXDatumID(0x8014);

inline constexpr ZVXDatumID kZVXProp_SequenceIdentifier = ZVXDatumID(0x0E00);
inline constexpr ZVXDatumID kZVXProp_CrossReferenceContainer = ZVXDatumID(0x0F00);
inline constexpr ZVXDatumID kZVXProp_CrossReferenceDocument = ZVXDatumID(0x0F01);
inline constexpr ZVXDatumID kZVXProp_CrossReferenceIdentifier = ZVXDatumID(0x0F02);
inline constexpr ZVXDatumID kZVXProp_CrossReferenceSequence = ZVXDatumID(0x0F03);

// An identifier's binary value: styled text without runs (length, run count 0, the bytes).
void ZVXPutIdentifier(ZVXDataSink& sink, std::uint16_t tag, const std::string& text);
// The value's bytes; a value whose second byte is 0 begins with a style-run header (run count
// in its first byte, 10 bytes per run after the two), which is dropped.
std::string ZVXReadIdentifier(ZVXDataSource& source, std::uint32_t length);

class ZVXSequence : public ZVXGraphicObject {
public:
    explicit ZVXSequence(std::int32_t id);
    ZVXSequence(const ZVXSequence& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    std::string SequenceIdentifier;
};

// A reference to a sequence in another container or document.
class ZVXCrossReference : public ZVXGraphicObject {
public:
    explicit ZVXCrossReference(std::int32_t id);
    ZVXCrossReference(const ZVXCrossReference& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    std::string CrossReferenceContainer;
    std::string CrossReferenceDocument;
    std::string CrossReferenceIdentifier;
    std::string CrossReferenceSequence;
};
