// The Annotate dialog: which object a selection annotates and its title, the keyword list, typed
// contents kept across keyword changes, identifiers, deleting and adding keywords, and the two
// commands.
#include "AnnotationDialogs.h"
#include "BioShapes.h"

#include "DialogScriptKit.h"
#include "EnableVisitor.h"
#include "ZvSelection.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using namespace testbed;
using dialogscript::Step;

// The rows of a dialog whose object has no keywords of its own. The first row is a command that
// opens the entry of a new keyword; the other five are keywords.
const std::vector<std::string> kDefaultRows{
    "Add New Annotation...", "Description", "GUID", "Name", "Other Info", "Type"};

class AnnotationDialogs : public ::testing::Test {
protected:
    AnnotationDialogs() { dialogscript::UseProgramResources(); }

    // The flag is set before the selection is invalidated, so that the next use of Lasso() takes
    // in the new atom.
    TestAtom* SelectedAtom()
    {
        auto* atom = Make<TestAtom>(page);
        atom->SetLassoed(true);
        page.LassoedOnly().Invalidate();
        return atom;
    }
    const ZvSelection& Lasso() { return page.LassoedOnly(); }
    // Runs one of the two commands and hands the dialogs it opens to the steps in order. The
    // command's own return value goes to result; the returned bool comes from the script kit.
    bool Run(const std::vector<Step>& steps, bool document = false)
    {
        return dialogscript::Run([&] { result = document ? AnnotateDocumentMenu(Lasso()) : AnnotateMenu(Lasso()); },
                                 steps);
    }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    const dialogscript::WindowlessDocuments windowless;
    const dialogscript::IdleWithoutView quiet;
    // Starts at a value that no test expects, so a command that was not run cannot pass for one
    // that returned 0 or 1.
    short result = -1;
};

// Chooses the row of the list item (3) as a click does.
void Click(compat::DialogRef dialog, const std::string& keyword)
{
    const std::vector<std::string>& rows = dialog->Item(3)->Rows();
    const auto row = std::find(rows.begin(), rows.end(), keyword);
    ASSERT_NE(row, rows.end()) << keyword;
    dialog->Item(3)->SetSelectedRow(static_cast<int>(row - rows.begin()));
    compat::HitDialogItem(dialog->Item(3));
}

TEST_F(AnnotationDialogs, TheSelectionChoosesTheObjectAndTheTitle)
{
    auto* a = Make<TestAtom>(page);
    auto* b = Make<TestAtom>(page);
    TestBond* bond = Connect(page, *a, *b);
    // The predicate picks the objects directly, so no lasso flags are needed here.
    const TestSelection onlyBond(&page, [&](const ZVObject* o) { return o == bond; });
    EXPECT_EQ(AnnotateDialog::ChooseObject(onlyBond), bond);
    EXPECT_EQ(AnnotateDialog::TitleFor(bond), "Annotate Bond");

    // Objects in no group: the document is annotated.
    const TestSelection atoms(&page, [&](const ZVObject* o) { return o == a || o == b; });
    EXPECT_EQ(AnnotateDialog::ChooseObject(atoms), nullptr);
    EXPECT_EQ(AnnotateDialog::TitleFor(nullptr), "Annotate");

    // A group and a group nested in it: the outer one.
    ZVGroupLikeThing* outer = page.MakeZVGroup(-1);
    ZVGroupLikeThing* inner = page.MakeZVGroup(-1);
    // Atom a reaches the outer group only through the inner one, while b belongs to it directly.
    // Both groups are in the selection.
    a->SetGroup(inner);
    inner->SetGroup(outer);
    b->SetGroup(outer);
    const TestSelection nested(&page, [&](const ZVObject* o) { return o == inner || o == outer || o == a || o == b; });
    EXPECT_EQ(AnnotateDialog::ChooseObject(nested), outer);
    EXPECT_EQ(AnnotateDialog::TitleFor(outer), "Annotate Group");

    const std::unique_ptr<BioShapeObject> receptor = NewBioShape(&page, kZVXBioShapeType_Receptor);
    ASSERT_NE(receptor, nullptr);
    EXPECT_EQ(AnnotateDialog::TitleFor(receptor.get()), "Annotate Receptor");
}

TEST_F(AnnotationDialogs, TheListMergesDefaultAndOwnKeywordsInByteOrder)
{
    TestAtom* atom = SelectedAtom();
    // One keyword of the atom's own and one that is also a default: "Name" must not appear twice,
    // so the list grows from six rows to seven.
    atom->SetAnnotation("CAS", "64-17-5");
    atom->SetAnnotation("Name", "ethanol");
    EXPECT_TRUE(Run({[](compat::DialogRef dialog) {
                         ASSERT_NE(dialog, nullptr);
                         std::vector<std::string> rows = kDefaultRows;
                         // In byte order "CAS" falls between "Add New Annotation..." and
                         // "Description", hence index 1.
                         rows.insert(rows.begin() + 1, "CAS");
                         EXPECT_EQ(dialog->Item(3)->Rows(), rows);
                         // "Name" is shown first; the six defaults cannot be deleted, an own one can.
                         EXPECT_EQ(dialog->Item(4)->Text(), "ethanol");
                         EXPECT_FALSE(dialog->Item(5)->IsActive());
                         Click(dialog, "CAS");
                         EXPECT_EQ(dialog->Item(4)->Text(), "64-17-5");
                         EXPECT_TRUE(dialog->Item(5)->IsActive());
                         Click(dialog, "Type");
                         EXPECT_FALSE(dialog->Item(5)->IsActive());
                     },
                     [](compat::DialogRef dialog) { compat::HitDialogItem(dialog->Item(2)); }}));
    EXPECT_TRUE(AnnotateDialog::DefaultKeywords().empty());  // refilled by the next dialog
}

TEST_F(AnnotationDialogs, ContentsTypedForSeveralKeywordsAreAllSavedOnOK)
{
    TestAtom* atom = SelectedAtom();
    // Cleared after the atom is made, so that the flag checked at the end can only come from the
    // dialog.
    document.SetModifiedFlag(false);
    EXPECT_TRUE(Run({[](compat::DialogRef dialog) {
        ASSERT_NE(dialog, nullptr);
        // No row has been clicked yet: the text goes to "Name", the keyword shown on opening.
        dialogscript::Type(dialog, 4, "aspirin");
        Click(dialog, "Type");
        dialogscript::Type(dialog, 4, "drug");
        Click(dialog, "Name");
        EXPECT_EQ(dialog->Item(4)->Text(), "aspirin");
        // Visits a keyword without typing, to show that looking at a row does not store an empty
        // annotation.
        Click(dialog, "Description");
        compat::HitDialogItem(dialog->Item(1));
    }}));
    EXPECT_EQ(result, 1);
    // Untouched keywords are not stored.
    EXPECT_EQ(atom->GetAnnotations(), (std::map<std::string, std::string>{{"Name", "aspirin"}, {"Type", "drug"}}));
    EXPECT_TRUE(document.IsModified());
}

TEST_F(AnnotationDialogs, AnIdentifierIsOfferedAndKeptOnlyOnOK)
{
    TestAtom* atom = SelectedAtom();
    std::string offered;
    // Shared by both runs. The second run overwrites offered, so the last check compares the
    // stored identifier with the one shown in that same dialog.
    const Step chooseGUID = [&](compat::DialogRef dialog) {
        ASSERT_NE(dialog, nullptr);
        Click(dialog, "GUID");
        offered = dialog->Item(4)->Text();
    };
    Run({chooseGUID, [](compat::DialogRef dialog) { compat::HitDialogItem(dialog->Item(2)); }});
    // Upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12, which makes 36 characters with
    // the hyphens. regex_match requires the whole text to fit.
    EXPECT_TRUE(std::regex_match(offered, std::regex("[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}"))) << offered;
    EXPECT_TRUE(atom->GetAnnotations().empty());

    Run({chooseGUID, [](compat::DialogRef dialog) { compat::HitDialogItem(dialog->Item(1)); }});
    EXPECT_EQ(atom->GetAnnotation("GUID"), offered);
}

TEST_F(AnnotationDialogs, ADeletionActsAtOnceAndLeavesTheOtherKeywords)
{
    // The keywords go on the page because this test runs the document command, and the page is
    // where its deletion shows.
    page.SetAnnotation("Keep", "k");
    page.SetAnnotation("Gone", "g");
    page.SetAnnotation("Name", "n");
    EXPECT_TRUE(Run({[](compat::DialogRef dialog) {
                         ASSERT_NE(dialog, nullptr);
                         // Declined: nothing happens.
                         Click(dialog, "Gone");
                         // The answer is queued before the hit, since the alert comes up while the
                         // hit is being handled. Answers count from 1: 2 is "Don't Delete
                         // Annotation", 1 is "Delete Annotation".
                         compat::GetHeadless().PushAnswer(2);
                         compat::HitDialogItem(dialog->Item(5));
                     },
                     [](compat::DialogRef dialog) {
                         const std::vector<std::string>& rows = dialog->Item(3)->Rows();
                         EXPECT_NE(std::find(rows.begin(), rows.end(), "Gone"), rows.end());
                         compat::GetHeadless().PushAnswer(1);
                         // "Gone" is still the selected row from the step before, so it is not
                         // clicked again.
                         compat::HitDialogItem(dialog->Item(5));
                     },
                     [](compat::DialogRef dialog) {
                         const std::vector<std::string>& rows = dialog->Item(3)->Rows();
                         EXPECT_EQ(std::find(rows.begin(), rows.end(), "Gone"), rows.end());
                         // With its row gone, the selection falls back to "Name" and shows that
                         // keyword's content.
                         EXPECT_EQ(dialog->Item(4)->Text(), "n");
                         Click(dialog, "Keep");
                         EXPECT_EQ(dialog->Item(4)->Text(), "k");
                         compat::HitDialogItem(dialog->Item(2));
                     }},
                    true));
    // One alert for each press of the delete button, the declined one included. The buttons are
    // indexed from 0, unlike the answers.
    ASSERT_EQ(compat::ShownAlerts().size(), 2u);
    EXPECT_EQ(compat::ShownAlerts()[0].message,
              "Deleting the keyword will also delete the annotation. Do you want to continue?");
    EXPECT_EQ(compat::ShownAlerts()[0].buttons[0], "Delete Annotation");
    EXPECT_EQ(compat::ShownAlerts()[0].buttons[1], "Don't Delete Annotation");
    // Cancelled afterwards, the deletion stands and the rest is as it was.
    EXPECT_EQ(page.GetAnnotations(), (std::map<std::string, std::string>{{"Keep", "k"}, {"Name", "n"}}));
}

TEST_F(AnnotationDialogs, AddingAKeywordAppendsItAndAnExistingOneKeepsItsContent)
{
    TestAtom* atom = SelectedAtom();
    atom->SetAnnotation("Name", "ethanol");
    // Builds a step for the entry dialog, where item 3 is the keyword's text field and not the
    // list. The step copies the two pointers and runs later, so they must outlive this call, as
    // string literals do.
    auto add = [](const char* keyword, const char* content) {
        return [=](compat::DialogRef dialog) {
            ASSERT_NE(dialog, nullptr);
            EXPECT_FALSE(dialog->Item(1)->IsActive());
            dialogscript::Type(dialog, 3, keyword);
            dialogscript::Type(dialog, 4, content);
        };
    };
    // OK follows the two texts on the dialog's timer, every 32 ticks.
    const Step wait = [](compat::DialogRef) {};
    const Step confirm = [](compat::DialogRef dialog) {
        EXPECT_TRUE(dialog->Item(1)->IsActive());
        compat::HitDialogItem(dialog->Item(1));
    };
    // The steps alternate between two dialogs: the list opens the entry dialog, and its OK leads
    // back to the list. Entering "Name" again selects the existing keyword and drops the typed
    // "other".
    EXPECT_TRUE(Run({[](compat::DialogRef dialog) { Click(dialog, "Add New Annotation..."); }, add("Name", "other"),
                     wait, wait, wait, wait, wait, wait, confirm,
                     [](compat::DialogRef dialog) {
                         EXPECT_EQ(dialog->Item(4)->Text(), "ethanol");
                         Click(dialog, "Add New Annotation...");
                     },
                     add("mp", "-114 C"), wait, wait, wait, wait, wait, wait, confirm,
                     [](compat::DialogRef dialog) {
                         EXPECT_EQ(dialog->Item(3)->Rows().back(), "mp");
                         EXPECT_EQ(dialog->Item(4)->Text(), "-114 C");
                         // The new keyword reaches the atom through the OK of the list dialog.
                         compat::HitDialogItem(dialog->Item(1));
                     }}));
    EXPECT_EQ(atom->GetAnnotations(), (std::map<std::string, std::string>{{"Name", "ethanol"}, {"mp", "-114 C"}}));
}

TEST_F(AnnotationDialogs, AViewOnlyDocumentOpensNoDialogAndTheCommandsAreRegistered)
{
    // Something is selected, so that the missing dialog is due to the view-only document and not
    // to an empty selection.
    SelectedAtom();
    document.SetViewOnly(true);
    // The step still runs once, with a null dialog, which is how the script reports that none was
    // opened.
    EXPECT_TRUE(Run({[](compat::DialogRef dialog) { EXPECT_EQ(dialog, nullptr); }}));
    EXPECT_EQ(result, 0);

    RegisterAnnotationCommands();
    EXPECT_TRUE(CommandStash::Instance().HasHandler(kCmdShowAnnotationDialog));
    EXPECT_TRUE(CommandStash::Instance().HasHandler(kCmdShowDocumentAnnotations));
}

}  // namespace
