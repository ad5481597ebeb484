#include "BrowserHost.h"

#include "PluginCommands.h"
#include "PluginEvents.h"
#include "PluginGlobals.h"

#include "compatHeadless.h"
#include "compatQuartz.h"

using namespace browser;

namespace {

// An element whose window record carries a drawing context and a clip of its own.
class DrawnElement {
public:
    DrawnElement()
        : element(Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}}, false)
    {
        context = compat::CGBitmapContextCreate(400, 300);
        drawing = NP_CGContext{context, nullptr};
        element.window.window = &drawing;
        element.SetWindow();
        // The browser's next window call gives the clip.
        element.window.clipRect = NPRect{0, 0, 300, 400};
    }
    ~DrawnElement() { compat::CGContextRelease(context); }

    bool Send(std::uint16_t what, std::uint32_t when, std::int16_t v = 0, std::int16_t h = 0,
              std::uint16_t modifiers = 0, std::uint32_t message = 0)
    {
        PluginEventRecord event{what, message, when, v, h, modifiers};
        return Plugin().event(&element.npp, &event) != 0;
    }

    Element element;
    compat::CGContextRef context = nullptr;
    NP_CGContext drawing{};
};

}  // namespace

// The click that gives the focus only focuses: a mouse-down within 2 ticks of the focus gain is
// not passed on.
TEST(PluginEvents, FocusComesFirstAndItsClickIsNotPassedOn)
{
    DrawnElement drawn;
    CZVPlugin* plugin = drawn.element.Instance();
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(drawn.Send(kPluginGetFocus, 100));
    EXPECT_TRUE(plugin->HasFocus());
    EXPECT_EQ(GetLastGetFocusTime(), 100u);
    EXPECT_EQ(GetGlobalPluginDocument(), drawn.element.GetDocument());
    EXPECT_FALSE(drawn.Send(kPluginMouseDown, 102, 50, 50));
    EXPECT_TRUE(drawn.Send(kPluginLoseFocus, 110));
    EXPECT_FALSE(plugin->HasFocus());
    // Unfocused, a click is not taken at all.
    EXPECT_FALSE(drawn.Send(kPluginMouseDown, 200, 50, 50));
}

TEST(PluginEvents, KindsWithoutBehaviourAreNotHandled)
{
    DrawnElement drawn;
    const struct {
        std::uint16_t what;
        bool handled;
    } cases[] = {{kPluginMouseUp, false}, {kPluginKeyUp, false}, {kPluginDisk, false},
                 {kPluginActivate, true}, {20, false},           {40, false}};
    for (const auto& c : cases)
        EXPECT_EQ(drawn.Send(c.what, 10), c.handled) << c.what;
}

// Until the browser gives a clip, every event goes unhandled.
TEST(PluginEvents, NoClipNoEvents)
{
    DrawnElement drawn;
    drawn.element.window.clipRect = NPRect{0, 0, 0, 0};
    EXPECT_FALSE(drawn.Send(kPluginGetFocus, 10));
    EXPECT_FALSE(drawn.element.Instance()->HasFocus());
}

// An update records the browser's transform; a zero-width window only records the clip.
TEST(PluginEvents, UpdateRecordsTheDrawingTransform)
{
    DrawnElement drawn;
    compat::CGContextTranslateCTM(drawn.context, 0, 300);
    compat::CGContextScaleCTM(drawn.context, 1, -1);
    drawn.element.window.width = 0;
    EXPECT_TRUE(drawn.Send(kPluginUpdate, 10));
    EXPECT_EQ(drawn.element.Instance()->GetContextTransform().ty, 0);
    drawn.element.window.width = 400;
    EXPECT_TRUE(drawn.Send(kPluginUpdate, 11));
    EXPECT_EQ(drawn.element.Instance()->GetContextTransform().ty, 300);
    EXPECT_EQ(drawn.element.Instance()->GetContextTransform().d, -1);
}

// A second command while the first still waits is dropped; once it ran, the next one fires.
TEST(PluginCommands, DelayedCommandsRunOneAtATime)
{
    Plugin();
    // A number without a handler, on no document: running it only answers -50.
    constexpr CommandNumber kUnhandled = 0x7FFF0001;
    EXPECT_TRUE(FireDelayedCommand(kUnhandled, nullptr));
    EXPECT_TRUE(IsDelayedCommandPending());
    EXPECT_FALSE(FireDelayedCommand(kUnhandled, nullptr));
    compat::GetHeadless().Advance(0.01);
    EXPECT_FALSE(IsDelayedCommandPending());
    EXPECT_TRUE(FireDelayedCommand(kUnhandled, nullptr));
    compat::GetHeadless().Advance(0.01);
    EXPECT_FALSE(IsDelayedCommandPending());
}
