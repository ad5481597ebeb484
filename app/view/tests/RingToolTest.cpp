// The ring tool on a headless page with the document's own undo history: rings dropped on paper,
// on atoms and on bonds, alternating double bonds on free and fused rings, rings that change
// nothing, and the mouse-down dispatch that starts the structure tools.

#include "AppModelTestBed.h"
#include "DocumentWindowKit.h"
#include "RecordingPort.h"
#include "UndoTestKit.h"

#include "BondTracker.h"
#include "CurrentTool.h"
#include "Document.h"
#include "Page.h"
#include "RingTool.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "ToolTrackersB.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGraphic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// The side length the dropped rings are expected to have, checked within 1e-6 in the first test.
// Drags of exactly this length therefore end where a neighbouring ring atom belongs.
constexpr double kBondLength = 600;

// A fixture with a real undo history. A test performs an action, closes it with EndAction and can
// then undo or redo it as one step, comparing page snapshots to show that nothing else changed.
class RingTool : public ::testing::Test {
protected:
    RingTool()
    {
        document.SetPort(&port);
        document.SetPageRectOnly({0, 0, 16000, 12000});
        // These are globals that outlive a test, so they are set here and not assumed.
        gFixedAng = false;
        gFixedLen = false;
        Choose(6);
    }
    ~RingTool() override
    {
        ResetCurrentToolForTesting();
        // The port is declared after the document and so is destroyed first. Clearing it here
        // keeps the document from holding a dangling pointer while it is torn down.
        document.ClearPort();
    }

    // The ring tool with the subtype, as the tool palette chooses it.
    void Choose(std::int16_t subtype)
    {
        // The choice is kept in two places, the tools service and the current tool's own state,
        // and both must name the same ring. The destructor resets the second, which would
        // otherwise carry over to the next test.
        services.tools->currentTool = toolid::kRing;
        services.tools->currentToolSubType = subtype;
        ChooseToolCursors(kRingTool, subtype);
    }
    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    void EndAction() { ZvServices::Selection()->EndRecordUndo(document); }
    PageSnapshot Take() { return TakeSnapshot(page); }
    int DoubleBonds() const
    {
        return static_cast<int>(std::count_if(page.Bonds().begin(), page.Bonds().end(),
                                              [](const ZVBond* b) { return b->GetOrder() == 2; }));
    }
    // No atom carries two double bonds: the double bonds form a Kekule pattern.
    bool NoAdjacentDoubleBonds() const
    {
        // Just the atoms on a double bond get an entry, so a page without double bonds passes too.
        // The tests therefore check the number of double bonds as well.
        std::map<const ZVAtom*, int> count;
        for (const ZVBond* bond : page.Bonds())
            if (bond->GetOrder() == 2) {
                ++count[bond->GetAtom1()];
                ++count[bond->GetAtom2()];
            }
        return std::all_of(count.begin(), count.end(), [](const auto& entry) { return entry.second == 1; });
    }
    // Averages all atoms on the page, so it gives a ring's centre when that ring is alone there.
    // The chain-end test sums for itself because it has to leave one atom out.
    Point Centroid() const
    {
        Point c;
        for (const ZVAtom* atom : page.Atoms()) {
            c.x += atom->GetPos().x / static_cast<double>(page.Atoms().size());
            c.y += atom->GetPos().y / static_cast<double>(page.Atoms().size());
        }
        return c;
    }

    TestServices services;
    ModelUndoSlot undoSlot;
    windowkit::RealTextServices text;
    UndoDocument document;
    RecordingPort port;
    // Bound to a page the document creates and owns, so it must stay below the document in this
    // list.
    Page& page = document.NewPage();
};

TEST_F(RingTool, AClickOnPaperCentresTheRingWithOneVerticalSideAndIsOneUndoStep)
{
    const PageSnapshot before = Take();
    EXPECT_EQ(DropRing(page, {5000, 5000, 0}, false, false, false), 0);
    ASSERT_EQ(page.Atoms().size(), 6u);
    ASSERT_EQ(page.Bonds().size(), 6u);
    EXPECT_EQ(DoubleBonds(), 0);
    const Point c = Centroid();
    EXPECT_NEAR(c.x, 5000, 1e-6);
    EXPECT_NEAR(c.y, 5000, 1e-6);
    for (const ZVBond* bond : page.Bonds()) {
        const Point a = bond->GetAtom1()->GetPos();
        const Point b = bond->GetAtom2()->GetPos();
        EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), kBondLength, 1e-6);
    }
    // Compares x exactly, with no tolerance, so a side that is even slightly tilted by rounding
    // does not count as vertical.
    const auto vertical = std::count_if(page.Bonds().begin(), page.Bonds().end(), [](const ZVBond* b) {
        return b->GetAtom1()->GetPos().x == b->GetAtom2()->GetPos().x;
    });
    EXPECT_EQ(vertical, 2) << "a hexagon standing on its point has two vertical sides";
    // Closes the recording. Without it the undo below would have no finished step holding the
    // whole ring.
    EndAction();
    const PageSnapshot after = Take();
    document.PerformUndo();
    EXPECT_EQ(Take(), before);
    document.PerformRedo();
    EXPECT_EQ(Take(), after);
}

TEST_F(RingTool, AlternatingRingsGetHalfTheirSizeInDoubleBondsNeverAdjacent)
{
    struct Case {
        std::int16_t subtype;
        std::size_t atoms;
        int doubles;
    };
    // Half the ring size is rounded down: six atoms carry three double bonds, while five carry two
    // and leave one atom without any.
    for (const Case c : {Case{12, 6, 3}, Case{11, 5, 2}, Case{13, 5, 2}}) {
        page.KillAllObjects();
        Choose(c.subtype);
        for (const bool shift : {false, true}) {
            // Clears the ring of the previous pass, because the counts below cover the whole page.
            page.KillAllObjects();
            ASSERT_EQ(DropRing(page, {5000, 5000, 0}, shift, false, false), 0);
            EXPECT_EQ(page.Atoms().size(), c.atoms) << c.subtype;
            EXPECT_EQ(DoubleBonds(), c.doubles) << c.subtype << " shift " << shift;
            EXPECT_TRUE(NoAdjacentDoubleBonds()) << c.subtype << " shift " << shift;
        }
    }
}

TEST_F(RingTool, ARingFusedOnABondOfABenzeneRingAlternatesWithItsDoubleBonds)
{
    Choose(12);
    ASSERT_EQ(DropRing(page, {5000, 5000, 0}, false, false, false), 0);
    ZVBond* shared = page.Bonds()[1];
    // Ends the step of the first ring, so that the undo in the loop takes back just the fused ring
    // and the shared bond can be used again in the second pass.
    EndAction();
    for (const bool shift : {false, true}) {
        EXPECT_EQ(FuseRing(*shared, shift, false), 0);
        // The new ring shares two atoms and one bond with the old one, so it adds four atoms and
        // five bonds: 6 + 4 = 10 and 6 + 5 = 11. Five double bonds then cover all ten atoms once.
        EXPECT_EQ(page.Atoms().size(), 10u);
        EXPECT_EQ(page.Bonds().size(), 11u);
        EXPECT_EQ(DoubleBonds(), 5) << "naphthalene's Kekule structure, shift " << shift;
        EXPECT_TRUE(NoAdjacentDoubleBonds()) << "shift " << shift;
        EndAction();
        document.PerformUndo();
        EXPECT_EQ(page.Atoms().size(), 6u);
    }
}

TEST_F(RingTool, ARingOverAnExistingRingChangesNothing)
{
    ASSERT_EQ(DropRing(page, {5000, 5000, 0}, false, false, false), 0);
    EndAction();
    const ZVAtom* a = page.Atoms()[0];
    const ZVAtom* b = page.Atoms()[1];
    // The distinct result tells a caller that the ring was already there, as opposed to 0 for a
    // ring that was placed. It holds for both values of the last flag.
    EXPECT_EQ(PlaceRing(page, &port, a->GetPos(), b->GetPos(), false, false, false), kRingChangedNothing);
    EXPECT_EQ(PlaceRing(page, &port, a->GetPos(), b->GetPos(), false, false, true), kRingChangedNothing);
    EXPECT_EQ(page.Atoms().size(), 6u);
    EXPECT_EQ(page.Bonds().size(), 6u);
}

TEST_F(RingTool, AClickOnAChainEndBuildsTheRingAlongTheBondBeyondIt)
{
    ZVAtom* far = AtomAt(4000, 5000);
    ZVAtom* end = AtomAt(4000 + kBondLength, 5000);
    page.MakeZVBond(far, end, 1, 1, -1, -1, -1);
    EndAction();
    EXPECT_EQ(DropRing(page, end->GetPos(), false, false, false), 0);
    // The far atom plus six ring atoms, one of which is the clicked end. That end has its chain
    // bond and two ring bonds.
    EXPECT_EQ(page.Atoms().size(), 7u);
    EXPECT_EQ(end->GetBonds().size(), 3u) << "the chain end became a ring member";
    // The ring's centre lies on the bond's line, beyond the clicked atom.
    Point c;
    for (const ZVAtom* atom : page.Atoms())
        if (atom != far) {
            c.x += atom->GetPos().x / 6;
            c.y += atom->GetPos().y / 6;
        }
    EXPECT_NEAR(c.y, 5000, 1e-6);
    // In a hexagon the centre is one side length from each corner, so it should lie near x = 4600
    // + 600 = 5200. The bound of 4900 rules out a ring built back over the chain.
    EXPECT_GT(c.x, end->GetPos().x + kBondLength / 2);
}

TEST_F(RingTool, AChairIsPlacedWithoutACircleWhateverTheKeys)
{
    Choose(9);
    EXPECT_EQ(CurrentRingSize(), 6);
    // The last argument is true here, yet no graphic may appear. The check looks through all page
    // objects because a circle would be neither an atom nor a bond.
    EXPECT_EQ(DropRing(page, {5000, 5000, 0}, false, false, true), 0);
    EXPECT_EQ(page.Atoms().size(), 6u);
    EXPECT_EQ(page.Bonds().size(), 6u);
    EXPECT_TRUE(std::none_of(page.GetObjects().begin(), page.GetObjects().end(), [](const ZVObject* o) {
        return dynamic_cast<const ZVGraphic*>(o) != nullptr;
    })) << "no circle";
}

TEST_F(RingTool, ADragBackToTheStartAtomPlacesNothing)
{
    ZVAtom* start = AtomAt(5000, 5000);
    {
        // The scope destroys the tracker before the page is checked, since the start atom is
        // removed along with it.
        auto tracker = std::make_shared<RingTracker>(start->GetPos(), start, false, false, true);
        // The point has to be set before OnMouseMove, which works from it. Moving out first proves
        // that a ring of six points was being shown before the drag comes back.
        tracker->SetNewPoint(Point(5000 + kBondLength, 5000, 0));
        tracker->OnMouseMove();
        EXPECT_EQ(tracker->GetPoints().size(), 6u);
        tracker->SetNewPoint(start->GetPos());
        tracker->OnMouseMove();
        // Returning to the start counts as success with nothing placed, so both the result and the
        // tracker's error stay 0.
        EXPECT_EQ(tracker->FinishTracking(), 0);
        EXPECT_EQ(tracker->GetError(), 0);
    }
    EXPECT_TRUE(page.Bonds().empty());
    EXPECT_TRUE(page.Atoms().empty()) << "the atom made for the press goes with the tracker";
}

TEST_F(RingTool, ADragFromAnAtomPlacesTheRingOnTheDraggedSide)
{
    ZVAtom* start = AtomAt(5000, 5000);
    auto tracker = std::make_shared<RingTracker>(start->GetPos(), start, false, false, false);
    tracker->SetNewPoint(Point(5000 + kBondLength, 5000, 0));
    tracker->OnMouseMove();
    EXPECT_EQ(tracker->FinishTracking(), 0);
    // The start atom becomes a ring member, so five atoms are added and it ends with two bonds.
    // The dragged point is one side length away and must hold its neighbour.
    EXPECT_EQ(page.Atoms().size(), 6u);
    EXPECT_EQ(start->GetBonds().size(), 2u);
    ASSERT_NE(page.FindZVAtom(Point(5000 + kBondLength, 5000, 0), nullptr), nullptr);
}

TEST_F(RingTool, APressWithAStructureToolStartsItsTrackerAndAClickActsAtOnce)
{
    bool handled = false;
    // The bond tool held down on paper: an atom is made and the bond tracker drags from it.
    services.tools->currentTool = toolid::kBond;
    services.tools->currentToolSubType = 1;
    TrackerHandle tracker =
        TrackAtom(&page, nullptr, nullptr, {3000, 3000, 0}, 0, false, false, false, true, false, handled);
    ASSERT_NE(tracker, nullptr);
    EXPECT_NE(dynamic_cast<BondTracker*>(tracker.get()), nullptr);
    tracker.reset();
    EXPECT_TRUE(page.Atoms().empty()) << "an atom that got no bond goes";

    // The ring tool held down gives the ring tracker; released at once it drops a ring.
    Choose(6);
    tracker = TrackAtom(&page, nullptr, nullptr, {3000, 3000, 0}, 0, false, false, false, true, false, handled);
    EXPECT_NE(dynamic_cast<RingTracker*>(tracker.get()), nullptr);
    // Released before the click below, so that the page is empty again and the count of six
    // belongs to the clicked ring alone.
    tracker.reset();
    // Cleared so that the true expected below must come from this call. A null tracker with
    // handled set means the press is finished and needs no drag.
    handled = false;
    tracker = TrackAtom(&page, nullptr, nullptr, {3000, 3000, 0}, 0, false, false, false, false, false, handled);
    EXPECT_EQ(tracker, nullptr);
    EXPECT_TRUE(handled);
    EXPECT_EQ(page.Atoms().size(), 6u);

    // The same click on a ring bond fuses a second ring onto it.
    ZVBond* bond = page.Bonds().front();
    // The point is still the centre of the first ring. It is the bond passed in that makes this a
    // fusion, adding four atoms to the six.
    tracker = TrackAtom(&page, nullptr, bond, {3000, 3000, 0}, 0, false, false, false, false, false, handled);
    EXPECT_EQ(page.Atoms().size(), 10u);
}

}  // namespace
