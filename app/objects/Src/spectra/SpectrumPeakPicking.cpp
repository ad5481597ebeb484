// Peak picking: lines of stick spectra, and bands or levels of smoothed traces.

#include "Spectrum.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

// Averages each point with up to ten neighbours on either side. At the ends the window shrinks and
// the divisor with it: point 0 averages 11 values in a long trace, a middle point 21.
std::vector<double> BoxCarSmooth(const std::vector<double>& data)
{
    constexpr std::ptrdiff_t kHalfWindow = 10;
    const auto count = static_cast<std::ptrdiff_t>(data.size());
    std::vector<double> smoothed(data.size());
    // A running sum over the window [low, high], cut at both ends of the data.
    double sum = 0;
    std::ptrdiff_t low = 0;
    std::ptrdiff_t high = -1;
    for (std::ptrdiff_t k = 0; k < count; ++k) {
        const std::ptrdiff_t wantHigh = std::min(count - 1, k + kHalfWindow);
        const std::ptrdiff_t wantLow = std::max<std::ptrdiff_t>(0, k - kHalfWindow);
        // Each value enters the sum once and leaves it at most once, so the work grows with the
        // data and not with the window.
        while (high < wantHigh)
            sum += data[static_cast<std::size_t>(++high)];
        while (low < wantLow)
            sum -= data[static_cast<std::size_t>(low++)];
        smoothed[static_cast<std::size_t>(k)] = sum / static_cast<double>(high - low + 1);
    }
    return smoothed;
}

// False means that this is no line spectrum and no peak was added, so the caller can fall back on
// PickPeaksByLevel.
bool Spectrum::PickPeaksInLineSpectrum()
{
    const std::int32_t count = GetCount();
    // The baseline is the most frequent value, the smallest on a tie; NaN counts as no value.
    // Counted in one pass: a spectrum may hold millions of points.
    std::unordered_map<double, std::size_t> counts;
    for (const double y : m_data)
        if (!std::isnan(y))
            ++counts[y];
    double baseline = 0;
    std::size_t best = 0;
    for (const auto& [value, n] : counts) {
        // The tie rule matters because an unordered_map has no fixed order; without it the
        // baseline could vary.
        if (n > best || (n == best && value < baseline)) {
            best = n;
            baseline = value;
        }
    }
    // Outside mass units, about nine points in ten must lie on the baseline: 900 of 1000.
    if (m_xUnits != kSpectrumXMass && best < static_cast<std::size_t>(count * 0.9))
        return false;
    if (count < 3)
        return true;
    const double halfWidth = 1.5 * m_step;
    std::int32_t i = 1;
    while (i < count - 1) {
        if (m_data[static_cast<std::size_t>(i)] == baseline) {
            ++i;
            continue;
        }
        // Climbs to the top of the line, then walks down to the baseline before looking for the
        // next. In mass units, 0 0 5 9 4 0 0 gives one peak, centred on the 9.
        std::int32_t p = i;
        while (p < count - 1 && m_data[static_cast<std::size_t>(p) + 1] > m_data[static_cast<std::size_t>(p)])
            ++p;
        AddPeak(X(p) - halfWidth, X(p) + halfWidth);
        std::int32_t q = p;
        while (q < count - 1 && m_data[static_cast<std::size_t>(q)] > baseline)
            ++q;
        i = q + 1;
    }
    return true;
}

void Spectrum::PickPeaksByLevel(double fraction, bool goDown, bool narrowed)
{
    const std::int32_t count = GetCount();
    if (count == 0)
        return;
    const std::vector<double> smoothed = BoxCarSmooth(m_data);
    const auto [lowest, highest] = std::minmax_element(smoothed.begin(), smoothed.end());
    const double margin = (*highest - *lowest) * fraction;
    // For a smoothed range of 0 to 100 and a fraction of 0.1, upward peaks lie above 10 and
    // downward ones below 90.
    const double threshold = goDown ? *highest - margin : *lowest + margin;
    bool open = false;
    double start = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const double y = smoothed[static_cast<std::size_t>(i)];
        const bool inPeak = goDown ? y < threshold : y > threshold;
        if (inPeak && !open) {
            open = true;
            start = narrowed ? X(std::min(i + 1, count - 1)) : X(i);
        } else if (!inPeak && open) {
            open = false;
            // Point i is the first one outside, so narrowing trims one point at each end: points 5
            // to 9 inside give X(6) to X(8).
            AddPeak(start, narrowed ? X(std::max(i - 2, 0)) : X(i));
        }
    }
    if (open)
        AddPeak(start, X(count - 1));
}

void SpectrumUVVisIR::PickPeaks() { PickPeaksByLevel(0.1, PeaksGoDown(), false); }

void SpectrumMS::PickPeaks()
{
    if (!PickPeaksInLineSpectrum())
        PickPeaksByLevel(0.1, false, false);
}

void SpectrumNMR::PickPeaks()
{
    if (!PickPeaksInLineSpectrum())
        PickPeaksByLevel(0.02, false, true);
}
