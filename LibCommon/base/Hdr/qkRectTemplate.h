// Axis-aligned rectangles, stored top, left, bottom, right.
#pragma once

#include <cmath>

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

    // The intersection has a positive width and height: rectangles that only touch do not overlap.
    bool Overlaps(const RectTemplate& other) const
    {
        const T l = left > other.left ? left : other.left;
        const T r = right < other.right ? right : other.right;
        const T t = top > other.top ? top : other.top;
        const T b = bottom < other.bottom ? bottom : other.bottom;
        return r - l > 0 && b - t > 0;
    }
};

// The union; a null rectangle (all edges 0) adds nothing.
template <class T>
RectTemplate<T> operator|(const RectTemplate<T>& a, const RectTemplate<T>& b)
{
    if (a.IsNull(0))
        return b;
    if (b.IsNull(0))
        return a;
    return RectTemplate<T>(a.top < b.top ? a.top : b.top, a.left < b.left ? a.left : b.left,
                           a.bottom > b.bottom ? a.bottom : b.bottom, a.right > b.right ? a.right : b.right);
}

}  // namespace qk
