#pragma once
// vrAngle::Normalize with its common cases inline: the layout brings hundreds of directions
// per molecule into 0 .. 2π, nearly all of them already there or less than one turn below.
// Those come out exactly as the core's fmod gives them; everything else goes to the core.

#include "vrAngle.h"

#include <numbers>

inline double sdgNormalizeAngle(double radians)
{
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    if (radians >= 0.0 && radians < kTwoPi)
        return radians;
    if (radians < 0.0 && radians > -kTwoPi) {
        double a = radians + kTwoPi;
        if (a >= kTwoPi)
            a -= kTwoPi;
        return a;
    }
    return vrAngle::Normalize(radians);
}
