// Where a new bond goes from an atom.

#include "AtomTestKit.h"

#include "BondDirections.h"

#include <cmath>
#include <numbers>

using namespace testbed;

namespace {

using P = ZVObject::Point;

struct NewBondTest : AtomPageTest {
    P Best(const ZVAtom* atom, const P& point, int order = 1, int* charIndex = nullptr)
    {
        int index = -2;
        P position;
        atom->CalcBestPosition(point, 600, index, position, order, nullptr);
        if (charIndex != nullptr)
            *charIndex = index;
        return position;
    }
};

void ExpectNear(const P& actual, const P& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-6);
    EXPECT_NEAR(actual.y, expected.y, 1e-6);
}

TEST_F(NewBondTest, FreeDirectionsRoundPlainAtoms)
{
    // A lone atom: straight down.
    ZVAtom* lone = AtomAt(0, 0);
    ExpectNear(Best(lone, lone->GetPos()), P(0, 600, 0));

    // A chain end: the chain angle with the first bond, on the side the sign says.
    ZVAtom* end = AtomAt(0, 1000);
    Bond(end, AtomAt(600, 1000));
    ExpectNear(Best(end, end->GetPos()), P(-300, 1000 + 300 * std::sqrt(3.0), 0));
    InvertChainAngle();
    ExpectNear(Best(end, end->GetPos()), P(-300, 1000 - 300 * std::sqrt(3.0), 0));
    InvertChainAngle();
    EXPECT_EQ(ChainAngleSign(), 1);

    // Two bonds 120 degrees apart: the new one bisects the 240-degree gap.
    ZVAtom* centre = AtomAt(5000, 0);
    Bond(centre, AtomAt(5600, 0));
    Bond(centre, AtomAt(5000 + 600 * std::cos(2 * std::numbers::pi / 3), 600 * std::sin(2 * std::numbers::pi / 3)));
    const double a = 4 * std::numbers::pi / 3;
    ExpectNear(Best(centre, centre->GetPos()), P(5000 + 600 * std::cos(a), 600 * std::sin(a), 0));

    // Next to a triple bond a double bond continues straight on.
    ZVAtom* alkyne = AtomAt(0, 3000);
    Bond(alkyne, AtomAt(600, 3000), 3);
    ExpectNear(Best(alkyne, alkyne->GetPos(), 2), P(-600, 3000, 0));
}

TEST_F(NewBondTest, LabelCharactersChooseTheirFreeSide)
{
    ZVAtom* atom = AtomAt(0, 0);
    Bond(atom, AtomAt(-600, 0));
    TestText& label = Label(atom, "CH2");
    label.position = P(-50, 0, 0);  // the first letter's cell is centred on the atom
    label.hitsCharacters = true;

    // The middle letter: straight up (the neighbour is level with it).
    int index = -2;
    ExpectNear(Best(atom, P(100, 0, 0), 1, &index), P(100, -600, 0));
    EXPECT_EQ(index, 1);
    // The last letter of a left-justified label: horizontally outwards.
    ExpectNear(Best(atom, P(200, 0, 0), 1, &index), P(800, 0, 0));
    // The first letter stands for the atom: the chain rule.
    Best(atom, P(0, 0, 0), 1, &index);
    EXPECT_EQ(index, -1);
}

}  // namespace
