/*
 * Checks where Addhydrogens_3d puts the atoms it adds. Each test builds a molecule, gives its
 * atoms coordinates with Place, runs the completion and then measures distances and angles at the
 * carrier atom. An atom record holds a working triple (X, Y, Z) and a saved one (SavedX, SavedY,
 * SavedZ), and the completion fills both for a new atom. Atoms that a test does not place stay at
 * the origin, which is why atom 1 is often missing from the Place calls. New neighbours follow the
 * existing ones in the carrier's list, so the first free slot tells where the hydrogens begin.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PropertyEngine {
namespace {

using Common::Vec3;
using testing::AddMolecule;
using testing::Bond;

Vec3 At(AtomRecord const& a) { return {a.X, a.Y, a.Z}; }
Vec3 SavedAt(AtomRecord const& a) { return {a.SavedX, a.SavedY, a.SavedZ}; }

// Sets both triples to the same point; a test that wants them to differ must change the saved one
// afterwards.
void Place(AtomRecord& a, Vec3 p)
{
    a.X = a.SavedX = p.x;
    a.Y = a.SavedY = p.y;
    a.Z = a.SavedZ = p.z;
}

class HydrogenAddition3d : public testing::EngineTables {
protected:
    double Distance(int16_t a, int16_t b) const
    {
        return Common::Distancebetweenpoints(At(m->Atom(a)), At(m->Atom(b)));
    }
    // The first argument is the vertex, the other two are the ends of the angle.
    double Angle(int16_t at, int16_t p, int16_t q) const { return m->Anglebetweenatoms(at, p, q); }
    // Every new atom carries the same offset in its saved triple as in its working one.
    void ExpectTriplesAgree(int16_t from, int16_t to) const
    {
        for (int16_t h = from; h <= to; ++h) {
            AtomRecord const& a = m->Atom(h);
            // An added atom has a single neighbour, so slot 1 is its carrier.
            AtomRecord const& c = m->Atom(a.Neighbours[1]);
            EXPECT_NEAR(a.SavedX - c.SavedX, a.X - c.X, 1e-9) << h;
            EXPECT_NEAR(a.SavedY - c.SavedY, a.Y - c.Y, 1e-9) << h;
            EXPECT_NEAR(a.SavedZ - c.SavedZ, a.Z - c.Z, 1e-9) << h;
        }
    }
};

TEST_F(HydrogenAddition3d, MethaneIsTetrahedral)
{
    AddMolecule(*m, {{6, 1, "C"}});
    Place(m->Atom(1), {1, 2, 3});
    m->Atom(1).SavedX = 11;  // the saved triple is placed by the same recipe, from its own origin
    EXPECT_EQ(m->Addhydrogens_3d(1), 4);
    EXPECT_EQ(m->LastAtom(1), 5);
    for (int16_t h = 2; h <= 5; ++h) {
        EXPECT_EQ(m->Atom(h).Element, 1);
        EXPECT_EQ(m->Atom(h).AtomType, 4);
        EXPECT_NEAR(Distance(1, h), 1.09, 1e-3);
        // The template's stored directions are rounded: their angles are 109.0 or 109.5.
        for (int16_t g = static_cast<int16_t>(h + 1); g <= 5; ++g)
            EXPECT_NEAR(Angle(1, h, g), 109.47, 0.5) << h << "-C-" << g;
    }
    // The expected values are carrier coordinate + bond length * template direction. The first
    // direction is the X axis itself, so atom 2 lies at 1 + 1.09 = 2.09.
    EXPECT_NEAR(m->Atom(2).X, 1 + 1.09, 1e-9);
    EXPECT_NEAR(m->Atom(3).Y, 2 + 1.09 * 0.94552, 1e-9);
    EXPECT_NEAR(m->Atom(5).Z, 3 - 1.09 * 0.8188, 1e-9);
    // The carrier's X is 1 in the working triple and 11 in the saved one. Atom 2 therefore needs
    // SavedX = 12.09; copying its working X of 2.09 would give an offset of -8.91 in place of
    // 1.09.
    ExpectTriplesAgree(2, 5);
    EXPECT_EQ(m->Addhydrogens_3d(1), 0) << "a complete molecule gets nothing";
}

TEST_F(HydrogenAddition3d, EthyleneIsTrigonal)
{
    AddMolecule(*m, {{6, 6, "C"}, {6, 6, "C"}});
    Bond(*m, 1, 2, 2, 2);
    Place(m->Atom(2), {1.33, 0, 0});
    EXPECT_EQ(m->Addhydrogens_3d(1), 4);
    for (int16_t c = 1; c <= 2; ++c) {
        AtomRecord const& carbon = m->Atom(c);
        ASSERT_EQ(carbon.NeighbourCount, 3);
        // Slot 1 holds the other carbon from the Bond call, so the hydrogens are in slots 2 and 3.
        int16_t const h1 = carbon.Neighbours[2], h2 = carbon.Neighbours[3];
        int16_t const other = carbon.Neighbours[1];
        EXPECT_NEAR(Distance(c, h1), 1.08, 1e-3);
        EXPECT_NEAR(Distance(c, h2), 1.08, 1e-3);
        EXPECT_NEAR(Angle(c, other, h1), 120, 0.1);
        EXPECT_NEAR(Angle(c, other, h2), 120, 0.1);
        // Three angles of 120 add up to 360 degrees, which is possible only if the carbon and its
        // three neighbours lie in one plane.
        EXPECT_NEAR(Angle(c, h1, h2), 120, 0.1);
        EXPECT_EQ(carbon.BondOrders[2], 1) << "a C=C double bond needs no marker";
    }
    ExpectTriplesAgree(3, 6);
}

TEST_F(HydrogenAddition3d, BenzeneHydrogensPointOutwardsInThePlane)
{
    AddMolecule(*m, {{6, 5, "C"}, {6, 5, "C"}, {6, 5, "C"}, {6, 5, "C"}, {6, 5, "C"}, {6, 5, "C"}});
    for (int16_t i = 0; i < 6; ++i) {
        double const phi = i * M_PI / 3;
        // In a regular hexagon the side equals the radius, so a radius of 1.39 gives ring bonds of
        // 1.39.
        Place(m->Atom(i + 1), {1.39 * std::cos(phi), 1.39 * std::sin(phi), 0});
        // The modulo closes the ring: for i = 5 atom 6 is bonded to 5 + 1 = 6, 6 % 6 + 1 = 1.
        Bond(*m, static_cast<int16_t>(i + 1), static_cast<int16_t>((i + 1) % 6 + 1), 5, 4);
    }
    EXPECT_EQ(m->Addhydrogens_3d(1), 6);
    for (int16_t c = 1; c <= 6; ++c) {
        int16_t const h = m->Atom(c).Neighbours[3];
        EXPECT_EQ(m->Atom(h).AtomType, 4);
        EXPECT_NEAR(Distance(c, h), 1.084, 1e-3);
        EXPECT_NEAR(m->Atom(h).Z, 0, 1e-9);
        // The ring angle takes 120 of the 360 degrees, and equal angles of 120 to both ring
        // neighbours put the hydrogen on the outward bisector.
        EXPECT_NEAR(Angle(c, m->Atom(c).Neighbours[1], h), 120, 0.01);
        EXPECT_NEAR(Angle(c, m->Atom(c).Neighbours[2], h), 120, 0.01);
    }
}

TEST_F(HydrogenAddition3d, TetrahedralCarbonByItsNeighbourCount)
{
    // Ethane-like: one neighbour gives three hydrogens by internal coordinates.
    AddMolecule(*m, {{6, 1, "C"}, {8, 2, "O"}});
    Bond(*m, 1, 2, 1, 1);
    Place(m->Atom(2), {1.43, 0, 0});
    // Three hydrogens go to the carbon and one to the oxygen.
    ASSERT_EQ(m->Addhydrogens_3d(1), 4);
    for (int16_t s = 2; s <= 4; ++s) {
        int16_t const h = m->Atom(1).Neighbours[static_cast<size_t>(s)];
        EXPECT_NEAR(Distance(1, h), 1.09, 1e-3);
        EXPECT_NEAR(Angle(1, 2, h), 109.47, 0.01);
    }
    // The oxygen's hydrogen: bent at its own angle.
    int16_t const oh = m->Atom(2).Neighbours[2];
    EXPECT_NEAR(Distance(2, oh), 0.96, 1e-3);
    EXPECT_NEAR(Angle(2, 1, oh), 104.0, 0.01);
}

TEST_F(HydrogenAddition3d, TwoNeighboursChooseTheAngleByTheSmallestRing)
{
    struct Case {
        int ringSize;
        double hch;
    };
    // The second number is the H-C-H angle expected for the ring size: it narrows from 115 in a
    // three-membered ring to the tetrahedral 109.47 from five members.
    for (Case c : {Case{3, 115.0}, Case{4, 112.45}, Case{5, 109.47}}) {
        m->Delallatoms();
        int16_t const first = AddMolecule(*m, {{6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}, {6, 1, "C"}});
        // Only the first ringSize atoms form the ring; the rest stay apart as lone O2 atoms.
        for (int i = 0; i < c.ringSize; ++i) {
            double const phi = 2 * M_PI * i / c.ringSize;
            // Radius of a regular polygon with side 1.54. For four atoms it is 1.54 / (2 * 0.7071)
            // = 1.089, and neighbouring corners are then 1.54 apart.
            double const r = 1.54 / (2 * std::sin(M_PI / c.ringSize));
            Place(m->Atom(first + i), {r * std::cos(phi), r * std::sin(phi), 0});
            Bond(*m, static_cast<int16_t>(first + i), static_cast<int16_t>(first + (i + 1) % c.ringSize), 1, 1);
        }
        for (int i = c.ringSize; i < 5; ++i)
            m->Atom(first + i).AtomType = 8;
        ASSERT_GT(m->Addhydrogens_3d(1), 0);
        AtomRecord const& a = m->Atom(first);
        // The ring bonds fill slots 1 and 2. The number in first is still valid here because added
        // atoms go behind the molecule's own.
        EXPECT_NEAR(Angle(first, a.Neighbours[3], a.Neighbours[4]), c.hch, 0.01) << c.ringSize;
        EXPECT_NEAR(Distance(first, a.Neighbours[3]), 1.09, 1e-3);
    }
}

TEST_F(HydrogenAddition3d, SiliconBetweenNeighboursInLineTakesTheCarbonLength)
{
    AddMolecule(*m, {{14, 32, "Si"}, {6, 1, "C"}, {6, 1, "C"}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 1, 3, 1, 1);
    // The directions to the two carbons cancel out, so they give no bisector to build on. The
    // hydrogens must still come out perpendicular to the line, and 90 degrees to atom 2 means 90
    // to atom 3 as well.
    Place(m->Atom(2), {1.9, 0, 0});
    Place(m->Atom(3), {-1.9, 0, 0});
    ASSERT_GT(m->Addhydrogens_3d(1), 0);
    for (int16_t s = 3; s <= 4; ++s) {
        int16_t const h = m->Atom(1).Neighbours[static_cast<size_t>(s)];
        EXPECT_NEAR(Distance(1, h), 1.09, 1e-3);
        EXPECT_NEAR(Angle(1, 2, h), 90, 0.01);
    }
}

TEST_F(HydrogenAddition3d, FiveAndSixCoordinateAtomsWithOneNeighbour)
{
    struct Case {
        int16_t element, type;
        int added;
        double length;
    };
    // P4 takes its own length, the six-coordinate type the length of a C3 carbon.
    for (Case c : {Case{15, 18, 4, 1.43}, Case{26, 29, 5, 1.09}}) {
        m->Delallatoms();
        AddMolecule(*m, {{c.element, c.type, "X"}, {9, 23, "F"}});
        Bond(*m, 1, 2, 1, 1);
        Place(m->Atom(2), {1.6, 0, 0});
        ASSERT_EQ(m->Addhydrogens_3d(1), c.added) << c.type;
        // The first added atom goes opposite the fluorine; the rest lie in the plane across that
        // axis. Type 18 reaches 1 + 4 = 5 neighbours and type 29 reaches 1 + 5 = 6, so the loop
        // below checks three and four of them.
        int16_t const opposite = m->Atom(1).Neighbours[2];
        EXPECT_NEAR(Angle(1, 2, opposite), 180, 1e-6);
        for (int s = 3; s <= m->Atom(1).NeighbourCount; ++s) {
            int16_t const h = m->Atom(1).Neighbours[static_cast<size_t>(s)];
            EXPECT_NEAR(Distance(1, h), c.length, 1e-6) << c.type;
            EXPECT_NEAR(Angle(1, 2, h), 90, 1e-6) << c.type;
        }
    }
}

TEST_F(HydrogenAddition3d, FlatTetrahedralAtomGetsItsHydrogenOnTheNormal)
{
    AddMolecule(*m, {{6, 1, "C"}, {8, 2, "O"}, {8, 2, "O"}, {8, 2, "O"}});
    Place(m->Atom(2), {1.4, 0, 0});
    Place(m->Atom(3), {-0.7, 1.2, 0});
    Place(m->Atom(4), {-0.7, -1.2, 0});
    for (int16_t o = 2; o <= 4; ++o)
        Bond(*m, 1, o, 1, 1);
    // One hydrogen goes to the carbon and one to each of the three oxygens.
    ASSERT_EQ(m->Addhydrogens_3d(1), 4);
    int16_t const h = m->Atom(1).Neighbours[4];
    // The carbon and its oxygens all have z = 0, so the normal is the Z axis. Either side of the
    // plane is accepted, hence fabs.
    EXPECT_NEAR(std::fabs(m->Atom(h).Z), 1.09, 1e-9);
    EXPECT_NEAR(m->Atom(h).X, 0, 1e-9);
}

TEST_F(HydrogenAddition3d, IsolatedAtomsGetTheirTemplateAndMarkers)
{
    AddMolecule(*m, {{8, 8, "O"}});
    EXPECT_EQ(m->Addhydrogens_3d(1), 1);
    EXPECT_EQ(m->Atom(2).AtomType, 35);
    // An isolated atom goes through the template and still gets the marker its type calls for,
    // with a double bond.
    EXPECT_EQ(m->Atom(1).BondOrders[1], 2);
    EXPECT_NEAR(Distance(1, 2), 1.0, 1e-9);
}

TEST_F(HydrogenAddition3d, MarkerOnASingleBondBecomesAHydrogenAtTheRightLength)
{
    AddMolecule(*m, {{6, 1, "C"}, {0, 35, "~"}, {0, 35, "~"}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 1, 3, 2, 2);
    Place(m->Atom(2), {0, 0, 2.0});
    Place(m->Atom(3), {2.0, 0, 0});
    m->Addhydrogens_3d(1);
    EXPECT_EQ(m->Atom(2).AtomType, 4);
    // The converted atom keeps its direction from the carbon and is pulled in from 2.0 to 1.09, in
    // both triples.
    EXPECT_NEAR(m->Atom(2).Z, 1.09, 1e-9);
    EXPECT_NEAR(m->Atom(2).SavedZ, 1.09, 1e-9);
    EXPECT_EQ(m->Atom(3).AtomType, 35) << "a marker of a double bond stays";
    EXPECT_NEAR(m->Atom(3).X, 2.0, 1e-9);
}

TEST_F(HydrogenAddition3d, UnplacedSlotsAreRemovedAndLaterMoleculesFollow)
{
    // N1+ with one neighbour is counted as lacking one atom but gets none.
    AddMolecule(*m, {{7, 44, "N"}, {6, 1, "C"}});
    Bond(*m, 1, 2, 3, 3);
    Place(m->Atom(2), {1.15, 0, 0});
    AddMolecule(*m, {{8, 2, "O"}, {6, 1, "C"}});
    Bond(*m, 3, 4, 1, 1);
    Place(m->Atom(4), {5, 0, 0});
    m->Atom(4).Label = "second";
    // All three go to the carbon. A slot left over for the nitrogen would end the first molecule
    // at atom 6 and put the second at 7 and 8 instead of 6 and 7.
    EXPECT_EQ(m->Addhydrogens_3d(1), 3);
    EXPECT_EQ(m->LastAtom(1), 5);
    EXPECT_EQ(m->LastAtom(2), 7);
    EXPECT_EQ(m->NumberOfAtoms, 7);
    EXPECT_EQ(m->Atom(7).Label, "second");
    EXPECT_EQ(m->Atom(6).Neighbours[1], 7);
    EXPECT_EQ(m->Atom(7).Neighbours[1], 6);
    EXPECT_EQ(m->Atom(1).NeighbourCount, 1);
}

TEST_F(HydrogenAddition3d, OtherNewTypesTakeTheHydrogenPositions)
{
    AddMolecule(*m, {{6, 1, "C"}, {0, 35, "~"}});
    Bond(*m, 1, 2, 1, 1);
    Place(m->Atom(2), {0, 0, 1.09});
    // With a type other than hydrogen's, the marker on the single bond is left as it is, whereas
    // Addhydrogens_3d would turn it into type 4. It still fills one of the carbon's four places,
    // so three atoms are added.
    EXPECT_EQ(m->Addhydrogens_or_valencies_3d(1, 23), 3);
    EXPECT_EQ(m->Atom(2).AtomType, 35);
    for (int16_t h = 3; h <= 5; ++h) {
        EXPECT_EQ(m->Atom(h).AtomType, 23);
        // The new atoms get no element, so AtomType alone identifies them.
        EXPECT_EQ(m->Atom(h).Element, 0);
    }
}

TEST_F(HydrogenAddition3d, LonePairRefusesTheMolecule)
{
    AddMolecule(*m, {{6, 1, "C"}, {0, 34, "LP"}});
    Bond(*m, 1, 2, 1, 1);
    EXPECT_EQ(m->Addhydrogens_3d(1), -1);
    EXPECT_EQ(m->NumberOfAtoms, 2);
}

TEST_F(HydrogenAddition3d, TwoHydrogensOnARightAngle)
{
    Vec3 h1, h2;
    // The middle point is the carrier. Both hydrogens lean away from the bisector of its
    // neighbours by 1.09 * cos(54.735) = 0.629, which is 0.445 along each of -x and -y, and stand
    // 1.09 * sin(54.735) = 0.890 above and below the plane.
    CMolUnit::Calculation_of_two_hydrogens({1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 109.47, 1.09, h1, h2);
    EXPECT_NEAR(h1.x, -0.4450, 1e-4);
    EXPECT_NEAR(h1.y, -0.4450, 1e-4);
    EXPECT_NEAR(h1.z, 0.8900, 1e-4);
    EXPECT_NEAR(h2.x, -0.4450, 1e-4);
    EXPECT_NEAR(h2.y, -0.4450, 1e-4);
    EXPECT_NEAR(h2.z, -0.8900, 1e-4);
}

TEST_F(HydrogenAddition3d, PlacementRulesOnAChain)
{
    AddMolecule(*m, {{6, 7, "C"}, {6, 7, "C"}, {6, 1, "C"}});
    Bond(*m, 1, 2, 1, 1);
    Bond(*m, 2, 3, 1, 1);
    Place(m->Atom(2), {1.2, 0, 0});
    Place(m->Atom(3), {1.2, 1.5, 0});
    int16_t b = 0, c = 0;
    // b receives the atom's neighbour and c a further neighbour of b. Atom 2 lists atom 1 first,
    // so the starting atom itself has to be passed over to arrive at 3.
    m->Gettor(1, b, c);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    m->Gettor(3, b, c);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 1);

    ASSERT_TRUE(m->Newatom(2));
    m->Vyp_sur_h_4(1, 2, 1, 4);  // on the line from atom 2 through atom 1
    EXPECT_NEAR(m->Atom(4).X, -1.056, 1e-9);
    // Atom 1 lies between the two: 1.2 + 1.056 = 2.256.
    EXPECT_NEAR(Common::Distancebetweenpoints(At(m->Atom(4)), At(m->Atom(2))), 2.256, 1e-9);
    EXPECT_NEAR(SavedAt(m->Atom(4)).x, -1.056, 1e-9);

    Place(m->Atom(4), {-3, 0, 0});
    // Only the distance from atom 1 changes, from 3 to 1.09; the atom stays on the negative X
    // side.
    m->Vyp_sur_h_5(1, 4, 1);
    EXPECT_NEAR(m->Atom(4).X, -1.09, 1e-9);
    EXPECT_NEAR(m->Atom(4).SavedX, -1.09, 1e-9);
}

}  // namespace
}  // namespace PropertyEngine
