/*
 * Tests cursor selection from the picture strip and the periodic table, the pop-up tips over a
 * port, and mouse tracking against a simulated clock. Cursor requests go through
 * SetEnumeratedCocoaCursor and are read back from the headless cursor state. Tips are created
 * through CwPopupTip::SCreate, which either returns the current tip or replaces it, and the result
 * is read from the window's help tag. The tracking tests schedule their calls on the headless
 * timeline and then advance it. Replaced services are put back when a test ends, because they are
 * shared by the whole program.
 */
#include "Cursors.h"
#include "CwPopupTip.h"
#include "InputPolling.h"
#include "PlatformServices.h"
#include "PortTestKit.h"

#include "ZvFrontEndService.h"
#include "ZvPlatformService.h"
#include "compatCFBundle.h"
#include "compatCursors.h"
#include "compatFiles.h"
#include "compatImages.h"

#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

namespace {

using porttest::PortTest;
using LRect = CwPortBase::LongRect;

class PageRects : public porttest::TestModel {
public:
    // The order is top, left, bottom, right, so the page is 200 wide and 100 high: (199.5, 99.5)
    // is inside it, (50, 100) is not.
    qk::RectTemplate<double> PageRectInOwnCoords(const Page&) override { return {0, 0, 100, 200}; }
};

// Points the bundle at the staged data and makes a default periodic table current, which the
// element cursors need for their symbols. The destructor's body switches back to the earlier table
// while this one still exists.
class Cursors : public PortTest {
protected:
    Cursors()
    {
        compat::SetMainBundleFolderForTesting(std::filesystem::path(TOLVARINE_STAGED_DATA));
        table.LoadDefault();
        previousTable = qk::qkPeriodicTable::SetPTable(table);
    }
    ~Cursors() override
    {
        compat::SetMainBundleFolderForTesting(std::nullopt);
        qk::qkPeriodicTable::SetPTable(*previousTable);
    }

    qk::qkPeriodicTable table;
    qk::qkPeriodicTable* previousTable = nullptr;

    // Must stay ahead of scopedLayout, whose initializer installs this object.
    std::shared_ptr<porttest::TestTextLayout> layout = std::make_shared<porttest::TestTextLayout>();
    porttest::Scoped<ZvTextLayoutService> scopedLayout{ZvServices::TextLayout(), layout};
};

TEST(CursorStrip, TableRowsAndHotSpots)
{
    struct Row {
        std::int16_t kind;
        int picture;
        std::int16_t hotX, hotY;
    };
    for (const Row& row : {Row{267, 24, 2, 8}, Row{320, 49, 6, 7}, Row{130, 1, 3, 0}, Row{300, 0, 3, 0},
                           Row{321, 51, 7, 5}, Row{129, 7, 8, 7}}) {
        const auto found = FindStripCursor(row.kind);
        ASSERT_TRUE(found) << row.kind;
        EXPECT_EQ(found->picture, row.picture) << row.kind;
        EXPECT_EQ(found->hotX, row.hotX) << row.kind;
        EXPECT_EQ(found->hotY, row.hotY) << row.kind;
    }
    // 266 lies right beside the valid 267, so a lookup that settles for the nearest row would be
    // caught; 1000 already belongs to the element cursors.
    for (std::int16_t kind : {999, 266, 0, -1, 1000})
        EXPECT_FALSE(FindStripCursor(kind)) << kind;

    // In the picture's y-up space, (16, 20) becomes (15, 0); the cursor gets the same corner.
    EXPECT_EQ(StripCursorImageHotSpot(16, 20), (compat::Point{15, 0}));
    EXPECT_EQ(StripCursorHotSpot(16, 20), (compat::Point{15, 15}));
    // 8 is half of the picture height of 16, so turning y over leaves it at 8 and both functions
    // give the same point.
    EXPECT_EQ(StripCursorImageHotSpot(2, 8), (compat::Point{2, 8}));
    EXPECT_EQ(StripCursorHotSpot(2, 8), (compat::Point{2, 8}));
}

TEST(CursorStrip, EveryPictureOfTheTableHasInkAtItsHotSpot)
{
    const auto bytes = compat::ReadFileLimited(std::filesystem::path(TOLVARINE_STAGED_DATA) / "Cursors.png", 1u << 20);
    ASSERT_TRUE(bytes);
    compat::CGImageRef strip = compat::CGImageCreateFromData(*bytes, compat::ImageFormat::PNG);
    ASSERT_NE(strip, nullptr);
    // Pictures are numbered from 0 and stand side by side, 16 pixels wide, so picture 51 needs a
    // strip of at least 52 * 16 = 832 pixels.
    EXPECT_GE(compat::CGImageGetWidth(strip), 52u * 16u);
    EXPECT_EQ(compat::CGImageGetHeight(strip), 16u);
    cairo_surface_t* surface = compat::CGImageGetSurface(strip);
    // Cairo must finish any pending drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (std::int16_t kind = 0; kind < 1000; ++kind) {
        const auto cursor = FindStripCursor(kind);
        if (!cursor)
            continue;
        const compat::Point hot = StripCursorHotSpot(cursor->hotX, cursor->hotY);
        // The picture's left edge plus the hot spot within it. Kind 267 has picture 24 and hot
        // spot (2, 8): x = 16 * 24 + 2 = 386, in row 8.
        const int x = 16 * cursor->picture + hot.x;
        // The stride counts bytes and x counts pixels of 32 bits, so the row is added before the
        // cast and x after it.
        const auto* pixel = reinterpret_cast<const std::uint32_t*>(data + hot.y * stride) + x;
        // Opaque black. A hot spot moved off the drawn shape would hit a transparent or white
        // pixel here.
        EXPECT_EQ(*pixel, 0xFF000000u) << "kind " << kind << " picture " << cursor->picture;
    }
    compat::CGImageRelease(strip);
}

TEST_F(Cursors, StripElementAndUnknownKinds)
{
    SetEnumeratedCocoaCursor(kIBeamCursor);
    EXPECT_EQ(compat::GetCursorState().name, "text");

    SetEnumeratedCocoaCursor(267);
    compat::CursorState state = compat::GetCursorState();
    EXPECT_EQ(state.name, "image");
    EXPECT_EQ(state.hotSpot, (compat::Point{2, 8}));

    // Element cursors are numbered 1000 plus the atomic number, so 1006 is element 6.
    SetEnumeratedCocoaCursor(1006);  // carbon
    state = compat::GetCursorState();
    EXPECT_EQ(state.name, "image");
    EXPECT_EQ(state.hotSpot, (compat::Point{9, 9}));

    const std::uint64_t changes = state.changes;
    SetEnumeratedCocoaCursor(999);  // in no table
    SetEnumeratedCocoaCursor(1000);  // element 0 has no symbol
    SetEnumeratedCocoaCursor(1000 + 990);  // no such element
    // The change counter shows that the three requests were ignored; comparing names would not,
    // since the carbon cursor is an image too.
    EXPECT_EQ(compat::GetCursorState().changes, changes);
}

TEST_F(Cursors, ContextualMenuCursorOverThePageWithControl)
{
    porttest::Scoped<ZvModelService> pages{ZvServices::Model(), std::make_shared<PageRects>()};
    const Page& page = *porttest::PageKey(1);
    using P = CwPortBase::DoublePoint;
    EXPECT_FALSE(SetCursorIfPtInRect(P(10, 10, 0), page));  // control not held
    compat::GetHeadless().SetModifiers(compat::controlKey);
    struct Case {
        P point;
        bool on;
    };
    // The near edges count as inside and the far edges as outside. A point slightly before the
    // near edge is still accepted: the tolerance lies between 1e-11 and 1e-9.
    for (const Case& c : {Case{P(0, 0, 0), true}, Case{P(199.5, 99.5, 0), true}, Case{P(200, 50, 0), false},
                          Case{P(50, 100, 0), false}, Case{P(-1e-11, 0, 0), true}, Case{P(-1e-9, 0, 0), false}}) {
        // Back to the arrow for each row, or a context-menu cursor from the row before could pass
        // for this row's result.
        SetEnumeratedCocoaCursor(kArrowCursor);
        EXPECT_EQ(SetCursorIfPtInRect(c.point, page), c.on) << c.point.x << "," << c.point.y;
        EXPECT_EQ(compat::GetCursorState().name, c.on ? "context-menu" : "default");
    }
}

TEST_F(Cursors, CourierFamily)
{
    EXPECT_EQ(GetCourierFontFamily(), 1500);
    EXPECT_EQ(layout->names.back(), "Courier");
    class NoFonts : public porttest::TestTextLayout {
        short FontNameToID(const std::string&) override { return 0; }
    };
    // Covers the fixture's layout service until the end of the test. Font number 0 means that the
    // name was not found, and the fixed family 22 is then the answer.
    porttest::Scoped<ZvTextLayoutService> none{ZvServices::TextLayout(), std::make_shared<NoFonts>()};
    EXPECT_EQ(GetCourierFontFamily(), 22);
}

// ---- tips ----

TEST(TipText, LinesJoinWithoutLeadingBreaks)
{
    using Lines = std::vector<std::string>;
    struct Case {
        Lines tips;
        const char* joined;
    };
    // A break is put in only when some text already stands before it. For "", "a", "", "b" the
    // text grows from "" to "a", "a\n" and "a\n\nb": the leading empty line vanishes, the inner
    // one stays.
    for (const Case& c : {Case{{"a", "b"}, "a\nb"}, Case{{"", "a", "", "b"}, "a\n\nb"}, Case{{}, ""},
                          Case{{"", ""}, ""}, Case{{"a", ""}, "a\n"}}) {
        EXPECT_EQ(CwPopupTipMac::SCollapseTipText(c.tips), c.joined);
        compat::CFRef<compat::CFStringRef> text(CwPopupTipMac::SNativeStringFromTips(c.tips));
        // Tips that join to nothing give a null string, not an empty one.
        EXPECT_EQ(text.get() == nullptr, std::string(c.joined).empty());
    }
    // The bytes are Mac Roman.
    compat::CFRef<compat::CFStringRef> text(CwPopupTipMac::SNativeStringFromTips({"\xA5 bond"}));
    EXPECT_EQ(compat::CFStringToUTF8(text.get()), "\u2022 bond");
}

class PopupTips : public PortTest {
protected:
    PopupTips()
    {
        // The window's content starts at top 100 and left 50; the expected screen positions below
        // are local ones moved by these two offsets.
        window = compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 50, 400, 450});
        port.reset(CwPortMacCarbon::SCreate(window));
    }
    compat::WindowRef window = nullptr;
    std::unique_ptr<CwPortMacCarbon> port;
};

TEST_F(PopupTips, SameLinesOverTheSameRectangleKeepTheTip)
{
    CwPortBase* base = port.get();
    CwPopupTip* current = nullptr;
    CwPopupTip* tip = CwPopupTip::SCreate(base, LRect(10, 20, 30, 40), {"Carbon", "12.011"}, current);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->GetText(), "Carbon\n12.011");
    const auto& tag = window->GetHelpTag();
    ASSERT_TRUE(tag);
    // Both rectangles are top, left, bottom, right: 10 + 100 = 110 and 20 + 50 = 70 for the first
    // corner.
    EXPECT_EQ(tag->hot, (compat::Rect{110, 70, 130, 90}));
    EXPECT_EQ(tag->text, "Carbon\n12.011");
    const auto& content = static_cast<CwPopupTipMac*>(tip)->GetHelpContent();
    EXPECT_EQ(content.version, 3);
    EXPECT_EQ(content.contentTypes[0], compat::FourCC("cfst"));
    EXPECT_EQ(content.contentTypes[1], compat::FourCC("none"));

    current = tip;
    // With equal text and rectangle the same object comes back and the caller's pointer stays set.
    EXPECT_EQ(CwPopupTip::SCreate(base, LRect(10, 20, 30, 40), {"Carbon", "12.011"}, current), tip);
    EXPECT_EQ(current, tip);
    for (const LRect& moved :
         {LRect(11, 20, 30, 40), LRect(10, 21, 30, 40), LRect(10, 20, 31, 40), LRect(10, 20, 30, 41)}) {
        CwPopupTip* next = CwPopupTip::SCreate(base, moved, {"Carbon", "12.011"}, current);
        // SCreate takes the caller's pointer by reference and clears it when the tip is replaced,
        // so the caller has to keep the returned one.
        EXPECT_EQ(current, nullptr);
        current = next;
    }
    CwPopupTip* other = CwPopupTip::SCreate(base, LRect(10, 20, 30, 41), {"Nitrogen"}, current);
    EXPECT_EQ(window->GetHelpTag()->text, "Nitrogen");
    current = other;
    // No text: the window's tag is cleared; two tips without text are the same.
    CwPopupTip* empty = CwPopupTip::SCreate(base, LRect(10, 20, 30, 41), {""}, current);
    EXPECT_FALSE(window->GetHelpTag());
    current = empty;
    // A list with one empty line and an empty list both join to "", so the tip is kept.
    EXPECT_EQ(CwPopupTip::SCreate(base, LRect(10, 20, 30, 41), {}, current), empty);
    // The last tip belongs to the caller.
    delete current;
}

TEST_F(PopupTips, ThePlatformSlotReusesTheSameTip)
{
    auto previous = ZvServices::Platform().Install(nullptr);
    InstallPlatformServices();
    CwPortBase* base = port.get();
    auto tip = ZvServices::Platform()->CreatePopupTip(base, LRect(0, 0, 5, 5), {"a"}, nullptr);
    EXPECT_EQ(ZvServices::Platform()->CreatePopupTip(base, LRect(0, 0, 5, 5), {"a"}, tip), tip);
    EXPECT_NE(ZvServices::Platform()->CreatePopupTip(base, LRect(0, 0, 5, 5), {"b"}, tip), tip);
    ZvServices::Platform().Install(previous);
}

// ---- the mouse ----

TEST_F(PopupTips, TrackingWaitsForTheMouseAtMostTheTimeOut)
{
    auto& headless = compat::GetHeadless();
    std::uint16_t result = 0;
    double returned = -1;
    double start = headless.Now();
    // Tracking blocks until something happens, so it runs from the timeline while Advance moves
    // the clock.
    headless.At(0, [&] {
        result = Mouse_TrackLocationWithTimeout(port.get(), 30);
        returned = headless.Now() - start;
    });
    headless.Advance(2);
    EXPECT_EQ(result, kMouseTrackingTimedOut);
    // The time-out is given in ticks of 1/60 second: 30 ticks are 0.5 seconds.
    EXPECT_NEAR(returned, 0.5, 1e-9);

    window->Show();
    start = headless.Now();
    headless.At(0, [&] {
        CwPortBase::LongPoint point;
        result = port->TrackMouse(0, 30 / 60.0, point);
        returned = headless.Now() - start;
        EXPECT_EQ(point.x, 10);
        EXPECT_EQ(point.y, 20);
    });
    // Scheduled before Advance, so that the move arrives while tracking waits. The point is x, y
    // on the screen: 60 - 50 = 10 and 120 - 100 = 20 in the window.
    headless.At(0.2, [&] { headless.MoveMouse(compat::Point{60, 120}); });
    headless.Advance(1);
    EXPECT_EQ(result, kMouseTrackingMouseMoved);
    EXPECT_NEAR(returned, 0.2, 1e-9);
}

class TrackingStatistics : public ZvFrontEndService {
public:
    ZVVariant MouseSelectionTrackingStatistics_SGetValueForPath(const std::string& path) override
    {
        // Two different values, so that swapped coordinates would be noticed.
        return ZVVariant(path == "tracking.cursorX" ? 3.0 : 5.0);
    }
};

TEST_F(PortTest, MousePositionOfAScaledPortWithoutWindowComesFromTheTrackingStatistics)
{
    porttest::PixelPort port(10, 10);
    DocScale scale(2);
    port->SetScale(&scale);
    // Without a window the position has to come from the front end, and with no such service
    // installed the call throws.
    EXPECT_THROW(port->GetMousePos(), MissingService);
    porttest::Scoped<ZvFrontEndService> statistics{ZvServices::FrontEnd(), std::make_shared<TrackingStatistics>()};
    const CwPortBase::LongPoint mouse = port->GetMousePos();
    EXPECT_EQ(mouse.x, port->GetScale()->InternToCurXCoord(3.0));
    EXPECT_EQ(mouse.y, port->GetScale()->InternToCurYCoord(5.0));
    EXPECT_NE(mouse.x, mouse.y);
}

}  // namespace
