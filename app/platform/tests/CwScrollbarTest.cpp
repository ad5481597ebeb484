/*
 * Presses scroll bars in a headless window and checks which client calls come back, in which order
 * and with which port. The fixture opens the window at (100, 100) with a port on it. PressFor
 * schedules the drag and the release in virtual time and then enters tracking, which plays those
 * events and calls the client. RecordingClient notes the port's state during each call, because a
 * port or context may exist just for that call. The tests at the end look up documents by window
 * and move an overlay window along with its parent.
 */
#include "CwScrollbar.h"
#include "AppGlobals.h"
#include "DocumentWindows.h"
#include "PortTestKit.h"

#include "compatControls.h"

#include <vector>

using namespace porttest;

namespace {

// The port pointer is kept for comparing only, as a temporary port may be gone once tracking
// returns. Scale and context are therefore copied during the call.
struct Report {
    int part;
    CwPortBase* port;
    double scale;  // of the port, -1 without one
    bool hadContext;
};

class RecordingClient : public CwScrollbarClient {
public:
    // The numbers stand for the bar's parts: 20 and 21 the arrows, 22 and 23 the pages, 129 the
    // thumb. One common list keeps the order across parts.
    void HandleScrollbarUpArrow(CwPortBase*& port, ICwScrollbar*) override { Record(20, port); }
    void HandleScrollbarDownArrow(CwPortBase*& port, ICwScrollbar*) override { Record(21, port); }
    void HandleScrollbarPageUp(CwPortBase*& port, ICwScrollbar*) override { Record(22, port); }
    void HandleScrollbarPageDown(CwPortBase*& port, ICwScrollbar*) override { Record(23, port); }
    void HandleScrollbarThumbScroll(CwPortBase*& port, ICwScrollbar* bar) override
    {
        Record(129, port);
        // Read inside the call, so values holds the bar's position at each thumb report and not
        // just the last one.
        values.push_back(bar->GetValue());
    }
    void Record(int part, CwPortBase* port)
    {
        // The cast gives null for a null port and for another kind of port, so both are recorded
        // as having no context.
        auto* quartz = dynamic_cast<CwPortMacCarbon*>(port);
        reports.push_back({part, port, port && port->GetScale() ? port->GetScale()->scale : -1,
                           quartz && quartz->GetQuartzContext()});
    }
    std::vector<Report> reports;
    std::vector<long> values;
};

class ScrollbarTest : public PortTest {
protected:
    ScrollbarTest()
    {
        // The window is 300 wide and 200 high. The tests' bars, from 284 to 300, lie along its
        // right edge.
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 100, 300, 400});
        window->Show();
        port.reset(CwPortMacCarbon::SCreate(window));
    }
    ~ScrollbarTest() override
    {
        // The port was made on the window, so it has to go before the window does.
        port.reset();
        compat::DisposeWindow(window);
    }
    // A press at a local point of the window, released after `seconds` of virtual time.
    void PressFor(const qk::PointTemplate3D<long>& local, double seconds, ICwScrollbar& bar, CwScrollbarClient& client,
                  compat::Point dragTo = {-1, -1})
    {
        auto& headless = compat::GetHeadless();
        // The offset of 100 is the window's origin; it must change together with the rectangle in
        // the constructor.
        const compat::Point global{static_cast<std::int16_t>(local.x + 100), static_cast<std::int16_t>(local.y + 100)};
        headless.PressButton(global);
        // The default of -1 means no drag. Otherwise the mouse moves once, halfway through the
        // press.
        if (dragTo.x >= 0)
            headless.At(seconds / 2, [&headless, dragTo] {
                headless.MoveMouse(compat::Point{static_cast<std::int16_t>(dragTo.x + 100),
                                                 static_cast<std::int16_t>(dragTo.y + 100)});
            });
        // Has to be scheduled before StartTrack, which tracks until the button is up and would
        // otherwise never see a release.
        headless.At(seconds, [&headless, global] { headless.ReleaseButton(global); });
        // Client calls take the port by reference, so tracking works on this copy and cannot
        // change the fixture's own pointer.
        CwPortBase* base = port.get();
        bar.StartTrack(&client, base, local);
    }

    compat::WindowRef window = nullptr;
    std::unique_ptr<CwPortMacCarbon> port;
};

TEST_F(ScrollbarTest, OnlyWindowPortsMakeBars)
{
    CwPortMacCarbon bare;
    RecordingClient client;
    // A port without a window returns no bar, so callers must test the result.
    EXPECT_FALSE(bare.MakeScrollbar(&client, {0, 0, 100, 16}, 0, 100, 0, false));
    const auto bar = port->MakeScrollbar(&client, {0, 284, 184, 300}, 0, 100, 30, false);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetValue(), 30);
    EXPECT_EQ(bar->GetMax(), 100);
    EXPECT_FALSE(bar->IsHorizontal());
    bar->SetEnabled(false);
    EXPECT_FALSE(bar->IsEnabled());
    bar->SetEnabled(true);
    EXPECT_TRUE(bar->IsEnabled());
    // Bounds are cut to 16 bits.
    bar->SetRect({0, 70000, 184, 70016});
    // 70000 does not fit in 16 bits and wraps to 4464; the bottom of 184 fits and stays.
    EXPECT_EQ(bar->GetRect().left, 70000 - 65536);
    EXPECT_EQ(bar->GetRect().bottom, 184);
}

TEST_F(ScrollbarTest, AHiddenBarIsNotDrawnButTakesClicks)
{
    RecordingClient client;
    const auto bar = port->MakeScrollbar(&client, {0, 284, 184, 300}, 0, 100, 0, false);
    CwPortBase* base = port.get();
    bar->SetVisible(false);
    EXPECT_FALSE(bar->IsVisible());
    bar->Draw(base);
    EXPECT_EQ(compat::CaptureWindowFromScreen(window) != nullptr, true);
    cairo_surface_t* surface = window->Surface();
    // Cairo needs a flush before its pixels are read directly from memory.
    cairo_surface_flush(surface);
    // Rows are stride bytes apart, which may be more than the width times 4, so the offset is
    // built from the stride.
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface) +
                                                       y * cairo_image_surface_get_stride(surface) + x * 4);
    };
    EXPECT_EQ(pixel(290, 5), 0xFFFFFFFFu);
    // Hit testing goes by the bounds alone, and hiding the bar does not change them.
    EXPECT_TRUE(bar->HitTest({290, 100, 0}));
    EXPECT_FALSE(bar->HitTest({200, 100, 0}));
    bar->SetVisible(true);
    bar->Draw(base);
    EXPECT_NE(pixel(290, 5), 0xFFFFFFFFu);
}

TEST_F(ScrollbarTest, ArrowsRepeatWhileHeldAndTheThumbReportsEveryStep)
{
    RecordingClient client;
    const auto bar = port->MakeScrollbar(&client, {0, 284, 184, 300}, 0, 100, 0, false);
    // Down arrow (the last 16 pixels), held 0.52 s: at once, at 0.3 s, then every 0.05 s.
    PressFor({290, 176, 0}, 0.52, *bar, client);
    ASSERT_GE(client.reports.size(), 3u);
    for (const Report& r : client.reports)
        EXPECT_EQ(r.part, 21);
    const std::size_t arrows = client.reports.size();
    // The release at 0.52 s comes before the next repeat, due at 0.55 s.
    EXPECT_EQ(arrows, 6u);  // 0, 0.3, 0.35, 0.4, 0.45, 0.5

    client.reports.clear();
    // Let go at 0.2 s, before the first repeat at 0.3 s, so the arrow reports once.
    PressFor({290, 5, 0}, 0.2, *bar, client);
    ASSERT_EQ(client.reports.size(), 1u);
    EXPECT_EQ(client.reports[0].part, 20);

    // The thumb (at the top of the track for value 0) follows a drag and reports on every step.
    client.reports.clear();
    PressFor({290, 20, 0}, 0.5, *bar, client, compat::Point{290, 100});
    ASSERT_GE(client.reports.size(), 5u);
    for (const Report& r : client.reports)
        EXPECT_EQ(r.part, 129);
    // The drag happens at 0.25 s, so the reports before it still carry the old value, 0.
    EXPECT_EQ(client.values.front(), 0);
    EXPECT_GT(client.values.back(), 30);
    EXPECT_EQ(bar->GetValue(), client.values.back());

    // A page below the thumb (at the top again; the view size of 184 makes it 98 pixels long).
    bar->SetValue(0);
    client.reports.clear();
    // Between the arrows lie 184 - 32 = 152 pixels, from 16 to 168. The thumb covers 16 to 114, so
    // 150 is below it and still above the down arrow.
    PressFor({290, 150, 0}, 0.1, *bar, client);
    ASSERT_FALSE(client.reports.empty());
    EXPECT_EQ(client.reports[0].part, 23);
}

TEST_F(ScrollbarTest, ADocumentWithoutAPortGetsATemporaryOneAtItsMainPageScale)
{
    RecordingClient client;
    const auto bar = port->MakeScrollbar(&client, {0, 284, 184, 300}, 0, 100, 0, false);
    Document* document = DocumentKey(1);
    DocScale mainScale(40);
    view->windows[document] = window;
    model->mainScales[document] = &mainScale;
    // The list is global and outlives the test, hence the erase at the end.
    gDocumentList.insert(document);
    PressFor({290, 176, 0}, 0.1, *bar, client);
    ASSERT_EQ(client.reports.size(), 1u);
    // PressFor passes the window's port, yet the client sees another one: the document found
    // through the window has no port of its own.
    EXPECT_NE(client.reports[0].port, port.get());
    EXPECT_EQ(client.reports[0].scale, 40);
    EXPECT_TRUE(client.reports[0].hadContext);

    // With a port of its own the document's port is used.
    model->documentPorts[document] = port.get();
    client.reports.clear();
    PressFor({290, 176, 0}, 0.1, *bar, client);
    ASSERT_EQ(client.reports.size(), 1u);
    EXPECT_EQ(client.reports[0].port, port.get());
    EXPECT_FALSE(port->GetQuartzContext());  // the context lent for the call is gone again
    gDocumentList.erase(document);
}

TEST_F(ScrollbarTest, WindowsFindTheirDocuments)
{
    Document* first = DocumentKey(1);
    Document* second = DocumentKey(2);
    view->windows[second] = window;
    gDocumentList.insert(first);
    gDocumentList.insert(second);
    // The first document has no window, so the search has to go on past it.
    EXPECT_EQ(WindowToDocument(window), second);
    EXPECT_EQ(WindowToDocument(nullptr), nullptr);
    view->windows.clear();
    EXPECT_EQ(WindowToDocument(window), nullptr);
    gDocumentList.clear();
}

}  // namespace

#include "CwOverlayDrawer.h"

namespace {

TEST_F(ScrollbarTest, OverlayWindowsFollowTheirRectangle)
{
    // Without a port the calls do nothing, and the window counts as hidden.
    CwOverlayDrawer none(nullptr);
    EXPECT_FALSE(none.IsTheWindowVisible());
    none.ShowTheWindow();
    none.SetRect({0, 0, 10, 10});

    compat::WindowRef overlay = compat::CreateNewWindow(compat::WindowClass::Overlay, 0, compat::Rect{0, 0, 5, 5});
    std::unique_ptr<CwPortMacCarbon> overlayPort(CwPortMacCarbon::SCreate(overlay));
    CwPortBase* parent = port.get();
    overlayPort->SetParentPort(parent);
    CwOverlayDrawer drawer(overlayPort.get());
    drawer.ShowTheWindow();
    EXPECT_TRUE(drawer.IsTheWindowVisible());
    drawer.SetRect({10, 20, 30, 60});  // the parent window's content starts at (100, 100)
    // Edges are in order top, left, bottom, right; each is moved by the parent's origin: 10 + 100
    // = 110, 20 + 100 = 120.
    EXPECT_EQ(overlay->Bounds(compat::WindowRegion::Content), (compat::Rect{110, 120, 130, 160}));
    drawer.HideTheWindow();
    EXPECT_FALSE(drawer.IsTheWindowVisible());
    overlayPort.reset();
    compat::DisposeWindow(overlay);
}

}  // namespace
