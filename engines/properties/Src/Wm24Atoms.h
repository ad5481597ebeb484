#pragma once

// What the typing driver and the type control share: slot indexes and small set tests.

#include <cstddef>
#include <initializer_list>

namespace Wm24::detail {

inline size_t Slot(int i) { return static_cast<size_t>(i); }

inline bool In(int value, std::initializer_list<int> set)
{
    for (int const v : set)
        if (v == value)
            return true;
    return false;
}

}  // namespace Wm24::detail
