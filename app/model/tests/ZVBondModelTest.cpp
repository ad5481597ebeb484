// Bond codes, widths, spacing, settings, type and order changes, hydrogen-bond look, flips and
// transforms.

#include "AtomTestKit.h"

#include "DocSettings.h"
#include "ZVAtomUndo.h"

#include <cmath>

using namespace testbed;

namespace {

// The bond runs level from x = 0 to x = 600 with type 1 and order 1, the starting point the tests
// below compare with. The atoms are declared first because the bond's initialiser uses them.
struct BondTest : AtomPageTest {
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(600, 0);
    ZVBond* bond = Bond(a, b);
};

TEST_F(BondTest, TheSameTypeAndOrderRecordsNothing)
{
    document.undoSteps.clear();
    document.modifiedRects.clear();
    // Type and order equal the bond's present values, so the call returns without a step or a
    // redraw area, even with hydrogen adjustment asked for.
    bond->SetTypeAndOrder(1, 1, true);
    EXPECT_TRUE(document.undoSteps.empty());
    EXPECT_TRUE(document.modifiedRects.empty());
    bond->SetTypeAndOrder(6, 1, false);
    EXPECT_EQ(bond->GetType(), 6);
    EXPECT_EQ(document.UndoLabels(), std::vector<std::int32_t>{206});
    document.PerformUndoSteps();
    EXPECT_EQ(bond->GetType(), 1);
}

TEST_F(BondTest, MovingTheSecondLineIsNoChemicalChange)
{
    // The label at one end serves as the detector: a chemical change of the bond clears its
    // parser, and parserClears counts that.
    TestText& label = Label(a, "N");
    bond->SetTypeAndOrder(1, 2, false);
    struct Case {
        std::int8_t type;
        bool chemical;
    };
    for (const Case c : {Case{9, false}, Case{2, false}, Case{4, true}, Case{16, true}}) {
        // Every case starts again from type 1, order 2. The count is read after this reset, so
        // that only the SetTypeAndOrder below can raise it.
        bond->StoreTypeAndOrder(1, 2);
        const int clears = label.parserClears;
        // Types are compared without their low two bits: 9 & ~3 is 8, so 8 to 11 count as equal,
        // and 2 & ~3 is 0, so 0 to 3 do.
        bond->SetTypeAndOrder(c.type, 2, false);
        // Validation may move an automatic second line to its side (the low two bits).
        EXPECT_EQ(bond->GetType() & ~3, c.type & ~3);
        EXPECT_EQ(label.parserClears > clears, c.chemical) << int(c.type);
    }
}

TEST_F(BondTest, HydrogenAdjustmentIsAskedOnlyWhereTheChemistryNeedsIt)
{
    // A query order never touches the labels' hydrogens, whatever the caller asks.
    bond->SetTypeAndOrder(15, 1, true);
    EXPECT_EQ(bond->GetType(), 15);
    bond->SetTypeAndOrder(1, 1, true);
    EXPECT_EQ(bond->GetType(), 1);
    // A new order with adjustment goes on to the labels (the atoms here have none).
    bond->SetTypeAndOrder(1, 2, true);
    EXPECT_EQ(bond->GetOrder(), 2);
}

TEST_F(BondTest, DrawnAndLogicalWidthsFollowOrderAndType)
{
    // Order comes before type here, whereas StoreTypeAndOrder takes the type first.
    struct Case {
        std::int8_t order;
        std::int8_t type;
        double begin;
        double end;
        double logicalBegin;
    };
    // The spacing of this bond is 72, 12 percent of its length of 600. The logical width of a
    // multiple bond is (order - 1) * 72, which gives 72, 144 and 216 for orders 2, 3 and 4. Type
    // 16 adds its drawn width of 80, so 72 + 80 = 152.
    const Case cases[] = {
        {1, 7, 20, 120, 20},   {1, 8, 120, 20, 120}, {1, 3, 80, 80, 80},
        {1, 2, 20, 20, 20},    {1, 0, 20, 20, 20},  // a plain line, not a reversed wedge
        {1, 12, 120, 20, 120}, {2, 16, 80, 80, 152}, {2, 1, 20, 20, 72},
        {3, 0, 20, 20, 144},   {4, 0, 20, 20, 216},
    };
    for (const Case& c : cases) {
        bond->StoreTypeAndOrder(c.type, c.order);
        bond->Validate();
        bond->Invalidate();
        bond->CompBondWidths();
        EXPECT_EQ(bond->GetBeginWidth(), c.begin) << int(c.order) << "/" << int(c.type);
        EXPECT_EQ(bond->GetEndWidth(), c.end) << int(c.order) << "/" << int(c.type);
        double begin = 0;
        double end = 0;
        bond->GetLogicalWidths(begin, end);
        EXPECT_NEAR(begin, c.logicalBegin, 1e-9) << int(c.order) << "/" << int(c.type);
        // A single bond keeps its drawn width at the end, so wedges may differ from end to end; a
        // multiple bond has the same logical width at both ends.
        EXPECT_NEAR(end, c.order == 1 ? c.end : c.logicalBegin, 1e-9);
    }
}

TEST_F(BondTest, SpacingMeasuresBetweenTheAttachmentCharacters)
{
    // The label's first character is centred 50 right of the atom: 600 between the characters.
    ZVAtom* labelled = AtomAt(0, 1000);
    Label(labelled, "OH");
    ZVAtom* far = AtomAt(650, 1000);
    // The arguments after the atoms are order, type and the character at each end. Spacing is 12
    // percent of 650 - 50 = 600, hence 72; measured from the atom itself it would be 78.
    ZVBond* spaced = Bond(labelled, far, 2, 1, 0, -1);
    EXPECT_NEAR(spaced->GetPropBondSpacing(), 72, 1e-9);

    // The type setting switches from the relative to the absolute spacing, so 30 is returned as it
    // stands, whatever the length.
    spaced->SetDrawSetting(kZVXProp_BondSpacingType, ZVVariant(1));
    spaced->SetDrawSetting(kZVXProp_BondSpacingAbs, ZVVariant(30.0));
    EXPECT_EQ(spaced->GetPropBondSpacing(), 30);
}

TEST_F(BondTest, AVeryShortBondTakesThePagesLengthForAromaticRings)
{
    // Twelve percent of this length of 50 gives the spacing of 6. The aromatic distance stays at
    // 72, as for the bond of 600.
    ZVBond* shortBond = Bond(AtomAt(0, 500), AtomAt(50, 500));
    EXPECT_NEAR(shortBond->GetPropBondSpacing(), 6, 1e-9);
    EXPECT_NEAR(shortBond->GetPropAromaticityDistance(), 72, 1e-9);
    EXPECT_NEAR(bond->GetPropAromaticityDistance(), 72, 1e-9);
}

TEST_F(BondTest, ADashedBondToAHydrogenLooksLikeAHydrogenBond)
{
    // Builds a new pair of atoms and a type 2 single bond on each call, tied to the first
    // character at both ends. The pairs lie on top of each other, which does not matter since each
    // bond knows its own atoms.
    const auto dashed = [this](const char* first, const char* second, bool hydrogenHasOtherBond) {
        ZVAtom* x = AtomAt(0, 0);
        ZVAtom* y = AtomAt(600, 0);
        Label(x, first);
        Label(y, second);
        ZVBond* dash = Bond(x, y, 1, 2, 0, 0);
        if (hydrogenHasOtherBond)
            Bond(y, AtomAt(1200, 0));
        return dash->LooksLikeHydrogenBond();
    };
    EXPECT_TRUE(dashed("O", "H", true));
    EXPECT_FALSE(dashed("O", "H", false));  // a lone hydrogen atom
    EXPECT_FALSE(dashed("O", "Hg", true));
    EXPECT_FALSE(dashed("H", "H", true));
    // The label holds an oxygen besides the attached hydrogen, so no second bond is needed to show
    // that the hydrogen belongs to something.
    EXPECT_TRUE(dashed("O", "HO", false));
    bond->StoreTypeAndOrder(2, 1);
    EXPECT_FALSE(bond->LooksLikeHydrogenBond());  // unlabelled ends
}

TEST_F(BondTest, SettingsABondTakes)
{
    for (const int id : {0x0301, 0x060C, 0x060D, 0x060F, 0x0804, 0x0805, 0x0806, 0x0807, 0x0808, 0x0809, 0x081A, 0x081C,
                         0x081E, 0x0822, 0x082F})
        EXPECT_TRUE(bond->ValidSetting(static_cast<ZVXDatumID>(id))) << id;
    EXPECT_FALSE(bond->ValidSetting(static_cast<ZVXDatumID>(0x060E)));  // CrossingBonds
    EXPECT_FALSE(bond->ValidSetting(kZVXProp_ShowSequenceBonds));
    Label(b, "Ala");
    // Changing one end is enough for the bond to accept the sequence setting it refused just
    // before.
    b->StoreExternalConnectionType(6);
    EXPECT_TRUE(bond->ValidSetting(kZVXProp_ShowSequenceBonds));
}

TEST_F(BondTest, ShowingStereoAsksForPerception)
{
    // Emptied first, so that the setting alone can account for the bond being in the set.
    page.ChangedChemistry().clear();
    bond->SetDrawSetting(kZVXProp_ShowBondStereo, ZVVariant(true));
    EXPECT_TRUE(page.ChangedChemistry().count(bond));
    // Storing a descriptor takes the bond out of the set again.
    bond->SetCIPStereo(2);
    EXPECT_FALSE(page.ChangedChemistry().count(bond));
}

TEST_F(BondTest, FlippingWithReverseStereoTurnsWedgesOver)
{
    TestText& label = Label(a, "N");
    struct Case {
        std::int8_t from;
        std::int8_t to;
    };
    // The mapping is not its own inverse throughout: 11 turns into 2, but 2 turns into 10.
    for (const Case c : {Case{4, 7}, Case{3, 6}, Case{11, 2}, Case{7, 4}, Case{1, 1}}) {
        bond->StoreTypeAndOrder(c.from, 1);
        bond->Flip(static_cast<FlipType>(0), ZVObject::Point(), true);
        EXPECT_EQ(bond->GetType(), c.to) << int(c.from);
    }
    // Without it the type stays and the chemistry is looked at again.
    bond->StoreTypeAndOrder(7, 1);
    const int clears = label.parserClears;
    bond->Flip(static_cast<FlipType>(0), ZVObject::Point(), false);
    EXPECT_EQ(bond->GetType(), 7);
    EXPECT_GT(label.parserClears, clears);
}

TEST_F(BondTest, FlipsAndTurnsMoveOnlyAUserPlacedSecondLine)
{
    // On a double bond 8 and 9 are opposite sides, while 10 has no side to swap. On a single bond
    // the same code 8 is a stereo type, which reverses to 5.
    bond->StoreTypeAndOrder(9, 2);
    bond->Flip(static_cast<FlipType>(1), ZVObject::Point(), false);
    EXPECT_EQ(bond->GetType(), 8);
    bond->StoreTypeAndOrder(10, 2);
    bond->Flip(static_cast<FlipType>(1), ZVObject::Point(), false);
    EXPECT_EQ(bond->GetType(), 10);

    qk::MatrixTemplate3D<double> turn;  // 180 degrees about y
    // Negating x and z mirrors the page left to right, so the line changes sides as it does in the
    // flip above. The default matrix further down is the identity and changes nothing.
    turn.m[0][0] = -1;
    turn.m[2][2] = -1;
    bond->StoreTypeAndOrder(9, 2);
    bond->Transform(turn);
    EXPECT_EQ(bond->GetType(), 8);
    bond->StoreTypeAndOrder(10, 2);
    bond->Transform(turn);
    EXPECT_EQ(bond->GetType(), 10);
    bond->StoreTypeAndOrder(9, 2);
    bond->Transform(qk::MatrixTemplate3D<double>());
    EXPECT_EQ(bond->GetType(), 9);
}

TEST_F(BondTest, CrossingsAreKeptOnBothSidesAndLeaveWithTheBond)
{
    ZVBond* other = Bond(AtomAt(300, -300), AtomAt(300, 300));
    // One call files the crossing with both bonds, and the null call after it adds no entry.
    bond->AddBondCrossing(other);
    bond->AddBondCrossing(nullptr);
    EXPECT_TRUE(other->GetCrossings().count(bond));
    EXPECT_EQ(bond->GetCrossings().size(), 1u);
    // Leaves only the removal's steps, from which just the crossing steps are performed, newest
    // first.
    document.undoSteps.clear();
    page.RemoveObject(bond);
    EXPECT_TRUE(other->GetCrossings().empty());
    EXPECT_EQ(std::count(page.Bonds().begin(), page.Bonds().end(), bond), 0);
    // The crossing comes back with undo.
    for (auto it = document.undoSteps.rbegin(); it != document.undoSteps.rend(); ++it)
        if (dynamic_cast<UndoChangeCrossings*>(it->get()))
            (*it)->Perform();
    EXPECT_TRUE(other->GetCrossings().count(bond));
}

TEST_F(BondTest, ToolsThatActOnABond)
{
    const auto hits = [this](int tool) { return bond->IsHitByTool(static_cast<ToolID>(tool), {}, false, false); };
    for (const int tool : {3, 40, 21, 13, 39, 5, 6, 7, 9})
        EXPECT_TRUE(hits(tool)) << tool;
    for (const int tool : {1, 2, 4, 11, 38})
        EXPECT_FALSE(hits(tool)) << tool;
    // One end of this atom type is enough to refuse tools 7 and 9, while tool 3 still acts on the
    // bond.
    b->StoreAtomType(16);
    EXPECT_FALSE(hits(7));
    EXPECT_FALSE(hits(9));
    EXPECT_TRUE(hits(3));
    short cursor = 0;
    bond->UpdateCursor(cursor, static_cast<ToolID>(3), {}, false, false);
    EXPECT_EQ(cursor, 305);
}

TEST_F(BondTest, ReverseStereoAndBondBetween)
{
    const std::pair<int, int> pairs[] = {{2, 10}, {3, 6},  {4, 7},  {5, 8}, {6, 3}, {7, 4},
                                         {8, 5},  {10, 2}, {11, 2}, {1, 1}, {9, 9}};
    for (const auto& [from, to] : pairs)
        EXPECT_EQ(ReverseStereoBond(static_cast<std::int8_t>(from)), to) << from;
    // The atoms may be given in either order, and -1 accepts any character. Character 1 asks for a
    // particular later one, which this bond does not have.
    EXPECT_EQ(BondBetween(a, b, -1, -1), bond);
    EXPECT_EQ(BondBetween(b, a, 0, 0), bond);  // 0 matches an unset character
    EXPECT_EQ(BondBetween(a, b, 1, -1), nullptr);
    EXPECT_EQ(BondBetween(a, nullptr, -1, -1), nullptr);
}

}  // namespace
