// Charge symbols and brackets put back beside a structure that moved.

#include "AppModelTestBed.h"

#include "BracketedGroup.h"
#include "ChargeRelocation.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVXDrawingSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace testbed;
using Point = qk::PointTemplate3D<double>;

// Moves atoms away from their charge symbols, or describes brackets around a structure, then calls
// the relocation functions and checks where the objects land. CleanupCharges works from recorded
// assignments of symbols to atoms or bonds, RelocateChargeObjects from a map of atoms to their
// symbols. RelocateBrackets takes groups that are filled in by hand, so no bracket analysis is
// involved. Undo stays disabled for the whole of each test.
class ChargeRelocation : public ::testing::Test {
protected:
    ZVAtom* AtomAt(double x, double y) { return page.MakeZVAtom(Point(x, y, 0), nullptr, -1); }
    // The start is the right-hand end and the end lies 60 to its left. The bounds are given as
    // top, left, bottom, right and reach 30 above and below that line.
    TestSymbol* Plus(double x, double y)
    {
        auto* symbol = Make<TestSymbol>(page);
        symbol->madeKind = 8;
        symbol->start = Point(x, y, 0);
        symbol->end = Point(x - 60, y, 0);
        symbol->bounds = {y - 30, x - 60, y + 30, x};
        return symbol;
    }
    static double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }
    TestChargeEffects& Effects() { return *services.tools->charges; }

    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    // Declared after the document it points to, so it is also destroyed before it.
    UndoDisabler noUndo{&document};
};

TEST_F(ChargeRelocation, AChargeFollowsTheAtomItIsGivenToAndOneOnABondStays)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(5000, 5000);
    ZVAtom* c = AtomAt(5600, 5000);
    ZVBond* bc = page.MakeZVBond(b, c, 1, 1, -1, -1, -1);
    TestSymbol* onA = Plus(1100, 900);
    TestSymbol* toB = Plus(1100, 1100);
    TestSymbol* onBond = Plus(5300, 4900);
    // toB stands beside a but is assigned to b, so the assignment has to decide and not the nearer
    // atom.
    Effects().assigned = {{onA, a}, {toB, b}, {onBond, bc}};

    // a moved far away; the symbol given to b is re-attached near b.
    a->SetPos(Point(3000, 2000, 0));
    CleanupCharges(ZVObjectSet<ZVSymbol*>{onA, toB, onBond}, Effects());
    EXPECT_LT(Distance(onA->start, a->GetPos()), 300);
    EXPECT_LT(Distance(toB->start, b->GetPos()), 300);
    // Compared exactly: a symbol assigned to a bond must not shift at all.
    EXPECT_EQ(onBond->start, Point(5300, 4900, 0));

    // Without any charge recorded nothing moves.
    TestChargeEffects empty;
    a->SetPos(Point(8000, 8000, 0));
    // The atom has moved once more, but with no assignment the symbol remains where the first call
    // put it.
    CleanupCharges(ZVObjectSet<ZVSymbol*>{onA}, empty);
    EXPECT_LT(Distance(onA->start, Point(3000, 2000, 0)), 300);
}

TEST_F(ChargeRelocation, SeveralChargesOnABondlessAtomSpreadAboveBelowAndRight)
{
    ZVAtom* atom = AtomAt(2000, 2000);
    std::vector<ZVSymbol*> symbols{Plus(0, 0), Plus(0, 0), Plus(0, 0)};
    std::sort(symbols.begin(), symbols.end());  // the placement map's order
    ChargePlacementMap map;
    for (ZVSymbol* symbol : symbols)
        map[atom][symbol] = -1;
    // The symbols share one starting place, so their final positions come from the relocation
    // alone.
    RelocateChargeObjects(map);
    const auto at = [&](std::size_t i) { return static_cast<TestSymbol*>(symbols[i])->start; };
    const Point p = atom->GetPos();
    // Smaller y is higher on the page. The first symbol goes straight above the atom, the second
    // below and the third to the right, with the other coordinate matching within 1.
    EXPECT_LT(at(0).y, p.y);
    EXPECT_NEAR(at(0).x, p.x, 1.0);
    EXPECT_GT(at(1).y, p.y);
    EXPECT_NEAR(at(1).x, p.x, 1.0);
    EXPECT_GT(at(2).x, p.x);
    EXPECT_NEAR(at(2).y, p.y, 1.0);
}

// A pair whose brackets both cross bonds: each bracket lies across its bonds, one bracket per
// bond, as long as the document's bond length.
TEST_F(ChargeRelocation, BracketsCrossingBondsAreCutIntoOneAcrossEachBond)
{
    ZVAtom* a = AtomAt(0, 0);
    ZVAtom* b = AtomAt(500, 0);
    ZVAtom* c = AtomAt(1000, 0);
    ZVAtom* d = AtomAt(1500, 0);
    ZVAtom* e = AtomAt(1500, 600);
    ZVBond* ab = page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    page.MakeZVBond(b, c, 1, 1, -1, -1, -1);
    page.MakeZVBond(c, d, 1, 1, -1, -1, -1);
    ZVBond* de = page.MakeZVBond(d, e, 1, 1, -1, -1, -1);
    // The left bracket will cross ab and de, the right one de. Left keeps ab and a new bracket is
    // made for de, which gives three in all.
    ZVBracket* left = page.MakeZVBracket(kZVXBracketType_SquarePair, -1);
    ZVBracket* right = page.MakeZVBracket(kZVXBracketType_SquarePair, -1);
    ASSERT_NE(left, nullptr);

    auto group = std::make_shared<BracketedGroup>();
    for (const auto& [bracket, crossing] :
         {std::pair{left, std::vector<const ZVBond*>{ab, de}}, std::pair{right, std::vector<const ZVBond*>{de}}}) {
        ParsedBracket parsed;
        parsed.bracket = bracket;
        // a and e are outside, so ab is entered from its outer atom and de from its inner one;
        // that sets the direction of the brackets.
        parsed.insideAtoms = {b, c, d};
        parsed.crossingBonds = crossing;
        group->brackets.push_back(parsed);
    }
    RelocateBrackets({group});

    const std::vector<ZVBracket*>& brackets = page.Brackets();
    ASSERT_EQ(brackets.size(), 3u);
    // Read from the page's settings, so the expected ends hold for whatever bond length is the
    // default.
    const double h = page.GetDrawSetting(kZVXProp_BondLength).AsDouble() / 2;
    // ab's first atom lies outside, so its bracket runs the other way round.
    EXPECT_EQ(left->GetStartPoint(), Point(250, h, 0));
    EXPECT_EQ(left->GetEndPoint(), Point(250, -h, 0));
    // Across the upright bond de, from its inner first atom.
    const ZVBracket* made = brackets.back();
    // The bond runs from (1500, 0) to (1500, 600). The bracket lies level through its midpoint
    // (1500, 300) and reaches h to either side.
    EXPECT_EQ(made->GetStartPoint(), Point(1500 + h, 300, 0));
    EXPECT_EQ(made->GetEndPoint(), Point(1500 - h, 300, 0));
    EXPECT_EQ(made->GetBracketType(), kZVXBracketType_SquarePair);
    // The right bracket goes across de as well, so it starts where the new one does.
    EXPECT_EQ(right->GetStartPoint(), made->GetStartPoint());
}

TEST_F(ChargeRelocation, APairWithoutCrossingBondsRunsAlongTheSidesItWasNearer)
{
    ZVAtom* a = AtomAt(1000, 1000);
    ZVAtom* b = AtomAt(1600, 1300);
    page.MakeZVBond(a, b, 1, 1, -1, -1, -1);
    auto* left = static_cast<TestBracket*>(page.MakeZVBracket(kZVXBracketType_RoundPair, -1));
    auto* right = static_cast<TestBracket*>(page.MakeZVBracket(kZVXBracketType_RoundPair, -1));
    // The atoms lie between x = 1000 and 1600. One bracket starts out at 0..100 and the other at
    // 3000..3100, so it is clear which side each was nearer to.
    left->bounds = {900, 0, 1400, 100};
    right->bounds = {900, 3000, 1400, 3100};

    auto group = std::make_shared<BracketedGroup>();
    for (ZVBracket* bracket : {static_cast<ZVBracket*>(left), static_cast<ZVBracket*>(right)}) {
        ParsedBracket parsed;
        parsed.bracket = bracket;
        // Inside atoms without crossing bonds make the relocation go by the sides of the
        // structure.
        parsed.insideAtoms = {a, b};
        group->brackets.push_back(parsed);
    }
    RelocateBrackets({group});

    // The brackets have to clear the bounds of the atoms, not just their positions.
    const ZVObject::Rect ra = a->GetBounds();
    const ZVObject::Rect rb = b->GetBounds();
    EXPECT_EQ(left->start.x, left->end.x);
    EXPECT_LE(left->start.x, std::min(ra.left, rb.left));
    EXPECT_GT(left->start.y, left->end.y);  // bottom to top
    EXPECT_EQ(right->start.x, right->end.x);
    EXPECT_GE(right->start.x, std::max(ra.right, rb.right));
    EXPECT_LT(right->start.y, right->end.y);  // top to bottom

    // Without inside atoms a bracket stays.
    ParsedBracket empty;
    empty.bracket = left;
    auto lone = std::make_shared<BracketedGroup>();
    lone->brackets.push_back(empty);
    // A start put there by hand: had the bracket been placed again, this point would be
    // overwritten.
    left->start = Point(7, 7, 0);
    RelocateBrackets({lone});
    EXPECT_EQ(left->start, Point(7, 7, 0));
}

}  // namespace
