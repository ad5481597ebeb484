/*
 * Fixes the storage rules of the molecule container: when atom records are made, reused and
 * released, how bonds are counted within one molecule's range, and what a copy takes along. Most
 * tests work on a molecule of their own from NewMolecule. The sphere code tables and the two
 * working molecules are shared by the whole program instead, so the tests that create them also
 * release them.
 */
#include "Basefunc.h"
#include "Common2.h"
#include "MoleculeBuilder.h"
#include "Scrunit.h"

#include <gtest/gtest.h>

namespace PropertyEngine {
namespace {

using testing::AddBenzene;
using testing::AddMolecule;
using testing::Bond;
using testing::NewMolecule;

// Entry 1 is the first atom slot, and it stays empty because Create makes the tables but no atom
// records.
TEST(EngineMolecule, CreateSetsUpEmptyTablesAndStartState)
{
    auto m = NewMolecule();
    ASSERT_TRUE(m->Atoms && m->MoleculeEnds && m->MoleculeValues);
    EXPECT_EQ(m->NumberOfAtoms, 0);
    EXPECT_EQ(m->NumberOfMolecules, 0);
    EXPECT_FALSE((*m->Atoms)[1]);
    EXPECT_TRUE(m->State.Flag);
    EXPECT_EQ(m->State.Reals[0], -1.0);
    EXPECT_EQ(m->State.Reals[1], -1.0);
    EXPECT_TRUE(m->Cycles && m->Physchem1 && m->Physchem6);
    EXPECT_TRUE(m->Heavy_neighbour && m->Atom_descriptor && m->Cycle_descriptor);

    m->Destroy();
    EXPECT_FALSE(m->Atoms || m->MoleculeEnds || m->Cycles || m->Heavy_neighbour);
}

// Newatom clears coordinates, element, label and neighbours of a record it finds in place, but
// leaves Mark, BondKinds and SortKey alone. Code that relies on clean work fields therefore has to
// reset them itself or start from a released record.
TEST(EngineMolecule, NewatomResetsReusedRecordsButKeepsWorkFields)
{
    auto m = NewMolecule();
    EXPECT_TRUE(m->Newatom(0));
    EXPECT_EQ(m->NumberOfAtoms, 0);
    EXPECT_FALSE((*m->Atoms)[1]);

    ASSERT_TRUE(m->Newatom(3));
    AtomRecord& a = m->Atom(3);
    a.X = 1.5;
    a.Element = 8;
    a.Label = "O";
    a.Neighbours[1] = 2;
    a.Mark = 1;
    a.BondKinds[1] = 4;
    a.SortKey = 7.0;
    // Kept to show below that the same record is used again rather than replaced by a new one.
    AtomRecord const* const record = &a;

    // A record left above NumberOfAtoms (as the container's moves do) is reused.
    m->NumberOfAtoms = 2;
    // The count goes from 2 back to 3, and slot 3 still holds the old record.
    m->Newatom(1);
    EXPECT_EQ(m->NumberOfAtoms, 3);
    AtomRecord const& b = m->Atom(3);
    EXPECT_EQ(&b, record);
    EXPECT_EQ(b.X, 0.0);
    EXPECT_EQ(b.Element, 0);
    EXPECT_EQ(b.Label, "");
    EXPECT_EQ(b.Neighbours[1], 0);
    EXPECT_EQ(b.Mark, 1);
    EXPECT_EQ(b.BondKinds[1], 4);
    EXPECT_EQ(b.SortKey, 7.0);

    // Removal works from the end: slots 3 and 2 are released and the count drops to 1, so the next
    // Newatom has to make new records.
    m->Delatom(2);
    EXPECT_EQ(m->NumberOfAtoms, 1);
    EXPECT_FALSE((*m->Atoms)[2]);
    EXPECT_FALSE((*m->Atoms)[3]);
    m->Newatom(2);
    EXPECT_TRUE((*m->Atoms)[2] && (*m->Atoms)[3]);
    EXPECT_EQ(m->Atom(3).Mark, 0);  // a new record
}

TEST(EngineMolecule, DelatomCountsOnlyReleasedRecords)
{
    auto m = NewMolecule();
    m->Newatom(4);
    (*m->Atoms)[4].Release();
    (*m->Atoms)[3].Release();
    m->Delatom(3);  // entries 4 and 3 are empty, only 2 holds a record
    // Three entries were visited, but only one record was released, so the count falls from 4 to
    // 3.
    EXPECT_EQ(m->NumberOfAtoms, 3);
    EXPECT_FALSE((*m->Atoms)[2]);
    EXPECT_TRUE((*m->Atoms)[1]);
}

// Create has already made these tables, so the explicit call is a second one. Both the address and
// the stored 5 are checked, because a table emptied in place would keep its address.
TEST(EngineMolecule, CreatephyschemKeepsExistingTables)
{
    auto m = NewMolecule();
    (*m->Cycles)[1].Include(5);
    auto const* cycles = m->Cycles.get();
    m->Createphyschem();
    EXPECT_EQ(m->Cycles.get(), cycles);
    EXPECT_TRUE((*m->Cycles)[1].Has(5));
    m->Destroyphyschem();
    EXPECT_FALSE(m->Cycles || m->Physchem1 || m->Physchem2 || m->Physchem3 || m->Physchem5 || m->Physchem6);
}

// Each bond is stored at both of its atoms but counted once: 6 in the ring and 6 to hydrogen give
// 12. The ring bonds have order 5 and kind 4 and leave kind5 at 0, so the kind decides the column.
// Kind 4 has no column of its own, which is why the columns add up to 6 and not 12.
TEST(EngineMolecule, NumbersOfBondsOnBenzeneWithHydrogens)
{
    auto m = NewMolecule();
    AddBenzene(*m);
    int16_t bonds, singles, doubles, triples, kind5, kind6, carbons, hydrogens;
    m->Numbers_of_bonds(1, bonds, singles, doubles, triples, kind5, kind6, carbons, hydrogens);
    EXPECT_EQ(bonds, 12);
    EXPECT_EQ(singles, 6);
    EXPECT_EQ(doubles, 0);
    EXPECT_EQ(triples, 0);
    EXPECT_EQ(kind5, 0);
    EXPECT_EQ(kind6, 0);
    EXPECT_EQ(carbons, 6);
    EXPECT_EQ(hydrogens, 6);
}

TEST(EngineMolecule, NumbersOfBondsCountsEachKindOfTheSecondMolecule)
{
    auto m = NewMolecule();
    AddMolecule(*m, {{6}});
    // The single carbon in front makes this molecule start at atom 2. If the count ran outside the
    // range of molecule 2, carbons would come out as 3 instead of 2.
    int16_t const a = AddMolecule(*m, {{7}, {8}, {8}, {6}, {6}});
    Bond(*m, a, static_cast<int16_t>(a + 1), 6, 6);
    Bond(*m, a, static_cast<int16_t>(a + 2), 5, 5);
    Bond(*m, a, static_cast<int16_t>(a + 3), 3, 3);
    Bond(*m, static_cast<int16_t>(a + 3), static_cast<int16_t>(a + 4), 2, 2);
    // The results have no start value, so the method must write all eight, including the zeros.
    int16_t bonds, singles, doubles, triples, kind5, kind6, carbons, hydrogens;
    m->Numbers_of_bonds(2, bonds, singles, doubles, triples, kind5, kind6, carbons, hydrogens);
    EXPECT_EQ((std::array{bonds, singles, doubles, triples, kind5, kind6, carbons, hydrogens}),
              (std::array<int16_t, 8>{4, 0, 1, 1, 1, 1, 2, 0}));
}

// A second New_array_for_cycle must leave existing tables alone, which the stored 9 shows. A
// second Dispose_array_for_cycle must accept that nothing is left to release.
TEST(EngineMolecule, SphereCodeTablesAreMadeOnceAndReleased)
{
    Basefunc::New_array_for_cycle();
    (*Basefunc::Code_complet_j)[1][1] = 9;
    Basefunc::New_array_for_cycle();
    EXPECT_EQ((*Basefunc::Code_complet_j)[1][1], 9);
    EXPECT_TRUE(Basefunc::Code_complet_k);
    Basefunc::Dispose_array_for_cycle();
    EXPECT_FALSE(Basefunc::Code_complet_j || Basefunc::Code_complet_k);
    Basefunc::Dispose_array_for_cycle();
}

// The pointers are shared, so a repeated creation has to keep the objects that other code may
// already point to. Release sets both back to null.
TEST(EngineMolecule, WorkingMoleculesAreCreatedAndReleasedOnce)
{
    Scrunit::CreateWorkingMolecules();
    ASSERT_NE(Scrunit::Molecule, nullptr);
    ASSERT_NE(Scrunit::Tempmolecule, nullptr);
    EXPECT_NE(Scrunit::Molecule, Scrunit::Tempmolecule);
    auto* const first = Scrunit::Molecule;
    Scrunit::CreateWorkingMolecules();
    EXPECT_EQ(Scrunit::Molecule, first);
    EXPECT_TRUE(Scrunit::Molecule->Atoms);
    Scrunit::ReleaseWorkingMolecules();
    EXPECT_EQ(Scrunit::Molecule, nullptr);
    EXPECT_EQ(Scrunit::Tempmolecule, nullptr);
}

// Changing an atom through the copy must not reach the original, so the atom records have to be
// duplicated and not merely pointed to.
TEST(EngineMolecule, CopiedObjectOwnsItsOwnTables)
{
    auto m = NewMolecule();
    AddBenzene(*m);
    CMolUnit copy = *m;
    copy.Atom(1).X = 4.0;
    EXPECT_EQ(m->Atom(1).X, 0.0);
    EXPECT_NE(&copy.Atom(1), &m->Atom(1));
}

TEST(EngineMolecule, Copymol1tomol2KeepsAtomsRangesAndState)
{
    auto source = NewMolecule();
    AddMolecule(*source, {{8, 2, "O"}});
    // One oxygen and twelve benzene atoms give 13 in all, with molecule ends at 1 and 13. Atom 2
    // is the first ring carbon.
    AddBenzene(*source);
    // These fields get values that a new record or container would not have, so that a field left
    // out of the copy shows up as a difference.
    source->Atom(2).X = 1.25;
    source->Atom(2).SavedZ = -3.0;
    source->Atom(2).Mark = 1;
    source->Atom(2).SelectMark = "*";
    source->Atom(1).Charge = -1;
    source->State.Words4[1] = 17;
    source->State.Reals[2] = 2.5;
    source->Perspective = true;
    (*source->Cycles)[1].Include(3);

    auto target = NewMolecule();
    Common2::Copymol1tomol2(*source, *target);
    ASSERT_EQ(target->NumberOfAtoms, 13);
    EXPECT_EQ(target->NumberOfMolecules, 2);
    EXPECT_EQ((*target->MoleculeEnds)[1], 1);
    EXPECT_EQ((*target->MoleculeEnds)[2], 13);
    for (int i = 1; i <= 13; ++i) {
        AtomRecord const& a = source->Atom(i);
        AtomRecord const& b = target->Atom(i);
        EXPECT_EQ(std::tie(a.X, a.SavedZ, a.Element, a.AtomType, a.Charge, a.Mark, a.Label, a.SelectMark),
                  std::tie(b.X, b.SavedZ, b.Element, b.AtomType, b.Charge, b.Mark, b.Label, b.SelectMark))
            << "atom " << i;
        EXPECT_EQ(a.Neighbours, b.Neighbours);
        EXPECT_EQ(a.BondOrders, b.BondOrders);
        EXPECT_EQ(a.BondKinds, b.BondKinds);
    }
    EXPECT_EQ(target->State.Words4[1], 17);
    EXPECT_EQ(target->State.Reals[2], 2.5);
    EXPECT_TRUE(target->Perspective);
    EXPECT_FALSE((*target->Cycles)[1].Has(3));  // ring tables are not copied
    EXPECT_NE(&target->Atom(2), &source->Atom(2));
}

}  // namespace
}  // namespace PropertyEngine
