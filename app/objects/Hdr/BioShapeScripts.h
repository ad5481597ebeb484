#pragma once
// The postfix shape scripts of the biological shapes: outlines as runs of cubic Bezier points,
// the shape's parameters with their limits, the control handles the scripts declare, and the
// interpreter that runs a script against a shape's parameters.

#include "ZVXBioShape.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <string>
#include <vector>

using BioPoint = qk::PointTemplate3D<double>;

// One outline: the start point, then three points (control, control, end) per cubic segment.
class ShapeDescr {
public:
    virtual ~ShapeDescr() = default;
    // Top is the smallest y; all zero for no points.
    qk::RectTemplate<double> Frame() const;
    // Mirrors the points inside their own frame.
    void Flip(bool horizontal, bool vertical);
    // Adds the offset to every point.
    void Offset(double dx, double dy);

    std::vector<BioPoint> points;
};

// A numeric dimension of a shape; every written value is clamped into [min, max].
class ZVPParam {
public:
    ZVPParam() = default;
    ZVPParam(double value, double min, double max)
        : min(min)
        , max(max)
    {
        Set(value);
    }
    virtual ~ZVPParam() = default;
    ZVPParam(const ZVPParam&) = default;
    ZVPParam& operator=(const ZVPParam&) = default;

    void Set(double v) { value = min > v ? min : (max < v ? max : v); }

    double value = 0;
    double min = 0;
    double max = 1e100;
};

// A control handle: the parameter it drives (from 1), where it sits, and its move direction as
// an octant added to the octant of the shape's major axis.
class ZVPControl {
public:
    ZVPControl() = default;
    ZVPControl(std::int32_t param, const BioPoint& position, std::int32_t direction)
        : param(param)
        , position(position)
        , direction(direction)
    {
    }
    virtual ~ZVPControl() = default;
    ZVPControl(const ZVPControl&) = default;
    ZVPControl& operator=(const ZVPControl&) = default;

    std::int32_t param = 0;
    BioPoint position;
    std::int32_t direction = 0;
};

// What a script sees of a parameter when the shape has a provider.
class ParamProvider {
public:
    virtual ~ParamProvider() = default;
    virtual double GetValue(const std::vector<ZVPParam>& params, std::size_t index) const = 0;
};

// The one-substrate enzyme's two dimensions never cross: the second is always the larger.
class BioShape1SubstrateEnzymeParamProvider : public ParamProvider {
public:
    double GetValue(const std::vector<ZVPParam>& params, std::size_t index) const override;
};

// The points of the last outline; with no outline, one holding the origin is appended first.
std::vector<BioPoint>& GetPoints(std::vector<ShapeDescr>& outlines);

// Runs the script, appending its outlines and its handles.
void ProcessAlgorithm(const char* script, const std::vector<ZVPParam>& params, std::vector<ShapeDescr>& outlines,
                      std::vector<ZVPControl>& controls, const ParamProvider* provider);

// The number of crossings of the circle with the line through p and q (0, 1 or 2).
int CircleIntersectsLine2D(const BioPoint& centre, double r, const BioPoint& p, const BioPoint& q, BioPoint* a,
                           BioPoint* b);

// The script of a kind drawn by the generic shape (the fallback for kinds it has none for).
const std::string& BioShapeScript(ZVXBioShapeType kind);
// The tRNA cloverleaf: outline A, the twenty ticks, outline B.
const std::string& TRNAScript();
// The mitochondrion's two outlines, each a script of its own.
const std::string& MitochondrionOuterScript();
const std::string& MitochondrionCristaeScript();
