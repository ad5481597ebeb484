/*
 * Converts linearly between axis values and drawing positions, and chooses round tick steps.
 * Setting either range recomputes one shared scale factor that both conversion directions use.
 * Tick steps are 1, 2 or 5 times a power of ten: one tick query rounds the step down itself, the
 * other asks NiceScale for round ends around the range.
 */
#include "SXMap.h"

#include <algorithm>
#include <cmath>

namespace {

// The decimal exponent of m > 0, exact at powers of ten whatever log10 rounds to.
int DecimalExponent(double m)
{
    // A logarithm that lands just under a whole number floors one too low, for example to 2 for
    // 1000; comparing with the real powers brings p back to 3. m must be positive and finite.
    int p = static_cast<int>(std::floor(std::log10(m)));
    if (std::pow(10.0, p) > m)
        --p;
    else if (std::pow(10.0, p + 1) <= m)
        ++p;
    return p;
}

bool Positive(double x) { return x > 0 && std::isfinite(x); }

}  // namespace

// Rounds x to a near 1, 2, 5 or 10 times its power of ten with round set, and upwards without it:
// 23 gives 20 in the first case and 50 in the second. Zero, negative or non-finite input gives 0.
double NiceScale::NiceNum(double x, bool round)
{
    if (!Positive(x))
        return 0;
    const int exponent = DecimalExponent(x);
    const double power = std::pow(10.0, exponent);
    const double f = x / power;
    double nice = 10;
    if (round)
        nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    else
        nice = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return nice * power;
}

void NiceScale::SetMinMaxPoints(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    Calculate();
}

void NiceScale::Calculate()
{
    m_niceRange = NiceNum(m_maximum - m_minimum, false);
    m_tickSpacing = NiceNum(m_niceRange / (m_maxTicks - 1), true);
    if (m_tickSpacing == 0) {
        // An empty or unusable range has no ticks between its ends.
        m_niceMinimum = m_minimum;
        m_niceMaximum = m_maximum;
        return;
    }
    // With a spacing of 10, the range 3 to 97 becomes 0 to 100. The added 1 puts the upper end
    // above the maximum even when that lies on a tick, so 100 becomes 110.
    m_niceMinimum = std::floor(m_minimum / m_tickSpacing) * m_tickSpacing;
    m_niceMaximum = std::floor(m_maximum / m_tickSpacing + 1) * m_tickSpacing;
}

void SXMap::SetPhysical(double low, double high)
{
    m_physicalLow = low;
    m_physicalHigh = high;
    Rescale();
}

void SXMap::SetLogical(double low, double high)
{
    m_logicalLow = low;
    m_logicalHigh = high;
    Rescale();
}

void SXMap::Rescale()
{
    // Equal logical ends would divide by zero, so the previous scale stays in force. If just one
    // of the two ranges runs downwards the scale is negative, which reverses the axis.
    if (m_logicalHigh != m_logicalLow)
        m_scale = (m_physicalHigh - m_physicalLow) / (m_logicalHigh - m_logicalLow);
}

bool SXMap::IsDefined() const { return m_physicalLow != m_physicalHigh && m_logicalLow != m_logicalHigh; }

double SXMap::LogicalToPhysical(double value) const { return (value - m_logicalLow) * m_scale + m_physicalLow; }

double SXMap::PhysicaltoLogical(double position) const
{
    if (m_scale == 0)
        return 0;
    return (position - m_physicalLow) / m_scale + m_logicalLow;
}

int SXMap::NearestSmaller125(double x, double& result)
{
    const double m = std::fabs(x);
    if (!Positive(m)) {
        result = 0;
        return 0;
    }
    const int p = DecimalExponent(m);
    const double a = std::pow(10.0, p);
    result = m < 2 * a ? a : m < 5 * a ? 2 * a : m < 10 * a ? 5 * a : 10 * a;
    return x < 0 ? -p : p;
}

void SXMap::GetTickData(double& first, double& minorStep, int& decimals, double& majorStep, int tickCount) const
{
    // A negative count asks for one tick per 1500 physical units. The cap comes before the cast so
    // that a huge length still fits an int.
    if (tickCount < 0)
        tickCount = static_cast<int>(std::min(std::floor(std::fabs(m_physicalHigh - m_physicalLow) / 1500), 1e6));
    tickCount = std::max(tickCount, 1);
    const double range = std::fabs(m_logicalHigh - m_logicalLow);
    double major = 0;
    if (tickCount > 1) {
        major = range / tickCount;
    } else {
        // For a single tick the half range is rounded and then doubled: 30 gives 15, then 10, then
        // a step of 20.
        NearestSmaller125(range / 2, major);
        major *= 2;
    }
    NearestSmaller125(major, major);
    majorStep = major;
    if (!Positive(major)) {
        // An empty range: one tick at its end.
        first = std::min(m_logicalLow, m_logicalHigh);
        minorStep = 0;
        decimals = 0;
        return;
    }
    const int exponent = DecimalExponent(major);
    decimals = std::clamp(-exponent, 0, 10);
    const int leading = static_cast<int>(major / std::pow(10.0, exponent) + 0.5);
    // A major step of 50 is split into five minor steps of 10, while steps of 10 or 20 are halved.
    minorStep = leading == 5 ? major / 5 : major / 2;
    first = minorStep * std::ceil(std::min(m_logicalLow, m_logicalHigh) / minorStep);
}

void SXMap::GetTickData(double& first, double& step, double& last) const
{
    NiceScale scale;
    scale.SetMinMaxPoints(m_logicalLow, m_logicalHigh);
    first = scale.GetNiceMinimum();
    step = scale.GetTickSpacing();
    last = scale.GetNiceMaximum();
}
