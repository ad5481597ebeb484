/*
 * Reports the mouse button and keys as they are at the moment of the call, and tracks the mouse in
 * a port for a limited time.
 */
#include "InputPolling.h"

#include "CwPortMacCarbon.h"

#include "compatInput.h"

bool Mouse_IsDown() { return (compat::GetCurrentButtonState() & 1u) != 0; }

// Maps the program's own key numbers to Mac key codes; a number without a case counts as not
// pressed.
bool KB_TestKeyDown(std::int16_t key)
{
    std::uint32_t code = 0;
    switch (key) {
    case 11:
        code = compat::kKeyCodeOption;
        break;
    case 17:
        code = compat::kKeyCodeCommand;
        break;
    case 18:
        code = compat::kKeyCodeControl;
        break;
    case 19:
        code = compat::kKeyCodeShift;
        break;
    case 28:
        code = compat::kKeyCodeLeftArrow;
        break;
    case 29:
        code = compat::kKeyCodeRightArrow;
        break;
    case 30:
        code = compat::kKeyCodeUpArrow;
        break;
    case 31:
        code = compat::kKeyCodeDownArrow;
        break;
    default:
        return false;
    }
    return compat::GetKeys().test(code);
}

bool IsCopying() { return compat::GetKeys().test(compat::kKeyCodeOption); }

bool IsReturnKey(int c) { return c == 13 || c == 3; }

std::uint16_t Mouse_TrackLocationWithTimeout(CwPortBase* port, std::uint32_t ticks, long* x, long* y)
{
    // A null port or one of another class reports mouse up at once and leaves x and y untouched.
    auto* carbon = dynamic_cast<CwPortMacCarbon*>(port);
    if (!carbon)
        return kMouseTrackingMouseUp;
    CwPortBase::LongPoint point;
    // Ticks are sixtieths of a second, so 90 becomes 1.5; an integer division would turn 30 ticks
    // into 0.
    const std::uint16_t result = carbon->TrackMouse(0, ticks / 60.0, point);
    if (x)
        *x = point.x;
    if (y)
        *y = point.y;
    return result;
}
