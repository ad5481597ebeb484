// Turning and mirroring the selection: bond lengths and stereo, attachment to the rest of the
// structure, the dragged angle, the text angles, and undo and redo of each.

#include "ToolTrackersKit.h"

#include "CommandStash.h"
#include "ZvSelection.h"

#include <numbers>

namespace {

using namespace trackerkit;

struct Rotation : TrackerPage {
    // Lassoing is a flag on the objects, and page.LassoedOnly() is the selection made of them.
    // Bonds have to be listed too, as the tests do, to be part of what is turned.
    void Select(std::initializer_list<ZVObject*> objects)
    {
        for (ZVObject* object : objects)
            object->SetLassoed(true);
    }
    // Turned positions go through trigonometry and get a small tolerance. Positions brought back
    // by undo are compared exactly in several places, because they are restored and not calculated
    // back.
    static void ExpectAt(const ZVAtom* atom, double x, double y)
    {
        EXPECT_NEAR(atom->GetPos().x, x, 1e-9);
        EXPECT_NEAR(atom->GetPos().y, y, 1e-9);
    }
};

TEST_F(Rotation, TurningKeepsBondLengthsAndUndoesAndRedoesExactly)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* ab = Bond(a, b);
    Select({a, b, ab});
    // Drops the steps recorded while building the structure, so that undo takes back the rotation
    // and not the atoms.
    document.undoSteps.clear();
    PerformRotate(page.LassoedOnly(), 90, true, false, false, {});
    // About the centre (1300, 1000), clockwise on the screen (y grows downward).
    ExpectAt(a, 1300, 700);
    ExpectAt(b, 1300, 1300);
    EXPECT_NEAR(Length(ab), 600, 1e-9);
    EXPECT_EQ(CommandHandler::SLastCommand(), 707u);

    document.PerformUndoSteps();
    EXPECT_EQ(a->GetPos().x, 1000);
    EXPECT_EQ(b->GetPos().y, 1000);
    // Performing the undo recorded its own reverse, so the second call acts as the redo.
    document.PerformUndoSteps();
    ExpectAt(b, 1300, 1300);
}

TEST_F(Rotation, AFragmentTurnsAboutItsOneAttachmentAtom)
{
    ZVAtom* ring = AtomAt(1000, 1000);
    ZVAtom* a = AtomAt(1600, 1000);
    ZVAtom* b = AtomAt(2200, 1000);
    // This bond is left out of the selection. It is the single link to the rest, which makes its
    // selected end the pivot in place of the selection's centre.
    Bond(ring, a);
    ZVBond* ab = Bond(a, b);
    Select({a, b, ab});
    PerformRotate(page.LassoedOnly(), 90, true, false, false, {});
    ExpectAt(a, 1600, 1000);
    // From the pivot, b is at (600, 0) and turns to (0, 600), hence (1600, 1600).
    ExpectAt(b, 1600, 1600);
}

TEST_F(Rotation, HalfTurnFlipReversesWedgesAPlainMirrorKeepsThem)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1300);
    ZVBond* wedge = Bond(a, b, 1, 7);
    Select({a, b, wedge});
    // Taken before the flip. The wedge's width counts in this rectangle, so its middle need not be
    // 1300, halfway between the atoms.
    const auto before = page.LassoedOnly().GetAllSelectableObjectsRect();
    // Command 239 is the plain mirror: x becomes 2 * centre - x, y stays, and the bond type is
    // untouched. Command 241 below is the half turn, which also swaps type 7 for 4.
    Flip(page.LassoedOnly(), 239);
    EXPECT_EQ(wedge->GetType(), 7);
    // Mirrored about the centre of what is drawn, the wide end of the wedge included.
    const double centre = (before.left + before.right) / 2;
    ExpectAt(a, 2 * centre - 1000, 1000);
    ExpectAt(b, 2 * centre - 1600, 1300);
    const double length = Length(wedge);

    Flip(page.LassoedOnly(), 241);
    EXPECT_EQ(wedge->GetType(), 4);  // the hashed form seen from the same end
    EXPECT_NEAR(Length(wedge), length, 1e-9);
    // One call takes back both flips, so the wedge type and the position return to those of the
    // start.
    document.PerformUndoSteps();
    EXPECT_EQ(wedge->GetType(), 7);
    ExpectAt(a, 1000, 1000);
}

TEST_F(Rotation, AFlippedSubstituentStaysOnItsBond)
{
    ZVAtom* ring = AtomAt(1000, 1000);
    ZVAtom* a = AtomAt(1600, 1000);
    ZVAtom* b = AtomAt(2000, 700);
    Bond(ring, a);
    ZVBond* ab = Bond(a, b);
    Select({a, b, ab});
    // The mirror line runs through a, which therefore stays, and b goes from y = 700 to 2 * 1000 -
    // 700 = 1300.
    Flip(page.LassoedOnly(), 240);
    // Mirrored across the line of the outside bond (y = 1000), a kept in place.
    ExpectAt(a, 1600, 1000);
    ExpectAt(b, 2000, 1300);
}

TEST_F(Rotation, ADraggedTurnSnapsAndIsOneStep)
{
    // Snapping rounds to the nearest 15 degrees: 22 / 15 is about 1.47 and gives 15, while 23 / 15
    // is about 1.53 and gives 30. Negative angles behave alike, with -7 going to 0 and -8 to -15.
    EXPECT_NEAR(RotationDragAngle(22 * std::numbers::pi / 180, true), 15 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(RotationDragAngle(23 * std::numbers::pi / 180, true), 30 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(RotationDragAngle(-7 * std::numbers::pi / 180, true), 0, 1e-12);
    EXPECT_NEAR(RotationDragAngle(-8 * std::numbers::pi / 180, true), -15 * std::numbers::pi / 180, 1e-12);
    // Without snapping the angle is still brought within half a turn, so 270 degrees becomes -90.
    EXPECT_NEAR(RotationDragAngle(1.5 * std::numbers::pi, false), -0.5 * std::numbers::pi, 1e-12);

    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* ab = Bond(a, b);
    Select({a, b, ab});
    document.undoSteps.clear();
    RotationTracker2D tracker(page.LassoedOnly(), {1600, 1000, 0}, false, {});
    MoveTo(tracker, {1300, 1300, 0});  // a quarter turn about (1300, 1000)
    // A move shows a preview and leaves both atoms and undo steps as they were. FinishTracking is
    // what applies the turn and records it.
    EXPECT_TRUE(document.undoSteps.empty());
    ExpectAt(b, 1600, 1000);  // the preview is taken back
    tracker.FinishTracking();
    ExpectAt(b, 1300, 1300);
    EXPECT_NEAR(Length(ab), 600, 1e-9);
    EXPECT_FALSE(document.undoSteps.empty());
}

TEST(TextRotation, WholeDegreesKeptWithinAHalfTurn)
{
    // 170 + 30 = 200 is past a half turn, so 360 is taken off to give -160.
    EXPECT_EQ(RotatedTextAngle(170, 30), -160);
    EXPECT_EQ(RotatedTextAngle(0, -350), 10);
    // The lower limit belongs to the range: -180 is kept and does not become 180.
    EXPECT_EQ(RotatedTextAngle(0, -180), -180);
    // 10 + 12.7 = 22.7 loses its fraction and becomes 22, not 23.
    EXPECT_EQ(RotatedTextAngle(10, 12.7), 22);
}

}  // namespace

namespace {

using namespace trackerkit;

struct DepthRotation : TrackerPage {
    void Select(std::initializer_list<ZVObject*> objects)
    {
        for (ZVObject* object : objects)
            object->SetLassoed(true);
    }
};

TEST_F(DepthRotation, ASubstituentTurnsAboutTheBondItHangsFrom)
{
    ZVAtom* ring = AtomAt(1000, 1000);
    ZVAtom* a = AtomAt(1600, 1000);
    ZVAtom* b = AtomAt(2000, 700);
    ZVBond* axis = Bond(ring, a);
    ZVBond* ab = Bond(a, b);
    Select({a, b, ab});
    // The axis is the unselected bond between the fragment and the rest, not the selected bond ab.
    EXPECT_EQ(FindAxisBond(page.LassoedOnly()), axis);

    document.undoSteps.clear();
    RotationTracker3D tracker(page.LassoedOnly(), {2000, 0, 0});
    // The axis is the difference between the bond's ends, (1600 - 1000, 0, 0), and is not scaled
    // to unit length.
    EXPECT_EQ(tracker.GetAxis(), Point(600, 0, 0));
    // Moving 1000 * pi units across the axis gives a turn of pi, so 1000 units of travel make one
    // radian.
    MoveTo(tracker, {2000, 1000 * std::numbers::pi, 0});  // straight across the axis: half a turn
    EXPECT_TRUE(document.undoSteps.empty());
    EXPECT_EQ(b->GetPos(), Point(2000, 700, 0));  // the preview is put back
    tracker.FinishTracking();
    EXPECT_NEAR(b->GetPos().x, 2000, 1e-9);
    // Half a turn about the line y = 1000 takes b from 300 above it to 300 below it, with z back
    // at 0. The length stays at 500, from offsets of 400 and 300.
    EXPECT_NEAR(b->GetPos().y, 1300, 1e-9);
    EXPECT_NEAR(b->GetPos().z, 0, 1e-9);
    EXPECT_NEAR(a->GetPos().y, 1000, 1e-9);
    EXPECT_NEAR(Length(ab), 500, 1e-9);
    document.PerformUndoSteps();
    EXPECT_EQ(b->GetPos(), Point(2000, 700, 0));
}

TEST_F(DepthRotation, ABondWhoseAtomsHaveOtherBondsIsNoAxis)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    ZVBond* ab = Bond(a, b);
    // Gives both ends two unselected neighbours, at y = 500 and y = 1500, so four outside bonds
    // join the selection to the rest and no single one can serve as its axis.
    for (ZVAtom* end : {a, b})
        for (double dy : {-500.0, 500.0})
            Bond(end, AtomAt(end->GetPos().x, 1000 + dy));
    Select({a, b, ab});
    EXPECT_EQ(FindAxisBond(page.LassoedOnly()), nullptr);
}

TEST_F(DepthRotation, TheAxisTurnIsRightHandedAndLeavesTheAxisAlone)
{
    // A quarter turn about the z axis takes the x direction to the y direction, which fixes the
    // sign of the angle.
    const auto m = RotationAboutAxis({0, 0, 0}, {0, 0, 10}, std::numbers::pi / 2);
    const Point p = m * Point(1, 0, 0);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 1, 1e-12);
    const auto tilted = RotationAboutAxis({1, 2, 3}, {4, 6, 3}, 1.0);
    // The point is the axis start plus twice its direction, (1, 2, 3) + 2 * (3, 4, 0). It lies
    // beyond the second point, so the whole line must stay fixed, including when it misses the
    // origin.
    const Point on = tilted * Point(7, 10, 3);
    EXPECT_NEAR(on.x, 7, 1e-9);
    EXPECT_NEAR(on.y, 10, 1e-9);
    EXPECT_NEAR(on.z, 3, 1e-9);
}

TEST_F(DepthRotation, UndoingAMoveOfTheRotationCentreLeavesNoCentre)
{
    page.SetInternRect({0, 0, 12000, 16000});
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1000);
    Select({a, b, Bond(a, b)});
    // Read before a centre has been set, while the selection still works it out from its objects.
    const Point fallback = page.LassoedOnly().GetCentroid();  // the centre of what is lassoed
    document.undoSteps.clear();
    CentroidTracker tracker(&page, {100, 100, 0});
    MoveTo(tracker, {3000, 2000, 0});
    // The new centre counts during the drag already; FinishTracking is not called here.
    EXPECT_EQ(page.LassoedOnly().GetCentroid(), Point(3000, 2000, 0));
    MoveTo(tracker, {1600, 1000, 0});  // over an atom: its position
    EXPECT_EQ(page.LassoedOnly().GetCentroid(), b->GetPos());
    // Both moves are taken back by one call, and the result is the calculated centre, not the
    // intermediate (3000, 2000).
    document.PerformUndoSteps();
    EXPECT_EQ(page.LassoedOnly().GetCentroid(), fallback);
}

}  // namespace

namespace {

using namespace trackerkit;

using FlipCommands = TrackerPage;

TEST_F(FlipCommands, VerticalFlipsAreOffForAPartJoinedByOneOrTwoConnections)
{
    ZVAtom* ring = AtomAt(1000, 1000);
    ZVAtom* a = AtomAt(1600, 1000);
    ZVAtom* b = AtomAt(2000, 700);
    Bond(ring, a);
    ZVBond* ab = Bond(a, b);
    for (ZVObject* object : {static_cast<ZVObject*>(a), static_cast<ZVObject*>(b), static_cast<ZVObject*>(ab)})
        object->SetLassoed(true);
    const ZvSelection& lasso = page.LassoedOnly();
    // The second argument is the status found by the shared test. A single outside connection
    // turns an enabled status off, and a status that is already disabled stays so.
    EXPECT_EQ(VerticalFlippableStatus(lasso, kEnabled), kDisabled);  // one outside bond
    EXPECT_EQ(FlippableStatus(lasso, kDisabled), kDisabled);  // the shared test stands

    ring->SetLassoed(true);
    // The first bond on the page is the one from ring to a. With it and ring selected too, no
    // outside bond is left.
    page.Bonds().front()->SetLassoed(true);  // the whole structure: nothing joins it to the rest
    EXPECT_EQ(VerticalFlippableStatus(lasso, kEnabled), kEnabled);
}

TEST(FlipCommandRegistry, TheFourFlipsAreRegisteredOnce)
{
    RegisterFlipCommands();
    CommandHandler* first = CommandStash::Instance().GetHandler(239);
    RegisterFlipCommands();
    // The same pointer after a second registration shows that the existing handler was kept and
    // not replaced, so a caller may register again without invalidating handlers already fetched.
    EXPECT_EQ(CommandStash::Instance().GetHandler(239), first);
    for (CommandNumber id : {239u, 240u, 241u, 242u})
        EXPECT_NE(CommandStash::Instance().GetHandler(id), nullptr) << id;
}

}  // namespace
