// The platform's colour chooser and the colours of its interface theme.
#pragma once

#include "compatCarbonTypes.h"

#include <cstdint>
#include <optional>
#include <string>

namespace compat {

struct RGBColor16 {
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    friend bool operator==(const RGBColor16&, const RGBColor16&) = default;
};

// Lets the user choose a colour, starting from `in`, in a chooser shown near the global point.
// True with the choice in *out when confirmed; false, with *out = in, when cancelled. GTK: a
// modal colour chooser dialog. Headless: the next scripted answer (PushColorPickerAnswer); with
// none scripted the chooser is cancelled.
bool GetColor(Point where, const std::string& prompt, const RGBColor16& in, RGBColor16* out);
// Headless scripts, first in first out: a colour confirms it, none cancels.
void PushColorPickerAnswer(std::optional<RGBColor16> answer);

// The theme's colour of controls, of shadows and of the light edge of controls. GTK: the theme's
// named colours (background, borders, base); headless: white, black and white unless a test set
// others.
struct ThemeColors {
    RGBColor16 control;
    RGBColor16 shadow;
    RGBColor16 lightHighlight;
};
ThemeColors GetThemeColors();
void SetThemeColorsForTesting(std::optional<ThemeColors> colors);

}  // namespace compat
