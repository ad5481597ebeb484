// The application's idle pass (what the status bar, a missing front document, a minimised window
// and a template document leave out) and the background drawing task of clipboard pictures.

#include "DocumentIdle.h"
#include "DrawTask.h"

#include "AppModelTestBed.h"
#include "RecordingClipboardOffer.h"

#include "AppGlobals.h"
#include "CwPict.h"
#include "CwStatusBar.h"
#include "ZvFrontEndService.h"
#include "ZvModelService.h"
#include "ZvToolService.h"

#include "compatTicks.h"

#include <gtest/gtest.h>

#include <list>

namespace {

using namespace testbed;

// Answers the idle pass from plain fields, so a test can change the situation between two passes.
// Without further setup no status bar shows and the window is not minimised.
class IdlePlatform : public TestPlatform {
public:
    bool StatusBarShowing() override { return statusBar; }
    bool IsWindowCollapsed(const compat::Window*) override { return minimised; }
    // The offscreen render asks first thing: whether the progress window is suppressed then.
    int GetMemoryLevel() override
    {
        // The counter is noted before the base class answers, so front() is its value at the first
        // query, and an empty list means that nothing asked for the memory level.
        suppressionSeen.push_back(CwStatusBar::s_SuppressStatusBar);
        return TestPlatform::GetMemoryLevel();
    }
    bool statusBar = false;
    bool minimised = false;
    std::vector<int> suppressionSeen;
};

// With front left null there is no front document. Closing a window just notes the pointer and
// destroys nothing, so a test can still compare it with its own document.
class FrontView : public TestView {
public:
    Document* FrontDocument() override { return front; }
    std::int16_t CloseDocWindow(Document* document) override
    {
        closed.push_back(document);
        return 0;
    }
    Document* front = nullptr;
    std::vector<Document*> closed;
};

class QuietModel : public ZvModelService {
public:
    void ProcessSomeChangedChemistry(Page&) override { }
};

using viewtest::RecordingOffer;

class IdlePass : public ::testing::Test {
protected:
    IdlePass()
    {
        page = &document.NewPage();
        gDocumentList.insert(&document);
    }
    ~IdlePass() override
    {
        // A delivered task can stay queued with a null page, so the loop looks at the page too and
        // ends there. It runs in the destructor body because the members, service slots included,
        // are destroyed after it.
        while (DrawStatusRecMac::Queued() && DrawStatusRecMac::Queued()->GetPage())
            DrawStatusRecMac::Queued()->PutAllOnClipboard(0);
        // The global list holds a bare pointer to a member, which has to go before the member
        // does.
        gDocumentList.erase(&document);
        lValidateObjects = false;
        compat::SetTickCountForTesting(std::nullopt);
    }
    // A queued task of a scratch page with objects.
    std::shared_ptr<RecordingOffer> Queue(Page& scratch)
    {
        auto offer = std::make_shared<RecordingOffer>();
        DrawStatusRecMac::Create(scratch.AllObjects(), {0, 0, 1000, 1000}, offer, std::make_unique<CwPict>(), &scratch);
        return offer;
    }

    TestServices services;
    std::shared_ptr<IdlePlatform> platform = std::make_shared<IdlePlatform>();
    ScopedService<ZvPlatformService> platformSlot{ZvServices::Platform(), platform};
    std::shared_ptr<FrontView> view = std::make_shared<FrontView>();
    ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    ScopedService<ZvModelService> modelSlot{ZvServices::Model(), std::make_shared<QuietModel>()};
    TestDocument document;
    Page* page = nullptr;
    // Scratch documents of queued tasks, kept until the destructor has finished the tasks that
    // still point at their pages.
    std::list<TestDocument> scratches;
    // A std::list does not move its elements, so a reference from an earlier call stays valid when
    // a test asks for a second document.
    TestDocument& Scratch() { return scratches.emplace_back(); }
};

TEST_F(IdlePass, TheStatusBarStopsEverything)
{
    view->front = &document;
    lValidateObjects = true;
    platform->statusBar = true;
    // The flag still set and no undo record closed show that the pass returned before those steps,
    // although there is a front document to work on.
    EXPECT_FALSE(App_IdleTasks(true));
    EXPECT_TRUE(lValidateObjects);
    EXPECT_EQ(services.selections->undoRecordsClosed, 0);
}

TEST_F(IdlePass, WithoutAFrontDocumentOnlyTheTurnsAndTheTaskRun)
{
    lValidateObjects = true;
    TestDocument& scratch = Scratch();
    Page& scratchPage = scratch.NewPage();
    for (int i = 0; i < 2; ++i)
        Make<TestAtom>(scratchPage);
    Queue(scratchPage);
    // With an event waiting, the first pass draws one of the two atoms and returns true for the
    // work left; the second draws the other and returns false. A single atom would be finished in
    // the first pass.
    platform->eventsWaiting = 1;
    EXPECT_TRUE(App_IdleTasks(true)) << "the result follows the drawing task";
    EXPECT_FALSE(lValidateObjects);
    platform->eventsWaiting = 0;
    EXPECT_FALSE(App_IdleTasks(true));
    EXPECT_TRUE(DrawStatusRecMac::Queued()->IsDone());
}

TEST_F(IdlePass, TheOffscreenRenderShowsNoProgressWindow)
{
    view->front = &document;
    App_IdleTasks(true);
    ASSERT_FALSE(platform->suppressionSeen.empty()) << "the image was rendered";
    EXPECT_GT(platform->suppressionSeen.front(), 0);
    EXPECT_EQ(CwStatusBar::s_SuppressStatusBar, 0) << "and shown again afterwards";
}

TEST_F(IdlePass, AMinimisedWindowIsNeitherValidatedNorRendered)
{
    view->front = &document;
    platform->minimised = true;
    lValidateObjects = true;
    EXPECT_FALSE(App_IdleTasks(true)) << "the flag does not count for a minimised window";
    // The flag stays set, so validation is put off and not dropped; a pass without a front
    // document clears it instead.
    EXPECT_TRUE(lValidateObjects);
    EXPECT_EQ(services.selections->undoRecordsClosed, 1) << "the open undo record still closes";
    EXPECT_TRUE(platform->invalidated.empty());
}

TEST_F(IdlePass, OnlyOtherThanTemplateDocumentsIndexBondsFiveAPass)
{
    view->front = &document;
    // Six bonds are one more than a pass takes, so 6 - 5 = 1 stays. The second pass could take
    // that one, and leaves it because the pane height has made this a template document.
    for (int i = 0; i < 6; ++i) {
        auto* a = Make<TestAtom>(*page);
        auto* b = Make<TestAtom>(*page);
        page->BondsAwaitingIndex().insert(Connect(*page, *a, *b));
    }
    Idle();
    EXPECT_EQ(page->BondsAwaitingIndex().size(), 1u);
    document.SetTemplatePaneHeight(40);
    Idle();
    EXPECT_EQ(page->BondsAwaitingIndex().size(), 1u);
}

TEST_F(IdlePass, ASliceEndsOnWaitingEventsButNeverBeforeTheFirstObject)
{
    TestDocument& scratch = Scratch();
    Page& scratchPage = scratch.NewPage();
    for (int i = 0; i < 3; ++i)
        Make<TestAtom>(scratchPage);
    Queue(scratchPage);
    platform->eventsWaiting = 1;
    // The event is already waiting when the slice starts, yet one object is drawn, so the task
    // gets on even under steady input. The next slice resumes with the other two: 1 + 2 = 3.
    DoDrawTask(1);
    DrawStatusRecMac* task = DrawStatusRecMac::Queued();
    EXPECT_EQ(task->GetObjectsDrawn(), 1);
    EXPECT_TRUE(task->IsInterrupted());
    EXPECT_TRUE(IsDrawTaskPending());
    EXPECT_TRUE(IsDocRunning(&scratch));
    platform->eventsWaiting = 0;
    DoDrawTask(1);
    EXPECT_EQ(task->GetObjectsDrawn(), 3);
    EXPECT_TRUE(task->IsDone());
}

TEST_F(IdlePass, ASecondCopyDestroysTheFirstUnfinishedTaskAndItsScratchDocument)
{
    TestDocument& first = Scratch();
    TestDocument& second = Scratch();
    Page& p1 = first.NewPage();
    Page& p2 = second.NewPage();
    Make<TestAtom>(p1);
    Make<TestAtom>(p2);
    // Nothing is drawn between the two calls, so the first task is still unfinished when the
    // second is created.
    Queue(p1);
    Queue(p2);
    EXPECT_EQ(view->closed, std::vector<Document*>{&first});
    EXPECT_TRUE(IsDocRunning(&second));
    EXPECT_FALSE(IsDocRunning(&first));
}

TEST_F(IdlePass, AnEmptySelectionCompletesOnItsFirstSlice)
{
    TestDocument& scratch = Scratch();
    Page& scratchPage = scratch.NewPage();
    auto offer = Queue(scratchPage);
    // There is nothing to draw, but the slice still completes the task and makes the PDF. The log
    // stops there, since copying and inserting belong to the delivery.
    DoDrawTask(1);
    EXPECT_TRUE(DrawStatusRecMac::Queued()->IsDone());
    EXPECT_EQ(offer->log, (std::vector<std::string>{"promises", "pdf"}));
    EXPECT_NE(DrawStatusRecMac::Queued()->GetPicture()->GetPDF(), nullptr);
}

TEST_F(IdlePass, AskingForThePictureFinishesTheDrawingAndDeliversIt)
{
    TestDocument& scratch = Scratch();
    Page& scratchPage = scratch.NewPage();
    for (int i = 0; i < 3; ++i)
        Make<TestAtom>(scratchPage);
    auto offer = Queue(scratchPage);
    platform->eventsWaiting = 1;
    DoDrawTask(1);
    ASSERT_FALSE(DrawStatusRecMac::Queued()->IsDone());
    // One of three atoms is drawn and an event still waits, so finishing on request has to draw
    // the other two without stopping for events.
    EXPECT_EQ(DrawStatusRecMac::ScrapPromiseKeeperProc(0x50444620), 0);  // 'PDF '
    EXPECT_TRUE(DrawStatusRecMac::Queued()->IsDone());
    EXPECT_EQ(DrawStatusRecMac::Queued()->GetPage(), nullptr);
    EXPECT_EQ(offer->log, (std::vector<std::string>{"promises", "pdf", "copy", "insert", "put all"}));
    EXPECT_EQ(view->closed, std::vector<Document*>{&scratch});
    // Another flavour asked for goes to the clipboard data alone.
    EXPECT_EQ(DrawStatusRecMac::ScrapPromiseKeeperProc(0x54455854), 0);  // 'TEXT'
}

}  // namespace
