#include "ZVXValueTypes.h"

#include "ZVXNumberText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A number too large or too small for a double: infinity of its sign when it overflows, else 0.
double OutOfRange(std::string_view number)
{
    const bool negative = !number.empty() && number[0] == '-';
    bool overflow;
    const std::size_t e = number.find_first_of("eE");
    if (e != std::string_view::npos) {
        overflow = !(e + 1 < number.size() && number[e + 1] == '-');
    } else {
        // No exponent: too large exactly when a digit other than 0 precedes the point.
        const std::string_view whole = number.substr(0, number.find('.'));
        overflow = whole.find_first_of("123456789") != std::string_view::npos;
    }
    if (!overflow)
        return 0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

// The next number of the text from pos on (blanks skipped); 0 when there is none, and then
// pos stays where it was, so later numbers read 0 too.
double NextNumber(std::string_view text, std::size_t& pos)
{
    std::size_t p = pos;
    while (p < text.size() && IsBlank(text[p]))
        ++p;
    if (p < text.size() && text[p] == '+')
        ++p;
    double value = 0;
    const auto result = std::from_chars(text.data() + p, text.data() + text.size(), value);
    if (result.ec == std::errc::invalid_argument)
        return 0;
    pos = static_cast<std::size_t>(result.ptr - text.data());
    if (result.ec == std::errc::result_out_of_range)
        return OutOfRange(text.substr(p, pos - p));
    return value;
}

// Fixed point, truncated toward zero and kept within the 32-bit range.
ZVXCoordinate ToFixed(double value) { return ZVXSaturate<ZVXCoordinate>(value * 65536.0); }

}  // namespace

ZVXPoint2D StringToZVXPoint2D(std::string_view text)
{
    std::size_t pos = 0;
    ZVXPoint2D p;
    p.x = ToFixed(NextNumber(text, pos));
    p.y = ToFixed(NextNumber(text, pos));
    return p;
}

ZVXPoint3D StringToZVXPoint3D(std::string_view text)
{
    std::size_t pos = 0;
    ZVXPoint3D p;
    p.x = ToFixed(NextNumber(text, pos));
    p.y = ToFixed(NextNumber(text, pos));
    p.z = ToFixed(NextNumber(text, pos));
    return p;
}

ZVXRectangle StringToZVXRectangle(std::string_view text)
{
    std::size_t pos = 0;
    ZVXRectangle r;
    r.left = ToFixed(NextNumber(text, pos));
    r.top = ToFixed(NextNumber(text, pos));
    r.right = ToFixed(NextNumber(text, pos));
    r.bottom = ToFixed(NextNumber(text, pos));
    return r;
}
