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

    const int different =
        pixelcompare::DifferentPixelsKeepingScreenshots(fromServer.get(), headless.get(), "document-window");
    EXPECT_EQ(different, 0) << "screenshots written to " << std::filesystem::temp_directory_path();
}

}  // namespace
