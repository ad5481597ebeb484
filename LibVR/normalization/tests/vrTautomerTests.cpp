#include "vrPerceivedTautomerAnalysis.h"

#include "compatTicks.h"
#include "qkTimer.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrCanonicalCode.h"
#include "vrMolecule.h"
#include "vrSerializedCTWriter.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"
#include "vrSymmetry.h"
#include "vrTaut_Imp.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TautomerTest : public ::testing::Test {
protected:
    void SetUp() override { vrInstallCoreServices(); }
};

std::unique_ptr<vrPerceivedTautomerAnalysis> Analyse(const vrMolecule& mol, unsigned flags = 0)
{
    auto analysis = std::make_unique<vrPerceivedTautomerAnalysis>(mol, flags);
    analysis->IdentifyTautomericRegions();
    return analysis;
}

std::string Texts(const vrTautomerAnalysis& analysis)
{
    std::string out;
    for (const vrTautomericRegion& r : analysis.GetTautomericRegions())
        out += r.MakeText() + "\n";
    return out;
}

std::string Members(const vrSet& s) { return s.SetToText(); }

TEST_F(TautomerTest, SingleBondsOnlyGiveNoRegions)
{
    auto mol = MolFromLine("CC(N)O");
    auto analysis = Analyse(*mol);
    EXPECT_TRUE(analysis->GetTautomericRegions().empty());
    EXPECT_TRUE(analysis->AllTautomericBonds().IsEmpty());
    for (int b = 0; b < mol->GetNB(); ++b)
        EXPECT_FALSE(analysis->IsBondSmeary(b));
    const vrSet free = analysis->GetStereoFreeBonds();
    EXPECT_TRUE(free.IsEmpty());
    EXPECT_EQ(mol->GetNB(), free.Size());
    CaptureVrOut capture;
    analysis->DumpTautomericRegions(false);
    EXPECT_EQ("m_bsCyclicallyAlternating: empty\nThere are 0 tautomeric regions:\n", capture.Text());
}

// What a chemist expects of the classic cases: one region over the whole conjugated path, its
// end points the atoms a hydrogen or charge can sit on. Drawn as Kekule structures or with
// aromatic bonds, pyridone and guanine give the same region.
TEST_F(TautomerTest, RegionsOfKnownTautomers)
{
    const struct {
        const char* line;
        const char* texts;
    } cases[] = {
        {"C=CO", "[1,1,1/2,2]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0,1; Endpts= 0,2\n"},
        {"C(=O)[O-]", "[1,1,0,-1/2,2]=[Db,Sb,Mig,Chg/Bd,EndPt] Deloc bds = 0,1; Endpts= 1,2\n"},
        // acetylacetone: both keto groups and the enolizable carbons in one region
        {"CC(=O)CC(C)=O", "[2,4,3/6,5]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-5; Endpts= 0,2,3,5,6\n"},
        // 2-pyridone and 2-hydroxypyridine: O and N exchange the hydrogen
        {"O=C1C=CC=CN1", "[3,4,1/7,4]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-6; Endpts= 0,2,4,6\n"},
        {"OC1=NC=CC=C1", "[3,4,1/7,4]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-6; Endpts= 0,2,4,6\n"},
        {"Oc1ccccn1", "[3,4,1/7,4]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-6; Endpts= 0,2,4,6\n"},
        // guanine: amino, ring nitrogens and the carbonyl oxygen
        {"NC1=NC2=C(N=CN2)C(=O)N1", "[4,8,3/12,9]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-11; Endpts= 0,2-5,7-10\n"},
        {"Nc1nc2[nH]cnc2c(=O)[nH]1", "[4,8,3/12,9]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-3,5-11,13; Endpts= 0,2-4,7-11\n"},
        // phenol and its 2,5-dienone: the hydrogen reaches the para carbon too (a 1,5 shift); an
        // enal with a gamma hydrogen and its dienol
        {"OC1=CC=CC=C1", "[3,4,1/7,4]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-6; Endpts= 0,2,4,6\n"},
        {"O=C1C=CCC=C1", "[3,4,1/7,4]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-6; Endpts= 0,2,4,6\n"},
        {"O=CC=CC", "[2,2,1/4,3]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-3; Endpts= 0,2,4\n"},
        // furan has no hydrogen or charge to move
        {"o1cccc1", ""},
    };
    for (const auto& c : cases) {
        auto mol = MolFromLine(c.line);
        EXPECT_EQ(c.texts, Texts(*Analyse(*mol))) << c.line;
    }
}

TEST_F(TautomerTest, VinylAlcoholAndFormateInDetail)
{
    auto enol = MolFromLine("C=CO");
    auto analysis = Analyse(*enol);
    ASSERT_EQ(1u, analysis->GetTautomericRegions().size());
    const vrTautomericRegion& r = analysis->GetTautomericRegions()[0];
    EXPECT_EQ("0,2", Members(r.m_asFocalH));
    EXPECT_EQ("2", Members(r.m_asHaveMigratingHydrogen));  // the CH2 end sits on the double bond
    EXPECT_EQ("1", Members(r.m_asNonHyflips));
    EXPECT_EQ("0,2", Members(r.m_asAcceptor));
    EXPECT_EQ("0,1", Members(analysis->GetStereoFreeBonds()));
    EXPECT_TRUE(analysis->IsBondSmeary(0));

    auto formate = MolFromLine("C(=O)[O-]");
    auto charged = Analyse(*formate);
    ASSERT_EQ(1u, charged->GetTautomericRegions().size());
    const vrTautomericRegion& f = charged->GetTautomericRegions()[0];
    EXPECT_EQ("1,2", Members(f.m_asFocalCharge));
    EXPECT_TRUE(f.m_asFocalH.IsEmpty());
    EXPECT_EQ("0", Members(f.m_asNonHyflips));

    CaptureVrOut capture;
    charged->DumpTautomericRegions(true);
    EXPECT_EQ("m_bsCyclicallyAlternating: empty\n"
              "There are 1 tautomeric regions:\n"
              "[1,1,0,-1/2,2]=[Db,Sb,Mig,Chg/Bd,EndPt] Deloc bds = 0,1; Endpts= 1,2\n"
              "   m_asHaveMigratingHydrogen: empty\n"
              "   m_asNonHyflips: 0\n"
              "   m_asAcceptor: 1,2\n"
              "   m_asFocal: 1,2\n"
              "   m_asFocalH: empty\n",
              capture.Text());
}

TEST_F(TautomerTest, RegionCopiesOrderAndText)
{
    vrTautomericRegion r;
    r.m_bsDelocalized = MakeSet(8, {0, 1, 2, 3, 4});
    r.m_asFocal = MakeSet(8, {0, 5});
    r.m_asFocalH = r.m_asFocal;
    r.m_asNonHyflips = MakeSet(8, {2});
    r.m_nDb = 2;
    r.m_nSb = 3;
    r.m_nMig = 1;
    EXPECT_EQ("[2,3,1/5,2]=[Db,Sb,Mig/Bd,EndPt] Deloc bds = 0-4; Endpts= 0,5", r.MakeText());

    const vrTautomericRegion moved(r, 10, 0);
    EXPECT_EQ("10,15", Members(moved.m_asFocal));
    EXPECT_EQ("10,15", Members(moved.m_asFocalH));
    EXPECT_EQ("12", Members(moved.m_asNonHyflips));
    EXPECT_EQ("0-4", Members(moved.m_bsDelocalized));

    vrTautomericRegion other = r;
    other.m_asNonHyflips = MakeSet(8, {3});
    EXPECT_FALSE(r < other);
    EXPECT_FALSE(other < r);
    other.m_nChg = 1;
    EXPECT_TRUE(r < other);

    // End points whose charges cancel write no charge.
    r.m_asFocalCharge = r.m_asFocal;
    EXPECT_EQ(std::string::npos, r.MakeText().find("Chg"));
}

TEST_F(TautomerTest, DelocalizedInputIsAnalysedOnAKekuleCopy)
{
    auto mol = MolFromLine("Oc1ccccn1");
    auto analysis = Analyse(*mol);
    const vrTaut_Imp& imp = analysis->GetImp();
    EXPECT_TRUE(imp.m_bOwnsMolecule);
    EXPECT_NE(mol.get(), imp.m_pTautMolecule);
    EXPECT_EQ(vrBondCodes::Deloc, mol->GetBond(1)->GetCode());
    const vrMolecule* copy = imp.m_pTautMolecule;
    vrMolecule other;
    analysis->OnChangeParent(&other);
    EXPECT_EQ(copy, imp.m_pTautMolecule);

    auto plain = MolFromLine("C=CO");
    auto direct = Analyse(*plain);
    EXPECT_FALSE(direct->GetImp().m_bOwnsMolecule);
    direct->OnChangeParent(&other);
    EXPECT_EQ(&other, direct->GetImp().m_pTautMolecule);
}

TEST_F(TautomerTest, ChargeShiftRules)
{
    // A carbanion does not push its charge onto a cation; an amide anion does.
    for (const auto& [line, moves] :
         std::vector<std::pair<const char*, bool>>{{"[C-]C=[N+]", false}, {"[N-]C=[N+]", true}}) {
        auto mol = MolFromLine(line);
        auto analysis = Analyse(*mol);
        bool found = false;
        for (const vrTautomericRegion& r : analysis->GetTautomericRegions())
            found = found || (r.m_asFocalCharge.IsMem(0) && r.m_asFocalCharge.IsMem(2));
        EXPECT_EQ(moves, found) << line;
    }

    // Query charge codes on an end point count nothing.
    auto formate = MolFromLine("C(=O)[O-]");
    vrTaut_Imp imp(*formate, 0);
    imp.IdentifyTautomericRegions();
    ASSERT_EQ(1u, imp.m_regions.size());
    EXPECT_EQ(-1, imp.m_regions[0].m_nChg);
    for (int code : {4094, 4095}) {
        formate->GetAtom(2)->SetCharge(code);
        imp.FinishTRs();
        EXPECT_EQ(0, imp.m_regions[0].m_nChg) << code;
    }
}

TEST_F(TautomerTest, FlagFourLeavesHydrogenShiftsOut)
{
    auto enol = MolFromLine("C=CO");
    EXPECT_TRUE(Analyse(*enol, vrTaut_Imp::kChargedOnly)->GetTautomericRegions().empty());
    auto formate = MolFromLine("C(=O)[O-]");
    EXPECT_EQ(1u, Analyse(*formate, vrTaut_Imp::kChargedOnly)->GetTautomericRegions().size());
}

TEST_F(TautomerTest, RegionsTouchingInAnAtomMergeWhenFinished)
{
    auto mol = MolFromLine("CC(=O)CC(C)=O");
    vrTaut_Imp imp(*mol, 0);
    const int na = mol->GetNA();
    vrSet centres(na), termini(na), anions(na), cations(na), collected(na);
    ASSERT_TRUE(imp.IdentifyInitialPerceptionSets(centres, termini, anions, cations));
    ASSERT_TRUE(imp.IdentifySomeProtonShifts(termini, centres, collected));
    ASSERT_EQ(2u, imp.m_regions.size());  // they share carbon 3 but no bond
    EXPECT_FALSE(imp.FinishTRs());
    ASSERT_EQ(1u, imp.m_regions.size());
    EXPECT_EQ("0-5", Members(imp.m_regions[0].m_bsDelocalized));
}

// A 1,7 shift in an amino trienal: once the proton search has found the short shift at the
// nitrogen, the extended search walks from the oxygen; its five-atom path becomes two steps,
// each a region of its own.
TEST_F(TautomerTest, ExtendedPathRecordsTwoSteps)
{
    auto mol = MolFromLine("O=CC=CC=CN");
    vrTaut_Imp imp(*mol, 0);
    const int na = mol->GetNA();
    vrSet centres(na), termini(na), anions(na), cations(na), collected(na);
    ASSERT_TRUE(imp.IdentifyInitialPerceptionSets(centres, termini, anions, cations));
    ASSERT_TRUE(imp.IdentifySomeProtonShifts(termini, centres, collected));
    ASSERT_EQ(1u, imp.m_regions.size());
    EXPECT_TRUE(imp.IdentifySomeExtendedShifts(termini, cations, anions, centres, collected));
    ASSERT_EQ(3u, imp.m_regions.size());
    EXPECT_EQ("0,1", Members(imp.m_regions[1].m_bsDelocalized));
    EXPECT_EQ("0,2", Members(imp.m_regions[1].m_asFocal));
    EXPECT_EQ("2,3", Members(imp.m_regions[2].m_bsDelocalized));
    EXPECT_EQ("2,4", Members(imp.m_regions[2].m_asFocal));

    // The whole analysis ends with one region from the oxygen to the nitrogen.
    auto analysis = Analyse(*mol);
    ASSERT_EQ(1u, analysis->GetTautomericRegions().size());
    EXPECT_EQ("0-5", Members(analysis->GetTautomericRegions()[0].m_bsDelocalized));
}

TEST_F(TautomerTest, ExtendedSearchLimits)
{
    // No start atoms: nothing found and no limit left on the molecule.
    auto carbons = MolFromLine("C=CC=C");
    vrTaut_Imp bare(*carbons, 0);
    const int nc = carbons->GetNA();
    vrSet c1(nc), c2(nc), c3(nc), c4(nc), c5(nc);
    bare.IdentifyInitialPerceptionSets(c1, c2, c3, c4);
    EXPECT_FALSE(bare.IdentifySomeExtendedShifts(c2, c4, c3, c1, c5));
    EXPECT_EQ(nullptr, carbons->GetTimeout());

    // The clock jumps past the limit at the first path step: the search gives up, keeps what
    // it had, and the molecule's own limit comes back.
    auto mol = MolFromLine("O=CC=CN");
    qkTimeout own(0, false);
    mol->SetTimeout(&own);
    compat::SetTickCountForTesting(1000);
    vrTaut_Imp::s_onPathStepForTesting = [] { compat::SetTickCountForTesting(100000); };
    vrTaut_Imp imp(*mol, 0);
    const int na = mol->GetNA();
    vrSet centres(na), termini(na), anions(na), cations(na), collected(na);
    imp.IdentifyInitialPerceptionSets(centres, termini, anions, cations);
    imp.IdentifySomeProtonShifts(termini, centres, collected);
    const bool found = imp.IdentifySomeExtendedShifts(termini, cations, anions, centres, collected);
    vrTaut_Imp::s_onPathStepForTesting = nullptr;
    compat::SetTickCountForTesting(std::nullopt);
    EXPECT_FALSE(found);
    EXPECT_TRUE(imp.m_bTimedOut);
    EXPECT_EQ(1u, imp.m_regions.size());
    EXPECT_EQ(&own, mol->GetTimeout());
    mol->SetTimeout(nullptr);
}

TEST_F(TautomerTest, TheMoleculeHandsOutTheAnalysisAndDumpsIt)
{
    auto mol = MolFromLine("C=CO");
    const vrTautomerAnalysis* analysis = mol->GetTautomerAnalysis(false);
    ASSERT_NE(nullptr, analysis);
    EXPECT_EQ(1u, analysis->GetTautomericRegions().size());
    CaptureVrOut capture;
    mol->Dump();
    const std::string text = capture.Text();
    const size_t at = text.find("Tautomeric Analysis:\n");
    ASSERT_NE(std::string::npos, at) << text;
    EXPECT_NE(std::string::npos, text.find("   There are 1 tautomeric regions:\n", at)) << text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tautomer-insensitive symmetry and codes

namespace {

constexpr unsigned kTautomeric = 0x10000;

TEST_F(TautomerTest, TautomericSymmetryJoinsTheCarboxylOxygens)
{
    auto acid = MolFromLine("CC(=O)O");
    vrSymmetry* plain = acid->GetSymmetry(0, 0);
    ASSERT_TRUE(plain->IsAvailable());
    EXPECT_FALSE(plain->AtomsEquivalentTo(2).IsMem(3));
    vrSymmetry* tautomeric = acid->GetSymmetry(kTautomeric, 0);
    ASSERT_TRUE(tautomeric->IsAvailable());
    EXPECT_TRUE(tautomeric->AtomsEquivalentTo(2).IsMem(3));
}

// The same structure drawn as two tautomers gives one tautomer-insensitive code, and two
// different codes without the criterion.
TEST_F(TautomerTest, TautomersShareTheTautomerInsensitiveCode)
{
    const std::pair<const char*, const char*> pairs[] = {
        {"O=C1C=CC=CN1", "OC1=NC=CC=C1"},  // 2-pyridone, 2-hydroxypyridine
        {"CC(=O)CC(C)=O", "CC(=O)C=C(C)O"},  // acetylacetone, keto and enol
        {"NC1=NC2=C(N=CN2)C(=O)N1", "NC1=NC(O)=C2N=CNC2=N1"},  // guanine, lactam and lactim
        {"OC1=CC=CC=C1", "O=C1C=CC=CC1"},  // phenol, cyclohexa-2,4-dien-1-one (a 1,3 shift)
        {"OC1=CC=CC=C1", "O=C1C=CCC=C1"},  // phenol, cyclohexa-2,5-dien-1-one (a 1,5 shift through the ring)
        {"Oc1ccccc1", "O=C1C=CCC=C1"},
    };
    for (const auto& [first, second] : pairs) {
        auto a = MolFromLine(first);
        auto b = MolFromLine(second);
        const vrCanonicalCode codeA(*a, kTautomeric, nullptr, nullptr, 0, nullptr, true);
        const vrCanonicalCode codeB(*b, kTautomeric, nullptr, nullptr, 0, nullptr, true);
        EXPECT_TRUE(codeA.IsValid()) << first;
        EXPECT_TRUE(codeA == codeB) << first << " " << second;
        const vrCanonicalCode plainA(*a, 0, nullptr, nullptr, 0, nullptr, true);
        const vrCanonicalCode plainB(*b, 0, nullptr, nullptr, 0, nullptr, true);
        EXPECT_FALSE(plainA == plainB) << first << " " << second;
    }
}

TEST_F(TautomerTest, TautomerInsensitiveTablesOfEnolAndFormate)
{
    for (const char* line : {"C=CO", "C(=O)[O-]"}) {
        auto mol = MolFromLine(line);
        const vrCanonicalCode code(*mol, kTautomeric, nullptr, nullptr, 0, nullptr, true);
        EXPECT_TRUE(code.IsValid()) << line;
        EXPECT_FALSE(code.GetWriter().Failed()) << line;
    }
}

}  // namespace
