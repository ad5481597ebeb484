#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ZVXArrowHead.h"
#include "ZVXGraphicObject.h"
#include "ZVXShapeAttributes.h"
#include "ZVXValueTypes.h"

inline constexpr ZVXDatumID kZVXObj_Curve = ZVXDatumID(0x8008);

// ---- attribute tags ----

inline constexpr ZVXDatumID kZVXProp_CurveType = ZVXDatumID(0x0A08);
inline constexpr ZVXDatumID kZVXProp_CurvePoints = ZVXDatumID(0x0A23);
inline constexpr ZVXDatumID kZVXProp_CurvePoints3D = ZVXDatumID(0x0A2E);
inline constexpr ZVXDatumID kZVXProp_CurveSpacing = ZVXDatumID(0x0A38);
inline constexpr ZVXDatumID kZVXProp_Closed = ZVXDatumID(0x0A39);

// The bits of the older curve style, which the editor reads for an end whose head is
// Unspecified. The curve itself interprets none of them.
enum ZVXCurveTypeBits : std::int16_t {
    kZVXCurveType_Closed = 0x0001,
    kZVXCurveType_Dashed = 0x0002,
    kZVXCurveType_Bold = 0x0004,
    kZVXCurveType_ArrowAtEnd = 0x0008,
    kZVXCurveType_ArrowAtStart = 0x0010,
    kZVXCurveType_HalfArrowAtEnd = 0x0020,
    kZVXCurveType_HalfArrowAtStart = 0x0040,
    kZVXCurveType_Filled = 0x0080,
    kZVXCurveType_Shaded = 0x0100,
    kZVXCurveType_Doubled = 0x0200,
};

// Point lists of ZVXML text: whitespace-separated numbers in points, taken in pairs (x, y) or
// triples (x, y, z), each times 65536 truncated toward zero, and appended to the list. Reading
// stops at the end of the text or at the first text that is not a number; an incomplete pair
// or triple at the end adds nothing.
void ZVXAppendPoints(std::string_view text, std::vector<ZVXPoint2D>& points);
void ZVXAppendPoints(std::string_view text, std::vector<ZVXPoint3D>& points);

// A free curve through a list of points (in the plane, in space, or both), with heads at its
// ends, a closed flag and a spacing for doubled strokes.
class ZVXCurve : public ZVXGraphicObject {
public:
    // The most points a binary point list can count.
    static constexpr std::size_t kMaxBinaryPoints = 0xFFFF;

    explicit ZVXCurve(std::int32_t id);
    ZVXCurve(const ZVXCurve& other) = default;
    ~ZVXCurve() override = default;

    // A point list whose length does not match its count throws std::runtime_error
    // "Incorrect size for Curve_Points" (or "... Curve_Points3D"); a second list is appended to
    // the first.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    // A list of more than kMaxBinaryPoints points throws std::runtime_error: its count would
    // not fit.
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    // ZVXCurveTypeBits.
    std::int16_t CurveType = 0;
    ZVXArrowHeadType ArrowheadType = kZVXArrowHeadType_Unspecified;
    // At the last point, and at the first.
    ZVXArrowHeadPosition ArrowheadHead = kZVXArrowHeadPosition_Unspecified;
    ZVXArrowHeadPosition ArrowheadTail = kZVXArrowHeadPosition_Unspecified;
    // Sizes in hundredths; 0 is not given.
    std::int16_t HeadSize = 0;
    std::int16_t ArrowheadCenterSize = 0;
    std::int16_t ArrowheadWidth = 0;
    // Between the two strokes of a doubled curve; 0 is not given.
    std::int16_t CurveSpacing = 0;
    // Tenths of a percent; 1000 is no fade.
    std::int16_t FadePercent = 1000;
    bool Closed = false;
    std::vector<ZVXPoint2D> CurvePoints;
    std::vector<ZVXPoint3D> CurvePoints3D;
};
