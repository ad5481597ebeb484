/*
 * Checks how choosing a tool and the Tab command change the current tool, the lassos and text
 * editing, and how the front-end service passes its calls on to the tracking model and the
 * greeting closer. The fixture puts two recording documents with headless windows into the global
 * document list and a recorder into the text service slot, so effects are read from recorded calls
 * and the tool getters. Tool state is global and is therefore reset before and after the tests
 * that use it; the front-end tests put the earlier service back.
 */
#include "ToolSelection.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "Page.h"
#include "TrackingStatistics.h"
#include "ZvFrontEndService.h"
#include "ZvTextObjectService.h"

#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

namespace {

// Notes the document whose editing is to end and does nothing else, so an empty list means that
// editing went on. The pointers are compared, not owned.
class EditingTexts : public ZvTextObjectService {
public:
    void EndDocumentEditing(Document& document) override { ended.push_back(&document); }
    std::vector<Document*> ended;
};

// A text that goes into editing and chooses the text tool as its palette tool, as captions do.
class EditableText : public testbed::TestText {
public:
    using testbed::TestText::TestTextOf;
    // The base class is not called; the count alone tells the test that the text was opened.
    void Select() override { ++selections; }
    void SetPaletteTool() const override { SetLastTool(kTextTool, 0); }
    int selections = 0;
};

// Two documents with windows in the open-document list, each with a main page.
class ToolSelection : public ::testing::Test {
protected:
    ToolSelection()
    {
        // The backend has to be in place before windows are created on it. The reset gives the
        // starting tool the tests build on: the bond tool with subtype 1.
        compat::UseHeadlessBackend();
        ResetCurrentToolForTesting();
        for (testbed::TestDocument* document : {&front, &other}) {
            document->NewPage();
            windows.push_back(compat::CreateNewWindow(compat::WindowClass::Document, 0, {40, 40, 300, 400}));
            document->SetWindow(windows.back());
            gDocumentList.insert(document);
        }
    }
    ~ToolSelection() override
    {
        // The documents are members that die with the fixture, so they must leave the global list
        // here, and they let go of their windows before the windows are disposed.
        for (testbed::TestDocument* document : {&front, &other}) {
            gDocumentList.erase(document);
            document->SetWindow(nullptr);
        }
        for (compat::WindowRef window : windows)
            compat::DisposeWindow(window);
        ResetCurrentToolForTesting();
    }

    static int Count(const testbed::TestDocument& document, const std::string& call)
    {
        // Counts exact matches over everything the document has recorded. Nothing is cleared
        // between steps, so a later count in the same test is a running total.
        return static_cast<int>(std::count(document.calls.begin(), document.calls.end(), call));
    }
    Page& PageOf(testbed::TestDocument& document) { return *document.GetMainPage(); }

    testbed::TestServices services;
    std::shared_ptr<EditingTexts> texts = std::make_shared<EditingTexts>();
    // Initialised from texts, so it must stay declared after it. The documents come later and are
    // destroyed first, while the recorder is still in the slot.
    testbed::ScopedService<ZvTextObjectService> textSlot{ZvServices::TextObjects(), texts};
    testbed::TestDocument front;
    testbed::TestDocument other;
    std::vector<compat::WindowRef> windows;
};

TEST_F(ToolSelection, ReselectingTheToolKeepsEditingButStillDropsEveryLasso)
{
    // The lassoed object is in the document that is not passed to the call, so its dropped lasso
    // shows that the open-document list is walked.
    testbed::Make<testbed::TestObject>(PageOf(other))->SetLassoed(true);
    ZvToolBar::SelectNewTool(&front, kBondTool, 1, false);
    EXPECT_TRUE(texts->ended.empty()) << "same tool and subtype: editing goes on";
    EXPECT_EQ(Count(other, "NothingLassoed"), 1) << "a drawing tool drops the lasso of every window";
    EXPECT_EQ(Count(front, "NothingLassoed"), 0) << "nothing was lassoed there";

    ZvToolBar::SelectNewTool(&front, kChainTool, 0, false);
    EXPECT_EQ(texts->ended, std::vector<Document*>{&front});
    EXPECT_EQ(GetCurrentTool(), kChainTool);
    EXPECT_EQ(GetLastTool(), kChainTool);
    EXPECT_EQ(GetCurrentCursor(), 302);
}

TEST_F(ToolSelection, TheSelectionToolKeepsALassoAndRemembersItsSubtype)
{
    testbed::Make<testbed::TestObject>(PageOf(front))->SetLassoed(true);
    ZvToolBar::SelectNewTool(&front, kSelectionTool, 1, false);
    EXPECT_EQ(Count(front, "NothingLassoed"), 0) << "the lasso stays";
    EXPECT_EQ(GetLastTool(), kBondTool) << "the selection tool is never the last tool";
    ZvToolBar::SelectNewTool(&front, kBondTool, 1, false);
    EXPECT_EQ(Count(front, "NothingLassoed"), 2) << "every window's lasso, then the document's";
    ZvToolBar::SelectNewTool(&front, kSelectionTool, -1, false);
    EXPECT_EQ(GetCurrentToolSubType(), 1) << "-1: the selection tool's last subtype";
}

TEST_F(ToolSelection, TabLassoesWhatWasJustDrawnAndReturnsToTheDrawingTool)
{
    ZvToolBar::SelectNewTool(&front, kBondTool, 5, false);
    auto* drawn = testbed::Make<testbed::TestObject>(PageOf(front));
    // DoCommandTab takes what was just drawn from this set, so the test enters the object by hand.
    front.NewObjects().insert(drawn);
    DoCommandTab(&front);
    EXPECT_EQ(GetCurrentTool(), kSelectionTool);
    EXPECT_TRUE(drawn->GetSelectedSet().IsAll()) << "autoLasso is on";

    DoCommandTab(&front);
    EXPECT_EQ(GetCurrentTool(), kBondTool);
    EXPECT_EQ(GetCurrentToolSubType(), 5);

    // With the preference off the objects stay as they are.
    services.preferences->SetPrefBool("autoLasso", false);
    // The tool is the bond tool again, so the next Tab goes the same way as the first one.
    // Clearing the lasso first makes the result depend on that Tab alone.
    drawn->SetLassoed(false);
    DoCommandTab(&front);
    EXPECT_FALSE(drawn->GetSelectedSet().IsAll());
}

TEST_F(ToolSelection, TabWithOneTextLassoedEditsItWithItsOwnTool)
{
    ZvToolBar::SelectNewTool(&front, kSelectionTool, 0, false);
    auto* text = testbed::Make<EditableText>(PageOf(front));
    // Choosing the selection tool left the last tool at bond, so the text tool expected below can
    // come only from the text's own SetPaletteTool.
    text->SetLassoed(true);
    DoCommandTab(&front);
    EXPECT_EQ(GetCurrentTool(), kTextTool);
    EXPECT_EQ(GetCurrentCursor(), 304);
    EXPECT_GE(text->selections, 1) << "the text opens for editing";
    EXPECT_TRUE(front.NewObjects().count(text));
}

TEST_F(ToolSelection, WithoutADocumentOnlyTheToolChanges)
{
    ZvToolBar::SelectNewTool(nullptr, kRingTool, 12, true);
    EXPECT_EQ(GetCurrentTool(), kRingTool);
    // Ring subtypes carry two facts: 12 is read back as ring code 6 with aromatic on.
    EXPECT_EQ(GetRingCode(), 6);
    EXPECT_TRUE(GetDoAromatic());
    EXPECT_TRUE(texts->ended.empty());
    DoCommandTab(nullptr);
    EXPECT_EQ(GetCurrentTool(), kRingTool);
}

// The front end answers the info palette's questions from the one tracking statistics model.
TEST(FrontEndServices, TheTrackingStatisticsAreAnsweredFromTheInfoPalettesModel)
{
    testbed::TestServices services;
    // Install hands back the service it replaces. Keeping it allows the slot to be restored at the
    // end for other tests.
    const auto previous = ZvServices::FrontEnd().Install(nullptr);
    InstallFrontEndServices();
    ZvFrontEndService& frontEnd = ZvServices::FrontEnd().Get();
    // The vertical value comes first in the rectangle: 20 reads back as cursorY and 10 as cursorX.
    MouseSelectionTrackingStatistics::SUpdate({20, 10, 20, 10}, {}, {}, MouseSelectionTrackingStatistics::kCursor);
    EXPECT_FALSE(frontEnd.MouseSelectionTrackingStatistics_SIsHeld());
    EXPECT_DOUBLE_EQ(frontEnd.MouseSelectionTrackingStatistics_SGetValueForPath("tracking.cursorX").AsDouble(), 10);
    EXPECT_DOUBLE_EQ(frontEnd.MouseSelectionTrackingStatistics_SGetValueForPath("tracking.cursorY").AsDouble(), 20);
    MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle({0, 0, 0}, {30, 40, 0});
    EXPECT_TRUE(frontEnd.MouseSelectionTrackingStatistics_SIsHeld());
    frontEnd.MouseSelectionTrackingStatistics_SUpdateSize(120, 80);
    EXPECT_DOUBLE_EQ(MouseSelectionTrackingStatistics::SGetValueForPath("tracking.selectionWidth").AsDouble(), 120);
    MouseSelectionTrackingStatistics::SUpdate({}, {}, {}, 0);  // released again for the next tests
    ZvServices::FrontEnd().Install(previous);
}

int sGreetingCloses = 0;

// Closing the greeting window goes to what the start-up handed in; without it there is nothing to
// close and nothing fails.
TEST(FrontEndServices, ClosingTheGreetingGoesToTheHandedCloser)
{
    testbed::TestServices services;
    const auto previous = ZvServices::FrontEnd().Install(nullptr);
    InstallFrontEndServices();
    EXPECT_NO_THROW(ZvServices::FrontEnd()->App_CloseGreeting());
    // Installing again replaces the service without a closer. Two closings count two, so the
    // closer is not used up by its first call.
    InstallFrontEndServices([] { ++sGreetingCloses; });
    ZvServices::FrontEnd()->App_CloseGreeting();
    ZvServices::FrontEnd()->App_CloseGreeting();
    EXPECT_EQ(sGreetingCloses, 2);
    ZvServices::FrontEnd().Install(previous);
}

}  // namespace
