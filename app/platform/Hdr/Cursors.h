// Cursors: the system's shapes by the kinds the program numbers them with, the arrow, hiding
// until the mouse moves, and the animated watch shown while slow work runs (WatchCursorTimer.h).
// Main thread only.
#pragma once

#include "compatEvents.h"

#include <cstdint>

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

// Makes the cursor of that kind current; nothing for a kind that names no cursor.
void SetEnumeratedCocoaCursor(std::int16_t kind);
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
