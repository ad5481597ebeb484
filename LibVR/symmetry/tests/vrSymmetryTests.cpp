#include "vrSymmetry.h"

#include "vrAlf.h"
#include "vrAtomCodes.h"
#include "vrColorManager.h"
#include "vrJsonMolecule.h"
#include "vrOrbits.h"
#include "vrRingInfo.h"
#include "vrSetArray.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoTestSupport.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"
#include "vrVal.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <random>
#include <set>

namespace {

class Symmetry : public ::testing::Test {
protected:
    PerceptionsInstalled m_installed;
};

std::vector<int> OrbitNumbers(const vrSymmetry& sym)
{
    std::vector<int> numbers;
    for (int a = 0; a < sym.GetStructure().GetNA(); ++a)
        numbers.push_back(sym.AtomsOrbitNumber(a));
    return numbers;
}

int NumClasses(const vrMolecule& mol, unsigned criteria = 0)
{
    vrSymmetry sym(mol, criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_TRUE(sym.Perceive());
    const std::vector<int> numbers = OrbitNumbers(sym);
    return static_cast<int>(std::set<int>(numbers.begin(), numbers.end()).size());
}

std::unique_ptr<vrSymmetry> Perceived(const vrMolecule& mol, unsigned criteria = 0, unsigned short version = 0)
{
    auto sym = std::make_unique<vrSymmetry>(mol, criteria, nullptr, nullptr, version,
                                            static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_TRUE(sym->Perceive());
    return sym;
}

TEST_F(Symmetry, TolueneClassesAndNumbers)
{
    auto mol = MolFromLine("Cc1ccccc1");
    auto sym = Perceived(*mol);
    EXPECT_TRUE(sym->IsPerceived());
    EXPECT_TRUE(sym->IsAvailable());
    EXPECT_FALSE(sym->TimedOut());
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1, 4, 1, 0}), OrbitNumbers(*sym));
    EXPECT_EQ(2, sym->EquivalentAtoms().Count());
    EXPECT_EQ(MakeSet(7, {2, 6}), sym->AtomsEquivalentTo(6));
    EXPECT_EQ(MakeSet(7, {0, 1, 4}), sym->UniqueAtoms());
    // The ring bonds pair up: ipso-ortho, ortho-meta, meta-para; the methyl bond stands alone.
    EXPECT_EQ(3, sym->EquivalentBonds().Count());
    EXPECT_EQ(sym->BondsOrbitNumber(1), sym->BondsOrbitNumber(6));
    EXPECT_EQ(sym->BondsOrbitNumber(2), sym->BondsOrbitNumber(5));
    EXPECT_EQ(sym->BondsOrbitNumber(3), sym->BondsOrbitNumber(4));
    EXPECT_EQ(3, sym->BondsOrbitNumber(0));

    // Version 0 is the default version.
    auto v31 = Perceived(*mol, 0, vrSymCanVers::kDefaultVersion);
    EXPECT_EQ(OrbitNumbers(*sym), OrbitNumbers(*v31));
}

TEST_F(Symmetry, OutOfRangeQueries)
{
    auto mol = MolFromLine("Cc1ccccc1");
    vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    // Before perception every number is -1.
    EXPECT_EQ(-1, sym.AtomsOrbitNumber(0));
    ASSERT_TRUE(sym.Perceive());
    EXPECT_TRUE(sym.Perceive());
    for (int i : {-1, 7, 1000}) {
        EXPECT_EQ(-1, sym.AtomsOrbitNumber(i)) << i;
        EXPECT_TRUE(sym.AtomsEquivalentTo(i).IsEmpty()) << i;
    }
    for (int i : {-1, 7}) {
        EXPECT_EQ(-1, sym.BondsOrbitNumber(i)) << i;
        EXPECT_TRUE(sym.BondsEquivalentTo(i).IsEmpty()) << i;
    }
    EXPECT_TRUE(sym.AtomsEquivalentTo(1).IsEmpty());  // a class of one
}

TEST_F(Symmetry, EmptyMolecule)
{
    vrMolecule mol;
    auto sym = Perceived(mol);
    EXPECT_TRUE(sym->IsAvailable());
    EXPECT_EQ(0, sym->EquivalentAtoms().Count());
    EXPECT_EQ(-1, sym->AtomsOrbitNumber(0));
    EXPECT_TRUE(sym->UniqueAtoms().IsEmpty());
    vrOrbits out;
    sym->CanonicalizeBySymmetry(out);
    EXPECT_EQ(0, out.NumOrbits());
}

// Atoms that could be stereocentres need the stereo steps, so those molecules are counted
// with atom stereo disregarded.
TEST_F(Symmetry, ClassCounts)
{
    const struct {
        const char* line;
        unsigned criteria;
        int classes;
    } cases[] = {
        {"Cc1ccccc1", 0, 5},
        {"C1CCC2CCCCC2C1", vrEquivalence::kAtomStereo, 3},  // decalin
        {"C1CCCCC12CCCCC2", vrEquivalence::kAtomStereo, 4},  // spiro[5.5]undecane
        {"C1CC1.C1CC1.C1CCCCC1", 0, 2},
        {"C1CCC1", 0, 1},
        // Soft passes alone would lose the sixth neighbour of each sulfur.
        {"FS(F)(F)(F)(F)CCS(F)(F)(F)(F)Cl", 0, 7},
        {"OC(=O)CC(=O)O", 0, 4},
    };
    for (const auto& c : cases) {
        auto mol = MolFromLine(c.line);
        EXPECT_EQ(c.classes, NumClasses(*mol, c.criteria)) << c.line;
    }
}

TEST_F(Symmetry, CagesByRingMembership)
{
    auto cubane = Build(Cubane());
    EXPECT_EQ(1, NumClasses(*cubane, vrEquivalence::kAtomStereo));
    auto cuneane = Build(Cuneane());
    vrSymmetry sym(*cuneane, vrEquivalence::kAtomStereo, nullptr, nullptr, 0,
                   static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(sym.Perceive());
    std::vector<int> sizes;
    for (int c = 0; c < sym.EquivalentAtoms().Count(); ++c)
        sizes.push_back(sym.EquivalentAtoms()[c].Count());
    std::sort(sizes.begin(), sizes.end());
    EXPECT_EQ((std::vector<int>{2, 2, 4}), sizes);
}

TEST_F(Symmetry, BondTypeCriteriaMakeKekuleAndDelocalizedRingsAlike)
{
    auto kekule = MolFromLine("CC1=CC=CC=C1");
    auto deloc = MolFromLine("Cc1ccccc1");
    EXPECT_EQ(OrbitNumbers(*Perceived(*kekule, vrEquivalence::kBondType)),
              OrbitNumbers(*Perceived(*deloc, vrEquivalence::kBondType)));
    EXPECT_EQ(OrbitNumbers(*Perceived(*kekule)), OrbitNumbers(*Perceived(*deloc)));
}

TEST_F(Symmetry, DelocalizedSystemsArePerceivedInTheirKekuleForm)
{
    const auto codes = [](const vrMolecule& mol) {
        std::string out;
        for (int b = 0; b < mol.GetNB(); ++b)
            out += static_cast<char>('0' + mol.GetBond(b)->GetCode());
        return out;
    };
    // Text, bond codes of the Kekule form where it is the only one ("" when the molecule stays
    // as drawn, "any" where there are several).
    const std::pair<const char*, const char*> cases[] = {
        {"c1cscc1", "21121"},
        {"O=c1cccc[nH]1", "21212111"},  // the nitrogen's hydrogen is an atom of its own here
        {"c1ccccc1", "any"},
        {"c1ccc2cccc2cc1", "any"},  // azulene: odd rings
        {"c1ccccc1C1=CC=CC=C1", "any"},
        {"c1cccc1", ""},  // no Kekule structure
        {"CC=C", ""},
    };
    for (const auto& [text, expected] : cases) {
        auto mol = MolFromLine(text);
        mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        const std::unique_ptr<vrMolecule> form = vrKekuleFormForIdentity(*mol);
        if (std::string(expected).empty()) {
            EXPECT_EQ(nullptr, form) << text;
            continue;
        }
        ASSERT_NE(nullptr, form) << text;
        // The form starts from copies of the molecule's connection table, neighbour sets and
        // rings: they are what it would have built for itself.
        {
            const vrMolecule fresh(*form);
            ASSERT_EQ(nullptr, fresh.PeekAdjInfo());
            for (int a = 0; a < mol->GetNA(); ++a) {
                EXPECT_EQ(fresh.GetAlphaSets()->AtomsOfAtoms()[a], form->GetAlphaSets()->AtomsOfAtoms()[a]) << text;
                EXPECT_EQ(fresh.GetAlphaSets()->BondsOfAtoms()[a], form->GetAlphaSets()->BondsOfAtoms()[a]) << text;
            }
            const vrRingInfo& own = *fresh.GetRingInfo(vrRingInfo::kPerceiveAll);
            const vrRingInfo& copied = *form->GetRingInfo(vrRingInfo::kPerceiveAll);
            ASSERT_EQ(own.GetNumRings(), copied.GetNumRings()) << text;
            for (int r = 0; r < own.GetNumRings(); ++r)
                EXPECT_EQ(own.GetRing(r).bonds, copied.GetRing(r).bonds) << text << " ring " << r;
            EXPECT_EQ(own.PerceivedRings(), copied.PerceivedRings()) << text;
        }
        if (std::string(expected) != "any") {
            EXPECT_EQ(expected, codes(*form)) << text;
        }
        // Every carbon of a delocalized system ends with one double bond; other bonds stay; the
        // atoms keep their hydrogens.
        std::vector<int> doubles(static_cast<size_t>(mol->GetNA()), 0);
        for (int b = 0; b < mol->GetNB(); ++b) {
            const vrBondCode was = mol->GetBond(b)->GetCode();
            const vrBondCode now = form->GetBond(b)->GetCode();
            if (was != vrBondCodes::Deloc) {
                EXPECT_EQ(was, now) << text << " bond " << b;
            }
            if (now == vrBondCodes::Double) {
                ++doubles[static_cast<size_t>(mol->GetBond(b)->GetAtom1())];
                ++doubles[static_cast<size_t>(mol->GetBond(b)->GetAtom2())];
            }
        }
        for (int a = 0; a < mol->GetNA(); ++a) {
            bool inSystem = false;
            for (int b = 0; b < mol->GetNB(); ++b)
                inSystem = inSystem ||
                    (mol->GetBond(b)->GetCode() == vrBondCodes::Deloc &&
                     (mol->GetBond(b)->GetAtom1() == a || mol->GetBond(b)->GetAtom2() == a));
            if (inSystem && mol->GetAtom(a)->GetElement() == 6) {
                EXPECT_EQ(1, doubles[static_cast<size_t>(a)]) << text << " atom " << a;
            }
            EXPECT_EQ(mol->GetValenceInfo()->NumImplicitHydrogens(a), form->GetValenceInfo()->NumImplicitHydrogens(a))
                << text << " atom " << a;
        }
        // Symmetry perceives and answers for the form.
        vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        ASSERT_TRUE(sym.Perceive());
        EXPECT_NE(mol.get(), &sym.GetStructure());
        EXPECT_EQ(codes(*form), codes(sym.GetStructure())) << text;
    }

    // A thiophene drawn delocalized and one drawn in Kekule form: one partition.
    auto deloc = MolFromLine("c1cscc1C");
    auto kekule = MolFromLine("C1=CSC=C1C");
    vrSymmetry one(*deloc, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    vrSymmetry two(*kekule, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(one.Perceive());
    ASSERT_TRUE(two.Perceive());
    EXPECT_EQ(OrbitNumbers(one), OrbitNumbers(two));
}

TEST_F(Symmetry, ColouringsKeepAtomsApart)
{
    auto mol = MolFromLine("Cc1ccccc1");
    vrSetArray colours(1, 7);
    colours[0] = MakeSet(7, {2});
    vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, &colours, nullptr);
    ASSERT_TRUE(sym.Perceive());
    // One ortho carbon coloured: nothing in the ring stays equivalent.
    EXPECT_EQ(0, sym.EquivalentAtoms().Count());

    // A rainbow of both ortho carbons sets them apart too, one colour at a time once nothing
    // else splits: the second colour comes first.
    vrColoringData both;
    vrSetArray rainbow(2, 7);
    rainbow[0] = MakeSet(7, {2});
    rainbow[1] = MakeSet(7, {6});
    both.AppendRainbow(rainbow);
    vrSymmetry sym2(*mol, 0, nullptr, nullptr, 0, &both, nullptr);
    ASSERT_TRUE(sym2.Perceive());
    EXPECT_EQ(0, sym2.EquivalentAtoms().Count());
}

TEST_F(Symmetry, EnhancedStereoKindsColourUnlessDisregarded)
{
    auto mol = MolFromLine("OCCCO");
    mol->GetAtom(0)->SetEnhancedStereoType(vrEnhancedStereo::Or);
    EXPECT_EQ(5, NumClasses(*mol));
    EXPECT_EQ(3, NumClasses(*mol, vrEquivalence::kEnhancedStereo));

    // Constraints colour the atoms they reference.
    auto constrained = MolFromLine("OCCCO");
    vrConstraint distance(vrConstraint::kDistancePointPoint);
    distance.SetBasis(0, 0);
    distance.SetBasis(1, 1);
    constrained->AddConstraint(distance);
    EXPECT_EQ(5, NumClasses(*constrained));
    EXPECT_EQ(3, NumClasses(*constrained, vrEquivalence::kConstraints));
}

TEST_F(Symmetry, SubsetsAndRedundantAtoms)
{
    auto mol = MolFromLine("C1CC1.C1CC1");
    auto sym = Perceived(*mol);
    ASSERT_EQ(1, sym->EquivalentAtoms().Count());
    EXPECT_EQ(MakeSet(6, {1, 2, 3, 4, 5}), sym->ComputeRedundantAtoms(true));
    EXPECT_EQ(MakeSet(6, {1, 2, 4, 5}), sym->ComputeRedundantAtoms(false));

    // A bond subset brings its atoms along.
    const vrSet atoms = MakeSet(6, {0});
    const vrSet bonds = MakeSet(6, {0, 1});
    vrSymmetry part(*mol, 0, &atoms, &bonds, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(part.Perceive());
    EXPECT_EQ(MakeSet(6, {0, 1, 2}), part.ReducedAtoms());
    EXPECT_EQ(-1, part.AtomsOrbitNumber(3));
    EXPECT_EQ(part.AtomsOrbitNumber(0), part.AtomsOrbitNumber(2));
}

TEST_F(Symmetry, CanonicalizationSplitsDownToSingleAtoms)
{
    auto mol = MolFromLine("C1CC1.C1CC1");
    auto sym = Perceived(*mol);
    vrOrbits out;
    sym->CanonicalizeBySymmetry(out);
    EXPECT_TRUE(out.IsDiscrete());
    // The fragment of the class's lowest atom stands last.
    EXPECT_LT(out.GetAtomsOrbit(3), out.GetAtomsOrbit(0));
    // The object's own classes stay.
    EXPECT_EQ(1, sym->EquivalentAtoms().Count());
    EXPECT_EQ(0, sym->AtomsOrbitNumber(5));
}

// The positions answer the discrete partition's cells, also when asked again and after the
// partition itself was asked for; the object's classes stay, whether asked for before or after.
TEST_F(Symmetry, CanonicalPositionsMatchTheDiscretePartition)
{
    // Two alike fragments (lifting), one symmetric ring (tie-breaking), one molecule that is
    // discrete already, and hydrogens outside the reduced atoms.
    for (const char* line : {"C1CC1.C1CC1", "c1ccccc1C(C)(C)C", "OCC(N)C(=O)Cl", "[CH3][CH3]"}) {
        SCOPED_TRACE(line);
        auto mol = MolFromLine(line);
        auto sym = Perceived(*mol);
        const std::vector<int> classes = OrbitNumbers(*sym);
        vrOrbits out;
        sym->CanonicalizeBySymmetry(out);
        ASSERT_TRUE(out.IsDiscrete());
        std::vector<int> expected(static_cast<size_t>(mol->GetNA()), -1);
        for (int a = 0; a < mol->GetNA(); ++a)
            if (out.GetAtomHandle(a) >= 0)
                expected[static_cast<size_t>(a)] = out.GetPosition(out.GetAtomHandle(a));
        for (int ask = 0; ask < 2; ++ask) {
            std::vector<int> positions;
            EXPECT_EQ(out.NumOrbits(), sym->CanonicalPositions(positions));
            EXPECT_EQ(expected, positions);
        }
        EXPECT_EQ(classes, OrbitNumbers(*sym));
        // Asked for its classes only afterwards, as a molecule's first code leaves the symmetry
        // it keeps: the same cells each time, then the classes and bond classes of a fresh one.
        auto later = Perceived(*mol);
        for (int ask = 0; ask < 2; ++ask) {
            std::vector<int> positions;
            EXPECT_EQ(out.NumOrbits(), later->CanonicalPositions(positions));
            EXPECT_EQ(expected, positions);
            vrOrbits again;
            later->CanonicalizeBySymmetry(again);
            ASSERT_TRUE(again.IsDiscrete());
            for (int a = 0; a < mol->GetNA(); ++a)
                EXPECT_EQ(expected[static_cast<size_t>(a)],
                          again.GetAtomHandle(a) >= 0 ? again.GetPosition(again.GetAtomHandle(a)) : -1);
        }
        EXPECT_EQ(classes, OrbitNumbers(*later));
        EXPECT_EQ(sym->AllEquivalentBonds(), later->AllEquivalentBonds());
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_EQ(sym->BondsOrbitNumber(b), later->BondsOrbitNumber(b)) << b;
    }
}

// Breaking ties on the partition itself (a symmetry made for one order) gives the cells a copy
// gives, and the discrete partition asked for afterwards is the one they were read from.
TEST_F(Symmetry, TieBreakingInPlaceGivesTheCellsOfACopy)
{
    for (const char* line : {"C1CC1.C1CC1", "c1ccccc1C(C)(C)C", "C[C@H]1CC[C@@H](C)CC1", "OCC(N)C(=O)Cl"}) {
        SCOPED_TRACE(line);
        auto mol = MolFromLine(line);
        auto copying = Perceived(*mol);
        auto inPlace = Perceived(*mol);
        inPlace->LetTieBreakingUseThePartition();
        std::vector<int> expected, positions;
        const int cells = copying->CanonicalPositions(expected);
        EXPECT_EQ(cells, inPlace->CanonicalPositions(positions));
        EXPECT_EQ(expected, positions);
        vrOrbits out;
        inPlace->CanonicalizeBySymmetry(out);
        ASSERT_TRUE(out.IsDiscrete());
        for (int a = 0; a < mol->GetNA(); ++a)
            EXPECT_EQ(expected[static_cast<size_t>(a)],
                      out.GetAtomHandle(a) >= 0 ? out.GetPosition(out.GetAtomHandle(a)) : -1);
        EXPECT_EQ(OrbitNumbers(*copying), OrbitNumbers(*inPlace));
    }
    // Bond classes come from the ripples as perceived: a copying symmetry asked only after
    // tie-breaking (which orders the centres again with ripples of its own) still gives a fresh
    // one's.
    for (const char* line :
         {"C[C@H]1CC[C@@H](C)CC1", "C[C@H](O)[C@@H](C)O", "OC(=O)/C=C/C(=O)O", "CC(C)(C)c1ccc(C)cc1"}) {
        SCOPED_TRACE(line);
        auto mol = MolFromLine(line);
        auto fresh = Perceived(*mol);
        auto copying = Perceived(*mol);
        std::vector<int> positions;
        copying->CanonicalPositions(positions);
        for (int b = 0; b < mol->GetNB(); ++b)
            EXPECT_EQ(fresh->BondsOrbitNumber(b), copying->BondsOrbitNumber(b)) << b;
        EXPECT_EQ(fresh->AllEquivalentBonds(), copying->AllEquivalentBonds());
        EXPECT_FALSE(fresh->AllEquivalentBonds().IsEmpty());
    }
    // One that broke its ties in place refuses them.
    auto mol = MolFromLine("C1CC1.C1CC1");
    auto fresh = Perceived(*mol);
    auto copying = Perceived(*mol);
    auto inPlace = Perceived(*mol);
    inPlace->LetTieBreakingUseThePartition();
    std::vector<int> positions;
    copying->CanonicalPositions(positions);
    inPlace->CanonicalPositions(positions);
    for (int b = 0; b < mol->GetNB(); ++b)
        EXPECT_EQ(fresh->BondsOrbitNumber(b), copying->BondsOrbitNumber(b)) << b;
    EXPECT_EQ(fresh->AllEquivalentBonds().Count(), 6);
    EXPECT_THROW(inPlace->EquivalentBonds(), std::logic_error);
    EXPECT_EQ(OrbitNumbers(*fresh), OrbitNumbers(*inPlace));
    // Told before it is perceived, as an order tells the symmetry it owns, it reads its atom
    // classes from the partition only when asked: before tie-breaking they are a fresh one's,
    // after it they are refused.
    for (const bool askFirst : {true, false}) {
        SCOPED_TRACE(askFirst);
        vrSymmetry told(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        told.LetTieBreakingUseThePartition();
        ASSERT_TRUE(told.Perceive());
        if (askFirst) {
            EXPECT_EQ(OrbitNumbers(*fresh), OrbitNumbers(told));
        }
        told.CanonicalPositions(positions);
        if (askFirst) {
            EXPECT_EQ(OrbitNumbers(*fresh), OrbitNumbers(told));
            EXPECT_EQ(fresh->AllEquivalentAtoms().Count(), told.AllEquivalentAtoms().Count());
        } else {
            EXPECT_THROW(told.EquivalentAtoms(), std::logic_error);
            EXPECT_THROW(told.AtomsOrbitNumber(0), std::logic_error);
        }
        EXPECT_THROW(told.EquivalentBonds(), std::logic_error);
    }
}

// A kept symmetry breaks its ties in its own partition; a time limit that stops it there puts the
// classes back, so that asking again without the limit gives a fresh symmetry's answer.
TEST_F(Symmetry, ATimeLimitInTieBreakingLeavesTheClasses)
{
    for (const char* line : {"OC1CCC(O)CC1", "C1CC1.C1CC1", "CC(C)(C)CC(C)(C)C", "C[C@H]1CC[C@@H](C)CC1"}) {
        SCOPED_TRACE(line);
        auto mol = MolFromLine(line);
        auto fresh = Perceived(*mol);
        std::vector<int> expected;
        const int cells = fresh->CanonicalPositions(expected);
        auto stopped = Perceived(*mol);
        const auto classes = OrbitNumbers(*stopped);
        compat::SetTickCountForTesting(1000);
        qkTimeout limit(10, false);
        compat::SetTickCountForTesting(100000);
        std::vector<int> positions;
        {
            vrMoleculeOrReaction::InstallTimeout guard;
            guard.Install(mol.get(), &limit, true);
            EXPECT_THROW(stopped->CanonicalPositions(positions), qkTimer::Timeout);
        }
        compat::SetTickCountForTesting(std::nullopt);
        EXPECT_EQ(classes, OrbitNumbers(*stopped));
        EXPECT_EQ(cells, stopped->CanonicalPositions(positions));
        EXPECT_EQ(expected, positions);
        vrOrbits out;
        stopped->CanonicalizeBySymmetry(out);
        ASSERT_TRUE(out.IsDiscrete());
        EXPECT_EQ(classes, OrbitNumbers(*stopped));
    }
}

TEST_F(Symmetry, FeaturelessHydrogensLeaveAndGetClassesOfTheirOwn)
{
    auto ethane = MolFromLine("[CH3][CH3]");
    ASSERT_EQ(8, ethane->GetNA());
    auto sym = Perceived(*ethane);
    EXPECT_EQ(MakeSet(8, {0, 4}), sym->ReducedAtoms());
    ASSERT_EQ(2, sym->EquivalentAtoms().Count());
    EXPECT_EQ(MakeSet(8, {0, 4}), sym->EquivalentAtoms()[0]);
    EXPECT_EQ(MakeSet(8, {1, 2, 3, 5, 6, 7}), sym->EquivalentAtoms()[1]);
    EXPECT_TRUE(sym->UniqueAtoms().IsEmpty());
    const int cc = 3;  // bonds: three C-H, C-C, three C-H
    ASSERT_EQ(vrBondCodes::Single, ethane->GetBond(cc)->GetCode());
    ASSERT_EQ(4, ethane->GetBond(cc)->GetAtom2());
    EXPECT_TRUE(sym->BondsEquivalentTo(cc).IsEmpty());
    ASSERT_EQ(1, sym->EquivalentBonds().Count());
    EXPECT_EQ(6, sym->EquivalentBonds()[0].Count());

    // Two waters: both oxygens and all four hydrogens are equivalent.
    auto water = MolFromLine("[OH2].[OH2]");
    auto w = Perceived(*water);
    EXPECT_EQ(MakeSet(6, {0, 3}), w->ReducedAtoms());
    ASSERT_EQ(2, w->EquivalentAtoms().Count());
    EXPECT_EQ(MakeSet(6, {1, 2, 4, 5}), w->EquivalentAtoms()[1]);
    EXPECT_EQ(MakeSet(6, {2, 3, 4, 5}), w->ComputeRedundantAtoms(true));
    EXPECT_EQ(MakeSet(6, {2, 5}), w->ComputeRedundantAtoms(false));
    vrOrbits out;
    w->CanonicalizeBySymmetry(out);
    ASSERT_EQ(2, out.NumOrbits());
    EXPECT_EQ(MakeSet(6, {3}), out.GetOrbit(0));
    EXPECT_EQ(MakeSet(6, {0}), out.GetOrbit(1));
}

TEST_F(Symmetry, FailuresLeaveTheObjectUnperceived)
{
    // Tautomeric criteria wait for the tautomer regions, whose service is not installed: the
    // caller hears so, and the object stays unperceived.
    auto mol = MolFromLine("CC");
    vrSymmetry sym(*mol, vrEquivalence::kTautomeric, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr),
                   nullptr);
    const ThrownError e = CatchVrErr([&] { sym.Perceive(); });
    EXPECT_EQ(2210, e.code);
    EXPECT_EQ("Program error: tautomer analysis is not available", e.text);
    EXPECT_FALSE(sym.IsPerceived());
    EXPECT_FALSE(sym.TimedOut());
    EXPECT_FALSE(sym.IsAvailable());
}

TEST_F(Symmetry, ExpiredLimitTimesOut)
{
    auto mol = MolFromLine("Cc1ccccc1");
    mol->GetRingInfo(0);
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(10, false);
    compat::SetTickCountForTesting(100000);
    vrSymmetry sym(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    vrMoleculeOrReaction::InstallTimeout guard;
    guard.Install(mol.get(), &limit, true);
    EXPECT_FALSE(sym.Perceive());
    EXPECT_TRUE(sym.TimedOut());
    EXPECT_FALSE(sym.IsPerceived());
    EXPECT_FALSE(sym.IsAvailable());
    compat::SetTickCountForTesting(std::nullopt);
}

TEST_F(Symmetry, DoubleBondStereoDisregardedMakesEveryCandidateFalse)
{
    // trans-2-butene drawn in a zigzag.
    auto mol = Drawn({{6, 0, 0}, {6, 0.87, 0.5}, {6, 1.73, 0}, {6, 2.6, 0.5}}, {{0, 1}, {1, 2, 2}, {2, 3}});
    vrSymmetry free(*mol, vrEquivalence::kBondStereo, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr),
                    nullptr);
    ASSERT_TRUE(free.Perceive());
    EXPECT_EQ(MakeSet(3, {1}), free.FalseStereoDoubleBonds());
    EXPECT_EQ(free.AtomsOrbitNumber(0), free.AtomsOrbitNumber(3));
    EXPECT_EQ(free.AtomsOrbitNumber(1), free.AtomsOrbitNumber(2));
    EXPECT_TRUE(free.FalseTetrahedralStereoAtoms().IsEmpty());

    // Counted, it is a stereo double bond whose configuration changes nothing here.
    vrSymmetry counted(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    ASSERT_TRUE(counted.Perceive());
    EXPECT_TRUE(counted.FalseStereoDoubleBonds().IsEmpty());
    EXPECT_EQ(counted.AtomsOrbitNumber(0), counted.AtomsOrbitNumber(3));
    EXPECT_EQ(counted.AtomsOrbitNumber(1), counted.AtomsOrbitNumber(2));
}

TEST_F(Symmetry, IncompleteRingsGiveNoClasses)
{
    // A ring build cut short by its time limit leaves incomplete ring information behind.
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(1000, false);
    compat::SetTickCountForTesting(1600);
    struct Limited : vrRingInfo {
        Limited(const vrAdj& adj, int type, qkTimeout_Base* limit)
            : vrRingInfo(adj, type)
            , m_limit(limit)
        {
        }
        void Build() override { vrRingInfo::Build(m_limit); }
        qkTimeout_Base* m_limit;
    };
    auto previous = vrServices::Rings().Install(
        [&](const vrAdj& adj, int type) { return std::make_unique<Limited>(adj, type, &limit); });
    auto mol = Build(Naphthalene());
    EXPECT_THROW(mol->GetRingInfo(vrRingInfo::kPerceiveAll), qkTimer::Timeout);
    vrServices::Rings().Install(previous);
    ASSERT_FALSE(mol->GetRingInfo(vrRingInfo::kPerceiveAll)->IsComplete());

    // Under the limit that cut it, the perception times out too; under another it just fails.
    vrSymmetry timed(*mol, vrEquivalence::kAtomStereo, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr),
                     nullptr);
    {
        vrMoleculeOrReaction::InstallTimeout guard;
        guard.Install(mol.get(), &limit, true);
        EXPECT_FALSE(timed.Perceive());
        EXPECT_TRUE(timed.TimedOut());
    }
    vrSymmetry failed(*mol, vrEquivalence::kAtomStereo, nullptr, nullptr, 0,
                      static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_FALSE(failed.Perceive());
    EXPECT_FALSE(failed.TimedOut());
    EXPECT_FALSE(failed.IsPerceived());
    compat::SetTickCountForTesting(std::nullopt);
}

}  // namespace

namespace {

// The molecule's cache, with a factory that counts what it builds for each molecule (a Kekule
// form asks for its own).
class SymmetryCache : public ::testing::Test {
protected:
    SymmetryCache()
        : m_previous(vrServices::Symmetry().Install(nullptr))
    {
        vrInstallSymmetryPerception();
        auto real = vrServices::Symmetry().Install(nullptr);
        vrServices::Symmetry().Install([this, real](const vrMolecule& mol, unsigned options, unsigned short version) {
            ++m_built[&mol];
            return real(mol, options, version);
        });
    }
    ~SymmetryCache() override { vrServices::Symmetry().Install(std::move(m_previous)); }

    int Built(const vrMolecule& mol) { return m_built[&mol]; }

    PerceptionsInstalled m_installed;
    vrService<std::unique_ptr<vrSymmetry>(const vrMolecule&, unsigned, unsigned short)>::Factory m_previous;
    std::map<const vrMolecule*, int> m_built;
};

TEST_F(SymmetryCache, OneObjectPerKeyUntilTheCoordinatesChange)
{
    auto mol = MolFromLine("Cc1ccccc1");
    vrSymmetry* sym = mol->GetSymmetry(0, 0);
    ASSERT_NE(nullptr, sym);
    EXPECT_TRUE(sym->IsAvailable());
    EXPECT_EQ((std::vector<int>{2, 3, 0, 1, 4, 1, 0}), OrbitNumbers(*sym));
    // Reaction centres do not count outside a reaction: the same object.
    EXPECT_EQ(sym, mol->GetSymmetry(vrEquivalence::kReactionCenters, 0));
    EXPECT_EQ(1, Built(*mol));
    // The ring is perceived in its Kekule form, whose own kept symmetry is the same perception:
    // the form's stereo perception and the molecule's code share it.
    const std::shared_ptr<const vrMolecule> form = vrIdentityForm(*mol);
    ASSERT_NE(nullptr, form);
    EXPECT_EQ(&sym->EquivalentAtoms(), &form->GetSymmetry(0, 0)->EquivalentAtoms());
    EXPECT_EQ(1, Built(*form));
    mol->GetSymmetry(vrEquivalence::kBondType, 0);
    EXPECT_EQ(2, Built(*mol));
    EXPECT_EQ(2, Built(*form));

    const vrAromaticityInfo* aromaticity = mol->GetAromaticityInfo();
    const vrSet* aromatic = &mol->GetAromaticBonds();
    mol->OnChangeCoords();
    EXPECT_TRUE(mol->GetSymmetry(0, 0)->IsAvailable());
    EXPECT_EQ(3, Built(*mol));
    EXPECT_NE(form, vrIdentityForm(*mol));
    EXPECT_EQ(aromaticity, mol->GetAromaticityInfo());
    EXPECT_EQ(aromatic, &mol->GetAromaticBonds());
}

TEST_F(SymmetryCache, TimedOutPerceptionsAreCachedAndMissingServicesReportedEachTime)
{
    // A perception that needs a service nobody installed is no result to keep: each request
    // reports the missing service.
    auto tautomeric = MolFromLine("CC");
    for (int ask = 0; ask < 2; ++ask) {
        const ThrownError e = CatchVrErr([&] { tautomeric->GetSymmetry(vrEquivalence::kTautomeric, 0); });
        EXPECT_EQ(2210, e.code);
        EXPECT_EQ("Program error: tautomer analysis is not available", e.text);
    }
    EXPECT_EQ(2, Built(*tautomeric));

    // Under a limit that has run out the object times out, and stays.
    auto mol = MolFromLine("Cc1ccccc1");
    mol->GetGraphicalStereo();
    compat::SetTickCountForTesting(1000);
    qkTimeout limit(10, false);
    compat::SetTickCountForTesting(100000);
    vrSymmetry* timedOut = nullptr;
    {
        vrMoleculeOrReaction::InstallTimeout guard;
        guard.Install(mol.get(), &limit, true);
        timedOut = mol->GetSymmetry(0, 0);
        // Asked again under the molecule's limit, the shared perception runs under it on the form.
        ASSERT_NE(nullptr, timedOut);
        EXPECT_FALSE(timedOut->Perceive());
    }
    compat::SetTickCountForTesting(std::nullopt);
    ASSERT_NE(nullptr, timedOut);
    EXPECT_TRUE(timedOut->TimedOut());
    EXPECT_FALSE(timedOut->IsAvailable());
    EXPECT_EQ(timedOut, mol->GetSymmetry(0, 0));
    EXPECT_EQ(1, Built(*mol));
    // The limit ran on the Kekule form, whose kept object is the one that timed out.
    EXPECT_TRUE(vrIdentityForm(*mol)->GetSymmetry(0, 0)->TimedOut());
}

}  // namespace

namespace {

// A drawing of the fixture sets: coordinates (the 2D drawing of a 3D record when asked) and the
// drawn marks of its bonds.
std::unique_ptr<vrMolecule> DrawingFromJson(const nlohmann::json& record, bool secondDrawing)
{
    std::unique_ptr<vrMolecule> mol = MoleculeFromJson(record);
    int i = 0;
    if (secondDrawing)
        for (const auto& a : record.at("atoms"))
            mol->GetAtom(i++)->SetPos(vrPoint3D(a.at("x2").get<double>(), a.at("y2").get<double>(), 0.0));
    i = 0;
    for (const auto& b : record.at("bonds"))
        mol->GetBond(i++)->SetGStereo(b.at("drawn").get<int>());
    mol->Modified();
    return mol;
}

// Our classes against an independent toolkit's ranks (tools/fixtures/make_symmetry_fixtures.py):
// atoms it tells apart must be apart here. Ours may be finer where ring-membership codes work
// (three or more smallest rings) and where a double bond that is not stereogenic keeps its
// ripples (the substituents of its symmetric end stand cis and trans to the other end, which
// the toolkit ignores). Hydrogens left out of the reduced structure take classes through their
// neighbour: those on the members of a class form one class, those on an atom that stands
// alone are numbered one by one, which the toolkit does not do.
void ExpectClassesLike(const vrSymmetry& sym, const std::vector<int>& ranks, const std::string& name)
{
    const vrMolecule& mol = sym.GetStructure();
    ASSERT_EQ(static_cast<size_t>(mol.GetNA()), ranks.size()) << name;
    const vrSet& reduced = sym.ReducedAtoms();
    bool finer = false;
    for (int i = 0; i < mol.GetNA(); ++i)
        for (int j = i + 1; j < mol.GetNA(); ++j) {
            const bool ours = sym.AtomsOrbitNumber(i) == sym.AtomsOrbitNumber(j);
            const bool theirs = ranks[static_cast<size_t>(i)] == ranks[static_cast<size_t>(j)];
            EXPECT_FALSE(ours && !theirs) << name << " atoms " << i << ", " << j;
            if (ours || !theirs)
                continue;
            if (!reduced.IsMem(i) && !reduced.IsMem(j)) {
                const int n = mol.Alpha_AA(i).NextMem(-1);
                EXPECT_EQ(n, mol.Alpha_AA(j).NextMem(-1)) << name << " hydrogens " << i << ", " << j;
                EXPECT_TRUE(sym.AtomsEquivalentTo(n).IsEmpty()) << name << " hydrogens " << i << ", " << j;
                continue;
            }
            finer = true;
        }
    if (finer) {
        EXPECT_TRUE(mol.GetRingInfo(0)->RingsOfType(vrRingInfo::kSSSR).Count() >= 3 ||
                    !sym.FalseStereoDoubleBonds().IsEmpty())
            << name;
    }
}

struct ReferenceSet {
    const char* molecules;
    const char* reference;
    const char* key;
    unsigned criteria;
    enum Reading { kRecord, kDrawn, kSecondDrawing } reading;
};

class SymmetryReference : public ::testing::TestWithParam<ReferenceSet> {
protected:
    PerceptionsInstalled m_installed;
};

nlohmann::json LoadJson(const std::string& file)
{
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/" + file);
    return nlohmann::json::parse(in);
}

TEST_P(SymmetryReference, ClassesMatch)
{
    vrEnsureElementTable();
    const ReferenceSet& set = GetParam();
    const nlohmann::json records = LoadJson(set.molecules);
    const nlohmann::json reference = LoadJson(set.reference);
    ASSERT_EQ(records.size(), reference.size());
    for (size_t m = 0; m < records.size(); ++m) {
        const std::string name = records[m].at("name").get<std::string>();
        const std::unique_ptr<vrMolecule> mol = set.reading == ReferenceSet::kRecord
            ? MoleculeFromJson(records[m])
            : DrawingFromJson(records[m], set.reading == ReferenceSet::kSecondDrawing);
        vrSymmetry sym(*mol, set.criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        ASSERT_TRUE(sym.Perceive()) << name;
        ExpectClassesLike(sym, reference[m].at(set.key).get<std::vector<int>>(), name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SymmetryReference,
    ::testing::Values(
        // Stereo disregarded.
        ReferenceSet{"rings_first200.json", "symmetry_first200.json", "ranks",
                     vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo, ReferenceSet::kRecord},
        // Double bonds as drawn, centres unspecified.
        ReferenceSet{"rings_first200.json", "symmetry_first200.json", "stereoRanks", 0, ReferenceSet::kRecord},
        // Explicit hydrogens, stereo from 3D coordinates.
        ReferenceSet{"rings_cdk2.json", "symmetry_cdk2.json", "stereoRanks", 0, ReferenceSet::kRecord},
        // The same configurations from 3D coordinates and from wedged drawings.
        ReferenceSet{"stereo_smiles.json", "symmetry_smiles.json", "stereoRanks", 0, ReferenceSet::kRecord},
        ReferenceSet{"stereo_smiles.json", "symmetry_smiles.json", "stereoRanks", 0, ReferenceSet::kSecondDrawing},
        ReferenceSet{"symmetry_stereo.json", "symmetry_stereo.json", "stereoRanks", 0, ReferenceSet::kDrawn}));

}  // namespace

namespace {

// The discrete partition for canonical order as a graph: the elements in that order and the
// bonds between positions (bonds of alternating rings all alike, as symmetry reads them).
std::string CanonicalGraph(vrSymmetry& sym)
{
    const vrMolecule& mol = sym.GetStructure();
    vrOrbits out;
    sym.CanonicalizeBySymmetry(out);
    std::vector<int> position(static_cast<size_t>(mol.GetNA()), -1);
    std::string graph;
    for (int p = 0; p < out.NumOrbits(); ++p) {
        const int atom = out.GetOrbit(p).NextMem(-1);
        position[static_cast<size_t>(atom)] = p;
        graph += std::to_string(mol.GetAtom(atom)->GetElement()) + " ";
    }
    std::vector<std::array<int, 3>> bonds;
    for (int b = 0; b < mol.GetNB(); ++b) {
        int x = position[static_cast<size_t>(mol.GetBond(b)->GetAtom1())];
        int y = position[static_cast<size_t>(mol.GetBond(b)->GetAtom2())];
        if (x < 0 || y < 0)
            continue;
        bonds.push_back(
            {std::min(x, y), std::max(x, y), mol.IsBondCyclicallyAlternating(b) ? -1 : mol.GetBond(b)->GetCode()});
    }
    std::sort(bonds.begin(), bonds.end());
    for (const auto& b : bonds)
        graph += std::to_string(b[0]) + "-" + std::to_string(b[1]) + ":" + std::to_string(b[2]) + " ";
    return graph;
}

// Classes, the stereo sets and the discrete partition for canonical order must not depend on how
// the atoms and bonds are numbered.
class SymmetryRenumbering : public ::testing::TestWithParam<std::pair<const char*, unsigned>> {
protected:
    PerceptionsInstalled m_installed;
};

TEST_P(SymmetryRenumbering, NothingDependsOnTheNumbering)
{
    vrEnsureElementTable();
    const unsigned criteria = GetParam().second;
    std::mt19937 random(20250101);
    for (const auto& record : LoadJson(GetParam().first)) {
        const std::string name = record.at("name").get<std::string>();
        const std::unique_ptr<vrMolecule> molecule = MoleculeFromJson(record);
        const vrMolecule& mol = *molecule;
        vrSymmetry sym(mol, criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
        ASSERT_TRUE(sym.Perceive()) << name;
        const std::string graph = CanonicalGraph(sym);
        for (int round = 0; round < 3; ++round) {
            std::vector<int> to;
            const std::unique_ptr<vrMolecule> other = Renumbered(mol, random, to);
            vrSymmetry again(*other, criteria, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr),
                             nullptr);
            ASSERT_TRUE(again.Perceive()) << name;
            for (int i = 0; i < mol.GetNA(); ++i) {
                const size_t x = static_cast<size_t>(i);
                ASSERT_EQ(sym.FalseTetrahedralStereoAtoms().IsMem(i), again.FalseTetrahedralStereoAtoms().IsMem(to[x]))
                    << name << " atom " << i;
                ASSERT_EQ(sym.UnspecifiedButCapableStereoAtoms().IsMem(i),
                          again.UnspecifiedButCapableStereoAtoms().IsMem(to[x]))
                    << name << " atom " << i;
                for (int j = i + 1; j < mol.GetNA(); ++j)
                    ASSERT_EQ(sym.AtomsOrbitNumber(i) == sym.AtomsOrbitNumber(j),
                              again.AtomsOrbitNumber(to[x]) == again.AtomsOrbitNumber(to[static_cast<size_t>(j)]))
                        << name << " atoms " << i << ", " << j;
            }
            ASSERT_EQ(graph, CanonicalGraph(again)) << name << " round " << round;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, SymmetryRenumbering,
    ::testing::Values(std::make_pair("rings_first200.json", 0u),
                      std::make_pair("rings_first200.json",
                                     unsigned(vrEquivalence::kAtomStereo | vrEquivalence::kBondStereo)),
                      std::make_pair("rings_cdk2.json", 0u), std::make_pair("stereo_smiles.json", 0u)));

}  // namespace

namespace {

// The small drawn molecules of the stereo cases.
class SymmetryStereo : public ::testing::Test {
protected:
    SymmetryStereo()
    {
        vrEnsureElementTable();
        for (const auto& record : LoadJson("symmetry_stereo.json"))
            m_records[record.at("name").get<std::string>()] = record;
    }

    std::unique_ptr<vrMolecule> Molecule(const std::string& name)
    {
        EXPECT_EQ(1u, m_records.count(name)) << name;
        return DrawingFromJson(m_records[name], false);
    }

    PerceptionsInstalled m_installed;
    std::map<std::string, nlohmann::json> m_records;
};

bool Alike(const vrSymmetry& sym, int a, int b)
{
    return sym.AtomsOrbitNumber(a) >= 0 && sym.AtomsOrbitNumber(a) == sym.AtomsOrbitNumber(b);
}

TEST_F(SymmetryStereo, CentresRelatedByRotationStayAlikeMirrorImagesSplit)
{
    constexpr unsigned kCentres = vrEquivalence::kAtomStereo;
    constexpr unsigned kDoubleBonds = vrEquivalence::kBondStereo;
    const struct {
        const char* name;
        int a, b;
        bool alike;
        unsigned disregard;
    } cases[] = {
        {"(2R,3R)-2,3-dibromobutane", 1, 3, true, kCentres},
        {"meso-2,3-dibromobutane", 1, 3, false, kCentres},
        {"(2R,4R)-pentane-2,4-diol", 1, 4, true, kCentres},
        {"meso-pentane-2,4-diol", 1, 4, false, kCentres},
        {"trans-1,2-dimethylcyclohexane", 0, 7, true, kCentres},  // the methyl carbons
        {"cis-1,2-dimethylcyclohexane", 0, 7, false, kCentres},
        {"trans-1,4-dimethylcyclohexane", 1, 4, true, kCentres},
        {"cis-1,4-dimethylcyclohexane", 1, 4, true, kCentres},
        // The middle centre is stereogenic between mirror-image neighbours, which split.
        {"meso-2,3,4-trihydroxyglutaric acid", 3, 7, false, kCentres},
        // Configurations of double bonds.
        {"(E)-but-2-ene", 0, 3, true, kDoubleBonds},
        {"(E,E)-hexa-2,4-diene", 0, 5, true, kDoubleBonds},
        {"(E,Z)-hexa-2,4-diene", 0, 5, false, kDoubleBonds},
    };
    for (const auto& c : cases) {
        auto mol = Molecule(c.name);
        auto sym = Perceived(*mol);
        EXPECT_EQ(c.alike, Alike(*sym, c.a, c.b)) << c.name;
        EXPECT_TRUE(sym->FalseTetrahedralStereoAtoms().IsEmpty()) << c.name;
        EXPECT_TRUE(sym->FalseStereoDoubleBonds().IsEmpty()) << c.name;

        // Stereo disregarded (atom stereo for the centres, bond stereo for the double bonds):
        // configurations count for nothing.
        auto free = Perceived(*mol, c.disregard);
        EXPECT_TRUE(Alike(*free, c.a, c.b)) << c.name;
        EXPECT_TRUE(free->FalseTetrahedralStereoAtoms().IsEmpty()) << c.name;
        EXPECT_TRUE(free->UnspecifiedButCapableStereoAtoms().IsEmpty()) << c.name;
    }
}

TEST_F(SymmetryStereo, CentresThatAreNotStereogenic)
{
    // A wedge on a centre with two alike substituents: false, and its substituents stay alike.
    auto propanol = Molecule("isopropanol drawn with a wedge");
    auto sym = Perceived(*propanol);
    EXPECT_EQ(MakeSet(4, {1}), sym->FalseTetrahedralStereoAtoms());
    EXPECT_TRUE(Alike(*sym, 0, 2));

    // A spiro centre is false when one ring is symmetric about it (the cyclohexanone); when
    // each ring is unsymmetric it stays stereogenic though its neighbours form two alike pairs.
    auto symmetric = Molecule("spiro ring symmetric about the centre");
    EXPECT_EQ(MakeSet(12, {4}), Perceived(*symmetric)->FalseTetrahedralStereoAtoms());
    auto alike = Molecule("spiro rings alike, each unsymmetric");
    auto spiro = Perceived(*alike);
    EXPECT_TRUE(spiro->FalseTetrahedralStereoAtoms().IsEmpty());
    EXPECT_TRUE(Alike(*spiro, 5, 6));  // the ring neighbours pair up across the rings
    EXPECT_TRUE(Alike(*spiro, 3, 10));
    auto flat = Molecule("spiro drawn flat, rings alike");
    EXPECT_TRUE(Perceived(*flat)->UnspecifiedButCapableStereoAtoms().IsMem(4));
    EXPECT_TRUE(Perceived(*flat, vrEquivalence::kAtomStereo)->UnspecifiedButCapableStereoAtoms().IsEmpty());

    // Unspecified centres: 2-butanol's is capable; drawn, it is specified and true.
    auto butanol = MolFromLine("CC(O)CC");
    EXPECT_EQ(MakeSet(5, {1}), Perceived(*butanol)->UnspecifiedButCapableStereoAtoms());
    auto drawn = Molecule("(R)-2-butanol");
    auto r = Perceived(*drawn);
    EXPECT_TRUE(r->UnspecifiedButCapableStereoAtoms().IsEmpty());
    EXPECT_TRUE(r->FalseTetrahedralStereoAtoms().IsEmpty());
}

TEST_F(SymmetryStereo, DoubleBondsDrawnEitherWay)
{
    // Unspecified but stereogenic: not false, ends still alike.
    auto butene = Molecule("but-2-ene drawn either way");
    auto sym = Perceived(*butene);
    EXPECT_TRUE(sym->FalseStereoDoubleBonds().IsEmpty());
    EXPECT_TRUE(Alike(*sym, 0, 3));
    EXPECT_TRUE(Alike(*sym, 1, 2));

    // One end symmetric: false, and furnished with a configuration that sets the methyls of
    // that end apart (one stands cis to the other end's methyl, one trans).
    auto methylbutene = Molecule("2-methylbut-2-ene drawn either way");
    auto false1 = Perceived(*methylbutene);
    EXPECT_EQ(MakeSet(4, {1}), false1->FalseStereoDoubleBonds());
    EXPECT_FALSE(Alike(*false1, 3, 4));
    auto oxime = Molecule("benzophenone oxime");
    auto false2 = Perceived(*oxime);
    EXPECT_TRUE(false2->FalseStereoDoubleBonds().IsMem(1));
    EXPECT_FALSE(Alike(*false2, 3, 9));  // the ipso carbons

    // Double-bond stereo disregarded: every candidate is false, nothing is set apart.
    auto free = Perceived(*methylbutene, vrEquivalence::kBondStereo);
    EXPECT_EQ(MakeSet(4, {1}), free->FalseStereoDoubleBonds());
    EXPECT_TRUE(Alike(*free, 3, 4));
    auto hexadiene = Molecule("(E,Z)-hexa-2,4-diene");
    EXPECT_EQ(MakeSet(5, {1, 3}), Perceived(*hexadiene, vrEquivalence::kBondStereo)->FalseStereoDoubleBonds());
}

// Sequencing keeps the parity of the arrangement: the result is an even permutation of the
// input slots.
bool EvenPermutation(const int from[4], const int to[4])
{
    int p[4];
    bool used[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 4; ++k)
            if (!used[k] && from[k] == to[i]) {
                p[i] = k;
                used[k] = true;
                break;
            }
    int swaps = 0;
    for (int i = 0; i < 4; ++i)
        while (p[i] != i) {
            std::swap(p[i], p[p[i]]);
            ++swaps;
        }
    return swaps % 2 == 0;
}

// A centre with two substituents of one class skips its stereo trial on the strength of this:
// however the classes fall, sequencing counts such a pair as a tie.
TEST(SymmetryTetSequence, AnyTwoAlikeSubstituentsMakeATie)
{
    for (int count = 2; count <= 4; ++count)
        for (int code = 0; code < 256; ++code) {
            int classes[4];
            int c = code;
            for (int i = 0; i < 4; ++i, c /= 4)
                classes[i] = i < count ? c % 4 : -1;
            if (count < 4 && code >= (1 << (2 * count)))
                continue;
            bool pair = false;
            for (int i = 0; i < count; ++i)
                for (int j = i + 1; j < count; ++j)
                    pair = pair || classes[i] == classes[j];
            vrTetSequence q;
            for (int i = 0; i < 4; ++i) {
                q.slots[i] = classes[i] < 0 ? -1 : 10 + i;
                q.classes[i] = classes[i];
            }
            vrSequenceTetSlots(q, false, count);
            EXPECT_EQ(pair, q.degeneracy >= 1)
                << count << " substituents of classes " << classes[0] << " " << classes[1] << " " << classes[2];
        }
}

// A stereocentre trial stops once its centre is untied, on the strength of this: splitting
// classes (in their order, as refinement does) never adds to a centre's degeneracy, whatever
// its slots hold and whether it is axial.
TEST(SymmetryTetSequence, SplittingClassesNeverAddsDegeneracy)
{
    auto degeneracy = [](const int slots[4], const int classes[4], bool axial, int count) {
        vrTetSequence q;
        for (int i = 0; i < 4; ++i) {
            q.slots[i] = slots[i];
            q.classes[i] = slots[i] < 0 ? -1 : classes[i];
        }
        vrSequenceTetSlots(q, axial, count);
        return q.degeneracy;
    };
    for (int axial = 0; axial < 2; ++axial)
        for (int held = 1; held < 16; ++held) {
            int slots[4], count = 0;
            for (int i = 0; i < 4; ++i) {
                slots[i] = (held >> i & 1) ? 10 + i : -1;
                count += slots[i] >= 0;
            }
            // Plain centres hold their substituents first, or leave slot 3 empty with three.
            const bool plainLayout = count == 4 || (count == 3 && slots[3] < 0) || held == (1 << count) - 1;
            if (!axial && !plainLayout)
                continue;
            // Each class (0 to 3) may split in two, the parts keeping the class's place.
            for (int code = 0; code < 256; ++code)
                for (int split = 0; split < 16; ++split) {
                    int coarse[4], fine[4];
                    for (int i = 0; i < 4; ++i) {
                        coarse[i] = (code >> (2 * i)) & 3;
                        fine[i] = 2 * coarse[i] + ((split >> i) & 1);
                    }
                    EXPECT_LE(degeneracy(slots, fine, axial, count), degeneracy(slots, coarse, axial, count))
                        << "axial " << axial << " slots " << held << " classes " << code << " split " << split;
                }
        }
}

TEST(SymmetryTetSequence, SortsByClassKeepingTheParity)
{
    // Four substituents of classes 3, 1, 2, 0 in every arrangement: 3 and 2 lead, 1 and 0
    // follow in the order the parity leaves; no ties.
    int classes[4] = {0, 1, 2, 3};
    int seenLast[2] = {0, 0};
    do {
        vrTetSequence q;
        for (int i = 0; i < 4; ++i) {
            q.slots[i] = 10 + i;
            q.classes[i] = classes[i];
        }
        const vrTetSequence before = q;
        vrSequenceTetSlots(q, false, 4);
        EXPECT_EQ(3, q.classes[0]);
        EXPECT_EQ(2, q.classes[1]);
        EXPECT_EQ(1, q.classes[2] + q.classes[3]);
        ++seenLast[q.classes[2]];
        EXPECT_EQ(0, q.degeneracy);
        EXPECT_FALSE(q.tied);
        EXPECT_TRUE(EvenPermutation(before.slots, q.slots));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(classes[before.slots[i] - 10], before.classes[i]);
    } while (std::next_permutation(classes, classes + 4));
    EXPECT_EQ(12, seenLast[0]);
    EXPECT_EQ(12, seenLast[1]);

    // Ties are counted between neighbouring slots once sorted.
    const struct {
        int classes[4];
        int count;
        int degeneracy;
    } ties[] = {{{1, 0, 1, 0}, 4, 2}, {{2, 1, 1, 0}, 4, 1}, {{0, 0, 0, 0}, 4, 3}, {{1, 0, 1, -1}, 3, 1}};
    for (const auto& t : ties) {
        vrTetSequence q;
        for (int i = 0; i < 4; ++i) {
            q.slots[i] = t.classes[i] < 0 ? -1 : 10 + i;
            q.classes[i] = t.classes[i];
        }
        const vrTetSequence before = q;
        vrSequenceTetSlots(q, false, t.count);
        EXPECT_EQ(t.degeneracy, q.degeneracy);
        EXPECT_TRUE(q.tied);
        EXPECT_TRUE(EvenPermutation(before.slots, q.slots));
        if (t.count == 3) {
            EXPECT_EQ(-1, q.slots[3]);
        }
    }

    // An axis with one substituent on each end: the end of the higher class first; the two
    // substituents alike and the two empty slots make two ties.
    vrTetSequence axis;
    const int slots[4] = {-1, 20, 21, -1};
    const int axisClasses[4] = {-1, 4, 4, -1};
    std::copy(slots, slots + 4, axis.slots);
    std::copy(axisClasses, axisClasses + 4, axis.classes);
    vrSequenceTetSlots(axis, true, 2);
    EXPECT_EQ(20, axis.slots[0]);
    EXPECT_EQ(-1, axis.slots[1]);
    EXPECT_EQ(2, axis.degeneracy);
    EXPECT_FALSE(axis.tied);
    EXPECT_TRUE(EvenPermutation(slots, axis.slots));
}

}  // namespace
