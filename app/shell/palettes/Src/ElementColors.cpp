#include "ElementColors.h"

#include "PreferenceStore.h"
#include "ZVVariant.h"

#include <vector>

namespace palettes {

namespace {

constexpr const char* kKey = "Atom Colors";
constexpr const char* kSection = "General";

std::vector<ZVVariant> DefaultColors()
{
    static const std::pair<int, const char*> kDefaults[] = {
        {6, "000000000000FFFF"},  {7, "00000000FFFFFFFF"},  {8, "FFFF00000000FFFF"},  {9, "8080FFFF8080FFFF"},
        {11, "FFFF0000FFFFFFFF"}, {15, "FFFF8080FFFFFFFF"}, {16, "E1E1E1E10000FFFF"}, {17, "0000FFFF4040FFFF"},
        {26, "000040400000FFFF"}, {28, "808080808080FFFF"}, {29, "D3D37B7B2C2CFFFF"}, {35, "808040404040FFFF"},
        {47, "C0C0C0C0C0C0FFFF"}, {79, "FFFFFFFF8080FFFF"},
    };
    std::vector<ZVVariant> list(kElementColorCount, ZVVariant(ZVColor(kColorMethodForeground)));
    for (const auto& [number, text] : kDefaults)
        list[static_cast<std::size_t>(number)] = ZVVariant(ZVColor(std::string(text)));
    return list;
}

}  // namespace

std::map<int, ZVColor> GetElementColors()
{
    std::vector<ZVVariant> list = ReadPrefVariantVector(kZVVariantColor, kKey, kSection);
    if (list.empty())
        list = DefaultColors();
    std::map<int, ZVColor> colors;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].GetColor().method != kColorMethodForeground)
            colors.emplace(static_cast<int>(i), list[i].GetColor());
    return colors;
}

void SaveElementColors(const std::map<int, ZVColor>& colors)
{
    std::vector<ZVVariant> list;
    list.reserve(kElementColorCount);
    for (int n = 0; n < kElementColorCount; ++n) {
        const auto found = colors.find(n);
        list.emplace_back(found != colors.end() ? found->second : ZVColor(kColorMethodForeground));
    }
    WritePrefVariantVector(kKey, list, kSection);
}

}  // namespace palettes
