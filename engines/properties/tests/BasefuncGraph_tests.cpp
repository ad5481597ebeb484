/*
 * Builds small molecules atom by atom and checks the graph helpers of CBaseFunc on them: counting
 * bonds, marking a connected part, recognising a pyrrole nitrogen, and copying between bond orders
 * and bond kinds. Atoms are numbered from 1 across the molecules of one object, so a helper that
 * adds a molecule returns the number of its first atom and the tests reach the others by offset.
 * Bond takes the order before the kind, and several checks rely on the two being different.
 */
#include "MoleculeBuilder.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddBenzene;
using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

int16_t Add(int16_t a, int i) { return static_cast<int16_t>(a + i); }

// Pyrrole ring N1 C2 C3 C4 C5 with the carbons of type 5; an optional N-methyl of type 1.
int16_t AddPyrrole(CBaseFunc& m, bool methyl)
{
    int16_t const n = methyl ? AddMolecule(m, {{7, 13}, {6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 1}})
                             : AddMolecule(m, {{7, 13}, {6, 5}, {6, 5}, {6, 5}, {6, 5}});
    // The methyl carbon is the sixth atom, offset 5, so the ring loop below, which stops at offset
    // 4, leaves it out.
    if (methyl)
        Bond(m, n, Add(n, 5), 1, 1);
    // The modulo closes the ring: for i = 4 the partner is offset 0, the nitrogen.
    for (int i = 0; i < 5; ++i)
        Bond(m, Add(n, i), Add(n, (i + 1) % 5), 5, 4);
    return n;
}

TEST(GraphUtilities, BondCountOfAMolecule)
{
    auto m = NewMolecule();
    AddBenzene(*m);
    AddMolecule(*m, {{8}});
    // Six ring bonds and six C-H bonds make 12, so a bond recorded at both of its atoms counts
    // once.
    EXPECT_EQ(m->Number_of_bonds_in_molecule(1), 12);
    EXPECT_EQ(m->Number_of_bonds_in_molecule(2), 0);
}

TEST(GraphUtilities, CrossOverGraphMarksTheConnectedPart)
{
    auto m = NewMolecule();
    AddBenzene(*m);
    AddMolecule(*m, {{8}});
    for (int i = 1; i <= m->NumberOfAtoms; ++i)
        m->Atom(i).Mark = 0;

    // Starts at -1 so that the 0 expected for start atom 0 must have been written by the call.
    int16_t count = -1;
    m->Cross_over_graph(0, count);
    EXPECT_EQ(count, 0);
    for (int i = 1; i <= m->NumberOfAtoms; ++i)
        EXPECT_EQ(m->Atom(i).Mark, 0);

    m->Cross_over_graph(13, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(m->Atom(13).Mark, 1);
    EXPECT_EQ(m->Atom(1).Mark, 0);

    m->Cross_over_graph(8, count);  // from a hydrogen of the ring
    EXPECT_EQ(count, 12);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(m->Atom(i).Mark, 1) << i;
}

TEST(GraphUtilities, PyrroleNitrogen)
{
    auto m = NewMolecule();
    int16_t const pyrrole = AddPyrrole(*m, false);
    int16_t const methylpyrrole = AddPyrrole(*m, true);
    // Aniline: N on one aromatic carbon of a benzene ring.
    int16_t const ring = AddBenzene(*m);
    // The nitrogen first forms a molecule of its own. The next statement lowers the molecule count
    // and moves the end of the ring's molecule to the last atom, so both belong to one molecule
    // before they are bonded.
    int16_t const aniline = AddMolecule(*m, {{7, 3}});
    (*m->MoleculeEnds)[static_cast<size_t>(--m->NumberOfMolecules)] = m->NumberOfAtoms;
    Bond(*m, aniline, ring, 1, 1);

    EXPECT_TRUE(m->Pyrrol_nitrogen(pyrrole));
    EXPECT_TRUE(m->Pyrrol_nitrogen(methylpyrrole));
    EXPECT_FALSE(m->Pyrrol_nitrogen(aniline));
    EXPECT_TRUE(m->Are_connected(aniline, ring));
    EXPECT_FALSE(m->Are_connected(aniline, Add(ring, 1)));
}

TEST(GraphUtilities, DoublyBondedOxygensCountOnlyKindTwo)
{
    auto m = NewMolecule();
    // A sulfone S(=O)(=O) with an S-O of kind 1, an S-O of kind 4 and a carbon on a double bond.
    int16_t const s = AddMolecule(*m, {{16, 22, "S"}, {8, 8, "O"}, {8, 8, "O"}, {8, 2, "O"}, {8, 8, "O"}, {6, 6, "C"}});
    Bond(*m, s, Add(s, 1), 2, 2);
    Bond(*m, s, Add(s, 2), 2, 2);
    Bond(*m, s, Add(s, 3), 1, 1);
    // Order 2 but kind 4: this oxygen is left out of the count, which shows that the kind decides
    // and not the order.
    Bond(*m, s, Add(s, 4), 2, 4);
    Bond(*m, s, Add(s, 5), 2, 2);
    EXPECT_EQ(m->Double_bond_o_is_connected(s), 2);
}

TEST(GraphUtilities, BondTransfersCopyOrdersAndKinds)
{
    auto m = NewMolecule();
    AddBenzene(*m);
    m->Bond_transfer_i(1);
    EXPECT_EQ(m->Atom(1).BondKinds[1], 5);
    // Changes the kind alone; the order follows when the second transfer copies kinds back to
    // orders.
    m->Atom(1).BondKinds[1] = 2;
    m->Bond_transfer_ii(1);
    EXPECT_EQ(m->Atom(1).BondOrders[1], 2);
    EXPECT_EQ(m->Atom(1).BondOrders[2], 1);
}

TEST(GraphUtilities, ConnectedChiralAtomNeedsAVisitedMarkedPartner)
{
    auto m = NewMolecule();
    int16_t const c = AddMolecule(*m, {{6}, {6}, {6}});
    Bond(*m, c, Add(c, 1), 2, 2);
    Bond(*m, c, Add(c, 2), 1, 1);
    m->Atom(Add(c, 1)).Chirality = 6;
    m->Atom(Add(c, 2)).Chirality = 7;
    m->Atom(Add(c, 2)).SmilesVisited = 1;
    m->Atom(Add(c, 1)).SmilesVisited = 0;
    EXPECT_FALSE(m->Connected_chiral_atom(c)) << "the single-bonded partner does not count";
    m->Atom(Add(c, 1)).SmilesVisited = 1;
    EXPECT_TRUE(m->Connected_chiral_atom(c));
    m->Atom(Add(c, 1)).Chirality = 2;
    EXPECT_FALSE(m->Connected_chiral_atom(c));
}

}  // namespace
}  // namespace PropertyEngine
