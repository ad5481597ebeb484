// Where an atom is and what it covers: positions, flips and transforms, structure walks, marks,
// bounds, hit tests, cursors and attachment ranks.

#include "AtomTestKit.h"

#include <cmath>

using namespace testbed;

namespace {

using AtomMoveTest = AtomPageTest;

TEST_F(AtomMoveTest, MovingInThePlaneIsNoChemicalChangeButDepthIs)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "OH");
    // The label starts 10 left of and 5 below the atom. After the move to (100, 50) it must be at
    // (90, 55), with that offset unchanged.
    label.position = ZVObject::Point(-10, 5, 0);
    atom->SetPos(ZVObject::Point(100, 50, 0));
    // The counter tells how often the label's parse was thrown away. A move within the plane
    // leaves the chemistry alone, so the parse must survive it.
    EXPECT_EQ(label.parserClears, 0);
    EXPECT_EQ(label.position.x, 90);  // the label moves along
    EXPECT_EQ(label.position.y, 55);

    atom->SetPos(ZVObject::Point(100, 50, 5e-11));
    EXPECT_EQ(atom->GetPos().z, 0);  // below 1e-10 is the plane
    EXPECT_EQ(label.parserClears, 0);
    // A depth of 40 is well above the 1e-10 limit, so it is stored and costs the label its parse
    // once.
    atom->SetPos(ZVObject::Point(100, 50, 40));
    EXPECT_EQ(label.parserClears, 1);
    EXPECT_TRUE(atom->CanBeFlattened());
    atom->Flatten();
    EXPECT_EQ(atom->GetPos().z, 0);
}

TEST_F(AtomMoveTest, WhileUndoReplaysTheLabelStaysForItsOwnStep)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "OH");
    document.undoSteps.clear();
    atom->SetPos(ZVObject::Point(100, 0, 0));
    ASSERT_EQ(label.position.x, 100);
    // The label's move is recorded as an undo step of its own. If the atom also carried the label
    // along during replay, the label would be shifted twice, so here it must stay at 100.
    document.SetReplayingUndo(true);
    atom->SetPos(ZVObject::Point(0, 0, 0));
    document.SetReplayingUndo(false);
    EXPECT_EQ(atom->GetPos().x, 0);
    EXPECT_EQ(label.position.x, 100);
}

TEST_F(AtomMoveTest, FlipsMirrorAboutTheCentre)
{
    ZVAtom* atom = AtomAt(4, 3);
    // Type 1 mirrors y about the centre: 2 * 10 - 3 = 17, with x untouched. Type 0 below mirrors
    // x: 2 * 1 - 4 = -2.
    atom->Flip(static_cast<FlipType>(1), ZVObject::Point(0, 10, 0), false);
    EXPECT_EQ(atom->GetPos().y, 17);
    EXPECT_EQ(atom->GetPos().x, 4);
    atom->Flip(static_cast<FlipType>(0), ZVObject::Point(1, 0, 0), false);
    EXPECT_EQ(atom->GetPos().x, -2);
}

TEST_F(AtomMoveTest, ScalingResizesOnlyAPolymerBead)
{
    qk::MatrixTemplate2D<double> twice;
    twice.a = 2;
    twice.d = 2;
    // The matrix doubles both axes and then shifts x by 10, so (5, 5) goes to (2 * 5 + 10, 2 * 5)
    // = (20, 10).
    twice.e = 10;
    ZVAtom* bead = AtomAt(5, 5);
    bead->SetType(118, 0);
    ASSERT_TRUE(bead->CanScale());
    bead->Transform(twice);
    // The bead's size is held in its label size setting, which doubles from 200 to 400. The plain
    // atom below moves to the same place but keeps 200.
    EXPECT_EQ(bead->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(), 400);
    EXPECT_EQ(bead->GetPos().x, 20);
    EXPECT_EQ(bead->GetPos().y, 10);

    ZVAtom* plain = AtomAt(5, 5);
    EXPECT_FALSE(plain->CanScale());
    plain->Transform(twice);
    EXPECT_EQ(plain->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(), 200);
    EXPECT_EQ(plain->GetPos().x, 20);
}

TEST_F(AtomMoveTest, TheHiddenStructureFollowsTheMatrixNotTheMove)
{
    ZVAtom* atom = AtomAt(10, 0);
    TestText& label = Label(atom, "Boc");
    auto contracted = std::make_unique<TestContractedLabel>();
    // The raw pointer is taken before ownership passes to the label, so the test can still read
    // what the parser recorded.
    TestContractedLabel* parser = contracted.get();
    label.parser = std::move(contracted);
    qk::MatrixTemplate2D<double> shift;
    shift.e = 30;
    // The label moves with the atom, and an ordinary label move could carry the hidden structure
    // too. Together with the matrix that would shift it by 60, hence the check for exactly one
    // transform. Its translation sits in the fourth row.
    atom->Transform(shift);
    EXPECT_EQ(atom->GetPos().x, 40);
    EXPECT_EQ(label.position.x, 40);
    ASSERT_EQ(parser->transforms.size(), 1u);  // once, by the matrix
    EXPECT_EQ(parser->transforms[0].m[3][0], 30);
}

TEST_F(AtomMoveTest, TheWalkDoesNotCrossBridgedOrCyclicBonds)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1, 0);
    ZVAtom* c = AtomAt(2, 0);
    ZVAtom* d = AtomAt(3, 0);
    ZVAtom* e = AtomAt(4, 0);
    // The bonds form c ~ b - a - d ~ e, where ~ marks the bridged and the cyclic bond. The walk
    // from a reaches b and d but must not go on to c or e.
    Bond(a, b);
    Bond(b, c)->SetConnectivity(kConnectivityBridged);
    Bond(a, d);
    Bond(d, e)->SetConnectivity(kConnectivityCyclic);
    ZVObjectSet<ZVAtom*> atoms;
    a->GetAtomsConnectedTo(&atoms, nullptr, nullptr);
    EXPECT_EQ(atoms, (ZVObjectSet<ZVAtom*>{a, b, d}));

    ZVObjectSet<ZVAtom*> stopped;
    // A stop atom is not only a place where the walk ends: d itself is left out of the result.
    const ZVObjectSet<ZVAtom*> stop{d};
    a->GetAtomsConnectedTo(&stopped, &stop, nullptr);
    EXPECT_EQ(stopped, (ZVObjectSet<ZVAtom*>{a, b}));
}

TEST_F(AtomMoveTest, AStructureTakesInItsActiveMultiCentreNodes)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(1, 0);
    Bond(a, b);
    ZVAtom* node = AtomAt(5, 5);
    // The type is stored directly, and the check at the end shows that collecting the structure
    // does not alter it.
    node->StoreAtomType(17);
    ZVAtom* metal = AtomAt(9, 9);
    Bond(node, metal);
    int alive = 0;
    TestMultiCenterNode multi(alive, node);
    // No bond joins the node to a or b. It is found because its attached atoms are in the
    // structure, and its own bond then brings in the metal.
    multi.attached = {a, b};
    page.MultiCenterNodes().push_back(&multi);
    ZVObjectSet<ZVAtom*> atoms;
    a->GetAtomsInSameStructure(atoms, {}, {});
    EXPECT_EQ(atoms, (ZVObjectSet<ZVAtom*>{a, b, node, metal}));
    EXPECT_EQ(node->GetAtomType(), 17);
    // The page holds a bare pointer to a local object, so the list must be emptied before that
    // object goes out of scope.
    page.MultiCenterNodes().clear();
}

TEST_F(AtomMoveTest, AnAttachmentPointWithTwoBondsBecomesPlainWhenItsGroupChanges)
{
    ZVAtom* point = AtomAt(0, 0);
    ZVAtom* other = AtomAt(600, 0, point->GetOwnGroup());
    point->SetType(16, 2);
    other->SetType(16, 0);
    Bond(point, AtomAt(0, 600, point->GetOwnGroup()));
    Bond(point, AtomAt(600, 600, point->GetOwnGroup()));
    // Adding the two bonds does not convert the point by itself. The conversion comes when another
    // member of the same group reports a change, and that member, which has no bonds, keeps its
    // type.
    ASSERT_EQ(point->GetAtomType(), 16);
    other->Modified();
    EXPECT_EQ(point->GetAtomType(), 1);
    EXPECT_EQ(other->GetAtomType(), 16);
}

using AtomMarkTest = AtomPageTest;

TEST_F(AtomMarkTest, RankIndicatorsAndHydrogenMarks)
{
    ZVAtom* point = AtomAt(0, 0);
    point->SetType(16, 0);
    // The indicator measures 190 for a point and twice that for subtype 3. The bounds and hit
    // tests below use half of it, 95, as the radius of the circle.
    EXPECT_EQ(point->CalcRankIndicator(), 190);
    EXPECT_EQ(point->CalcHDot(), 190);
    ZVAtom* bead = AtomAt(0, 0);
    bead->SetType(16, 3);
    EXPECT_EQ(bead->CalcRankIndicator(), 380);

    ZVAtom* dot = AtomAt(0, 0);
    dot->SetType(10, 0);
    EXPECT_EQ(dot->CalcHDot(), 50);
    ZVAtom* dash = AtomAt(0, 0);
    Bond(dash, AtomAt(0, 600));
    dash->SetType(11, 0);
    EXPECT_EQ(dash->CalcHDot(), -50);  // drawn above, away from the bond going down
    ZVAtom* upDash = AtomAt(0, 0);
    // The mark goes to the side away from the bond. With the neighbour above, the offset is +50,
    // which is downwards on the page.
    Bond(upDash, AtomAt(0, -600));
    upDash->SetType(11, 0);
    EXPECT_EQ(upDash->CalcHDot(), 50);
}

TEST_F(AtomMarkTest, BoundsByKind)
{
    ZVAtom* node = AtomAt(100, 100);
    node->StoreAtomType(17);
    const auto r = node->GetBoundsWithoutTags();
    // The half width is (2 * 1.732 + 0.5) * 20, about 79.3, against a half height of 90, so the
    // box is taller than it is wide.
    EXPECT_NEAR(r.right - 100, (2 * std::sqrt(3.0) + 0.5) * 20, 1e-9);
    EXPECT_NEAR(100 - r.left, (2 * std::sqrt(3.0) + 0.5) * 20, 1e-9);
    EXPECT_EQ(r.bottom - 100, 90);
    EXPECT_EQ(100 - r.top, 90);

    // An atom with neither label nor bonds still gets a box one unit wide and high, ending at its
    // position.
    const auto lone = AtomAt(10, 20)->GetBoundsWithoutTags();
    EXPECT_EQ(lone.left, 9);
    EXPECT_EQ(lone.top, 19);
    EXPECT_EQ(lone.right, 10);
    EXPECT_EQ(lone.bottom, 20);

    ZVAtom* toward = AtomAt(10, 20);
    // The bond runs right and down, so the box grows by one unit on those two sides.
    Bond(toward, AtomAt(610, 620));
    const auto r2 = toward->GetBoundsWithoutTags();
    EXPECT_EQ(r2.right, 11);
    EXPECT_EQ(r2.bottom, 21);

    ZVAtom* wavy = AtomAt(50, 50);
    wavy->SetType(119, 0);
    // Without a bond there is no direction to draw across, so the rectangle is all zeros and not a
    // point at (50, 50).
    const auto empty = wavy->GetBoundsWithoutTags();
    EXPECT_EQ(empty.left, 0);
    EXPECT_EQ(empty.right, 0);
    EXPECT_EQ(empty.top, 0);
    EXPECT_EQ(empty.bottom, 0);
    Bond(wavy, AtomAt(650, 50));  // a strip of 2 r across the bond, the bold width thick
    const auto strip = wavy->GetBoundsWithoutTags();
    EXPECT_NEAR(strip.bottom - strip.top, 380, 1e-9);
    EXPECT_NEAR(strip.right - strip.left, 80, 1e-9);

    ZVAtom* point = AtomAt(0, 0);
    point->SetType(16, 2);
    EXPECT_EQ(point->GetBoundsWithoutTags().right, 95);
}

TEST_F(AtomMarkTest, NearIsASquareOfTheTolerance)
{
    ZVAtom* atom = AtomAt(1000, 1000);
    // The tolerance is 100 on each axis and the limit counts as inside. This corner lies about 141
    // away, so a circular test would miss it.
    EXPECT_TRUE(atom->Near(ZVObject::Point(1100, 1100, 0)));
    EXPECT_TRUE(atom->Near(ZVObject::Point(900, 900, 0)));
    EXPECT_FALSE(atom->Near(ZVObject::Point(1101, 1100, 0)));
    EXPECT_FALSE(atom->Near(ZVObject::Point(1100, 1101, 0)));

    ZVAtom* point = AtomAt(0, 0);
    point->SetType(16, 0);  // a circle of r / 2 + tolerance
    // The reach is 95 + 100 = 195. The point (150, 150) is within that on each axis, but its
    // distance of about 212 puts it outside the circle.
    EXPECT_TRUE(point->Near(ZVObject::Point(195, 0, 0)));
    EXPECT_FALSE(point->Near(ZVObject::Point(150, 150, 0)));
}

TEST_F(AtomMarkTest, ToolsThatActOnAnAtom)
{
    ZVAtom* twoBonds = AtomAt(0, 0);
    Bond(twoBonds, AtomAt(600, 0));
    Bond(twoBonds, AtomAt(0, 600));
    ZVAtom* node = AtomAt(0, 0);
    node->StoreAtomType(17);
    ZVAtom* point = AtomAt(0, 0);
    point->SetType(16, 0);
    ZVAtom* bead = AtomAt(0, 0);
    bead->SetType(16, 3);
    ZVAtom* plain = AtomAt(0, 0);

    // The subtype is not an argument of the hit test. It is read from the tool service, so it must
    // be set before each call.
    const auto hit = [this](ZVAtom* atom, int tool, int subtype) {
        services.tools->currentToolSubType = static_cast<std::int16_t>(subtype);
        return atom->IsHitByTool(static_cast<ToolID>(tool), {}, false, false);
    };
    struct Case {
        ZVAtom* atom;
        int tool;
        int subtype;
        bool hit;
    };
    // The same tool can take or refuse an atom by its subtype: with tool 2, the atom with two
    // bonds is refused for 116 but taken for 118 and 120. The point is taken by tool 2 only with
    // 118, and the type 17 node by neither 118 nor 0, though tool 38 takes all three kinds of atom
    // tried with it.
    const Case cases[] = {
        {twoBonds, 2, 116, false}, {twoBonds, 2, 120, true}, {twoBonds, 2, 118, true}, {node, 2, 118, false},
        {point, 2, 118, true},     {point, 2, 0, false},     {node, 2, 0, false},      {plain, 2, 0, true},
        {bead, 11, 0, false},      {bead, 5, 0, true},       {bead, 3, 0, true},       {plain, 11, 0, true},
        {plain, 38, 0, true},      {point, 38, 0, true},     {node, 38, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hit(c.atom, c.tool, c.subtype), c.hit) << c.tool << "/" << c.subtype;

    short cursor = 0;
    plain->UpdateCursor(cursor, static_cast<ToolID>(11), {}, false, false);
    EXPECT_EQ(cursor, 307);
    plain->UpdateCursor(cursor, static_cast<ToolID>(38), {}, false, false);
    EXPECT_EQ(cursor, 302);
    // The cursor is passed in and out. It is reset so that the last check can show that an atom
    // the tool does not act on leaves the caller's value alone.
    cursor = 0;
    point->UpdateCursor(cursor, static_cast<ToolID>(11), {}, false, false);
    EXPECT_EQ(cursor, 0);
}

TEST_F(AtomMarkTest, TheLabelBeingEditedIsNotHit)
{
    ZVAtom* atom = AtomAt(0, 0);
    TestText& label = Label(atom, "OH");
    page.SetEditedText(&label, nullptr);
    EXPECT_FALSE(atom->IsHitByTool(static_cast<ToolID>(1), {}, false, false));
    // The same atom and tool are tried again once editing ends, which shows that the edited label
    // alone caused the refusal.
    page.SetEditedText(nullptr, nullptr);
    EXPECT_TRUE(atom->IsHitByTool(static_cast<ToolID>(1), {}, false, false));
}

using AttachmentRankTest = AtomPageTest;

TEST_F(AttachmentRankTest, PointsAreNumberedInDrawingOrder)
{
    ZVAtom* b = AtomAt(0, 0);
    ZVGroupLikeThing* group = b->GetOwnGroup();
    ZVAtom* a = AtomAt(0, 0, group);
    ZVAtom* c = AtomAt(0, 0, group);
    ZVAtom* bead = AtomAt(0, 0, group);
    for (ZVAtom* point : {b, a, c})
        point->SetType(16, 2);
    // Subtype 3 takes no part in the numbering. It reports -1 and does not use up a rank.
    bead->SetType(16, 3);
    EXPECT_EQ(b->GetAttachmentRank(), 1);
    EXPECT_EQ(a->GetAttachmentRank(), 2);
    EXPECT_EQ(c->GetAttachmentRank(), 3);
    EXPECT_EQ(bead->GetAttachmentRank(), -1);

    // Bringing b to the front puts it last in drawing order, so a and c move up to 1 and 2. The
    // cached ranks are invalidated before they are read again.
    b->BringToFront();
    b->InvalidateRank();
    EXPECT_EQ(a->GetAttachmentRank(), 1);
    EXPECT_EQ(c->GetAttachmentRank(), 2);
    EXPECT_EQ(b->GetAttachmentRank(), 3);

    // The order of one group does not number another group's points.
    ZVAtom* stranger = AtomAt(0, 0);
    stranger->SetType(16, 2);
    EXPECT_EQ(group->GetAttachmentOrder().GetOrder(stranger), -1);
    EXPECT_EQ(stranger->GetAttachmentRank(), 1);
}

TEST_F(AttachmentRankTest, NestedGroupsShareTheOuterOrder)
{
    ZVAtom* outer = AtomAt(0, 0);
    auto* fragment = FragmentOf(outer);
    ZVFragment* inner = page.MakeZVFragment(-1);
    // The inner fragment is put among the members by hand, so the ranks are invalidated explicitly
    // before they are asked for.
    fragment->members.insert(inner);
    ZVAtom* nested = AtomAt(0, 0, inner);
    outer->SetType(16, 0);
    nested->SetType(16, 0);
    fragment->GetAttachmentOrder().InvalidateRank(outer);
    EXPECT_EQ(fragment->GetAttachmentOrder().GetOrder(outer), 1);
    // The nested point belongs to the inner fragment, yet the outer order counts it after the
    // outer atom instead of starting again at 1.
    EXPECT_EQ(fragment->GetAttachmentOrder().GetOrder(nested), 2);
    fragment->members.erase(inner);
}

}  // namespace
