#include "vrDerivedTestSupport.h"

#include "vrVal.h"

#include <functional>
#include <string>

namespace {

struct ValenceCase {
    const char* drawing;
    std::function<int(MolBuilder&)> build;  // returns the atom to look at
    int expectedValence;  // -1: not checked
    int implicitH;
    int sumOfBondOrders;  // -1: not checked
    bool nonStandard;
};

// Pyrrole or furan drawn with delocalized ring bonds: hetero atom 0, carbons 1 to 4.
int FiveRing(MolBuilder& b, int hetero)
{
    const int x = b.Atom(hetero);
    int previous = x;
    for (int i = 0; i < 4; ++i) {
        const int c = b.Atom(6);
        b.Bond(previous, c, vrBondCodes::Deloc);
        previous = c;
    }
    b.Bond(previous, x, vrBondCodes::Deloc);
    return x;
}

}  // namespace

TEST(vrVal, ExpectedValenceAndImplicitHydrogens)
{
    const ValenceCase cases[] = {
        {"lone C", [](MolBuilder& b) { return b.Atom(6); }, 4, 4, 0, false},
        {"N+ without bonds", [](MolBuilder& b) { return b.Atom(7, 0, 0, 1); }, 4, 4, 0, false},
        {"O- with one single bond",
         [](MolBuilder& b) {
             const int o = b.Atom(8, 0, 0, -1);
             b.Bond(o, b.Atom(6));
             return o;
         },
         1, 0, 1, false},
        {"C with five single bonds",
         [](MolBuilder& b) {
             const int c = b.Atom(6);
             b.Around(c, 6, 5);
             return c;
         },
         -1, 0, 5, true},
        {"C with override 3, no bonds",
         [](MolBuilder& b) {
             const int c = b.Atom(6);
             b.AtomAt(c).SetValenceOverride(4);
             return c;
         },
         -1, 3, 0, true},
        {"doublet C with three bonds",
         [](MolBuilder& b) {
             const int c = b.Atom(6);
             b.AtomAt(c).SetRadical(vrRadical::Doublet);
             b.Around(c, 6, 3);
             return c;
         },
         3, 0, 3, false},
        {"benzene with delocalized bonds",
         [](MolBuilder& b) {
             for (int i = 0; i < 6; ++i)
                 b.Atom(6);
             for (int i = 0; i < 6; ++i)
                 b.Bond(i, (i + 1) % 6, vrBondCodes::Deloc);
             return 3;
         },
         4, 1, 3, false},
        {"pyrrole N with a substituent",
         [](MolBuilder& b) {
             const int n = FiveRing(b, 7);
             b.Bond(n, b.Atom(6));
             return n;
         },
         3, 0, 3, false},
        {"pyrrole N without a substituent", [](MolBuilder& b) { return FiveRing(b, 7); }, 3, 0, 3, false},
        {"furan O", [](MolBuilder& b) { return FiveRing(b, 8); }, 2, 0, 2, false},
        {"Na with two bonds",
         [](MolBuilder& b) {
             const int na = b.Atom(11);
             b.Around(na, 6, 2);
             return na;
         },
         2, 0, 2, true},
        {"Na with one bond",
         [](MolBuilder& b) {
             const int na = b.Atom(11);
             b.Around(na, 6, 1);
             return na;
         },
         1, 0, 1, false},
    };
    for (const ValenceCase& c : cases) {
        SCOPED_TRACE(c.drawing);
        MolBuilder b;
        const int atom = c.build(b);
        auto mol = b.Done();
        const vrVal& val = *mol->GetValenceInfo();
        if (c.expectedValence >= 0) {
            EXPECT_EQ(c.expectedValence, val.ExpectedValence(atom));
        }
        EXPECT_EQ(c.implicitH, val.NumImplicitHydrogens(atom));
        if (c.sumOfBondOrders >= 0) {
            EXPECT_EQ(c.sumOfBondOrders, val.SumOfBondOrders(atom));
        }
        EXPECT_EQ(c.nonStandard, val.AtomsWithNonStandardValence().IsMem(atom));
    }
}

// A delocalized bond counts one, plus one unit for the atom's share of the double bonds,
// except where the atom reads as pyrrole- or furan-like.
TEST(vrVal, DelocalizedBondsInTheSumOfBondOrders)
{
    struct Case {
        const char* drawing;
        int hetero;
        int storedOverride;
        int substituent;  // element, 0 for none
        int sum;
    };
    const Case cases[] = {
        {"thiophene S", 16, 0, 0, 2},
        {"S with override 4", 16, 5, 0, 3},
        {"S with override 6", 16, 7, 0, 3},
        {"boron with a substituent", 5, 0, 6, 3},
        {"nitrogen with a boron substituent", 7, 0, 5, 4},
        {"phosphorus with override 5 and a substituent", 15, 6, 6, 4},
        {"nitrogen whose override matches the sum", 7, 4, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawing);
        MolBuilder b;
        const int x = FiveRing(b, c.hetero);
        b.AtomAt(x).SetValenceOverride(c.storedOverride);
        if (c.substituent)
            b.Bond(x, b.Atom(c.substituent));
        auto mol = b.Done();
        EXPECT_EQ(c.sum, mol->GetValenceInfo()->SumOfBondOrders(x));
    }
}

TEST(vrVal, IronIsNeverNonStandardAndGetsNoHydrogens)
{
    for (int bonds = 0; bonds <= 7; ++bonds) {
        SCOPED_TRACE(bonds);
        MolBuilder b;
        const int fe = b.Atom(26);
        b.Around(fe, 6, bonds);
        auto mol = b.Done();
        const vrVal& val = *mol->GetValenceInfo();
        EXPECT_FALSE(val.AtomsWithNonStandardValence().IsMem(fe));
        EXPECT_EQ(0, val.NumImplicitHydrogens(fe));
    }
}

TEST(vrVal, OverrideThatSaysNothingNewIsRedundant)
{
    MolBuilder b;
    const int n = b.Atom(7);
    b.AtomAt(n).SetValenceOverride(4);
    b.Around(n, 6, 3);
    const int s = b.Atom(16);  // override 4 on sulfur with two bonds: a valence of its own
    b.AtomAt(s).SetValenceOverride(5);
    b.Around(s, 6, 2);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_EQ((std::vector<int>{n}), Members(val.AtomsNotNeedingValenceOverride()));
    EXPECT_EQ(0, val.NumImplicitHydrogens(n));
    EXPECT_EQ(2, val.NumImplicitHydrogens(s));
    EXPECT_EQ(4, val.ValenceInUse(s));
    EXPECT_EQ(4, val.ExpectedValence(s));
    EXPECT_TRUE(val.AtomsWithNonStandardValence().IsEmpty());
}

TEST(vrVal, DiboraneWithBridgingHydrogens)
{
    MolBuilder b;
    const int b0 = b.Atom(5);
    const int b1 = b.Atom(5);
    const int h2 = b.Atom(1);
    const int h3 = b.Atom(1);
    for (int h : {h2, h3}) {
        b.Bond(b0, h);
        b.Bond(b1, h);
    }
    b.Around(b0, 1, 2);
    b.Around(b1, 1, 2);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_EQ(2, val.ExpectedValence(h2));
    EXPECT_EQ(2, val.ExpectedValence(h3));
    EXPECT_EQ(4, val.ExpectedValence(b0));
    EXPECT_TRUE(val.AtomsWithNonStandardValence().IsEmpty());
    for (int a = 0; a < mol->GetNA(); ++a)
        EXPECT_EQ(0, val.NumImplicitHydrogens(a)) << a;
    EXPECT_EQ(4, val.NumHydrogenNeighbours(b0));
    EXPECT_EQ(6, val.HydrogenAtoms().Count());
    EXPECT_EQ(8, val.HydrogenBonds().Count());
    // Only hydrogens with a single neighbour are explicit hydrogens.
    EXPECT_EQ((std::vector<int>{4, 5, 6, 7}), Members(val.FeaturelessHydrogenAtoms()));
}

TEST(vrVal, HydrogenRecordsAreAbsentWithoutHydrogen)
{
    auto mol = Chain(2);
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_EQ(&vrSet::kNullSet, &val.HydrogenAtoms());
    EXPECT_EQ(&vrSet::kNullSet, &val.FeaturelessHydrogenAtoms());
    EXPECT_EQ(&vrSet::kNullSet, &val.AtomsWithNonStandardValence());
    EXPECT_EQ(3, val.NumImplicitHydrogens(0));
    EXPECT_EQ(4, val.CoordinationNumber(0));
}

TEST(vrVal, IndeterminateAtoms)
{
    MolBuilder b;
    const int any = b.Atom(220);
    const int c = b.Atom(6);
    b.Bond(any, c);
    const int p = b.Atom(6);
    const int q = b.Atom(7);
    b.Bond(p, q, vrBondCodes::Any);
    const int plain = b.Atom(8);
    b.Bond(q, plain);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_EQ((std::vector<int>{any, p, q}), Members(val.GetIndeterminateAtoms()));
    EXPECT_TRUE(val.AtomHasIndeterminateValence(any));
    EXPECT_FALSE(val.AtomHasIndeterminateValence(c));
    EXPECT_TRUE(val.IndeterminateImplicitHydrogensOnBond(1));
    EXPECT_FALSE(val.IndeterminateImplicitHydrogensOnBond(0));
    EXPECT_EQ(0, val.NumImplicitHydrogens(any)) << "a generic atom takes no hydrogens";

    mol->GetFlags().Set(vrMolFlags::HasOpenValences);
    for (int a = 0; a < mol->GetNA(); ++a)
        EXPECT_TRUE(val.AtomHasIndeterminateValence(a)) << a;
}

TEST(vrVal, QueryChargeAndElementCodesLeaveHydrogensOpen)
{
    MolBuilder b;
    const int flexible = b.Atom(6, 0, 0, kvrFlexibleCharge);
    const int anything = b.Atom(229);
    const int halogen = b.Atom(222);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_TRUE(val.IndeterminateImplicitHydrogensOnAtom(flexible));
    EXPECT_TRUE(val.IndeterminateImplicitHydrogensOnAtom(anything));
    EXPECT_FALSE(val.IndeterminateImplicitHydrogensOnAtom(halogen));
    EXPECT_EQ(1, val.NumImplicitHydrogens(halogen)) << "X stands for a halogen of valence 1";
}

TEST(vrVal, DrawnDativeBondCounts)
{
    MolBuilder b;
    const int n = b.Atom(7);
    const int bo = b.Atom(5);
    b.Bond(n, bo, vrBondCodes::Dative);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_EQ(1, val.NumActualDativeBondsFrom(n));
    EXPECT_EQ(0, val.NumActualDativeBondsTo(n));
    EXPECT_EQ(1, val.NumActualDativeBondsTo(bo));
    EXPECT_EQ(0, val.NumActualDativeBondsFrom(bo));
    // The donor reads as a cation, the acceptor as an anion: NH3->BH3.
    EXPECT_EQ(3, val.NumImplicitHydrogens(n));
    EXPECT_EQ(3, val.NumImplicitHydrogens(bo));
    EXPECT_TRUE(val.AtomsWithNonStandardValence().IsEmpty());
    for (int outside : {-1, 2, 1000}) {
        EXPECT_EQ(0, val.NumActualDativeBondsFrom(outside));
        EXPECT_EQ(0, val.NumActualDativeBondsTo(outside));
        EXPECT_EQ(0, val.NumDativeBondsFrom(outside));
        EXPECT_EQ(0, val.NumDativeBondsTo(outside));
    }
}

TEST(vrVal, TacitDativeBondFromAmmoniaToBorane)
{
    // H3N-BH3 drawn with a plain single bond and explicit hydrogens.
    MolBuilder b;
    const int n = b.Atom(7);
    const int bo = b.Atom(5);
    const int link = b.Bond(n, bo);
    b.Around(n, 1, 3);
    b.Around(bo, 1, 3);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_EQ(nullptr, val.GetDativeConversions()) << "nothing identified before it is asked for";
    EXPECT_EQ((std::vector<int>{link}), Members(val.BondsThatShouldBeDative()));
    EXPECT_EQ(1, val.NumDativeBondsFrom(n));
    EXPECT_EQ(1, val.NumDativeBondsTo(bo));
    EXPECT_EQ(0, val.NumActualDativeBondsFrom(n));
    EXPECT_EQ(0, val.DativeBondStyle());
    ASSERT_NE(nullptr, val.GetDativeConversions());
    EXPECT_EQ((std::multimap<int, int>{{n, bo}}), *val.GetDativeConversions());

    int defaultValence = -1;
    int isoElement = -1;
    EXPECT_EQ(6, val.GetIsovalentType(n, &defaultValence, &isoElement)) << "a donor N reads as carbon";
    EXPECT_EQ(4, defaultValence);
    EXPECT_EQ(6, isoElement);
    val.IdentifyTacitDativeBonds();  // runs once
    EXPECT_EQ(1, val.NumDativeBondsFrom(n));
}

TEST(vrVal, DonorsAndRecipients)
{
    MolBuilder b;
    const int n = b.Atom(7);
    const int bo = b.Atom(5);
    b.Bond(n, bo);
    b.Around(n, 6, 3);
    b.Around(bo, 6, 3);
    const int ether = b.Atom(8);  // an ether oxygen has no spare bond
    b.Around(ether, 6, 2);
    auto mol = b.Done();
    vrSet donors;
    vrSet recipients;
    EXPECT_TRUE(mol->GetValenceInfo()->IdentifyPossiblyDativeDonorsAndRecipients(donors, recipients, false));
    EXPECT_EQ((std::vector<int>{n}), Members(donors));
    EXPECT_EQ((std::vector<int>{bo}), Members(recipients));
}

TEST(vrVal, IsovalentType)
{
    MolBuilder b;
    const int oxide = b.Atom(8, 0, 0, -1);
    b.Bond(oxide, b.Atom(6));
    const int methyl = b.Atom(6);
    b.AtomAt(methyl).SetRadical(vrRadical::Doublet);
    b.Around(methyl, 1, 3);
    const int iron = b.Atom(26, 0, 0, 2);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    int defaultValence = -1;
    int isoElement = -1;
    EXPECT_EQ(9, val.GetIsovalentType(oxide, &defaultValence, &isoElement));
    EXPECT_EQ(1, defaultValence);
    EXPECT_EQ(7, val.GetIsovalentType(methyl, &defaultValence, &isoElement));
    EXPECT_EQ(6, isoElement) << "the radical shifts the answer, not the iso element";
    EXPECT_EQ(3, defaultValence);
    EXPECT_EQ(-1, val.GetIsovalentType(iron, nullptr, nullptr));
}

TEST(vrVal, SetValenceOverrideForImplicitHydrogenCount)
{
    auto mol = Chain(2);
    EXPECT_FALSE(mol->GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(mol.get(), 0, 3));
    EXPECT_EQ(0, mol->GetAtom(0)->GetValenceOverride());
    EXPECT_TRUE(mol->GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(mol.get(), 0, 1));
    EXPECT_EQ(3, mol->GetAtom(0)->GetValenceOverride()) << "one bond and one hydrogen, stored plus one";
    EXPECT_TRUE(mol->GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(mol.get(), 1, -4));
    EXPECT_EQ(2, mol->GetAtom(1)->GetValenceOverride());
    mol->Modified();
    EXPECT_EQ(1, mol->GetValenceInfo()->NumImplicitHydrogens(0));
    EXPECT_EQ(0, mol->GetValenceInfo()->NumImplicitHydrogens(1));
}

TEST(vrVal, AtomIsHeteroWithAdjacentDelocalizedBond)
{
    MolBuilder b;
    const int n = FiveRing(b, 7);
    auto mol = b.Done();
    const vrVal& val = *mol->GetValenceInfo();
    EXPECT_TRUE(val.AtomIsHeteroWithAdjacentDelocalizedBond(n));
    EXPECT_FALSE(val.AtomIsHeteroWithAdjacentDelocalizedBond(1)) << "carbon";
}

// Swapping two molecules moves the analysis with the atoms and bonds; what it found stays true.
TEST(vrVal, RepointingKeepsTheRecords)
{
    MolBuilder b;
    const int c = b.Atom(6);
    b.Around(c, 6, 5);
    b.Around(1, 1, 1);
    auto mol = b.Done();
    vrVal& val = *mol->GetValenceInfo();
    ASSERT_TRUE(val.AtomsWithNonStandardValence().IsMem(c));
    vrMolecule other(*mol);
    val.OnChangeParent(&other);
    EXPECT_EQ(&other, val.GetMolecule());
    EXPECT_TRUE(val.AtomsWithNonStandardValence().IsMem(c));
    EXPECT_EQ(1, val.HydrogenAtoms().Count());
    EXPECT_EQ(0, val.NumImplicitHydrogens(c));
}

TEST(vrVal, ChargeChangesValence)
{
    struct Case {
        int element, charge, valence;
        vrRadicalCode radical;
        int answer, change;
    };
    const Case cases[] = {
        {6, 0, 4, vrRadical::NoRadical, 1, 0},
        {6, 0, 3, vrRadical::Doublet, 1, -1},
        {6, 0, 2, vrRadical::Triplet, 1, -2},
        {6, 1, 3, vrRadical::NoRadical, 1, -1},
        {6, -1, 3, vrRadical::NoRadical, 1, -1},
        {6, -5, 3, vrRadical::NoRadical, 0, -5},
        {7, 1, 4, vrRadical::NoRadical, 1, 1},
        {7, -3, 0, vrRadical::NoRadical, 1, -3},
        {8, -1, 1, vrRadical::NoRadical, 1, -1},
        {8, 1, 3, vrRadical::Doublet, 1, 0},
        {17, -1, 0, vrRadical::NoRadical, 1, -1},
        {17, 1, 2, vrRadical::NoRadical, 1, 1},
        {17, 2, 1, vrRadical::NoRadical, 0, -2},
        {26, 2, 0, vrRadical::NoRadical, 0, -2},
        {6, kvrFlexibleCharge, 4, vrRadical::NoRadical, -1, 0},
        {230, 1, 0, vrRadical::NoRadical, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.element) + " charge " + std::to_string(c.charge));
        int change = 99;
        EXPECT_EQ(c.answer, vrChargeChangesValence(c.element, c.charge, c.valence, c.radical, change));
        EXPECT_EQ(c.change, change);
    }
}
