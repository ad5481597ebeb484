#include "vrAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kAngleTwoPi = 2.0 * std::numbers::pi;

// Plus 2π once when negative: the counterclockwise sweep for a difference of two angles that
// both lie in 0 .. 2π.
double Sweep(double difference) { return difference < 0.0 ? difference + kAngleTwoPi : difference; }

}  // namespace

const double vrAngle::kEqualityTolerance = 0.01 * std::numbers::pi / 180.0;

double vrAngle::NormalizeFar(double radians)
{
    // One to two turns round is common (a sector's end turned on): one turn less is exactly
    // what fmod gives there, the subtraction of two values within a factor of two being exact.
    if (radians >= kAngleTwoPi && radians < 2.0 * kAngleTwoPi)
        return radians - kAngleTwoPi;
    // fmod rather than repeated steps of 2π, so that a huge or infinite value cannot keep the
    // loop turning.
    double a = std::fmod(radians, kAngleTwoPi);
    if (a < 0.0)
        a += kAngleTwoPi;
    if (a >= kAngleTwoPi)
        a -= kAngleTwoPi;
    return a;
}

bool vrAngle::IsAboutEqualTo(const vrAngle& other, double tolerance, bool allowOpposite) const
{
    double a = Sweep(other.m_angle - m_angle);
    if (a < tolerance || kAngleTwoPi - a < tolerance)
        return true;
    if (!allowOpposite)
        return false;
    a += std::numbers::pi;
    if (a > kAngleTwoPi)
        a -= kAngleTwoPi;
    return a < tolerance || kAngleTwoPi - a < tolerance;
}

bool vrAngle::operator==(double other) const
{
    return IsAboutEqualTo(vrAngle(Normalize(other)), kEqualityTolerance, false);
}

vrAngle vrAngle::Separation(double a, double b, bool* direct)
{
    const double x = Sweep(b - a);
    if (direct)
        *direct = x < std::numbers::pi;
    return vrAngle(std::min(x, kAngleTwoPi - x));
}

vrAngle& vrAngle::Reflect(double axis)
{
    const double d = Normalize(m_angle - axis);
    m_angle = axis - d;
    if (m_angle < 0.0)
        m_angle += kAngleTwoPi;
    return *this;
}

// ---------------------------------------------------------------------------------------------

double vrSector::Size(BisectorSense sense) const
{
    double s = Sweep(m_end.Value() - m_start.Value());
    if (std::fabs(s) < vrAngle::kEqualityTolerance)
        s = kAngleTwoPi;
    if (sense == kSmallerArc && s > std::numbers::pi)
        s = kAngleTwoPi - s;
    return s;
}

double vrSector::Separation(double a, double b)
{
    return vrSector(vrAngle::Normalize(a), vrAngle::Normalize(b)).Size(kSmallerArc);
}

double vrSector::Bisector(double a, double b, BisectorSense sense)
{
    if (sense == kCounterclockwise) {
        a = vrAngle::Normalize(a);
        b = vrAngle::Normalize(b);
        double d = Sweep(b - a);
        if (d < vrAngle::kEqualityTolerance)
            d = kAngleTwoPi;  // a full turn, whose bisector points away from a
        return vrAngle::Normalize(a + d / 2.0);
    }
    const double e = Sweep(b - a);
    if (e > std::numbers::pi) {
        // The smaller arc runs clockwise from a.
        const double r = a - (kAngleTwoPi - e) / 2.0;
        return r < 0.0 ? r + kAngleTwoPi : r;
    }
    const double r = a + e / 2.0;
    return r > kAngleTwoPi ? r - kAngleTwoPi : r;
}

bool vrSector::operator==(const vrSector& other) const
{
    return m_start.IsAboutEqualTo(other.m_start, vrAngle::kEqualityTolerance, false) &&
        m_end.IsAboutEqualTo(other.m_end, vrAngle::kEqualityTolerance, false);
}

bool vrSector::IsComplementOf(const vrSector& other) const
{
    auto coincide = [](double p, double q) {
        const double d = Sweep(p - q);
        return d < vrAngle::kEqualityTolerance || d > kAngleTwoPi - vrAngle::kEqualityTolerance;
    };
    return coincide(other.m_end.Value(), m_start.Value()) && coincide(other.m_start.Value(), m_end.Value());
}

bool vrSector::SectorOverlap(const vrSector& s1, const vrSector& s2, vrSector& out)
{
    const double t = vrAngle::kEqualityTolerance;
    auto fullTurn = [t](const vrSector& s) {
        const double d = s.m_end.Value() - s.m_start.Value();
        return std::fabs(d) < t || std::fabs(d - kAngleTwoPi) < t;
    };
    if (fullTurn(s1)) {
        out = s2;
        return true;
    }
    if (fullTurn(s2)) {
        out = s1;
        return true;
    }

    // Positions measured counterclockwise from the start of s1.
    const double a = s1.m_start.Value();
    const double c = Sweep(s1.m_end.Value() - a);
    double f = Sweep(s2.m_end.Value() - a);
    double d = Sweep(s2.m_start.Value() - a);
    if (d > f)
        d -= kAngleTwoPi;  // s2 straddles the start of s1
    if (f < t && d < t) {
        f += kAngleTwoPi;
        d += kAngleTwoPi;
    }
    auto at = [a](double x) { return vrAngle::Normalize(a + x); };

    if (d <= t && f >= -t)
        out = vrSector(a, at(std::min(f, c)));
    else if (f + t >= c && c >= d - t)
        out = vrSector(at(std::max(0.0, d)), s1.m_end.Value());
    else if (d >= -t && d <= c + t)
        out = vrSector(s2.m_start.Value(), at(std::min(c, f)));
    else if (f >= -t && f <= c + t)
        out = vrSector(at(std::max(d, 0.0)), s2.m_end.Value());
    else
        return false;
    return true;
}
