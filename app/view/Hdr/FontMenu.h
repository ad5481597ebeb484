#pragma once
// The font menu: one run-time command per installed family, offered to the GUI description as
// the list data source "availableFonts".

#include <cstdint>

inline constexpr const char* kAvailableFontsTag = "availableFonts";
inline constexpr const char* kFontCommandPrefix = "setFontFace_";
// The number under which the data source is registered.
inline constexpr int kAvailableFontsSource = 0x666E7473;

// Registers the (empty) data source; the start-up calls it.
void FontMgr_RegisterFontMenuSource();
// Removes the commands of the previous build, then makes and publishes one command per family.
void FontMgr_UpdateFontMenuSource();
