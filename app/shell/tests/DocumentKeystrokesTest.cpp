#include "DocumentKeystrokes.h"

#include "AppModelTestBed.h"
#include "PlatformTestSupport.h"
#include "PreferenceStore.h"
#include "RecordingPort.h"
#include "SequenceHandler.h"
#include "UndoTestKit.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZvBioObjectService.h"
#include "ZvDialogService.h"
#include "ZvFrontEndService.h"
#include "ZvTextObjectService.h"
#include "compatTicks.h"
#include "qkPeriodicTable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// A port whose pointer stands where the test puts it.
class PointerPort : public RecordingPort {
public:
    LongPoint GetMousePos() override { return at; }
    LongPoint at;
};

class KeyFrontEnd : public TestFrontEnd {
public:
    void SelectNewTool(Document*, std::int32_t tool, std::int16_t subtype, bool) override
    {
        selected.emplace_back(tool, subtype);
    }
    std::vector<std::pair<std::int32_t, std::int16_t>> selected;
};

class KeyLabels : public TestLabels {
public:
    void EndDocumentEditing(Document&) override { ++editingEnded; }
    int editingEnded = 0;
};

class LabelDialog : public TestDialogs {
public:
    std::string GetInputString(const std::string&, const std::string& title, const std::string& prompt) override
    {
        asked.push_back(title + "|" + prompt);
        return answer;
    }
    std::string Nicknames_chooseNickname() override
    {
        ++chooserShown;
        return chosen;
    }
    std::vector<std::string> asked;
    std::string answer = "O";
    int chooserShown = 0;
    std::string chosen;
};

// A document with a real page, the pointer over a chosen point, and the hotkeys file read from
// the shipped items folder or from one the test writes.
template <class Doc>
class KeysOn : public ::testing::Test {
protected:
    KeysOn()
    {
        elements.LoadDefault();
        previousTable = qk::qkPeriodicTable::SetPTable(elements);
        page.GetScale()->currentOrigin = {0, 0, 0};
        document.SetPort(&port);
        UseShippedFile();
        ResetAtomKeyStrokeState();
        compat::SetTickCountForTesting(100000);
    }
    ~KeysOn() override
    {
        compat::SetTickCountForTesting(std::nullopt);
        qk::qkPeriodicTable::SetPTable(*previousTable);
        ResetAtomKeyStrokeState();
    }

    void UseShippedFile()
    {
        const std::filesystem::path shipped = std::filesystem::path(TOLVARINE_STAGED_DATA) / "SpecialPurpose";
        SetZVItemsSearchPath({platformtest::FileAt(shipped / "Zelvane Items")});
    }
    void UseFile(const std::string& objects)
    {
        platformtest::WriteFile(sandbox.Root() / "hotkeys.xml", "<Objects>" + objects + "</Objects>");
        SetZVItemsSearchPath({platformtest::FileAt(sandbox.Root())});
    }

    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    ZVBond* Bond(ZVAtom* a, ZVAtom* b, int order = 1)
    {
        return page.MakeZVBond(a, b, static_cast<std::int8_t>(order), 1, -1, -1, -1);
    }
    // The pointer over the document point (20 units to the pixel); as the cursor tracking does,
    // the object under it becomes the hot-key object, and empty space leaves that unchanged.
    void PointAt(double x, double y)
    {
        port.at = {static_cast<long>(x / 20), static_cast<long>(y / 20), 0};
        if (ZVObject* under = page.FindObject(Point(x, y, 0), nullptr))
            document.SetHotKeyObject(under);
    }
    std::int16_t Type(char key) { return Document_DoHotKey(document, static_cast<std::uint8_t>(key)); }
    std::string LabelOf(const ZVAtom* atom) { return atom->GetLabel() ? atom->GetLabel()->GetText() : "<none>"; }

    qk::qkPeriodicTable elements;
    qk::qkPeriodicTable* previousTable = nullptr;
    TestServices services;
    std::shared_ptr<KeyFrontEnd> frontEnd = std::make_shared<KeyFrontEnd>();
    ScopedService<ZvFrontEndService> frontEndSlot{ZvServices::FrontEnd(), frontEnd};
    std::shared_ptr<KeyLabels> labels = std::make_shared<KeyLabels>();
    ScopedService<ZvTextObjectService> labelSlot{ZvServices::TextObjects(), labels};
    std::shared_ptr<LabelDialog> dialogs = std::make_shared<LabelDialog>();
    ScopedService<ZvDialogService> dialogSlot{ZvServices::Dialogs(), dialogs};
    platformtest::Sandbox sandbox{"keystrokes"};
    PointerPort port;
    Doc document;
    Page& page = document.NewPage();
};

using DocumentKeys = KeysOn<TestDocument>;

// The same with the document's own undo history.
class UndoKeys : public KeysOn<UndoDocument> {
protected:
    ModelUndoSlot undoSlot;
};

TEST_F(DocumentKeys, ShippedKeysOverAnAtomAndABond)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1200, 0);
    ZVBond* bond = Bond(a, b);

    // Nothing pointed at yet: only the alert.
    PointAt(5000, 5000);
    EXPECT_EQ(Type('2'), 0);
    EXPECT_EQ(services.platform->beeps, 1);

    PointAt(0, 0);
    EXPECT_EQ(Type('o'), 0);
    EXPECT_EQ(LabelOf(a), "OH");
    EXPECT_EQ(document.GetHotKeyObject(), a);
    EXPECT_EQ(labels->editingEnded, 1);
    document.undoSteps.clear();

    PointAt(600, 0);
    EXPECT_EQ(Type('2'), 0);
    EXPECT_EQ(bond->GetOrder(), 2);
    EXPECT_EQ(document.GetHotKeyObject(), bond);
    EXPECT_FALSE(document.undoSteps.empty());
    document.PerformUndoSteps();
    EXPECT_EQ(bond->GetOrder(), 1);

    // A key the file does not bind over the bond: only the alert.
    EXPECT_EQ(Type('x'), 0);
    EXPECT_EQ(services.platform->beeps, 2);
    EXPECT_EQ(bond->GetOrder(), 1);
    // Over empty space a key acts on the object pointed at last.
    PointAt(5000, 5000);
    EXPECT_EQ(Type('3'), 0);
    EXPECT_EQ(bond->GetOrder(), 3);
}

TEST_F(DocumentKeys, AReadOnlyDocumentPassesTheKeyOn)
{
    ZVBond* bond = Bond(AtomAt(0, 0), AtomAt(1200, 0));
    document.SetViewOnly(true);
    PointAt(600, 0);
    document.undoSteps.clear();
    EXPECT_EQ(Type('2'), -128);
    EXPECT_EQ(bond->GetOrder(), 1);
    EXPECT_TRUE(document.undoSteps.empty());
}

TEST_F(DocumentKeys, LettersWithoutAHotkeyTypeTheLabel)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(1200, 0));
    PointAt(0, 0);
    // "x" and "y" are bound to nothing for atoms; typed quickly they join.
    EXPECT_EQ(Type('X'), 0);
    EXPECT_EQ(LabelOf(atom), "X");
    EXPECT_EQ(Type('y'), 0);
    EXPECT_EQ(LabelOf(atom), "Xy");
    // After the key repeat threshold a letter starts afresh.
    compat::SetTickCountForTesting(200000);
    EXPECT_EQ(Type('z'), 0);
    EXPECT_EQ(LabelOf(atom), "z");

    // The same bound letter twice quickly applies its hotkey twice.
    compat::SetTickCountForTesting(300000);
    EXPECT_EQ(Type('n'), 0);
    EXPECT_EQ(LabelOf(atom), "NH2");
    EXPECT_EQ(Type('n'), 0);
    EXPECT_EQ(LabelOf(atom), "NH");
    // A different bound letter typed quickly joins instead: "C" then "l".
    EXPECT_EQ(Type('c'), 0);
    EXPECT_EQ(Type('l'), 0);
    EXPECT_EQ(LabelOf(atom), "cl");
}

TEST_F(DocumentKeys, TheNicknameKeyLabelsTheAtomWithTheChosenNickname)
{
    UseFile(R"(<Object type="Generic"><Hotkeys><Hotkey key="k" command="DIALOG" value="CHOOSENICKNAME"/>)"
            R"(</Hotkeys></Object>)");
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(1200, 0));
    PointAt(0, 0);
    // Cancelling the chooser leaves the atom alone.
    EXPECT_EQ(Type('k'), -128);
    EXPECT_EQ(LabelOf(atom), "<none>");
    dialogs->chosen = "Boc";
    EXPECT_EQ(Type('k'), 0);
    EXPECT_EQ(dialogs->chooserShown, 2);
    EXPECT_EQ(LabelOf(atom), "Boc");
}

TEST_F(DocumentKeys, ToolKeysGiveWayToAtomKeys)
{
    UseFile(R"(<Object type="Atom"><Hotkeys><Hotkey key="t" command="LABELTEXT" value="S"/></Hotkeys></Object>)"
            R"(<Object type="Generic"><Hotkeys><Hotkey key="t" command="TOOLMODE" value="BENZENE"/>)"
            R"(<Hotkey key="q" command="TOOLMODE" value="LASSO"/></Hotkeys></Object>)");
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(1200, 0));
    PointAt(0, 0);
    EXPECT_EQ(Type('t'), 0);
    EXPECT_EQ(LabelOf(atom), "SH");
    EXPECT_TRUE(frontEnd->selected.empty());
    // A tool key with no atom key acts over the atom too.
    EXPECT_EQ(Type('q'), 0);
    PointAt(5000, 5000);
    EXPECT_EQ(Type('t'), 0);
    const std::vector<std::pair<std::int32_t, std::int16_t>> expected = {{6, 0}, {7, 12}};
    EXPECT_EQ(frontEnd->selected, expected);
    // Tool keys work in a read-only document.
    document.SetViewOnly(true);
    EXPECT_EQ(Type('q'), 0);
    EXPECT_EQ(frontEnd->selected.size(), 3U);
}

TEST_F(DocumentKeys, KeysOnTheSelection)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1200, 0);
    ZVAtom* c = AtomAt(2400, 0);
    ZVBond* ab = Bond(a, b);
    Bond(b, c);
    PointAt(9000, 9000);

    // One bond selected: its hotkey acts although the pointer is elsewhere.
    ab->SetLassoed(true);
    EXPECT_EQ(Type('2'), 0);
    EXPECT_EQ(ab->GetOrder(), 2);
    ab->SetLassoed(false);
    ab->SetTypeAndOrder(1, 1, false);

    // Three atoms and the "?" label: asked once, the answer goes to all three.
    for (ZVAtom* atom : {a, b, c})
        atom->SetLassoed(true);
    EXPECT_EQ(Type('='), 0);
    EXPECT_EQ(dialogs->asked, (std::vector<std::string>{"Atom label|Enter atom label:"}));
    // Each atom gets the hydrogens its own bonds leave room for.
    EXPECT_EQ(LabelOf(a), "OH");
    EXPECT_EQ(LabelOf(b), "O");
    EXPECT_EQ(LabelOf(c), "OH");
}

TEST_F(DocumentKeys, DeletingKeysAndReturn)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1200, 0);
    ZVBond* bond = Bond(a, b);

    // Space over a bond does nothing; Return over an atom opens an empty label.
    PointAt(600, 0);
    EXPECT_EQ(Type(' '), 0);
    EXPECT_FALSE(bond->IsDeleted());
    PointAt(0, 0);
    EXPECT_EQ(Type('\r'), 0);
    ASSERT_NE(a->GetLabel(), nullptr);
    EXPECT_EQ(LabelOf(a), "");
    EXPECT_EQ(document.calls, (std::vector<std::string>{"NothingLassoed"}));

    // Space over a labelled atom with bonds leaves a plain atom; Backspace over a bond deletes it.
    Type('o');
    ASSERT_EQ(LabelOf(a), "OH");
    a->StoreAtomType(15);
    EXPECT_EQ(Type(' '), 0);
    EXPECT_EQ(a->GetLabel(), nullptr);
    EXPECT_TRUE(page.IsOnPage(a));
    PointAt(600, 0);
    EXPECT_EQ(Type('\b'), 0);
    EXPECT_FALSE(page.IsOnPage(bond));
}

}  // namespace

namespace {

TEST_F(UndoKeys, EveryLabelKeystrokeIsAStepOfItsOwn)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1200, 0);
    Bond(a, b);
    ZvServices::Selection()->EndRecordUndo(document);
    document.ClearUndoStack();

    PointAt(0, 0);
    ASSERT_EQ(Type('o'), 0);
    PointAt(1200, 0);
    ASSERT_EQ(Type('n'), 0);
    ZvServices::Selection()->EndRecordUndo(document);
    ASSERT_EQ(LabelOf(a), "OH");
    ASSERT_EQ(LabelOf(b), "NH2");

    document.PerformUndo();
    EXPECT_EQ(LabelOf(a), "OH");
    EXPECT_TRUE(b->GetLabel() == nullptr || b->GetLabel()->GetText().empty());
    document.PerformUndo();
    EXPECT_TRUE(a->GetLabel() == nullptr || a->GetLabel()->GetText().empty());
}

}  // namespace

namespace {

TEST_F(DocumentKeys, AtomNumbersAndAttachmentPoints)
{
    UseFile(R"(<Object type="Atom"><Hotkeys><Hotkey key="#" command="ATOMNUMBER" value="True"/>)"
            R"(<Hotkey key="*" command="ATTACHMENTPOINT" value=""/>)"
            R"(<Hotkey key="o" command="LABELTEXT" value="O"/></Hotkeys></Object>)");
    ZVAtom* end = AtomAt(0, 0);
    Bond(end, AtomAt(1200, 0));
    PointAt(1200, 0);
    EXPECT_EQ(Type('#'), 0);
    EXPECT_EQ(document.UndoLabel(), 247);
    EXPECT_EQ(services.tools->lassoModifications, 1);

    PointAt(0, 0);
    EXPECT_EQ(Type('*'), 0);
    EXPECT_EQ(end->GetAtomType(), 16);
    EXPECT_EQ(document.GetHotKeyObject(), end);
    // An attachment point takes no atom keys: only the alert.
    EXPECT_EQ(Type('o'), 0);
    EXPECT_EQ(end->GetLabel(), nullptr);
    EXPECT_EQ(services.platform->beeps, 1);
}

// A sequence handler that takes every key; the slot records what the keystrokes asked of it.
class KeyedSequence : public SequenceHandler {
public:
    ZVAtom* GetActiveSequenceResidue() const override { return nullptr; }
    void SetActiveSequenceResidue(ZVAtom*) override { }
    std::vector<ZVAtom*> FindResidueEndAtoms(const ZVChemicalProperty&) const override { return {}; }
    void AssignResidueID(ZVFragment*) override { }
    void ShowBlockNumbers(ZVFragment*, bool) override { }
    void CleanUp(const ZvSelection&, bool, bool, bool) override { }
    void DeleteSequenceAtom(ZVAtom*) override { }
    int GetBiopolymerEditMode() const override { return 0; }
    void CleanUpBridges(ZVFragment*) override { }
};

class SequenceSlot : public ZvBioObjectService {
public:
    SequenceHandler* MakeSequenceHandler(Document*) override
    {
        ++made;
        return new KeyedSequence;
    }
    short SequenceDoHotKey(SequenceHandler&, char key) override
    {
        keys += key;
        return 0;
    }
    short CleanUpActiveSequence(SequenceHandler&, bool) override
    {
        ++cleanUps;
        return 0;
    }
    qk::RectTemplate<double> GetActiveSequenceBounds(const SequenceHandler&) override { return bounds; }
    int made = 0;
    int cleanUps = 0;
    std::string keys;
    qk::RectTemplate<double> bounds;
};

TEST_F(DocumentKeys, TheSequenceToolTypesIntoTheDocumentsSequenceAndTheDocumentGrowsToHoldIt)
{
    auto slot = std::make_shared<SequenceSlot>();
    ScopedService<ZvBioObjectService> bio{ZvServices::BioObjects(), slot};
    services.tools->currentTool = 38;
    document.SetPageRectOnly({0, 0, 8000, 10000});  // top, left, bottom, right
    slot->bounds = {100, 100, 300, 2000};
    EXPECT_EQ(Type('A'), 0);
    EXPECT_EQ(Type('G'), 0);
    EXPECT_EQ(slot->made, 1) << "one handler for the document";
    EXPECT_EQ(slot->keys, "AG");
    EXPECT_EQ(slot->cleanUps, 2);
    EXPECT_EQ(document.GetPageRect().right, 10000) << "a sequence inside the page leaves it";
    slot->bounds = {100, 9000, 300, 12000};
    EXPECT_EQ(Type('C'), 0);
    EXPECT_GE(document.GetPageRect().right, 12050.0);
}

}  // namespace
