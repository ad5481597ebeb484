/*
 * Holds the default display color of some elements by atomic number and turns sets of element
 * codes into text. A set with more than 108 members is taken as an exclusion list: vrSetToElmList
 * prints its complement behind NOT. Both conversions between yes and not lists run through the
 * same Complement.
 */
#include "vrDrawingSettings.h"

#include "vrGlobals.h"
#include "vrPeriodicTable.h"

namespace {

constexpr int kLastElementCode = 218;
constexpr int kHalogenCode = 222;
constexpr int kHeteroatomCode = 223;
constexpr int kMetalCode = 224;
constexpr int kMostMembersOfAYesList = 108;

// Codes 1 to 218 that the list lacks come out set, so a list of 6, 7 and 8 gives the other 215. A
// halogen or metal group code in the list takes the members of that group out as well.
vrSet Complement(const vrSet& list)
{
    vrSet out(kLastElementCode + 1);
    for (int code = 1; code <= kLastElementCode; ++code)
        if (!(code < list.Size() && list.IsMem(code)))
            out.SetMem(code);
    // The size test comes first, since a list may be too short to hold codes 222 to 224.
    const auto holds = [&list](int code) { return code < list.Size() && list.IsMem(code); };
    if (holds(kHeteroatomCode))
        return vrSet(kLastElementCode + 1);
    const auto remove = [&out](const vrSet& group) {
        for (int m = group.NextMem(-1); m >= 0 && m <= kLastElementCode; m = group.NextMem(m))
            out.SetMem(m, false);
    };
    if (holds(kHalogenCode))
        remove(vrGlob().m_halogens);
    if (holds(kMetalCode))
        remove(vrGlob().m_metals);
    return out;
}

}  // namespace

vrDrawingSettings vrDrawingSettings::gvrDrawingSettings;
vrDrawingSettings gvrDefaultDrawingSettings;

vrDrawingSettings::vrDrawingSettings() { SetDefaultElementColors(); }

void vrDrawingSettings::SetDefaultElementColors()
{
    m_elementColors.clear();
    for (int alkali : {3, 11, 19, 37, 55, 87})
        m_elementColors[alkali] = 0x808000;
    for (int halogen : {9, 17, 35, 53, 85})
        m_elementColors[halogen] = 0x008000;
    m_elementColors[7] = 0xFF0000;
    m_elementColors[8] = 0x0000C8;
    m_elementColors[15] = 0xFF00FF;
}

// When false is returned, color keeps the value the caller gave it.
bool vrDrawingSettings::GetElementColor(int element, unsigned long& color) const
{
    const auto it = m_elementColors.find(element);
    if (it == m_elementColors.end())
        return false;
    color = it->second;
    return true;
}

std::string vrSetToElmList(const vrSet& list, bool allowNot, bool brackets)
{
    // The inner call passes allowNot as false, so the complement is printed as it stands and the
    // recursion ends after one step.
    if (allowNot && vrIsReallyANotList(list))
        return "NOT " + vrSetToElmList(vrYesListToNotList(list), false, brackets);
    std::string text = brackets ? "[" : "";
    bool first = true;
    for (int m = list.NextMem(-1); m >= 0; m = list.NextMem(m)) {
        if (!first)
            text += ",";
        text += kvrPTable.GetSymbol(m);
        first = false;
    }
    if (brackets)
        text += "]";
    return text;
}

bool vrIsReallyANotList(const vrSet& list) { return list.Count() > kMostMembersOfAYesList; }

vrSet vrYesListToNotList(const vrSet& list) { return Complement(list); }

vrSet vrNotListToYesList(const vrSet& list) { return Complement(list); }
