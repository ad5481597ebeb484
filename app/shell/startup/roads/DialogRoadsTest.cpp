// Dialogs the menus open, in the running program: what they show.
#include "ProgramRoads.h"

#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace roads;

// The part of the picture inside the rectangle, less a margin (the item's own frame).
compat::SurfacePtr Inside(cairo_surface_t* picture, const compat::Rect& r, int margin)
{
    const int width = r.right - r.left - 2 * margin;
    const int height = r.bottom - r.top - 2 * margin;
    // A margin that uses up the rectangle gives null instead of a surface: a 4 pixel wide item
    // with margin 2 leaves width 0. InteriorInk turns that null into -1.
    if (width <= 0 || height <= 0)
        return nullptr;
    compat::SurfacePtr part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(part.get());
    // The negative offset moves the wanted corner to the new surface's origin: with left 10 and
    // margin 2, picture column 12 lands in column 0.
    cairo_set_source_surface(cr, picture, -(r.left + margin), -(r.top + margin));
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

constexpr CommandNumber kShowNicknamesList = 30;

// Dark pixels strictly inside the box that all dark pixels span: none for an outline alone.
long InteriorInk(cairo_surface_t* picture)
{
    if (!picture)
        return -1;
    // Cairo must finish pending drawing before the pixel bytes are read directly.
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const auto dark = [&](int x, int y) {
        const unsigned char* p = data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x;
        // A fully transparent pixel has zero in its colour bytes too, so without the alpha test it
        // would count as dark.
        return p[3] > 0x80 && p[0] < 0x80 && p[1] < 0x80 && p[2] < 0x80;
    };
    // The box starts inside out. With no dark pixel, top stays at height and bottom at -1, so the
    // counting loops do not run and the result is 0.
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    long inside = 0;
    // The box's own edges are skipped: for dark columns 3 to 7 only 4 to 6 are counted, so a
    // one-pixel frame adds nothing.
    for (int y = top + 1; y < bottom; ++y)
        for (int x = left + 1; x < right; ++x)
            inside += dark(x, y) ? 1 : 0;
    return inside;
}

// The list opens on its first nickname, whose structure is drawn in the preview.
TEST(DialogRoad, TheNicknameListDrawsThePreviewOfTheSelectedNickname)
{
    compat::Headless& headless = compat::GetHeadless();
    long ink = -1;
    bool opened = false;
    // Queued ahead of the command that runs at time 0; the picture must be taken before item 1 is
    // hit at 0.2.
    headless.At(0.1, [&] {
        compat::WindowRef window = compat::FrontNonFloatingWindow();
        opened = compat::GetDialogFromWindow(window) != nullptr;
        const compat::DialogRef dialog = compat::GetDialogFromWindow(window);
        if (const compat::SurfacePtr picture = window ? compat::CaptureWindowFromScreen(window) : nullptr)
            if (dialog)
                ink = InteriorInk(Inside(picture.get(), dialog->Item(6)->Bounds(), 2).get());
    });
    headless.At(0.2, [] {
        if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()))
            compat::HitDialogItem(dialog->Item(1));
    });
    headless.At(0, [] { RunCommand(kShowNicknamesList); });
    headless.Advance(1);
    ASSERT_TRUE(opened);
    EXPECT_GT(ink, 20) << "the selected nickname's structure shows, not an outline of its box";
}

}  // namespace
