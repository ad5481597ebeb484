// The current cursor, headless: theme names, the watch's steps, images and hiding until the
// mouse moves.
#include "compatCursors.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace compat {
namespace {

TEST(CursorsTest, TheCurrentCursorAndItsVisibility)
{
    Headless& headless = UseHeadlessBackend();
    EXPECT_EQ(GetCursorState().name, "default");
    SetThemeCursor(ThemeCursor::IBeam);
    EXPECT_EQ(GetCursorState().name, "text");
    SetAnimatedThemeCursor(ThemeCursor::Watch, 3);
    EXPECT_EQ(GetCursorState().name, "wait");
    EXPECT_EQ(GetCursorState().animationStep, 3u);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
    SetImageCursor(image, Point{3, 4});
    // Drops the test's own reference; the checks that follow use only the recorded cursor state.
    cairo_surface_destroy(image);
    EXPECT_EQ(GetCursorState().name, "image");
    // Counts the three cursors set so far: text, watch and image. The default cursor at the start
    // is not counted.
    EXPECT_EQ(GetCursorState().changes, 3u);

    // Obscuring is undone in two ways, each tried in turn: by a mouse move and by an explicit
    // ShowCursor.
    ObscureCursor();
    EXPECT_FALSE(GetCursorState().visible);
    headless.MoveMouse(Point{10, 10});
    EXPECT_TRUE(GetCursorState().visible) << "shown again when the mouse moves";
    ObscureCursor();
    ShowCursor();
    EXPECT_TRUE(GetCursorState().visible);

    // The position in this array is the enumerator's numeric value, so the loop fixes the values 0
    // to 7 as well as the names.
    const char* const names[] = {"default", "crosshair", "grab", "text", "pointer", "ns-resize", "ew-resize", "wait"};
    for (int kind = 0; kind < 8; ++kind)
        EXPECT_STREQ(ThemeCursorName(static_cast<ThemeCursor>(kind)), names[kind]);
}

}  // namespace
}  // namespace compat
