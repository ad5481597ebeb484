// The quit road and the answers of the save question, with the window layer as a double.
#include "ClosingRoad.h"

#include "AppGlobals.h"
#include "AppModelTestBed.h"
#include "PlatformTestSupport.h"
#include "ZvFrontEndService.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

namespace {

using testbed::TestDocument;

// Closing asks nothing here: each document answers its scripted status and, on 0, leaves the
// list as a closed window would.
class ClosingView : public testbed::TestView {
public:
    // A document without a scripted answer gets 0 and so counts as closed. The list shrinks while
    // DoQuit is working through the documents, so the quit must cope with entries that vanish.
    short MaybeSaveCurDocument(Document* document, int alertId, unsigned long mode, bool close) override
    {
        EXPECT_EQ(alertId, kQuitAction);
        EXPECT_TRUE(close);
        asked.emplace_back(document, mode);
        const short status = answers.count(document) ? answers[document] : 0;
        if (status == 0)
            gDocumentList.erase(document);
        return status;
    }
    // Records the window close that follows a discard or a finished save; it always succeeds.
    short CloseDocWindow(Document* document) override
    {
        closed.push_back(document);
        gDocumentList.erase(document);
        return 0;
    }
    std::vector<std::pair<Document*, unsigned long>> asked;
    std::vector<Document*> closed;
    std::map<Document*, short> answers;
};

class Saves : public testbed::TestShell {
public:
    // A successful save also takes the document off the list, since these saves are made with
    // close set. A nonzero status leaves the list as it was.
    std::int16_t SaveCurrent(Document& document, bool close, bool autosave, std::uint32_t command) override
    {
        EXPECT_TRUE(close);
        EXPECT_FALSE(autosave);
        saved.emplace_back(&document, command);
        if (status == 0)
            gDocumentList.erase(&document);
        return status;
    }
    std::vector<std::pair<Document*, std::uint32_t>> saved;
    std::int16_t status = 0;
};

class ClosingRoadTest : public ::testing::Test {
protected:
    ClosingRoadTest()
    {
        // With the headless backend, alerts are recorded and take their answers from a queue, so
        // no test waits for a user.
        compat::UseHeadlessBackend();
        compat::ClearShownAlerts();
        gQuit = false;
        for (auto* document : {&a, &b, &c}) {
            // Drawn into by another owner: visible without a window of their own.
            document->SetResponsibilityForDrawingEnvironment(false);
            gDocumentList.insert(document);
        }
    }
    ~ClosingRoadTest() override
    {
        // The list holds plain pointers to the fixture's members, so they must leave it before the
        // members are destroyed. Erasing one that is already gone does nothing.
        for (auto* document : {&a, &b, &c})
            gDocumentList.erase(document);
        // Drains answers that a test pushed but no alert used; the next test's first alert would
        // take them otherwise.
        while (compat::GetHeadless().TakeAnswer()) { }
        gQuit = false;
    }

    static constexpr std::uint32_t kAsk = compat::FourCC("ask ");
    static constexpr std::uint32_t kDiscard = compat::FourCC("no  ");

    // The count of unsaved documents takes the place of ^0 in the message.
    platformtest::Strings strings{{{564, "^0 documents have unsaved changes.\x01Review\x01-1\x01Discard"}}};
    testbed::TestServices services;
    std::shared_ptr<ClosingView> view = std::make_shared<ClosingView>();
    std::shared_ptr<Saves> saves = std::make_shared<Saves>();
    // Declared after services, so that these doubles take the slots last and are removed first.
    testbed::ScopedService<ZvViewService> m_view{ZvServices::View(), view};
    testbed::ScopedService<ZvShellService> m_shell{ZvServices::Shell(), saves};
    // Declared last and so destroyed first, while the service slots are still filled.
    TestDocument a, b, c;
};

TEST_F(ClosingRoadTest, NothingUnsavedClosesAllWithoutAlert)
{
    EXPECT_EQ(DoQuit(kAsk, true), 0);
    // Unmodified documents go through the view's close too, so all three are asked.
    EXPECT_EQ(view->asked.size(), 3u);
    EXPECT_TRUE(compat::ShownAlerts().empty());
    EXPECT_TRUE(gQuit);
}

TEST_F(ClosingRoadTest, OneUnsavedDocumentGetsItsOwnQuestionOnly)
{
    // With a single unsaved document there is no summary alert, and the mode given to DoQuit is
    // passed on unchanged.
    b.SetModifiedFlag(true);
    EXPECT_EQ(DoQuit(kAsk, true), 0);
    EXPECT_TRUE(compat::ShownAlerts().empty());
    for (const auto& [document, mode] : view->asked)
        EXPECT_EQ(mode, kAsk);
}

TEST_F(ClosingRoadTest, TwoUnsavedAskOnceWithTheCount)
{
    a.SetModifiedFlag(true);
    b.SetModifiedFlag(true);
    compat::GetHeadless().PushAnswer(3);  // discard all
    EXPECT_EQ(DoQuit(kAsk, true), 0);
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_EQ(compat::ShownAlerts()[0].message, "2 documents have unsaved changes.");
    ASSERT_EQ(view->asked.size(), 3u);
    // The answer replaces the mode for the whole quit: the unmodified c is closed with kDiscard
    // too.
    for (const auto& [document, mode] : view->asked)
        EXPECT_EQ(mode, kDiscard);
    EXPECT_TRUE(gQuit);
}

TEST_F(ClosingRoadTest, CancellingTheAlertClosesNothing)
{
    a.SetModifiedFlag(true);
    b.SetModifiedFlag(true);
    compat::GetHeadless().PushAnswer(2);
    // Cancelling returns -128 before the first document is asked, so nothing is half closed.
    EXPECT_EQ(DoQuit(kAsk, true), -128);
    EXPECT_TRUE(view->asked.empty());
    EXPECT_FALSE(gQuit);
}

TEST_F(ClosingRoadTest, HiddenDocumentsDoNotCount)
{
    a.SetModifiedFlag(true);
    b.SetModifiedFlag(true);
    // Two documents are modified, but b is hidden; the count is 1 and the summary alert does not
    // appear.
    b.SetResponsibilityForDrawingEnvironment(true);  // no window: not shown
    EXPECT_EQ(DoQuit(kAsk, true), 0);
    EXPECT_TRUE(compat::ShownAlerts().empty());
}

// The template manager edits b's template; the front end shows a greeting.
class EditedTemplates : public ZvTemplateService {
public:
    // Compares addresses; while edited is null, no document matches.
    bool IsTemplateBeingEdited(const Document& document) override { return &document == edited; }
    const Document* edited = nullptr;
};
class Greeting : public ZvFrontEndService {
public:
    void App_CloseGreeting() override { ++closed; }
    int closed = 0;
};

TEST_F(ClosingRoadTest, ATemplateBeingEditedCountsAndTheBackgroundWorkEndsFirst)
{
    auto templates = std::make_shared<EditedTemplates>();
    auto greeting = std::make_shared<Greeting>();
    testbed::ScopedService<ZvTemplateService> templateSlot{ZvServices::Templates(), templates};
    testbed::ScopedService<ZvFrontEndService> frontEndSlot{ZvServices::FrontEnd(), greeting};
    a.SetModifiedFlag(true);
    b.SetModifiedFlag(true);
    // Hidden as in the test before, but counted this time because its template is being edited: a
    // and b make 2.
    b.SetResponsibilityForDrawingEnvironment(true);  // no window of its own
    b.SetTemplatePaneHeight(40);
    templates->edited = &b;
    compat::GetHeadless().PushAnswer(2);
    EXPECT_EQ(DoQuit(kAsk, true), -128);
    ASSERT_EQ(compat::ShownAlerts().size(), 1u);
    EXPECT_EQ(compat::ShownAlerts()[0].message, "2 documents have unsaved changes.");
    // The drawing tasks are completed and the greeting is closed even though the quit is then
    // cancelled.
    EXPECT_EQ(view->drawTaskCompletions, 1);
    EXPECT_EQ(greeting->closed, 1);

    templates->edited = nullptr;  // a template nobody edits counts as any hidden document
    // Now only a counts, so no second alert appears and no answer needs to be pushed.
    EXPECT_EQ(DoQuit(kAsk, true), 0);
    EXPECT_EQ(compat::ShownAlerts().size(), 1u);
}

TEST_F(ClosingRoadTest, ADocumentThatStaysOpenStopsTheQuit)
{
    view->answers[&b] = -128;
    // The flag marks a quit in progress; a call made meanwhile returns 0 without asking any
    // document.
    gInDoQuit = true;
    EXPECT_EQ(DoQuit(kAsk, true), 0);  // nested: nothing
    gInDoQuit = false;
    EXPECT_TRUE(view->asked.empty());
    EXPECT_EQ(DoQuit(kAsk, true), -128);
    EXPECT_FALSE(gQuit);
    // Nothing is said of a and c: whether they were closed before b refused depends on the list's
    // order.
    EXPECT_TRUE(gDocumentList.count(&b));
}

TEST_F(ClosingRoadTest, AnswersOfTheSaveQuestion)
{
    // Letters stand for the question's commands in either case, as 'd' and 'Y' show; a letter
    // without a command gives 0.
    EXPECT_EQ(SaveQuestionCommandForKey('d'), 3);
    EXPECT_EQ(SaveQuestionCommandForKey('Y'), 1);
    EXPECT_EQ(SaveQuestionCommandForKey('x'), 0);

    EXPECT_EQ(FinishSaveQuestion(&a, 2, kCloseAction), -128);  // cancel keeps it
    EXPECT_TRUE(gDocumentList.count(&a));
    // Command 3 discards: the window is closed through the view and nothing is saved.
    EXPECT_EQ(FinishSaveQuestion(&a, SaveQuestionCommandForKey('d'), kCloseAction), 0);
    EXPECT_EQ(view->closed, (std::vector<Document*>{&a}));
    EXPECT_TRUE(saves->saved.empty());
    EXPECT_EQ(FinishSaveQuestion(&b, SaveQuestionCommandForKey('s'), kCloseAction), 0);
    ASSERT_EQ(saves->saved.size(), 1u);
    // The save is passed to the shell with command number 15.
    EXPECT_EQ(saves->saved[0].second, 15u);
    EXPECT_FALSE(gQuit);
}

TEST_F(ClosingRoadTest, SavingDuringAQuitGoesOnOnlyWhenTheSaveSucceeds)
{
    saves->status = -36;
    // The error of the failed save is returned as it is, and the quit does not go on to the other
    // documents.
    EXPECT_EQ(FinishSaveQuestion(&a, 1, kQuitAction), -36);
    EXPECT_TRUE(view->asked.empty());
    EXPECT_FALSE(gQuit);

    saves->status = 0;
    // The successful save takes a off the list, and the quit then resumes with b and c.
    EXPECT_EQ(FinishSaveQuestion(&a, 1, kQuitAction), 0);
    EXPECT_EQ(view->asked.size(), 2u);  // the other two
    EXPECT_TRUE(gQuit);
}

TEST_F(ClosingRoadTest, AfterASaveForClosing)
{
    // CheckDocSaved answers 0 in all three cases here; a failure is seen in status, which it
    // leaves at -36.
    std::int16_t status = 0;
    EXPECT_EQ(CheckDocSaved(&a, status, false), 0);
    EXPECT_EQ(view->closed, (std::vector<Document*>{&a}));
    status = -36;  // a failed save keeps the window
    EXPECT_EQ(CheckDocSaved(&b, status, false), 0);
    EXPECT_EQ(status, -36);
    status = 0;
    EXPECT_EQ(CheckDocSaved(&b, status, true), 0);  // the caller closes it itself
    // Still just a: neither the failed save nor the call with true closed b.
    EXPECT_EQ(view->closed.size(), 1u);
}

TEST_F(ClosingRoadTest, TheQuestionNamesTheDocumentWithoutItsMark)
{
    a.SetName("Benzene *");
    a.SetModifiedFlag(true);
    EXPECT_EQ(SaveQuestionTitle(a), "Benzene");
    b.SetName("Plain *");
    // The ending is cut only from a modified document's title; here it belongs to the name itself.
    EXPECT_EQ(SaveQuestionTitle(b), "Plain *");
}

// The template editor showing b puts the save question itself.
class AskingTemplates : public ZvTemplateService {
public:
    // Returning true means that the editor has taken over the question.
    bool AskTemplateEditorToSave(Document& document, bool quitting) override
    {
        asked.emplace_back(&document, quitting);
        return &document == editing;
    }
    const Document* editing = nullptr;
    std::vector<std::pair<Document*, bool>> asked;
};

TEST_F(ClosingRoadTest, ATemplateInItsEditorIsAskedThroughTheEditor)
{
    auto templates = std::make_shared<AskingTemplates>();
    testbed::ScopedService<ZvTemplateService> templateSlot{ZvServices::Templates(), templates};
    templates->editing = &b;
    b.SetModifiedFlag(true);
    // The question is the editor's: the shell shows nothing and the close waits for its answer.
    EXPECT_EQ(AskToSaveDocument(&b, kCloseAction), kAnswerCancel);
    EXPECT_EQ(AskToSaveDocument(&b, kQuitAction), kAnswerCancel);
    // The flag follows the action: false for a close, true for a quit.
    EXPECT_EQ(templates->asked, (std::vector<std::pair<Document*, bool>>{{&b, false}, {&b, true}}));
    EXPECT_TRUE(compat::ShownAlerts().empty());
    EXPECT_TRUE(gDocumentList.count(&b));
    EXPECT_TRUE(saves->saved.empty());
}

// Closing every window of a kind: each window's close is asked in turn from the given one, and
// the first that refuses stops the rest.
class RefusingView : public testbed::TestView {
public:
    // Records the request without disposing of the window, so the window list stays the same
    // between the calls below.
    short CloseMyWindow(compat::Window* window) override
    {
        asked.push_back(window);
        return window == refusing ? -128 : 0;
    }
    std::vector<compat::Window*> asked;
    compat::Window* refusing = nullptr;
};

TEST(ClosingAllWindows, StopsAtTheFirstWindowThatStaysOpen)
{
    compat::UseHeadlessBackend();
    testbed::TestServices services;
    auto view = std::make_shared<RefusingView>();
    testbed::ScopedService<ZvViewService> slot{ZvServices::View(), view};
    std::vector<compat::WindowRef> windows;
    for (int i = 0; i < 4; ++i) {
        windows.push_back(compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{40, 40, 300, 300}));
        windows.back()->SetKind(i == 2 ? 12 : 8);  // the third is of another kind
    }
    // The expected order is taken from the window list itself, not from the order of creation.
    const std::vector<compat::WindowRef> order = compat::GetWindowList();
    ASSERT_EQ(order.size(), 4u);
    std::vector<compat::WindowRef> sameKind;
    for (compat::WindowRef w : order)
        if (w->Kind() == 8)
            sameKind.push_back(w);
    // Three windows share kind 8, and the one of kind 12 must not be asked.
    EXPECT_EQ(CloseAllWindows(order[0]), 0);
    EXPECT_EQ(view->asked, std::vector<compat::Window*>(sameKind.begin(), sameKind.end()));

    view->asked.clear();
    // The second of the three refuses, so its -128 is returned and the third is never asked.
    view->refusing = sameKind[1];
    EXPECT_EQ(CloseAllWindows(order[0]), -128);
    EXPECT_EQ(view->asked, (std::vector<compat::Window*>{sameKind[0], sameKind[1]}));
    EXPECT_EQ(CloseAllWindows(nullptr), 0);
    // The view double closes nothing, so the test disposes of the windows itself; otherwise they
    // would stay in the list for later tests.
    for (compat::WindowRef w : windows)
        compat::DisposeWindow(w);
}

}  // namespace
