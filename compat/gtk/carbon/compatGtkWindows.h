#pragma once
// What GTK does for the colour picker, the theme's colours and the pop-up windows' levels,
// opacity and help tags; the platform calls of compat/carbon answer headless runs themselves and
// hand the real window's work to these. A toplevel is the toolkit window of a platform window.

#include "compatColors.h"
#include "compatPopupWindows.h"

#include <string>

namespace compat::gtk {

bool RunColorChooser(Point where, const std::string& prompt, const RGBColor16& in, RGBColor16* out);
ThemeColors ReadThemeColors();
// A pop-up that the window manager neither frames, moves nor focuses; a toplevel already on the
// screen keeps what it has.
void MakePopUp(void* toplevel, WindowLevel level);
void SetOpacity(void* toplevel, double alpha);
void Raise(void* toplevel);
void QueryTooltip(void* toplevel);

}  // namespace compat::gtk
