#include "UnitText.h"

#include "NumberText.h"
#include "ResourceStrings.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include "qkStringUtils.h"

#include <cctype>
#include <cstdlib>

namespace {

constexpr const char* kUnitPreference = "prefUnit";

char UserUnit() { return static_cast<char>(ZvServices::Preferences()->GetPrefInteger(kUnitPreference)); }

double UnitsPer(char unit)
{
    switch (unit) {
    case 1:
        return 1440;
    case 2:
        return 1440 / 2.54;
    case 3:
        return 20;
    case 4:
        return 240;
    default:
        return 1;
    }
}

// The points after a pica's "p": blanks, digits with an optional '.' and digits, blanks.
bool ReadPicaPoints(const std::string& rest, double& points)
{
    std::size_t i = 0;
    while (i < rest.size() && rest[i] == ' ')
        ++i;
    const std::size_t start = i;
    while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])))
        ++i;
    if (i < rest.size() && rest[i] == '.') {
        ++i;
        while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])))
            ++i;
    }
    const std::string number = rest.substr(start, i - start);
    while (i < rest.size() && rest[i] == ' ')
        ++i;
    if (i != rest.size())
        return false;
    // '.' is the decimal point here in every locale.
    points = number.empty() || number == "." ? 0 : std::strtod(number.c_str(), nullptr);
    return true;
}

}  // namespace

std::string UnitToString(double value) { return InternCoordToString(UserUnit(), value); }

bool StringToUnit(const std::string& text, char defaultUnit, double* result)
{
    std::string lower;
    for (const char c : text)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char separator = IU_GetIntlChar(0);
    if (const std::size_t at = lower.find(separator); separator != '.' && at != std::string::npos)
        lower[at] = '.';
    double value = 0;
    if (lower.empty()) {
        *result = 0;
        return false;
    }
    value = qk::StrToDub(lower.c_str());
    std::size_t letter = 0;
    while (letter < lower.size() && !(lower[letter] >= 'a' && lower[letter] <= 'z'))
        ++letter;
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
        value *= 12;
        double points = 0;
        if (!ReadPicaPoints(unitPart.substr(1), points)) {
            *result = value;
            return false;
        }
        value += points;
        unit = 3;
    } else {
        *result = value;
        return false;
    }
    *result = value * UnitsPer(unit);
    return true;
}

bool StringToUserUnit(const std::string& text, double* result) { return StringToUnit(text, UserUnit(), result); }
