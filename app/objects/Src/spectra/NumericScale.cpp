/*
 * Formats the label text at a position for three kinds of scale; each one converts the position
 * and passes the result to Fixed, which gives empty text for a value that is not finite.
 */
#include "NumericScale.h"

#include <charconv>
#include <cmath>

void NumericScale::SetRange(double low, double high)
{
    m_rangeLow = low;
    m_rangeHigh = high;
}

void NumericScale::GetLogRange(double& low, double& high) const
{
    // A bound that has no logarithm falls back to 0 or 5, the exponents of 1 and 100000.
    low = m_rangeLow > 0 ? std::log10(m_rangeLow) : 0;
    high = m_rangeHigh > 0 ? std::log10(m_rangeHigh) : 5;
}

std::string NumericScale::GetFormatString(int decimals) { return "%." + std::to_string(decimals) + "f"; }

std::string NumericScale::Fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return {};
    // A double has at most 309 digits before its point; if the decimals don't fit behind them,
    // to_chars reports an error and the text is empty.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc())
        return {};
    return std::string(text, end);
}

std::string LinearScale::GetTextAtPosition(double x) const { return x > 0 ? Fixed(std::log10(x), 2) : std::string(); }

std::string PowerScale::GetTextAtPosition(double x) const { return Fixed(x, 0); }

std::string FractionScale::GetTextAtPosition(double x) const
{
    // Runs from 1 at the low end to 0 at the high end on a log scale: for the range 1 to 100, x =
    // 10 gives 1 - 1/2 = 0.50.
    return Fixed(1 - std::log10(x / RangeLow()) / std::log10(RangeHigh() / RangeLow()), 2);
}
