// Small helpers the mapper's rating and search share.
#pragma once

#include "vrSet.h"

#include <cmath>
#include <numbers>

namespace vrAAMapperMath {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;

// An angle brought into [0, 2 pi); fmod keeps a huge or infinite angle from looping.
inline double Wrap(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0)
        a += kTwoPi;
    return a >= kTwoPi ? 0.0 : a;
}

inline bool Has(const vrSet& set, int i) { return i >= 0 && i < set.Size() && set.IsMem(i); }

}  // namespace vrAAMapperMath
