#pragma once
// The element colour table of the preferences: atomic number to the colour its labels get from
// the colour-by-element commands. Stored as 113 colour texts (atomic numbers 0 to 112) under
// "Atom Colors" in "General"; an entry of the foreground method means no colour of its own.

#include "ZVColor.h"

#include <map>

namespace palettes {

inline constexpr int kElementColorCount = 113;

// The stored table (every read goes to the store), or the 14 defaults when nothing usable is
// stored; only entries with a colour of their own.
std::map<int, ZVColor> GetElementColors();
// Stores 113 entries, the foreground method where the map has none; keys outside 0 to 112 are
// not stored. The store is not synchronised.
void SaveElementColors(const std::map<int, ZVColor>& colors);

}  // namespace palettes
