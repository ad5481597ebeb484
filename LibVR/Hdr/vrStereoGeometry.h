#pragma once
// Vector arithmetic on vrPoint3D for the stereo analyses, which work on bond directions.

#include "vrPoint3D.h"

#include <cmath>

inline vrPoint3D vrAdd(const vrPoint3D& a, const vrPoint3D& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vrPoint3D vrSub(const vrPoint3D& a, const vrPoint3D& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vrPoint3D vrScale(const vrPoint3D& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double vrDot(const vrPoint3D& a, const vrPoint3D& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vrPoint3D vrCross(const vrPoint3D& a, const vrPoint3D& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Scales to length 1 and returns the former length; a vector of length 1e-10 or less stays.
inline double vrNormalize(vrPoint3D& a)
{
    const double length = std::sqrt(vrDot(a, a));
    if (length > 1e-10)
        a = vrScale(a, 1.0 / length);
    return length;
}
inline bool vrIsNull(const vrPoint3D& a, double tolerance)
{
    return std::abs(a.x) <= tolerance && std::abs(a.y) <= tolerance && std::abs(a.z) <= tolerance;
}
// Counterclockwise rotations about the x and the y axis.
inline vrPoint3D vrRotateX(const vrPoint3D& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
inline vrPoint3D vrRotateY(const vrPoint3D& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
