#include "NumberText.h"

#include "ResourceStrings.h"

#include "qkStringUtils.h"

#include <cstdio>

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
