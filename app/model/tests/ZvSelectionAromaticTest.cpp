// The aromatic marks of a selection through the model's own selection provider: ring circles and
// curves give their rings' bonds, a circle in a five-ring is an odd system.

#include "AtomTestKit.h"
#include "ModelServices.h"
#include "ZVGraphic.h"
#include "ZvSelection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace testbed;

struct AromaticMarksTest : AtomPageTest {
    AromaticMarksTest() { InstallUndoServices(); }

    // A ring of n atoms about the point; its bonds in order.
    ZVObjectSet<ZVBond*> Ring(int n, double cx)
    {
        std::vector<ZVAtom*> atoms;
        for (int i = 0; i < n; ++i)
            atoms.push_back(AtomAt(cx + 600 * std::cos(2 * M_PI * i / n), 600 * std::sin(2 * M_PI * i / n)));
        ZVObjectSet<ZVBond*> bonds;
        for (int i = 0; i < n; ++i)
            bonds.insert(Bond(atoms[i], atoms[(i + 1) % n]));
        return bonds;
    }
    // A ring circle that the graphic objects' service says marks the bonds.
    ZVObject* Circle(const ZVObjectSet<ZVBond*>& marks)
    {
        ZVObject* circle = page.MakeZVEllipse(-1);
        services.factories->ringBonds[circle] = marks;
        return circle;
    }
};

TEST_F(AromaticMarksTest, RingCirclesMarkTheirBondsAndFiveRingsAreOddSystems)
{
    const ZVObjectSet<ZVBond*> benzene = Ring(6, 0);
    const ZVObjectSet<ZVBond*> cyclopentadienyl = Ring(5, 3000);
    Circle(benzene);
    ZVObject* fiveRingCircle = Circle(cyclopentadienyl);

    const ZVObjectSet<ZVBond*>& aromatic = page.AllObjects().GetAromaticBonds();
    EXPECT_EQ(aromatic.size(), 11u);
    for (ZVBond* bond : benzene)
        EXPECT_EQ(aromatic.count(bond), 1u);
    EXPECT_EQ(page.AllObjects().GetOddSystems(), ZVObjectSet<ZVObject*>{fiveRingCircle});
}

TEST_F(AromaticMarksTest, WithoutMarksOnlyBondsDrawnAromaticCount)
{
    Ring(6, 0);
    ZVBond* drawnAromatic = Bond(AtomAt(3000, 0), AtomAt(3600, 0), 2, 0x40);
    Bond(AtomAt(5000, 0), AtomAt(5600, 0), 2, 1);
    EXPECT_EQ(page.AllObjects().GetAromaticBonds(), ZVObjectSet<ZVBond*>{drawnAromatic});
    EXPECT_TRUE(page.AllObjects().GetOddSystems().empty());

    // A page holding no bond finds nothing, whatever another page marks.
    TestDocument other;
    Page& empty = other.NewPage();
    Circle(Ring(6, 9000));
    EXPECT_TRUE(empty.AllObjects().GetAromaticBonds().empty());
}

}  // namespace
