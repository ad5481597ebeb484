#pragma once
// Display defaults that the chemistry core hands to the conversion of molecules into exchange
// trees, with a default colour per element; and the texts of element lists (query atoms' lists
// of element and generic codes), plain or as "NOT" lists of every element but the listed ones.

#include "vrSet.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>

class vrDrawingSettings {
public:
    vrDrawingSettings();

    // Empties the element colours and enters the defaults (alkali metals, halogens, nitrogen,
    // oxygen, phosphorus).
    void SetDefaultElementColors();
    // Whether the element has a colour of its own, and which.
    bool GetElementColor(int element, unsigned long& color) const;

    // The first flag is copied into every atom node of an exchange tree.
    std::array<bool, 11> m_flags{};
    // The second setting is read as a flag by the exchange-tree conversion.
    std::array<int, 2> m_settings{};
    std::array<uint32_t, 7> m_colors{0xC0C0C0, 0x00FF00, 0x7F007F, 0x0000FF, 0xFFFFFF, 0x000000, 0xFF00FF};
    int m_size = 12;
    std::array<bool, 2> m_moreFlags{};
    int m_secondSize = 36;
    bool m_lastFlag = false;
    double m_factor = 1.5;
    int m_count = 0;
    std::map<int, unsigned long> m_elementColors;

    static vrDrawingSettings gvrDrawingSettings;
};

extern vrDrawingSettings gvrDefaultDrawingSettings;

// The members' symbols in increasing code order, separated by ","; with brackets in "[" "]".
// With allowNot, a list of more than 108 codes is written "NOT " and its complement.
std::string vrSetToElmList(const vrSet& list, bool allowNot, bool brackets);
// More than 108 codes: a list that is better read as the elements it leaves out.
bool vrIsReallyANotList(const vrSet& list);
// The complement within the codes 1 to 218: halogens go when the list holds the halogen code
// 222, metals with the metal code 224, and the heteroatom code 223 leaves nothing.
vrSet vrYesListToNotList(const vrSet& list);
vrSet vrNotListToYesList(const vrSet& list);
