#pragma once
// The road by which every mouse and keyboard edit of a drawing enters: the event handler of a
// document window (drawing, activation, moves and sizes kept below the docked palettes, the
// ideal size, the wheel, clicks and typed text), the wait for further clicks of a multiple
// click, and the translation of typed keys into editor keys and document commands.
// Main thread only.

#include "compatEvents.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <string>

class Document;
class ZVText;

// An event left to the next handler.
inline constexpr compat::OSStatus kEventNotHandled = -9874;

// Window events that only the document window handler knows by number (the platform layer
// names the others).
inline constexpr compat::EventKind kEventWindowGetIdealSize = 45;
inline constexpr compat::EventKind kEventWindowZoom = 76;
inline constexpr compat::EventKind kEventWindowConstrain = 83;

// Set by a bounds-changing event, cleared by the next bounds-changed one: a move that came
// without it was not made through the normal path.
extern bool BoundsChangingCalled;

// The reserved function-key units of typed text: true when the unit is one, with its editor
// code in `out`; otherwise `out` is the unit itself.
bool ConvertReservedUnicodeToSpecialCharCode(char16_t unit, std::uint32_t keyCode, std::uint16_t& out);

// One decided character of a key: commands with Command, function keys F1 to F4, the rest to the
// document's key handling. 0 when used, -9874 otherwise; sets typeIntoText when the character
// must be typed into the edited caption.
compat::OSStatus CharacterEvent(Document* document, ZVText* edited, bool command, bool shift, bool option,
                                std::uint16_t character, std::uint32_t keyCode, bool& typeIntoText);

// Typed text (UTF-16 units) with its key and modifiers, on the document: 0 when used.
compat::OSStatus HandleKeyBoardEvent(Document* document, const std::u16string& text, std::uint32_t keyCode,
                                     std::uint32_t modifiers);

// A text-input event, acted on for the front document.
compat::OSStatus KeyDownEvent(compat::Event& event);

// The outcome of waiting for further clicks after a press.
struct ClickWait {
    int clickCount = 0;  // 0 for a single click
    bool buttonDown = true;  // no mouse-up came during the wait
};

// Waits while the button is down, up to the double-click time after the press (event clock,
// seconds), for the click to end: mouse-downs count, a mouse-up is taken, a move beyond half the
// tolerance ends the wait. Once the button is up only the clicks already queued are counted: a
// later press of a multiple click comes as its own mouse-down, with the system's click count.
// Only those mouse events are taken from the queue; every other event stays queued in its order
// and is dispatched after the click, and a key after the mouse-up ends the wait.
ClickWait WaitForFurtherClicks(compat::Point press, double pressTime, int tolerance);

// The window size that shows the whole page: the page rectangle's right and bottom over the main
// page's scale, plus the border on each side (x width, y height).
compat::Point DocumentIdealSize(const Document& document);

// A click: context menu with the secondary button or Control, else the wait for further clicks
// and the current tool's tracker. Global point, modifiers, button (1 primary), the event time in
// ticks and the clicks of the same multiple click before this press; 0.
compat::OSStatus MouseDownEvent(Document* document, const qk::PointTemplate3D<short>& global, std::uint32_t modifiers,
                                std::uint16_t button, std::uint32_t ticks, int earlierClicks = 0);

// The handler of every document window event.
compat::OSStatus DocWinEventHandler(compat::EventHandlerCallRef next, compat::Event& event, compat::Window* window);

// Installs DocWinEventHandler on the window for its event types.
void InstallDocWinEventHandler(compat::Window* window);
