// The nickname dialogs and commands run headless with the program's resources, the real label
// parser, exchange reader and nickname dictionary (its user folder sandboxed).

#include "NicknameDialogs.h"
#include "NicknameCommands.h"

#include "ContractedLabelParser.h"
#include "NicknameDictionary.h"
#include "ResidueProtection.h"
#include "TextObjectServices.h"

#include "AppGlobals.h"
#include "CommandStash.h"
#include "DialogScriptKit.h"
#include "EnableVisitor.h"
#include "ModelSlotKit.h"
#include "PasteTestKit.h"
#include "PlatformTestSupport.h"
#include "ReadBackKit.h"
#include "ResourceStrings.h"
#include "UndoCommand.h"
#include "ZvDialogService.h"
#include "ZvFileTypeService.h"

#include "ZVXDocument.h"
#include "ZVXMLParser.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// A carbon with one attachment point, 14 points to its right.
const char* const kMethylNicknameText = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>"
                                        "<n id=\"4\" p=\"14 0\" NodeType=\"ExternalConnectionPoint\"/>"
                                        "<b id=\"5\" B=\"3\" E=\"4\"/></fragment></page></ZVXML>";
// An ethyl: two carbons and the attachment point.
const char* const kEthyl = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/><n id=\"4\" p=\"14 0\"/>"
                           "<n id=\"5\" p=\"28 0\" NodeType=\"ExternalConnectionPoint\"/>"
                           "<b id=\"6\" B=\"3\" E=\"4\"/><b id=\"7\" B=\"4\" E=\"5\"/></fragment></page></ZVXML>";
// A chain 1400 points long: its picture has to be shrunk.
const char* const kLongChain =
    "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>"
    "<n id=\"4\" p=\"1400 0\"/><n id=\"5\" p=\"1414 0\" NodeType=\"ExternalConnectionPoint\"/>"
    "<b id=\"6\" B=\"3\" E=\"4\"/><b id=\"7\" B=\"4\" E=\"5\"/></fragment></page></ZVXML>";

// Returns the parsed document as an owner: ReleaseDocument takes it from the local parser, so it
// outlives the parser. A parse result other than 1 is reported with the offending text, but it
// doesn't stop the caller.
std::unique_ptr<ZVXDocument> ParseNicknameZVXML(const std::string& text)
{
    ZVXMLParser parser;
    EXPECT_EQ(parser.parseString(text.c_str()), 1) << text;
    return std::unique_ptr<ZVXDocument>(parser.ReleaseDocument());
}

// Scales and moves atoms as the tools would, and renders a token PDF.
class PictureTools : public MovingTools {
public:
    // Each atom's distance from the anchor is multiplied by the factor, so the anchor stays put; a
    // null anchor means the origin. With the anchor at x = 100 and a factor of 0.5, an atom at 300
    // moves to 100 + 200 * 0.5 = 200. The z coordinate is set to 0.
    void ResizeStructure(const ZvSelection& selection, double x, double y, bool, Point* anchor, bool) override
    {
        const Point about = anchor != nullptr ? *anchor : Point();
        for (ZVAtom* atom : selection.RefreshCachedAtoms())
            atom->SetPos(
                Point(about.x + (atom->GetPos().x - about.x) * x, about.y + (atom->GetPos().y - about.y) * y, 0));
    }
};
class PdfRasters : public TestRasters {
public:
    // Answers a fixed text whatever is selected, so a test can recognise it in a preview, and
    // counts the request first.
    compat::CFDataRef GetPDF(const ZvSelection&, bool, bool, bool, double) override
    {
        ++asked;
        return compat::CFDataCreate("%PDF-1.4 preview");
    }
    // Lets a test prove that no picture was requested, as the empty list's test does.
    int asked = 0;
};

// Expanded structures keep the places they were drawn at.
class KeepingLayout : public TestAnalysis {
public:
    // The table isn't touched, so coordinates from the nickname or the page survive the cleanup
    // call.
    std::int16_t SDGCleanUp(AtomBondTable&, std::uint32_t, std::int16_t, std::int16_t) override { return 0; }
    bool SDGCleanUpSelected(AtomBondTable&, std::uint32_t, const std::set<int>&, const std::set<int>&, std::int16_t,
                            std::int16_t, const std::map<int, int>&, const std::map<int, int>&) override
    {
        return true;
    }
    void CalculateCIPStereochemistry(const ZVObjectSet<ZVObject*>&) override { }
};

// Undo steps go to their document's own history, so that they die with the document.
class DocumentUndo : public TestSelections {
public:
    void UndoByObject(Document& document, std::unique_ptr<UndoCommand>& step) override { document.AddUndoStep(step); }
};

// The paste view of the read-back kit, without idle passes (the alerts start the idle timer).
class QuietView : public PasteView {
public:
    void App_IdleTasks(bool) override { }
};

// The dictionary and the active periodic table are process-wide, so state would leak from one test
// to the next. That is why the nicknames are cleared both before and after each test, while the
// elements are loaded just once, when the table is still empty.
class NicknameDialogs : public ::testing::Test {
protected:
    NicknameDialogs()
    {
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        // Members are constructed before this body runs, so the scoped services below are already
        // in place here.
        InstallTextObjectServices();
        dictionary.ClearNicknames();
        dialogscript::UseProgramResources();
    }
    ~NicknameDialogs() override { dictionary.ClearNicknames(); }

    // Passing null for the XML makes a nickname with no structure, which the preview test needs.
    // The fixture hands the nickname to the dictionary and never deletes it; the returned pointer
    // is only borrowed.
    CNickname* Add(const std::string& name, const char* xml = kMethylNicknameText)
    {
        auto* nickname = new CNickname(name, xml != nullptr ? ParseNicknameZVXML(xml).release() : nullptr);
        dictionary.AddNickname(nickname);
        return nickname;
    }
    // A null dialog gives an empty list, so a missing dialog shows up as a failed comparison
    // instead of a crash.
    static std::vector<std::string> Rows(compat::DialogRef dialog, int item)
    {
        return dialog != nullptr ? dialog->Item(item)->Rows() : std::vector<std::string>{};
    }

    // Declaration order matters from here on: the documents path is built from the sandbox's root,
    // so the sandbox must come first, and it is destroyed after the variable that points into it.
    platformtest::Sandbox sandbox{"nickname-dialogs"};
    platformtest::EnvVar documents{"XDG_DOCUMENTS_DIR", (sandbox.Root() / "Documents").string()};
    TestServices services;
    ReadBackServices kit;
    ScopedService<ZvToolService> tools{ZvServices::Tools(), std::make_shared<PictureTools>()};
    // Kept as a separate shared pointer so that tests can read the counter while the service slot
    // uses the same object. It must be declared before the slot that copies it.
    std::shared_ptr<PdfRasters> rasters = std::make_shared<PdfRasters>();
    ScopedService<ZvFileTypeService> rasterSlot{ZvServices::FileTypes(), rasters};
    const dialogscript::WindowlessDocuments windowless;
    ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<QuietView>()};
    CNicknameParser& dictionary = *CNicknameParser::GetInstance();
};

// ---- the commands ----

TEST_F(NicknameDialogs, TheListCommandIsAlwaysEnabledAndOpensTheList)
{
    RegisterNicknameListCommand();
    CommandHandler* handler = CommandStash::Instance().GetHandler(30);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(CommandStash::Instance().GetName(30), "showNicknamesList");
    // The callback is found in two steps: the command number gives an enable index, and that index
    // gives the callback.
    const EnableCallback enable =
        CommandStash::Instance().GetNthEnableCallback(CommandStash::Instance().GetEnableIndexForComand(30));
    ASSERT_NE(enable, nullptr);
    // With three null arguments the callback has no document or view to consult, so an enabled
    // answer here shows that it doesn't depend on them.
    EnableVisitor nowhere(nullptr, nullptr, nullptr);
    EXPECT_EQ(enable(&nowhere), kEnabled);

    Add("Boc");
    std::vector<std::string> shown;
    // Run takes the action that opens the dialog and a list of steps that are handed the dialog. A
    // failed ASSERT inside a step leaves only that lambda, not the whole test.
    EXPECT_TRUE(dialogscript::Run([&] { handler->Execute(); }, {[&](compat::DialogRef dialog) {
                                      ASSERT_NE(dialog, nullptr);
                                      shown = Rows(dialog, NicknamesPicker::kListItemInList);
                                      // Item 1 is the button that accepts and closes; the tests
                                      // below use item 2 to cancel.
                                      compat::HitDialogItem(dialog->Item(1));
                                  }}));
    EXPECT_EQ(shown, std::vector<std::string>{"Boc"});
}

TEST_F(NicknameDialogs, TheNameSlotShowsTheSelectionsFormula)
{
    ModelSlot model;
    TestDocument document;
    Page& page = document.NewPage();
    ZVAtom* a = page.MakeZVAtom(Point(0, 0, 0), nullptr, -1);
    ZVAtom* b = page.MakeZVAtom(Point(600, 0, 0), nullptr, -1);
    // One single bond between two carbons leaves each with three implied hydrogens, 2 * 3 = 6,
    // which gives the C2H6 looked for below.
    ZVBond* ab = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    InstallNicknameDialogs();
    std::string name;
    std::string formula;
    EXPECT_TRUE(dialogscript::Run(
        [&] {
            name = ZvServices::Dialogs()->Nicknames_GetName(
                ZvSetSelection(&page, ZVObjectSet<ZVObject*>{a, b, ab}, false));
        },
        {[&](compat::DialogRef dialog) {
            ASSERT_NE(dialog, nullptr);
            formula = dialog->Item(NicknameNameDialog::kFormulaItem)->Text();
            dialogscript::Type(dialog, NicknameNameDialog::kNameItem, "Et");
            compat::HitDialogItem(dialog->Item(1));
        }}));
    EXPECT_EQ(name, "Et");
    // A search, not an equality check, so other text around the formula in the item doesn't
    // matter.
    EXPECT_NE(formula.find("C2H6"), std::string::npos) << formula;
}

TEST_F(NicknameDialogs, AnExpandedNicknameIsDrawnOnlyIntoTheTargetPage)
{
    Add("Xy", kEthyl);
    TestDocument document;
    Page& own = document.NewPage();
    Page& target = document.NewPage();
    ZVAtom* atom = own.MakeZVAtom(Point(0, 0, 0), nullptr, -1);
    ZVText* label = atom->MakeLabel(nullptr);
    label->SetText("Xy", false);
    // The label has to be parsed before the expansion, because setting its text alone doesn't show
    // that the dictionary entry was recognised.
    ASSERT_NE(ZvServices::TextObjects()->ParseLabel(*label, *atom), nullptr);
    const std::size_t ownBefore = own.GetObjects().size();

    DisplayExpandedNickname(target, nullptr);  // nothing to show
    EXPECT_TRUE(target.GetObjects().empty());
    DisplayExpandedNickname(target, atom);
    // Expanding must not add anything to or take anything from the page that holds the atom; the
    // count was taken after the label was made.
    EXPECT_EQ(own.GetObjects().size(), ownBefore);
    // The ethyl has three nodes and two bonds. The attachment point and the bond to it are left
    // out, so two atoms and one bond arrive.
    EXPECT_EQ(target.Atoms().size(), 2u);  // the two carbons
    EXPECT_EQ(target.Bonds().size(), 1u);
}

TEST_F(NicknameDialogs, EditingAPlainAtomAsksNothingAndPutsTheDeferredUpdatesBack)
{
    TestDocument document;
    Page& page = document.NewPage();
    ZVAtom* atom = page.MakeZVAtom(Point(0, 0, 0), nullptr, -1);
    // A value other than zero is needed: code that simply cleared the counter, instead of
    // restoring it, would pass with 0 but fail with 3.
    gDeferUpdate = 3;
    EXPECT_EQ(EditNicknames(atom, ""), 0);
    EXPECT_EQ(gDeferUpdate, 3);
    // The counter is global, so it goes back to zero for the tests that follow.
    gDeferUpdate = 0;
}

// ---- the name dialog ----

TEST_F(NicknameDialogs, TheNameDialogKeepsASCIIAndAsksAboutEmptyAndTakenNames)
{
    Add("Boc");
    struct Case {
        const char* what;
        std::vector<std::string> typed;  // one OK per entry
        std::vector<int> answers;  // the alerts' buttons, in turn
        std::string name;
        std::vector<std::string> alerts;
    };
    // The expected messages come from the resources, so rewording an alert doesn't break the test.
    const std::string empty = Rsrc_GetString(kNicknameEmptyNameAlert);
    const std::string taken = Rsrc_GetString(kNicknameExistsAlert);
    // Accented letters are dropped byte by byte, so the two UTF-8 bytes of the o vanish and "Bzl"
    // remains; a name of accents alone ends up empty and raises the alert. "boc" clashes with
    // "Boc" because case is ignored. Answer 2 asks for another name, and answer 1 accepts the name
    // as it was typed, not as it is stored.
    const Case cases[] = {
        {"a new name", {"Tbs"}, {}, "Tbs", {}},
        {"accents dropped", {"Bz\xC3\xB3l"}, {}, "Bzl", {}},
        {"only accents, then a name", {"\xC3\xA9\xC3\xA8", "Ac"}, {1}, "Ac", {empty}},
        {"taken in another case, asked again", {"boc", "Piv"}, {2}, "Piv", {taken}},
        {"taken and replaced", {"boc"}, {1}, "boc", {taken}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        compat::ClearShownAlerts();
        // A marker that no case expects, so a call that never assigns the name can't pass for one
        // that returned an empty string.
        std::string name = "(not returned)";
        std::vector<dialogscript::Step> steps;
        // One step per OK. The case is captured by reference and the index by value, because the
        // steps run after this loop has ended.
        for (std::size_t i = 0; i < c.typed.size(); ++i)
            steps.push_back([&c, i](compat::DialogRef dialog) {
                ASSERT_NE(dialog, nullptr);
                dialogscript::Type(dialog, NicknameNameDialog::kNameItem, c.typed[i]);
                // The answer to the alert this OK raises.
                if (i < c.answers.size())
                    compat::GetHeadless().PushAnswer(c.answers[i]);
                // The answer has to be queued before this hit, since the hit itself raises the
                // alert. An entry without an answer, such as the final "Ac", is expected to raise
                // none.
                compat::HitDialogItem(dialog->Item(1));
            });
        // The second argument holds one face byte per character: in "C4H9" the digits get 2 and
        // the letters 0.
        EXPECT_TRUE(dialogscript::Run([&] { name = Nicknames_GetNameForFormula("C4H9", {0, 2, 0, 2}); }, steps));
        EXPECT_EQ(name, c.name);
        std::vector<std::string> alerts;
        for (const compat::ShownAlert& alert : compat::ShownAlerts())
            alerts.push_back(alert.message);
        EXPECT_EQ(alerts, c.alerts);
    }
}

// A name is typed before cancelling, so the empty result shows that the text was discarded and not
// merely missing.
TEST_F(NicknameDialogs, CancellingTheNameDialogGivesNoName)
{
    std::string name = "(not returned)";
    EXPECT_TRUE(dialogscript::Run(
        [&] {
            name = Nicknames_GetNameForFormula("CH3", {0, 0, 2});
        },
        {[](compat::DialogRef dialog) {
            ASSERT_NE(dialog, nullptr);
            dialogscript::Type(dialog, NicknameNameDialog::kNameItem, "Me");
            compat::HitDialogItem(dialog->Item(2));
        }}));
    EXPECT_EQ(name, "");
}

// Needs neither services nor a dialog, so it runs without the fixture. Empty text gives no value
// at all, even when a face byte is supplied.
TEST(NicknameFormula, EachFaceByteStylesItsCharacter)
{
    EXPECT_FALSE(GetFormulaAsAttributedString("", {0}).has_value());
    const auto runs = GetFormulaAsAttributedString("CH3", {0, 0, 2});
    ASSERT_TRUE(runs.has_value());
    // Each character gets a run of its own; C and H aren't merged although they share face 0.
    ASSERT_EQ(runs->size(), 3u);
    EXPECT_EQ((*runs)[2].text, "3");
    EXPECT_EQ((*runs)[2].face, 2);
    EXPECT_EQ((*runs)[0].font, 21);
    EXPECT_EQ((*runs)[0].size, 12 * kScreenScale);
}

// ---- the list and the chooser ----

TEST_F(NicknameDialogs, AnEmptyListSelectsNothingAndItsActionsDoNothing)
{
    NicknamesPicker picker(false);
    EXPECT_TRUE(picker.NicknameLabels().empty());
    EXPECT_EQ(picker.SelectedIndex(), -1);
    EXPECT_FALSE(picker.IsSomethingSelected());
    EXPECT_FALSE(picker.Preview().has_value());
    picker.PasteNickname();
    picker.DeleteNickname();
    // Both actions must return before reaching the confirmation alert or the PDF request,
    // otherwise one of these two checks fails.
    EXPECT_TRUE(compat::ShownAlerts().empty());
    EXPECT_EQ(rasters->asked, 0);
}

// The names are added in reverse order to show that the list sorts them. That puts the nickname
// without a structure in row 0, where it is selected first and must give no preview.
TEST_F(NicknameDialogs, TheFirstRowIsSelectedAndItsPictureFitsTheSquare)
{
    Add("Cbz", kLongChain);
    Add("Boc");
    Add("Bad", nullptr);  // no structure to be had
    NicknamesPicker picker(false);
    EXPECT_EQ(picker.NicknameLabels(), (std::vector<std::string>{"Bad", "Boc", "Cbz"}));
    EXPECT_EQ(picker.SelectedNickname(), "Bad");
    EXPECT_FALSE(picker.Preview().has_value());
    // The order counts: the loop ends on row 2, "Cbz", and the width check after it relies on that
    // row still being selected.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        picker.SetSelectedNicknameIndex(row);
        const std::optional<NicknamePreview>& preview = picker.Preview();
        ASSERT_TRUE(preview.has_value());
        EXPECT_GT(preview->width, 0);
        EXPECT_LE(preview->width, 490);
        EXPECT_LE(preview->height, 490);
        EXPECT_EQ(preview->pdf, "%PDF-1.4 preview");
    }
    // The long chain was shrunk to the square's width.
    EXPECT_NEAR(picker.Preview()->width, 490, 5);
}

TEST_F(NicknameDialogs, DeletingAsksFirstAndRefusingKeepsTheNickname)
{
    Add("Boc");
    Add("Cbz");
    NicknamesPicker picker(false);
    // Refusal comes first, because the same picker and the same "Boc" must still be there for the
    // accepted deletion. Answer 2 keeps the nickname, answer 1 removes it.
    for (int answer : {2, 1}) {
        SCOPED_TRACE(answer);
        compat::ClearShownAlerts();
        EXPECT_TRUE(dialogscript::Run(
            [&] {
                // Queued before the deletion starts, as the alert is answered during that call. No
                // dialog steps are needed.
                compat::GetHeadless().PushAnswer(answer);
                picker.DeleteNickname();
            },
            {}));
        ASSERT_EQ(compat::ShownAlerts().size(), 1u);
        EXPECT_NE(compat::ShownAlerts()[0].message.find("Boc"), std::string::npos);
        EXPECT_EQ(dictionary.IsNicknameDefined("Boc"), answer != 1);
    }
    EXPECT_EQ(picker.NicknameLabels(), std::vector<std::string>{"Cbz"});
    // The selection must move to a remaining row after the deletion and not keep naming the
    // deleted one.
    EXPECT_EQ(picker.SelectedNickname(), "Cbz");
}

TEST_F(NicknameDialogs, TheChooserAnswersTheChosenRowOrNothing)
{
    Add("Boc");
    Add("Cbz");
    // The same row is chosen both times, so the button alone decides: item 1 returns "Cbz", item 2
    // an empty string.
    for (int closing : {1, 2}) {
        SCOPED_TRACE(closing);
        std::string picked = "(not returned)";
        std::vector<std::string> rows;
        EXPECT_TRUE(dialogscript::Run([&] { picked = Nicknames_chooseNickname(); }, {[&](compat::DialogRef dialog) {
                                          ASSERT_NE(dialog, nullptr);
                                          rows = Rows(dialog, NicknamesPicker::kListItemInChooser);
                                          // Row numbers start at 0, so row 1 is "Cbz". Choosing a
                                          // row other than the first tells a real choice from the
                                          // default selection.
                                          dialog->Item(NicknamesPicker::kListItemInChooser)->SetSelectedRow(1);
                                          compat::HitDialogItem(dialog->Item(NicknamesPicker::kListItemInChooser));
                                          compat::HitDialogItem(dialog->Item(closing));
                                      }}));
        EXPECT_EQ(rows, (std::vector<std::string>{"Boc", "Cbz"}));
        EXPECT_EQ(picked, closing == 1 ? "Cbz" : "");
    }
}

}  // namespace

// ---- the attachment-point dialog ----

class NicknameModify : public NicknameDialogs {
protected:
    // The base constructor has just cleared the dictionary, so "Xy" is added here, and it must be
    // there before ParseLabel looks the label up. The result is a page with two atoms and one
    // bond, matching the nickname's single attachment point.
    NicknameModify()
    {
        Add("Xy");
        atom = page.MakeZVAtom(Point(0, 0, 0), nullptr, -1);
        ZVText* label = atom->MakeLabel(nullptr);
        label->SetText("Xy", false);
        page.MakeZVBond(atom, page.MakeZVAtom(Point(600, 0, 0), nullptr, -1), 1, 1, -1, -1, -1);
        ZvServices::TextObjects()->ParseLabel(*label, *atom);
    }
    // Collects the scratch page's live atoms: those of type 16 when attachments is true, the
    // others when it is false. Deleted atoms can still be listed on the page, so they are filtered
    // out.
    static std::vector<ZVAtom*> Shown(NicknamesModifyDialog& dialog, bool attachments)
    {

        std::vector<ZVAtom*> atoms;
        for (ZVAtom* each : dialog.GetScratchDocument()->GetMainPage()->Atoms())
            if (!each->IsDeleted() && (each->GetAtomType() == 16) == attachments)
                atoms.push_back(each);
        return atoms;
    }

    // The scratch page draws through the model's own scale.
    ModelSlot model;
    TestDocument document;
    // A reference into the document declared just above, which must therefore be initialised
    // first.
    Page& page = document.NewPage();
    ZVAtom* atom = nullptr;
};

TEST_F(NicknameModify, TheScratchPageShowsTheNicknameAndADoubleClickBesideItChangesNothing)
{
    NicknamesModifyDialog dialog("");
    EXPECT_EQ(dialog.GetEditMode(), 1);
    // An empty name gives mode 1 and a given name mode 2; the name doesn't have to be in the
    // dictionary, as "Boc" isn't added here.
    EXPECT_EQ(NicknamesModifyDialog("Boc").GetEditMode(), 2);
    dialog.SetupAroundAtom(atom);
    EXPECT_EQ(Shown(dialog, false).size(), 1u);  // the nickname's carbon
    EXPECT_EQ(dialog.GetNumConnections(), 1);
    // Still the labelled atom and its neighbour: the expansion went to the scratch document.
    EXPECT_EQ(page.Atoms().size(), 2u);  // the own page is left alone

    Document* first = dialog.GetScratchDocument();
    EXPECT_EQ(first->GetComment(), "Nickname editor");
    // The double click is reported as handled even though it hits no atom, so the return value
    // says nothing about a change; the modified flag does.
    EXPECT_TRUE(dialog.HandleDoubleClick(Point(90000, 90000, 0)));  // no atom there
    EXPECT_FALSE(dialog.GetModified());
    // Set by hand so that the undo has something to clear. The structure must then be rebuilt
    // once, not added a second time, hence the single carbon.
    dialog.SetModified(true);
    dialog.DoUndo();  // shows the structure afresh
    EXPECT_FALSE(dialog.GetModified());
    EXPECT_EQ(Shown(dialog, false).size(), 1u);
}

TEST_F(NicknameModify, OKWithoutAChangeAnswersOneAndCancelTwo)
{
    for (int closing : {1, 2}) {
        SCOPED_TRACE(closing);
        int answer = 0;
        // The dialog's answer equals the item that closed it, which is why one loop variable
        // serves for both.
        EXPECT_TRUE(dialogscript::Run([&] { answer = Nicknames_openNicknamesEditorDialog(atom, ""); },
                                      {[&](compat::DialogRef dialog) {
                                          ASSERT_NE(dialog, nullptr);
                                          compat::HitDialogItem(dialog->Item(closing));
                                      }}));
        EXPECT_EQ(answer, closing);
        EXPECT_EQ(atom->GetLabel()->GetText(), "Xy");
        EXPECT_EQ(page.Atoms().size(), 2u);
    }
}

// A residue whose nickname attaches at two places.
const char* const kTwoEnds = "<ZVXML><page id=\"1\"><fragment id=\"2\"><n id=\"3\" p=\"0 0\"/>"
                             "<n id=\"4\" p=\"14 0\" NodeType=\"ExternalConnectionPoint\"/>"
                             "<n id=\"5\" p=\"-14 0\" NodeType=\"ExternalConnectionPoint\"/>"
                             "<b id=\"6\" B=\"3\" E=\"4\"/><b id=\"7\" B=\"3\" E=\"5\"/></fragment></page></ZVXML>";

// The nickname offers two attachment points. With two bonds each finds a place, so no dialog opens
// and the answer is 0; with three bonds one is left over, the editor opens, and cancelling it
// gives 2.
TEST_F(NicknameDialogs, AResidueWithMoreBondsThanAttachmentsOpensTheEditor)
{
    ModelSlot model;
    ScopedService<ZvAnalysisService> layout{ZvServices::Analysis(), std::make_shared<KeepingLayout>()};
    // The document is created anew in each round, so undo steps kept anywhere else would outlive
    // the objects they refer to.
    ScopedService<ZvSelectionService> undo{ZvServices::Selection(), std::make_shared<DocumentUndo>()};
    CNickname* nickname = Add("Zz", kTwoEnds);
    for (int bonds : {2, 3}) {
        SCOPED_TRACE(bonds);
        TestDocument document;
        Page& page = document.NewPage();
        ZVAtom* residue = page.MakeZVAtom(Point(0, 0, 0), nullptr, -1);
        // The neighbours are set 600 apart in y, at 0, 600 and 1200, so that no two of them
        // coincide.
        for (int i = 0; i < bonds; ++i)
            page.MakeZVBond(residue, page.MakeZVAtom(Point(600, 600.0 * i, 0), nullptr, -1), 1, 1, -1, -1, -1);
        ZVText* label = residue->MakeLabel(nullptr);
        label->SetText("Zz", false);
        residue->StoreExternalConnectionType(kConnectionResidue);
        // The residue's structure hidden in its label: a carbon between two attachment points.
        ZVObjectSet<ZVObject*> hidden;
        {
            // Building and removing the hidden structure are setup, not edits, so both happen
            // while undo is disabled; the inner block ends that before the editor runs.
            UndoDisabler noUndo(&document);
            ZVAtom* centre = page.MakeZVAtom(Point(3000, 0, 0), nullptr, -1);
            hidden.insert(centre);
            // The two ends lie 300 to either side of the centre at 3000, mirroring the two
            // attachment points of the nickname's own structure.
            for (double x : {2700.0, 3300.0}) {
                ZVAtom* end = page.MakeZVAtom(Point(x, 0, 0), nullptr, -1);
                end->SetType(kAtomExternalConnection, kConnectionUnspecified);
                hidden.insert(end);
                hidden.insert(page.MakeZVBond(centre, end, 1, 1, -1, -1, -1));
            }
            // The objects leave the page but are still used through the set, which goes to the
            // label's parser next. Left on the page, they would count as ordinary drawn atoms.
            for (ZVObject* object : hidden)
                page.RemoveObject(object);
        }
        std::unique_ptr<LabelParser> parser =
            std::make_unique<ContractedLabelParser>(hidden, *nickname->GetContentAsAtomBondTable(), nullptr, 0);
        // Replaces the label's parser directly instead of parsing the text, so that the label
        // carries the prepared structure.
        label->SwapParser(parser);
        // A precondition: if the atom weren't taken for a residue, the bond comparison under test
        // might never be reached.
        ASSERT_TRUE(residue->IsResidue());
        // Starts at -1 because 0 is a genuine answer here.
        int answer = -1;
        bool opened = false;
        // Unlike the other steps, this one accepts a null dialog, which is what it gets when the
        // editor doesn't open, and records which case occurred.
        EXPECT_TRUE(dialogscript::Run([&] { answer = EditNicknames(residue, ""); }, {[&](compat::DialogRef dialog) {
                                          opened = dialog != nullptr;
                                          if (dialog != nullptr)
                                              compat::HitDialogItem(dialog->Item(2));
                                      }}));
        EXPECT_EQ(opened, bonds == 3);
        EXPECT_EQ(answer, bonds == 3 ? 2 : 0);
    }
}
