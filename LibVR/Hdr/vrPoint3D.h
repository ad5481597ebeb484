#pragma once
// The chemistry core's 3D point: an atom's position, passed by reference in geometry code.

struct vrPoint3D
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr vrPoint3D() = default;
    constexpr vrPoint3D(double px, double py, double pz) : x(px), y(py), z(pz) {}
    constexpr bool operator==(const vrPoint3D&) const = default;
};
