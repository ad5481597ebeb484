/*
 * Picks colours and reads theme colours, from GTK when that backend is active; otherwise the
 * picker takes queued answers, oldest first, and the theme is white, black and white unless test
 * colours are set.
 */
#include "compatColors.h"

#include "compatPlatform.h"

#include "compatGtkWindows.h"

#include <deque>

namespace compat {

namespace {

std::deque<std::optional<RGBColor16>>& Answers()
{
    static std::deque<std::optional<RGBColor16>> answers;
    return answers;
}

std::optional<ThemeColors>& TestColors()
{
    static std::optional<ThemeColors> colors;
    return colors;
}

}  // namespace

bool GetColor(Point where, const std::string& prompt, const RGBColor16& in, RGBColor16* out)
{
    // With a null out the result goes to a local. Without GTK, a false return leaves the input
    // colour in out.
    RGBColor16 scratch;
    if (!out)
        out = &scratch;
    *out = in;
    if (ActiveBackend() == BackendKind::Gtk)
        return gtk::RunColorChooser(where, prompt, in, out);
    if (Answers().empty())
        return false;
    const std::optional<RGBColor16> answer = Answers().front();
    Answers().pop_front();
    if (!answer)
        return false;
    *out = *answer;
    return true;
}

void PushColorPickerAnswer(std::optional<RGBColor16> answer) { Answers().push_back(answer); }

ThemeColors GetThemeColors()
{
    // Test colours win even under GTK.
    if (TestColors())
        return *TestColors();
    if (ActiveBackend() == BackendKind::Gtk)
        return gtk::ReadThemeColors();
    return ThemeColors{{0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}, {0xFFFF, 0xFFFF, 0xFFFF}};
}

void SetThemeColorsForTesting(std::optional<ThemeColors> colors) { TestColors() = colors; }

}  // namespace compat
