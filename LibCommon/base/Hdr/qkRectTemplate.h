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
};

}  // namespace qk
