// Polling the mouse button and keys while the program tracks the mouse in its own loops.
#pragma once

#include <cstdint>

class CwPortBase;

// The primary button is down now.
bool Mouse_IsDown();
// Whether the key is held now, by its character code: 11 option, 17 command, 18 control, 19 shift,
// 28 to 31 the left, right, up and down arrows; false for any other.
bool KB_TestKeyDown(std::int16_t key);
// The option key is held: a drag copies.
bool IsCopying();
// Return (13) or Enter (3).
bool IsReturnKey(int c);
// Lets the port (a drawing port over the platform) wait for the mouse, at most ticks / 60
// seconds; the tracking result (MouseTrackingResult). `x` and `y`, when given, get where the event
// happened in the port's coordinates (where the button came up, for a release), which the
// pointer may since have left.
std::uint16_t Mouse_TrackLocationWithTimeout(CwPortBase* port, std::uint32_t ticks, long* x = nullptr,
                                             long* y = nullptr);
