#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXGraphicObject.h"
#include "ZVXValueTypes.h"

// ---- attribute tags ----

// The corners of a plate.
inline constexpr ZVXDatumID kZVXProp_TopLeft = ZVXDatumID(0x0209);
inline constexpr ZVXDatumID kZVXProp_TopRight = ZVXDatumID(0x020A);
inline constexpr ZVXDatumID kZVXProp_BottomRight = ZVXDatumID(0x020B);
inline constexpr ZVXDatumID kZVXProp_BottomLeft = ZVXDatumID(0x020C);
inline constexpr ZVXDatumID kZVXProp_Transparent = ZVXDatumID(0x0012);
inline constexpr ZVXDatumID kZVXProp_ShowBorders = ZVXDatumID(0x0AA4);
// The size of a spot or band, a coordinate.
inline constexpr ZVXDatumID kZVXProp_PlateItem_Width = ZVXDatumID(0x0812);
inline constexpr ZVXDatumID kZVXProp_PlateItem_Height = ZVXDatumID(0x0813);

// A TLC or gel-electrophoresis plate: four corners, which need not form a rectangle, and
// whether its border is drawn and whether it is transparent. Its own attributes are written
// before the graphic base's. Subclasses name the kind of item their lanes hold.
class ZVXPlateBase : public ZVXGraphicObject {
public:
    ~ZVXPlateBase() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // The object tag of the spots or bands that the plate's lanes hold.
    virtual std::uint16_t GetItemTypeID() const = 0;

    // Always written, even when all are zero.
    ZVXPoint2D TopLeft;
    ZVXPoint2D TopRight;
    ZVXPoint2D BottomRight;
    ZVXPoint2D BottomLeft;
    bool ShowBorders = false;
    // Written only when true and given: a plate that never heard of transparency says nothing.
    bool Transparent = false;
    bool TransparentGiven = false;

protected:
    ZVXPlateBase(std::uint16_t tag, std::int32_t id);
    ZVXPlateBase(const ZVXPlateBase& other) = default;
};

// One spot or band of a lane: a value, its size and line style, and whether its value is shown.
// Its own attributes are written before the graphic base's.
class ZVXPlateItemBase : public ZVXGraphicObject {
public:
    ~ZVXPlateItemBase() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // A TLC spot keeps its Rf here (negative, as in a new spot: none); written by the subclass
    // that has one.
    double Value = 0.0;
    // Coordinates (times 65536), always written.
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    // Curve-type bits: 0x0002 dashed, 0x0004 bold, 0x0080 filled, 0x0200 doubled line.
    std::int16_t CurveType = 0;
    // ShowRf of a TLC spot, ShowValue of a gel band; written by the subclass.
    bool ShowValue = false;

protected:
    ZVXPlateItemBase(std::uint16_t tag, std::int32_t id);
    ZVXPlateItemBase(const ZVXPlateItemBase& other) = default;
};

// A lane of a plate: the graphic base's attributes and nothing more.
class ZVXPlateLane : public ZVXGraphicObject {
public:
    ~ZVXPlateLane() override = default;

protected:
    ZVXPlateLane(std::uint16_t tag, std::int32_t id)
        : ZVXGraphicObject(tag, id)
    {
    }
    ZVXPlateLane(const ZVXPlateLane& other) = default;
};
