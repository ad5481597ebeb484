// The document's undo history: records of real changes, undoing and redoing them with the lasso
// and the modified flag put back, the stacks, suspended recording and joining the newest record.

#include "AtomTestKit.h"
#include "UndoTestKit.h"

#include "BondDirections.h"
#include "CwPrint.h"
#include "ModelServices.h"
#include "ObjectDeletion.h"
#include "ObjectTags.h"
#include "SavedUndoRecord.h"
#include "UndoCommand.h"
#include "UndoSettingsCommand.h"
#include "ZVAtomUndo.h"
#include "ZVObjectUndo.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace testbed;

namespace {

// Stands in for the tool service and logs each tool it is asked to select, so a test can check
// which tool an undo switches to. Tests also write currentTool directly, and such writes do not
// appear in the log.
class LassoTools : public TestTools {
public:
    void SelectNewTool(Document&, int tool, int subType) override
    {
        // The request takes effect as well as being logged, so code that reads currentTool after
        // an undo sees the tool that was selected.
        currentTool = tool;
        selected.emplace_back(tool, subType);
    }
    std::vector<std::pair<int, int>> selected;
};

// A step whose replay fails.
class FailingStep : public UndoCommand {
public:
    explicit FailingStep(CwDocument* document)
        : UndoCommand(document, 230)
    {
    }
    // The exception leaves through PerformUndo, which has to restore its own state on the way out.
    void Perform() override { throw std::runtime_error("step failed"); }
};

// Member order matters here: toolSlot is initialised from tools, and page refers into document.
// Destruction runs in reverse, so the document goes while the undo slot, the tool slot and the
// services still exist.
struct DocumentUndoTest : ::testing::Test {
    TestServices services;
    std::shared_ptr<LassoTools> tools = std::make_shared<LassoTools>();
    ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};
    ModelUndoSlot undoSlot;
    UndoDocument document;
    Page& page = document.NewPage();

    // Making an atom is itself a recorded step and opens a record when none is open. The returned
    // pointer stays usable after the creation is undone, because redo puts the same object back on
    // the page.
    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(ZVObject::Point(x, y, 0), nullptr, -1); }
    // One user action: what was recorded becomes a record of its own.
    void EndAction() { ZvServices::Selection()->EndRecordUndo(document); }
    // Compares by object, not by position, so a look-alike atom made by a replay would not pass.
    bool OnPage(const ZVObject* object) const { return page.IsOnPage(object); }
    std::size_t AtomCount() const { return page.Atoms().size(); }
};

// Builds three records (create, move, delete) and walks them back and forward. Undo takes the
// newest first, so the atom reappears at 300 before the move is undone to 0.
TEST_F(DocumentUndoTest, AddMoveAndDeleteAreUndoneAndRedoneInTurn)
{
    ZVAtom* atom = AtomAt(0, 0);
    EndAction();
    EXPECT_EQ(document.UndoLabel(), kUndoLabelCreateObject);
    atom->SetPos(ZVObject::Point(300, 0, 0));
    EndAction();
    EXPECT_EQ(document.UndoLabel(), 203);
    atom->Delete();
    EndAction();
    ASSERT_FALSE(OnPage(atom));

    document.PerformUndo();  // the deletion
    // The same object returns, still at x = 300, since the move is an older record that has not
    // been undone yet.
    EXPECT_TRUE(OnPage(atom));
    EXPECT_EQ(atom->GetPos().x, 300);
    EndAction();
    document.PerformUndo();  // the move
    EXPECT_EQ(atom->GetPos().x, 0);
    // The inverse of the move is offered for redo under the move's own label, 203, before
    // EndAction has closed it.
    EXPECT_EQ(document.RedoLabel(), 203);
    EndAction();
    document.PerformUndo();  // the creation
    EXPECT_FALSE(OnPage(atom));
    // The inverse of the creation is still open here. It counts for redo and not for undo,
    // although a record opened by an ordinary change counts for undo.
    EXPECT_FALSE(document.UndoEnabled());
    EXPECT_TRUE(document.RedoEnabled());

    // No EndAction stands between the three redos, so each one has to cope with the record its
    // predecessor left open.
    document.PerformRedo();
    EXPECT_TRUE(OnPage(atom));
    document.PerformRedo();
    EXPECT_EQ(atom->GetPos().x, 300);
    document.PerformRedo();
    EXPECT_FALSE(OnPage(atom));
    EXPECT_FALSE(document.RedoEnabled());
    // The last redo is still open: Undo takes it back at once.
    EXPECT_NE(document.GetUndoRecord(), nullptr);
    document.PerformUndo();
    EXPECT_TRUE(OnPage(atom));
}

// Two atoms and their bond are made without an EndAction in between, so one undo removes all three
// and one redo brings all three back.
TEST_F(DocumentUndoTest, TheChangesOfOneActionAreOneRecord)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(300, 0);
    page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    EndAction();
    ASSERT_EQ(AtomCount(), 2u);
    document.PerformUndo();
    EXPECT_EQ(AtomCount(), 0u);
    EXPECT_TRUE(page.Bonds().empty());
    // The redo side keeps the creation label, although replaying the undo took objects away.
    EXPECT_EQ(document.RedoLabel(), kUndoLabelCreateObject);
    EndAction();
    document.PerformRedo();
    EXPECT_EQ(AtomCount(), 2u);
    EXPECT_EQ(page.Bonds().size(), 1u);
}

// The state to restore is that at the action's start: kept lassoed, added not yet made, the
// document unmodified. The lasso is changed again within the action, so leaving it alone during
// the undo would fail.
TEST_F(DocumentUndoTest, UndoPutsBackTheLassoAndTheModifiedFlagOfTheActionsStart)
{
    ZVAtom* kept = AtomAt(0, 0);
    EndAction();
    document.ClearModified();
    // Has to come before the second atom is made. The record opens with that atom, and a lasso set
    // later would not belong to the action's start.
    kept->SetLassoed(true);
    tools->currentTool = 3;

    ZVAtom* added = AtomAt(300, 0);
    kept->SetLassoed(false);
    added->SetLassoed(true);
    EndAction();
    ASSERT_TRUE(document.IsModified());

    document.PerformUndo();
    EXPECT_FALSE(OnPage(added));
    EXPECT_TRUE(kept->IsAnythingLassoed());
    EXPECT_FALSE(added->IsAnythingLassoed());
    EXPECT_FALSE(document.IsModified());
    // Back at the saved state the history stays.
    EXPECT_TRUE(document.RedoEnabled());
    // Undo asked for tool 6 exactly once, though tool 3 was current. The check stands before the
    // redo, so the log holds the undo's request alone.
    EXPECT_EQ(tools->selected, (std::vector<std::pair<int, int>>{{6, -1}}));

    document.PerformRedo();
    EXPECT_TRUE(OnPage(added));
    EXPECT_TRUE(document.IsModified());
}

// Two atoms are made and both undone, then one is redone. The second atom's record is still
// waiting for redo until the new atom at 600 discards it.
TEST_F(DocumentUndoTest, ANewChangeDropsTheRedoRecordsAndRedoKeepsTheRest)
{
    ZVAtom* first = AtomAt(0, 0);
    EndAction();
    AtomAt(300, 0);
    EndAction();
    document.PerformUndo();
    EndAction();
    document.PerformUndo();
    EndAction();
    ASSERT_EQ(AtomCount(), 0u);

    document.PerformRedo();
    EndAction();
    EXPECT_TRUE(OnPage(first));
    EXPECT_TRUE(document.RedoEnabled());

    AtomAt(600, 0);
    // Checked before EndAction: the redo records go as soon as a change is recorded, not when its
    // record is closed.
    EXPECT_FALSE(document.RedoEnabled());
    EXPECT_TRUE(document.UndoEnabled());
}

TEST_F(DocumentUndoTest, TheLabelOfARecordIsItsCommandsElseItsFirstSteps)
{
    // Set before any step exists, so 220 has to win over the label of the creation that follows.
    // The next action sets no label and falls back to the 203 of its move.
    document.SetUndoLabel(220);
    ZVAtom* atom = AtomAt(0, 0);
    atom->SetPos(ZVObject::Point(100, 0, 0));
    EXPECT_EQ(document.UndoLabel(), 220);
    EndAction();
    EXPECT_EQ(document.UndoLabel(), 220);

    atom->SetPos(ZVObject::Point(200, 0, 0));
    EXPECT_EQ(document.UndoLabel(), 203);
}

TEST_F(DocumentUndoTest, ARecordWithoutStepsIsNotKept)
{
    document.SetUndoLabel(220);
    // Setting a label opens a record, and an open record counts for undo even while it has no
    // steps. EndAction then drops it.
    EXPECT_TRUE(document.UndoEnabled());
    EndAction();
    EXPECT_FALSE(document.UndoEnabled());
    EXPECT_EQ(document.UndoLabel(), kUndoLabelNone);
    // Nor the inverse of a record whose steps record nothing.
    AtomAt(0, 0);
    EndAction();
    // With the atom marked deleted, the undo of its creation does nothing and records nothing, so
    // no redo record results. The atom stays in the page's list, which is why front() can still
    // reach it to clear the mark.
    page.Atoms().front()->SetDeleted(true);
    document.PerformUndo();
    EXPECT_FALSE(document.RedoEnabled());
    page.Atoms().front()->SetDeleted(false);
}

// Traces the disable count: 1 with the outer disabler, 2 with the inner one, 1 after EnableUndo, 0
// at the end of the outer block.
TEST_F(DocumentUndoTest, NestedDisablersSuspendRecordingUntilTheLastOneEnds)
{
    ZVAtom* atom = AtomAt(0, 0);
    EndAction();
    {
        UndoDisabler outer(&document);
        {
            UndoDisabler inner(atom);
            // Ends the inner suspension early. The count is still 1 after the inner block closes,
            // so the destructor must not give the same suspension back a second time.
            inner.EnableUndo();
            EXPECT_TRUE(document.IsUndoDisabled());
            // A label would normally open a record; while recording is suspended neither it nor
            // the move may do so.
            document.SetUndoLabel(220);
            atom->SetPos(ZVObject::Point(100, 0, 0));
            EXPECT_EQ(document.GetUndoRecord(), nullptr);
        }
        EXPECT_EQ(document.GetUndoDisableCount(), 1);
        AtomAt(300, 0);
        EndAction();
    }
    EXPECT_EQ(document.GetUndoDisableCount(), 0);
    // The newest record is still the creation of the first atom, because the move and the second
    // atom left none. Undoing it takes that atom off the page wherever it now stands.
    document.PerformUndo();
    EXPECT_FALSE(document.UndoEnabled());
    EXPECT_FALSE(OnPage(atom));
    EXPECT_EQ(AtomCount(), 1u);  // the atom made without undo stays
}

// Before the cancel there is one record on each side: the atom at 0 can be undone and the atom at
// 600 redone. The atom at 300 is already out of the history, its redo record dropped by the one at
// 600.
TEST_F(DocumentUndoTest, ClearingAndCancellingForgetRecords)
{
    AtomAt(0, 0);
    EndAction();
    AtomAt(300, 0);
    EndAction();
    document.PerformUndo();
    AtomAt(600, 0);  // open, and the redo record is gone
    document.PerformUndo();
    EndAction();
    ASSERT_TRUE(document.UndoEnabled() && document.RedoEnabled());

    AtomAt(900, 0);
    ZvServices::Selection()->CancelSavedUndo(document);
    EXPECT_FALSE(ZvServices::Selection()->HasOpenUndoRecord(document));
    // The two are the atom at 0 and the one at 900, whose record was cancelled but which stays on
    // the page.
    EXPECT_EQ(AtomCount(), 2u);  // cancelling reverts nothing
    EXPECT_FALSE(document.RedoEnabled());  // the cancelled record opened after the redo

    document.ClearModified();  // after saving
    EXPECT_FALSE(document.UndoEnabled());
    EXPECT_FALSE(document.RedoEnabled());
}

TEST_F(DocumentUndoTest, AResetterJoinsTheNewestRecordOrSuspendsRecording)
{
    ZVAtom* atom = AtomAt(0, 0);
    // Drops the open creation record, leaving the history empty, so the first resetter has nothing
    // to join and suspends recording instead.
    document.CancelSavedUndo();
    {
        UndoResetter nothingToJoin(&document);
        atom->SetPos(ZVObject::Point(100, 0, 0));
        EXPECT_FALSE(document.UndoEnabled());
    }
    EXPECT_EQ(document.GetUndoDisableCount(), 0);

    atom->SetPos(ZVObject::Point(200, 0, 0));
    EndAction();
    document.PerformUndo();
    EndAction();
    // The move to 100 was not recorded but did happen, so it is the position from which the
    // recorded move to 200 started.
    ASSERT_EQ(atom->GetPos().x, 100);
    {
        // Follow-up work after the undo lands in the redo record.
        UndoResetter joinLatest(&document);
        atom->SetPos(ZVObject::Point(150, 0, 0));
        // While the resetter lives, the joined record is not offered for redo. Its end puts the
        // record back and leaves none open.
        EXPECT_FALSE(document.RedoEnabled());
    }
    EXPECT_TRUE(document.RedoEnabled());
    EXPECT_EQ(document.GetUndoRecord(), nullptr);
    // The joined record holds the way to 200 and the later step from 100 to 150. Redo replays the
    // newest first, through 100 to 200; undoing that returns to 150, where the redo began.
    document.PerformRedo();
    EXPECT_EQ(atom->GetPos().x, 200);
    document.PerformUndo();
    EXPECT_EQ(atom->GetPos().x, 150);
}

// One closed record and one open record are set aside together. The open one has to come back too,
// since the first undo after restoring is the one that removes the second atom.
TEST_F(DocumentUndoTest, AutosavingSetsTheHistoryAsideAndPutsItBack)
{
    AtomAt(0, 0);
    EndAction();
    AtomAt(300, 0);
    ZvServices::Selection()->SetUndoStacksAside(document);
    EXPECT_FALSE(document.UndoEnabled());
    AtomAt(600, 0);
    ZvServices::Selection()->RestoreUndoStacks(document);
    EXPECT_EQ(document.UndoLabel(), kUndoLabelCreateObject);
    document.PerformUndo();  // the open record: the second atom
    EndAction();
    document.PerformUndo();
    EXPECT_EQ(AtomCount(), 1u);  // the atom made while aside is not in the history
    EXPECT_FALSE(document.UndoEnabled());
}

TEST_F(DocumentUndoTest, AFailingStepLeavesTheDocumentRecordingAgain)
{
    document.UndoByObject(std::make_unique<FailingStep>(&document));
    // Taken before the replay, because the failing replay must leave the deferral exactly as it
    // found it.
    const auto deferral = gDeferUpdate;
    EXPECT_THROW(document.PerformUndo(), std::runtime_error);
    EXPECT_FALSE(document.IsReplayingUndo());
    EXPECT_EQ(gDeferUpdate, deferral);
    AtomAt(0, 0);
    EndAction();
    EXPECT_TRUE(document.UndoEnabled());
}

TEST_F(DocumentUndoTest, UndoingABondsCreationFlipsTheChainSide)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(300, 0);
    // Closes the atoms' record so that undoing the bond leaves both atoms on the page.
    EndAction();
    ZVBond* bond = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    EndAction();
    const int side = ChainAngleSign();
    document.PerformUndo();
    EXPECT_FALSE(page.IsOnPage(bond));
    // Undoing a bond's creation negates the sign. The second half relies on this: had the step for
    // the deleted atom flipped it again, the value would be back at side.
    EXPECT_EQ(ChainAngleSign(), -side);

    // A creation whose object is gone already changes nothing.
    ZVAtom* c = AtomAt(600, 0);
    UndoCreateObject gone(c);
    c->SetDeleted(true);
    gone.Perform();
    c->SetDeleted(false);
    EXPECT_TRUE(OnPage(c));
    EXPECT_EQ(ChainAngleSign(), -side);
}

}  // namespace

struct DocumentSettingsUndoTest : DocumentUndoTest {
    void SetLayout(int across, double top)
    {
        document.SetPagesAcross(across);
        // The top margin alone varies; the other three stay at 36, so checking top is enough to
        // tell the layouts apart.
        document.SetPrintMargins({top, 36, 36, 36});
    }
};

TEST_F(DocumentSettingsUndoTest, UndoPutsTheLayoutBackAndThePrintRecordOnlyWhenThereWasOne)
{
    const ZVColor before = document.GetForegroundColor();
    const ZVColor red(1.0, 0.0, 0.0, 1.0);
    SetLayout(2, 36);
    document.SetPrintRecord(std::make_unique<CwPrint>());
    // Saves the settings as they are now, so it has to precede the changes: 2 pages across, a top
    // margin of 36, the old colour and the first print record.
    document.SaveSettingsForUndo();
    SetLayout(3, 72);
    document.SetForegroundColor(red);
    CwPrint* later = new CwPrint();
    document.SetPrintRecord(std::unique_ptr<CwPrint>(later));
    EndAction();
    EXPECT_EQ(document.UndoLabel(), kUndoLabelSettings);

    document.PerformUndo();
    EXPECT_EQ(document.GetPagesAcross(), 2);
    EXPECT_EQ(document.GetPrintMargins().top, 36);
    EXPECT_EQ(document.GetForegroundColor(), before);
    EXPECT_NE(document.GetPrintRecord(), later);
    EndAction();
    document.PerformRedo();
    EXPECT_EQ(document.GetPagesAcross(), 3);
    EXPECT_EQ(document.GetForegroundColor(), red);

    // Recorded without a print record: the one made since stays.
    document.SetPrintRecord(nullptr);
    EndAction();
    document.SaveSettingsForUndo();
    SetLayout(4, 72);
    document.SetPrintRecord(std::unique_ptr<CwPrint>(later = new CwPrint()));
    document.PerformUndo();
    EXPECT_EQ(document.GetPagesAcross(), 3);
    EXPECT_EQ(document.GetPrintRecord(), later);
}

TEST_F(DocumentUndoTest, TransferringALabelMovesItAndRecordsTheWayBack)
{
    ZVAtom* from = AtomAt(0, 0);
    ZVAtom* to = AtomAt(300, 0);
    auto* label = new TestText(&page);
    label->text = "OH";
    from->AdoptLabel(label);
    from->StoreAtomType(kAtomLabelAuto);
    label->SetLassoed(true);  // lassoed with its atom, which is not
    // Forgets the set-up steps, so the undo further down reverts the transfer and nothing before
    // it.
    document.CancelSavedUndo();

    // The command is performed directly and not through the history, yet it records its own
    // inverse in the document. PerformUndo then runs that inverse.
    UndoTransferLabel(from, to).Perform();
    EXPECT_EQ(to->GetLabel(), label);
    EXPECT_EQ(label->labelAtom, to);
    EXPECT_EQ(to->GetAtomType(), kAtomLabelAuto);
    EXPECT_EQ(from->GetLabel(), nullptr);
    EXPECT_EQ(from->GetAtomType(), kAtomPlain);
    EXPECT_TRUE(to->IsAnythingLassoed());
    EXPECT_EQ(document.UndoLabel(), kUndoLabelTransferLabel);

    document.PerformUndo();
    EXPECT_EQ(from->GetLabel(), label);
    EXPECT_EQ(label->labelAtom, from);
    EXPECT_EQ(to->GetLabel(), nullptr);
}

// ---- the records of atoms and bonds ----

TEST_F(DocumentUndoTest, UndoingABondsDeletionPutsItLastAtItsBeginAndFirstAtItsEnd)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(300, 0);
    ZVAtom* c = AtomAt(600, 0);
    ZVAtom* d = AtomAt(0, 300);
    ZVBond* ab = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    page.MakeZVBond(a, d, 1, 1, -1, -1, -1);
    page.MakeZVBond(b, c, 1, 1, -1, -1, -1);
    EndAction();
    ab->Delete();
    EndAction();
    document.PerformUndo();
    ASSERT_TRUE(OnPage(ab));
    // At a the list was ab, ad and becomes ad, ab; at b it was ab, bc and is so again. The undo
    // therefore does not restore the order at the beginning atom.
    EXPECT_EQ(a->GetBonds().back(), ab);
    EXPECT_EQ(b->GetBonds().front(), ab);
    EXPECT_FALSE(ab->IsAnythingLassoed());
    EndAction();

    // Under the selection tool the bond comes back lassoed.
    tools->currentTool = 6;
    {
        // The record is made while the bond is still connected. The bond is then taken apart by
        // hand: marked deleted, removed from the page and erased from both atoms' lists.
        UndoDeleteBond record(ab);
        ab->SetDeleted(true);
        page.RemoveObject(ab);
        for (ZVAtom* atom : {a, b})
            atom->Bonds().erase(std::find(atom->Bonds().begin(), atom->Bonds().end(), ab));
        record.Perform();
    }
    EXPECT_TRUE(OnPage(ab));
    EXPECT_TRUE(ab->IsAnythingLassoed());
}

TEST_F(DocumentUndoTest, AnAtomComesBackWithItsTypeColourPositionAndQuery)
{
    ZVAtom* atom = AtomAt(120, 80);
    atom->StoreAtomType(kAtomLabelLeft);
    atom->SetColor(ZVColor(RGBColor{0xFFFF, 0, 0}));
    atom->QueryFieldsForEdit().ringBondCount = 2;
    EndAction();
    // Captures the atom as it is now. Type, colour, position and query are then all overwritten,
    // so the values found after Perform can come from nowhere but the record.
    UndoDeleteAtom record(atom);
    atom->StoreAtomType(kAtomPlain);
    atom->SetColor(ZVColor(RGBColor{0, 0, 0}));
    atom->SetRawPosition({900, 900, 0});
    atom->QueryFieldsForEdit().ringBondCount = -1;
    atom->SetDeleted(true);
    page.RemoveObject(atom);
    record.Perform();
    EXPECT_TRUE(OnPage(atom));
    EXPECT_EQ(atom->GetAtomType(), kAtomLabelLeft);
    EXPECT_TRUE(atom->GetColor() == ZVColor(RGBColor{0xFFFF, 0, 0}));
    EXPECT_EQ(atom->GetPos().x, 120);
    EXPECT_EQ(atom->GetPos().y, 80);
    EXPECT_EQ(atom->GetQueryFields().ringBondCount, 2);
}

TEST_F(DocumentUndoTest, ABondTypeChangeOfABondDeletedSinceIsNotUndone)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(300, 0);
    ZVAtom* c = AtomAt(600, 0);
    ZVBond* bond = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    page.MakeZVBond(b, c, 1, 1, -1, -1, -1);
    EndAction();
    UndoBondProperties record(bond);
    bond->StoreTypeAndOrder(0, 2);
    bond->Delete();
    EndAction();
    // Leaves no open record, so the later null check shows that Perform on the deleted bond
    // recorded nothing.
    document.CancelSavedUndo();
    record.Perform();
    EXPECT_EQ(bond->GetOrder(), 2);
    EXPECT_EQ(document.GetUndoRecord(), nullptr);  // nothing recorded

    // On the page, undo and redo of the change alternate.
    ZVBond* bc = b->GetBonds().back();
    EndAction();
    bc->SetTypeAndOrder(0, 2, false);
    EndAction();
    document.PerformUndo();
    EXPECT_EQ(bc->GetOrder(), 1);
    document.PerformRedo();
    EXPECT_EQ(bc->GetOrder(), 2);
}
