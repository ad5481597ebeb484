#include "vrTopologicalIndices.h"

#include "vrDerivedTestSupport.h"
#include "vrMolecule_HydrogenSuppressed.h"
#include "vrRingTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrTestSupport.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <gtest/gtest.h>

namespace {

double Area(const vrMolecule& mol)
{
    vrTopologicalIndices indices(mol, 0);
    return indices.PolarSurfaceArea();
}

TEST(PolarSurfaceAreaTest, Molecules)
{
    vrEnsureElementTable();
    RingPerceptionInstalled rings;
    const struct {
        const char* line;
        double area;
    } cases[] = {
        {"CCO", 20.23},                       // ethanol
        {"[CH3][CH2][OH]", 20.23},            // ethanol, every hydrogen drawn
        {"CC(=O)C", 17.07},                   // acetone
        {"COC", 9.23},                        // dimethyl ether
        {"C1CO1", 12.53},                     // oxirane
        {"CN", 26.02},                        // methylamine
        {"CC#N", 23.79},                      // acetonitrile
        {"C1CN1", 21.94},                     // aziridine
        {"CCN(CC)CC", 3.24},                  // triethylamine
        {"O", 31.5},                          // water: no row, the fallback
        {"[NH4+]", 36.5},                     // ammonium: the fallback
        {"c1ccncc1", 12.89},                  // pyridine with delocalized ring bonds
        {"C1=CC=NC=C1", 12.36},               // pyridine with alternating bonds
        {"CCCC", 0},                          // no nitrogen or oxygen
        {"c1ccccc1[N+](=O)[O-]", 51.81},      // nitro group read as neutral N(=O)=O
        {"C[N+](C)(C)[O-]", 23.06},           // N-oxide: no row for the neutral reading, 0
        {"C[O+](C)C", 28.5 - 25.8},           // oxonium: the fallback
    };
    for (const auto& c : cases) {
        auto mol = MolFromLine(c.line);
        EXPECT_NEAR(c.area, Area(*mol), 1e-9) << c.line;
    }
}

TEST(PolarSurfaceAreaTest, StoichiometryCountsAFragmentAgain)
{
    vrEnsureElementTable();
    RingPerceptionInstalled rings;
    auto mol = MolFromLine("CC(=O)[O-].[Ca+2]");
    auto* twice = new vrMoleculeProperty(vrMoleculeProperty::kMultipleGroup);
    twice->GetAtoms() = MakeSet(mol->GetNA(), {0, 1, 2, 3});
    twice->GetBonds() = MakeSet(mol->GetNB(), {0, 1, 2});
    twice->SetCount(2);
    mol->AddProperty(twice);
    mol->Modified();
    EXPECT_NEAR(2 * (17.07 + 23.06), Area(*mol), 1e-9);
}

TEST(FeaturelessHydrogensTest, SuppressedEthanol)
{
    vrEnsureElementTable();
    auto mol = MolFromLine("[CH3][CH2][OH]");
    ASSERT_EQ(9, mol->GetNA());
    vrMolecule_HydrogenSuppressed suppressed(*mol, kvrFH_SingleNeighbourOnly);
    const vrMolecule& heavy = suppressed.GetMolecule();
    ASSERT_EQ(3, heavy.GetNA());
    EXPECT_EQ(9, mol->GetNA());
    const vrVal& val = *heavy.GetValenceInfo();
    EXPECT_EQ(3, val.NumImplicitHydrogens(0));
    EXPECT_EQ(2, val.NumImplicitHydrogens(1));
    EXPECT_EQ(1, val.NumImplicitHydrogens(2));
    const std::vector<int>& map = suppressed.AAMap_H_to_NonH();
    ASSERT_EQ(9u, map.size());
    EXPECT_EQ(6, std::count(map.begin(), map.end(), -1));

    // Nothing to remove: the caller's molecule is read as it is.
    auto plain = MolFromLine("CCO");
    vrMolecule_HydrogenSuppressed same(*plain, kvrFH_SingleNeighbourOnly);
    EXPECT_EQ(plain.get(), &same.GetMolecule());
    EXPECT_TRUE(same.GetRenumberingMap().IsIdentity());
}

TEST(FeaturelessHydrogensTest, WhatStays)
{
    vrEnsureElementTable();
    auto methane = MolFromLine("[CH4]");
    methane->GetAtom(1)->SetMassNumber(2);
    methane->Modified();
    EXPECT_FALSE(vrFindFeaturelessHydrogens(*methane, kvrFH_KeepIsotopes, nullptr).IsMem(1));
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*methane, 0, nullptr).IsMem(1));
    EXPECT_EQ(4, vrFindFeaturelessHydrogens(*methane, 0, nullptr).Count());
    const vrSet excluded = MakeSet(5, {2});
    EXPECT_EQ(3, vrFindFeaturelessHydrogens(*methane, 0, &excluded).Count());

    auto dihydrogen = MolFromLine("[H][H]");
    EXPECT_EQ("1", vrFindFeaturelessHydrogens(*dihydrogen, 0, nullptr).SetToText());

    // Hydrogens on a delocalized-system or variable-attachment pseudo atom never go.
    for (const bool deloc : {true, false}) {
        vrMolecule mol;
        mol.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
        mol.AddAtom(vrMolecule::MakeAtom(6, 1, 0, 0));
        mol.AddBond(vrMolecule::MakeBond(0, 1, 1));
        int pseudo = -1;
        if (deloc) {
            pseudo = mol.AddDelocalizedSystem(MakeSet(1, {0}), 0, kvrErrThrow);
        } else {
            auto* var = new vrVarAttachAtom;
            var->SetAtoms(MakeSet(4, {0, 1}));
            pseudo = mol.AddAtom(var);
        }
        const int h = mol.AddAtom(vrMolecule::MakeAtom(1, 2, 0, 0));
        mol.AddBond(vrMolecule::MakeBond(pseudo, h, 1));
        mol.Modified();
        EXPECT_FALSE(vrFindFeaturelessHydrogens(mol, 0, nullptr).IsMem(h)) << deloc;
    }

    auto open = MolFromLine("[CH4]");
    open->GetFlags().Set(vrMolFlags::HasOpenValences);
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*open, kvrFH_NoneIfOpenValences, nullptr).IsEmpty());
    EXPECT_FALSE(vrFindFeaturelessHydrogens(*open, 0, nullptr).IsEmpty());
    auto tall = MolFromLine("[CH4]");
    tall->GetAtom(2)->GetPos().z = 1.0;
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*tall, kvrFH_NoneIfZCoordinates, nullptr).IsEmpty());
    EXPECT_FALSE(vrFindFeaturelessHydrogens(*tall, 0, nullptr).IsEmpty());

    // A hydrogen with a valence setting, or a charged one with 0x8, stays.
    auto marked = MolFromLine("[CH4]");
    marked->GetAtom(1)->SetValenceOverride(2);
    marked->GetAtom(2)->SetCharge(1);
    marked->Modified();
    const vrSet found = vrFindFeaturelessHydrogens(*marked, kvrFH_KeepCharged, nullptr);
    EXPECT_EQ("3,4", found.SetToText());
}

// A reaction whose centre holds one atom of its component.
class CentreReaction : public vrMoleculeOrReaction
{
public:
    explicit CentreReaction(int atom) : m_atom(atom) {}
    bool IsRxn() const override { return true; }
    void Modified() override {}
    vrMoleculeOrReaction* CloneByTransfer() override { return nullptr; }
    bool IsStructureViable(ViableFlags, vrErr**) const override { return true; }
    bool IsEmpty() const override { return true; }
    int GetNA() const override { return 0; }
    int GetNB() const override { return 0; }
    bool IsAtomInReactionCenter(const vrMolecule*, int atom) const override { return atom == m_atom; }

private:
    int m_atom;
};

TEST(FeaturelessHydrogensTest, ReactionCentreHydrogensStay)
{
    vrEnsureElementTable();
    auto methane = MolFromLine("[CH4]");
    CentreReaction reaction(2);
    methane->SetOwningReaction(&reaction);
    EXPECT_EQ("1,3,4", vrFindFeaturelessHydrogens(*methane, 0, nullptr).SetToText());
    // An excluded set given by the caller takes the reaction's place.
    const vrSet excluded = MakeSet(5, {1});
    EXPECT_EQ("2-4", vrFindFeaturelessHydrogens(*methane, 0, &excluded).SetToText());
    methane->SetOwningReaction(nullptr);
}

// A centre atom bonded to each of the elements in turn, at the origin.
std::unique_ptr<vrMolecule> Centre(int element, std::initializer_list<int> neighbours)
{
    auto mol = std::make_unique<vrMolecule>();
    mol->AddAtom(vrMolecule::MakeAtom(element, 0, 0, 0));
    int k = 0;
    for (int n : neighbours) {
        mol->AddAtom(vrMolecule::MakeAtom(n, ++k, 0, 0));
        mol->AddBond(vrMolecule::MakeBond(0, k, 1));
    }
    mol->Modified();
    return mol;
}

class StereoHydrogensTest : public RecordingServices
{
};

TEST_F(StereoHydrogensTest, HydrogensThatCarryStereochemistryStay)
{
    vrEnsureElementTable();
    // Bonded to F, Cl, Br and H; the perception finds the carbon specified.
    auto chiral = Centre(6, {9, 17, 35, 1});
    chiral->GetAtom(0)->GetFlags().SetStereoCode(vrStereoCodes::P1);
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*chiral, 0, nullptr).IsMem(4));
    EXPECT_FALSE(vrFindFeaturelessHydrogens(*chiral, kvrFH_KeepStereo, nullptr).IsMem(4));
    EXPECT_EQ(1, log.stereoBuilt);

    // Unspecified: the hydrogen goes.
    chiral->GetAtom(0)->GetFlags().SetStereoCode(vrStereoCodes::Unspecified);
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*chiral, kvrFH_KeepStereo, nullptr).IsMem(4));

    // Five neighbours: they all stay.
    auto phosphorus = Centre(15, {9, 9, 9, 9, 1});
    EXPECT_FALSE(vrFindFeaturelessHydrogens(*phosphorus, kvrFH_KeepStereo, nullptr).IsMem(5));
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*phosphorus, 0, nullptr).IsMem(5));

    // A hydrogen on a bond drawn "either" stays.
    auto either = Centre(6, {1});
    either->GetBond(0)->SetGStereo(vrGStereo::Either);
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*either, kvrFH_KeepStereo, nullptr).IsEmpty());
    EXPECT_FALSE(vrFindFeaturelessHydrogens(*either, 0, nullptr).IsEmpty());

    // Methane has no centre that keeps three neighbours: the perception is not asked for.
    const int built = log.stereoBuilt;
    auto methane = MolFromLine("[CH4]");
    EXPECT_EQ(4, vrFindFeaturelessHydrogens(*methane, kvrFH_KeepStereo, nullptr).Count());
    EXPECT_EQ(built, log.stereoBuilt);
}

TEST_F(StereoHydrogensTest, HydrogensAtCumulatedDoubleBondsStay)
{
    vrEnsureElementTable();
    // H2C=C=CH2 with every hydrogen drawn: the end carbons are centres of an allene.
    auto allene = MolFromLine("[CH2]=C=[CH2]");
    const vrSet kept = vrFindFeaturelessHydrogens(*allene, kvrFH_KeepStereo, nullptr);
    const vrSet all = vrFindFeaturelessHydrogens(*allene, 0, nullptr);
    EXPECT_EQ(4, all.Count());
    EXPECT_TRUE(kept.IsEmpty());
}

TEST(FeaturelessHydrogensTest, RemovalKeepsTheWrittenConfiguration)
{
    vrEnsureElementTable();
    // C bonded to F, Cl, H and Br in that order: the H is the second-to-last neighbour.
    vrMolecule mol;
    for (int element : {6, 9, 17, 1, 35})
        mol.AddAtom(vrMolecule::MakeAtom(element, 0, 0, 0));
    for (int k = 1; k <= 4; ++k)
        mol.AddBond(vrMolecule::MakeBond(0, k, 1));
    mol.GetAtom(0)->GetFlags().SetStereoNG(1);
    mol.Modified();
    std::vector<int> atoms;
    std::vector<int> bonds;
    vrRemoveFeaturelessHydrogens(mol, MakeSet(5, {3}), &atoms, &bonds);
    EXPECT_EQ(4, mol.GetNA());
    EXPECT_EQ(2, mol.GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(std::vector<int>({0, 1, 2, -1, 3}), atoms);
    EXPECT_EQ(std::vector<int>({0, 1, -1, 2}), bonds);
    EXPECT_EQ(1, mol.GetValenceInfo()->NumImplicitHydrogens(0));
}

} // namespace
