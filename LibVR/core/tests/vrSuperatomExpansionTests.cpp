#include "vrSuperatomExpansion.h"

#include "vrFinalStereoTestSupport.h"
#include "vrMolBuilder.h"
#include "vrMolecule.h"
#include "vrStereo.h"
#include "vrStereoTestSupport.h"
#include "vrSuperatom.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using V = std::vector<int>;

// Carbon 0 bonded to connection point 1, both at the given places.
vrMolecule MethylInner(const vrPoint3D& carbon = {0, 0, 0}, const vrPoint3D& point = {1, 0, 0})
{
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, carbon.x, carbon.y, carbon.z));
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, point.x, point.y, point.z));
    inner.AddBond(vrMolecule::MakeBond(0, 1, 1));
    inner.Modified();
    return inner;
}

vrSuperatom* Super(const vrMolecule& inner, int index, std::initializer_list<vrSuperatom::Link> links,
                   const vrPoint3D& at = {})
{
    auto* super = new vrSuperatom(inner, index);
    for (const vrSuperatom::Link& link : links)
        super->AddLink(link);
    super->SetPos(at);
    return super;
}

int Bond(vrMolecule& mol, int a, int b, vrBondCode code = 1) { return mol.AddBond(vrMolecule::MakeBond(a, b, code)); }

// An oxygen (0) bonded to a superatom (1) for the inner molecule, anchored at inner atom 0
// through the connection point.
std::unique_ptr<vrMolecule> OxygenWithNickname(const vrMolecule& inner, int point, const vrPoint3D& at,
                                               const vrPoint3D& oxygen = {})
{
    auto mol = std::make_unique<vrMolecule>();
    mol->AddAtom(vrMolecule::MakeAtom(8, oxygen.x, oxygen.y, oxygen.z));
    mol->AddAtom(Super(inner, 1, {{0, point, 0}}, at));
    Bond(*mol, 0, 1);
    mol->Modified();
    return mol;
}

// Expansion reads the stereo perceptions of the inner and outer molecules.
class SuperatomExpansionTest : public ::testing::Test {
protected:
    StereoPerceptionsInstalled m_installed;
    PerceptionSettingsGuard m_settings;
};

TEST_F(SuperatomExpansionTest, NothingToExpand)
{
    auto mol = MakeMol(3, {{0, 1}, {1, 2}});
    V atoms{4, 5};
    V bonds;
    EXPECT_FALSE(vrExplodeAnySuperatomsPresent(*mol, &atoms, &bonds, false));
    EXPECT_EQ(V({4, 5}), atoms);
    EXPECT_TRUE(bonds.empty());
    EXPECT_EQ(3, mol->GetNA());
}

TEST_F(SuperatomExpansionTest, PlainAtomOfTheSuperatomTypeBecomesCarbon)
{
    auto mol = MakeMol(2, {{0, 1}});
    mol->GetAtom(1)->SetElement(vrSuperatom::kType);
    V atoms;
    EXPECT_TRUE(vrExplodeAnySuperatomsPresent(*mol, &atoms, nullptr, false));
    EXPECT_EQ(6, mol->GetAtom(1)->GetElement());
    EXPECT_TRUE(atoms.empty());
}

TEST_F(SuperatomExpansionTest, VacuousSuperatomJoinsItsNeighbours)
{
    auto mol = MakeMol(5, {});
    mol->AddAtom(Super(vrMolecule(), 5, {{3, -1, -1}, {7, -1, -1}}));
    for (int i = 6; i < 9; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 0, 0));
    Bond(*mol, 3, 5, 2);
    Bond(*mol, 5, 7);
    Bond(*mol, 0, 1);
    mol->Modified();

    V atoms;
    V bonds;
    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(*mol, &atoms, &bonds, false));
    EXPECT_EQ(8, mol->GetNA());
    EXPECT_EQ(V({0, 1, 2, 3, 4, -1, 5, 6, 7}), atoms);
    ASSERT_EQ(3u, bonds.size());
    EXPECT_EQ(-1, bonds[0]);
    EXPECT_EQ(-1, bonds[1]);
    const int joined = vrFindBond(*mol, 3, 6);
    ASSERT_GE(joined, 0);
    EXPECT_EQ(2, mol->GetBond(joined)->GetCode());
    EXPECT_EQ(vrFindBond(*mol, 0, 1), bonds[2]);
    EXPECT_EQ(2, mol->GetNB());
    EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(3)->GetFlags().GetStereoNG());
}

TEST_F(SuperatomExpansionTest, VacuousSuperatomWritesDownTheConfigurationsOfItsNeighbours)
{
    // A wedged CFClBr centre (0) whose fourth neighbour is a vacuous superatom (4) standing
    // between it and a methyl (5): the centre's configuration, perceived from the drawing, is
    // written down before the superatom goes; the methyl takes its place in the neighbour order.
    auto mol = Drawn({{6, 0, 0}, {9, 0, -1}, {17, 0, 1}, {35, -0.87, -0.5}, {6, 0.87, -0.5}, {6, 1.8, 0}},
                     {{0, 1, 1, vrGStereo::Up}, {0, 2}, {0, 3}, {0, 4}, {4, 5}});
    auto* empty = Super(vrMolecule(), 4, {{0, -1, -1}, {5, -1, -1}}, {0.87, -0.5, 0});
    mol->ReplaceAtom(4, empty);
    mol->Modified();
    const vrStereoCode perceived = mol->GetStereo()->Atoms().GetCode(0);
    ASSERT_TRUE(perceived == vrStereoCodes::P1 || perceived == vrStereoCodes::P2);

    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(*mol, nullptr, nullptr, false));
    ASSERT_EQ(5, mol->GetNA());
    EXPECT_GE(vrFindBond(*mol, 0, 4), 0);
    EXPECT_EQ(perceived, mol->GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(4)->GetFlags().GetStereoNG());
}

// A nickname for CFClBr: anchor 0 with F 1, Cl 2, Br 3 and the connection point 4, drawn flat
// without marks.
vrMolecule HalomethylInner()
{
    vrMolecule inner;
    inner.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    inner.AddAtom(vrMolecule::MakeAtom(9, 0, -1, 0));
    inner.AddAtom(vrMolecule::MakeAtom(17, 0, 1, 0));
    inner.AddAtom(vrMolecule::MakeAtom(35, -0.87, -0.5, 0));
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 0.87, -0.5, 0));
    for (int k = 1; k <= 4; ++k)
        Bond(inner, 0, k);
    inner.Modified();
    return inner;
}

TEST_F(SuperatomExpansionTest, WrittenConfigurationKeepsItsMeaningAcrossTheMerge)
{
    // The anchor's configuration is only written (P1 over its neighbours F, Cl, Br and the
    // connection point, in index order). Merged, the outer atom stands where the connection point
    // stood: first among the anchor's neighbours when its index is below the superatom's, last
    // when above. Moving the last of four neighbours to the front is odd, so the code turns.
    struct Case {
        const char* what;
        bool outerFirst;
        vrStereoCodeNG expected;
    };
    const Case cases[] = {{"outer atom before", true, vrStereoCodesNG::P2},
                          {"outer atom after", false, vrStereoCodesNG::P1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vrMolecule inner = HalomethylInner();
        inner.GetAtom(0)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
        vrMolecule mol;
        const int superatom = c.outerFirst ? 1 : 0;
        const int outer = 1 - superatom;
        for (int i = 0; i < 2; ++i) {
            if (i == superatom)
                mol.AddAtom(Super(inner, superatom, {{outer, 4, 0}}, {2, 0, 0}));
            else
                mol.AddAtom(vrMolecule::MakeAtom(8, 3.5, 0, 0));
        }
        Bond(mol, 0, 1);
        mol.Modified();

        V atoms;
        ASSERT_TRUE(vrExplodeAnySuperatomsPresent(mol, &atoms, nullptr, false));
        ASSERT_EQ(5, mol.GetNA());
        const int anchor = c.outerFirst ? 1 : 0;
        const int oxygen = atoms[static_cast<size_t>(outer)];
        ASSERT_EQ(8, mol.GetAtom(oxygen)->GetElement());
        EXPECT_EQ(c.outerFirst ? 0 : 4, oxygen);
        EXPECT_EQ(6, mol.GetAtom(anchor)->GetElement());
        EXPECT_EQ(c.expected, mol.GetAtom(anchor)->GetFlags().GetStereoNG());
        // The codes written for the other atoms said nothing and were cleared again.
        for (int a = 0; a < mol.GetNA(); ++a) {
            if (a != anchor) {
                EXPECT_EQ(vrStereoCodesNG::NoValue, mol.GetAtom(a)->GetFlags().GetStereoNG()) << a;
            }
        }
    }
}

TEST_F(SuperatomExpansionTest, DrawnConfigurationNeedsNoWrittenCode)
{
    // The same nickname with a wedge to F: the merged drawing says what the nickname said, so
    // the code written on the way is cleared again.
    vrMolecule inner = HalomethylInner();
    inner.GetBond(0)->SetGStereo(vrGStereo::Up);
    inner.Modified();
    const vrStereoCode drawn = inner.GetStereo()->Atoms().GetCode(0);
    ASSERT_TRUE(drawn == vrStereoCodes::P1 || drawn == vrStereoCodes::P2);
    auto mol = OxygenWithNickname(inner, 4, {2, 0, 0}, {3.5, 0, 0});

    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(*mol, nullptr, nullptr, false));
    ASSERT_EQ(5, mol->GetNA());
    for (int a = 0; a < mol->GetNA(); ++a)
        EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(a)->GetFlags().GetStereoNG()) << a;
    const vrStereoCode merged = mol->GetStereo()->Atoms().GetCode(1);
    EXPECT_TRUE(merged == vrStereoCodes::P1 || merged == vrStereoCodes::P2);
}

TEST_F(SuperatomExpansionTest, OneAtomNicknameTakesTheSuperatomsPlace)
{
    vrEnsureElementTable();
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(8, 0, 0, 0));
    mol.AddAtom(Super(MethylInner({5, 5, 0}, {6, 5, 0}), 1, {{0, 1, 0}}, {1.5, 0, 0}));
    mol.AddAtom(vrMolecule::MakeAtom(6, -1.5, 0, 0));
    Bond(mol, 0, 1);
    Bond(mol, 2, 0);
    mol.Modified();

    V atoms;
    V bonds;
    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(mol, &atoms, &bonds, false));
    ASSERT_EQ(3, mol.GetNA());
    EXPECT_EQ(V({0, -1, 2}), atoms);
    EXPECT_EQ(6, mol.GetAtom(1)->GetElement());
    EXPECT_EQ(vrPoint3D(1.5, 0, 0), mol.GetAtom(1)->GetPos());
    EXPECT_EQ(vrFindBond(mol, 0, 1), bonds[0]);
    EXPECT_EQ(vrFindBond(mol, 2, 0), bonds[1]);
    EXPECT_EQ(2, mol.GetNB());
}

TEST_F(SuperatomExpansionTest, NestedNicknamesExpandInsideOut)
{
    vrEnsureElementTable();
    // Inner of the outer nickname: carbon 0, an inner nickname 1 and the connection point 2.
    vrMolecule ethyl;
    ethyl.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    ethyl.AddAtom(Super(MethylInner(), 1, {{0, 1, 0}}, {-1, 0, 0}));
    ethyl.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 1, 0, 0));
    Bond(ethyl, 0, 1);
    Bond(ethyl, 0, 2);
    ethyl.Modified();

    auto mol = OxygenWithNickname(ethyl, 2, {1, 0, 0});

    V atoms;
    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(*mol, &atoms, nullptr, false));
    ASSERT_EQ(3, mol->GetNA());
    EXPECT_EQ(V({0, -1}), atoms);
    EXPECT_EQ(8, mol->GetAtom(0)->GetElement());
    EXPECT_EQ(6, mol->GetAtom(1)->GetElement());
    EXPECT_EQ(6, mol->GetAtom(2)->GetElement());
    EXPECT_GE(vrFindBond(*mol, 0, 1), 0);
    EXPECT_GE(vrFindBond(*mol, 1, 2), 0);
    EXPECT_EQ(2, mol->GetNB());
}

TEST_F(SuperatomExpansionTest, NicknameWithoutCoordinatesIsSpreadAndScaled)
{
    vrEnsureElementTable();
    vrMolecule propyl;
    for (int i = 0; i < 3; ++i)
        propyl.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    propyl.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 0, 0, 0));
    Bond(propyl, 0, 1);
    Bond(propyl, 1, 2);
    Bond(propyl, 0, 3);
    propyl.Modified();

    auto mol = OxygenWithNickname(propyl, 3, {2, 0, 0});

    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(*mol, nullptr, nullptr, false));
    ASSERT_EQ(4, mol->GetNA());
    EXPECT_EQ(vrPoint3D(2, 0, 0), mol->GetAtom(1)->GetPos());
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(mol->GetAtom(a)->GetPos() == mol->GetAtom(b)->GetPos()) << a << " " << b;
    // Neighbours in the spread lie 100 apart in x and in y, give or take 20; everything is then
    // scaled by the outer bond length 2 over 100 (and turned).
    const vrPoint3D d = mol->GetAtom(2)->GetPos() - mol->GetAtom(1)->GetPos();
    const double length = std::sqrt(qk::Dot(d, d));
    EXPECT_GE(length, 2 * std::sqrt(2 * 80.0 * 80.0) / 100 - 1e-9);
    EXPECT_LE(length, 2 * std::sqrt(2 * 120.0 * 120.0) / 100 + 1e-9);
}

TEST_F(SuperatomExpansionTest, FailuresKeepTheExpansionsDone)
{
    vrEnsureElementTable();
    vrMolecule mol;
    mol.AddAtom(vrMolecule::MakeAtom(8, 0, 0, 0));
    mol.AddAtom(Super(MethylInner(), 1, {{0, 1, 0}}, {1, 0, 0}));
    mol.AddAtom(Super(MethylInner(), 2, {{0, 9, 0}}, {-1, 0, 0}));
    Bond(mol, 0, 1);
    Bond(mol, 0, 2);
    mol.Modified();
    const ThrownError invalid = CatchVrErr([&] { vrExplodeAnySuperatomsPresent(mol, nullptr, nullptr, false); });
    EXPECT_TRUE(invalid.thrown);
    EXPECT_EQ(2092, invalid.code);
    EXPECT_EQ(6, mol.GetAtom(1)->GetElement());
    EXPECT_TRUE(mol.GetAtom(2)->IsSuperatom());
    EXPECT_EQ(nullptr, mol.GetTimeout());

    // Two links but one bond: the second link stays unbound.
    vrMolecule unbound;
    unbound.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    vrMolecule inner = MethylInner();
    inner.AddAtom(vrMolecule::MakeAtom(vrSuperatom::kConnectionPointType, 0, 1, 0));
    Bond(inner, 0, 2);
    unbound.AddAtom(Super(inner, 1, {{0, 1, 0}, {0, 2, 0}}, {1, 0, 0}));
    Bond(unbound, 0, 1);
    unbound.Modified();
    CaptureVrOut shown;
    try {
        vrExplodeAnySuperatomsPresent(unbound, nullptr, nullptr, false);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Error expanding nickname", e.what());
    }
    EXPECT_EQ(nullptr, unbound.GetTimeout());
}

TEST_F(SuperatomExpansionTest, CallersMapsAreComposed)
{
    vrEnsureElementTable();
    vrMolecule mol;
    mol.AddAtom(Super(MethylInner(), 0, {{1, 1, 0}}, {0, 0, 0}));
    mol.AddAtom(vrMolecule::MakeAtom(8, 1, 0, 0));
    mol.AddAtom(Super(MethylInner(), 2, {{1, 1, 0}}, {2, 0, 0}));
    Bond(mol, 0, 1);
    Bond(mol, 1, 2);
    mol.Modified();
    V atoms{2, 1, 0, 7};
    ASSERT_TRUE(vrExplodeAnySuperatomsPresent(mol, &atoms, nullptr, false));
    // Both superatoms went; the oxygen stays at 1; 7 lies beyond the maps.
    EXPECT_EQ(V({-1, 1, -1, -1}), atoms);
    EXPECT_EQ(3, mol.GetNA());
    EXPECT_EQ(8, mol.GetAtom(1)->GetElement());
}

TEST(SuperatomExpansionMaps, ReverseRemapOfVectors)
{
    V values{10, 11, 12};
    vrRemap_Vectors_Referent_rev_usingVec(values, {2, -1, 0}, -5);
    EXPECT_EQ(V({12, -5, 10}), values);
}

}  // namespace
