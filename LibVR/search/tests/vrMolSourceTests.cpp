#include "vrMolSource.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrSearchOptions.h"
#include "vrSmilesTestMolecule.h"
#include "vrStartup.h"
#include "vrStereoModel.h"
#include "vrTautomerAnalysis.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::string MolSourceMembers(const vrSet& s)
{
    std::string out;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
        out += (out.empty() ? "" : " ") + std::to_string(m);
    return out;
}

class MolSourceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    // Adds a component outside every unit; the test builds the steps.
    vrMolecule* Add(vrReaction& rxn, const char* line)
    {
        return rxn.AddComponentUsingComponentMask(MolFromLine(line).release(), vrReaction::kNoUnitMask, kTakeOwnership);
    }
    static vrReactionUnit* Unit(vrReaction& rxn, std::initializer_list<vrMolecule*> molecules)
    {
        vrReactionUnit* unit = rxn.AddUnitRaw();
        for (vrMolecule* m : molecules)
            unit->AddMolecule(m);
        return unit;
    }
    static void SetMarks(vrMolecule* mol, std::initializer_list<int> marks)
    {
        int b = 0;
        for (int mark : marks)
            mol->GetBond(b++)->SetRxnCenter(mark);
    }

    vrSearchOptions options{false};
};

TEST_F(MolSourceTest, MoleculeInPlaceOrCopied)
{
    auto mol = MolFromLine("CCO");
    vrMolSource source;
    source.UseMol(*mol, true, options, false, 65535);
    EXPECT_EQ(mol.get(), source.GetMolecule());
    EXPECT_FALSE(source.OwnsMolecule());
    EXPECT_FALSE(source.IsRxn());
    EXPECT_EQ(3, source.m_numAtoms);
    EXPECT_EQ(2, source.m_numBonds);
    EXPECT_TRUE(source.ReactantAtoms().IsEmpty());
    EXPECT_TRUE(source.ProductAtoms().IsEmpty());
    EXPECT_TRUE(source.RxnCtrAtomsOverall().IsEmpty());
    EXPECT_TRUE(source.RxnCtrBondsOverall().IsEmpty());
    EXPECT_TRUE(source.m_mappedPairs.empty());
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(-1, source.GetComponentOfAtom(a));
        EXPECT_TRUE(source.GetAtomsInAtomsComponent(a).IsEmpty());
    }

    source.UseMol(*mol, false, options, false, 65535);
    EXPECT_NE(mol.get(), source.GetMolecule());
    EXPECT_TRUE(source.OwnsMolecule());
    EXPECT_EQ(3, source.GetMolecule()->GetNA());
    source.UseMol(*mol, true, options, false, 65535);  // the copy goes here
    EXPECT_EQ(mol.get(), source.GetMolecule());
    EXPECT_EQ(65535, source.GetTargetVersion());
}

TEST_F(MolSourceTest, OutOfRangeIndicesAreTolerated)
{
    auto mol = MolFromLine("CC");
    vrMolSource source;
    source.UseMol(*mol, true, options, false, 65535);
    for (int bad : {-1, 2, 100}) {
        EXPECT_TRUE(source.Alpha_AA(bad).IsEmpty() && source.Alpha_AA(bad).Size() == 0);
        EXPECT_TRUE(source.Alpha_AB(bad).IsEmpty() && source.Alpha_AB(bad).Size() == 0);
        EXPECT_EQ(4, source.GetAtomsStereo_ST(bad));
        EXPECT_EQ(-1, source.GetComponentOfAtom(bad));
        EXPECT_TRUE(source.GetAtomsInAtomsComponent(bad).IsEmpty());
    }
    for (int bad : {-1, 1, 100}) {
        EXPECT_EQ(4, source.GetBondsStereo_ST(bad));
        EXPECT_EQ(4, source.GetBondsStereo_GS(bad));
    }
    EXPECT_EQ("1", MolSourceMembers(source.Alpha_AA(0)));
}

TEST_F(MolSourceTest, ReactionIsMergedWithComponentOffsets)
{
    vrReaction rxn;
    vrMolecule* a = Add(rxn, "CCCCC");
    vrMolecule* b = Add(rxn, "CCC");
    vrMolecule* c = Add(rxn, "CCCC");
    vrReactionStep* step = rxn.AddStepRaw();
    step->SetReactants(Unit(rxn, {a, b}), false);
    step->SetProducts(Unit(rxn, {c}), false);
    SetMarks(a, {0, 4, 7, 1});
    SetMarks(b, {2, 3});
    SetMarks(c, {5, 6, 0});
    // One centre record of our own: the reactant side of b, the product side of c.
    vrReaction::OneReactionCenter centre(b, c, false);
    centre.m_reactant.m_atoms = vrMakeSet(1);
    centre.m_product.m_atoms = vrMakeSet(0, 3);
    centre.m_reactant.m_marks = {2, 0};
    centre.m_product.m_marks = {0, 4, 1};
    rxn.GetCenters().push_back(centre);
    rxn.SetCentersPerceived(true);

    vrMolSource source;
    source.UseMol(rxn, true, options, false, 65535);
    ASSERT_TRUE(source.IsRxn());
    EXPECT_TRUE(source.OwnsMolecule());
    EXPECT_EQ(12, source.m_numAtoms);
    EXPECT_EQ(9, source.m_numBonds);
    ASSERT_EQ(3, source.GetComponentAtoms().Count());
    EXPECT_EQ("0 1 2 3 4", MolSourceMembers(source.GetAtomsInAtomsComponent(2)));
    EXPECT_EQ("5 6 7", MolSourceMembers(source.GetAtomsInAtomsComponent(6)));
    EXPECT_EQ("8 9 10 11", MolSourceMembers(source.GetAtomsInAtomsComponent(11)));
    EXPECT_EQ(2, source.GetComponentOfAtom(8));
    EXPECT_EQ("0 1 2 3 4 5 6 7", MolSourceMembers(source.ReactantAtoms()));
    EXPECT_EQ("8 9 10 11", MolSourceMembers(source.ProductAtoms()));
    EXPECT_EQ(9, source.GetAtm1(7));  // c's second bond, 9-10

    // Own marks 1, 2, 3, 5 and 6 count; 0, 4 and 7 never do.
    ASSERT_EQ(1u, source.m_mappedPairs.size());
    const vrAbasMappedPair& pair = source.m_mappedPairs[0];
    EXPECT_EQ(2u, pair.m_reactantComponent);
    EXPECT_EQ(3u, pair.m_productComponent);
    EXPECT_EQ("6", MolSourceMembers(pair.m_asReactant));
    EXPECT_EQ("8 11", MolSourceMembers(pair.m_asProduct));
    EXPECT_EQ((std::vector<vrRxnCenterMark>{0, 0, 0, 0, 2, 0, 0, 4, 1}), pair.m_bondMarks);
    EXPECT_EQ("3 4 5 6 7 8", MolSourceMembers(source.RxnCtrBondsOverall()));
    EXPECT_EQ("6 8 11", MolSourceMembers(source.RxnCtrAtomsOverall()));
}

TEST_F(MolSourceTest, IntermediateCentresDependOnTheVersion)
{
    vrReaction rxn;
    vrMolecule* a = Add(rxn, "CC");
    vrMolecule* b = Add(rxn, "CO");
    vrMolecule* c = Add(rxn, "CN");
    vrReactionUnit* middle = Unit(rxn, {b});
    vrReactionStep* first = rxn.AddStepRaw();
    first->SetReactants(Unit(rxn, {a}), false);
    first->SetProducts(middle, false);
    vrReactionStep* second = rxn.AddStepRaw();
    second->SetReactants(middle, false);
    second->SetProducts(Unit(rxn, {c}), false);
    rxn.GetCenters().emplace_back(a, b, false);
    rxn.GetCenters().emplace_back(b, c, true);
    rxn.SetCentersPerceived(true);
    ASSERT_TRUE(rxn.IsIntermed(b));

    vrMolSource source;
    source.UseMol(rxn, true, options, false, 75);
    EXPECT_TRUE(source.m_mappedPairs.empty());
    EXPECT_TRUE(source.IsIntermediateAtom(2));
    EXPECT_FALSE(source.IsIntermediateAtom(0));
    source.UseMol(rxn, true, options, false, 76);
    ASSERT_EQ(2u, source.m_mappedPairs.size());
    EXPECT_EQ(1u, source.m_mappedPairs[0].m_reactantComponent);
    EXPECT_EQ(2u, source.m_mappedPairs[0].m_productComponent);
    EXPECT_TRUE(source.m_mappedPairs[1].m_noGo);
}

TEST_F(MolSourceTest, StepsWithoutProductsOrReactantsGetLonePairs)
{
    vrReaction rxn;
    vrMolecule* a = Add(rxn, "CC");
    vrMolecule* b = Add(rxn, "CCO");
    vrMolecule* c = Add(rxn, "N");
    vrReactionStep* step = rxn.AddStepRaw();
    step->SetReactants(Unit(rxn, {a}), false);
    step->SetMoleculesAboveArrow(Unit(rxn, {b}), false);
    step->SetNoGo(true);
    vrReactionStep* other = rxn.AddStepRaw();
    other->SetProducts(Unit(rxn, {c}), false);
    SetMarks(b, {0, 3});
    rxn.SetCentersPerceived(true);

    vrMolSource source;
    source.UseMol(rxn, true, options, false, 65535);
    ASSERT_EQ(3u, source.m_mappedPairs.size());
    const unsigned expected[3][2] = {{1, 0}, {2, 0}, {0, 3}};
    for (size_t k = 0; k < 3; ++k) {
        const vrAbasMappedPair& pair = source.m_mappedPairs[k];
        EXPECT_EQ(expected[k][0], pair.m_reactantComponent);
        EXPECT_EQ(expected[k][1], pair.m_productComponent);
        EXPECT_EQ(k < 2, pair.m_noGo);
        EXPECT_TRUE(pair.m_asReactant.IsEmpty());
        EXPECT_TRUE(pair.m_asProduct.IsEmpty());
        EXPECT_EQ(3u, pair.m_bondMarks.size());
    }
    EXPECT_EQ((std::vector<vrRxnCenterMark>{0, 0, 3}), source.m_mappedPairs[1].m_bondMarks);
    EXPECT_EQ("2", MolSourceMembers(source.RxnCtrBondsOverall()));  // the own mark, not the lone pair
    EXPECT_TRUE(source.RxnCtrAtomsOverall().IsEmpty());
}

TEST_F(MolSourceTest, TetrahedralModels)
{
    // Allene: the cumulene model names both terminal carbons' substituents and bonds.
    auto allene = MolFromLine("CC(C)=C=C(C)C");
    vrMolSource source;
    source.UseMol(*allene, true, options, false, 65535);
    auto model = source.GetTetModelForAtom(3, -1);
    EXPECT_EQ(vrStereoTypes::TetCumulenyl, model->GetType());
    EXPECT_EQ((std::vector<int>{0, 2, 5, 6}),
              (std::vector<int>{model->GetAtom(0), model->GetAtom(1), model->GetAtom(2), model->GetAtom(3)}));
    EXPECT_EQ((std::vector<int>{0, 1, 4, 5}),
              (std::vector<int>{model->GetBond(0), model->GetBond(1), model->GetBond(2), model->GetBond(3)}));

    // Two single bonds take the same branch: the ends are the neighbours, with nothing beyond.
    auto ether = MolFromLine("COC");
    source.UseMol(*ether, true, options, false, 65535);
    model = source.GetTetModelForAtom(1, -1);
    EXPECT_EQ(vrStereoTypes::TetCumulenyl, model->GetType());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(-1, model->GetAtom(k));

    // sp3: neighbours 9, 4, 7 reached by bonds 0, 1, 2 come out ascending, the missing one last.
    auto star = MakeMol(10, {{0, 9}, {0, 4}, {0, 7}});
    source.UseMol(*star, true, options, false, 65535);
    model = source.GetTetModelForAtom(0, -1);
    EXPECT_EQ(vrStereoTypes::Sp3, model->GetType());
    EXPECT_EQ((std::vector<int>{4, 7, 9, -1}),
              (std::vector<int>{model->GetAtom(0), model->GetAtom(1), model->GetAtom(2), model->GetAtom(3)}));
    EXPECT_EQ((std::vector<int>{1, 2, 0, -1}),
              (std::vector<int>{model->GetBond(0), model->GetBond(1), model->GetBond(2), model->GetBond(3)}));

    // About an axis bond: the two lowest neighbours of each end, in the ends' order.
    auto biaryl = MakeMol(7, {{0, 1}, {0, 5}, {0, 2}, {1, 6}, {1, 3}, {1, 4}});
    source.UseMol(*biaryl, true, options, false, 65535);
    model = source.GetTetModelForAtom(0, 0);
    EXPECT_EQ(vrStereoTypes::HinderedBiaryl, model->GetType());
    EXPECT_EQ((std::vector<int>{2, 5, 3, 4}),
              (std::vector<int>{model->GetAtom(0), model->GetAtom(1), model->GetAtom(2), model->GetAtom(3)}));
    EXPECT_EQ((std::vector<int>{2, 1, 4, 5}),
              (std::vector<int>{model->GetBond(0), model->GetBond(1), model->GetBond(2), model->GetBond(3)}));
}

TEST_F(MolSourceTest, AtomQuestions)
{
    auto mol = MolFromLine("CC=O");
    mol->AddAtom(vrMolecule::MakeAtom(vrGenericTypes::StaticBlob, 0, 0, 0));
    mol->GetAtom(3)->SetLabel("[@]");
    mol->AddAtom(vrMolecule::MakeAtom(vrGenericTypes::ConnectionPoint, 0, 0, 0));
    mol->GetAtom(4)->SetLabel("Icp");
    mol->AddAtom(vrMolecule::MakeAtom(vrGenericTypes::ConnectionPoint, 0, 0, 0));
    mol->GetAtom(5)->SetLabel("[@]");
    mol->AddAtom(vrMolecule::MakeAtom(1, 0, 0, 0));
    mol->Modified();
    vrMolSource source;
    source.UseMol(*mol, true, options, false, 65535);
    EXPECT_EQ((std::vector<bool>{false, false, false, true, false, true, false}),
              (std::vector<bool>{source.IsPolymerBead(0), source.IsPolymerBead(1), source.IsPolymerBead(2),
                                 source.IsPolymerBead(3), source.IsPolymerBead(4), source.IsPolymerBead(5),
                                 source.IsPolymerBead(6)}));
    EXPECT_EQ("6", MolSourceMembers(source.m_asExplicitH));
    EXPECT_EQ("6", MolSourceMembers(source.m_asLoneH));
    EXPECT_EQ(3, source.TotalNumHydrogens(0));
    EXPECT_EQ(3, source.NumImplicitHydrogens(0));
    EXPECT_EQ(4, source.GetValence(1));
    EXPECT_EQ(5, source.NumFrags());  // C-C=O and four lone atoms
    EXPECT_EQ("1 2", MolSourceMembers(source.AtomsWithMultipleBonds()));

    std::vector<int> featureless{7};
    source.AreAtomsFeatureless(featureless);
    EXPECT_EQ((std::vector<int>{1, 1, 0, 0, 0, 0, 0}), featureless);

    // The special classes are built on the first question and dropped by the next load.
    EXPECT_EQ(nullptr, source.PeekSpecialAtomSets());
    EXPECT_TRUE(source.IsEWG(2));
    EXPECT_FALSE(source.IsEDG(2));
    EXPECT_TRUE(source.IsAliphatic(1, 0));
    EXPECT_FALSE(source.IsAlkyl(0, 1));
    EXPECT_NE(nullptr, source.PeekSpecialAtomSets());
    source.UseMol(*mol, true, options, false, 65535);
    EXPECT_EQ(nullptr, source.PeekSpecialAtomSets());
}

TEST_F(MolSourceTest, PlainAtomsAnswerQueryQuestionsAsUnsetQueryAtoms)
{
    auto mol = MolFromLine("CCN");
    vrQueryAtom* q = mol->ConvertToQueryAtom(2);
    q->SetHCount(1, 2);
    q->SetRingBondCount(0, 0);
    q->SetUnsaturation(vrQueryAtom::kUnsatSaturated);
    mol->Modified();
    vrMolSource source;
    source.UseMol(*mol, true, options, false, 65535);
    const std::pair<int, int> unset{kvrUnsetRange, kvrUnsetRange};
    EXPECT_EQ(unset, source.GetHCountRange(0));
    EXPECT_EQ(unset, source.GetSubCountRange(0));
    EXPECT_EQ(unset, source.GetRingBondCount(0));
    EXPECT_EQ(unset, source.LinkNodeRepeatCount(0));
    EXPECT_EQ(0, source.GetUnsaturation(0));
    EXPECT_EQ(0, source.GetBondTopology(0));
    EXPECT_TRUE(source.GetAtomsFlexTypes(0).IsEmpty());
    EXPECT_TRUE(source.GetBondsFlexTypes(0).IsEmpty());
    EXPECT_EQ((std::pair<int, int>{1, 2}), source.GetHCountRange(2));
    EXPECT_EQ((std::pair<int, int>{0, 0}), source.GetRingBondCount(2));
    EXPECT_EQ(unset, source.GetSubCountRange(2));
    EXPECT_EQ(vrQueryAtom::kUnsatSaturated, source.GetUnsaturation(2));
}

TEST_F(MolSourceTest, TargetStereoOfInterestSkipsTautomericBonds)
{
    // Acetylacetone: its bonds are tautomeric; under a literal double-bond logic every bond of
    // code 0 is of interest unless the search is tautomer-tolerant.
    auto mol = MolFromLine("CC(=O)CC(=O)C");
    vrSearchOptions literal(false);
    literal.m_dbLogic.Literal(true);
    vrSearchOptions tautomeric = literal;
    tautomeric.m_flags |= vrSearchOptions::m_fTautomeric;

    Target_Mol plain;
    ASSERT_TRUE(plain.UseMol_Target(*mol, true, literal, false, false, 65535, true));
    Target_Mol tolerant;
    ASSERT_TRUE(tolerant.UseMol_Target(*mol, true, tautomeric, false, false, 65535, false));
    const vrSet& tautomericBonds = tolerant.GetSource()->m_bsTautomeric;
    ASSERT_FALSE(tautomericBonds.IsEmpty());
    EXPECT_TRUE(plain.m_bsStereoOfInterest.Contains(tautomericBonds));
    EXPECT_FALSE(tolerant.m_bsStereoOfInterest.Intersects(tautomericBonds));
    EXPECT_FALSE(tolerant.GetSource()->m_asTautomeric.IsEmpty());
    EXPECT_EQ("1 2 4 5", MolSourceMembers(plain.m_asUnsaturated));
    EXPECT_TRUE(tolerant.m_asUnsaturated.IsEmpty());
    EXPECT_FALSE(plain.m_reactantsAndProductsApart);

    Target_Common base;
    EXPECT_FALSE(base.UseMol_Target(*mol, true, literal, false, false, 65535, false));
}

}  // namespace

TEST_F(MolSourceTest, SharedTargetScopeReusesTheSourceOfItsMoleculeOnly)
{
    auto mol = MolFromLine("OC(=O)c1ccccc1");
    auto other = MolFromLine("OC(=O)c1ccccc1");
    vrSearchOptions tautomeric = options;
    tautomeric.m_flags |= vrSearchOptions::m_fTautomeric;
    Target_Mol first, second, tolerant, unshared, copied;
    {
        const vrSharedTargetScope scope(*mol);
        ASSERT_TRUE(first.UseMol_Target(*mol, true, options, false, false, 65535, false));
        ASSERT_TRUE(second.UseMol_Target(*mol, true, options, false, false, 65535, true));
        // Other options, another molecule and a copied target each get a source of their own.
        ASSERT_TRUE(tolerant.UseMol_Target(*mol, true, tautomeric, false, false, 65535, false));
        ASSERT_TRUE(unshared.UseMol_Target(*other, true, options, false, false, 65535, false));
        ASSERT_TRUE(copied.UseMol_Target(*mol, false, options, false, false, 65535, false));
        EXPECT_EQ(first.GetSource(), second.GetSource());
        EXPECT_NE(first.GetSource(), tolerant.GetSource());
        EXPECT_NE(first.GetSource(), unshared.GetSource());
        EXPECT_NE(first.GetSource(), copied.GetSource());
        // What each search asked for beside the source is its own.
        EXPECT_TRUE(first.m_asUnsaturated.IsEmpty());
        EXPECT_FALSE(second.m_asUnsaturated.IsEmpty());
    }
    // Past the scope the molecule is read again.
    Target_Mol later;
    ASSERT_TRUE(later.UseMol_Target(*mol, true, options, false, false, 65535, false));
    EXPECT_NE(first.GetSource(), later.GetSource());
    EXPECT_EQ(first.GetSource()->m_numAtoms, later.GetSource()->m_numAtoms);
}
