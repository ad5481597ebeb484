#pragma once
// The style record a caller fills for a layout run: bond form, chain angle, the sides of double
// bonds (rewritten by the run), the atoms to put at the sides of the primary ring block and the
// polygons-only flag. The fields the layout does not read are kept so that callers can fill the
// record as a whole.

#include <vector>

struct SdgStyles {
    // Per bond: bits 0 and 1 hold the side of a double bond's second line (0 or 1; 2: no stored
    // side); the other bits are carried through.
    using DoubleBondPlacement = int;
    static constexpr int kSideMask = 0x3;
    static constexpr int kNoSide = 2;

    int reserved0 = 0;
    int reserved1 = 0;
    int bondForm = 0;  // 1: delocalise alternating rings; 2: Kekule structure; else nothing
    int chainAngleDeg = 120;  // used when 1 to 355, else 120
    int reserved[8] = {};
    std::vector<DoubleBondPlacement> dbPlacements;
    int topAtom = -1;  // atoms to put at the top, bottom, left and right of the primary ring block
    int bottomAtom = -1;
    int leftAtom = -1;
    int rightAtom = -1;
    bool polygonsOnly = false;  // every ring small; no alignment, orientation rules or overlap repair
};
