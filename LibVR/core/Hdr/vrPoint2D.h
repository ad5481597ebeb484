#pragma once
// The chemistry core's plane point or vector.

struct vrPoint2D {
    double x = 0.0;
    double y = 0.0;

    constexpr vrPoint2D() = default;
    constexpr vrPoint2D(double px, double py)
        : x(px)
        , y(py)
    {
    }
    constexpr bool operator==(const vrPoint2D&) const = default;
};
