/*
 * Holds the ordinates of an evenly spaced spectrum together with its first abscissa, step, units
 * and peaks, and names its axes. Setting new data replaces the peaks as well. The derived kinds of
 * spectrum differ here mainly in the tables of unit names they hand to one shared lookup, where a
 * stored title goes before the table.
 */
#include "Spectrum.h"

#include <algorithm>
#include <utility>

namespace {
std::int32_t g_maxSpectrumPoints = kMaxSpectrumPoints;
}

std::int32_t MaxSpectrumPoints() { return g_maxSpectrumPoints; }

void SetMaxSpectrumPoints(std::int32_t limit)
{
    // Keeps the process-wide limit between 1 and the built-in maximum, so it can be lowered but
    // not raised past that: 0 becomes 1.
    g_maxSpectrumPoints = std::clamp<std::int32_t>(limit, 1, kMaxSpectrumPoints);
}

// Accepts the ends in either order and stores them sorted; the hit test in SXView relies on low
// not being above high.
SpectrumPeak::SpectrumPeak(double a, double b)
    : low(std::min(a, b))
    , high(std::max(a, b))
{
}

Spectrum::Spectrum(const Spectrum& other) { *this = other; }

Spectrum& Spectrum::operator=(const Spectrum& other)
{
    if (this == &other)
        return *this;
    m_data = other.m_data;
    m_step = other.m_step;
    m_firstX = other.m_firstX;
    m_xUnits = other.m_xUnits;
    m_yUnits = other.m_yUnits;
    m_peaks = other.m_peaks;
    return *this;
}

void Spectrum::SetData(std::vector<double> ordinates)
{
    m_data = std::move(ordinates);
    // Peaks of earlier data have nothing to do with these.
    m_peaks.clear();
    // Peaks are picked from the stored ordinates, so this has to follow the move. Peaks set before
    // the call are lost.
    PickPeaks();
}

Spectrum& Spectrum::Regularize()
{
    if (m_step < 0 && !m_data.empty()) {
        std::reverse(m_data.begin(), m_data.end());
        // The last point becomes the first one, and its abscissa must be read before the step
        // changes sign. Starting at 10 with step -2, three points at 10, 8 and 6 become 6, 8 and
        // 10 with step 2. Peaks need no change because they hold abscissas, not indexes.
        m_firstX = X(GetCount() - 1);
        m_step = -m_step;
    }
    return *this;
}

std::optional<std::string> Spectrum::GetXAxisLabel() const
{
    return m_xTitle.empty() ? std::string("Unknown") : m_xTitle;
}

std::optional<std::string> Spectrum::GetYAxisLabel() const
{
    return m_yTitle.empty() ? std::string("Unknown") : m_yTitle;
}

namespace {

// The default title of a unit code: its name, an empty title for "other", else "Unknown".
// A null name means no title at all.
struct UnitTitle {
    std::int32_t code;
    const char* title;
};

std::optional<std::string> Title(const std::string& stored, std::int32_t units, std::initializer_list<UnitTitle> table)
{
    if (!stored.empty())
        return stored;
    for (const UnitTitle& entry : table)
        if (entry.code == units)
            return entry.title ? std::optional<std::string>(entry.title) : std::nullopt;
    return std::string("Unknown");
}

}  // namespace

std::optional<std::string> SpectrumGeneric::GetXAxisLabel() const
{
    return Title(StoredXTitle(), GetXUnits(), {{kSpectrumXOther, ""}});
}

std::optional<std::string> SpectrumGeneric::GetYAxisLabel() const
{
    return Title(StoredYTitle(), GetYUnits(), {{kSpectrumYArbitrary, "Arbitrary Units"}, {kSpectrumYOther, ""}});
}

std::optional<std::string> SpectrumUVVisIR::GetXAxisLabel() const
{
    return Title(StoredXTitle(), GetXUnits(),
                 {{kSpectrumXWavenumbers, "Wavenumbers"}, {kSpectrumXMicrons, "Microns"}, {kSpectrumXOther, ""}});
}

std::optional<std::string> SpectrumUVVisIR::GetYAxisLabel() const
{
    return Title(StoredYTitle(), GetYUnits(),
                 {{kSpectrumYAbsorbance, "Absorbance"},
                  {kSpectrumYTransmittance, "Transmittance"},
                  {kSpectrumYPercentTransmittance, "% Transmittance"},
                  {kSpectrumYOther, ""}});
}

// A single ordinate above 1000 or below -500 turns the labels off; the limits themselves still
// pass, and so does an empty spectrum. SXView asks this when a spectrum is added.
bool SpectrumUVVisIR::IsYAxisLabeled() const
{
    const std::vector<double>& data = GetData();
    return std::none_of(data.begin(), data.end(), [](double y) { return y > 1000 || y < -500; });
}

// In transmittance an absorbing band lowers the curve, so its peaks are minima; in absorbance they
// are maxima.
bool SpectrumUVVisIR::PeaksGoDown() const
{
    return GetYUnits() == kSpectrumYTransmittance || GetYUnits() == kSpectrumYPercentTransmittance;
}

std::optional<std::string> SpectrumMS::GetXAxisLabel() const
{
    return Title(StoredXTitle(), GetXUnits(),
                 {{kSpectrumXMass, "m/z"}, {kSpectrumXPartsPerMillion, "ppm"}, {kSpectrumXOther, ""}});
}

// The null entry gives no title at all for the "other" unit, where the other kinds of spectrum
// give an empty one.
std::optional<std::string> SpectrumMS::GetYAxisLabel() const
{
    return Title(StoredYTitle(), GetYUnits(), {{kSpectrumYArbitrary, "Arbitrary Units"}, {kSpectrumYOther, nullptr}});
}

// Units missing from the table, such as mass, fall through to "Unknown" unless a title was stored.
std::optional<std::string> SpectrumNMR::GetXAxisLabel() const
{
    return Title(StoredXTitle(), GetXUnits(),
                 {{kSpectrumXHertz, "Hz"}, {kSpectrumXPartsPerMillion, "PPM"}, {kSpectrumXOther, ""}});
}

std::optional<std::string> SpectrumNMR::GetYAxisLabel() const
{
    return Title(StoredYTitle(), GetYUnits(), {{kSpectrumYArbitrary, "Arbitrary Units"}, {kSpectrumYOther, ""}});
}
