// Metal-centred ring systems: the metal below a ligand ring it caps, or at the centre of
// ligands that close no ring, and whole layouts of such complexes.

#include "sdgRingSupport.h"

#include "vrAdj.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using namespace sdgrings;

namespace {

class SdgMetal : public SdgRings {
protected:
    std::unique_ptr<SDG> Designed(vrMolecule& mol, int metal, bool& laidOut)
    {
        auto sdg = Prepared(mol, kDeNovo, nullptr, nullptr, 1.0);
        sdg->m_bndLen_F = 1.0;
        laidOut = sdg->RD_DesignInorganicComplex(mol.GetRingInfo(0)->GetAtomsRBlock(metal));
        return sdg;
    }
};

TEST_F(SdgMetal, MetalCappingARingSitsBelowIt)
{
    // A metal bonded to all five atoms of a five-membered ring.
    auto mol = Smiles("[Fe]1234C5C1C2C3C45");
    bool laidOut = false;
    auto sdg = Designed(*mol, 0, laidOut);
    ASSERT_TRUE(laidOut);
    double minX = 1e9;
    double maxX = -1e9;
    double minY = 1e9;
    for (int a = 1; a <= 5; ++a) {
        minX = std::min(minX, At(*mol, a).x);
        maxX = std::max(maxX, At(*mol, a).x);
        minY = std::min(minY, At(*mol, a).y);
    }
    EXPECT_NEAR(At(*mol, 0).x, (minX + maxX) / 2.0, 1e-9);
    // Two bond lengths below the ring, then the whole block squashed to half its height.
    EXPECT_NEAR(minY - At(*mol, 0).y, 1.0, 0.1);
    for (int a = 1; a <= 5; ++a)
        for (int b = a + 1; b <= 5; ++b)
            if (mol->GetAdjInfo()->FindBond(a, b) >= 0) {
                const double dx = At(*mol, b).x - At(*mol, a).x;
                const double dy = At(*mol, b).y - At(*mol, a).y;
                EXPECT_NEAR(std::hypot(dx, 2.0 * dy), 1.0, 1e-6);  // unsquashed: a regular ring
            }
}

TEST_F(SdgMetal, MetalOfLigandsWithoutARingSitsAtTheirCentroid)
{
    auto mol = Smiles("[Fe]12N3CN1CN2C3");
    bool laidOut = false;
    auto sdg = Designed(*mol, 0, laidOut);
    ASSERT_TRUE(laidOut);
    double sx = 0.0;
    double sy = 0.0;
    for (int a : {1, 3, 5}) {
        sx += At(*mol, a).x;
        sy += At(*mol, a).y;
    }
    EXPECT_NEAR(At(*mol, 0).x, sx / 3.0, 1e-9);
    EXPECT_NEAR(At(*mol, 0).y, sy / 3.0, 1e-9);
    const vrSector& s = sdg->m_cfsV[0];
    EXPECT_EQ(s.Start().Value(), s.End().Value());
}

TEST_F(SdgMetal, OrganicRingsAreNotMetalCentred)
{
    auto mol = Smiles("C1CCC2CCCCC2C1");
    bool laidOut = true;
    Designed(*mol, 0, laidOut);
    EXPECT_FALSE(laidOut);
}

TEST_F(SdgMetal, ComplexesLayOutWhole)
{
    for (const char* smiles : {"[Fe]1234C5C1C2C3C45", "[Fe]12N3CN1CN2C3"}) {
        auto mol = Laid(smiles, kDeNovo, 1.4);
        EXPECT_GT(NearestContacts(*mol).atomAtom, 0.25 * 1.4) << smiles;
    }
}

TEST_F(SdgMetal, RingLigandsOfACrowdedMetalAreSpreadEvenly)
{
    // Four pyridines and two thiocyanates, two of each, four picolines: assembly alone drew the
    // rings onto each other at the atoms beside their nitrogens.
    const struct {
        const char* smiles;
        int metal;
        int ligands;
    } cases[] = {
        {"N#CS[Ni](SC#N)([N+]1=CC=CC=C1)([N+]2=CC=CC=C2)([N+]3=CC=CC=C3)[N+]4=CC=CC=C4", 3, 6},
        {"N#CS[Cu](SC#N)([N+]1=CC=CC=C1)[N+]2=CC=CC=C2", 3, 4},
        {"CC1=CC=[N+](C=C1)[Zn++]([N+]2=CC=C(C)C=C2)([N+]3=CC=C(C)C=C3)[N+]4=CC=C(C)C=C4", 7, 4},
    };
    for (const auto& c : cases) {
        auto mol = Laid(c.smiles, kDeNovo, 1.0);
        ASSERT_EQ(c.ligands, mol->GetAdjInfo()->GetAtchs(c.metal).Count()) << c.smiles;
        EXPECT_GT(NearestContacts(*mol).atomAtom, 0.6) << c.smiles;
        std::vector<double> angles;
        const vrAdj::Atchs& around = mol->GetAdjInfo()->GetAtchs(c.metal);
        for (int k = 0; k < around.Count(); ++k) {
            const vrPoint2D p = At(*mol, around.Atom(k));
            const vrPoint2D m = At(*mol, c.metal);
            angles.push_back(std::atan2(p.y - m.y, p.x - m.x));
        }
        std::sort(angles.begin(), angles.end());
        angles.push_back(angles.front() + 2.0 * std::numbers::pi);
        for (size_t k = 1; k < angles.size(); ++k)
            EXPECT_NEAR(360.0 / c.ligands, (angles[k] - angles[k - 1]) * 180.0 / std::numbers::pi, 5.0) << c.smiles;
    }
}

}  // namespace
