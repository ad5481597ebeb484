/*
 * Parses the number at the start of a text with std::from_chars, which ignores the locale, and
 * handles by hand what that function leaves open: blanks, signs and results out of range.
 * LeadingInteger narrows the result of LeadingNumber.
 */
#include "SpectrumNumbers.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <system_error>

namespace spectrumtext {

double LeadingNumber(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    // std::from_chars rejects a plus sign, so the sign is taken off here and put back at the end:
    // "-5" is parsed as 5 and negated.
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // A second sign would be taken by the parser; the text then starts no number.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        return 0;
    double value = 0;
    const char* begin = text.data() + i;
    const std::from_chars_result parsed = std::from_chars(begin, text.data() + text.size(), value);
    const char* const end = parsed.ptr;
    if (parsed.ec == std::errc::result_out_of_range) {
        // Out of range either way: the mantissa's size tells overflow from underflow.
        bool large = false;
        for (const char* p = begin; p < end && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') {
                large = true;
                break;
            }
        const bool exponentNegative = [&] {
            for (const char* p = begin; p + 1 < end; ++p)
                if (*p == 'e' || *p == 'E')
                    return p[1] == '-';
            return false;
        }();
        // from_chars leaves the value unset when out of range, so it is chosen here: "1e999" gives
        // infinity and "1e-999" gives 0.
        value = large && !exponentNegative ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (parsed.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

long LeadingInteger(std::string_view text)
{
    const double value = LeadingNumber(text);
    // from_chars also accepts "nan", which has no integer value.
    if (std::isnan(value))
        return 0;
    // Compared as doubles before the cast, because casting an out-of-range double is undefined.
    // "3000000000" gives 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<long>(value);
}

std::string CantFindSpectrum(long index)
{
    char message[64];
    std::snprintf(message, sizeof message, "Can't find spectrum %li", index);
    return message;
}

}  // namespace spectrumtext
