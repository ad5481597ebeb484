// Polling the mouse button and keys while the program tracks the mouse in its own loops.
#pragma once

#include <cstdint>

// The primary button is down now.
bool Mouse_IsDown();
// Whether the key is held now, by its character code: 11 option, 17 command, 18 control, 19 shift,
// 28 to 31 the left, right, up and down arrows; false for any other.
bool KB_TestKeyDown(std::int16_t key);
// The option key is held: a drag copies.
bool IsCopying();
// Return (13) or Enter (3).
bool IsReturnKey(int c);
