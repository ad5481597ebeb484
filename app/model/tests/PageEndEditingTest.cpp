// The end of in-place editing: what an edited label, caption or tag becomes, what an emptied one
// deletes, the undo steps, and the Edit commands on the text being edited.

#include "AppModelTestBed.h"

#include "AtomNumbering.h"
#include "UndoEndEditing.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

// What the caption editor holds for one edit; its address stands for the editor.
struct ScriptedEditor {
    // Starting text is what a revert puts back, and text is what the user is supposed to have
    // typed. An unchanged edit is scripted by making the two equal, not by clearing the modified
    // flag, which stays true unless a test sets it.
    std::string starting;
    std::string text;
    std::unique_ptr<LabelParser> savedParser;
    bool modified = true;
    int selStart = 0;
    int selEnd = 0;
    bool deleted = false;
    int reverts = 0;
    // Commands are logged in the order they arrive, and the tests compare the whole list, so an
    // extra or misplaced call fails as surely as an absent one.
    std::vector<std::string> calls;
    // The pointer is a bare handle: it is cast back to this struct before use and must not be read
    // as a Ter. The struct therefore has to stay at one address while the page holds the handle.
    Ter* Handle() { return reinterpret_cast<Ter*>(this); }
};

// Holds no state of its own. Each override that needs the script finds it through the handle it is
// given, so one installed service can serve several editors.
class Editors : public TestTextLayout {
public:
    static ScriptedEditor& Of(Ter& ter) { return *reinterpret_cast<ScriptedEditor*>(&ter); }
    bool IsEditorModified(Ter& ter) override { return Of(ter).modified; }
    std::string GetEditorStartingText(Ter& ter) override { return Of(ter).starting; }
    PixelRect GetEditorBoundsWithResizeHandle(Ter&) override { return {0, 0, 20, 50}; }
    PixelRect GetEditorTextRect(Ter&) override { return {2, 2, 18, 48}; }
    void DeleteTrailingWhitespace(Ter& ter) override
    {
        // Strips the script in place, from the end, and only blanks and carriage returns: "OH \r"
        // becomes "OH", while a tab or line feed would stop the loop. The empty test must come
        // first, because back() on an empty string is undefined; a text of blanks alone ends as
        // "".
        std::string& t = Of(ter).text;
        while (!t.empty() && (t.back() == ' ' || t.back() == '\r'))
            t.pop_back();
    }
    std::string GetEditorTextAsMBCS(Ter& ter) override { return Of(ter).text; }
    void RevertEditor(Ter& ter) override
    {
        Of(ter).text = Of(ter).starting;
        ++Of(ter).reverts;
    }
    // Ownership moves to the caller, so a second call for the same editor returns null.
    std::unique_ptr<LabelParser> TakeSavedParser(Ter& ter) override { return std::move(Of(ter).savedParser); }
    bool GetEditorSavedPosition(Ter&, Point&) override { return false; }
    bool GetEditorStyles(Ter&, std::vector<CaptionStyleElement>&) override { return false; }
    std::vector<std::uint16_t> GetEditorLineStarts(Ter&) override { return {}; }
    // Only a flag is set, since the script is a member of the fixture and not on the heap. That
    // lets the tests read the script after the page has given up its editor.
    void DeleteEditor(Ter* ter) override { Of(*ter).deleted = true; }
    int GetEditorSelStart(Ter& ter) override { return Of(ter).selStart; }
    int GetEditorSelEnd(Ter& ter) override { return Of(ter).selEnd; }
    void SetEditorSelect(Ter& ter, int start, int end) override
    {
        // The range is logged as asked, neither clamped to the text nor stored in selStart and
        // selEnd.
        Of(ter).calls.push_back("select " + std::to_string(start) + " " + std::to_string(end));
    }
    void FrameEditorTitle(Ter& ter) override { Of(ter).calls.push_back("frame"); }
    void NotifyUserNotEditable(Ter& ter) override { Of(ter).calls.push_back("not editable"); }
    void EditorDoChar(Ter& ter, std::uint16_t key) override { Of(ter).calls.push_back("key " + std::to_string(key)); }
    void EditorCopyToClipboard(Ter& ter, bool cut) override { Of(ter).calls.push_back(cut ? "cut" : "copy"); }
    void EditorCopyFromClipboard(Ter& ter) override { Of(ter).calls.push_back("paste"); }
};

class Labels : public TestLabels {
public:
    void TryToConvertToAtom(ZVText&) override { ++conversions; }
    void SaveForUndo(Document&, int label) override { savedForUndo.push_back(label); }
    // No text reports a property through this service. The caption test ties its property by the
    // display pointer and the page's own list instead.
    ZVChemicalProperty* GetChemicalProperty(const ZVText&) override { return nullptr; }
    void AdjustAttachments(ZVText&, int start, int before, int after) override
    {
        // Each triple keeps the argument order: start, length before, length after.
        adjustments.push_back({start, before, after});
    }
    bool IsTextEditable(const ZVText&) override { return editable; }
    int conversions = 0;
    bool editable = true;
    std::vector<int> savedForUndo;
    std::vector<std::array<int, 3>> adjustments;
};

// A step that does nothing, standing for the typing step.
class TypingStep : public UndoCommand {
public:
    TypingStep(Document& document, int label)
        : UndoCommand(&document, label)
    {
    }
    void Perform() override { }
};

// Reports that no undo record is open, whatever the document, and supplies a typing step that
// carries just the label it was asked for, which is what the tests compare.
class Undo : public TestSelections {
public:
    bool HasOpenUndoRecord(const Document&) override { return false; }
    std::unique_ptr<UndoCommand> MakeUndoTyping(Document& document, int label) override
    {
        return std::make_unique<TypingStep>(document, label);
    }
};

class Shell : public TestShell {
public:
    // Counts the checks, which the tests expect once per edit that really ended and not at all
    // when nothing was being edited.
    void App_CheckOpenDocuments(Document&, bool) override { ++checks; }
    int checks = 0;
};

class Residues : public ZvBioObjectService {
public:
    void UpdateBiopolymerResidueLabel(SequenceHandler&, ZVAtom& atom, char blank) override
    {
        updated.emplace_back(&atom, blank);
    }
    // Atoms are kept by address, so a test checks that the very same atom was passed, along with
    // the blank character.
    std::vector<std::pair<ZVAtom*, char>> updated;
};

// A text that takes no text but its starting one.
class PickyText : public TestText {
public:
    using TestText::TestText;
    bool IsLegalText(const std::string& candidate) const override { return candidate == "ok"; }
};

// Member order matters. Each double is built before the slot that installs it, and the slots come
// before the document, so the page is created with the doubles in place. Destruction runs
// backwards: the editor goes first, then the document, and the slots only after that.
struct EndEditingTest : ::testing::Test {
    // Edits the text: the page holds it with the scripted editor.
    void Edit(ZVText& text, const std::string& starting, const std::string& typed)
    {
        // Only the two texts are set here. Flags, counters and logged calls survive from an
        // earlier edit, so a test that edits twice assigns a new ScriptedEditor first.
        editor.starting = starting;
        editor.text = typed;
        page.SetEditedText(&text, editor.Handle());
    }

    TestServices services;
    std::shared_ptr<Editors> editors = std::make_shared<Editors>();
    std::shared_ptr<Labels> labels = std::make_shared<Labels>();
    std::shared_ptr<Undo> undo = std::make_shared<Undo>();
    std::shared_ptr<Shell> shell = std::make_shared<Shell>();
    std::shared_ptr<Residues> residues = std::make_shared<Residues>();
    ScopedService<ZvTextLayoutService> editorSlot{ZvServices::TextLayout(), editors};
    ScopedService<ZvTextObjectService> labelSlot{ZvServices::TextObjects(), labels};
    ScopedService<ZvSelectionService> undoSlot{ZvServices::Selection(), undo};
    ScopedService<ZvShellService> shellSlot{ZvServices::Shell(), shell};
    ScopedService<ZvBioObjectService> bioSlot{ZvServices::BioObjects(), residues};
    TestDocument document;
    Page& page = document.NewPage();
    ScriptedEditor editor;

    // A label text owned by the atom, as the label factory ties it.
    TestText& Label(ZVAtom& atom, std::string text)
    {
        auto* label = new TestText(&page);
        label->text = std::move(text);
        // The tie has two directions: the text points at its atom here, and the atom receives the
        // label in the next step. From then on the atom owns the text, so tests must not delete
        // it.
        label->labelAtom = &atom;
        atom.AdoptLabel(label);
        return *label;
    }
};

TEST_F(EndEditingTest, NothingEditedDoesNothing)
{
    page.EndEditing();
    EXPECT_EQ(shell->checks, 0);
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(EndEditingTest, AnEmptiedLabelDeletesALoneAtomAndOnlyTheLabelOfABondedOne)
{
    ZVAtom* lone = page.MakeZVAtom(Point(0, 0, 0), nullptr, -1);
    Edit(Label(*lone, "OH"), "OH", "");
    page.EndEditing();
    EXPECT_FALSE(page.IsOnPage(lone));
    EXPECT_TRUE(editor.deleted);
    EXPECT_EQ(page.GetEditedText(), nullptr);
    EXPECT_EQ(page.GetTextEditor(), nullptr);

    ZVAtom* bonded = page.MakeZVAtom(Point(100, 0, 0), nullptr, -1);
    ZVAtom* other = page.MakeZVAtom(Point(200, 0, 0), nullptr, -1);
    // The bond is the only thing that sets this atom apart from the lone one: both labels are
    // emptied in the same way, but this atom has to stay.
    page.MakeZVBond(bonded, other, 1, 1, -1, -1, -1);
    // Assigning in place clears the deleted flag of the first edit and keeps the address, so the
    // handle is the same as before.
    editor = ScriptedEditor();
    Edit(Label(*bonded, "OH"), "OH", "");
    page.EndEditing();
    EXPECT_TRUE(page.IsOnPage(bonded));
    EXPECT_EQ(bonded->GetLabel(), nullptr);
    EXPECT_TRUE(page.IsTimeToCheckForErrors());
    EXPECT_EQ(shell->checks, 2);
}

TEST_F(EndEditingTest, AnEmptiedCaptionTakesTheDisplayedPropertyWithIt)
{
    auto* caption = Make<TestText>(page);
    TestChemicalProperty property;
    property.display = caption;
    TestChemicalProperty other;
    page.ChemicalProperties() = {&property, &other};
    // Steps recorded during the set-up are dropped, so the labels compared below belong to the
    // edit alone.
    document.undoSteps.clear();
    Edit(*caption, "C2H6O", "");
    page.EndEditing();
    // Both properties live on the stack of this test, while the page outlives the test body. The
    // list is emptied so that the page keeps no pointers to them.
    page.ChemicalProperties().clear();
    EXPECT_TRUE(property.deleted);
    EXPECT_FALSE(other.deleted);
    EXPECT_FALSE(page.IsOnPage(caption));
    // The emptied text's steps: end of editing (229) and typing under 207, then the record closes.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{229, 207}));
    EXPECT_EQ(undo->undoRecordsClosed, 1);
    delete caption;
}

// One typed value has to reach three places: "12" becomes the atom's number, the tag's own text
// and the reference for numbering. The tag also becomes the hot key object, and the atom is
// counted among the document's new objects.
TEST_F(EndEditingTest, ANumberTagSetsTheAtomNumberAndBecomesTheReference)
{
    auto* atom = Make<TestAtom>(page);
    TestTag* tag = TestTag::Attach(*atom, "number", "3");
    Edit(*tag, "3", "12");
    page.EndEditing();
    EXPECT_EQ(atom->atomNum, "12");
    EXPECT_EQ(tag->GetText(), "12");
    EXPECT_EQ(NumberingReferenceText(), "12");
    EXPECT_TRUE(editor.deleted);
    EXPECT_EQ(document.GetHotKeyObject(), tag);
    EXPECT_EQ(document.NewObjects().count(atom), 1u);
}

TEST_F(EndEditingTest, AGelBandTagIsReadByThePlatesUnit)
{
    struct Case {
        int unit;
        std::string typed;
        double distance;  // -1: unchanged
        double size;
        bool reverted;
    };
    // In unit 3 the typed fraction is taken from one: 0.25 gives a distance of 1 - 0.25 = 0.75,
    // while 1.5 is refused. In unit 1 the typed 2 gives the size 100, which is 10 to the power 2,
    // and 5 is refused. In unit 2 the number is the size itself. A refused value leaves both band
    // fields at -1.
    const Case cases[] = {
        {3, "0.25", 0.75, -1, false}, {3, "1.5", -1, -1, true},
        {1, "2", -1, 100, false},  // the log-scale minimum itself
        {1, "5", -1, -1, true},       {2, "500", -1, 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed + " in unit " + std::to_string(c.unit));
        auto* plate = Make<TestGelPlate>(page);
        plate->scaleUnit = c.unit;
        TestBand band(90);
        TestTag* tag = TestTag::Attach(*plate, "marker", "0.5");
        plate->tagItems[tag] = &band;
        editor = ScriptedEditor();
        Edit(*tag, "0.5", c.typed);
        page.EndEditing();
        EXPECT_DOUBLE_EQ(band.distanceToBase, c.distance);
        EXPECT_DOUBLE_EQ(band.size, c.size);
        EXPECT_EQ(tag->GetText(), c.reverted ? "0.5" : c.typed);
    }
}

TEST_F(EndEditingTest, AnUnchangedEditPutsTheSavedParserBack)
{
    auto* caption = Make<TestText>(page);
    caption->text = "CH3";
    auto parser = std::make_unique<TestDerivedLabel>();
    // The address is noted before ownership moves to the editor, so the test can tell the same
    // parser coming back from an equal new one.
    LabelParser* saved = parser.get();
    editor.savedParser = std::move(parser);
    Edit(*caption, "CH3", "CH3");
    page.EndEditing();
    EXPECT_EQ(caption->GetParser(), saved);
    EXPECT_EQ(caption->parserSwaps, 1);
    EXPECT_EQ(labels->conversions, 1);
    // A non-empty old text is saved for undo under 210.
    EXPECT_EQ(labels->savedForUndo, (std::vector<int>{210}));
}

TEST_F(EndEditingTest, IllegalTextIsRevertedWithTheAlertSound)
{
    auto* text = Make<PickyText>(page);
    text->text = "ok";
    Edit(*text, "ok", "bad");
    page.EndEditing();
    EXPECT_EQ(services.platform->beeps, 1);
    EXPECT_EQ(editor.reverts, 1);
    EXPECT_EQ(text->GetText(), "ok");
}

TEST_F(EndEditingTest, AModifiedResidueLabelIsUpdatedFirstWithTheSequenceTool)
{
    document.SetSequenceHandler(std::make_unique<TestSequenceHandler>());
    services.tools->currentTool = 38;
    auto* residue = Make<TestAtom>(page);
    residue->residue = true;
    TestText& label = residue->SetLabel("Ala");
    label.labelAtom = residue;
    Edit(label, "Ala", "Gly");
    page.EndEditing();
    // Asserted and not merely expected, because the next check indexes the first element.
    ASSERT_EQ(residues->updated.size(), 1u);
    EXPECT_EQ(residues->updated[0], std::make_pair(static_cast<ZVAtom*>(residue), ' '));
    EXPECT_EQ(label.GetText(), "Gly");
    EXPECT_EQ(page.GetLastLabelledAtom(), residue);
}

TEST_F(EndEditingTest, TheEndOfEditingStepNamesLabelsApartWithTheTool)
{
    services.tools->currentTool = 11;
    services.tools->currentToolSubType = 2;
    auto* atom = Make<TestAtom>(page);
    TestText& label = atom->SetLabel("N");
    label.labelAtom = atom;
    auto* caption = Make<TestText>(page);
    // The steps are built directly, without an edit. The text with an atom behind it yields 204
    // and the free caption 229, and the tool numbers set above are expected in the step.
    const UndoEndEditing ofLabel(label);
    const UndoEndEditing ofCaption(*caption);
    EXPECT_EQ(ofLabel.GetLabel(), 204);
    EXPECT_EQ(ofCaption.GetLabel(), 229);
    EXPECT_EQ(ofLabel.GetTool(), 11);
    EXPECT_EQ(ofLabel.GetToolSubType(), 2);
}

TEST_F(EndEditingTest, EditCommandsRespectAnUneditableText)
{
    auto* caption = Make<TestText>(page);
    labels->editable = false;
    editor.text = "Mass";
    // The selection 1 to 3 covers "as", only a part of "Mass". Clearing and pasting are both
    // turned down then, and nothing is saved for undo.
    editor.selStart = 1;
    editor.selEnd = 3;
    page.SetEditedText(caption, editor.Handle());

    page.EditTitle(compat::FourCC("clea"));
    page.EditTitle(compat::FourCC("past"));
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"frame", "not editable", "frame", "not editable"}));
    EXPECT_TRUE(labels->savedForUndo.empty());

    // The whole text may still go.
    editor.calls.clear();
    editor.selStart = 0;
    editor.selEnd = 4;
    // The code takes four characters, so "cut" is padded with a blank. With 0 to 4 selected, the
    // length of "Mass", the command goes through although the text is still uneditable.
    page.EditTitle(compat::FourCC("cut "));
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"frame", "cut"}));
    EXPECT_EQ(labels->savedForUndo, (std::vector<int>{207}));
    ASSERT_EQ(labels->adjustments.size(), 1u);
    EXPECT_EQ(labels->adjustments[0], (std::array<int, 3>{0, 4, 4}));

    editor.calls.clear();
    page.EditTitle(compat::FourCC("sall"));
    // Selecting changes no text, so it is allowed as well. The end is a fixed 32767 and not the
    // text's length of 4.
    EXPECT_EQ(editor.calls, (std::vector<std::string>{"frame", "select 0 32767"}));
    // No EndEditing runs in this test, so the page still holds the editor. It is released here
    // because the fixture destroys the editor before the document.
    page.SetEditedText(nullptr, nullptr);
}

}  // namespace
