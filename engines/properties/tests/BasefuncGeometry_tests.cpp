/*
 * Builds small molecules by hand and checks the geometry and bond-graph methods of CBaseFunc
 * against values that can be worked out on paper. Place sets coordinates, Propylbenzene supplies a
 * bonded skeleton, and Marked reads back the atoms that a call has flagged. Atom numbers start at
 * 1. The Mark flags live in the molecule and outlast a call, so the order of calls within a test
 * matters.
 */
#include "Common.h"
#include "MoleculeBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

// Writes the working and the saved coordinates together, so a later difference between them shows
// which of the two a method changed.
void Place(CBaseFunc& m, int16_t i, double x, double y, double z)
{
    AtomRecord& a = m.Atom(i);
    a.X = a.SavedX = x;
    a.Y = a.SavedY = y;
    a.Z = a.SavedZ = z;
}

// Propylbenzene's skeleton: ring atoms 1..6, chain 7-8-9 on atom 1.
std::unique_ptr<CMolUnit> Propylbenzene()
{
    auto m = NewMolecule();
    AddMolecule(*m, {{6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 1}, {6, 1}, {6, 1}});
    // The modulo closes the ring: i = 5 bonds to 6, and i = 6 bonds to 6 % 6 + 1 = 1.
    for (int16_t i = 1; i <= 6; ++i)
        Bond(*m, i, static_cast<int16_t>(i % 6 + 1), 5, 4);
    Bond(*m, 1, 7, 1, 1);
    Bond(*m, 7, 8, 1, 1);
    Bond(*m, 8, 9, 1, 1);
    return m;
}

// Returns the flagged atom numbers in ascending order, so tests can compare against a sorted list.
std::vector<int> Marked(CBaseFunc const& m)
{
    std::vector<int> out;
    for (int i = 1; i <= m.NumberOfAtoms; ++i)
        if (m.Atom(i).Mark)
            out.push_back(i);
    return out;
}

TEST(AtomMeasures, DistancesAnglesAndTorsions)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{6}, {6}, {6}, {6}, {6}});
    // Atoms 1, 2 and 3 form a right angle at atom 2 with legs 1 and 1.5, which makes the 1-3
    // distance sqrt(1 + 2.25).
    Place(*m, 1, 1, 0, 0);
    Place(*m, 2, 0, 0, 0);
    Place(*m, 3, 0, 0, 1.5);
    // Atom 4 is turned -60 degrees about the 2-3 axis, and the torsion is expected as 300, not as
    // a negative angle.
    double const r = -60 * Common::kPi / 180;
    Place(*m, 4, std::cos(r), std::sin(r), 1.5);
    // Atom 5 coincides with atom 2, so one arm of the angle at atom 2 has zero length.
    Place(*m, 5, 0, 0, 0);
    EXPECT_EQ(m->Distancebetweenatoms(1, 1), 0);
    EXPECT_EQ(m->Distancebetweenatoms(0, 1), 0);
    EXPECT_NEAR(m->Distancebetweenatoms(1, 3), std::sqrt(3.25), 1e-12);
    // The vertex is the first argument here, not the middle one.
    EXPECT_NEAR(m->Anglebetweenatoms(2, 1, 3), 90, 1e-9);
    EXPECT_LE(m->Anglebetweenatoms(2, 5, 1), 0.001) << "a neighbour on the vertex";
    EXPECT_NEAR(m->Torsionanglebertweenatoms(1, 2, 3, 4), 300, 1e-6);
    Place(*m, 4, -1, 0, 1.5);
    EXPECT_EQ(m->Torsionanglebertweenatoms(1, 2, 3, 4), 180);
    Place(*m, 4, 1, 0, 1.5);
    EXPECT_EQ(m->Torsionanglebertweenatoms(1, 2, 3, 4), 0);
}

TEST(AtomMeasures, SignificationFloodsPastMarksOnly)
{
    auto m = Propylbenzene();
    int16_t count = 0;
    m->Signification_of_atoms(8, 8, count);
    EXPECT_EQ(count, 9);

    // The previous flood marked all nine atoms, and marked atoms stop a flood, so the flags are
    // cleared first.
    for (int i = 1; i <= 9; ++i)
        m->Atom(i).Mark = 0;
    m->Signification_of_atoms(2, 1, count);  // in the ring the flood comes round to atom 1
    EXPECT_EQ(count, 9);

    for (int i = 1; i <= 9; ++i)
        m->Atom(i).Mark = 0;
    // Marking atom 7 beforehand cuts the chain off from the ring. The count covers the newly
    // reached 8 and 9, while the list of marks also holds 7.
    m->Atom(7).Mark = 1;
    m->Signification_of_atoms(8, 7, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Marked(*m), (std::vector<int>{7, 8, 9}));
}

TEST(AtomMeasures, BondTypesAndSettingABond)
{
    auto m = Propylbenzene();
    // Bond slots follow the order of the Bond calls, starting at 1, so slot 1 of atom 1 is its
    // bond to atom 2. Its three codes become 4, 5 and 1.
    m->Atom(1).BondOrders[1] = 4;
    int16_t s = 9, d = 9, t = 9, a = 9;
    m->Bond_types_on_atom(1, s, d, t, a);
    EXPECT_EQ((std::array{s, d, t, a}), (std::array<int16_t, 4>{1, 0, 0, 1})) << "code 5 is not counted";
    m->Setup_bond_between_atoms(8, 7, 2);
    // Both ends store the order: atom 7 was bonded to 1 first, so 8 is in its slot 2, while 7 is
    // in slot 1 of atom 8.
    EXPECT_EQ(m->Atom(7).BondOrders[2], 2);
    EXPECT_EQ(m->Atom(8).BondOrders[1], 2);
    m->Setup_bond_between_atoms(7, 9, 3);  // no such bond
    EXPECT_EQ(m->Atom(9).BondOrders[1], 1);
}

TEST(RotatableBonds, RingTerminalAndUnbondedPairs)
{
    auto m = Propylbenzene();
    int16_t t1 = -1, t2 = -1;
    EXPECT_FALSE(m->Rotation_posibility(1, 1, 1, 2, t1, t2));
    EXPECT_TRUE(Marked(*m).empty());

    // Starting from -1 shows that the zeros below are written by the call.
    t1 = t2 = -1;
    EXPECT_FALSE(m->Rotation_posibility(1, 1, 1, 8, t1, t2));
    EXPECT_EQ(t1, 0);
    EXPECT_EQ(t2, 0);

    t1 = t2 = -1;
    // Atom 9 has no further neighbour, so t2 comes back as 9 itself.
    EXPECT_TRUE(m->Rotation_posibility(1, 1, 8, 9, t1, t2));
    EXPECT_EQ(t2, 9);
    EXPECT_EQ(Marked(*m), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    EXPECT_TRUE(m->Rotation_posibility(1, 1, 7, 8, t1, t2));
    EXPECT_EQ(t1, 1);
    EXPECT_EQ(t2, 9);
    EXPECT_EQ(Marked(*m), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << "a1 and its side";

    EXPECT_FALSE(m->Rotation_posibility(1, 2, 7, 8, t1, t2));
    EXPECT_FALSE(m->Rotation_posibility(1, 1, 7, 0, t1, t2));
}

TEST(RotatableBonds, PartThatTurnsAboutABond)
{
    auto m = Propylbenzene();
    int16_t status = -1, o1 = -1, o2 = -1;
    // Cutting 7-8 leaves seven atoms on one side and two on the other, and the two are marked.
    m->Rotation_around_virtual_bond(1, 1, 1, 7, 8, 9, status, o1, o2);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(o1, 1);
    EXPECT_EQ(o2, 9);
    EXPECT_EQ(Marked(*m), (std::vector<int>{8, 9})) << "the smaller side";

    // 7 and 9 share the neighbour 8 outside a ring.
    m->Rotation_around_virtual_bond(1, 1, 1, 7, 9, 0, status, o1, o2);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(Marked(*m).size(), 9u);

    // Two atoms without a common neighbour.
    m->Rotation_around_virtual_bond(1, 1, 0, 2, 9, 0, status, o1, o2);
    EXPECT_EQ(status, 3);
    EXPECT_EQ(o1, 0);
    // The call before left nine marks, so an empty list shows that this one cleared them.
    EXPECT_TRUE(Marked(*m).empty());

    m->Rotation_around_virtual_bond(1, 1, 6, 1, 2, 3, status, o1, o2);
    EXPECT_EQ(status, 3) << "a ring bond of a simple ring cannot turn";
}

TEST(Planarity, ThreeFourAndFiveNeighbours)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{6}, {6}, {1}, {1}, {1}, {1}, {1}});
    for (int16_t i = 2; i <= 4; ++i)
        Bond(*m, 1, i, 1, 1);
    Place(*m, 1, 0, 0, 0);
    Place(*m, 2, 1, 0, 0);
    Place(*m, 3, -0.5, 0.866, 0);
    Place(*m, 4, -0.5, -0.866, 0);
    EXPECT_TRUE(m->Atom_is_planar(1));
    // Lifting the centre 0.4 above its three neighbours is enough to fail the check.
    Place(*m, 1, 0, 0, 0.4);
    EXPECT_FALSE(m->Atom_is_planar(1)) << "pyramidal";

    Bond(*m, 1, 5, 1, 1);
    Place(*m, 1, 0, 0, 0);
    // These are alternate corners of a cube around the centre, which gives tetrahedral directions.
    Place(*m, 2, 1, 1, 1);
    Place(*m, 3, -1, -1, 1);
    Place(*m, 4, -1, 1, -1);
    Place(*m, 5, 1, -1, -1);
    EXPECT_FALSE(m->Atom_is_planar(1)) << "tetrahedral";
    Place(*m, 2, 1, 0, 0);
    Place(*m, 3, 0, 1, 0);
    Place(*m, 4, -1, 0, 0);
    Place(*m, 5, 0, -1, 0);
    EXPECT_TRUE(m->Atom_is_planar(1)) << "square planar";
    Bond(*m, 1, 6, 1, 1);
    // The first four neighbours are still square planar, so the fifth one alone changes the
    // result.
    Place(*m, 6, 0, 0, 1);
    EXPECT_FALSE(m->Atom_is_planar(1));
}

TEST(PlaneTransform, ThreeAtomsIntoTheXyPlane)
{
    auto m = NewMolecule();
    // A one-atom molecule comes first, so the molecule under test is number 2 and its atom numbers
    // do not start at 1.
    AddMolecule(*m, {{8}});
    int16_t const a = AddMolecule(*m, {{6}, {6}, {6}, {6}});
    Common::Vec3 const start[] = {{1, 2, 3}, {2, 2.5, 4}, {0.5, 3, 3.7}, {3, -1, 2}};
    for (int i = 0; i < 4; ++i)
        Place(*m, static_cast<int16_t>(a + i), start[i].x, start[i].y, start[i].z);
    Place(*m, 1, 7, 7, 7);
    auto b = static_cast<int16_t>(a + 1), c = static_cast<int16_t>(a + 2);

    // Six pair distances are kept in loop order. The check after the transform must walk the pairs
    // in the same order, because n simply counts up.
    std::vector<double> before;
    for (int i = a; i <= a + 3; ++i)
        for (int j = i + 1; j <= a + 3; ++j)
            before.push_back(m->Distancebetweenatoms(static_cast<int16_t>(i), static_cast<int16_t>(j)));

    m->Molecule_into_xy_plane(2, 2, 2, a, b, c);
    EXPECT_NEAR(m->Atom(a).X, 1, 1e-9);
    EXPECT_NEAR(m->Atom(a).Y, 2, 1e-9);
    for (int16_t i : {a, b, c})
        EXPECT_NEAR(m->Atom(i).Z, 0, 1e-3) << i;
    size_t n = 0;
    // The fourth atom does not define the plane, so unchanged distances to it show that the whole
    // molecule moved as a rigid body.
    for (int i = a; i <= a + 3; ++i)
        for (int j = i + 1; j <= a + 3; ++j)
            EXPECT_NEAR(m->Distancebetweenatoms(static_cast<int16_t>(i), static_cast<int16_t>(j)), before[n++], 1e-9);
    EXPECT_EQ(m->Atom(1).X, 7) << "other molecules stay";
    EXPECT_EQ(m->Atom(b).SavedZ, 4) << "the saved triple stays";

    // Already in the plane: nothing moves beyond rounding; on one line: nothing at all.
    Place(*m, a, 1, 2, 0);
    Place(*m, b, 3, 2.5, 0);
    Place(*m, c, 0.5, 4, 0);
    Place(*m, static_cast<int16_t>(a + 3), 2, 2, 1);
    m->Molecule_into_xy_plane(2, 2, 2, a, b, c);
    EXPECT_NEAR(m->Atom(b).X, 3, 1e-6);
    EXPECT_NEAR(m->Atom(c).Y, 4, 1e-6);
    // The atom above the plane stays at +1, so the molecule has not been flipped over.
    EXPECT_NEAR(m->Atom(a + 3).Z, 1, 1e-6);

    // The three atoms are now spaced by equal steps of (1, 1, 5), so they define no plane.
    Place(*m, b, 2, 3, 5);
    Place(*m, c, 3, 4, 10);
    Place(*m, a, 1, 2, 0);
    m->Molecule_into_xy_plane(2, 2, 2, a, b, c);
    EXPECT_EQ(m->Atom(c).Z, 10);
}

}  // namespace
}  // namespace PropertyEngine
