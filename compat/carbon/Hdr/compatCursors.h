// The cursor: the system's own shapes by their names in the desktop's cursor theme, cursors made
// from images, the busy watch with its animation step, and hiding the cursor until the mouse
// moves. One cursor is current for the whole program; every window shows it.
#pragma once

#include "compatCarbonTypes.h"

#include <cairo.h>

#include <cstdint>
#include <string>

namespace compat {

enum class ThemeCursor {
    Arrow,  // "default"
    Crosshair,  // "crosshair"
    OpenHand,  // "grab"
    IBeam,  // "text"
    PointingHand,  // "pointer"
    ResizeUpDown,  // "ns-resize"
    ResizeLeftRight,  // "ew-resize"
    Watch,  // "wait"
    ContextualMenu,  // "context-menu"
};

// The name of the cursor in the theme (the names above).
const char* ThemeCursorName(ThemeCursor cursor);

void SetThemeCursor(ThemeCursor cursor);
// A step of an animated cursor (the watch); the theme's cursor has one picture, so the step is
// only counted.
void SetAnimatedThemeCursor(ThemeCursor cursor, std::uint32_t step);
// A cursor made from a copy of an ARGB32 image, the hot spot inside it.
void SetImageCursor(cairo_surface_t* image, Point hotSpot);

// Hides the cursor until the mouse moves; ShowCursor shows it at once.
void ObscureCursor();
void ShowCursor();

struct CursorState {
    std::string name = "default";  // the theme name, or "image"
    std::uint32_t animationStep = 0;
    Point hotSpot{};  // of an image cursor, from its top left
    bool visible = true;
    std::uint64_t changes = 0;  // how often a cursor was set
};
CursorState GetCursorState();

}  // namespace compat
