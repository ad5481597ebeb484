// Cursors: the system's shapes by the kinds the program numbers them with, the arrow, hiding
// until the mouse moves, and the animated watch shown while slow work runs (WatchCursorTimer.h).
// Main thread only.
#pragma once

#include "CwPortBase.h"

#include "compatEvents.h"

#include <cstdint>
#include <optional>

class Page;

// Resets the cursor hook; the system's arrow is already the cursor here, so it does nothing.
void Cursor_InitCursor();

// Kinds of the system's own cursors (the strip and element cursors have kinds of their own).
inline constexpr std::int16_t kArrowCursor = 0;
inline constexpr std::int16_t kCrosshairCursor = 2;
inline constexpr std::int16_t kOpenHandCursor = 128;
inline constexpr std::int16_t kIBeamCursor = 304;
inline constexpr std::int16_t kPointingHandCursor = 317;
inline constexpr std::int16_t kResizeUpDownCursor = 322;
inline constexpr std::int16_t kResizeLeftRightCursor = 323;

// Kinds from 1000 on are element cursors: the symbol of the element (kind - 1000) of the active
// periodic table.
inline constexpr std::int16_t kFirstElementCursor = 1000;

// A cursor of the strip image "Cursors.png" of the data tree (16 x 16 pictures side by side,
// picture n at x = 16 n): the picture and the hot spot, y counted from the picture's top.
struct StripCursor {
    int picture = 0;
    std::int16_t hotX = 0;
    std::int16_t hotY = 0;
};
// The first row of the strip table with the kind; none for a kind that is not there.
std::optional<StripCursor> FindStripCursor(std::int16_t kind);
// The hot spot of a strip cursor in the picture's y-up space: x kept below the width, y = height
// - hot y kept within the picture.
compat::Point StripCursorImageHotSpot(std::int16_t hotX, std::int16_t hotY);
// The same point as the cursor takes it, y from the top, kept within the picture.
compat::Point StripCursorHotSpot(std::int16_t hotX, std::int16_t hotY);

// Makes the cursor of that kind current: a system cursor, a cursor of the strip or an element
// cursor; nothing for a kind that names no cursor, an element without symbol, or while the strip
// cannot be loaded (the next call tries again).
void SetEnumeratedCocoaCursor(std::int16_t kind);
// With the control key held and the point (document units) on the page (its rectangle in its own
// coordinates, left and top inclusive, right and bottom exclusive, within 1e-10), shows the
// contextual-menu cursor and answers true.
bool SetCursorIfPtInRect(const CwPortBase::DoublePoint& point, const Page& page);
// The font id of the family "Courier"; 22 when it has none.
short GetCourierFontFamily();
// SetEnumeratedCocoaCursor unless the watch shows or an application-modal window of the dialog
// layer runs.
void Cursor_SetCursor(std::int16_t kind);
// Unless the watch shows: stops its animation and sets the arrow.
void Cursor_ArrowCursor();
// Hides the cursor until the mouse moves; shows it again.
void Cursor_HideCursor();
void Cursor_ShowCursor();
// Does nothing on this platform.
void SetCursorPosition();

// The watch's animation: a repeating timer (every 1/6 s from now) that steps the watch while it
// shows. Started when a watch becomes due (and by the idle timer), stopped when slow work ends.
void StartWatchCursorTimer();
void StopWatchCursorTimer();
void StopWatch();
// One animation step: nothing while the animation is stopped, while another window than the front
// document window has the user focus, or while an application-modal window of the dialog layer
// runs; the first step of a run only notes the time; later steps show the next picture of the
// watch once more than 10 ticks have passed since the last picture.
void CursorTimer(compat::EventLoopTimerRef timer, void* data);
