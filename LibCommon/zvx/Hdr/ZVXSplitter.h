#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXObject.h"
#include "ZVXPage.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_Splitter = ZVXDatumID(0x8015);

inline constexpr ZVXDatumID kZVXProp_Splitter_Position = ZVXDatumID(0x0200);
inline constexpr ZVXDatumID kZVXProp_Splitter_PageDefinition = ZVXDatumID(0x1FF1);

// One splitter line of a page, and the page definition it belongs to.
class ZVXSplitter : public ZVXObject {
public:
    explicit ZVXSplitter(std::int32_t id);
    ZVXSplitter(const ZVXSplitter& other) = default;

    // A position whose value is not 8 bytes long throws invalid_zvx_error.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXPoint2D Position;
    ZVXPageDefinition PageDefinition = kZVXPageDefinition_Undefined;
};
