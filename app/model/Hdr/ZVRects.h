#pragma once
// Rectangle helpers of the drawing-object model: the union of two rectangles, a grown rectangle
// and equality within a tolerance, in document units or pixels (rectangles are top, left,
// bottom, right).

#include "qkRectTemplate.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

// The smallest rectangle that holds both.
template <class T>
qk::RectTemplate<T> UnionRect(const qk::RectTemplate<T>& a, const qk::RectTemplate<T>& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// The rectangle moved out by the margin on all four sides.
template <class T>
qk::RectTemplate<T> GrownRect(qk::RectTemplate<T> r, std::type_identity_t<T> by)
{
    r.top -= by;
    r.left -= by;
    r.bottom += by;
    r.right += by;
    return r;
}

// All four edges are finite numbers (rectangles read from files may hold NaN or infinities).
inline bool IsFiniteRect(const qk::RectTemplate<double>& r)
{
    return std::isfinite(r.top) && std::isfinite(r.left) && std::isfinite(r.bottom) && std::isfinite(r.right);
}

// Every side differs by at most the tolerance.
inline bool RectsEqualWithin(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b, double tolerance)
{
    return std::fabs(a.top - b.top) <= tolerance && std::fabs(a.left - b.left) <= tolerance &&
        std::fabs(a.bottom - b.bottom) <= tolerance && std::fabs(a.right - b.right) <= tolerance;
}

// No pixel inside: a pixel rectangle whose right is not beyond its left or whose bottom is not
// below its top.
inline bool IsEmptyRect(const qk::RectTemplate<long>& r) { return r.right <= r.left || r.bottom <= r.top; }
