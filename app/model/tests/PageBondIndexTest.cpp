#include "AtomTestKit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace testbed;

namespace {

// A page interior of 1600 x 1600: sixteen cells of 100 each way.
struct PageBondIndexTest : AtomPageTest {
    PageBondIndexTest() { page.SetInternRect({0, 0, 1600, 1600}); }

    ZVBond* Indexed(double x0, double y0, double x1, double y1)
    {
        ZVBond* bond = Bond(AtomAt(x0, y0), AtomAt(x1, y1));
        page.AddBondsToTreeFromSet(page.BondsAwaitingIndex(), 0);
        return bond;
    }
    std::vector<int> CellsOf(const ZVBond* bond)
    {
        std::vector<int> cells;
        for (int i = 0; i < 256; ++i)
            if (page.BondIndex()[i] != nullptr && page.BondIndex()[i]->count(const_cast<ZVBond*>(bond)) != 0)
                cells.push_back(i);
        return cells;
    }
};

TEST_F(PageBondIndexTest, CellNumbersInterleaveColumnAndRowHalvesFromCoarsestToFinest)
{
    struct Case {
        double x, y;
        int cell;
    };
    // Bits 0, 2, 4, 6 choose the column halves (coarsest first), bits 1, 3, 5, 7 the rows.
    for (const Case& c : {Case{50, 50, 0}, Case{150, 50, 64}, Case{850, 50, 1}, Case{50, 150, 128}, Case{50, 850, 2},
                          Case{1550, 1550, 255}}) {
        const ZVBond* bond = Indexed(c.x, c.y, c.x + 10, c.y + 10);
        EXPECT_EQ(CellsOf(bond), std::vector<int>{c.cell}) << c.x << "," << c.y;
    }
}

TEST_F(PageBondIndexTest, ADividingLineBelongsToBothSidesAndOnlyTheInteriorHasCells)
{
    EXPECT_EQ(CellsOf(Indexed(750, 50, 800, 60)), (std::vector<int>{1, 4 + 16 + 64}));
    EXPECT_TRUE(CellsOf(Indexed(1700, 50, 1800, 60)).empty());
    // Sticking out on the left reaches only the border column.
    EXPECT_EQ(CellsOf(Indexed(-500, 50, 20, 60)), std::vector<int>{0});
}

TEST_F(PageBondIndexTest, FlushesTakeTheirCountAndAPurgeClearsStaleCells)
{
    page.BondsAwaitingIndex().clear();
    Bond(AtomAt(10, 10), AtomAt(20, 20));
    Bond(AtomAt(30, 10), AtomAt(40, 20));
    Bond(AtomAt(50, 10), AtomAt(60, 20));
    // Crossing checks are not deferred: each new bond flushed the ones before it.
    ASSERT_EQ(page.BondsAwaitingIndex().size(), 1u);
    const ZVBond* last = *page.BondsAwaitingIndex().begin();
    for (ZVBond* bond : page.Bonds())
        page.BondsAwaitingIndex().insert(bond);
    page.AddBondsToTreeFromSet(page.BondsAwaitingIndex(), 2);
    EXPECT_EQ(page.BondsAwaitingIndex().size(), 1u);
    page.AddBondsToTreeFromSet(page.BondsAwaitingIndex(), 0);
    EXPECT_TRUE(page.BondsAwaitingIndex().empty());
    EXPECT_EQ(CellsOf(last), std::vector<int>{0});

    // A bond left in a cell it no longer reaches stays there until a purge.
    ZVBond* moved = page.Bonds().front();
    page.ChangeBondOnTree(moved, false);
    page.BondIndex()[255] = new ZVObjectSet<ZVBond*>{moved};
    page.BondsAwaitingIndex().insert(moved);
    page.AddBondsToTreeFromSet(page.BondsAwaitingIndex(), 0);
    EXPECT_EQ(CellsOf(moved), (std::vector<int>{0, 255}));
    page.IndexRefreshFlag() = true;
    page.BondsAwaitingIndex().insert(moved);
    page.AddBondsToTreeFromSet(page.BondsAwaitingIndex(), 0);
    EXPECT_EQ(CellsOf(moved), std::vector<int>{0});
    EXPECT_FALSE(page.IndexRefreshFlag());
}

TEST_F(PageBondIndexTest, NearBondsComeFromTheCellsOfTheToleranceSquare)
{
    // Tolerance 5 pixels at 20 units a pixel: a square of 100 round the point.
    ZVBond* right = Indexed(810, 20, 820, 30);
    ZVBond* far = Indexed(510, 20, 520, 30);
    const ZVObjectSet<ZVBond*> near = page.FindNearBondSet({750, 50, 0});
    EXPECT_EQ(near.count(right), 1u);
    EXPECT_EQ(near.count(far), 0u);
    EXPECT_TRUE(page.FindNearBondSet({5000, 5000, 0}).empty());

    EXPECT_EQ(page.BuildHitSet(nullptr), nullptr);
    const auto hits = page.BuildHitSet(right);
    ASSERT_NE(hits, nullptr);
    EXPECT_EQ(*hits, (ZVObjectSet<ZVBond*>{right}));
}

}  // namespace
