// How the connection-table analysis sees pseudo atoms and multiple groups.

#include "vrTestSupport.h"

#include "vrMolBuilder.h"

#include "vrAdj.h"
#include "vrAlf.h"
#include "vrDelocAtom.h"
#include "vrFragInfo.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrVarAttachAtom.h"

#include <map>
#include <memory>

namespace {

// Benzene (atoms 0-5, bonds 0-5) with a delocalized-system atom 6 over the ring bonds, bonded
// to ring atom 0 by bond 6.
std::unique_ptr<vrMolecule> BenzeneWithDeloc()
{
    // MakeMol supplies carbons 0-5, so the pseudo atom added next gets index 6 and the bond made
    // after it gets index 6 as well, behind ring bonds 0-5.
    auto mol = MakeMol(6, RingBonds(6));
    const int deloc = mol->AddDelocalizedSystem(MakeSet(6, {0, 1, 2, 3, 4, 5}), 0, kvrErrThrow);
    mol->AddBond(vrMolecule::MakeBond(0, deloc, 1));
    // Modified() comes after the last edit, so the adjacency asked for by the callers takes in the
    // pseudo atom and its bond.
    mol->Modified();
    return mol;
}

// Atoms 0-1 bonded; variable attachment 2 (alternatives 0 and 1) bonded to 3; atoms 4-6 alone.
std::unique_ptr<vrMolecule> VarAttachMol()
{
    // Indices follow from the order of insertion: two carbons, the attachment as 2, then carbons
    // 3-6. Moving an AddAtom call would shift the numbers that the bonds and the expected sets
    // use.
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < 2; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 0, 0));
    auto* var = new vrVarAttachAtom;
    // The set is eight wide although the molecule will have seven atoms; its width need not equal
    // the atom count.
    var->SetAtoms(MakeSet(8, {0, 1}));
    mol->AddAtom(var);
    for (int i = 3; i < 7; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 1, 0));
    mol->AddBond(vrMolecule::MakeBond(0, 1, 1));
    mol->AddBond(vrMolecule::MakeBond(2, 3, 1));
    mol->Modified();
    return mol;
}

// Adds up the rows of the set's members one by one, as a plain reference for Alpha_AA and
// Alpha_AB. NextMem(-1) yields the first member and a negative result ends the loop, so an empty
// set gives an empty result. The size must be the width of the rows: the atom count for atom rows,
// the bond count for bond rows.
vrSet UnionOfRows(const vrSetRows& rows, const vrSet& set, int size)
{
    vrSet u(size);
    for (int m = set.NextMem(-1); m >= 0; m = set.NextMem(m))
        u += rows[m];
    return u;
}

}  // namespace

TEST(vrAlfExpanded, DelocalizedSystemJoinsItsNeighbourToTheRing)
{
    vrEnsureElementTable();
    auto mol = BenzeneWithDeloc();
    const vrAlf* plain = mol->GetAlphaInfo(false);
    const vrAlf* expanded = mol->GetAlphaInfo(true);
    // The two requests must give separate objects here, otherwise the comparisons below would read
    // the same rows twice.
    ASSERT_NE(plain, expanded);
    // Ring neighbours 1 and 5, plus the pseudo atom through bond 6.
    EXPECT_EQ(MakeSet(7, {1, 5, 6}), plain->AtomsOfAtoms()[0]);
    // Neighbour 6 stands for ring bonds 0-5, whose ends are atoms 0-5. Adding them to {1, 5, 6}
    // also puts atom 0 into its own row.
    EXPECT_EQ(MakeSet(7, {0, 1, 2, 3, 4, 5, 6}), expanded->AtomsOfAtoms()[0]);
    // Atom 0 has bonds 0, 5 and 6 itself and gains the system's bonds 0-5, which together make
    // 0-6.
    EXPECT_EQ(MakeSet(7, {0, 1, 2, 3, 4, 5, 6}), expanded->BondsOfAtoms()[0]);
    for (int f = 1; f < 6; ++f)
        EXPECT_TRUE(expanded->AtomsOfAtoms()[f].IsMem(0)) << f;
    // The expansion works between the system and the atom bonded to it. Atom 1 has 0 as a ring
    // neighbour already and gains neither 6 nor the other ring atoms.
    EXPECT_EQ(MakeSet(7, {0, 2}), expanded->AtomsOfAtoms()[1]);
    // Bond 2 joins atoms 2 and 3; as a member of the system it also gains atom 0, which is bonded
    // to the pseudo atom.
    EXPECT_EQ(MakeSet(7, {2, 3, 0}), expanded->AtomsOfBonds()[2]);
    // The pseudo atom's own rows stay.
    EXPECT_EQ(MakeSet(7, {0}), expanded->AtomsOfAtoms()[6]);

    // Without pseudo atoms both requests give the same object.
    auto plainRing = MakeMol(6, RingBonds(6));
    EXPECT_EQ(plainRing->GetAlphaInfo(false), plainRing->GetAlphaInfo(true));
}

TEST(vrAlfExpanded, SetQueriesAnswerFromTheExpandedRowsOnBothSidesOfTheSwitch)
{
    vrEnsureElementTable();
    auto mol = VarAttachMol();
    const vrAlf* expanded = mol->GetAlphaInfo(true);
    // Atom 3 is bonded to the attachment, so its row holds 2 and both alternatives.
    EXPECT_EQ(MakeSet(7, {2, 0, 1}), expanded->AtomsOfAtoms()[3]);
    // The mirror case: alternative 0 gains atom 3, the partner of the attachment, but not the
    // attachment itself.
    EXPECT_EQ(MakeSet(7, {1, 3}), expanded->AtomsOfAtoms()[0]);
    // Seven atoms: sets of up to three members take the small-set path, larger ones the other.
    for (const vrSet& set :
         {MakeSet(7, {3}), MakeSet(7, {3, 4, 5, 6}), MakeSet(7, {0, 4, 5, 6}), MakeSet(7, {0, 1, 2, 3, 4, 5, 6})}) {
        EXPECT_EQ(UnionOfRows(expanded->AtomsOfAtoms(), set, 7), expanded->Alpha_AA(set)) << set.SetToText();
        // This molecule has two bonds, 0-1 and 2-3, hence the width of 2.
        EXPECT_EQ(UnionOfRows(expanded->BondsOfAtoms(), set, 2), expanded->Alpha_AB(set)) << set.SetToText();
    }
    // Atoms 4-6 have empty rows, so the answer is the row of atom 3 alone. Atom 3 is missing
    // although it is in the query, because no row of a queried atom lists it.
    EXPECT_EQ(MakeSet(7, {0, 1, 2}), expanded->Alpha_AA(MakeSet(7, {3, 4, 5, 6})));

    auto benzene = BenzeneWithDeloc();
    const vrAlf* ring = benzene->GetAlphaInfo(true);
    for (const vrSet& set : {MakeSet(7, {0}), MakeSet(7, {0, 6, 3, 4})})
        EXPECT_EQ(UnionOfRows(ring->BondsOfAtoms(), set, 7), ring->Alpha_AB(set)) << set.SetToText();
}

TEST(vrAdjAltNodes, PathsThroughVariableAttachmentsAndDelocalizedSystems)
{
    vrEnsureElementTable();
    auto mol = VarAttachMol();
    const vrAdj* adj = mol->GetAdjInfo();
    // The ordinary path follows bonds alone and includes its start, so it ends at atom 1.
    EXPECT_EQ(MakeSet(7, {0, 1}), adj->Path_AA(0));
    // The walk goes from 0 to 1 by a bond, to 2 because 0 is one of its alternatives, and on to 3
    // by bond 1.
    EXPECT_EQ(MakeSet(7, {0, 1, 2, 3}), adj->Path_AA_WithAltNodes(0, nullptr));
    EXPECT_EQ(MakeSet(7, {0, 1, 2, 3}), adj->Path_AA_WithAltNodes(3, nullptr));
    EXPECT_EQ(MakeSet(7, {4}), adj->Path_AA_WithAltNodes(4, nullptr));
    // The exclusion stops the walk through plain bonds.
    const vrSet excluded = MakeSet(7, {2});
    // Atom 3 has its single bond to 2, so with 2 excluded the start is all that remains.
    EXPECT_EQ(MakeSet(7, {3}), adj->Path_AA_WithAltNodes(3, &excluded));

    // A delocalized system away from its ring, bonded to atom 7.
    auto ring = MakeMol(6, RingBonds(6));
    const int deloc = ring->AddDelocalizedSystem(MakeSet(6, {0, 1, 2, 3, 4, 5}), 0, kvrErrThrow);
    const int tail = ring->AddAtom(vrMolecule::MakeAtom(6, 9, 9, 0));
    ring->AddBond(vrMolecule::MakeBond(deloc, tail, 1));
    ring->Modified();
    // No bond joins the ring to atom 6. From atom 2 the walk gets there because the ring bonds
    // belong to the system, then takes the bond to 7; the next check goes the other way.
    EXPECT_EQ(MakeSet(8, {0, 1, 2, 3, 4, 5, 6, 7}), ring->GetAdjInfo()->Path_AA_WithAltNodes(2, nullptr));
    EXPECT_EQ(MakeSet(8, {0, 1, 2, 3, 4, 5, 6, 7}), ring->GetAdjInfo()->Path_AA_WithAltNodes(7, nullptr));
}

TEST(vrAdjAltNodes, VariableAttachmentRecords)
{
    vrEnsureElementTable();
    auto mol = VarAttachMol();
    auto* centroid = new vrGeom3d(vrGeom3d::kCentroidFromPoints);
    centroid->GetCentroidPoints().SetAtoms(MakeSet(8, {4, 5}));
    // The centroid becomes atom 7 and the line object after it atom 8. The line object yields no
    // record, which is why two are expected below.
    const int c = mol->AddAtom(centroid);
    mol->AddAtom(new vrGeom3d(vrGeom3d::kLineFromPoints));
    mol->Modified();
    std::map<int, const vrVarAttachAtom*> records;
    mol->GetAdjInfo()->GetVarAttachAtoms(records, nullptr);
    ASSERT_EQ(2u, records.size());
    EXPECT_EQ(mol->GetAtom(2), records[2]);
    // The records point at the molecule's own objects: the attachment atom itself, or the point
    // list held inside the centroid.
    EXPECT_EQ(&centroid->GetCentroidPoints(), records[c]);
    records.clear();
    // Here the set names the atoms to report, whereas the set given to Path_AA_WithAltNodes names
    // atoms to leave out.
    const vrSet only = MakeSet(16, {c});
    mol->GetAdjInfo()->GetVarAttachAtoms(records, &only);
    EXPECT_EQ(1u, records.count(c));
    EXPECT_EQ(1u, records.size());
}

TEST(vrFragInfoStoichiometry, MultipleGroupsMultiplyTheirFragments)
{
    vrEnsureElementTable();
    // Three fragments: atom 0, atoms 1-2, atom 3.
    auto mol = MakeMol(4, {{1, 2}});
    auto* group = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    // The group holds atom 2 alone, yet its count applies to the whole fragment of atoms 1 and 2.
    group->SetAtoms(MakeSet(4, {2}));
    group->SetCount(2);
    mol->AddProperty(group);
    mol->Modified();
    const vrFragInfo* frags = mol->GetAdjInfo()->GetFragInfo();
    ASSERT_NE(nullptr, frags->GetFactors());
    // Factors are indexed by fragment, while GetAtomsStoichiometry takes an atom: atom 1 lies
    // outside the group but reads 2 through its fragment.
    EXPECT_EQ((std::vector<double>{1, 2, 1}), *frags->GetFactors());
    EXPECT_EQ(2.0, frags->GetAtomsStoichiometry(1));
    EXPECT_EQ(1.0, frags->GetAtomsStoichiometry(3));

    // Nested groups over one fragment multiply; a group given by its bonds alone counts too.
    auto nested = MakeMol(3, {{0, 1}});
    auto* outer = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    outer->SetAtoms(MakeSet(3, {0, 1}));
    outer->SetCount(2);
    auto* inner = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    inner->SetAtoms(MakeSet(3, {0}));
    inner->SetCount(3);
    outer->AddNested(inner);
    nested->AddProperty(outer);
    auto* byBond = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    byBond->SetBonds(MakeSet(1, {0}));
    byBond->SetCount(0.5);
    nested->AddProperty(byBond);
    nested->Modified();
    // Fragment 0 gets 2 * 3 * 0.5 = 3 from the outer, inner and bond groups; atom 2, in no group,
    // keeps 1.
    EXPECT_EQ((std::vector<double>{3, 1}), *nested->GetAdjInfo()->GetFragInfo()->GetFactors());

    // Without stoichiometry there are no factors.
    EXPECT_EQ(nullptr, MakeMol(2, {})->GetAdjInfo()->GetFragInfo()->GetFactors());
}
