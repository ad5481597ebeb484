#pragma once
// Small vector and rectangle helpers that the geometry objects and the constraints share.

#include "ZVObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace geometrymath {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

inline constexpr std::int32_t kEraserTool = 5;
inline constexpr std::int32_t kSelectionTool = 6;

inline double Length(const Point& p) { return std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z); }

// The position a basis object lends a construction, computed afresh.
inline Point PositionOf(const ZVObject* object)
{
    object->Validate();
    return object->GetPos();
}

// A document length in the exchange format's fixed-point units.
inline std::int32_t ToFixed(double v) { return static_cast<std::int32_t>(v * 65536.0 / 20.0); }

inline Rect Spanned(const Point& a, const Point& b)
{
    return {std::min(a.y, b.y), std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x)};
}

inline Rect Grown(const Rect& r, double by) { return {r.top - by, r.left - by, r.bottom + by, r.right + by}; }

// The rectangle holds the point, its edges given a little slack.
inline bool InsideWithSlack(const Rect& r, const Point& p)
{
    constexpr double kSlack = 1e-10;
    return r.left <= p.x + kSlack && p.x < r.right + kSlack && r.top <= p.y + kSlack && p.y < r.bottom + kSlack;
}

}  // namespace geometrymath
