// Controls of a window: scroll bars.
//
// A scroll bar is drawn by compat itself into its window's backing surface (the same pixels in
// both backends) and tracked through the event loop: HandleControlClick follows the primary
// button until it is released, calling the action procedure with the part under the press
// repeatedly. Parts: 20 the up (or left) arrow, 21 the down (or right) arrow, 22 the page-up
// area before the thumb, 23 the page-down area after it, 129 the thumb. Arrows and page areas
// report at once, after 0.3 s and then every 0.05 s while the mouse stays in the part; a thumb
// under live tracking follows every move and reports on every step (each event and every
// 0.05 s). The headless backend tracks the same way on its virtual clock, so a test presses the
// button, schedules the release (Headless::At) and calls HandleControlClick.
//
// A control belongs to its window but lives until DisposeControl; once the window is gone it
// draws and tracks nothing. Points and bounds are the window's local coordinates.
#pragma once

#include "compatCarbonTypes.h"
#include "compatWindows.h"

#include <cstdint>
#include <functional>

namespace compat {

using ControlPartCode = std::int16_t;
inline constexpr ControlPartCode kControlNoPart = 0;
inline constexpr ControlPartCode kControlUpButtonPart = 20;
inline constexpr ControlPartCode kControlDownButtonPart = 21;
inline constexpr ControlPartCode kControlPageUpPart = 22;
inline constexpr ControlPartCode kControlPageDownPart = 23;
inline constexpr ControlPartCode kControlIndicatorPart = 129;
// Highlight values: 0 active, 255 inactive (draws dimmed, takes no clicks).
inline constexpr ControlPartCode kControlInactivePart = 255;

class Control;
using ControlRef = Control*;
using ControlActionProc = std::function<void(ControlRef control, ControlPartCode part)>;

// A visible scroll bar; horizontal when wider than high. The view size (the part of the range
// that shows) sets the thumb's length.
ControlRef CreateScrollBarControl(WindowRef window, const Rect& bounds, std::int32_t value, std::int32_t minimum,
                                  std::int32_t maximum, std::int32_t viewSize, bool liveTracking,
                                  ControlActionProc action);
void DisposeControl(ControlRef control);

// The window, or null when it is gone.
WindowRef GetControlOwner(ControlRef control);
bool IsValidControl(ControlRef control);

std::int32_t GetControl32BitValue(ControlRef control);
std::int32_t GetControl32BitMinimum(ControlRef control);
std::int32_t GetControl32BitMaximum(ControlRef control);
std::int32_t GetControlViewSize(ControlRef control);
// Values are kept within the minimum and maximum (a maximum below the minimum is raised to it).
void SetControl32BitValue(ControlRef control, std::int32_t value);
void SetControl32BitMinimum(ControlRef control, std::int32_t minimum);
void SetControl32BitMaximum(ControlRef control, std::int32_t maximum);
void SetControlViewSize(ControlRef control, std::int32_t viewSize);

void HiliteControl(ControlRef control, ControlPartCode hilite);
ControlPartCode GetControlHilite(ControlRef control);

Rect GetControlBounds(ControlRef control);
void SetControlBounds(ControlRef control, const Rect& bounds);

void SetControlReference(ControlRef control, void* reference);
void* GetControlReference(ControlRef control);
void SetControlAction(ControlRef control, ControlActionProc action);

bool IsControlVisible(ControlRef control);
void SetControlVisibility(ControlRef control, bool visible, bool draw);
// Marks the control's bounds invalid in its window.
void InvalControl(ControlRef control);

// The part of the control at the point; kControlNoPart outside it or when it is inactive.
ControlPartCode TestControl(ControlRef control, Point local);
// The front-most visible control of the window at the point, with its part; null for none.
ControlRef FindControlUnderMouse(Point local, WindowRef window, ControlPartCode* part);

// Tracks a press at the point (the primary button being down) until the button is released;
// calls `action` (or the control's own when it is empty) as the header says. Returns the part
// pressed, or kControlNoPart when the press missed the control. A button that is already up
// gives one report. Tracking also ends after 10 minutes of event time with no event, so that a
// stuck button cannot hold the program.
ControlPartCode HandleControlClick(ControlRef control, Point local, std::uint32_t modifiers,
                                   ControlActionProc action = {});

// Draws the control (when visible) into its window's surface and shows it.
void Draw1Control(ControlRef control);
// Every visible control of the window, oldest first.
void DrawControls(WindowRef window);

}  // namespace compat
