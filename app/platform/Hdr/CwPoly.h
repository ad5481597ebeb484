#pragma once
// A polygon or open polyline of document-unit points with its page's scale: lasso regions, object
// outlines, shaded and faded shapes, arrow bodies. Geometry (bounds, mapping, growing, point in
// polygon, boolean operations, offsetting) and the drawing members that go through a port.

#include "DocScale.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <vector>

class CwPortBase;

class CwPoly {
public:
    using Point = qk::PointTemplate3D<double>;
    using Rect = qk::RectTemplate<double>;
    using Contour = std::vector<Point>;

    // How two polygons combine: the area inside both, inside either, or inside the first only.
    enum BoolMode : std::int32_t { kIntersection = 0, kUnion = 1, kDifference = 2 };

    CwPoly() = default;
    explicit CwPoly(std::vector<Point> points, const DocScale* scale = nullptr)
        : points(std::move(points))
        , scale(scale)
    {
    }
    virtual ~CwPoly() = default;

    // Top the smallest y, left the smallest x, bottom and right the largest; all 0 without points.
    Rect GetBounds() const;
    // Moves every point linearly from one rectangle onto another; a source width or height
    // below 1 counts as 1.
    void Map(const Rect& from, const Rect& to);
    // Grows the points' bounds by dx pixels left and right and dy pixels at top and bottom (the
    // scale's document units per pixel; 1 without a scale) and maps the points onto them.
    void Inflate(std::int32_t dx, std::int32_t dy);
    // Maps the points from their bounds onto the bounds moved in by h and v document units.
    void Deflate(long h, long v);
    // Even-odd rule over the closed ring; a point on an edge (within 1e-5 in x) is outside.
    bool IsInside(double x, double y) const;
    // All four corners inside.
    bool IsInside(const Rect& rect) const;
    // This polygon minus the other.
    std::vector<Contour> operator^(const CwPoly& other) const;
    // The polyline offset by `distance` to its left (first) and right; no polylines for fewer than
    // two distinct points. A point that repeats its predecessor is skipped.
    std::vector<CwPoly> Outset(double distance) const;
    // The direction of q - p turned a quarter turn, scaled to length d (the zero vector for p = q).
    static Point GetNormal(const Point& p, const Point& q, double d);
    // The offset of a fade's bright point (dx, dy) and its per-step shrink factors (sx, sy) for
    // `steps` steps; false when the polygon cannot be faded.
    bool FindFadePoint(double steps, double* dx, double* dy, double* sx, double* sy) const;

    // Drawing through a port, with more than one point.
    void Frame(CwPortBase*& port) const;
    void Erase(CwPortBase*& port) const;
    void Paint(CwPortBase*& port) const;
    // Paints the polygon fading from the fore colour at its rim to the back colour towards its
    // bright point, in at most 32 steps; leaves the fore colour as it found it.
    void Fade(CwPortBase*& port, double depth) const;

    std::vector<Point> points;
    const DocScale* scale = nullptr;
};

// Appends the contours of `first` combined with `second` to `result`. Polygons with points that
// are not finite give nothing.
void PolyBoolean(const CwPoly& first, const CwPoly& second, CwPoly::BoolMode mode,
                 std::vector<CwPoly::Contour>& result);
