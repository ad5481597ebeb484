#include "ZVXNumberText.h"

#include <cstdlib>
#include <locale.h>
#include <string>

namespace {
// The C locale, so that "." is the decimal point whatever the process's locale says.
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}
}  // namespace

double ZVXMLTextToDouble(std::string_view text)
{
    const std::string copy(text);  // the C library wants a terminated text
    return strtod_l(copy.c_str(), nullptr, CLocale());
}

long long ZVXMLTextToLongLong(std::string_view text)
{
    const std::string copy(text);
    // Out of range, strtoll answers the nearest bound of long long.
    return strtoll_l(copy.c_str(), nullptr, 10, CLocale());
}
