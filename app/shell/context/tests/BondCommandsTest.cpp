/*
 * Checks the bond commands for kind, order, double bond position, topology, reaction centre and
 * stereo indicator. Tests build lassoed bonds with a given order and display code, run a command
 * by number, and read back the bond or the menu mark. Marks are 0 for unchecked, 1 for a dash and
 * 2 for checked. Since commands act on the lassoed bonds, a test that needs one bond at a time
 * releases the previous one first.
 */
#include "ContextTestKit.h"

#include <gtest/gtest.h>

namespace {

using namespace contextkit;
using testbed::Connect;
using testbed::Make;
using testbed::TestAtom;
using testbed::TestBond;

class BondCommands : public ::testing::Test {
protected:
    // A lassoed bond from (x1, y1) to (x2, y2) of the order and display code.
    TestBond* Lassoed(int order, int display, double x1 = 0, double y1 = 0, double x2 = 20, double y2 = 0)
    {
        auto* a = Make<TestAtom>(f.page);
        auto* b = Make<TestAtom>(f.page);
        a->position = {x1, y1, 0};
        b->position = {x2, y2, 0};
        TestBond* bond = Connect(f.page, *a, *b);
        bond->order = static_cast<std::int8_t>(order);
        bond->StoreTypeAndOrder(static_cast<std::int8_t>(display), static_cast<std::int8_t>(order));
        bond->SetLassoed(true);
        return bond;
    }
    // Going through an unsigned byte keeps codes of 0x80 and above from reading as negative
    // numbers.
    static int Display(const TestBond* bond) { return static_cast<std::uint8_t>(bond->GetType()); }
    Fixture f;
};

TEST_F(BondCommands, BondKindsKeepTheirDrawnDirectionAndDoubleBondsTheirStyle)
{
    // Double bond codes combine style and position bits: 0x10 | 0x09 is 0x19, which command 593
    // must leave whole, while 592 sets both parts to 0. For single bonds the code also carries the
    // drawn direction, so 8 stays 8 under command 581.
    const struct {
        int order;
        int display;
        CommandNumber command;
        int expected;
    } cases[] = {
        {1, 8, 581, 8},  // bold wedge drawn the other way stays
        {1, 4, 581, 7},  // hashed wedge becomes a bold wedge
        {1, 13, 583, 13},  // a reversed dative stays
        {1, 1, 577, 2},  // plain to dashed
        {2, 0x10 | 0x09, 593, 0x19},  // bold and placed left: kept
        {2, 0x10 | 0x09, 592, 0},  // plain resets the position too
        {2, 0x04, 596, 0x40},  // tautomeric to aromatic
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TestBond* bond = Lassoed(c.order, c.display);
        RunCommand(f.page, c.command);
        EXPECT_EQ(Display(bond), c.expected);
        // The qualified call reads the order through the base class, not through an override in
        // the test bond. None of these commands may change it.
        EXPECT_EQ(bond->ZVBond::GetOrder(), c.order);
        // Without this, the next case's command would also act on this bond.
        bond->SetLassoed(false);
    }
}

TEST_F(BondCommands, TripleAndQuadrupleTakeThePlainDisplay)
{
    // Starts from a display other than plain, so the 1 expected after the change to a triple bond
    // shows that the display was reset.
    TestBond* bond = Lassoed(1, 3);
    RunCommand(f.page, 608);
    EXPECT_EQ(bond->ZVBond::GetOrder(), 3);
    EXPECT_EQ(Display(bond), 1);
    RunCommand(f.page, 624);
    EXPECT_EQ(bond->ZVBond::GetOrder(), 4);
}

TEST_F(BondCommands, LeftTopDependsOnTheDirectionTheBondWasDrawn)
{
    TestBond* rightwards = Lassoed(2, 0, 0, 0, 20, 0);
    RunCommand(f.page, 657);
    EXPECT_EQ(Display(rightwards), 0x08);
    rightwards->SetLassoed(false);
    // The same line on the page, drawn from x 20 to x 0. The same command must now store 0x09
    // instead of 0x08, because the stored side is relative to the bond's direction.
    TestBond* leftwards = Lassoed(2, 0, 20, 0, 0, 0);
    RunCommand(f.page, 657);
    EXPECT_EQ(Display(leftwards), 0x09);
    EXPECT_EQ(StatusOf(f.document, 657).selection, 2);
    RunCommand(f.page, 658);
    EXPECT_EQ(Display(leftwards), 0x0A);
    RunCommand(f.page, 656);
    EXPECT_EQ(Display(leftwards), 0);
}

TEST_F(BondCommands, MarksOfAMixedSelectionAndPositionsOfDoubleBondsOnly)
{
    // One single and one double bond. Items 592 and 576 each match one of them and show a dash,
    // and 608 matches neither. Position item 656 looks at the double bond alone, so it is fully
    // checked.
    Lassoed(1, 1);
    Lassoed(2, 0);
    EXPECT_EQ(StatusOf(f.document, 592).selection, 1);
    EXPECT_EQ(StatusOf(f.document, 576).selection, 1);
    EXPECT_EQ(StatusOf(f.document, 608).selection, 0);
    EXPECT_EQ(StatusOf(f.document, 656).selection, 2);
    EXPECT_EQ(StatusOf(f.document, 656).enable, kEnabled);
}

TEST_F(BondCommands, PositionItemsNeedADoubleBond)
{
    // A lone single bond leaves the position item nothing to act on, while the plain single bond
    // item stays enabled.
    Lassoed(1, 1);
    EXPECT_EQ(StatusOf(f.document, 657).enable, kDisabled);
    EXPECT_EQ(StatusOf(f.document, 576).enable, kEnabled);
}

TEST_F(BondCommands, TopologyAndReactionCentreChangeOnlyOtherValues)
{
    TestBond* ring = Lassoed(1, 1);
    TestBond* chain = Lassoed(1, 1);
    ring->SetTopology(1);
    chain->SetTopology(2);
    EXPECT_EQ(StatusOf(f.document, 721).selection, 1);
    EXPECT_EQ(StatusOf(f.document, 720).selection, 0);
    // Steps from building the bonds are dropped, so the count below covers the command alone. It
    // is 1 because the bond that already has topology 1 is not recorded.
    f.document.undoSteps.clear();
    RunCommand(f.page, 721);
    EXPECT_EQ(chain->GetTopology(), 1);
    EXPECT_EQ(f.document.undoSteps.size(), 1u);
    EXPECT_EQ(StatusOf(f.document, 721).selection, 2);
    RunCommand(f.page, 743);
    EXPECT_EQ(ring->GetReactionParticipation(), 7);
    EXPECT_EQ(StatusOf(f.document, 743).selection, 2);
}

TEST_F(BondCommands, IndicatorSwitchTurnsEveryBondOnThenOff)
{
    TestBond* a = Lassoed(1, 1);
    TestBond* b = Lassoed(1, 1);
    RunCommand(f.page, 458);
    EXPECT_EQ(StatusOf(f.document, 458).selection, 2);
    // Both bonds are on after the first run, as the check mark shows, so the second run must turn
    // both off.
    RunCommand(f.page, 458);
    for (TestBond* bond : {a, b})
        EXPECT_FALSE(bond->GetDrawSetting(kZVXProp_ShowBondStereo).AsBool());
}

}  // namespace
