// A document window under GTK: its title follows the document's name and modified state, and the
// X server shows exactly the headless drawing of the same window.

#include "DocumentWindowKit.h"

#include "../../../platform/tests/x11/PixelCompare.h"

#include "compatResources.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using pixelcompare::DifferentPixels;

TEST(DocumentWindowGtk, TheXServerShowsTheHeadlessDrawingOfADocumentWindow)
{
    compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    testbed::TestServices services;
    auto view = std::make_shared<windowkit::WindowView>();
    testbed::ScopedService<ZvViewService> slot{ZvServices::View(), view};
    DocSettings settings;
    SetDefaultSettings(&settings);

    Document* document = nullptr;
    const compat::SurfacePtr fromServer = windowkit::RenderTwoPageWindow(*view, settings, document);
    ASSERT_TRUE(fromServer);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetWindow()->Title(), "Two pages");
    document->SetModified();
    EXPECT_EQ(document->GetWindow()->Title(), "Two pages *");
    CloseDocWindow(document);

    compat::UseHeadlessBackend();
    const compat::SurfacePtr headless = windowkit::RenderTwoPageWindow(*view, settings, document);
    ASSERT_TRUE(headless);
    CloseDocWindow(document);

    const int different = DifferentPixels(fromServer.get(), headless.get());
    if (different != 0) {
        const auto dir = std::filesystem::temp_directory_path();
        cairo_surface_write_to_png(fromServer.get(), (dir / "document-window-x11.png").c_str());
        cairo_surface_write_to_png(headless.get(), (dir / "document-window-headless.png").c_str());
    }
    EXPECT_EQ(different, 0) << "screenshots written to " << std::filesystem::temp_directory_path();
}

}  // namespace
