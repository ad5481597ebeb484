#pragma once

#include <cstdint>
#include <string>

#include "ZVXGraphicObject.h"

inline constexpr ZVXDatumID kZVXObj_Table = ZVXDatumID(0x8016);

// A table: a drawn object whose cells are pages, one child each. It has no attributes beyond
// the graphic base.
class ZVXTable : public ZVXGraphicObject {
public:
    explicit ZVXTable(std::int32_t id);
    ZVXTable(const ZVXTable& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
};
