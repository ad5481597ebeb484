#pragma once
// The plane similarity (turn, uniform scale, shift) that takes one segment onto another.

#include "qkMatrixTemplate.h"
#include "qkPointTemplate.h"

#include <cmath>

// Maps a onto a2 and b onto b2 (z is not used); a shift of a onto a2 alone when a and b coincide.
inline qk::MatrixTemplate2D<double> SegmentMatrix(const qk::PointTemplate3D<double>& a,
                                                  const qk::PointTemplate3D<double>& b,
                                                  const qk::PointTemplate3D<double>& a2,
                                                  const qk::PointTemplate3D<double>& b2)
{
    const double ux = b.x - a.x;
    const double uy = b.y - a.y;
    const double vx = b2.x - a2.x;
    const double vy = b2.y - a2.y;
    const double norm = ux * ux + uy * uy;
    double k1 = 1;
    double k2 = 0;
    if (norm > 0) {
        // (vx + i vy) / (ux + i uy)
        k1 = (vx * ux + vy * uy) / norm;
        k2 = (vy * ux - vx * uy) / norm;
    }
    qk::MatrixTemplate2D<double> m;
    m.a = k1;
    m.b = k2;
    m.c = -k2;
    m.d = k1;
    m.e = a2.x - (k1 * a.x - k2 * a.y);
    m.f = a2.y - (k2 * a.x + k1 * a.y);
    return m;
}

inline qk::PointTemplate3D<double> MapPoint2D(const qk::MatrixTemplate2D<double>& m,
                                              const qk::PointTemplate3D<double>& p)
{
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z};
}
