#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

// Numbers read from ZVXML text and turned into the integers and fixed-point values the exchange
// tree holds. Text can hold any number, so every conversion saturates: values beyond the target
// type's range become its nearest bound, and NaN becomes 0.

// The value truncated toward zero and clamped to Int's range; NaN gives 0.
template <class Int>
Int ZVXSaturate(double value)
{
    static_assert(std::is_integral_v<Int>);
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    // Both bounds are powers of two (or zero), so their doubles are exact.
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max()) + 1.0;
    if (truncated <= low)
        return std::numeric_limits<Int>::min();
    if (truncated >= high)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(truncated);
}

// The number at the start of the text as the C library's decimal-to-double conversion reads it
// (leading blanks, sign, digits, fraction, exponent, "inf", "nan"), with "." as the decimal point
// whatever the locale; 0 when the text does not start with a number.
double ZVXMLTextToDouble(std::string_view text);

// The integer at the start of the text as the C library's decimal-to-integer conversion reads it
// (leading blanks, sign, decimal digits), saturated to Int's range; 0 when there is none.
long long ZVXMLTextToLongLong(std::string_view text);

template <class Int>
Int ZVXMLTextToInteger(std::string_view text)
{
    static_assert(std::is_integral_v<Int>);
    const long long value = ZVXMLTextToLongLong(text);
    if constexpr (std::is_unsigned_v<Int>) {
        if (value < 0)
            return 0;
        if (static_cast<unsigned long long>(value) > std::numeric_limits<Int>::max())
            return std::numeric_limits<Int>::max();
    } else {
        if (value < static_cast<long long>(std::numeric_limits<Int>::min()))
            return std::numeric_limits<Int>::min();
        if (value > static_cast<long long>(std::numeric_limits<Int>::max()))
            return std::numeric_limits<Int>::max();
    }
    return static_cast<Int>(value);
}

// The number of the text times the scale (65536 for coordinates, 2^24 for charges ...), saturated.
template <class Int>
Int ZVXMLTextToScaled(std::string_view text, double scale)
{
    return ZVXSaturate<Int>(ZVXMLTextToDouble(text) * scale);
}
