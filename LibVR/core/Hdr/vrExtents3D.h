#pragma once
// Axis-aligned boxes of the chemistry core. A box is y minimum ("top"), x minimum ("left"),
// y maximum ("bottom"), x maximum ("right"), z minimum and z maximum; a rectangle is the first
// four.

#include "qkRectTemplate.h"
#include "vrPoint3D.h"

#include <array>

using vrRect2D = qk::RectTemplate<double>;

struct vrExtents3D {
    double top = 0.0;
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double zmin = 0.0;
    double zmax = 0.0;

    constexpr vrExtents3D() = default;
    constexpr vrExtents3D(double t, double l, double b, double r, double z0, double z1)
        : top(t)
        , left(l)
        , bottom(b)
        , right(r)
        , zmin(z0)
        , zmax(z1)
    {
    }
    // The box of one point.
    explicit vrExtents3D(const vrPoint3D& p)
        : top(p.y)
        , left(p.x)
        , bottom(p.y)
        , right(p.x)
        , zmin(p.z)
        , zmax(p.z)
    {
    }
    explicit vrExtents3D(const vrRect2D& r)
        : top(r.top)
        , left(r.left)
        , bottom(r.bottom)
        , right(r.right)
    {
    }
    constexpr bool operator==(const vrExtents3D&) const = default;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
    double Depth() const { return zmax - zmin; }
    vrRect2D Rect() const { return vrRect2D(top, left, bottom, right); }

    // Widens the box to cover the other (minimum of minima, maximum of maxima).
    void Include(const vrExtents3D& other);
    void Include(const vrPoint3D& p) { Include(vrExtents3D(p)); }

    // This box's x, y and z ranges divided by the other's; a divisor range within 1e-10 of 0
    // is replaced by the given one.
    std::array<double, 3> Divide(const vrExtents3D& other, double byZero) const;
};
