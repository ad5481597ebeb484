#include "DialogModelPaths.h"

#include "NumberText.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"

#include "DocScale.h"

#include <array>
#include <cstdint>
#include <locale>
#include <sstream>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, int>, 10> kSuffixes{{
    {".inDisplayUnits", kInDisplayUnits},
    {".inPercent", kInPercent},
    {".inPointFromTwip", kInPointFromTwip},
    {".inDegrees", kInDegrees},
    {".isEnabled", kIsEnabled},
    {".isSet", kIsSet},
    {".index", kIndex},
    {".default", kDefault},
    {".min", kMin},
    {".max", kMax},
}};

// Where the root ends and the terminus starts; npos when the path is its own terminus.
std::size_t LastSeparator(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    return dot == 0 ? std::string::npos : dot;
}

// Fixed notation with the given decimals and '.' as the point, as the dialog fields show numbers.
std::string Fixed(double value, int decimals)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::fixed;
    out.precision(decimals);
    out << value;
    return out.str();
}

}  // namespace

bool PathHasPrefix(const std::string& path, const std::string& prefix) { return path.starts_with(prefix); }

std::string SGetPathRoot(const std::string& path)
{
    const std::size_t dot = LastSeparator(path);
    return dot == std::string::npos ? std::string() : path.substr(0, dot);
}

std::string SGetPathTerminus(const std::string& path)
{
    const std::size_t dot = LastSeparator(path);
    return dot == std::string::npos ? path : path.substr(dot + 1);
}

int SFindPathFormattingRequest(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return kNoFormatting;
    const std::string suffix = path.substr(dot);
    for (const auto& [text, code] : kSuffixes)
        if (suffix == text)
            return code;
    return kNoFormatting;
}

std::string SGetPathWithoutFormatting(const std::string& path)
{
    return SFindPathFormattingRequest(path) == kNoFormatting ? path : path.substr(0, path.rfind('.'));
}

bool SIsPreferencePath(const std::string& path) { return SGetPathRoot(path) == "prefs"; }

int GetDisplayUnit()
{
    const int unit = ZvServices::Preferences()->GetPrefInteger("prefUnit");
    return unit == 0 ? 1 : static_cast<std::int8_t>(unit);
}

ZVVariant FormatValueForRequest(int request, const ZVVariant& value)
{
    if (value.GetKind() == kZVVariantEmpty)
        return {};
    switch (request) {
    case kInDisplayUnits:
        return ZVVariant(InternCoordToString(static_cast<char>(GetDisplayUnit()), value.AsDouble()));
    case kInPercent:
        return ZVVariant(Fixed(value.AsDouble() * 100, 2) + "%");
    case kInPointFromTwip:
        return ZVVariant(value.AsDouble() / kScreenScale);
    case kInDegrees:
        return ZVVariant(Fixed(value.AsDouble() * 180 / 3.141592653589793, 1) + "\xA1");
    default:
        return {};
    }
}
