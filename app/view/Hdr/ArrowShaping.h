#pragma once
// What the arrow tools change on an arrow beyond the model's ZVArrow: the arc, the heads, the
// equilibrium halves, the attachment look and the arrow's own plane. The arrow object, which
// sits above the tools, provides it; an arrow without it is only ever moved end by end.

#include "ZVXArrowHead.h"

#include "qkPointTemplate.h"

class ArrowShaping {
public:
    using Point = qk::PointTemplate3D<double>;
    virtual ~ArrowShaping() = default;

    // The head point and the stored end point (the tail of a straight arrow, the arc's centre).
    virtual void SetStartAndEnd(const Point& head, const Point& end) = 0;
    // Degrees, signed; 0 makes the arrow straight.
    virtual void SetArcAngle(double degrees) = 0;
    // The half heads change sides.
    virtual void FlipHead() = 0;
    virtual bool IsDipole() const = 0;
    virtual void SetDipole(bool dipole) = 0;
    virtual bool IsWavy() const = 0;
    virtual void SetDashed(bool dashed) = 0;
    virtual ZVXArrowHeadType GetArrowHeadType() const = 0;
    virtual double GetShaftSpacing() const = 0;
    virtual void SetHeadSize(double size) = 0;
    virtual void SetHeadCenterSize(double size) = 0;
    virtual void SetEquilibriumRatio(double ratio) = 0;
    // Shaft spacing, head size and ratio set, both heads halves.
    virtual bool IsEquilibriumForm() const = 0;
    // The point of a hit code (0 head, 1 tail, 2 middle, 3 to 8 head handles, 9 to 12 halves).
    virtual Point GetSubObjectHitPoint(int code) const = 0;
    // The adjustment points of an equilibrium arrow's halves: their count, 0 to 2.
    virtual int GetEquilibriumAdjustmentPoints(Point& first, Point& second) const = 0;
    // Fits the head of the handle (3 to 8) to the point.
    virtual void ComputeHeadSize(int code, Point point) = 0;
    // Lays a curved arrow from the source point towards the target point.
    virtual void AlignWithTarget(const Point& source, const Point& target) = 0;
    // Page points into the arrow's own plane and back.
    virtual Point PageToArrowPlane(const Point& point) const = 0;
    virtual Point ArrowPlaneToPage(const Point& point) const = 0;
};
