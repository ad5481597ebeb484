#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXObject.h"
#include "ZVXString.h"

inline constexpr ZVXDatumID kZVXObj_Annotation = ZVXDatumID(0x802B);

inline constexpr ZVXDatumID kZVXProp_Keyword = ZVXDatumID(0x1500);
inline constexpr ZVXDatumID kZVXProp_Content = ZVXDatumID(0x1501);

// A keyword and its content, attached to the object whose child it is. Both are styled texts;
// ZVXML carries only their characters.
class ZVXAnnotation : public ZVXObject {
public:
    // Texts without style runs, keyword first.
    explicit ZVXAnnotation(std::int32_t id, const std::string& keyword = {}, const std::string& content = {});
    ZVXAnnotation(const ZVXAnnotation& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Each written when its text is not empty.
    ZVXString Keyword;
    ZVXString Content;
};
