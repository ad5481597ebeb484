/*
 * Checks Addhydrogens_2d on small molecules built by hand from {element, type} pairs and joined
 * with Bond: its return value, the types and bond orders in the neighbour lists, and the atom
 * numbers after the call. Atoms, molecules and neighbour slots count from 1, and AddMolecule
 * returns the number of the new molecule's first atom. Added atoms go in behind the molecule's
 * own, so a completed molecule pushes the atoms of later ones to higher numbers. After Delallatoms
 * the numbering restarts at 1.
 */
#include "MoleculeBuilder.h"
#include "MolfileText.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddMolecule;
using testing::Bond;

class HydrogenAddition2d : public testing::EngineTables {
protected:
    // Neighbour types of atom a, in list order.
    std::vector<int16_t> NeighbourTypes(int16_t a) const
    {
        std::vector<int16_t> types;
        // The list begins at slot 1 and ends at slot NeighbourCount itself, hence the <=.
        for (int s = 1; s <= m->Atom(a).NeighbourCount; ++s)
            types.push_back(m->Atom(m->Atom(a).Neighbours[static_cast<size_t>(s)]).AtomType);
        return types;
    }
    // Slot s of BondOrders belongs to the neighbour in slot s of Neighbours, so the sum covers
    // original bonds and added atoms alike.
    int OrderSum(int16_t a) const
    {
        int sum = 0;
        for (int s = 1; s <= m->Atom(a).NeighbourCount; ++s)
            sum += m->Atom(a).BondOrders[static_cast<size_t>(s)];
        return sum;
    }
};

TEST_F(HydrogenAddition2d, EveryAtomGetsWhatItsTypeLacks)
{
    AddMolecule(*m, {{6, 1}});
    EXPECT_EQ(m->Addhydrogens_2d(1), 4);
    EXPECT_EQ(m->LastAtom(1), 5);
    for (int16_t h = 2; h <= 5; ++h) {
        AtomRecord const& a = m->Atom(h);
        EXPECT_EQ(a.AtomType, 4);
        EXPECT_EQ(a.Element, 1);
        EXPECT_EQ(a.NeighbourCount, 1);
        EXPECT_EQ(a.Neighbours[1], 1);
        EXPECT_EQ(a.BondOrders[1], 1);
        EXPECT_EQ(a.TypeValue, Wm01::Atomdef->Type_colour[4]);
    }
    EXPECT_EQ(m->Addhydrogens_2d(1), 0) << "a complete molecule gets nothing";
    EXPECT_EQ(m->LastAtom(1), 5);

    m->Delallatoms();
    ASSERT_TRUE(Read(testing::Molfile({{"C"}, {"C"}, {"O"}}, {{1, 2}, {2, 3}})));
    EXPECT_EQ(m->Addhydrogens_2d(1), 6);
    std::vector<int16_t> carriers;
    // New atoms are numbered in the order of their carriers: 3 for atom 1, 2 for atom 2 and 1 for
    // atom 3 make atoms 4 to 9.
    for (int16_t h = 4; h <= 9; ++h)
        carriers.push_back(m->Atom(h).Neighbours[1]);
    EXPECT_EQ(carriers, (std::vector<int16_t>{1, 1, 1, 2, 2, 3}));
    EXPECT_EQ(m->Sum_formula(1), "C2 H6 O1");
    EXPECT_NEAR(m->Mol_weight(1), 46.07, 0.005);
}

TEST_F(HydrogenAddition2d, MultipleBondsTheTypesCallForBecomeMarkers)
{
    // Two C2 carbons joined by a single bond: the last hydrogen of each carries the double bond.
    int16_t const c = AddMolecule(*m, {{6, 6}, {6, 6}});
    Bond(*m, c, c + 1, 1, 1);
    EXPECT_EQ(m->Addhydrogens_2d(1), 4);
    for (int16_t atom : {c, static_cast<int16_t>(c + 1)}) {
        EXPECT_EQ(NeighbourTypes(atom), (std::vector<int16_t>{6, 4, 35})) << atom;
        // 1 to the other carbon + 1 to the hydrogen + 2 to the marker = 4.
        EXPECT_EQ(OrderSum(atom), 4) << atom;
    }

    // An aromatic carbon left with two hydrogens keeps the first; a NAR nitrogen keeps none.
    m->Delallatoms();
    int16_t const car = AddMolecule(*m, {{6, 5}, {9, 23}, {1, 4}, {7, 11}, {1, 4}});
    Bond(*m, car, car + 1, 1, 1);
    Bond(*m, car, car + 2, 1, 1);
    Bond(*m, car + 3, car + 4, 1, 1);
    // One atom goes to the carbon and one to the nitrogen. Hydrogens already present are converted
    // too: the nitrogen's own type 4 neighbour becomes 35, while the carbon's comes before the
    // added one in its list and stays 4.
    EXPECT_EQ(m->Addhydrogens_2d(1), 2);
    EXPECT_EQ(NeighbourTypes(car), (std::vector<int16_t>{23, 4, 35}));
    EXPECT_EQ(NeighbourTypes(car + 3), (std::vector<int16_t>{35, 35}));

    // C22 and a C1 carbon: every terminal hydrogen doubles; the nitrile-type carbon's last one triples.
    m->Delallatoms();
    AddMolecule(*m, {{6, 40}});
    AddMolecule(*m, {{6, 7}});
    EXPECT_EQ(m->Addhydrogens_2d(1), 2);
    EXPECT_EQ(NeighbourTypes(1), (std::vector<int16_t>{35, 35}));
    EXPECT_EQ(OrderSum(1), 4);
    // This carbon was atom 2 until the two atoms added to molecule 1 moved it to 4. Its orders are
    // 1 + 3 = 4, against 2 + 2 for atom 1.
    EXPECT_EQ(m->Addhydrogens_2d(2), 2);
    EXPECT_EQ(NeighbourTypes(4), (std::vector<int16_t>{4, 35}));
    EXPECT_EQ(OrderSum(4), 4);

    // SO2 with two oxygens written single: two markers with double bonds.
    m->Delallatoms();
    int16_t const s = AddMolecule(*m, {{16, 22}, {8, 2}, {8, 2}});
    Bond(*m, s, s + 1, 1, 1);
    Bond(*m, s, s + 2, 1, 1);
    // Two go to the sulphur and one to each oxygen, so the sulphur's orders come to 1 + 1 + 2 + 2
    // = 6.
    EXPECT_EQ(m->Addhydrogens_2d(1), 4);
    EXPECT_EQ(NeighbourTypes(s), (std::vector<int16_t>{2, 2, 35, 35}));
    EXPECT_EQ(OrderSum(s), 6);
}

TEST_F(HydrogenAddition2d, MarkersWithASingleBondBecomeHydrogens)
{
    int16_t const c = AddMolecule(*m, {{6, 1}, {0, 35}, {0, 35}});
    Bond(*m, c, c + 1, 1, 1);
    Bond(*m, c, c + 2, 2, 2);
    // The result counts new atoms only. The carbon has two of its four neighbours and gets two
    // more; the converted marker is not counted.
    EXPECT_EQ(m->Addhydrogens_2d(1), 2);
    EXPECT_EQ(m->Atom(c + 1).AtomType, 4);
    EXPECT_EQ(m->Atom(c + 1).Element, 0) << "its element stays";
    EXPECT_EQ(m->Atom(c + 2).AtomType, 35);
}

TEST_F(HydrogenAddition2d, RefusalsLeaveTheMoleculeAlone)
{
    AddMolecule(*m, {{8, 2}, {0, 34}});
    Bond(*m, 1, 2, 1, 1);
    // A refusal gives -1, distinct from the 0 of a molecule that is already complete.
    EXPECT_EQ(m->Addhydrogens_2d(1), -1);
    EXPECT_EQ(m->NumberOfAtoms, 2);

    // Types that are not completed: undetermined, plain element types, more neighbours than allowed.
    m->Delallatoms();
    int16_t const a = AddMolecule(*m, {{0, 15}, {11, 111}, {8, 8}, {6, 1}, {6, 1}});
    Bond(*m, a + 2, a + 3, 1, 1);
    Bond(*m, a + 2, a + 4, 1, 1);
    EXPECT_EQ(m->Addhydrogens_2d(1), 6) << "only the two C3 carbons";

    // A completion that would pass the table's 2000 atoms is refused.
    m->Delallatoms();
    AddMolecule(*m, {{6, 1}});
    for (int i = 0; i < 498; ++i)
        AddMolecule(*m, {{11, 111}, {11, 111}, {11, 111}, {11, 111}});
    AddMolecule(*m, {{6, 1}});
    // Cleared first so that the 2 expected below must come from the calls that follow.
    Wm01::Ferror = 0;
    // The table holds 1 + 498 * 4 + 1 = 1994 atoms, so this completion reaches 1998. Four more for
    // molecule 500 would make 2002, and that call must add none at all.
    EXPECT_EQ(m->Addhydrogens_2d(1), 4);
    EXPECT_EQ(m->NumberOfAtoms, 1998);
    EXPECT_EQ(m->Addhydrogens_2d(500), -1);
    EXPECT_EQ(Wm01::Ferror, 2);
    EXPECT_EQ(m->NumberOfAtoms, 1998);
}

TEST_F(HydrogenAddition2d, CompletingAnEarlierMoleculeMovesTheLaterOnes)
{
    int16_t const c = AddMolecule(*m, {{6, 1}, {8, 2}});
    Bond(*m, c, c + 1, 1, 1);
    int16_t const n = AddMolecule(*m, {{7, 10, "N"}, {6, 7, "C"}});
    Bond(*m, n, n + 1, 3, 3);
    EXPECT_EQ(m->Addhydrogens_2d(1), 4);
    EXPECT_EQ(m->LastAtom(1), 6);
    EXPECT_EQ(m->LastAtom(2), 8);
    // Molecule 2 began at atom 3 and now begins at 7, so the references between its two atoms must
    // change from 4 and 3 to 8 and 7.
    EXPECT_EQ(m->Atom(7).Element, 7);
    EXPECT_EQ(m->Atom(7).Neighbours[1], 8);
    EXPECT_EQ(m->Atom(8).Neighbours[1], 7);
    EXPECT_EQ(m->Atom(6).Neighbours[1], 2) << "the added atoms follow the molecule's own";
    EXPECT_EQ(m->Atom(3).Label, "") << "no data of a moved atom carries over";
    EXPECT_EQ(m->Atom(3).Neighbours[1], 1);
    EXPECT_EQ(m->Addhydrogens_2d(2), 1);
    EXPECT_EQ(m->Sum_formula(2), "C1 H1 N1");
}

TEST_F(HydrogenAddition2d, SmallRingsAndHydrogenCounts)
{
    int16_t const r3 = AddMolecule(*m, {{6, 1}, {6, 1}, {6, 1}});
    Bond(*m, r3, r3 + 1, 1, 1);
    Bond(*m, r3 + 1, r3 + 2, 1, 1);
    Bond(*m, r3 + 2, r3, 1, 1);
    int16_t const r4 = AddMolecule(*m, {{6, 1}, {6, 1}, {6, 1}, {6, 1}});
    for (int i = 0; i < 4; ++i)
        Bond(*m, r4 + i, r4 + (i + 1) % 4, 1, 1);
    int16_t const chain = AddMolecule(*m, {{6, 1}, {6, 1}, {1, 4}});
    Bond(*m, chain, chain + 1, 1, 1);
    Bond(*m, chain, chain + 2, 1, 1);
    EXPECT_EQ(m->_3_4_membered_cycles(r3), 3);
    EXPECT_EQ(m->_3_4_membered_cycles(r4), 4);
    EXPECT_EQ(m->_3_4_membered_cycles(chain), 0);

    // Each ring carbon has 2 of its 4 neighbours, which leaves 3 * 2 = 6.
    EXPECT_EQ(m->Nrhydrogenatoms(1), 6) << "free valences without hydrogen atoms";
    EXPECT_EQ(m->Nrhydrogenatoms(3), 1) << "the explicit hydrogens when there are any";
    Bond(*m, r3, r4, 1, 1);  // crosses molecules, only to overload atom r3
    Bond(*m, r3, r4 + 1, 1, 1);
    Bond(*m, r3, r4 + 2, 1, 1);
    // Atom r3 now has 5 neighbours and contributes 4 - 5 = -1, so the sum is 2 + 2 - 1 = 3.
    EXPECT_EQ(m->Nrhydrogenatoms(1), 3) << "an overloaded atom lowers the count";
}

}  // namespace
}  // namespace PropertyEngine
