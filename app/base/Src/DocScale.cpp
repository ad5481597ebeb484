/*
 * Converts points and rectangles between document coordinates in doubles and whole-number view
 * coordinates. Leaving the document means subtracting documentOrigin, dividing by scale, rounding
 * and adding currentOrigin; the way back multiplies by scale and undoes the origins. The LCur
 * forms leave currentOrigin out, and the Port forms do not round. A scale of 0 divides as if there
 * were no scaling.
 */
#include "DocScale.h"

#include <cmath>
#include <limits>

namespace {

// Document coordinates come from files: a value beyond the integer range (or not a number) is
// saturated (or 0) instead of being converted with undefined behaviour.
template <class T>
T ToInteger(double value)
{
    if (std::isnan(value))
        return 0;
    // The test is >= because the maximum of a 64-bit type rounds up to 2^63 as a double, a value
    // that no longer fits the type.
    if (value >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (value <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(value);
}

double Divide(double value, double scale) { return scale == 0 ? value : value / scale; }

// Adds 0.5 when the sign value is 0 or more, else subtracts it, then truncates toward zero.
int RoundAway(double value, double sign) { return ToInteger<int>(std::trunc(sign >= 0 ? value + 0.5 : value - 0.5)); }

// Adding as doubles keeps the sum from overflowing int before it is saturated.
int AddOrigin(int value, long origin)
{
    return ToInteger<int>(static_cast<double>(value) + static_cast<double>(origin));
}

// The 0.01 keeps a value just short of a whole number from losing a unit: 2.995 becomes 3, while
// 2.98 still becomes 2.
long LowEdge(double difference, double scale)
{
    return ToInteger<long>(std::floor(scale == 0 ? difference : difference / scale + 0.01));
}

// Mirror of LowEdge: 3.005 stays 3 instead of growing to 4, while 3.02 becomes 4.
long HighEdge(double difference, double scale)
{
    return ToInteger<long>(std::ceil(scale == 0 ? difference : difference / scale - 0.01));
}

}  // namespace

int RoundAwayFromZero(double value, double sign) { return RoundAway(value, sign); }

long SaturateToLong(double value) { return ToInteger<long>(value); }

// With currentOrigin.x 10, scale 2 and documentOrigin.x 5, a px of 110 gives 100 * 2 + 5 = 205,
// and InternToCurXCoord takes 205 back to 110.
double DocScale::CurToInternXCoord(long px) const
{
    return static_cast<double>(px - currentOrigin.x) * scale + documentOrigin.x;
}

double DocScale::CurToInternYCoord(long py) const
{
    return static_cast<double>(py - currentOrigin.y) * scale + documentOrigin.y;
}

int DocScale::InternToCurXCoord(double x) const
{
    const double d = x - documentOrigin.x;
    // Halves move away from zero: with scale 2, a d of 5 gives 3 and a d of -5 gives -3.
    return AddOrigin(RoundAway(Divide(d, scale), d), currentOrigin.x);
}

int DocScale::InternToCurYCoord(double y) const
{
    const double d = y - documentOrigin.y;
    return AddOrigin(RoundAway(Divide(d, scale), d), currentOrigin.y);
}

double DocScale::InternToPortXCoord(double x) const
{
    return static_cast<double>(currentOrigin.x) + Divide(x - documentOrigin.x, scale);
}

double DocScale::InternToPortYCoord(double y) const
{
    return static_cast<double>(currentOrigin.y) + Divide(y - documentOrigin.y, scale);
}

int DocScale::InternToLCurXCoord(double x) const
{
    const double d = x - documentOrigin.x;
    return RoundAway(Divide(d, scale), d);
}

int DocScale::InternToLCurYCoord(double y) const
{
    const double d = y - documentOrigin.y;
    return RoundAway(Divide(d, scale), d);
}

qk::RectTemplate<long> DocScale::InternToLCurRect(const qk::RectTemplate<double>& r) const
{
    return {LowEdge(r.top - documentOrigin.y, scale), LowEdge(r.left - documentOrigin.x, scale),
            HighEdge(r.bottom - documentOrigin.y, scale), HighEdge(r.right - documentOrigin.x, scale)};
}

// Edges are rounded before the origin is added, so the size of the result does not depend on
// currentOrigin unless an edge saturates.
qk::RectTemplate<long> DocScale::InternToCurRect(const qk::RectTemplate<double>& r) const
{
    qk::RectTemplate<long> out = InternToLCurRect(r);
    out.top = ToInteger<long>(static_cast<double>(out.top) + static_cast<double>(currentOrigin.y));
    out.left = ToInteger<long>(static_cast<double>(out.left) + static_cast<double>(currentOrigin.x));
    out.bottom = ToInteger<long>(static_cast<double>(out.bottom) + static_cast<double>(currentOrigin.y));
    out.right = ToInteger<long>(static_cast<double>(out.right) + static_cast<double>(currentOrigin.x));
    return out;
}

qk::RectTemplate<double> DocScale::CurToInternRect(const qk::RectTemplate<long>& r) const
{
    return {CurToInternYCoord(r.top), CurToInternXCoord(r.left), CurToInternYCoord(r.bottom),
            CurToInternXCoord(r.right)};
}

qk::RectTemplate<long> DocScale::CurToScreenRect(const qk::RectTemplate<long>& r) const
{
    if (scale == kScreenScale)
        return r;  // also false when the scale is not a number
    const auto at100 = [this](long edge) { return static_cast<double>(edge) * scale / kScreenScale; };
    // Rounds outward so that the result covers the source: at half of kScreenScale, edges 3 and 5
    // become 1 and 3.
    return {ToInteger<long>(std::floor(at100(r.top))), ToInteger<long>(std::floor(at100(r.left))),
            ToInteger<long>(std::ceil(at100(r.bottom))), ToInteger<long>(std::ceil(at100(r.right)))};
}

qk::RectTemplate<double> ScreenToInternRect(const qk::RectTemplate<long>& r)
{
    return {static_cast<double>(r.top) * kScreenScale, static_cast<double>(r.left) * kScreenScale,
            static_cast<double>(r.bottom) * kScreenScale, static_cast<double>(r.right) * kScreenScale};
}

// Tests a square, not a distance, with its borders included: with tolerance 2, points 2 apart on
// both axes are near. The z values are ignored.
bool Near(const qk::PointTemplate3D<double>& p, const qk::PointTemplate3D<double>& q, double tolerance)
{
    return q.y - tolerance <= p.y && p.y <= q.y + tolerance && q.x - tolerance <= p.x && p.x <= q.x + tolerance;
}
