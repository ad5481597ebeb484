/*
 * Finds an offset and a power-of-base multiplier for each axis that turn coordinates into numbers
 * with few digits. Points are collected first with AddPoint, then Execute picks offsets, derives
 * exponents from the wanted digit count, optionally lowers them where fewer digits already give
 * whole numbers, and computes the final factors. Adding a point clears m_ready, so Execute has to
 * run again.
 */
#include "vrCoordinateSimplifier.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kNoRange = 1e-15;
constexpr int kNoExponent = -100;
constexpr int kMostPlaces = 25;

double RoundHalfAway(double x) { return x < 0 ? -std::floor(-x + 0.5) : std::floor(x + 0.5); }

bool IsIntegral(double x) { return std::fabs(x - RoundHalfAway(x)) < 1e-6; }

}  // namespace

vrCoordinateSimplifier::vrCoordinateSimplifier()
{
    // The single values must be kept, since NumDigitsToMakeIntegral visits each of them and sums
    // alone would not do.
    for (vrStatistics& s : m_stats)
        s.m_keepValues = true;
}

void vrCoordinateSimplifier::AddPoint(const vrPoint3D& p)
{
    m_stats[0].AddDatum(p.x);
    m_stats[1].AddDatum(p.y);
    m_stats[2].AddDatum(p.z);
    m_ready = false;
}

double vrCoordinateSimplifier::Spread(int axis) const
{
    const vrStatistics& s = m_stats[axis];
    return vrStatistics::StandardDeviation(s.m_count, s.m_sum, s.m_sumOfSquares, true);
}

bool vrCoordinateSimplifier::IsSingular(int axis) const
{
    const double range = Range(axis);
    // The count and range tests come first, so the division never sees a zero range.
    return m_stats[axis].m_count < 2 || range <= kNoRange || Spread(axis) / range < 0.001;
}

void vrCoordinateSimplifier::CalcOffset(int axis)
{
    const vrStatistics& s = m_stats[axis];
    double& offset = m_offsets[axis];
    offset = 0.0;
    // With negatives disallowed, the shift brings the minimum to exactly zero, and the clustering
    // test below is not consulted.
    if (!m_allowNegative && s.m_min < 0) {
        offset = -s.m_min;
        return;
    }
    const double range = Range(axis);
    if (s.m_count >= 2 && range > kNoRange && Spread(axis) / range < 0.1)
        offset = -s.m_min;
}

int vrCoordinateSimplifier::NumberOfDigitsLeftOfDecimalPoint(int axis) const
{
    const double lo = m_stats[axis].m_min + m_offsets[axis];
    const double hi = m_stats[axis].m_max + m_offsets[axis];
    const double e = std::max(std::fabs(lo), std::fabs(hi));
    int n = 1;
    if (e > 0) {
        const double decades = m_base == 10 ? std::log10(e) : std::log(e) / std::log(static_cast<double>(m_base));
        // In base 10, 250 has logarithm 2.39 and gives 3 digits, while 0.05 has -1.3 and gives -1,
        // meaning a zero follows the decimal point.
        n = static_cast<int>(std::floor(decades)) + 1;
    }
    if (lo < -1e-50 && m_signCountsAsDigit)
        ++n;
    return n;
}

void vrCoordinateSimplifier::CalcMultiplierOfOneCoord(int axis)
{
    // Reads the offset, so CalcOffset must have run for this axis. Four digits wanted and a
    // largest value of 250 give exponent 1, so 250 becomes 2500.
    m_exponents[axis] = IsSingular(axis) ? 0 : m_digits - NumberOfDigitsLeftOfDecimalPoint(axis);
}

// Returns the smallest exponent that makes all values whole, with k as the running maximum. From
// kNoExponent, 300 is divided down to 3 and gives -2; then 1.25 is multiplied up to 125 and raises
// k to 2. Values near zero are skipped, so an axis holding only those returns k unchanged.
int vrCoordinateSimplifier::NumDigitsToMakeIntegral(int axis, int k) const
{
    const double base = m_base;
    for (double raw : m_stats[axis].m_values) {
        const double v = raw + m_offsets[axis];
        if (std::fabs(v) <= 1e-10)
            continue;
        int exponent = std::max(k, 0);
        double x = k <= 0 ? v : v * std::pow(base, exponent);
        if (IsIntegral(x)) {
            while (exponent > k && IsIntegral(x / base)) {
                x /= base;
                --exponent;
            }
        } else {
            // The limit ends the search for values such as 1/3 that never become whole in base 10.
            while (!IsIntegral(x) && exponent < kMostPlaces) {
                x *= base;
                ++exponent;
            }
        }
        k = std::max(k, exponent);
    }
    return k;
}

void vrCoordinateSimplifier::CalcFinalOffsetAndMultiplier()
{
    if (m_sameMultiplier) {
        int shared = std::max(m_exponents[0], m_exponents[1]);
        // A flat z axis is left out so that its exponent cannot raise the one shared by x and y.
        if (!IsSingular(2))
            shared = std::max(shared, m_exponents[2]);
        for (int& e : m_exponents)
            e = shared;
    }
    for (int a = 0; a < 3; ++a) {
        m_multipliers[a] = std::pow(static_cast<double>(m_base), m_exponents[a]);
        // Scaled because the offset is now meant to be added after multiplying: (v + o) * m equals
        // v * m + o * m.
        m_offsets[a] *= m_multipliers[a];
        m_finalOffsets[a] = m_offsets[a];
    }
}

void vrCoordinateSimplifier::Execute(int digits, bool findIntegral, bool allowNegative, bool signCountsAsDigit,
                                     bool sameMultiplier, int base)
{
    m_digits = digits;
    m_allowNegative = allowNegative;
    m_signCountsAsDigit = signCountsAsDigit;
    m_sameMultiplier = sameMultiplier;
    m_base = base > 1 ? base : 10;
    for (int a = 0; a < 3; ++a) {
        CalcOffset(a);
        CalcMultiplierOfOneCoord(a);
    }
    if (findIntegral) {
        bool allLower = true;
        bool anyCounted = false;
        int mostNegative = 0;
        for (int a = 0; a < 3; ++a) {
            const int k = NumDigitsToMakeIntegral(a, kNoExponent);
            if (k == kNoExponent)
                continue;
            anyCounted = true;
            if (k < m_exponents[a]) {
                mostNegative = std::min(mostNegative, k - m_exponents[a]);
                m_exponents[a] = k;
            } else {
                allLower = false;
            }
        }
        // The digit count drops only if every axis that had usable values got a lower exponent,
        // and then by the largest reduction. Exponents going from 3 to 1 and from 3 to 2 take 4
        // digits down to 2.
        if (anyCounted && allLower)
            m_digits += mostNegative;
    }
    CalcFinalOffsetAndMultiplier();
    m_ready = true;
}
