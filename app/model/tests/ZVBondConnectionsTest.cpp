// Moving a bond's end to another atom, its undo, and the crossing test of two bonds.

#include "AtomTestKit.h"

#include "ObjectDeletion.h"
#include "UndoUnSetParser.h"

#include <gtest/gtest.h>

using namespace testbed;

namespace {

using BondConnectionsTest = AtomPageTest;

// The third argument of TransferConnection names the bond that the moved one is put in front of in
// the new atom's list. Both the bond's own end and the lists of the two atoms are checked, after
// the move and again after the undo.
TEST_F(BondConnectionsTest, TransferMovesTheEndAndUndoPutsTheListsBack)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    ZVAtom* c = AtomAt(200, 0);
    ZVBond* moved = Bond(a, b);
    ZVBond* other = Bond(c, AtomAt(200, 100));
    // Cleared so that the emptiness check below counts only what the two refused transfers record.
    document.undoSteps.clear();

    moved->TransferConnection(a, b, nullptr);  // b is already joined
    moved->TransferConnection(c, a, nullptr);  // c is neither end
    EXPECT_TRUE(document.undoSteps.empty());

    moved->TransferConnection(b, c, other);
    EXPECT_EQ(moved->GetAtom2(), c);
    // The order matters: `other` joined c first, yet `moved` comes ahead of it because `other` was
    // passed as the place to insert.
    EXPECT_EQ(c->GetBonds(), (std::vector<ZVBond*>{moved, other}));
    EXPECT_TRUE(b->GetBonds().empty());
    EXPECT_EQ(moved->GetEndAttachment(), -1);

    document.PerformUndoSteps();
    EXPECT_EQ(moved->GetAtom2(), b);
    EXPECT_EQ(b->GetBonds(), std::vector<ZVBond*>{moved});
    EXPECT_EQ(c->GetBonds(), std::vector<ZVBond*>{other});
}

TEST_F(BondConnectionsTest, TransferToALabelRecordsItsParserAndUndoPutsItBack)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(100, 0);
    ZVAtom* labelled = AtomAt(200, 0);
    ZVBond* moved = Bond(a, b);
    TestText& label = Label(labelled, "OH");
    std::unique_ptr<LabelParser> slot = std::make_unique<TestDerivedLabel>();
    const LabelParser* parser = slot.get();
    label.SwapParser(slot);
    document.undoSteps.clear();

    moved->TransferConnection(b, labelled, nullptr);
    // An ASSERT, because the next lines index both steps.
    ASSERT_EQ(document.undoSteps.size(), 2u);
    EXPECT_EQ(document.undoSteps[0]->GetLabel(), kUndoLabelDelete);
    EXPECT_EQ(document.undoSteps[1]->GetLabel(), 244);
    // The label is parsed again: its parser went without being handed to the step.
    EXPECT_EQ(label.GetParser(), nullptr);
    document.PerformUndoSteps();
    EXPECT_EQ(moved->GetAtom2(), b);
    EXPECT_EQ(label.GetParser(), nullptr);

    // A parser handed over as the text drops it comes back, with the characters.
    slot = std::make_unique<TestDerivedLabel>();
    // SwapParser exchanges ownership with `slot`, so the raw pointer has to be taken first; it
    // later shows that the very same object came back.
    parser = slot.get();
    label.SwapParser(slot);
    // The step must be built while the text still reads "OH" and holds its parser, since that is
    // the state Perform returns to.
    UndoUnSetParser step(&document, &label);
    label.SwapParser(slot);
    step.TakeParser(std::move(slot));
    label.text = "OMe";
    step.Perform();
    EXPECT_EQ(label.GetParser(), parser);
    EXPECT_EQ(label.GetText(), "OH");

    // A text without a parser then loses the one it got since.
    UndoUnSetParser none(&document, &label);
    // This step was built while the label had a parser but was never handed one, so Perform leaves
    // the current parser alone.
    none.Perform();
    EXPECT_EQ(label.GetParser(), parser);
    slot.reset();
    label.SwapParser(slot);
    UndoUnSetParser empty(&document, &label);
    // Assigning to `slot` destroys the parser just swapped out, so `parser` dangles from here on
    // and only null is compared below.
    slot = std::make_unique<TestDerivedLabel>();
    label.SwapParser(slot);
    empty.Perform();
    EXPECT_EQ(label.GetParser(), nullptr);
}

TEST_F(BondConnectionsTest, DuringUndoTheBondGoesToTheFrontOfTheNewList)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* c = AtomAt(200, 0);
    ZVBond* moved = Bond(a, AtomAt(100, 0));
    ZVBond* other = Bond(c, AtomAt(200, 100));
    // The flag is set by hand to get the replay behaviour without running a step. With no bond
    // named to insert before, `moved` still lands ahead of `other`.
    document.SetReplayingUndo(true);
    moved->TransferConnection(moved->GetAtom2(), c, nullptr);
    document.SetReplayingUndo(false);
    EXPECT_EQ(c->GetBonds(), (std::vector<ZVBond*>{moved, other}));
}

// Both bonds start at character 0 of the shared atom, so CrossCheck skips the pair; with
// attachments 0 and 2 it runs the test.
TEST_F(BondConnectionsTest, BondsMeetingAtDifferentLabelCharactersAreStillTested)
{
    ZVAtom* shared = AtomAt(0, 0);
    ZVBond* first = Bond(shared, AtomAt(100, 0), 1, 1, 0);
    ZVBond* second = Bond(shared, AtomAt(0, 100), 1, 1, 0);
    first->CrossCheck(second);
    EXPECT_EQ(services.tools->crossTests, 0);
    EXPECT_TRUE(first->GetCrossings().empty());

    second->SetBeginAttachment(2);
    first->CrossCheck(second);
    EXPECT_GT(services.tools->crossTests, 0);
    // One call on `first` records the crossing in both bonds.
    EXPECT_EQ(first->GetCrossings().count(second), 1u);
    EXPECT_EQ(second->GetCrossings().count(first), 1u);
}

}  // namespace
