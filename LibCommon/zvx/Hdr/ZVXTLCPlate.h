#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXPlateBase.h"

inline constexpr ZVXDatumID kZVXObj_TLCPlate = ZVXDatumID(0x801D);
inline constexpr ZVXDatumID kZVXObj_TLCLane = ZVXDatumID(0x801E);
inline constexpr ZVXDatumID kZVXObj_TLCSpot = ZVXDatumID(0x801F);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_OriginFraction = ZVXDatumID(0x0AA0);
inline constexpr ZVXDatumID kZVXProp_SolventFrontFraction = ZVXDatumID(0x0AA1);
inline constexpr ZVXDatumID kZVXProp_ShowOrigin = ZVXDatumID(0x0AA2);
inline constexpr ZVXDatumID kZVXProp_ShowSolventFront = ZVXDatumID(0x0AA3);
inline constexpr ZVXDatumID kZVXProp_ShowSideTicks = ZVXDatumID(0x0AA5);
inline constexpr ZVXDatumID kZVXProp_Rf = ZVXDatumID(0x0AB0);
// The length of a spot's tail, a coordinate.
inline constexpr ZVXDatumID kZVXProp_Tail = ZVXDatumID(0x0AB1);
inline constexpr ZVXDatumID kZVXProp_ShowRf = ZVXDatumID(0x0AB2);

// A TLC plate: lanes of spots between the origin line and the solvent front. Its own
// attributes are written before the plate's.
class ZVXTLCPlate : public ZVXPlateBase {
public:
    explicit ZVXTLCPlate(std::int32_t id);
    ZVXTLCPlate(const ZVXTLCPlate& other) = default;
    ~ZVXTLCPlate() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;
    std::uint16_t GetItemTypeID() const override;

    // Heights of the origin line and of the solvent front as fractions of the plate; a negative
    // fraction is not given and not written. Stored as read, without a range test.
    double OriginFraction = -1.0;
    double SolventFrontFraction = -1.0;
    bool ShowOrigin = false;
    bool ShowSolventFront = false;
    // The editor's show-scale setting.
    bool ShowSideTicks = false;
};

// One lane of a TLC plate.
class ZVXTLCLane : public ZVXPlateLane {
public:
    explicit ZVXTLCLane(std::int32_t id);
    ZVXTLCLane(const ZVXTLCLane& other) = default;
    ~ZVXTLCLane() override = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
};

// One spot of a TLC lane. Its Rf is the item's Value (written when not negative, 0 included;
// -1 in a new spot, which has none) and ShowValue says whether the Rf is shown. Its own attributes are written before
// the item's.
class ZVXTLCSpot : public ZVXPlateItemBase {
public:
    explicit ZVXTLCSpot(std::int32_t id);
    ZVXTLCSpot(const ZVXTLCSpot& other) = default;
    ~ZVXTLCSpot() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // A coordinate; always written.
    std::int32_t Tail = 0;
};
