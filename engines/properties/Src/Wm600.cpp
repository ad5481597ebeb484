/*
 * Converts a value between units numbered 1 to 8, using a fixed set of direct pairs.
 * Unit_recalculation checks the numbers and stores what Convert finds. A pair without a conversion
 * leaves the caller's result as it was, while a known pair with unusable input stores NaN.
 */
#include "Wm600.h"

#include <cmath>
#include <limits>
#include <optional>

#include "Wm01.h"

namespace Wm600 {

namespace {

constexpr double kMmHgToScale = 13.5951790523425;
constexpr double kScaleToMmHg = 0.0735554858196368;
constexpr double kAtmToScale = 10330;
constexpr double kRT = 0.024466189;  // atm.m3/mol at 298.15 K

double Log10(double x) { return std::log(x) / std::log(10.0); }

double Pow10(double x) { return std::exp(x * std::log(10.0)); }

// The product is 0.024466189, the figure that kRT holds.
double RTFormed() { return 8.206e-5 * 298.15; }

constexpr double kNoWm600Value = std::numeric_limits<double>::quiet_NaN();

// Nothing for a pair without a conversion.
std::optional<double> Convert(int32_t from, double v, int32_t to, double m)
{
    bool const mass_ok = m > 0;
    // The pair is packed as one number: from 2 to 7 gives 207. Equal units, such as 101, have no
    // case.
    switch (from * 100 + to) {
    case 106:
        return v * kMmHgToScale;
    case 601:
        return v * kScaleToMmHg;
    case 207:
        return mass_ok ? v / m : kNoWm600Value;
    // With v = 18 and m = 18 the quotient is 0.001 and the result 3.
    case 208:
        return mass_ok && v > 0 ? -Log10(v / (m * 1000)) : kNoWm600Value;
    case 702:
        return mass_ok ? v * m : kNoWm600Value;
    case 708:
        return v > 0 ? -Log10(v / 1000) : kNoWm600Value;
    case 802:
        return mass_ok ? m * 1000 * Pow10(-v) : kNoWm600Value;
    case 807:
        return Pow10(-v) * 1000;
    case 304:
        return 1 / (Pow10(v) / kRT);
    case 305:
        return 1 / (Pow10(v) / kRT) * kAtmToScale;
    case 403:
        return v > 0 ? Log10((1 / v) * RTFormed()) : kNoWm600Value;
    case 405:
        return v * kAtmToScale;
    case 503:
        return v > 0 ? Log10((1 / (v / kAtmToScale)) * RTFormed()) : kNoWm600Value;
    case 504:
        return v / kAtmToScale;
    default:
        return std::nullopt;
    }
}

}  // namespace

void Unit_recalculation(int32_t from, double value, int32_t to, double& result, double molar_mass)
{
    if (from < 1 || from > 8 || to < 1 || to > 8)
        return;
    // An overflow to infinity is stored as NaN too.
    if (std::optional<double> const r = Convert(from, value, to, molar_mass))
        result = std::isfinite(*r) ? *r : kNoWm600Value;
}

void init() { Wm01::init(); }

}  // namespace Wm600
