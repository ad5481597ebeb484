// The type control: bonds recorded alike on both atoms, and the repair passes that turn invalid
// atom types into the ones a chemist would draw (enolates, carbonyls, cumulenes, amides).

#include "MoleculeBuilder.h"
#include "MolfileText.h"
#include "Tab.h"
#include "Wm01.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm24.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;

class TypeRepair : public EngineTables {
protected:
    CBaseFunc& M() { return *m; }
    AtomRecord& A(int i) { return m->Atom(i); }
    void Link(int a, int b, int16_t type = 1) { Bond(M(), static_cast<int16_t>(a), static_cast<int16_t>(b), type, 0); }
    int16_t BondType(int a, int b)
    {
        for (int s = 1; s <= A(a).NeighbourCount; ++s)
            if (A(a).Neighbours[static_cast<size_t>(s)] == b)
                return A(a).BondOrders[static_cast<size_t>(s)];
        return -1;
    }
    void Mark(std::initializer_list<int> atoms)
    {
        for (int i = 1; i <= M().NumberOfAtoms; ++i)
            A(i).Mark = 0;
        for (int i : atoms)
            A(i).Mark = 1;
    }
    // Hydrogens (type 4) on the atom.
    void Hydrogens(int atom, int count)
    {
        for (int k = 0; k < count; ++k) {
            M().Newatom(1);
            AtomRecord& h = A(M().NumberOfAtoms);
            h.Element = 1;
            h.AtomType = 4;
            (*M().MoleculeEnds)[static_cast<size_t>(M().NumberOfMolecules)] = M().NumberOfAtoms;
            Link(atom, M().NumberOfAtoms);
        }
    }
};

TEST_F(TypeRepair, ValidTypesPassUnchangedAndOneSidedBondsAreRefusedUnrepaired)
{
    // Ethane typed C3 with its hydrogens.
    const int16_t c = AddMolecule(M(), {{6, 1}, {6, 1}});
    Link(c, c + 1);
    Hydrogens(c, 3);
    Hydrogens(c + 1, 3);
    int16_t error = 7;
    Wm24::Controll_of_dorudo_types(M(), 1, error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(A(c).AtomType, 1);
    EXPECT_EQ(Wm01::Number_of_atom_inconsistencies, 0);

    // The lower-numbered atom records a double bond its partner records as single.
    A(c).BondOrders[1] = 2;
    Wm24::Controll_of_dorudo_types(M(), 1, error);
    EXPECT_EQ(error, 1);
    EXPECT_NE(A(c).Mark, 0);
    EXPECT_NE(A(c + 1).Mark, 0);
    EXPECT_EQ(Wm01::Number_of_atom_inconsistencies, 2);
    EXPECT_EQ(A(c).AtomType, 1);  // nothing repaired
}

TEST_F(TypeRepair, AnIsolatedWrongBondBetweenTwoCarbonsBecomesDouble)
{
    // Two marked C3 carbons with three neighbours each and no other marked neighbour.
    const int16_t c = AddMolecule(M(), {{6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}});
    Link(c, c + 1);
    Link(c, c + 2);
    Link(c, c + 3);
    Link(c + 1, c + 4);
    Link(c + 1, c + 5);
    Mark({c, c + 1});
    EXPECT_TRUE(Wm24::Isolated_wrong_bond_between(M(), c, c + 1));
    Wm24::Through_bad_isolated_bonds(M(), 1);
    EXPECT_EQ(A(c).AtomType, 6);
    EXPECT_EQ(A(c + 1).AtomType, 6);
    EXPECT_EQ(BondType(c, c + 1), 2);
    EXPECT_EQ(BondType(c + 1, c), 2);

    // A second marked neighbour on either side makes the bond no isolated one.
    Mark({c, c + 1, c + 2});
    EXPECT_FALSE(Wm24::Isolated_wrong_bond_between(M(), c, c + 1));
    Mark({c, c + 1, c + 4});
    EXPECT_FALSE(Wm24::Isolated_wrong_bond_between(M(), c, c + 1));
}

TEST_F(TypeRepair, ATerminalOxygenOnAnAromaticCarbonIsJudgedByItsBondLength)
{
    struct Case {
        double distance;
        int16_t oxygen, carbon, bond;
    };
    // Against 1.15 x (0.611 + 0.669) = 1.472: a carbonyl at 1.40, a phenolate at 1.50.
    for (const Case& k : {Case{1.40, 8, 6, 2}, Case{1.50, 42, 5, 1}}) {
        const int16_t o = AddMolecule(M(), {{8, 2}, {6, 5}});
        A(o + 1).X = k.distance;
        Link(o, o + 1);
        Mark({o});
        Wm24::Through_bad_determined_ending_atoms(M(), M().NumberOfMolecules);
        EXPECT_EQ(A(o).AtomType, k.oxygen) << k.distance;
        EXPECT_EQ(A(o + 1).AtomType, k.carbon) << k.distance;
        EXPECT_EQ(BondType(o, o + 1), k.bond) << k.distance;
    }
    // A marked terminal O2 singly bonded to an unmarked atom is an O3-.
    const int16_t o = AddMolecule(M(), {{8, 8}, {6, 1}});
    Link(o, o + 1);
    Mark({o});
    Wm24::Through_bad_determined_ending_atoms(M(), M().NumberOfMolecules);
    EXPECT_EQ(A(o).AtomType, 42);
}

TEST_F(TypeRepair, ACumulatedCentreAndAnImideAreRecognised)
{
    // CH2=C(-C1-)... : a C1 singly bonded to two C2 carbons that carry their own double bonds.
    const int16_t c = AddMolecule(M(), {{6, 7}, {6, 6}, {6, 6}, {6, 6}, {6, 6}});
    Link(c, c + 1);
    Link(c, c + 2);
    Link(c + 1, c + 3, 2);
    Link(c + 2, c + 4, 2);
    Wm24::Through_other_atoms(M(), 1);
    EXPECT_EQ(A(c).AtomType, 40);  // C22
    EXPECT_EQ(BondType(c, c + 1), 2);
    EXPECT_EQ(BondType(c, c + 2), 2);
    EXPECT_EQ(BondType(c + 1, c + 3), 1);
    EXPECT_EQ(BondType(c + 4, c + 2), 1);

    // An N2 between two carbonyl carbons is an imide nitrogen.
    const int16_t n = AddMolecule(M(), {{7, 9}, {6, 6}, {6, 6}, {8, 8}, {8, 8}});
    Link(n, n + 1);
    Link(n, n + 2);
    Link(n + 1, n + 3, 2);
    Link(n + 2, n + 4, 2);
    Wm24::Through_other_atoms(M(), 2);
    EXPECT_EQ(A(n).AtomType, 12);  // NAM
}

TEST_F(TypeRepair, AnOverConnectedCarbonLosesItsSingleBondsToSaturatedAtoms)
{
    const int16_t c = AddMolecule(M(), {{6, 1}, {6, 1}, {6, 1}, {6, 1}, {6, 1}});
    for (int i = 1; i <= 4; ++i)
        Link(c, c + i);
    Hydrogens(c, 1);
    const int16_t h = M().NumberOfAtoms;
    Mark({c});
    Wm24::Through_bad_connectivities(M(), 1);
    ASSERT_EQ(A(c).NeighbourCount, 1);
    EXPECT_EQ(A(c).Neighbours[1], h);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(A(c + i).NeighbourCount, 0);
}

TEST_F(TypeRepair, RemovingABondTakesTheEntryOfThatBondEvenBesideAnUnsetOne)
{
    const int16_t c = AddMolecule(M(), {{6, 1}, {6, 1}, {6, 1}});
    Link(c, c + 1, 0);  // bond type not set yet
    Link(c, c + 2, 1);
    Wm24::Bond_deleting(M(), c, c + 2);
    ASSERT_EQ(A(c).NeighbourCount, 1);
    EXPECT_EQ(A(c).Neighbours[1], c + 1);
    EXPECT_EQ(A(c + 2).NeighbourCount, 0);
    EXPECT_EQ(A(c + 1).NeighbourCount, 1);

    A(c).Label = "C";
    A(c + 1).Label = "CARBON12";
    Mark({c, c + 1});
    Wm24::Labelling_wrong_atom_types(M(), 1);
    EXPECT_EQ(A(c).Label, "C*");
    EXPECT_EQ(A(c + 1).Label, "CARBON12");  // already eight characters
}

}  // namespace
