/*
 * Checks the window utilities on a headless desktop, from coordinate conversion and screen queries
 * to zooming, moving, ordering and closing windows, and then help pages, images and cached text
 * lines. The window tests share a fixture that sets up two screens and opens visible windows.
 * Attaching a DocumentController to a window switches the utilities to another treatment of it, so
 * several checks compare a driven window with a plain one. Rectangles are mostly compared as text,
 * with top and left before bottom and right.
 */
#include "WindowUtilities.h"

#include "PlatformTestSupport.h"
#include "PortTestKit.h"
#include "StCoreTextGuard.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

namespace {

using compat::Rect;

std::string S(const ShortRect& r)
{
    return std::to_string(r.top) + "," + std::to_string(r.left) + "," + std::to_string(r.bottom) + "," +
        std::to_string(r.right);
}

ShortRect FromStandard(compat::WindowRef window)
{
    const Rect r = window->StandardState();
    return ShortRect(r.top, r.left, r.bottom, r.right);
}

constexpr std::int16_t kTitleBar = 22;  // the headless title bar

// Two screens side by side, 1024 high: the main one has a 25-pixel panel at its top, the
// secondary one a 24-pixel panel at its bottom.
class Screens : public porttest::PortTest {
protected:
    Screens()
    {
        compat::GetHeadless().SetScreens({compat::Screen{Rect{0, 0, 1024, 1280}, Rect{25, 0, 1024, 1280}},
                                          compat::Screen{Rect{0, 1280, 1024, 2304}, Rect{0, 1280, 1000, 2304}}});
    }
    // The palette provider is global, so it is cleared here; otherwise one test's palettes would
    // narrow the next one's free area.
    ~Screens() override { SetDockedPalettesProvider(nullptr); }

    // A new window starts hidden, so it is shown here. The rectangle is the content; the title bar
    // lies above it.
    compat::WindowRef Window(Rect content, compat::WindowClass windowClass = compat::WindowClass::Document,
                             std::uint32_t attributes = 0)
    {
        compat::WindowRef window = compat::CreateNewWindow(windowClass, attributes, content);
        window->Show();
        return window;
    }
};

// Counts its updates and says that it answers for a document, which makes its window a document
// window even with no attributes. The window is tied to it only while the controller lives.
class DocumentController : public CwWindowController {
public:
    using CwWindowController::CwWindowController;
    bool AnswersDocument() const override { return true; }
    bool UpdateDocument() override { return ++updates, true; }
    int updates = 0;
};

TEST(ScreenConversions, RoundTripsAndCutsTowardsZero)
{
    struct Case {
        double scale, screenHeight;
        ShortRect global;
    };
    // In the second case scale 2 turns the width of 200 into 400, and y is 2048 - 110 * 2 = 1828:
    // the y axis runs upwards, so y belongs to the bottom edge. The last case has a screen height
    // of 0 and gives y = -6.
    for (const Case& c : {Case{1, 1024, ShortRect(10, 20, 110, 220)}, Case{2, 2048, ShortRect(10, 20, 110, 220)},
                          Case{2, 2048, ShortRect(-40, -60, 0, 0)}, Case{1, 0, ShortRect(5, 5, 6, 6)}}) {
        const NSScreen screen{NSRect{0, 0, 0, c.screenHeight}, {}, c.scale, true};
        const NSRect ns = NSRectFromGlobalRect(c.global, &screen);
        EXPECT_EQ(ns.width, (c.global.right - c.global.left) * c.scale);
        EXPECT_EQ(ns.y, c.screenHeight - c.global.bottom * c.scale);
        EXPECT_EQ(S(GlobalRectFromNSRect(ns, &screen)), S(c.global)) << c.scale;
    }
    // Odd values on scale 2 lose their remainder; quotients are cut towards zero, not down.
    const NSScreen retina{NSRect{0, 0, 0, 2048}, {}, 2, true};
    // Position and size are halved apart: left is 21 / 2 = 10 and the width 401 / 2 = 200, so
    // right is 210, where halving the edge 422 would give 211. The top is (2048 - 1827 - 201) / 2
    // = 10.
    EXPECT_EQ(S(GlobalRectFromNSRect(NSRect{21, 1827, 401, 201}, &retina)), S(ShortRect(10, 10, 110, 210)));
    // Left is -1.5 cut to -1, where rounding down would give -2. The height of 1 becomes 0, so top
    // and bottom are both -1.
    EXPECT_EQ(S(GlobalRectFromNSRect(NSRect{-3, 2049, 5, 1}, &retina)), S(ShortRect(-1, -1, -1, 1)));
    // Without a screen: height 0, scale 1.
    EXPECT_EQ(S(GlobalRectFromNSRect(NSRect{1, -30, 10, 20}, nullptr)), S(ShortRect(10, 1, 30, 11)));
}

TEST_F(Screens, MainVirtualAndGreatestOverlap)
{
    EXPECT_EQ(GetMenuBarHeight(), 0);
    EXPECT_EQ(S(Screen_GetMainScreenRect()), S(ShortRect(25, 0, 1024, 1280)));
    EXPECT_EQ(S(Screen_GetGlobalVirtualScreenRect()), S(ShortRect(0, 0, 1024, 2304)));

    ShortRect bounds(1, 2, 3, 4);
    // The result tells whether the main screen was chosen; the bounds are those of the chosen
    // screen without its panel.
    EXPECT_FALSE(Screen_FindBoundsOfGreatestOverlap(ShortRect(100, 1400, 300, 1600), bounds));
    EXPECT_EQ(S(bounds), S(ShortRect(0, 1280, 1000, 2304)));
    // Of the 400 columns 280 lie on the main screen and 120 on the other, so the main one wins.
    EXPECT_TRUE(Screen_FindBoundsOfGreatestOverlap(ShortRect(100, 1000, 300, 1400), bounds));
    EXPECT_EQ(S(bounds), S(ShortRect(25, 0, 1024, 1280)));
    bounds = ShortRect(1, 2, 3, 4);
    // With no overlap the result is false as well but bounds keep their old value, so false alone
    // does not tell that they were set.
    EXPECT_FALSE(Screen_FindBoundsOfGreatestOverlap(ShortRect(-500, -500, -400, -400), bounds));
    EXPECT_EQ(S(bounds), S(ShortRect(1, 2, 3, 4)));

    compat::GetHeadless().SetScreens({});
    EXPECT_EQ(S(Screen_GetMainScreenRect()), S(ShortRect()));
}

TEST_F(Screens, DockedPalettesNarrowTheFreeArea)
{
    SetDockedPalettesProvider([](const void* leftOut) {
        DockedPaletteFrames frames;
        // The palette that reaches furthest counts: right edges 40 and 60 move the free area's
        // left to 60. The bottom palette's top, 990, becomes the area's bottom.
        frames.left = {ShortRect(25, 0, 300, 40), ShortRect(300, 0, 600, 60)};
        if (!leftOut)
            frames.bottom = {ShortRect(990, 200, 1024, 900)};
        return frames;
    });
    EXPECT_EQ(S(Screen_GetRectWithinDockedToolBars()), S(ShortRect(25, 60, 990, 1280)));
    // Only the address serves, as a palette to leave out; the provider then omits the bottom
    // frame, and the area reaches 1024 again.
    int palette = 0;
    EXPECT_EQ(S(Screen_GetRectWithinDockedToolBars(nullptr, nullptr, false, &palette)),
              S(ShortRect(25, 60, 1024, 1280)));
    SetDockedPalettesProvider([](const void*) {
        DockedPaletteFrames frames;
        frames.left = {ShortRect(0, 0, 1024, 1300)};  // wider than the screen: left is lowered to right
        return frames;
    });
    EXPECT_EQ(S(Screen_GetRectWithinDockedToolBars()), S(ShortRect(25, 1280, 1024, 1280)));
}

TEST_F(Screens, ZoomedStates)
{
    // The free area: the main screen's visible frame, its top lowered by the title bar.
    const ShortRect area(25 + kTitleBar, 0, 1024, 1280);
    struct Case {
        const char* name;
        Rect content;
        long width, height;
        ShortRect standard;
        long sizeX, sizeY;
    };
    // The area is 1280 wide and 1024 - 47 = 977 high. A window at left 900 asking for 500 would
    // end at 1400, beyond 1280, so it moves to the area's top left. A width of 0 asks for the
    // whole area, and the height of 77 passed with it is ignored.
    const Case cases[] = {
        {"width 0: the whole area, size untouched", Rect{100, 100, 200, 300}, 0, 77, area, 0, 77},
        {"placed and fitting: keeps its place", Rect{100, 100, 200, 300}, 500, 400, ShortRect(100, 100, 500, 600), 500,
         400},
        {"at (0, 0): never keeps its place", Rect{0, 0, 100, 200}, 500, 400, ShortRect(47, 0, 447, 500), 500, 400},
        {"too large to fit there: the area's top left", Rect{100, 900, 200, 1000}, 500, 400, ShortRect(47, 0, 447, 500),
         500, 400},
        {"larger than the area: cut to the area", Rect{100, 100, 200, 300}, 5000, 4000, area, 1280, 977},
    };
    for (const Case& c : cases) {
        compat::WindowRef window = Window(c.content);
        qk::PointTemplate3D<long> size(c.width, c.height, 0);
        SetMaxSize(window, size);
        EXPECT_EQ(S(FromStandard(window)), S(c.standard)) << c.name;
        EXPECT_EQ(size.x, c.sizeX) << c.name;
        EXPECT_EQ(size.y, c.sizeY) << c.name;
        compat::DisposeWindow(window);
    }

    // The user state is cut to the requested size; zoomed means the standard state's size.
    compat::WindowRef window = Window(Rect{100, 100, 700, 900});
    qk::PointTemplate3D<long> size(300, 200, 0);
    SetMaxSize(window, size);
    // The window keeps its 800 by 600 bounds for now and so is not zoomed; only the saved user
    // state shrinks to 300 by 200.
    EXPECT_EQ(window->UserState(), (Rect{100, 100, 300, 400}));
    EXPECT_FALSE(Wind_IsZoomed(window));
    // Another place but 300 by 200 again: the size alone decides.
    window->SetBounds(Rect{150, 120, 350, 420});
    EXPECT_TRUE(Wind_IsZoomed(window));

    // A controller's window is left alone.
    DocumentController controller(window);
    qk::PointTemplate3D<long> other(0, 0, 0);
    SetMaxSize(window, other);
    EXPECT_EQ(window->StandardState(), (Rect{100, 100, 300, 400}));
}

TEST_F(Screens, ControllerWindowsAndPlainWindows)
{
    compat::WindowRef plain = Window(Rect{100, 100, 200, 300});
    compat::WindowRef driven = Window(Rect{300, 300, 400, 500});
    auto controller = std::make_unique<DocumentController>(driven);
    EXPECT_EQ(GetControllerForCarbonWindow(driven), controller.get());
    EXPECT_EQ(GetControllerForCarbonWindow(plain), nullptr);
    EXPECT_EQ(GetControllerForCarbonWindow(nullptr), nullptr);

    // Moving: a plain window's content goes to the point; a controller's frame goes there, and
    // not at all when h or v is 0.
    Wind_Move(plain, 10, 60, false);
    EXPECT_EQ(S(Wind_GetContentBounds(plain)), S(ShortRect(60, 10, 160, 210)));
    Wind_Move(driven, 0, 50, false);
    Wind_Move(driven, 50, 0, false);
    EXPECT_EQ(S(Wind_GetContentBounds(driven)), S(ShortRect(300, 300, 400, 500)));
    Wind_Move(driven, 400, 500, true);
    EXPECT_EQ(S(Wind_GetStructureBounds(driven)), S(ShortRect(500, 400, 600 + kTitleBar, 600)));
    EXPECT_EQ(compat::ActiveWindow(), driven);

    // Titles, the modified mark and kinds.
    Wind_SetTitle(plain, "Benzène");
    EXPECT_EQ(Wind_GetTitle(plain), "Benzène");
    compat::CFRef<compat::CFStringRef> title(Wind_GetTitleWide(plain));
    EXPECT_EQ(compat::CFStringToUTF8(title.get()), "Benzène");
    EXPECT_EQ(Wind_GetTitleWide(nullptr), nullptr);
    Wind_SetModified(plain, true);
    Wind_SetModified(driven, true);
    EXPECT_TRUE(plain->IsModified());
    EXPECT_TRUE(driven->IsModified());
    Wind_SetWindowKind(plain, 12);
    Wind_SetWindowKind(driven, 12);
    EXPECT_EQ(plain->Kind(), 12);
    EXPECT_EQ(driven->Kind(), 0);
    Wind_Hide(driven);
    EXPECT_TRUE(Wind_IsVisible(driven));

    // The window finder.
    compat::WindowRef found = nullptr;
    EXPECT_EQ(Wind_FindWindow(compat::Point{20, 70}, found), kInContent);
    EXPECT_EQ(found, plain);
    // Points are horizontal first. The content starts at 60 and the title bar covers the 22 pixels
    // above it, so 50 hits the bar.
    EXPECT_EQ(Wind_FindWindow(compat::Point{20, 50}, found), kInDrag);
    EXPECT_EQ(Wind_FindWindow(compat::Point{1000, 1000}, found), kInDesk);
    EXPECT_EQ(found, nullptr);

    // Ordering: behind another window, unless both have controllers.
    compat::WindowRef back = Window(Rect{700, 700, 800, 800});
    {
        DocumentController backController(back);
        compat::SelectWindow(plain);
        Wind_PutBehind(plain, back);
        EXPECT_EQ(compat::GetWindowList(), (std::vector<compat::WindowRef>{back, plain, driven}));
        EXPECT_EQ(compat::ActiveWindow(), plain);
        // Both windows have controllers here, so the order stays as it was and back remains in
        // front.
        Wind_PutBehind(back, driven);
        EXPECT_EQ(compat::GetWindowList().front(), back);
    }
    compat::DisposeWindow(back);

    // Closing leaves a controller's window alone but forgets it either way.
    compat::WindowRef reference = driven;
    // Wind_Close sets its argument to null, so a copy is passed and driven stays usable below.
    Wind_Close(reference);
    EXPECT_EQ(reference, nullptr);
    EXPECT_EQ(compat::GetWindowList().size(), 2u);
    controller.reset();
    EXPECT_EQ(GetControllerForCarbonWindow(driven), nullptr);
    reference = plain;
    Wind_Close(reference);
    EXPECT_EQ(compat::GetWindowList().size(), 1u);
}

TEST_F(Screens, FrontDocumentWindow)
{
    EXPECT_EQ(FrontDocWindow(), nullptr);
    compat::WindowRef document = Window(Rect{100, 100, 200, 200}, compat::WindowClass::Document, 0x0A00001F);
    EXPECT_EQ(FrontDocWindow(), document);
    // Differs from the window above only in the lowest attribute bit, which is enough for it not
    // to count.
    Window(Rect{100, 100, 200, 200}, compat::WindowClass::Document, 0x0A00001E);  // no document set
    Window(Rect{100, 100, 200, 200}, compat::WindowClass::Floating, 0x0A00001F);
    EXPECT_EQ(FrontDocWindow(), document);
    compat::WindowRef driven = Window(Rect{100, 100, 200, 200}, compat::WindowClass::Document, 0);
    DocumentController controller(driven);
    EXPECT_EQ(FrontDocWindow(), driven);
    driven->Hide();
    EXPECT_EQ(FrontDocWindow(), document);
}

TEST_F(Screens, FloatingWindowsHideAndShowAgain)
{
    compat::WindowRef palette = Window(Rect{100, 100, 200, 200}, compat::WindowClass::Floating);
    // Never shown, so showing the floating windows again must not bring it up: only those hidden
    // by the earlier call return.
    compat::WindowRef hidden = compat::CreateNewWindow(compat::WindowClass::Floating, 0, Rect{0, 0, 10, 10});
    compat::WindowRef document = Window(Rect{100, 100, 200, 200});
    ShowHideFloatingWindows(false);
    EXPECT_FALSE(palette->IsVisible());
    EXPECT_TRUE(document->IsVisible());
    ShowHideFloatingWindows(true);
    EXPECT_TRUE(palette->IsVisible());
    EXPECT_FALSE(hidden->IsVisible());
}

TEST_F(Screens, DocumentControlsAskTheDocumentWindowsController)
{
    compat::WindowRef window = Window(Rect{100, 100, 200, 200});
    DocumentController controller(window);
    porttest::PixelPort port(10, 10);
    port->SetNativeWindow(window);
    // The way to the controller runs from the document to its port, from there to the native
    // window and on to that window's controller. A document without a port ends it there.
    model->documentPorts[porttest::DocumentKey(1)] = port.operator->();
    SetDocControls(porttest::DocumentKey(1));
    SetDocControls(porttest::DocumentKey(2));  // no port
    SetDocControls(nullptr);
    EXPECT_EQ(controller.updates, 1);
}

TEST(HelpPages, TopicsWithSpacesOpenWithEscapes)
{
    platformtest::Sandbox sandbox("help");
    std::vector<std::vector<std::string>> launched;
    // The hook writes to launched by reference, so launched is declared first and outlives it.
    platformtest::HooksScope hooks({nullptr, nullptr, [&](const std::vector<std::string>& argv) {
                                        launched.push_back(argv);
                                        return 0;
                                    }});
    OpenHelpURL("Importing a file");
    ASSERT_EQ(launched.size(), 1u);
    const std::string& url = launched[0][1];
    const std::string tail = "/SpecialPurpose/QK%20Zelvane%20Help/default_CSH.htm#MyImport/Importing%20a%20file.htm";
    // Sizes are unsigned, so the subtraction below would wrap for a shorter string; this check
    // ends the test first.
    ASSERT_GE(url.size(), tail.size());
    EXPECT_EQ(url.substr(0, 8), "file:///");
    EXPECT_EQ(url.substr(url.size() - tail.size()), tail);
}

TEST(ImageResources, PngsOfTheImagesFolder)
{
    platformtest::Sandbox sandbox("images");
    EXPECT_EQ(GetImageResource("Missing"), nullptr);
    std::filesystem::create_directories(sandbox.Bundle() / "Images");
    // The file has a PNG signature but no image chunks after it, so decoding has to fail and the
    // result is null.
    platformtest::WriteFile(sandbox.Bundle() / "Images/Broken.png", "\x89PNG\r\n\x1a\n and then nothing");
    EXPECT_EQ(GetImageResource("Broken"), nullptr);
    EXPECT_EQ(GetImageResource("../Images/Broken"), nullptr);
}

class CoreTextGuard : public porttest::PortTest {
protected:
    std::shared_ptr<porttest::TestTextLayout> layout = std::make_shared<porttest::TestTextLayout>();
    porttest::Scoped<ZvTextLayoutService> scoped{ZvServices::TextLayout(), layout};
};

TEST_F(CoreTextGuard, UnicodeTextHasNoLineUntilOneIsAsked)
{
    auto attributes = layout->GetFontAttributesDictionary(CaptionStyleElement());
    StCoreTextGuard guard(std::u16string(u"CH3"), attributes);
    EXPECT_FALSE(guard.HasCachedLine());
    ASSERT_NE(guard.GetCoreTextLine(), nullptr);
    EXPECT_TRUE(guard.HasCachedLine());
    // The same text keeps the cached line; a different text drops it, since the line no longer
    // matches.
    guard.SetCFString(u"CH3");
    EXPECT_TRUE(guard.HasCachedLine());
    guard.SetCFString(u"OH");
    EXPECT_FALSE(guard.HasCachedLine());
}

}  // namespace
