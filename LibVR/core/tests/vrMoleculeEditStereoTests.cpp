// Non-graphical stereo codes under renumbering and sub-structure copies, read through the
// stereo models of the drawn-stereo perception; a stereo-perception double names the atoms and
// bonds that can be stereo units.

#include "vrAromaticityInfo.h"
#include "vrDerivedTestSupport.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrStereoTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

class CapableStereo : public vrStereo {
public:
    CapableStereo(const vrMolecule& mol, const vrSet& centres, const vrSet& bonds)
        : vrStereo(mol)
    {
        m_atoms.m_capable = centres;
        m_bonds.m_capable = bonds;
    }
};

class StereoKeeping : public ::testing::Test {
protected:
    StereoKeeping()
        : m_aromaticity(vrServices::Aromaticity().Install(nullptr))
        , m_drawn(vrServices::GraphicalStereo().Install(nullptr))
        , m_stereo(vrServices::Stereo().Install(
              [this](const vrMolecule& mol) { return std::make_unique<CapableStereo>(mol, centres, bonds); }))
    {
        vrInstallAromaticityPerception();
        vrInstallDrawnStereoPerception();
    }
    ~StereoKeeping() override
    {
        vrServices::Aromaticity().Install(m_aromaticity);
        vrServices::GraphicalStereo().Install(m_drawn);
        vrServices::Stereo().Install(m_stereo);
    }

    // A centre 0 with neighbours 1 to n, code P1.
    static std::unique_ptr<vrMolecule> Centre(int neighbours = 4)
    {
        MolBuilder b;
        b.Atom(6);
        b.Around(0, 6, neighbours);
        auto mol = b.Done();
        mol->GetAtom(0)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
        return mol;
    }

    vrSet centres = MakeSet(8, {0});
    vrSet bonds = vrSet(8);
    RingPerceptionInstalled m_rings;
    PerceptionSettingsGuard m_settings;

private:
    std::function<std::unique_ptr<vrAromaticityInfo>(const vrAdj&)> m_aromaticity;
    std::function<std::unique_ptr<vrGraphicalStereo>(const vrMolecule&)> m_drawn;
    std::function<std::unique_ptr<vrStereo>(const vrMolecule&)> m_stereo;
};

}  // namespace

TEST_F(StereoKeeping, RemapInvertsTheCodeExactlyOnOddPermutations)
{
    struct Case {
        const char* name;
        std::vector<int> map;
        int expected;
    };
    const Case cases[] = {
        {"reversed", {4, 3, 2, 1, 0}, vrStereoCodesNG::P1},  // neighbours 3 2 1 0: even
        {"two neighbours exchanged", {0, 2, 1, 3, 4}, vrStereoCodesNG::P2},
        {"three rotated", {0, 2, 3, 1, 4}, vrStereoCodesNG::P1},
        {"centre moved only", {4, 0, 1, 2, 3}, vrStereoCodesNG::P1},
        {"last two exchanged, centre moved", {2, 0, 1, 4, 3}, vrStereoCodesNG::P2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mol = Centre();
        mol->RemapAb(c.map, nullptr, true);
        EXPECT_EQ(c.expected, mol->GetAtom(c.map[0])->GetFlags().GetStereoNG());
        // Without keep stereo the code stays as it was.
        auto plain = Centre();
        plain->RemapAb(c.map, nullptr, false);
        EXPECT_EQ(vrStereoCodesNG::P1, plain->GetAtom(c.map[0])->GetFlags().GetStereoNG());
    }
}

TEST_F(StereoKeeping, RemapClearsImpossibleCentresAndLeavesIncompleteModels)
{
    centres = vrSet(8);
    auto mol = Centre();
    mol->RemapAb({0, 2, 1, 3, 4}, nullptr, true);
    EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetAtom(0)->GetFlags().GetStereoNG());

    centres = MakeSet(8, {0});
    auto two = Centre(2);
    two->RemapAb({0, 2, 1}, nullptr, true);
    EXPECT_EQ(vrStereoCodesNG::P1, two->GetAtom(0)->GetFlags().GetStereoNG());
}

TEST_F(StereoKeeping, RemapKeepsDoubleBondCodes)
{
    // 2,4 on atom 0 of the double bond 0=1, and 3 on atom 1.
    MolBuilder b;
    for (int i = 0; i < 5; ++i)
        b.Atom(6);
    b.Bond(0, 1, vrBondCodes::Double);
    b.Bond(0, 2);
    b.Bond(1, 3);
    b.Bond(0, 4);
    auto mol = b.Done();
    mol->GetBond(0)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
    bonds = MakeSet(8, {0});
    // Substituents 2 4 | 3 become 4 2 | 3: one exchange at the first end.
    mol->RemapAb({0, 1, 4, 3, 2}, nullptr, true);
    EXPECT_EQ(vrStereoCodesNG::P2, mol->GetBond(0)->GetFlags().GetStereoNG());

    // A copy without both substituents of one end loses the code.
    vrMolecule bare(*mol, MakeSet(5, {0, 1, 3}));
    EXPECT_EQ(vrStereoCodesNG::NoValue, bare.GetBond(0)->GetFlags().GetStereoNG());
    // Now 2 4 | 3 with code P2; without atom 2 the first end reads -1 3, put in order 3 -1.
    vrMolecule kept(*mol, MakeSet(5, {0, 1, 3, 4}));
    EXPECT_EQ(vrStereoCodesNG::P1, kept.GetBond(0)->GetFlags().GetStereoNG());

    bonds = vrSet(8);
    mol->Modified();
    mol->RemapAb({0, 1, 2, 3, 4}, nullptr, true);
    EXPECT_EQ(vrStereoCodesNG::NoValue, mol->GetBond(0)->GetFlags().GetStereoNG());
}

TEST_F(StereoKeeping, SubstructureNormalizesOrClearsCentres)
{
    auto mol = Centre();
    // Neighbours 1 2 3 4 become -1 1 2 3: the missing one goes to the last slot, three exchanges.
    vrMolecule three(*mol, MakeSet(5, {0, 2, 3, 4}));
    EXPECT_EQ(vrStereoCodesNG::P2, three.GetAtom(0)->GetFlags().GetStereoNG());
    // Neighbours 1 2 3 4 become 1 2 3 -1: already in order.
    vrMolecule inOrder(*mol, MakeSet(5, {0, 1, 2, 3}));
    EXPECT_EQ(vrStereoCodesNG::P1, inOrder.GetAtom(0)->GetFlags().GetStereoNG());
    EXPECT_EQ(vrStereoCodesNG::P1, mol->GetAtom(0)->GetFlags().GetStereoNG());
    vrMolecule two(*mol, MakeSet(5, {0, 1, 2}));
    EXPECT_EQ(vrStereoCodesNG::NoValue, two.GetAtom(0)->GetFlags().GetStereoNG());
}
