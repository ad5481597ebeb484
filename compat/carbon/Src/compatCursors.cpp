/*
 * Keeps one shared cursor record and tells the windows whenever it changes. The setters write the
 * shape into the shared state, count the change and end in ApplyCursor, which notifies the windows
 * that have a native part. Hiding and showing touch only the visible flag, so the shape set last
 * outlives being hidden, and mouse movement brings a hidden cursor back.
 */
#include "compatBackend.h"

namespace compat {

const char* ThemeCursorName(ThemeCursor cursor)
{
    switch (cursor) {
    case ThemeCursor::Arrow:
        return "default";
    case ThemeCursor::Crosshair:
        return "crosshair";
    case ThemeCursor::OpenHand:
        return "grab";
    case ThemeCursor::IBeam:
        return "text";
    case ThemeCursor::PointingHand:
        return "pointer";
    case ThemeCursor::ResizeUpDown:
        return "ns-resize";
    case ThemeCursor::ResizeLeftRight:
        return "ew-resize";
    case ThemeCursor::Watch:
        return "wait";
    case ThemeCursor::ContextualMenu:
        return "context-menu";
    }
    return "default";
}

namespace {

void SetNamed(const char* name, std::uint32_t step)
{
    auto& state = detail::State();
    state.cursor.name = name;
    state.cursor.animationStep = step;
    state.cursor.hotSpot = {};
    ++state.cursor.changes;
    // The image of an earlier image cursor goes before the windows are told, so none of them finds
    // it beside the new name.
    state.cursorImage.reset();
    detail::ApplyCursor();
}

}  // namespace

void SetThemeCursor(ThemeCursor cursor) { SetNamed(ThemeCursorName(cursor), 0); }

void SetAnimatedThemeCursor(ThemeCursor cursor, std::uint32_t step) { SetNamed(ThemeCursorName(cursor), step); }

void SetImageCursor(cairo_surface_t* image, Point hotSpot)
{
    if (!image)
        return;
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // The pixels are copied, so the caller may change or destroy its own surface afterwards. Each
    // side is at least 1: a 0 by 16 image gives a 1 by 16 surface.
    SurfacePtr copy(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height)));
    cairo_t* cr = cairo_create(copy.get());
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    auto& state = detail::State();
    state.cursorImage = std::move(copy);
    state.cursorHotSpot = hotSpot;
    state.cursor.hotSpot = hotSpot;
    state.cursor.name = "image";
    state.cursor.animationStep = 0;
    ++state.cursor.changes;
    detail::ApplyCursor();
}

void ObscureCursor()
{
    auto& state = detail::State();
    if (!state.cursor.visible)
        return;
    // The change counter stays as it is, since it counts shapes and not visibility.
    state.cursor.visible = false;
    detail::ApplyCursor();
}

void ShowCursor()
{
    auto& state = detail::State();
    if (state.cursor.visible)
        return;
    state.cursor.visible = true;
    detail::ApplyCursor();
}

CursorState GetCursorState()
{
    detail::ActiveBackendImpl();
    return detail::State().cursor;
}

namespace detail {

void ApplyCursor()
{
    ActiveBackendImpl();
    for (const auto& window : State().windows)
        if (window->Native())
            window->Native()->CursorChanged();
}

void MouseMovedForCursor()
{
    if (!State().cursor.visible)
        ShowCursor();
}

}  // namespace detail
}  // namespace compat
