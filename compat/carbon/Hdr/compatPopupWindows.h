// Window levels, opacity and help tags for pop-up windows: windows that float over every other
// window (also other programs'), are not managed by the window manager and never take the focus.
//
// A window's level and opacity are kept with the window itself (they go with it); the help-tag
// delay is one setting of the process. Under GTK a pop-up level makes the window an
// override-redirect window kept above the others, and the opacity is the window's own.
#pragma once

#include "compatCarbonTypes.h"
#include "compatWindows.h"

#include <cstdint>

namespace compat {

// From the program's own layers up to the system's help tags; a level above Normal puts the
// window into the floating layer.
enum class WindowLevel : std::int32_t {
    Normal = 0,
    Floating = 3,
    ModalPanel = 8,
    HelpTag = 200,
};

// Sets the level. Above Normal the window joins the floating layer; under GTK it also becomes a
// pop-up the window manager leaves alone. Set it before the window is first shown.
void SetWindowLevel(WindowRef window, WindowLevel level);
WindowLevel GetWindowLevel(WindowRef window);

// The whole window's opacity, from 0 (invisible) to 1 (the default); clamped to that range.
void SetWindowAlpha(WindowRef window, double alpha);
double GetWindowAlpha(WindowRef window);

// Fills the content with one colour (components 0 to 1) and shows it.
void SetWindowBackgroundColor(WindowRef window, double red, double green, double blue);

// Shows the window in front of its layer without making it the active window, whichever
// program is active.
void OrderFrontRegardless(WindowRef window);

// The wait before a help tag shows while the pointer rests over its hot rectangle,
// milliseconds (negative values count as 0). The default is the toolkit's own.
inline constexpr std::int32_t kDefaultHelpTagDelay = 500;
OSStatus HMSetTagDelay(std::int32_t milliseconds);
std::int32_t HMGetTagDelay();

// Attaches the help tag to the window (Window::SetHelpTag); with a delay of 0 it shows at once
// when the pointer is already over it. paramErr for no window, an empty text or an empty hot
// rectangle, and the window keeps the tag it had.
OSStatus HMSetWindowHelpContent(WindowRef window, const Window::HelpTag& tag);
// Removes the window's help tag.
void HMRemoveWindowHelpContent(WindowRef window);

}  // namespace compat
