// The caption menu's "editSelectedText": what it edits, when it is enabled, and the R-group logic
// dialog it opens for an R-logic text.

#include "ContextCommands.h"
#include "ContextTestKit.h"

#include "AltGroupObject.h"
#include "IdleTimer.h"
#include "RLogicDialog.h"
#include "RLogicObject.h"
#include "TextObjectServices.h"
#include "UndoTestKit.h"
#include "ViewServices.h"
#include "ZVAtom.h"
#include "ZVText.h"
#include "ZvQueryService.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"

#include "compatDialogs.h"
#include "compatHeadless.h"
#include "compatInput.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>

namespace {

using namespace contextmenu;

constexpr CommandNumber kEditSelectedText = 480;

// Editing a caption brings the open documents up to date: nothing to do here.
struct Shell : testbed::TestShell {
    void App_CheckOpenDocuments(Document&, bool) override { }
};

// The fixture is a base class, so the document and its services are built before any member here
// and outlive them all. The slots emptied in the constructor are refilled by the destructor in
// reverse order, before the scoped shell and undo slots go.
class CaptionCommands : public ::testing::Test, protected contextkit::Fixture {
protected:
    CaptionCommands()
        : m_texts(ZvServices::TextObjects().Install(nullptr))
        , m_queries(ZvServices::Queries().Install(nullptr))
        , m_layout(ZvServices::TextLayout().Install(nullptr))
    {
        InstallTextObjectServices();
        InstallAltGroupServices();
        InstallTextLayoutServices();
    }
    ~CaptionCommands() override
    {
        ZvServices::TextLayout().Install(m_layout);
        ZvServices::Queries().Install(m_queries);
        ZvServices::TextObjects().Install(m_texts);
    }
    EnableStatus Status()
    {
        // Asks the enable function directly, past the registry, with no clicked object: the answer
        // rests on the lassoed objects alone.
        EnableVisitor visitor(&document, &page, nullptr);
        return EnableIfEditableTextOrLabelsSelected(&visitor);
    }
    void LassoOnly(ZVObject* object)
    {
        // Null leaves nothing lassoed. The flag is set on the object itself, so the page's list of
        // lassoed objects is invalidated afterwards to be gathered anew.
        page.NothingLassoed();
        if (object != nullptr)
            object->SetLassoed(true);
        page.LassoedOnly().Invalidate();
    }
    testbed::ModelUndoSlot undoSlot;
    testbed::ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), std::make_shared<Shell>()};
    std::shared_ptr<ZvTextObjectService> m_texts;
    std::shared_ptr<ZvQueryService> m_queries;
    std::shared_ptr<ZvTextLayoutService> m_layout;
};

TEST_F(CaptionCommands, ACaptionIsOpenedForEditingAndNothingSelectedBeeps)
{
    LassoOnly(nullptr);
    EXPECT_EQ(Status(), kDisabled);
    // The beep counter is not reset between tests, so the check compares it with its value just
    // before the command.
    const std::size_t beeps = compat::GetBeepCount();
    EXPECT_EQ(ContextCaptionMenu(page.LassoedOnly(), kEditSelectedText), -128);
    EXPECT_GT(compat::GetBeepCount(), beeps);

    ZVText* caption = page.MakeZVTitle(nullptr, -1);
    {
        // Keeps the setup text out of the undo record. The block ends before the command runs, so
        // the command works with undo switched on.
        UndoDisabler noUndo(&document);
        caption->SetText("Step 1", false);
    }
    LassoOnly(caption);
    EXPECT_EQ(Status(), kEnabled);
    EXPECT_EQ(ContextCaptionMenu(page.LassoedOnly(), kEditSelectedText), 0);
    EXPECT_EQ(page.GetEditedText(), caption);
    // Opening the caption for editing also takes it out of the lasso. EndEditing then closes the
    // editor before the fixture is torn down.
    EXPECT_TRUE(page.LassoedOnly().RefreshCachedObjects().empty());
    page.EndEditing();
}

TEST_F(CaptionCommands, EditAtomLabelMakesTheMissingLabelAndOpensIt)
{
    // The atom starts without a label, which is the condition for 416: the command makes the label
    // and opens it at once.
    ZVAtom* atom = page.MakeZVAtom({1000, 1000, 0}, nullptr, -1);
    LassoOnly(atom);
    EXPECT_EQ(contextkit::StatusOf(document, 416).enable, kEnabled);
    EXPECT_EQ(contextkit::RunCommand(page, 416), 0);
    ASSERT_NE(atom->GetLabel(), nullptr);
    EXPECT_EQ(page.GetEditedText(), atom->GetLabel());
    EXPECT_TRUE(page.LassoedOnly().RefreshCachedObjects().empty());
    page.EndEditing();
    // An atom that has a label already is edited through "editSelectedText".
    LassoOnly(atom);
    EXPECT_EQ(contextkit::StatusOf(document, 416).enable, kDisabled);
}

TEST_F(CaptionCommands, AnRLogicTextOpensTheQueryDialogWithItsConditions)
{
    compat::UseHeadlessBackend();
    compat::OpenApplicationResourceFile(TOLVARINE_SOURCE_DATA);
    // The document has no window: the dialog runs application-modal.
    auto* logic = dynamic_cast<RLogicObject*>(page.MakeZVRLogic(-1));
    ASSERT_NE(logic, nullptr);
    {
        // The R-logic item is likewise set up without undo, and the block closes before the dialog
        // is opened.
        UndoDisabler noUndo(&document);
        logic->SetItems({{"R1", ">0", "", true}});
        logic->Update();
    }
    // Not editable in place, yet the item is offered: it opens the dialog instead.
    EXPECT_FALSE(logic->IsEditable());
    LassoOnly(logic);
    EXPECT_EQ(Status(), kEnabled);

    compat::Headless& headless = compat::GetHeadless();
    std::vector<std::string> rows;
    bool finished = false;
    // The command blocks inside the modal dialog, so it is started as a timed step and the step at
    // 0.1 works the dialog meanwhile. Only when that step has ended the dialog does the call
    // return 0 and finished become true. The steps capture locals by reference and must all run
    // before the test returns.
    headless.At(0, [&] {
        EXPECT_EQ(ContextCaptionMenu(page.LassoedOnly(), kEditSelectedText), 0);
        StopIdleTimer();
        finished = true;
    });
    headless.At(0.1, [&] {
        const compat::DialogRef dialog = compat::GetDialogFromWindow(compat::FrontNonFloatingWindow());
        ASSERT_NE(dialog, nullptr);
        // The rows are copied while the dialog is still open; hitting item 2 then ends it.
        rows = dialog->Item(RLogicDialog::kListItem)->Rows();
        compat::HitDialogItem(dialog->Item(2));
    });
    headless.Advance(1);
    EXPECT_TRUE(finished);
    // The one condition {"R1", ">0", "", true} is shown as a single row, and its trailing space is
    // part of the expected text.
    EXPECT_EQ(rows, std::vector<std::string>{"R1 >0 (RestH) "});
    EXPECT_EQ(page.GetEditedText(), nullptr);
}

}  // namespace
