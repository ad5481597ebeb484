// Dialogs the menus open, in the running program: what they show.
#include "ProgramRoads.h"

#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace roads;

// The part of the picture inside the rectangle, less a margin (the item's own frame).
compat::SurfacePtr Inside(cairo_surface_t* picture, const compat::Rect& r, int margin)
{
    const int width = r.right - r.left - 2 * margin;
    const int height = r.bottom - r.top - 2 * margin;
    if (width <= 0 || height <= 0)
        return nullptr;
    compat::SurfacePtr part(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(part.get());
    cairo_set_source_surface(cr, picture, -(r.left + margin), -(r.top + margin));
    cairo_paint(cr);
    cairo_destroy(cr);
    return part;
}

constexpr CommandNumber kShowNicknamesList = 30;

// The list opens on its first nickname, whose structure is drawn in the preview.
TEST(DialogRoad, TheNicknameListDrawsThePreviewOfTheSelectedNickname)
{
    compat::Headless& headless = compat::GetHeadless();
    long ink = -1;
    bool opened = false;
    headless.At(0.1, [&] {
        compat::WindowRef window = compat::FrontNonFloatingWindow();
        opened = compat::GetDialogFromWindow(window) != nullptr;
        const compat::DialogRef dialog = compat::GetDialogFromWindow(window);
        if (const compat::SurfacePtr picture = window ? compat::CaptureWindowFromScreen(window) : nullptr)
            if (dialog)
                ink = InkPixels(Inside(picture.get(), dialog->Item(6)->Bounds(), 2).get());
    });
    headless.At(0.2, [] {
        if (const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow()))
            compat::HitDialogItem(dialog->Item(1));
    });
    headless.At(0, [] { RunCommand(kShowNicknamesList); });
    headless.Advance(1);
    ASSERT_TRUE(opened);
    EXPECT_GT(ink, 200) << "the selected nickname's structure shows";
}

}  // namespace
