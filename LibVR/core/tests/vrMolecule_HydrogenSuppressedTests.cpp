// Featureless hydrogens: which explicit hydrogens may go, how they go, and the hydrogen-suppressed
// copy of a molecule. The stereochemical options read real drawings through the drawn-stereo
// perception.

#include "vrMolecule_HydrogenSuppressed.h"

#include "vrFinalStereoTestSupport.h"
#include "vrGraphicalStereo.h"
#include "vrPerceivedStereo.h"
#include "vrProjectionFixture.h"
#include "vrSmilesTestMolecule.h"
#include "vrStereoModel.h"
#include "vrStereoTestSupport.h"
#include "vrStubReaction.h"
#include "vrTestSupport.h"
#include "vrVal.h"
#include "vrVarAttachAtom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

using namespace vrGStereo;

namespace {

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
class CentreReaction : public StubReaction {
public:
    explicit CentreReaction(int atom)
        : m_atom(atom)
    {
    }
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

// The stereo perception with the centres that a test names made incapable, as symmetry does
// for centres whose branches are alike.
class SymmetricCentresStereo : public vrPerceivedStereo {
public:
    SymmetricCentresStereo(const vrMolecule& mol, const std::vector<int>& incapable)
        : vrPerceivedStereo(mol, nullptr)
    {
        for (int a : incapable)
            m_atoms.ConvertToIncapable(a);
    }
};

// The perceptions installed, the stereo perception making the centres named in m_symmetric
// incapable besides what it finds itself.
class StereoHydrogensTest : public ::testing::Test {
protected:
    static bool Found(const vrMolecule& mol, unsigned options, int hydrogen)
    {
        return vrFindFeaturelessHydrogens(mol, options, nullptr).IsMem(hydrogen);
    }

    // Centres to make incapable beyond what the perception finds.
    std::vector<int> m_symmetric;
    StereoPerceptionsInstalled m_installed{[this](const vrMolecule& mol) -> std::unique_ptr<vrStereo> {
        if (m_symmetric.empty())
            return std::make_unique<vrPerceivedStereo>(mol, nullptr);
        return std::make_unique<SymmetricCentresStereo>(mol, m_symmetric);
    }};
    PerceptionSettingsGuard m_settings;
};

// CHFClBr: F (1) down, Cl (2) up, Br (3) lower left, H (4) lower right; the mark on the bond to F.
std::unique_ptr<vrMolecule> Bromochlorofluoromethane(vrGStereoCode onF)
{
    return Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {1, 0.87, -0.5}},
                 {{0, 1, 1, onF}, {0, 2}, {0, 3}, {0, 4}});
}

TEST_F(StereoHydrogensTest, HydrogensAtCentresStay)
{
    constexpr unsigned kStereo = kvrFH_KeepStereo;
    constexpr unsigned kDrawn = kvrFH_KeepStereo | kvrFH_SpecifiedStereocentres;

    // Wedged: a specified centre, whether the drawing or the perception is asked.
    auto drawnOnly = Bromochlorofluoromethane(Up);
    EXPECT_TRUE(Found(*drawnOnly, 0, 4));
    EXPECT_FALSE(Found(*drawnOnly, kDrawn, 4));
    EXPECT_EQ(nullptr, drawnOnly->PeekStereo());
    EXPECT_FALSE(Found(*drawnOnly, kStereo, 4));
    EXPECT_NE(nullptr, drawnOnly->PeekStereo());

    // Unmarked: unspecified, the hydrogen goes.
    auto plain = Bromochlorofluoromethane(0);
    EXPECT_TRUE(Found(*plain, kStereo, 4));
    EXPECT_TRUE(Found(*plain, kDrawn, 4));

    // Wedges on two neighbouring bonds conflict: the centre is flagged and its hydrogen stays,
    // since without it the drawing might read as a configuration nobody drew.
    auto conflicting = Drawn({{6, 0, 0}, {9, 0, -1}, {53, 1, 0}, {17, 0, 1}, {1, -1, 0}},
                             {{0, 1, 1, Up}, {0, 2, 1, Up}, {0, 3}, {0, 4}});
    ASSERT_TRUE(conflicting->GetGraphicalStereo()->GetAmbiguousAtoms().IsMem(0));
    EXPECT_TRUE(Found(*conflicting, 0, 4));
    EXPECT_FALSE(Found(*conflicting, kStereo, 4));
    EXPECT_FALSE(Found(*conflicting, kDrawn, 4));

    // Five neighbours: all of them stay.
    auto phosphorus = Centre(15, {9, 9, 9, 9, 1});
    EXPECT_FALSE(Found(*phosphorus, kStereo, 5));
    EXPECT_TRUE(Found(*phosphorus, 0, 5));

    // A hydrogen on a bond drawn "either" stays.
    auto either = Drawn({{6, 0, 0}, {1, 1, 0}}, {{0, 1, 1, Either}});
    EXPECT_FALSE(Found(*either, kStereo, 1));
    EXPECT_TRUE(Found(*either, 0, 1));

    // A phosphane of two carbons keeps its drawn hydrogen where a wedge makes it a centre: its
    // lone pair is the fourth ligand. Unmarked, the hydrogen goes.
    for (const vrGStereoCode mark : {Up, Down}) {
        auto phosphane = Drawn({{15, 0, 0}, {6, 0, -1}, {6, 0.87, 0.5}, {6, 1.73, 0}, {1, -0.87, 0.5}},
                               {{0, 1, 1, mark}, {0, 2}, {2, 3}, {0, 4}});
        EXPECT_FALSE(Found(*phosphane, kStereo, 4));
        EXPECT_TRUE(Found(*phosphane, 0, 4));
    }
    auto openPhosphane = Drawn({{15, 0, 0}, {6, 0, -1}, {6, 0.87, 0.5}, {6, 1.73, 0}, {1, -0.87, 0.5}},
                               {{0, 1}, {0, 2}, {2, 3}, {0, 4}});
    EXPECT_TRUE(Found(*openPhosphane, kStereo, 4));

    // Methane has no atom that keeps three neighbours: no perception is asked for.
    auto methane = MolFromLine("[CH4]");
    EXPECT_EQ(4, vrFindFeaturelessHydrogens(*methane, kStereo, nullptr).Count());
    EXPECT_EQ(nullptr, methane->PeekStereo());
}

TEST_F(StereoHydrogensTest, HydrogensAtCumulatedDoubleBondsStay)
{
    // H2C=C=CH2 with every hydrogen drawn: the end carbons end a cumulene.
    auto allene = MolFromLine("[CH2]=C=[CH2]");
    EXPECT_EQ(4, vrFindFeaturelessHydrogens(*allene, 0, nullptr).Count());
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*allene, kvrFH_KeepStereo, nullptr).IsEmpty());
}

TEST_F(StereoHydrogensTest, HydrogensOfWedgedRingAtomsStay)
{
    // 1,4-Dimethylcyclohexane with its two ring hydrogens drawn (8 on C0, 9 on C3), methyls
    // wedged from the ring. Neither ring carbon is a stereocentre by symmetry, yet together the
    // wedges say cis: both hydrogens stay. With one wedge there is nothing to keep.
    std::vector<DrawnAtom> atoms;
    for (int k = 0; k < 6; ++k)
        atoms.push_back({6, std::cos(k * M_PI / 3), std::sin(k * M_PI / 3)});
    atoms.push_back({6, 2, 0.3});
    atoms.push_back({6, -2, 0.3});
    atoms.push_back({1, 1.8, -0.5});
    atoms.push_back({1, -1.8, -0.5});
    const auto drawn = [&atoms](vrGStereoCode onSecond) {
        return Drawn(
            atoms,
            {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {0, 6, 1, Up}, {3, 7, 1, onSecond}, {0, 8}, {3, 9}});
    };
    m_symmetric = {0, 3};
    auto cis = drawn(Up);
    EXPECT_EQ("8,9", vrFindFeaturelessHydrogens(*cis, 0, nullptr).SetToText());
    EXPECT_TRUE(vrFindFeaturelessHydrogens(*cis, kvrFH_KeepStereo, nullptr).IsEmpty());
    auto one = drawn(0);
    EXPECT_EQ("8,9", vrFindFeaturelessHydrogens(*one, kvrFH_KeepStereo, nullptr).SetToText());
}

TEST_F(StereoHydrogensTest, HydrogensAtProjectionCentresStay)
{
    // Fischer projections and chairs with their hydrogens drawn: every hydrogen on a centre the
    // projection gives stays; without the stereo option they all go.
    int drawings = 0;
    for (const ProjectionDrawing& d : LoadProjectionDrawings()) {
        const vrMolecule& mol = *d.projection;
        const vrSet all = vrFindFeaturelessHydrogens(mol, 0, nullptr);
        if (all.IsEmpty())
            continue;
        SCOPED_TRACE(d.name);
        ++drawings;
        const vrSet kept = vrFindFeaturelessHydrogens(mol, kvrFH_KeepStereo, nullptr);
        const vrSet keptDrawn =
            vrFindFeaturelessHydrogens(mol, kvrFH_KeepStereo | kvrFH_SpecifiedStereocentres, nullptr);
        for (const ProjectionCentre& c : d.centres) {
            ASSERT_EQ(c.interpretation, mol.GetStereo()->Atoms().GetInterpretation(c.atom));
            const vrSet around = mol.Alpha_AA(c.atom);
            for (int h = around.NextMem(-1); h >= 0; h = around.NextMem(h)) {
                if (mol.GetAtom(h)->GetElement() != 1)
                    continue;
                EXPECT_TRUE(all.IsMem(h)) << h;
                EXPECT_FALSE(kept.IsMem(h)) << h;
                EXPECT_FALSE(keptDrawn.IsMem(h)) << h;
            }
        }
    }
    EXPECT_GE(drawings, 2);
}

TEST_F(StereoHydrogensTest, HydrogensAtMarkedDoubleBondsStay)
{
    // C0=C1 along x, fluorine up on C1; the second substituent of C0 (3) is a hydrogen.
    struct Case {
        const char* what;
        DrawnAtom other;  // C0's other substituent (2)
        DrawnAtom hydrogen;  // 3
        bool stays;
    };
    const Case cases[] = {
        {"plain", {17, -0.5, -0.87}, {1, -0.5, 0.87}, false},
        {"chlorine continues the bond's line", {17, -1, 0}, {1, -0.5, 0.87}, true},
        {"both on one side", {17, -0.8, 0.3}, {1, -0.5, 0.87}, true},
        {"hydrogen folds back over the bond", {17, -0.5, -0.87}, {1, 0.5, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto mol =
            Drawn({{6, 0, 0}, {6, 1, 0}, c.other, c.hydrogen, {9, 1.5, 0.87}}, {{0, 1, 2}, {0, 2}, {0, 3}, {1, 4}});
        EXPECT_TRUE(Found(*mol, 0, 3));
        EXPECT_EQ(!c.stays, Found(*mol, kvrFH_KeepDoubleBondStereo, 3));
    }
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

TEST(FeaturelessHydrogensTest, RemovalKeepsWhatDoubleBondCodesSay)
{
    // F-CH=CH-Cl drawn trans with both hydrogens; the double bond's written code is the one its
    // model reads from the drawing. Removing hydrogens must leave F and Cl trans, whether each
    // end lists its hydrogen or its halogen first.
    struct Numbering {
        const char* what;
        int f, h1, cl, h2;  // atoms 0 and 1 are the carbons
    };
    const Numbering numberings[] = {{"halogens first", 2, 3, 4, 5}, {"hydrogens first", 3, 2, 5, 4}};
    for (const Numbering& n : numberings) {
        for (const std::vector<int>& gone : {std::vector<int>{n.h1}, {n.h2}, {n.h1, n.h2}}) {
            SCOPED_TRACE(::testing::Message() << n.what << ", removing " << gone.size() << " from " << gone[0]);
            std::vector<DrawnAtom> atoms(6, DrawnAtom{6, 0, 0});
            atoms[1] = {6, 1, 0};
            atoms[static_cast<size_t>(n.f)] = {9, -0.5, -0.87};
            atoms[static_cast<size_t>(n.h1)] = {1, -0.5, 0.87};
            atoms[static_cast<size_t>(n.cl)] = {17, 1.5, 0.87};
            atoms[static_cast<size_t>(n.h2)] = {1, 1.5, -0.87};
            auto mol = Drawn(atoms, {{0, 1, 2}, {0, n.f}, {0, n.h1}, {1, n.cl}, {1, n.h2}});
            const vrStereoCode written = vrStereo_sp2(*mol, 0, nullptr).GetCode();
            ASSERT_TRUE(written == vrStereoCodes::P1 || written == vrStereoCodes::P2);
            mol->GetBond(0)->GetFlags().SetStereoNG(written);
            ASSERT_EQ(kvrTrans, vrStereo_sp2(*mol, 0, written).Relationship(n.f, n.cl));

            vrSet hydrogens(mol->GetNA());
            for (int h : gone)
                hydrogens.SetMem(h);
            std::vector<int> map;
            vrRemoveFeaturelessHydrogens(*mol, hydrogens, &map, nullptr);
            const vrStereoCodeNG now = mol->GetBond(0)->GetFlags().GetStereoNG();
            const int f = map[static_cast<size_t>(n.f)];
            const int cl = map[static_cast<size_t>(n.cl)];
            EXPECT_EQ(kvrTrans, vrStereo_sp2(*mol, 0, now).Relationship(f, cl));
        }
    }
}

}  // namespace
