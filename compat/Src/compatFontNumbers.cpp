#include "compatFontNumbers.h"

#include <array>
#include <cctype>

namespace compat {

namespace {

struct FamilyNumber {
    int number;
    std::string_view name;
};

// 0 (system font) and 1 (application font) stand for whatever face the system chose and name no
// family, so they are not in the table.
constexpr std::array<FamilyNumber, 15> kFamilies{{
    {2, "New York"},
    {3, "Geneva"},
    {4, "Monaco"},
    {5, "Venice"},
    {6, "London"},
    {7, "Athens"},
    {8, "San Francisco"},
    {9, "Toronto"},
    {11, "Cairo"},
    {12, "Los Angeles"},
    {20, "Times"},
    {21, "Helvetica"},
    {22, "Courier"},
    {23, "Symbol"},
    {24, "Mobile"},
}};

bool SameNameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int GetFNum(std::string_view name)
{
    for (const FamilyNumber& family : kFamilies)
        if (SameNameIgnoringCase(family.name, name))
            return family.number;
    return 0;
}

std::string GetFontName(int number)
{
    for (const FamilyNumber& family : kFamilies)
        if (family.number == number)
            return std::string(family.name);
    return {};
}

}  // namespace compat
