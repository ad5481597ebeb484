#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXArrow.h"
#include "ZVXGraphicObject.h"
#include "ZVXObjectTag.h"

inline constexpr ZVXDatumID kZVXObj_PlasmidMap = ZVXDatumID(0x8026);
inline constexpr ZVXDatumID kZVXObj_PlasmidMarker = ZVXDatumID(0x8027);
inline constexpr ZVXDatumID kZVXObj_PlasmidRegion = ZVXDatumID(0x8028);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_NumberBasePairs = ZVXDatumID(0x1300);
inline constexpr ZVXDatumID kZVXProp_MarkerOffset = ZVXDatumID(0x1302);
inline constexpr ZVXDatumID kZVXProp_MarkerAngle = ZVXDatumID(0x1303);
inline constexpr ZVXDatumID kZVXProp_RegionStart = ZVXDatumID(0x1304);
inline constexpr ZVXDatumID kZVXProp_RegionEnd = ZVXDatumID(0x1305);
inline constexpr ZVXDatumID kZVXProp_RegionOffset = ZVXDatumID(0x1306);
inline constexpr ZVXDatumID kZVXProp_RingRadius = ZVXDatumID(0x1307);

// A plasmid drawn as a ring, holding its regions (which hold their markers). Its own
// attributes are always written, before the graphic base's.
class ZVXPlasmidMap : public ZVXGraphicObject {
public:
    explicit ZVXPlasmidMap(std::int32_t id);
    ZVXPlasmidMap(const ZVXPlasmidMap& other) = default;
    ~ZVXPlasmidMap() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // The length of the plasmid.
    std::int32_t NumberBasePairs = 0;
    // A coordinate.
    std::int32_t RingRadius = 0;
};

// A labelled position on the ring: an object tag with its distance out from the ring and its
// place around it. Its own attributes are always written, before the object tag's.
class ZVXPlasmidMarker : public ZVXObjectTag {
public:
    explicit ZVXPlasmidMarker(std::int32_t id);
    ZVXPlasmidMarker(const ZVXPlasmidMarker& other) = default;
    ~ZVXPlasmidMarker() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // A coordinate.
    std::int32_t MarkerOffset = 0;
    // As the editor computes it.
    std::int32_t MarkerAngle = 0;
};

// An arc region of the ring, drawn by the arrow it is. Its own attributes are always written,
// before the arrow's.
class ZVXPlasmidRegion : public ZVXArrow {
public:
    explicit ZVXPlasmidRegion(std::int32_t id);
    ZVXPlasmidRegion(const ZVXPlasmidRegion& other) = default;
    ~ZVXPlasmidRegion() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // The region's ends along the map.
    std::int32_t RegionStart = 0;
    std::int32_t RegionEnd = 0;
    // A coordinate: the region's distance from the ring.
    std::int32_t RegionOffset = 0;
};
