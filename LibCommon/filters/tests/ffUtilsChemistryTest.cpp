// Chemistry routines shared by the filters: bond-order sums, the largest free angle, node
// labels and MDL atom numbers.
#include "ElementTableFixture.h"
#include "ffUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "ZVXBond.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"

namespace {

// The compiled-in element table, active for the test.
class WithElementTable : public WithDefaultElementTable { };

// A centre node with bonds of the given orders to fresh neighbours.
struct Star {
    // The centre gets id 1, neighbours count up from 10 and bonds from 100. Charge comes in whole
    // units and is scaled, because the node stores it as a multiple of kChargeUnit. An empty order
    // list gives a centre with no bonds at all.
    explicit Star(int element, std::vector<std::int32_t> orders, int charge = 0)
        : centre(std::make_unique<ZVXNode>(1))
    {
        centre->Element = static_cast<std::uint16_t>(element);
        centre->Charge = charge * ZVXNode::kChargeUnit;
        for (std::int32_t order : orders) {
            auto& neighbour = neighbours.emplace_back(std::make_unique<ZVXNode>(10 + int(neighbours.size())));
            auto& bond = bonds.emplace_back(std::make_unique<ZVXBond>(100 + int(bonds.size())));
            bond->Order = static_cast<ZVXBondOrder>(order);
            // The bond is handed plain pointers, so the nodes are held by unique_ptr: they keep
            // their addresses when the vectors grow.
            bond->Connects(centre.get(), neighbour.get());
        }
    }
    // Members are destroyed in reverse order, so the bonds go first, while the nodes they join
    // still exist.
    std::unique_ptr<ZVXNode> centre;
    std::vector<std::unique_ptr<ZVXNode>> neighbours;
    std::vector<std::unique_ptr<ZVXBond>> bonds;
};

}  // namespace

using SBOTest = WithElementTable;

// Each centre is summed twice, without and with filling up to the next valence. Two aromatic bonds
// on carbon give 1 + 1 plus one extra, so 3, and filling lifts that to 4. The orders are flag
// codes, not counts: 4 and 0x20 together give 9.
TEST_F(SBOTest, SumsBondOrdersAndFillsValence)
{
    struct Case {
        int element;
        std::vector<std::int32_t> orders;
        int charge;
        int numHydrogens;  // -1: unspecified
        int plain, filled;
    };
    const Case cases[] = {
        {6, {0x80, 0x80}, 0, -1, 3, 4},  // aromatic carbon: one extra, then valence 4
        {7, {0x80, 0x80, 1}, 0, -1, 3, 3},  // pyridine-like nitrogen keeps 3
        {8, {0x80, 0x80}, 0, -1, 2, 2},  // furan-like oxygen keeps 2
        {7, {0x80, 0x80}, 1, -1, 3, 4},  // N+ counts as carbon
        {6, {0x40, 0x40, 1}, 0, -1, 2, 4},  // half bonds add 0.5 and nothing more
        {6, {2}, 0, 2, 4, 4},  // stated hydrogens are never filled
        {6, {0x2000, 0x4000, 1}, 0, -1, 1, 4},  // ionic and hydrogen bonds add nothing
        {6, {0x1000, 0x8000, -1, 3}, 0, -1, 4, 4},  // other codes add 1
        {6, {4, 0x20}, 0, -1, 9, 9},  // no valence of carbon reaches 9
        {16, {2, 2}, 0, -1, 4, 4},  // sulfur's next valence is 4
        {16, {1}, 0, -1, 1, 2},
        {0, {1}, 0, -1, 1, 1},  // no element: nothing to fill
    };
    for (const Case& c : cases) {
        Star star(c.element, c.orders, c.charge);
        // With -1 the node keeps its default, which is not the same as stating zero hydrogens. A
        // stated count enters both sums: a double bond and two hydrogens give 4 with or without
        // filling.
        if (c.numHydrogens >= 0)
            star.centre->NumHydrogens = static_cast<std::uint16_t>(c.numHydrogens);
        EXPECT_EQ(c.plain, SBO(star.centre.get(), false)) << "element " << c.element;
        EXPECT_EQ(c.filled, SBO(star.centre.get(), true)) << "element " << c.element;
    }

    // AbnormalValence stops the filling, so a carbon with one single bond stays at 1 instead of
    // going to 4. A null node sums to 0.
    Star abnormal(6, {1});
    abnormal.centre->AbnormalValence = true;
    EXPECT_EQ(1, SBO(abnormal.centre.get(), true));
    EXPECT_EQ(0, SBO(nullptr, true));
}

TEST(FindLargestAngle, BisectsTheWidestGapBetweenNeighbours)
{
    constexpr double pi = std::numbers::pi;
    // Coordinates are fixed point with 65536 units to a point; the lambda lets the cases be
    // written in points.
    auto place = [](ZVXNode& node, double x, double y) {
        node.position2D.Set(ZVXPoint2D{static_cast<ZVXCoordinate>(x * 65536), static_cast<ZVXCoordinate>(y * 65536)});
    };

    // The neighbours lie at angles 0 and pi/2. The widest gap runs from pi/2 on to 2 pi, which is
    // 3 pi/2 wide, and its middle is pi/2 + 3 pi/4 = 5 pi/4.
    Star right_angle(6, {1, 1});
    place(*right_angle.centre, 0, 0);
    place(*right_angle.neighbours[0], 30, 0);
    place(*right_angle.neighbours[1], 0, 40);
    long median = -1;
    double gap = -1;
    EXPECT_NEAR(5 * pi / 4, FindLargestAngle(right_angle.centre.get(), &median, &gap), 1e-12);
    EXPECT_NEAR(3 * pi / 2, gap, 1e-12);
    EXPECT_EQ(40 * 65536, median);  // the upper median of two

    // A single neighbour leaves the whole turn free, so the result points directly away from it.
    // Both output pointers may be null.
    Star one(6, {1});
    place(*one.centre, 0, 0);
    place(*one.neighbours[0], 10, 0);
    EXPECT_NEAR(pi, FindLargestAngle(one.centre.get(), nullptr, nullptr), 1e-12);

    Star three(6, {1, 1, 1});
    place(*three.centre, 0, 0);
    place(*three.neighbours[0], 1, 0);
    place(*three.neighbours[1], 0, -1);
    place(*three.neighbours[2], -1, 0);
    // Gaps of pi/2, pi/2 and pi: the widest lies around +y (downwards in the tree).
    EXPECT_NEAR(pi / 2, FindLargestAngle(three.centre.get(), &median, &gap), 1e-12);
    EXPECT_EQ(65536, median);

    // Without neighbours the outputs are still written: the 5s put in beforehand must become 0.
    Star lonely(6, {});
    median = 5;
    gap = 5;
    EXPECT_EQ(0, FindLargestAngle(lonely.centre.get(), &median, &gap));
    EXPECT_EQ(0, median);
    EXPECT_EQ(0, gap);
    EXPECT_EQ(0, FindLargestAngle(nullptr, nullptr, nullptr));
}

TEST(GetNodesText, TakesTheOnlyLabelElseTheGenericNickname)
{
    ZVXNode node(1);
    const ZVXText* text = nullptr;
    EXPECT_EQ("", GetNodesText(&node, &text));
    EXPECT_EQ("", GetNodesText(nullptr, &text));

    auto* label = node.AddChild(std::make_unique<ZVXText>(2, "OMe"));
    EXPECT_EQ("OMe", GetNodesText(&node, &text));
    EXPECT_EQ(label, text);

    // With two labels there is no single one to take, so the nickname is returned and the text
    // pointer is not written.
    node.NodeType = kZVXNodeType_GenericNickname;
    node.GenericNickname = "R";
    node.AddChild(std::make_unique<ZVXText>(3, "second"));
    text = nullptr;
    EXPECT_EQ("R", GetNodesText(&node, &text));
    EXPECT_EQ(nullptr, text);  // left as it was
}

using MDLNumbers = WithElementTable;

TEST_F(MDLNumbers, SymbolsBothWays)
{
    struct Case {
        int number;
        const char* symbol;
    };
    const Case specials[] = {{104, "D"},   {105, "T"},   {106, "R"},  {107, "X"},  {108, "Gly"},
                             {120, "Hyl"}, {131, "Hyp"}, {132, "H+"}, {133, "H2"}, {159, "Pol"},
                             {257, "Q"},   {258, "A"},   {259, "*"}};
    // The special symbols are found whatever the flag says; it matters only for ordinary elements,
    // as with "C" below.
    for (const Case& c : specials) {
        EXPECT_EQ(c.symbol, MDLAtomicNumberToSymbol(c.number));
        EXPECT_EQ(c.number, MDLAtomicSymbolToNumber(c.symbol, true));
        EXPECT_EQ(c.number, MDLAtomicSymbolToNumber(c.symbol, false));
    }
    EXPECT_EQ("C", MDLAtomicNumberToSymbol(6));
    EXPECT_EQ("Lr", MDLAtomicNumberToSymbol(103));
    // The numbers sit just inside the gaps between the special entries (134 to 158 and 160 to 256)
    // and just outside the whole range.
    for (int none : {-1, 134, 158, 160, 256, 260})
        EXPECT_EQ("", MDLAtomicNumberToSymbol(none)) << none;

    EXPECT_EQ(6, MDLAtomicSymbolToNumber("C", true));
    EXPECT_EQ(0, MDLAtomicSymbolToNumber("C", false));
    // Matching is case-sensitive: "Gly" is 108, while "gly" gives 0 like any unknown symbol.
    EXPECT_EQ(0, MDLAtomicSymbolToNumber("gly", false));
    EXPECT_EQ(0, MDLAtomicSymbolToNumber("Zz", true));
}

TEST(ContainedObjects, GivesTheChildrenOfOneTag)
{
    ZVXNode node(1);
    EXPECT_TRUE(node.ContainedObjects(kZVXObj_Text).empty());
    node.AddChild(std::make_unique<ZVXText>(2, "a"));
    node.AddChild(std::make_unique<ZVXNode>(3));
    node.AddChild(std::make_unique<ZVXText>(4, "b"));
    // The node with id 3, added between the two texts, must not show up, and the texts keep the
    // order in which they were added. Entries are pairs of tag and child.
    const ZVXObjectsRange texts = node.ContainedObjects(kZVXObj_Text);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ(2, texts.begin()->second->GetID());
    EXPECT_EQ(4, std::next(texts.begin())->second->GetID());
}
