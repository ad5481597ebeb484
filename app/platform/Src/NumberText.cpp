#include "NumberText.h"

#include "ResourceStrings.h"

#include "qkStringUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace {

struct Separators {
    char decimal[2] = {IU_GetIntlChar(0), '\0'};
    char thousands[2] = {IU_GetIntlChar(1), '\0'};
    char list[2] = {IU_GetIntlChar(2), '\0'};
};

}  // namespace

std::string FormatFloatingPoint(char digits, double value, bool keepZeros)
{
    const int decimals = static_cast<unsigned char>(digits);
    const int size = std::snprintf(nullptr, 0, "%.*f", decimals, value);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, value);
    if (decimals > 0 && !keepZeros && text.find('.') != std::string::npos) {
        std::size_t last = text.find_last_not_of('0');
        if (text[last] == '.')
            --last;
        text.erase(last + 1);
    }
    return Internationalize(text, true, false, false);
}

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
    if (value == std::numeric_limits<double>::lowest())
        return {};
    std::ostringstream out;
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
