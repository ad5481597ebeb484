#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXObjectTag.h"
#include "ZVXPlateBase.h"

inline constexpr ZVXDatumID kZVXObj_GEPPlate = ZVXDatumID(0x802C);
inline constexpr ZVXDatumID kZVXObj_GEPBand = ZVXDatumID(0x802D);
inline constexpr ZVXDatumID kZVXObj_BandMarker = ZVXDatumID(0x802E);
inline constexpr ZVXDatumID kZVXObj_GEPLane = ZVXDatumID(0x802F);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_ShowScale = ZVXDatumID(0x0AB3);
inline constexpr ZVXDatumID kZVXProp_UnitID = ZVXDatumID(0x0AB4);
inline constexpr ZVXDatumID kZVXProp_StartRange = ZVXDatumID(0x0AB5);
inline constexpr ZVXDatumID kZVXProp_EndRange = ZVXDatumID(0x0AB6);
inline constexpr ZVXDatumID kZVXProp_ShowValue = ZVXDatumID(0x0AB7);
inline constexpr ZVXDatumID kZVXProp_BandValue = ZVXDatumID(0x0AB8);
inline constexpr ZVXDatumID kZVXProp_LabelsAngle = ZVXDatumID(0x0AB9);
inline constexpr ZVXDatumID kZVXProp_AxisWidth = ZVXDatumID(0x0ABA);

// A gel-electrophoresis plate: lanes of bands along a scale. Unlike the other plate and item
// classes it writes its own attributes after the plate's.
class ZVXGEPPlate : public ZVXPlateBase {
public:
    explicit ZVXGEPPlate(std::int32_t id);
    ZVXGEPPlate(const ZVXGEPPlate& other) = default;
    ~ZVXGEPPlate() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;
    std::uint16_t GetItemTypeID() const override;

    // The scale's unit; written when not 0.
    std::int32_t UnitID = 0;
    // The shown range; both are written only when StartRange < EndRange.
    std::int32_t StartRange = -1;
    std::int32_t EndRange = -1;
    // The angle of the lane labels; written when not 0.
    std::int32_t LabelsAngle = 0;
    // The width of the scale axis; written with ShowScale, and only then.
    double AxisWidth = 0.0;
    bool ShowScale = false;
};

// One lane of a gel plate; the editor gives it a text child as its label.
class ZVXGEPLane : public ZVXPlateLane {
public:
    explicit ZVXGEPLane(std::int32_t id);
    ZVXGEPLane(const ZVXGEPLane& other) = default;
    ~ZVXGEPLane() override = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
};

// One band of a gel lane, with its size value; ShowValue says whether it is shown. Its own
// attributes are written before the item's.
class ZVXGEPBand : public ZVXPlateItemBase {
public:
    explicit ZVXGEPBand(std::int32_t id);
    ZVXGEPBand(const ZVXGEPBand& other) = default;
    ~ZVXGEPBand() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // Always written.
    std::int32_t BandValue = 0;
};

// The marker label of a band: an object tag under a tag of its own (the editor knows it by the
// tag name "marker").
class ZVXBandMarker : public ZVXObjectTag {
public:
    explicit ZVXBandMarker(std::int32_t id);
    ZVXBandMarker(const ZVXBandMarker& other) = default;
    ~ZVXBandMarker() override = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
};
