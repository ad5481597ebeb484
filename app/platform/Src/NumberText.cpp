/*
 * Turns numbers and coordinates into text with the user's separators and reads coordinates back.
 * Coordinates are held in units of 1440 to the inch. InternCoordToString scales them to the chosen
 * unit and adds its suffix, and StringToUnit reverses that for typed text. Formatting works with
 * '.' first and swaps in the local decimal character only after or while trimming zeros.
 */
#include "NumberText.h"

#include "ResourceStrings.h"

#include "qkStringUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace {

// Read anew on every use, so a changed setting takes effect at once. The second element ends each
// one as a C string.
struct Separators {
    char decimal[2] = {IU_GetIntlChar(0), '\0'};
    char thousands[2] = {IU_GetIntlChar(1), '\0'};
    char list[2] = {IU_GetIntlChar(2), '\0'};
};

}  // namespace

// The digits argument is a count, not a character such as '2'.
std::string FormatFloatingPoint(char digits, double value, bool keepZeros)
{
    const int decimals = static_cast<unsigned char>(digits);
    // The first call only measures. The second may write one byte more than the text's size
    // because the string has room for the terminator.
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    if (decimals > 0 && !keepZeros && text.find('.') != std::string::npos) {
        // 2.50 becomes 2.5, and 3.00 becomes 3 because the bare point goes too. Without a point
        // nothing is trimmed, so 100 keeps its zeros.
        std::size_t last = text.find_last_not_of('0');
        if (text[last] == '.')
            --last;
        text.erase(last + 1);
    }
    return Internationalize(text, true, false, false);
}

// The three flags have no effect, here and in the reverse function.
std::string Internationalize(const std::string& text, bool, bool, bool)
{
    const Separators separators;
    return qk::qkInternationalize(text, separators.decimal, separators.thousands, separators.list);
}

std::string Uninternationalize(const std::string& text, bool, bool, bool)
{
    const Separators separators;
    return qk::qkUninternationalize(text, separators.decimal, separators.thousands, separators.list);
}

std::string InternCoordToString(char unit, double value)
{
    // The lowest double stands for no value and gives empty text.
    if (value == std::numeric_limits<double>::lowest())
        return {};
    std::ostringstream out;
    // The classic locale ensures a '.' and no digit grouping, which the replacement further down
    // relies on.
    out.imbue(std::locale::classic());
    out << std::fixed;
    const char* suffix = "";
    switch (unit) {
    case 1:
        out.precision(4);
        out << value / 1440;
        suffix = " in";
        break;
    case 2:
        out.precision(3);
        out << value * 2.54 / 1440;
        suffix = " cm";
        break;
    case 3:
        out.precision(2);
        out << value * 72 / 1440;
        suffix = " pt";
        break;
    case 4: {
        // A pica is 240 units and has 12 points: 250 gives 1 pica and 0.5 points, shown as
        // "1p0.5".
        const double picas = value * 6 / 1440;
        const double whole = std::trunc(picas);
        out.precision(2);
        out << static_cast<long long>(whole) << 'p' << (picas - whole) * 12;
        break;
    }
    case 5:
        out.precision(0);
        out << value;
        suffix = " px";
        break;
    default:
        out.precision(0);
        out << value;
        suffix = " iu";
        break;
    }
    std::string text = out.str();
    const char decimal = IU_GetIntlChar(0);
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        text[point] = decimal;
        std::size_t last = text.find_last_not_of('0');
        if (text[last] == decimal)
            --last;
        text.erase(last + 1);
    }
    return text + suffix;
}

// Returns false for empty text or an unknown unit, and the result may then hold a partly converted
// number, so use it only on true. Text without a number counts as 0, and text without a unit takes
// the default one.
bool StringToUnit(const std::string& text, char defaultUnit, double* result)
{
    std::string lower = text;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const char decimal = IU_GetIntlChar(0);
    const std::size_t separator = lower.find(decimal);
    if (separator != std::string::npos)
        lower[separator] = '.';
    *result = 0;
    if (lower.empty())
        return false;
    double number = 0;
    if (std::sscanf(lower.c_str(), "%lf", &number) == 1)
        *result = number;
    std::size_t letter = 0;
    while (letter < lower.size() && !(lower[letter] >= 'a' && lower[letter] <= 'z'))
        ++letter;
    // The unit runs from the first letter to the end of the text, so "2 in" is read but trailing
    // blanks after the unit are not accepted.
    const std::string unitPart = lower.substr(letter);
    char unit = 0;
    if (unitPart == "in")
        unit = 1;
    else if (unitPart == "cm")
        unit = 2;
    else if (unitPart == "pt")
        unit = 3;
    else if (unitPart == "iu")
        unit = 6;
    else if (unitPart.empty())
        unit = defaultUnit;
    else if (unitPart[0] == 'p') {
        // Picas: "<picas>p<points>", the points always with '.' as decimal point.
        *result *= 12;
        // "1p6" becomes 1 * 12 + 6 = 18 points and then 360 units. The points may be left out:
        // "2p" is 24 points.
        std::size_t at = 1;
        while (at < unitPart.size() && unitPart[at] == ' ')
            ++at;
        const std::size_t digitsStart = at;
        while (at < unitPart.size() && unitPart[at] >= '0' && unitPart[at] <= '9')
            ++at;
        if (at < unitPart.size() && unitPart[at] == '.') {
            ++at;
            while (at < unitPart.size() && unitPart[at] >= '0' && unitPart[at] <= '9')
                ++at;
        }
        const std::string digits = unitPart.substr(digitsStart, at - digitsStart);
        while (at < unitPart.size() && unitPart[at] == ' ')
            ++at;
        if (at != unitPart.size())
            return false;
        if (!digits.empty() && digits != ".") {
            std::istringstream in(digits);
            in.imbue(std::locale::classic());
            double points = 0;
            in >> points;
            *result += points;
        }
        unit = 3;
    } else
        return false;
    // These factors undo the divisions in InternCoordToString; units without a case are already in
    // internal units.
    switch (unit) {
    case 1:
        *result *= 1440;
        break;
    case 2:
        *result *= 1440 / 2.54;
        break;
    case 3:
        *result *= 20;
        break;
    case 4:
        *result *= 240;
        break;
    default:
        break;
    }
    return true;
}
