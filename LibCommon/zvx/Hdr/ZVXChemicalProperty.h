#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXObject.h"
#include "ZVXObjectTag.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_ChemicalProperty = ZVXDatumID(0x8020);

inline constexpr ZVXDatumID kZVXProp_ChemicalProperty_Name = ZVXDatumID(0x0008);
inline constexpr ZVXDatumID kZVXProp_ChemicalPropertyType = ZVXDatumID(0x0BB0);
inline constexpr ZVXDatumID kZVXProp_ChemicalPropertyDisplayID = ZVXDatumID(0x0BB1);
inline constexpr ZVXDatumID kZVXProp_ChemicalPropertyIsActive = ZVXDatumID(0x0BB2);

// Which property a display shows: code k stands for the property text stored under the
// attribute tag 0x0BB3 + k (1 the name, 2 the formula ... 21 the pKa). Stored as read.
using ZVXChemicalPropertyType = std::int32_t;

// A computed property display: which properties of which basis objects (by id) a text object
// (by id) shows, whether it is kept up to date, and how it is placed next to its basis. The text
// itself is an ordinary text object elsewhere in the tree.
class ZVXChemicalProperty : public ZVXObject {
public:
    explicit ZVXChemicalProperty(std::int32_t id);
    ZVXChemicalProperty(const ZVXChemicalProperty& other) = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // In the legacy encoding.
    std::string Name;
    bool ChemicalPropertyIsActive = false;
    std::int32_t ChemicalPropertyDisplayID = 0;
    ZVXPositioningType PositioningType = kZVXPositioningType_Auto;
    // Degrees times 65536.
    std::int32_t PositioningAngle = 0;
    ZVXPoint2D PositioningOffset;
    std::vector<std::int32_t> BasisObjects;
    std::vector<ZVXChemicalPropertyType> ChemicalPropertyType;
};
