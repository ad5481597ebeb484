// A dialog palette of self-drawn items under GTK: it comes up at its saved place, the X server
// shows what the headless backend draws for it, and a press on its first item opens the item's
// pop-up palette beside it.
#include "CwToolBar.h"
#include "DialogTestKit.h"
#include "PixelCompare.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"

#include "compatInput.h"
#include "compatPlatform.h"

#include "XTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The X11 headers come last: their macros (None, Bool, Status ...) would clash with the others.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <X11/extensions/XTest.h>

namespace {

using dialogtest::Item;

constexpr short kPaletteId = 361;
constexpr short kPopupId = 362;

using xtestkit::XDisplay;

// Swatches on every item once the palette has laid itself out.
class SwatchPalette : public CwToolBar {
public:
    SwatchPalette(short id, int firstIcon)
        : CwToolBar(id)
        , m_firstIcon(firstIcon)
    {
    }
    void OnInitDialog() override
    {
        CwToolBar::OnInitDialog();
        std::vector<int> items;
        GetItemIdentifiers(items);
        for (const int item : items)
            LoadCIconHandle(item, m_firstIcon + item - 1);
        UpdateWindowNow();
    }

private:
    int m_firstIcon;
};

// Runs the loop for the seconds given, doing `step` at `at` seconds.
template <typename Step>
void RunFor(double seconds, double at, Step step)
{
    compat::InstallEventLoopTimer(at, 0, [&](compat::EventLoopTimerRef) { step(); });
    compat::InstallEventLoopTimer(seconds, 0, [](compat::EventLoopTimerRef) { compat::QuitApplicationEventLoop(); });
    compat::RunApplicationEventLoop();
}

class PaletteGtkSmoke : public dialogtest::DialogTest {
protected:
    PaletteGtkSmoke()
    {
        const std::string section = CwToolBar::SGetPreferenceSection("Smoke", "Application", true, "");
        WritePref("Palette Horizontal Pos", 220, section.c_str());
        WritePref("Palette Vertical Pos", 160, section.c_str());
        WritePref("Palette Visible", 1, section.c_str());
    }

    // Makes the palette with its pop-up on item 1 and shows it from the saved place.
    std::unique_ptr<SwatchPalette> MakePalette()
    {
        auto palette = std::make_unique<SwatchPalette>(kPaletteId, 11501);
        palette->SetTitle("Smoke");
        palette->AssignPopup(1, new SwatchPalette(kPopupId, 11504), true);
        palette->InitializeToolBar(true);
        return palette;
    }

    platformtest::Sandbox sandbox{"palette-smoke"};
    dialogtest::DialogResources paletteResources{
        kPaletteId,
        {Item("upan", 6, 6, 38, 38), Item("upan", 6, 44, 38, 76), Item("upan", 6, 82, 38, 114)},
        compat::Rect{100, 100, 144, 220}};
    dialogtest::DialogResources popupResources{
        kPopupId,
        {Item("upan", 4, 4, 28, 28), Item("upan", 4, 32, 28, 56), Item("upan", 4, 60, 28, 84)},
        compat::Rect{0, 0, 32, 88}};
};

TEST_F(PaletteGtkSmoke, ComesUpAtItsSavedPlaceAsHeadlessAndOpensItsPopupBesideThePressedItem)
{
    if (const std::string why = xtestkit::WhyXTestIsUnavailable(); !why.empty())
        GTEST_SKIP() << why;

    const auto onScreen = MakePalette();
    ASSERT_TRUE(onScreen->IsVisible());
    const compat::Rect content = onScreen->GetWindow()->Bounds(compat::WindowRegion::Content);
    EXPECT_EQ(content.left, 220);
    EXPECT_EQ(content.top, 160);
    compat::SurfacePtr shown;
    RunFor(1.0, 0.5, [&] { shown = compat::CaptureWindowFromScreen(onScreen->GetWindow()); });
    ASSERT_TRUE(shown);

    // Pressing item 1 through the X server opens the pop-up below it (the palette is wide),
    // overlapping it by 2 pixels; a quick release there chooses the pop-up's first item.
    const compat::Point press = dialogtest::GlobalOf(*onScreen, 20, 20);
    XTestFakeMotionEvent(XDisplay(), -1, press.x, press.y, CurrentTime);
    XTestFakeButtonEvent(XDisplay(), 1, True, CurrentTime);
    XFlush(XDisplay());
    CwToolBar* popup = onScreen->GetPopupWindow(1);
    compat::Rect popupAt{};
    bool popupShown = false;
    RunFor(2.0, 0.7, [&] {
        popupShown = popup->IsVisible();
        popupAt = popup->GetWindow()->Bounds(compat::WindowRegion::Content);
        XTestFakeButtonEvent(XDisplay(), 1, False, CurrentTime);
        XFlush(XDisplay());
    });
    const CwPortBase::ShortRect item = onScreen->GetPort()->CurToGlobalRect(onScreen->GetItemCurRect(1));
    EXPECT_TRUE(popupShown);
    EXPECT_EQ(popupAt.top, item.bottom - 2);
    EXPECT_EQ(popupAt.left, item.left);
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_EQ(onScreen->GetPopupItemHit(popup), 1);

    // The same palette drawn headless.
    compat::UseHeadlessBackend();
    const auto offScreen = MakePalette();
    compat::SurfacePtr drawn;
    compat::GetHeadless().At(0.5, [&] { drawn = compat::CaptureWindowFromScreen(offScreen->GetWindow()); });
    compat::GetHeadless().Advance(1);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(pixelcompare::DifferentPixelsKeepingScreenshots(shown.get(), drawn.get(), "palette-smoke"), 0)
        << "screenshots written to " << std::filesystem::temp_directory_path();
    EXPECT_EQ(pixelcompare::PixelAt(drawn.get(), 22, 22), 0xFF0000u);  // item 1: the red swatch
}

}  // namespace
