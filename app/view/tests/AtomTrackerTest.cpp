// Dragging one atom: the move with its bonds as one undo step, merging with the atom it is
// dropped on, and what an atom-tool click does.

#include "ToolTrackersKit.h"

namespace {

using namespace trackerkit;

struct AtomTracker : TrackerPage {
    // Each test starts with tool 3; those that need another set it themselves.
    void SetUp() override { tools->currentTool = 3; }
};

TEST_F(AtomTracker, DraggingAnAtomMovesItAndItsBondsAsOneUndoStep)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* bond = Bond(a, b);
    // Drops whatever building the molecule recorded, so the labels checked later come from the
    // drag alone.
    document.undoSteps.clear();

    bool handled = false;
    TrackerHandle tracker = TrackAtom(&page, b, nullptr, {1600, 1000, 0}, 0, true, false, false, true, false, handled);
    ASSERT_NE(tracker, nullptr);
    MoveTo(*tracker, {1700, 1200, 0});
    // Two moves before the release, so a step recorded for each move would show up as a second
    // label.
    MoveTo(*tracker, {1800, 1400, 0});
    EXPECT_TRUE(document.undoSteps.empty());  // the preview records nothing
    tracker->FinishTracking();
    // The tracker is destroyed before the checks, so they see what stays on the page without it.
    tracker.reset();

    EXPECT_DOUBLE_EQ(b->GetPos().x, 1800);
    EXPECT_DOUBLE_EQ(b->GetPos().y, 1400);
    // From (1000, 1000) to (1800, 1400): the bond was stretched along with its atom.
    EXPECT_DOUBLE_EQ(Length(bond), std::hypot(800, 400));
    ASSERT_EQ(document.UndoLabels(), std::vector<std::int32_t>{203});

    // One call goes back to the start at 1600 and not to the stop at 1700. Undoing leaves a step
    // that does the reverse, so the same call then redoes the move.
    document.PerformUndoSteps();
    EXPECT_DOUBLE_EQ(b->GetPos().x, 1600);
    EXPECT_DOUBLE_EQ(b->GetPos().y, 1000);
    document.PerformUndoSteps();  // redo
    EXPECT_DOUBLE_EQ(b->GetPos().x, 1800);
    EXPECT_DOUBLE_EQ(b->GetPos().y, 1400);
}

TEST_F(AtomTracker, PressAndReleaseWithoutMovingRecordsNothing)
{
    ZVAtom* a = AtomAt(1000, 1000);
    Bond(a, AtomAt(1600, 1000));
    document.undoSteps.clear();
    // Built directly, without TrackAtom, and released with no move in between.
    ShiftTracker tracker({1000, 1000, 0}, a, false);
    tracker.FinishTracking();
    EXPECT_TRUE(document.undoSteps.empty());
    EXPECT_DOUBLE_EQ(a->GetPos().x, 1000);
}

TEST_F(AtomTracker, DroppingOnANeighboursNeighbourMergesWithoutDoublingBonds)
{
    // d is bonded to a, c and e; b already to a and c: only the bond to e moves over.
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVAtom* c = AtomAt(2200, 1000);
    ZVAtom* d = AtomAt(1600, 1600);
    Bond(a, b);
    Bond(b, c);
    Bond(d, a);  // b already bonded to a: not doubled
    Bond(d, c);  // likewise
    ZVAtom* e = AtomAt(1600, 2200);
    Bond(d, e);  // new to b
    document.undoSteps.clear();

    ShiftTracker tracker({1600, 1600, 0}, d, false);
    // Exactly b's position, which makes b the target of the merge.
    MoveTo(tracker, {1600, 1000, 0});
    EXPECT_EQ(tracker.GetTarget(), b);
    tracker.FinishTracking();

    EXPECT_TRUE(d->IsDeleted());
    EXPECT_EQ(b->GetBonds().size(), 3u);  // a, c and the new one to e
    EXPECT_NE(BondBetween(b, e, -1, -1), nullptr);
    // Five bonds before: a-b, b-c, d-a, d-c and d-e. The bonds from d to a and c would double b's
    // own and go, leaving a-b, b-c and b-e.
    EXPECT_EQ(page.Bonds().size(), 3u);

    // One call takes back the whole merge: d returns with its three bonds and its old place, and b
    // is left with two.
    document.PerformUndoSteps();
    EXPECT_FALSE(d->IsDeleted());
    EXPECT_EQ(b->GetBonds().size(), 2u);
    EXPECT_EQ(d->GetBonds().size(), 3u);
    EXPECT_DOUBLE_EQ(d->GetPos().y, 1600);
}

TEST_F(AtomTracker, AnAtomDraggedOntoItsNeighbourIsPushedDown)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    Bond(a, b);
    tools->currentTool = 3;
    ShiftTracker tracker({1600, 1000, 0}, b, false);
    MoveTo(tracker, {1000, 1000, 0});
    EXPECT_EQ(tracker.GetTarget(), a);
    EXPECT_DOUBLE_EQ(b->GetPos().x, 1000);
    // Checked before any release, so the push is already part of the preview. The cursor is at y =
    // 1000; 4 more units give the bond a length.
    EXPECT_DOUBLE_EQ(b->GetPos().y, 1004);  // a bond of zero length has no direction
}

TEST_F(AtomTracker, AtomToolMissesOnMultiCentreNodesCountUpToAnAlert)
{
    tools->currentTool = 2;
    tools->currentToolSubType = 6;
    bool handled = false;
    ZVAtom* plain = AtomAt(100, 100);
    // The count of misses outlives a single call, so a click on a plain atom first sets it back to
    // zero.
    TrackAtom(&page, plain, nullptr, {100, 100, 0}, 0, false, false, false, false, false, handled);  // resets
    ZVAtom* node = AtomAt(500, 500);
    node->StoreAtomType(kAtomMultiCenter);
    // Only the difference is checked, so beeps from before the loop don't matter.
    const int beeps = services.platform->beeps;
    for (int i = 0; i < 4; ++i)
        TrackAtom(&page, node, nullptr, {500, 500, 0}, 0, false, false, false, false, false, handled);
    EXPECT_TRUE(handled);
    // Four misses give two beeps and two alerts, so neither one for each click nor one for the
    // whole series.
    EXPECT_EQ(services.platform->beeps - beeps, 2);
    EXPECT_EQ(services.platform->stringAlerts, (std::vector<short>{602, 602}));
    EXPECT_EQ(node->GetAtomType(), kAtomMultiCenter);
}

TEST_F(AtomTracker, FreeSiteToolStepsTheCountWithOneUndoRecord)
{
    tools->currentTool = 14;
    ZVAtom* atom = AtomAt(100, 100);
    document.undoSteps.clear();
    bool handled = false;
    TrackAtom(&page, atom, nullptr, {100, 100, 0}, 0, false, false, false, false, false, handled);
    EXPECT_TRUE(handled);
    // With option the step is -1 in place of 1.
    TrackAtom(&page, atom, nullptr, {100, 100, 0}, 0, false, true, false, false, false, handled);  // option
    using Step = std::pair<const ZVAtom*, int>;
    EXPECT_EQ(services.dialogs->freeSiteSteps, (std::vector<Step>{{atom, 1}, {atom, -1}}));
    // Each click records its own step, so two clicks leave two labels.
    EXPECT_EQ(document.UndoLabels(), (std::vector<std::int32_t>{kUndoLabelAtomType, kUndoLabelAtomType}));
}

}  // namespace
