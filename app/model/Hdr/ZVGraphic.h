#pragma once
// A graphic shape: rectangle, ellipse, orbital, biological shape.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>

class ZVGraphic : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual bool IsOrbital() const = 0;
    virtual bool IsShaded() const = 0;
    virtual bool IsFaded() const = 0;
    virtual void SetShaded(bool shaded) = 0;
    virtual void SetFaded(bool faded) = 0;

    // What the document reader sets on a shape it builds; the shapes of the graphic objects
    // answer, other kinds refuse.
    virtual void SetStylesFromSubtype(int) { Refuse("SetStylesFromSubtype"); }
    virtual void SetFilled(bool) { Refuse("SetFilled"); }
    virtual void SetShadowRatio(double) { Refuse("SetShadowRatio"); }
    virtual void SetFadePercent(double) { Refuse("SetFadePercent"); }
    // Rounded corners of a rectangle (a multiple of the line width); none for other shapes.
    virtual bool IsRRect() const { return false; }
    virtual void SetCornerRadius(double) { Refuse("SetCornerRadius"); }
    // An ellipse drawn as an "s" or oval orbital.
    virtual void SetOrbitalFlag(bool) { Refuse("SetOrbitalFlag"); }
    virtual void SetCenter(const Point&) { Refuse("SetCenter"); }
    virtual void SetMajorAxis(const Point&) { Refuse("SetMajorAxis"); }
    virtual void SetMinorAxis(const Point&) { Refuse("SetMinorAxis"); }
    // The frame the graphic tool drags: the centre is GetPos, each axis its end minus the centre.
    virtual Point GetMajorAxis() const { Refuse("GetMajorAxis"); }
    virtual Point GetMinorAxis() const { Refuse("GetMinorAxis"); }
    // The point of the shape's plane on the depth line through the point.
    virtual Point PointToObjectPlane(const Point& point) const { return point; }
    virtual bool IsRect() const { return false; }
    virtual bool IsOval() const { return false; }
    // Axes equal in length within one per cent; flat when neither leaves the page plane.
    virtual bool IsCircle() const { return false; }
    virtual bool IsFlatCircle() const { return false; }
    // Where a handle sits: 0 the centre, 1 to 4 the axis ends and their opposites (+major,
    // -major, +minor, -minor), 5 to 8 the corners (+major+minor, +major-minor, -major+minor,
    // -major-minor), 360 and above the outline at that angle in degrees; any other the major end.
    virtual inline Point GetSubObjectHitPoint(int handle) const;

private:
    [[noreturn]] static void Refuse(const char* what)
    {
        throw std::logic_error(std::string("this graphic has no ") + what);
    }
};

inline ZVObject::Point ZVGraphic::GetSubObjectHitPoint(int handle) const
{
    const Point c = GetPos();
    const Point a = GetMajorAxis();
    const Point b = GetMinorAxis();
    if (handle >= 360) {
        const double r = std::hypot(a.x, a.y);
        const double t = (handle % 360) * std::numbers::pi / 180;
        return Point(c.x + r * std::cos(t), c.y + r * std::sin(t), c.z);
    }
    switch (handle) {
    case 0:
        return c;
    case 2:
        return c - a;
    case 3:
        return c + b;
    case 4:
        return c - b;
    case 5:
        return c + a + b;
    case 6:
        return c + a - b;
    case 7:
        return c - a + b;
    case 8:
        return c - a - b;
    default:
        return c + a;
    }
}

// Rectangles and ellipses are planar shapes about their centre (SetPos): each axis is stored as
// its end minus the centre. An ellipse spans the two axes; a rectangle's corners are the centre
// plus or minus the major axis plus or minus the minor one.
class ZVGraphicRectangle : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
    virtual void SetMajorAxisEnd(const Point& end) = 0;
    virtual void SetMinorAxisEnd(const Point& end) = 0;
};

class ZVGraphicEllipse : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;
    virtual void SetMajorAxisEnd(const Point& end) = 0;
    virtual void SetMinorAxisEnd(const Point& end) = 0;
};

class ZVGraphicOrbital : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;

    // The exchange format's orbital type code.
    virtual std::int32_t GetOrbitalType() const = 0;

    // Kinds by the type code: 3 p, 4 and 5 the hybrid lobes, 6 and 7 dz2; 0x100 marks the
    // shaded and 0x200 the filled variant, of which only p and the ones named here have one.
    bool IsPOrbital() const { return (GetOrbitalType() & ~kFilledOrbital) == 3; }
    bool IsSPOrbital() const
    {
        const std::int32_t t = GetOrbitalType();
        return t == 4 || t == 5 || t == (kFilledOrbital | 4) || t == (kFilledOrbital | 5);
    }
    bool IsDZ2Orbital() const
    {
        const std::int32_t t = GetOrbitalType();
        return t == 6 || t == 7 || t == (kFilledOrbital | 6) || t == (kFilledOrbital | 7);
    }

private:
    static constexpr std::int32_t kFilledOrbital = 0x200;
};

// A biological shape (enzyme, receptor, membrane, DNA ...).
class ZVBioShapeBase : public ZVGraphic {
public:
    using ZVGraphic::ZVGraphic;

    // A biological shape keeps its drawn orientation and proportions.
    bool CanFlip() const override { return false; }
    bool CanDistort() const override { return false; }
    // Its second axis is dragged out when it is made, and the corners are taken as given.
    bool UseMinorAxis() const { return true; }
    bool SwapCoordinatesWhenCreated() const { return false; }
};
