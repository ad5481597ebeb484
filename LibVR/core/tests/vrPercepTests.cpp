/*
 * Builds small molecules and checks the sets of atom and bond indices that vrPercep derives from
 * them. MolBuilder hands out indices in the order of creation, Done gives the molecule, and GetPD
 * gives the perception data. Members turns a set into a vector, so the expected lists stand in
 * ascending index order. One atom or bond may belong to several sets, and the tests check these
 * overlaps as well as the exclusions.
 */
#include "vrDerivedTestSupport.h"

#include "vrPercep.h"
#include "vrSuperatom.h"

TEST(vrPercep, ChargesAndLonePairs)
{
    MolBuilder b;
    const int ammonium = b.Atom(7, 0, 0, 1);
    const int chloride = b.Atom(17, 0, 0, -1);
    const int borate = b.Atom(5, 0, 0, -1);
    // The two special charge codes are not numbers to compare with zero: such atoms land in
    // variableAtoms and in none of the cation, anion or neutral sets.
    const int flexible = b.Atom(6, 0, 0, kvrFlexibleCharge);
    const int any = b.Atom(8, 0, 0, kvrAnyCharge);
    const int water = b.Atom(8);
    const int carbanion = b.Atom(6, 0, 0, -1);
    auto mol = b.Done();
    const vrPercep& pd = *mol->GetPD();
    EXPECT_EQ((std::vector<int>{ammonium}), Members(pd.cationAtoms));
    EXPECT_EQ((std::vector<int>{chloride, borate, carbanion}), Members(pd.anionAtoms));
    EXPECT_EQ((std::vector<int>{water}), Members(pd.neutralAtoms));
    // A negative charge alone is not enough: borate's boron has 3 + 1 valence electrons, all used
    // in four bonds, while the carbanion keeps a pair. The oxygen of any charge counts, the
    // flexible carbon does not.
    EXPECT_EQ((std::vector<int>{chloride, any, water, carbanion}), Members(pd.GetLonePairAtoms()));
    EXPECT_FALSE(pd.cationAtoms.IsMem(flexible) || pd.anionAtoms.IsMem(any) || pd.neutralAtoms.IsMem(flexible));
    EXPECT_EQ((std::vector<int>{flexible, any}), Members(pd.variableAtoms));
    EXPECT_EQ((std::vector<int>{ammonium, chloride, borate, any, water}), Members(pd.heteroAtoms));
    // Chlorine is left out because it sits one period below boron to oxygen.
    EXPECT_EQ((std::vector<int>{ammonium, borate, flexible, any, water, carbanion}), Members(pd.Row1Atoms()));
}

TEST(vrPercep, BondClasses)
{
    // Allene C0=C1=C2, a carbon with one double bond C3=C4, a dative bond N5->B6, a bond of
    // any order C4~C7, a triple bond C7#N8 and a delocalized bond C2:C3.
    MolBuilder b;
    // Atoms 0 to 4 and 7 are carbon, 5 and 8 nitrogen, 6 boron.
    for (int e : {6, 6, 6, 6, 6, 7, 5, 6, 7})
        b.Atom(e);
    const int d0 = b.Bond(0, 1, vrBondCodes::Double);
    const int d1 = b.Bond(1, 2, vrBondCodes::Double);
    const int d2 = b.Bond(3, 4, vrBondCodes::Double);
    const int dative = b.Bond(5, 6, vrBondCodes::Dative);
    const int any = b.Bond(4, 7, vrBondCodes::Any);
    const int triple = b.Bond(7, 8, vrBondCodes::Triple);
    const int deloc = b.Bond(2, 3, vrBondCodes::Deloc);
    auto mol = b.Done();
    const vrPercep& pd = *mol->GetPD();
    // Only atom 1 has two double bonds; atom 2 has one double and one delocalized bond.
    EXPECT_EQ((std::vector<int>{1}), Members(pd.cumulatedAtoms));
    // A dative bond counts as single as well as dative.
    EXPECT_EQ((std::vector<int>{dative}), Members(pd.singleBonds));
    EXPECT_EQ((std::vector<int>{dative}), Members(pd.dativeBonds));
    // The set keeps the default size of a vrSet, whatever the number of bonds in the molecule.
    EXPECT_EQ(vrSet::m_defaultSize, pd.dativeBonds.Size());
    EXPECT_EQ((std::vector<int>{5, 6}), Members(pd.atomsInSingleBonds));
    EXPECT_EQ((std::vector<int>{any}), Members(pd.otherBonds));
    EXPECT_EQ((std::vector<int>{any}), Members(pd.variableBonds));
    EXPECT_EQ((std::vector<int>{d0, d1, d2, any, triple, deloc}), Members(pd.nonSingleBonds));
    // Narrower than nonSingleBonds: the any-order and delocalized bonds are missing here.
    EXPECT_EQ((std::vector<int>{d0, d1, d2, triple}), Members(pd.multipleBonds));
    EXPECT_EQ((std::vector<int>{deloc}), Members(pd.delocalizedBonds));
    EXPECT_EQ((std::vector<int>{7, 8}), Members(pd.atomsInTripleBonds));
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 7, 8}), Members(pd.atomsInNonSingleBonds));
    // Same atoms as above, since both ends of the any-order and delocalized bonds also have a
    // double or triple bond.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 7, 8}), Members(pd.atomsInMultipleBonds));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 7}), Members(pd.atomsDegree2Plus));
    EXPECT_TRUE(pd.atomsDegree3Plus.IsEmpty());
    EXPECT_TRUE(pd.isolatedAtoms.IsEmpty());
}

TEST(vrPercep, ElementClassesAndDegrees)
{
    MolBuilder b;
    const int c = b.Atom(6);
    // Adds four hydrogens as atoms 1 to 4, which gives the carbon degree 4.
    b.Around(c, 1, 4);
    const int iron = b.Atom(26);
    const int generic = b.Atom(229);
    const int selenium = b.Atom(34);
    b.AtomAt(selenium).SetMassNumber(77);
    b.AtomAt(c).SetRadical(vrRadical::Triplet);
    auto mol = b.Done();
    const vrPercep& pd = *mol->GetPD();
    EXPECT_EQ((std::vector<int>{c}), Members(pd.atomsDegree4Plus));
    EXPECT_EQ((std::vector<int>{iron, generic, selenium}), Members(pd.isolatedAtoms));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Members(pd.hydrogenAtoms));
    EXPECT_EQ((std::vector<int>{iron}), Members(pd.metalAtoms));
    EXPECT_EQ((std::vector<int>{generic}), Members(pd.pseudoAtoms));
    EXPECT_EQ((std::vector<int>{selenium}), Members(pd.chalcogenAtoms));
    EXPECT_EQ((std::vector<int>{selenium}), Members(pd.isotopeAtoms));
    EXPECT_EQ((std::vector<int>{c}), Members(pd.singletOrTripletAtoms));
}

TEST(vrPercep, EmptyMolecule)
{
    vrMolecule mol;
    const vrPercep& pd = *mol.GetPD();
    EXPECT_TRUE(pd.singleBonds.IsEmpty() && pd.carbonAtoms.IsEmpty());
    EXPECT_TRUE(pd.Row1Atoms().IsEmpty());
    // A repeated call must give the same empty set as the first.
    EXPECT_TRUE(pd.Row1Atoms().IsEmpty());
    EXPECT_TRUE(pd.GetLonePairAtoms().IsEmpty());
}

TEST(vrPercep, AtomsOfTypeAskTheMolecule)
{
    MolBuilder b;
    b.Atom(8);
    auto inner = Chain(2);
    // The superatom wraps a chain of two carbons but takes a single index, 1, in the outer
    // molecule.
    b.Mol().AddAtom(new vrSuperatom(*inner, 0));
    auto mol = b.Done();
    const vrPercep& pd = *mol->GetPD();
    EXPECT_EQ((std::vector<int>{}), Members(pd.GetAtomsOfType(6, false)));
    // With true the search looks inside the superatom, yet it reports the superatom's own index,
    // not those of the inner carbons.
    EXPECT_EQ((std::vector<int>{1}), Members(pd.GetAtomsOfType(6, true)));
    EXPECT_EQ((std::vector<int>{0}), Members(pd.GetAtomsOfType(8, true)));
}
