// Axis-aligned rectangles, stored top, left, bottom, right.
#pragma once

#include <cmath>
#include <type_traits>

namespace qk {

template <class T>
struct RectTemplate {
    T top{};
    T left{};
    T bottom{};
    T right{};

    RectTemplate() = default;
    RectTemplate(T top_, T left_, T bottom_, T right_)
        : top(top_)
        , left(left_)
        , bottom(bottom_)
        , right(right_)
    {
    }

    // Every edge within the tolerance of 0; an edge that is not a number is not.
    bool IsNull(double tolerance) const
    {
        for (const T edge : {left, top, right, bottom})
            if (!(std::fabs(static_cast<double>(edge)) <= tolerance))
                return false;
        return true;
    }

    // Each edge within the tolerance of the other's.
    bool IsEqual(const RectTemplate& other, double tolerance) const
    {
        return std::fabs(static_cast<double>(left) - static_cast<double>(other.left)) <= tolerance &&
            std::fabs(static_cast<double>(top) - static_cast<double>(other.top)) <= tolerance &&
            std::fabs(static_cast<double>(right) - static_cast<double>(other.right)) <= tolerance &&
            std::fabs(static_cast<double>(bottom) - static_cast<double>(other.bottom)) <= tolerance;
    }

    // The intersection is more than 1e-10 wide and high: rectangles that only touch do not
    // overlap, and one without width or height overlaps nothing.
    bool Overlaps(const RectTemplate& other) const
    {
        const T l = left > other.left ? left : other.left;
        const T r = right < other.right ? right : other.right;
        const T t = top > other.top ? top : other.top;
        const T b = bottom < other.bottom ? bottom : other.bottom;
        return static_cast<double>(r) - static_cast<double>(l) > 1e-10 &&
            static_cast<double>(b) - static_cast<double>(t) > 1e-10;
    }

    // No width or no height (within 1e-10).
    bool IsEmpty() const
    {
        return std::fabs(static_cast<double>(right) - static_cast<double>(left)) <= 1e-10 ||
            std::fabs(static_cast<double>(bottom) - static_cast<double>(top)) <= 1e-10;
    }

    // This rectangle lies inside the other: its intersection with the other equals it within
    // 1e-10 on every edge.
    bool IsWithin(const RectTemplate& other) const
    {
        RectTemplate common(top > other.top ? top : other.top, left > other.left ? left : other.left,
                            bottom < other.bottom ? bottom : other.bottom, right < other.right ? right : other.right);
        if (common.bottom < common.top)
            common.bottom = common.top;
        if (common.right < common.left)
            common.right = common.left;
        return common.IsEqual(*this, 1e-10);
    }

    // The point moved into the rectangle: a coordinate before the near edge becomes that edge,
    // one at or beyond the far edge becomes the far edge less one.
    template <class Point>
    Point GetNearestPoint(Point p) const
    {
        if (p.y < top)
            p.y = top;
        else if (p.y >= bottom)
            p.y = bottom - 1;
        if (p.x < left)
            p.x = left;
        else if (p.x >= right)
            p.x = right - 1;
        return p;
    }
};

// The union; a null rectangle (all edges 0, within 1e-10 for real coordinates) adds nothing.
template <class T>
RectTemplate<T> operator|(const RectTemplate<T>& a, const RectTemplate<T>& b)
{
    constexpr double kNull = std::is_floating_point_v<T> ? 1e-10 : 0;
    if (a.IsNull(kNull))
        return b;
    if (b.IsNull(kNull))
        return a;
    return RectTemplate<T>(a.top < b.top ? a.top : b.top, a.left < b.left ? a.left : b.left,
                           a.bottom > b.bottom ? a.bottom : b.bottom, a.right > b.right ? a.right : b.right);
}

}  // namespace qk
