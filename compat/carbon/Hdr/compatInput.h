// The live state of the mouse and keyboard, click counting, virtual key codes and the beep.
#pragma once

#include "compatCarbonTypes.h"

#include <bitset>
#include <cstddef>
#include <cstdint>

namespace compat {

// Virtual key codes: the physical keys, as events (Event::keyCode) and the key map report them.
inline constexpr std::uint32_t kKeyCodeReturn = 36;
inline constexpr std::uint32_t kKeyCodeTab = 48;
inline constexpr std::uint32_t kKeyCodeSpace = 49;
inline constexpr std::uint32_t kKeyCodeDelete = 51;  // backspace
inline constexpr std::uint32_t kKeyCodeEscape = 53;
inline constexpr std::uint32_t kKeyCodeCommand = 55;
inline constexpr std::uint32_t kKeyCodeShift = 56;
inline constexpr std::uint32_t kKeyCodeCapsLock = 57;
inline constexpr std::uint32_t kKeyCodeOption = 58;
inline constexpr std::uint32_t kKeyCodeControl = 59;
inline constexpr std::uint32_t kKeyCodeKeypadClear = 71;
inline constexpr std::uint32_t kKeyCodeKeypadEnter = 76;
inline constexpr std::uint32_t kKeyCodeF5 = 96;
inline constexpr std::uint32_t kKeyCodeF6 = 97;
inline constexpr std::uint32_t kKeyCodeF7 = 98;
inline constexpr std::uint32_t kKeyCodeF3 = 99;
inline constexpr std::uint32_t kKeyCodeF8 = 100;
inline constexpr std::uint32_t kKeyCodeF9 = 101;
inline constexpr std::uint32_t kKeyCodeF11 = 103;
inline constexpr std::uint32_t kKeyCodeF10 = 109;
inline constexpr std::uint32_t kKeyCodeF12 = 111;
inline constexpr std::uint32_t kKeyCodeHelp = 114;
inline constexpr std::uint32_t kKeyCodeHome = 115;
inline constexpr std::uint32_t kKeyCodePageUp = 116;
inline constexpr std::uint32_t kKeyCodeForwardDelete = 117;
inline constexpr std::uint32_t kKeyCodeF4 = 118;
inline constexpr std::uint32_t kKeyCodeEnd = 119;
inline constexpr std::uint32_t kKeyCodeF2 = 120;
inline constexpr std::uint32_t kKeyCodePageDown = 121;
inline constexpr std::uint32_t kKeyCodeF1 = 122;
inline constexpr std::uint32_t kKeyCodeLeftArrow = 123;
inline constexpr std::uint32_t kKeyCodeRightArrow = 124;
inline constexpr std::uint32_t kKeyCodeDownArrow = 125;
inline constexpr std::uint32_t kKeyCodeUpArrow = 126;

// Which keys are down, by virtual key code.
using KeyMap = std::bitset<128>;

// Mouse position, global coordinates.
Point GetGlobalMouse();
// Bit 0 the primary button, bit 1 the secondary, bit 2 the tertiary.
std::uint32_t GetCurrentButtonState();
// The modifier bits of the keys held now (cmdKey, shiftKey, optionKey, controlKey, alphaLock).
std::uint32_t GetCurrentKeyModifiers();
KeyMap GetKeys();

// Longest time between two mouse-downs of one multiple click, seconds; and the same in ticks.
double GetDoubleClickTime();
std::uint32_t GetDblTime();

// Key repeat, in ticks: how long a held key waits before its first repeat (at least 1), and the
// time between later repeats (at least 1).
std::uint32_t LMGetKeyThresh();
std::uint32_t LMGetKeyRepThresh();

// The alert sound. Every beep is also recorded (time on the event clock).
void SysBeep();
std::size_t GetBeepCount();

}  // namespace compat
