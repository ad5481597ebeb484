// The structure commands: joining atoms, bonds and curves, grouping, the stacking order and the
// frames.

#include "StructureCommands.h"

#include "CurveServices.h"
#include "GraphicObjectServices.h"
#include "GraphicShapes.h"

#include "AtomTestKit.h"
#include "ModelServices.h"
#include "ZVBracket.h"
#include "ZVGraphic.h"
#include "ZVSpline.h"
#include "ZvSelection.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace testbed;

namespace {

using Point = ZVObject::Point;

// Runs the structure commands on lassoed objects and checks what is left on the page. Tests place
// atoms, bonds or curves, lasso them, and pass page.LassoedOnly() or the document to a command.
// Where two objects are joined, the one lassoed later moves, so tests that care call Tick between
// lassos. Which of two fused objects survives is left open, and the checks ask IsDeleted first.
// CurveJoining adds the curve services to the same fixture, whose destructor puts back the
// graphics service that the constructor took out.
struct StructureCommands : AtomPageTest {
    StructureCommands()
        : previous(ZvServices::Graphics().Install(nullptr))
    {
        InstallGraphicObjectServices();
        InstallUndoServices();
        // With this tolerance, atoms 0.5 apart on both axes fuse, while a pair 400 apart on one
        // axis does not.
        services.preferences->values["tolerance"] = ZVVariant(std::int32_t(3));
        // Lasso times come from the virtual clock, which an earlier headless test in the same
        // process would otherwise have left standing.
        compat::UseHeadlessBackend();
    }
    ~StructureCommands() override { ZvServices::Graphics().Install(previous); }

    // Lasso times tick in sixtieths of a second: a pause makes the next lasso the later one.
    static void Tick() { compat::GetHeadless().Advance(2.0 / 60.0); }
    // Reads the positions at the time of the call, so the same bond can be measured again after a
    // join has moved it.
    static double Length(const ZVBond* b)
    {
        const Point p = b->GetAtom1()->GetPos(), q = b->GetAtom2()->GetPos();
        return std::hypot(p.x - q.x, p.y - q.y);
    }
    // Lassoes every atom, bond and curve (groups follow their members).
    void LassoAll()
    {
        // A copy of the list, so the loop stays valid even if lassoing an object alters the page's
        // own list.
        const std::vector<ZVObject*> objects(page.GetObjects().begin(), page.GetObjects().end());
        for (ZVObject* object : objects)
            if (dynamic_cast<ZVGroupLikeThing*>(object) == nullptr && !object->IsDeleted())
                object->SetLassoed(true);
    }
    // Deleted atoms are left out of the count, because an atom fused away may still be on the
    // page's list.
    int CountAtoms() const
    {
        int n = 0;
        for (ZVObject* object : page.GetObjects())
            n += dynamic_cast<ZVAtom*>(object) != nullptr && !object->IsDeleted() ? 1 : 0;
        return n;
    }

    std::shared_ptr<ZvGraphicService> previous;
};

TEST_F(StructureCommands, JoiningTwoAtomsMovesTheLaterLassoedStructureOntoTheOther)
{
    ZVAtom* a1 = AtomAt(0, 0);
    // Passing a1's group puts a2 in the same fragment, so the two count as one structure and move
    // together.
    ZVAtom* a2 = AtomAt(600, 0, a1->GetOwnGroup());
    ZVBond* first = Bond(a1, a2);
    ZVAtom* b1 = AtomAt(2000, 900);
    ZVAtom* b2 = AtomAt(2600, 900, b1->GetOwnGroup());
    ZVBond* second = Bond(b1, b2);
    a2->SetLassoed(true);
    // Without the pause both lassos could carry the same time, and nothing would say which
    // structure is to move.
    Tick();
    b1->SetLassoed(true);

    DoJoin(page.LassoedOnly());

    EXPECT_EQ(CountAtoms(), 3);
    // Either atom of the fused pair may be the one that stays, so the checks follow whichever was
    // not deleted.
    ZVAtom* centre = a2->IsDeleted() ? b1 : a2;
    EXPECT_EQ(centre->GetBonds().size(), 2u);
    EXPECT_DOUBLE_EQ(centre->GetPos().x, 600);  // the earlier-lassoed atom stays put
    EXPECT_DOUBLE_EQ(centre->GetPos().y, 0);
    // b1 goes from (2000, 900) to (600, 0), a shift of (-1400, -900), which takes b2 from (2600,
    // 900) to (1200, 0).
    EXPECT_DOUBLE_EQ(b2->GetPos().x, 1200);  // the mover's structure came along
    EXPECT_DOUBLE_EQ(Length(first), 600);
    EXPECT_DOUBLE_EQ(Length(second), 600);
}

TEST_F(StructureCommands, CoincidentAtomsFuseAndTheSurvivorTakesTheOnlyLabel)
{
    ZVAtom* a1 = AtomAt(0, 0);
    ZVAtom* a2 = AtomAt(600, 0, a1->GetOwnGroup());
    Bond(a1, a2);
    ZVAtom* b1 = AtomAt(600.5, 0.5);  // within the tolerance on both axes
    ZVAtom* b2 = AtomAt(1200, 0, b1->GetOwnGroup());
    Bond(b1, b2);
    ZVAtom* far = AtomAt(600, 400);  // close on x only: never fused
    Label(a2, "O");
    LassoAll();
    const bool labelsDiffer = JoinLassoedStructures(page.LassoedOnly(), page.LassoedOnly());

    // True because O sat on just one of the fused atoms while the other had no label.
    EXPECT_TRUE(labelsDiffer);
    // Five atoms less the one fused away.
    EXPECT_EQ(CountAtoms(), 4);
    ZVAtom* survivor = a2->IsDeleted() ? b1 : a2;
    ASSERT_NE(survivor->GetLabel(), nullptr);
    EXPECT_EQ(survivor->GetLabel()->GetText(), "O");
    EXPECT_EQ(survivor->GetBonds().size(), 2u);
    EXPECT_FALSE(far->IsDeleted());
    // One structure now: both ends share the survivor's fragment.
    EXPECT_EQ(a1->GetOwnGroup(), b2->GetOwnGroup());
}

TEST_F(StructureCommands, JoiningTwoBondsScalesAndTurnsTheMoverOntoTheTarget)
{
    // The target is 600 long and upright, the mover 1200 long and level, so the join has to turn
    // the mover and scale it by 600 / 1200 = 0.5.
    ZVAtom* t1 = AtomAt(0, 0);
    ZVAtom* t2 = AtomAt(0, 600, t1->GetOwnGroup());
    ZVBond* target = Bond(t1, t2);
    ZVAtom* m1 = AtomAt(3000, 0);
    ZVAtom* m2 = AtomAt(4200, 0, m1->GetOwnGroup());
    ZVAtom* m3 = AtomAt(4200, 1200, m1->GetOwnGroup());
    ZVBond* mover = Bond(m1, m2);
    Bond(m2, m3);
    // A lassoed bond comes with its atoms.
    for (ZVObject* object : std::initializer_list<ZVObject*>{target, t1, t2})
        object->SetLassoed(true);
    // Makes the second bond the later one, and so the mover.
    Tick();
    for (ZVObject* object : std::initializer_list<ZVObject*>{mover, m1, m2})
        object->SetLassoed(true);

    DoJoin(page.LassoedOnly());

    // Two pairs of ends fuse, which takes the five atoms down to three.
    EXPECT_EQ(CountAtoms(), 3);
    EXPECT_DOUBLE_EQ(Length(target), 600);
    // m3 went with the structure, scaled by a half: 600 from the fused end at the same angle.
    const ZVAtom* end = m3;
    // Takes the far end of m3's bond, because m2 itself may have been deleted in favour of a
    // target atom.
    const ZVAtom* fused = end->GetBonds().front()->GetAtom1() == end ? end->GetBonds().front()->GetAtom2()
                                                                     : end->GetBonds().front()->GetAtom1();
    const Point p = end->GetPos(), q = fused->GetPos();
    EXPECT_NEAR(std::hypot(p.x - q.x, p.y - q.y), 600, 1e-6);
}

TEST_F(StructureCommands, GroupingPutsWholeFragmentsInAGroupAndUngroupingDissolvesIt)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0, a->GetOwnGroup());
    Bond(a, b);
    ZVAtom* c = AtomAt(3000, 0);
    ZVGroupLikeThing* fragmentA = a->GetOwnGroup();
    ZVGroupLikeThing* fragmentC = c->GetOwnGroup();
    LassoAll();
    // DoGroup needs at least two fragments in the lasso; with fewer, the checks below would mean
    // nothing.
    ASSERT_GE(page.LassoedOnly().GetNumGroups(), 2);

    EXPECT_EQ(DoGroup(page.LassoedOnly()), 0);
    // The new group is the owner of the fragments, one level above the atoms.
    ZVGroupLikeThing* group = fragmentA->GetOwnGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsGroup());
    EXPECT_EQ(fragmentC->GetOwnGroup(), group);
    EXPECT_EQ(a->GetOwnGroup(), fragmentA);  // atoms stay in their structures

    LassoAll();
    DoUngroup(page.LassoedOnly());
    // Ungrouping takes away the upper level alone: the fragments remain, now without an owner.
    EXPECT_EQ(fragmentA->GetOwnGroup(), nullptr);
    EXPECT_EQ(fragmentC->GetOwnGroup(), nullptr);
}

TEST_F(StructureCommands, BringToFrontAndSendToBackMoveTheLassoedObjectsAsOneRun)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1000, 0);
    ZVAtom* c = AtomAt(2000, 0);
    a->SetLassoed(true);
    // A higher index is nearer the front. The atom drawn first starts out lowest, so it has to
    // pass both of the others, and then go below them again.
    BringLassoedToFront(&page, kBringToFront);
    EXPECT_GT(a->GetIndex(), b->GetIndex());
    EXPECT_GT(a->GetIndex(), c->GetIndex());
    BringLassoedToFront(&page, kSendToBack);
    EXPECT_LT(a->GetIndex(), b->GetIndex());
    EXPECT_LT(a->GetIndex(), c->GetIndex());
    EXPECT_LT(b->GetIndex(), c->GetIndex());  // the others keep their order
}

TEST_F(StructureCommands, FramesSitRoundTheLassoAndAreLeftAsTheOnlyLassoedObjects)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1600, 800, a->GetOwnGroup());
    Bond(a, b);
    LassoAll();
    // Measured before the command runs, because the command changes what is lassoed.
    const ZVObject::Rect r = page.LassoedOnly().GetAllSelectableObjectsRect();
    AddFrameMenu(&document, 896);
    // The old lasso is cleared first, so that the new brackets end up as the whole lasso.
    EXPECT_NE(std::find(document.calls.begin(), document.calls.end(), "NothingLassoed"), document.calls.end());
    std::vector<ZVBracket*> brackets;
    for (ZVObject* object : page.GetObjects())
        if (auto* bracket = dynamic_cast<ZVBracket*>(object))
            brackets.push_back(bracket);
    // Number 896 makes a pair of brackets, while 902 below makes one shadowed rectangle.
    ASSERT_EQ(brackets.size(), 2u);
    EXPECT_TRUE(brackets[0]->IsAnythingLassoed());
    EXPECT_LT(brackets[0]->GetBounds().left, r.left);

    // Drops the brackets from the lasso, so the second frame is built round atom a alone.
    page.NothingLassoed();
    a->SetLassoed(true);
    AddFrameMenu(&document, 902);
    ZVGraphicRectangle* frame = nullptr;
    for (ZVObject* object : page.GetObjects())
        if (auto* rect = dynamic_cast<ZVGraphicRectangle*>(object))
            frame = rect;
    ASSERT_NE(frame, nullptr);
    auto* shape = dynamic_cast<ZVGraphicShape*>(frame);
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->IsShadowed());
    EXPECT_TRUE(frame->IsAnythingLassoed());
}

struct CurveJoining : StructureCommands {
    CurveJoining() { InstallCurveServices(); }
    // Each corner becomes three control points, a handle, the anchor and a handle, so anchor k is
    // found at index 3k + 1.
    ZVSpline* Curve(std::vector<Point> anchors)
    {
        ZVSpline* curve = page.MakeZVSpline(-1);
        curve->SetCorners(anchors);
        return curve;
    }
    int CountCurves() const
    {
        int n = 0;
        for (ZVObject* object : page.GetObjects())
            n += dynamic_cast<ZVSpline*>(object) != nullptr && !object->IsDeleted() ? 1 : 0;
        return n;
    }
};

TEST_F(CurveJoining, NearlyTouchingEndsFuseIntoOneAnchorAndFarEndsGetABridge)
{
    // Three corners each; the gap between the first's end and the second's start is 1 unit.
    ZVSpline* first = Curve({Point(0, 0, 0), Point(500, 0, 0), Point(1000, 0, 0)});
    ZVSpline* second = Curve({Point(1001, 0, 0), Point(1500, 0, 0), Point(2000, 0, 0)});
    LassoAll();
    JoinCurves(page.LassoedOnly());
    EXPECT_EQ(CountCurves(), 1);
    ZVSpline* joined = first->IsDeleted() ? second : first;
    // Six corners fused to five anchors: 15 points.
    ASSERT_EQ(joined->GetControlPoints().size(), 15u);
    // Index 7 is the third anchor, where the ends at 1000 and 1001 met halfway.
    EXPECT_NEAR(joined->GetControlPoints()[7].x, 1000.5, 1e-9);

    ZVSpline* third = Curve({Point(0, 5000, 0), Point(500, 5000, 0)});
    ZVSpline* fourth = Curve({Point(3000, 5000, 0), Point(3500, 5000, 0)});
    // The curve joined above may still be lassoed and must not take part in the second join.
    page.NothingLassoed();
    third->SetLassoed(true);
    fourth->SetLassoed(true);
    JoinCurves(page.LassoedOnly());
    ZVSpline* bridged = third->IsDeleted() ? fourth : third;
    ASSERT_EQ(bridged->GetControlPoints().size(), 12u);  // concatenated: no anchor removed
    // The handles across the gap are half of it long.
    const auto& p = bridged->GetControlPoints();
    // Point 4 is the anchor at x = 500 and point 5 its handle towards the gap. The next anchor is
    // at 3000, so the gap is 2500 and half of it 1250.
    EXPECT_NEAR(std::hypot(p[5].x - p[4].x, p[5].y - p[4].y), 1250, 1e-6);
}

TEST_F(CurveJoining, ClosedCurvesTakeNoPart)
{
    ZVSpline* open = Curve({Point(0, 0, 0), Point(500, 0, 0)});
    ZVSpline* closed = Curve({Point(600, 0, 0), Point(900, 0, 0), Point(900, 300, 0)});
    // The closed curve starts 100 from the open one's end, yet closing it leaves no second open
    // curve to join with.
    closed->SetClosed(true);
    LassoAll();
    JoinCurves(page.LassoedOnly());
    EXPECT_FALSE(open->IsDeleted());
    EXPECT_FALSE(closed->IsDeleted());
}

}  // namespace
