/*
 * Checks when a document builds, keeps and rebuilds its offscreen map. The view service's drawing
 * pane is the wanted rectangle: a test changes it, then queries the document and compares the port
 * and rectangles that come back. A map counts as valid only when it fits the wanted rectangle and
 * no changed area is pending, so the tests empty that area to stand for finished drawing. The
 * second test adds a window port whose graphics context arrives late.
 */
#include "AppModelTestBed.h"

#include "CwOffscreenPort.h"
#include "CwPortBase.h"
#include "CwPortMacCarbon.h"
#include "Page.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

bool Same(const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

}  // namespace

TEST(OffscreenMap, FollowsTheWantedRectangleAndIsMadeOnlyWhenAsked)
{
    compat::UseHeadlessBackend();
    TestServices services;
    Document document;
    services.view->drawingPane = qk::RectTemplate<long>(0, 0, 100, 200);

    // With no map yet, an update asked with false reports failure and allocates nothing.
    EXPECT_FALSE(document.UpdateOffscreen(false));
    EXPECT_EQ(document.GetOffscreenWorld(), nullptr);
    EXPECT_FALSE(document.OffscreenValid());

    ASSERT_TRUE(document.AllocateOffscreenMap());
    CwPortBase* first = document.GetOffscreenWorld();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Same(first->GetRect(), services.view->drawingPane));
    EXPECT_TRUE(document.UpdateOffscreen(false));
    EXPECT_EQ(document.GetOffscreenWorld(), first);  // the same rectangle keeps the port
    document.SetOffscreenChangedArea({});
    EXPECT_TRUE(document.OffscreenValid());
    document.SetOffscreenChangedArea(qk::RectTemplate<long>(0, 0, 10, 10));
    EXPECT_FALSE(document.OffscreenValid());  // an invalid area is pending

    // A moved pane makes a new port; an empty one keeps the stored rectangle.
    services.view->drawingPane = qk::RectTemplate<long>(10, 0, 60, 50);
    EXPECT_TRUE(document.SetOffScreenPort());
    EXPECT_TRUE(Same(document.GetOffscreenRect(), qk::RectTemplate<long>(10, 0, 60, 50)));
    services.view->drawingPane = qk::RectTemplate<long>();
    EXPECT_TRUE(document.UpdateOffscreen(false));
    EXPECT_TRUE(Same(document.GetStoredOffscreenMapRect(), qk::RectTemplate<long>(10, 0, 60, 50)));

    // A map made anew holds no drawing: all of it waits to be drawn, even when nothing was
    // changed before (a window sized after it was first drawn).
    document.SetOffscreenChangedArea({});
    services.view->drawingPane = qk::RectTemplate<long>(0, 0, 80, 90);
    // No update is requested after the pane changes. The query itself must notice the new size, or
    // a stale map would pass as drawn.
    EXPECT_FALSE(document.OffscreenValid());
    EXPECT_TRUE(Same(document.GetOffscreenChangedArea(), qk::RectTemplate<long>(0, 0, 80, 90)));
    document.SetOffscreenChangedArea({});
    EXPECT_TRUE(document.OffscreenValid());  // drawn

    // The whole document: the page rectangle in pixels of the main page's scale.
    document.SetWholePageOffscreen(true);
    // The pane is still 80 by 90 here, so a match with the page shows that the pane no longer
    // decides the size.
    const qk::RectTemplate<long> page = document.GetMainPage()->GetScale()->InternToCurRect(document.GetPageRect());
    EXPECT_TRUE(Same(document.GetOffscreenMapRect(), page));
}

TEST(OffscreenMap, AMapMadeWithoutTheWindowsContextIsMadeAgainOnceItHasOne)
{
    compat::UseHeadlessBackend();
    TestServices services;
    Document document;
    services.view->drawingPane = qk::RectTemplate<long>(0, 0, 100, 200);
    compat::Window* window = compat::CreateNewWindow(compat::WindowClass::Document, 0, {40, 40, 240, 140});
    CwPortBase* port = CwPortMacCarbon::SCreate(window);
    document.SetPort(port);
    ASSERT_TRUE(document.AllocateOffscreenMap());
    auto* first = dynamic_cast<CwOffscreenPort*>(document.GetOffscreenWorld());
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->HasLayer()) << "made outside the window's events: nothing to draw with";
    document.SetOffscreenChangedArea({});
    // Remaking the map now would again give one without a layer, so it is left alone.
    EXPECT_TRUE(document.OffscreenValid()) << "no context yet: the map stays as it is";

    auto* carbon = dynamic_cast<CwPortMacCarbon*>(port);
    ASSERT_NE(carbon, nullptr);
    compat::CGContextRef context = carbon->CreateCGContext();
    ASSERT_NE(context, nullptr);
    {
        // The braces end the setter before the port is detached and the window disposed.
        StQuartzContextSetter setter(carbon, context);
        EXPECT_FALSE(document.OffscreenValid()) << "the blank map is no drawing to copy";
        // Fetched again, since the remake may have replaced the object behind first.
        auto* second = dynamic_cast<CwOffscreenPort*>(document.GetOffscreenWorld());
        ASSERT_NE(second, nullptr);
        EXPECT_TRUE(second->HasLayer());
        EXPECT_TRUE(Same(document.GetOffscreenChangedArea(), services.view->drawingPane)) << "all of it to draw";
    }
    // The document outlives the window in this test, so it must let go of the port first.
    document.SetPort(nullptr);
    compat::DisposeWindow(window);
}
