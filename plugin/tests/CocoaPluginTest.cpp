// The layer-backed instance: drawing model negotiation, the layer tree handed to the browser,
// the document made on the first usable window, and the browser's Cocoa event records (replayed
// one at a time, or handled at once) reaching the scroll frame and the document layer.

#include "BrowserHost.h"

#include "CocoaNetscapePlugin.h"
#include "PluginToolTips.h"
#include "ScrollFrameLayer.h"
#include "ZVDocumentLayer.h"

#include "CwModal.h"
#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "ZvSelection.h"

#include "compatHeadless.h"

#include <gtest/gtest.h>

#include <vector>

using namespace browser;

namespace {

// Drives a layer-backed plug-in instance through the same entry points a browser calls, and checks
// what it does to the layers, the document and the recorded browser state. The fixture changes the
// shared browser answers, then makes an element without a window, so a test decides when the layer
// is requested and when the window arrives. Key events may wait for the headless clock, so a test
// that depends on a replay moves that clock on before checking its result. The browser state
// outlives a test, which is why the answers are put back at the end.
class CocoaPlugin : public ::testing::Test {
protected:
    CocoaPlugin()
    {
        // Loads the plug-in before the answers change, so the one-time set-up does not depend on
        // this fixture's settings.
        Plugin();
        // Both answers must be in place before the element is made, since the kind of instance is
        // settled then.
        Browser().cocoa = true;
        Browser().coreAnimation = true;
        // The false holds the window back, leaving room to ask for the layer first or to try an
        // unusable size.
        element = std::make_unique<Element>(Attributes{{"WIDTH", "400"}, {"HEIGHT", "300"}}, false);
        // Gives null when another kind of instance was made, so the tests check it before use.
        instance = dynamic_cast<CZVCocoaNetscapePlugin*>(element->Instance());
    }
    ~CocoaPlugin() override
    {
        // The element goes first, so the instance is destroyed under the answers it was made with;
        // left to the member's own destruction, it would go after they were reset.
        element.reset();
        Browser().cocoa = false;
        Browser().coreAnimation = false;
    }

    ScrollFrameLayer* AskForLayer()
    {
        void* layer = nullptr;
        EXPECT_EQ(Plugin().getvalue(&element->npp, NPPVpluginCoreAnimationLayer, &layer), NPERR_NO_ERROR);
        return static_cast<ScrollFrameLayer*>(layer);
    }

    bool Send(const NPCocoaEvent& event)
    {
        // The entry point answers with a number, where zero means the event was not handled.
        return Plugin().event(&element->npp, const_cast<NPCocoaEvent*>(&event)) != 0;
    }

    static NPCocoaEvent Mouse(NPCocoaEventType type, double x, double y, int clicks = 1, int button = 0)
    {
        // Zeroed first, so the scroll deltas are 0 unless a test sets them.
        NPCocoaEvent event{};
        event.type = type;
        event.data.mouse.pluginX = x;
        event.data.mouse.pluginY = y;
        event.data.mouse.clickCount = clicks;
        event.data.mouse.buttonNumber = button;
        return event;
    }
    static NPCocoaEvent Key(const char16_t* text)
    {
        NPCocoaEvent event{};
        event.type = NPCocoaEventKeyDown;
        // Only the pointer is stored, so the text must live until a replay has run; string
        // literals do.
        event.data.key.characters = text;
        event.data.key.charactersIgnoringModifiers = text;
        return event;
    }

    std::unique_ptr<Element> element;
    // Borrowed from the element and dangling once that is reset.
    CZVCocoaNetscapePlugin* instance = nullptr;
};

TEST_F(CocoaPlugin, BrowsersWithLayersGetTheLayerInstanceAndItsTree)
{
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->DrawingModel(), NPDrawingModelCoreAnimation);
    ScrollFrameLayer* frame = AskForLayer();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->ContentLayer(), nullptr);
    EXPECT_EQ(frame->ContentLayer(), instance->GetContentLayer().get());
    EXPECT_TRUE(instance->GetDocumentLayer()->ExcludeDocumentMargins());
    // A second request makes a new frame that takes the document layer over.
    ScrollFrameLayer* second = AskForLayer();
    EXPECT_NE(second, frame);
    EXPECT_EQ(second->ContentLayer(), instance->GetContentLayer().get());
    void* other = nullptr;
    // A refused request must also leave the output pointer null.
    EXPECT_NE(instance->GetValue(NPPVpluginWindowSize, &other), NPERR_NO_ERROR);
    EXPECT_EQ(other, nullptr);
}

TEST_F(CocoaPlugin, TheFirstUsableWindowMakesTheDocument)
{
    ASSERT_NE(instance, nullptr);
    ScrollFrameLayer* frame = AskForLayer();
    // A width of 0 with a height of 300 is not usable, so no document may appear yet.
    element->window.width = 0;
    element->SetWindow();
    EXPECT_EQ(instance->GetDocument(), nullptr);
    element->window.width = 400;
    element->SetWindow();
    Document* document = instance->GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(instance->GetDocumentLayer()->ZVDocument(), document);
    EXPECT_EQ(instance->Bounds().right, 400);
    EXPECT_EQ(instance->Bounds().bottom, 300);
    EXPECT_EQ(frame->Frame().size.width, 400);
    EXPECT_NE(document->GetHScrollBar(), nullptr);
    // The frame composites the document's page inside it.
    compat::CGContextRelease(compat::CALayer::RenderToBitmap(*frame));
    // The bitmap is released unread: rendering matters only for making the page layer and raising
    // its draw count.
    ASSERT_NE(instance->GetDocumentLayer()->PageLayer(), nullptr);
    EXPECT_GT(instance->GetDocumentLayer()->PageLayer()->Frame().size.width, 0);
    EXPECT_GT(instance->GetDocumentLayer()->PageLayer()->DrawCount(), 0);
    // A later window changes neither the bounds nor the document.
    element->window.width = 500;
    element->SetWindow();
    EXPECT_EQ(instance->Bounds().right, 400);
    EXPECT_EQ(instance->GetDocument(), document);
}

TEST_F(CocoaPlugin, AStreamedFileLandsInTheLayersDocumentAtTheOrigin)
{
    ASSERT_NE(instance, nullptr);
    AskForLayer();
    element->SetWindow();
    Document* document = instance->GetDocument();
    ASSERT_NE(document, nullptr);
    platformtest::TempFolder folder("plugin-cocoa-stream");
    platformtest::WriteFile(folder / "benzene.mol", kBenzeneMolfile);
    element->Deliver("http://example.org/benzene.mol", "chemical/x-mdl-molfile", (folder / "benzene.mol").string());
    EXPECT_FALSE(document->GetMainPage()->AllObjects().GetObjectsRect().IsNull(1e-10)) << "the file was read";
    EXPECT_EQ(document->GetMainPage()->GetScale()->documentOrigin.x, 0);
    EXPECT_EQ(document->GetMainPage()->GetScale()->documentOrigin.y, 0);
}

TEST_F(CocoaPlugin, KeyEventsAreReplayedOneAtATimeAfterTheBrowsersCall)
{
    ASSERT_NE(instance, nullptr);
    AskForLayer();
    element->SetWindow();
    ASSERT_NE(instance->GetDocument(), nullptr);
    std::vector<ProcessSerialNumber> madeFront;
    GetPluginFrontProcess().set = [&](const ProcessSerialNumber& process) { madeFront.push_back(process); };
    // Declared after the vector, so it is destroyed first and the hook never outlives the list it
    // captures by reference.
    struct Restore {
        ~Restore() { ResetPluginFrontProcess(); }
    } restore;
    EXPECT_TRUE(Send(Key(u"a")));
    EXPECT_TRUE(CZVCocoaNetscapePlugin::IsEventReplayPending());
    EXPECT_TRUE(madeFront.empty()) << "nothing was pending yet";
    // The second is dropped but still answered as handled; any event while one waits brings the
    // host to the front, the wheel too.
    EXPECT_TRUE(Send(Key(u"b")));
    EXPECT_TRUE(Send(Mouse(NPCocoaEventScrollWheel, 10, 10)));
    // One entry for the dropped key and one for the wheel; the first key added none.
    EXPECT_EQ(madeFront, (std::vector<ProcessSerialNumber>{kCurrentProcess, kCurrentProcess}));
    // Moving the headless clock on lets the waiting key be replayed, which frees the slot.
    compat::GetHeadless().Advance(0.05);
    EXPECT_FALSE(CZVCocoaNetscapePlugin::IsEventReplayPending());
    EXPECT_TRUE(Send(Mouse(NPCocoaEventScrollWheel, 10, 10)));
    EXPECT_EQ(madeFront.size(), 2U) << "free again: no more bringing forward";
}

TEST_F(CocoaPlugin, ADragIsReportedOnceAndEndsWithAWholeRedraw)
{
    ASSERT_NE(instance, nullptr);
    AskForLayer();
    element->SetWindow();
    auto* view = dynamic_cast<CZVCoreAnimationPluginView*>(instance->GetView());
    ASSERT_NE(view, nullptr);
    // Drops rectangles recorded earlier, so the last one checked below comes from this drag.
    Browser().invalidated.clear();

    EXPECT_TRUE(Send(Mouse(NPCocoaEventMouseDragged, 50, 60)));
    EXPECT_TRUE(view->IsDragging());
    EXPECT_TRUE(Send(Mouse(NPCocoaEventMouseDragged, 70, 80)));
    // The second drag at 70, 80 must not move the start away from 50, 60.
    EXPECT_FLOAT_EQ(view->DownPoint().x, 50) << "the first drag point is the start";
    EXPECT_TRUE(Send(Mouse(NPCocoaEventMouseUp, 70, 80)));
    compat::GetHeadless().Advance(0.05);
    EXPECT_FALSE(view->IsDragging());
    ASSERT_FALSE(Browser().invalidated.empty());
    // The rectangle reaches far beyond the 400 wide window, so the whole element is redrawn.
    EXPECT_EQ(Browser().invalidated.back().right, 32767);

    // Events before a document exists, or of unknown kinds, are refused.
    NPCocoaEvent unknown{};
    unknown.type = static_cast<NPCocoaEventType>(40);
    // Goes straight to the view, so the refusal is the view's own answer.
    EXPECT_FALSE(view->HandleCocoaEvent(&unknown));
}

TEST_F(CocoaPlugin, WindowFocusFollowsTheEventAndTheWheelScrollsAtOnce)
{
    ASSERT_NE(instance, nullptr);
    AskForLayer();
    element->SetWindow();
    NPCocoaEvent focus{};
    focus.type = NPCocoaEventWindowFocusChanged;
    focus.data.focus.hasFocus = true;
    EXPECT_TRUE(Send(focus));
    EXPECT_TRUE(instance->IsInFrontWindow());
    NPCocoaEvent wheel = Mouse(NPCocoaEventScrollWheel, 10, 10);
    wheel.data.mouse.deltaY = 2.7;
    EXPECT_TRUE(Send(wheel));
    // Read without moving the clock, so a waiting wheel event would still show here.
    EXPECT_FALSE(CZVCocoaNetscapePlugin::IsEventReplayPending()) << "the wheel is not replayed";
}

}  // namespace
