/*
 * Turns numbers into fixed-point text that does not depend on the locale, padded on the left to a
 * minimum width.
 */
#include "NumToStr.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

std::string Aligned(std::string text, int width)
{
    if (width > 0 && static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
    return text;
}

}  // namespace

std::string NumToStr(double value, int width, int precision)
{
    if (!std::isfinite(value))
        return Aligned(std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"), width);
    // The longest text fits: a sign, 309 digits, the point and 60 decimals make 371 characters.
    // The cap on decimals guarantees this.
    char text[400];
    const int decimals = precision < 0 ? 6 : std::min(precision, 60);
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return Aligned(result.ec == std::errc() ? std::string(text, result.ptr) : std::string("?"), width);
}

std::string NumToStr(int value, int width, int precision)
{
    if (precision > 0)
        return NumToStr(static_cast<double>(value), width, precision);
    return Aligned(std::to_string(value), width);
}
