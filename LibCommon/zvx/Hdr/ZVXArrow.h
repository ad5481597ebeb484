#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXArrowHead.h"
#include "ZVXGraphicObject.h"
#include "ZVXShapeAttributes.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_Arrow = ZVXDatumID(0x8021);

// ---- attribute tags ----

// Hundredths.
inline constexpr ZVXDatumID kZVXProp_ArrowShaftSpacing = ZVXDatumID(0x0A33);
inline constexpr ZVXDatumID kZVXProp_ArrowEquilibriumRatio = ZVXDatumID(0x0A34);
inline constexpr ZVXDatumID kZVXProp_Dipole = ZVXDatumID(0x0A3A);
inline constexpr ZVXDatumID kZVXProp_NoGo = ZVXDatumID(0x0A3B);
inline constexpr ZVXDatumID kZVXProp_ArrowSource = ZVXDatumID(0x0A3E);
inline constexpr ZVXDatumID kZVXProp_ArrowTarget = ZVXDatumID(0x0A3F);

// An arrow: a straight or arced line from a tail point to a head point, with a head at either
// end, a no-go mark or dipole mark on its shaft, and for double shafts their spacing and ratio.
// An arc follows the ellipse given by its centre and axis ends. Every field is written only
// when it differs from its default, a 3D point only when its flag is set.
class ZVXArrow : public ZVXGraphicObject {
public:
    explicit ZVXArrow(std::int32_t id);
    ZVXArrow(const ZVXArrow& other) = default;
    ~ZVXArrow() override = default;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    ZVXArrowHeadType ArrowheadType = kZVXArrowHeadType_Unspecified;
    ZVXArrowHeadPosition ArrowheadHead = kZVXArrowHeadPosition_None;
    ZVXArrowHeadPosition ArrowheadTail = kZVXArrowHeadPosition_None;
    // Sizes in hundredths; 0 is not given.
    std::int16_t HeadSize = 0;
    std::int16_t ArrowheadCenterSize = 0;
    std::int16_t ArrowheadWidth = 0;
    // Arc angle in tenths of a degree.
    std::int16_t AngularSize = 0;
    // Hundredths; 0 is not given.
    std::int16_t ArrowShaftSpacing = 0;
    // Hundredths; 100 is two equal shafts.
    std::int16_t ArrowEquilibriumRatio = 100;
    // Tenths of a percent; 1000 is no fade.
    std::int16_t FadePercent = 1000;
    ZVXNoGoType NoGo = kZVXNoGoType_Unspecified;
    bool Dipole = false;
    ZVXFlagged<ZVXPoint3D> Head3D;
    ZVXFlagged<ZVXPoint3D> Tail3D;
    ZVXFlagged<ZVXPoint3D> Center3D;
    ZVXFlagged<ZVXPoint3D> MajorAxisEnd3D;
    ZVXFlagged<ZVXPoint3D> MinorAxisEnd3D;
    // Ids of what the arrow leads from and to; -1 is none.
    std::int16_t ArrowSource = -1;
    std::int16_t ArrowTarget = -1;

protected:
    // For the classes that are arrows under a tag of their own.
    ZVXArrow(std::uint16_t tag, std::int32_t id);
};
