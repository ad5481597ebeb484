// Fragment repositioning: ions joined to their counter-ions, and fragments packed in columns
// one bond length apart.

#include "sdgCleanUp.h"
#include "sdgRepo.h"
#include "sdgRingSupport.h"

#include "vrCodes.h"
#include "vrFragInfo.h"
#include "vrMoleculeProperty.h"
#include "vrSmallestBoundingRect.h"

#include <set>

namespace {

class SdgRepo : public SdgTest {
protected:
    std::unique_ptr<vrMolecule> Laid(const std::string& smiles)
    {
        auto mol = Smiles(smiles);
        sdgException err(0, nullptr);
        EXPECT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, kBl, nullptr, &m_unlimited, &err))
            << smiles << ": " << err.what();
        return mol;
    }
    static vrRect2D Box(const vrMolecule& mol, int frag)
    {
        vrRect2D r;
        vrSmallestBoundingRect(mol, r, &mol.GetAdjInfo()->GetFragInfo()->AtomsOfFrags()[frag]);
        return r;
    }
    static constexpr double kBl = 1.5;
};

TEST_F(SdgRepo, ChargeSums)
{
    auto mol = Smiles("[NH4+].[Cl-].[Na+].C");
    mol->GetAtom(3)->SetCharge(kvrFlexibleCharge);  // a special code counts as neutral
    vrSet all(mol->GetNA());
    all.Fill(mol->GetNA());
    EXPECT_EQ(1 - 1 + 1, TotalCharge(*mol, all));
    EXPECT_EQ(0, TotalCharge(*mol, Members(mol->GetNA(), {3})));
    EXPECT_EQ(-1, TotalOpposingCharge(*mol, 0, all));  // against the cation: the chloride
    EXPECT_EQ(2, TotalOpposingCharge(*mol, 1, all));  // against the anion: both cations
    EXPECT_EQ(1, TotalOpposingCharge(*mol, -1, all));
}

TEST_F(SdgRepo, IonsSitOneBondFromTheirCounterIons)
{
    // Sodium acetate: Na one bond length from the charged oxygen, and no bond left behind.
    auto acetate = Laid("CC(=O)[O-].[Na+]");
    EXPECT_EQ(3, acetate->GetNB());
    EXPECT_NEAR(kBl, sdgrings::Distance(*acetate, 3, 4), 1e-6);
    // Calcium chloride: both chlorides one bond length from the calcium.
    auto salt = Laid("[Ca+2].[Cl-].[Cl-]");
    EXPECT_EQ(0, salt->GetNB());
    EXPECT_NEAR(kBl, sdgrings::Distance(*salt, 0, 1), 1e-6);
    EXPECT_NEAR(kBl, sdgrings::Distance(*salt, 0, 2), 1e-6);
    EXPECT_GT(sdgrings::Distance(*salt, 1, 2), kBl);
}

TEST_F(SdgRepo, CarbonylLigandsGoRoundTheMetal)
{
    // Four separate carbon monoxide fragments (carbon without hydrogen): each is bonded to the
    // nickel for the nested run, so each carbon ends one bond length from it, its oxygen with it.
    auto mol = Laid("[Ni].[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+]");
    EXPECT_EQ(4, mol->GetNB());
    for (int c : {1, 3, 5, 7}) {
        EXPECT_NEAR(kBl, sdgrings::Distance(*mol, 0, c), 1e-6) << c;
        EXPECT_NEAR(kBl, sdgrings::Distance(*mol, c, c + 1), 1e-6) << c;
    }
}

TEST_F(SdgRepo, ABracketsFragmentsMoveAsOneBlock)
{
    // Two fragments in one mixture component and one outside: the two stay together, with the
    // third one bond length beside their bracketed block and not between them.
    auto mol = Smiles("CCO.CCCO.c1ccccc1");
    auto* property = new vrMoleculeProperty(vrMoleculeProperty::kMixtureComponent);
    property->SetAtoms(Members(mol->GetNA(), {0, 1, 2, 3, 4, 5, 6}));
    mol->AddProperty(property);
    mol->Modified();
    sdgException err(0, nullptr);
    ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, kBl, nullptr, &m_unlimited, &err));
    const vrRect2D a = Box(*mol, 0);
    const vrRect2D b = Box(*mol, 1);
    const vrRect2D c = Box(*mol, 2);
    vrRect2D block = a;
    block.left = std::min(a.left, b.left);
    block.right = std::max(a.right, b.right);
    block.top = std::min(a.top, b.top);
    block.bottom = std::max(a.bottom, b.bottom);
    // The benzene lies wholly outside the block of the component.
    EXPECT_TRUE(c.left > block.right || c.right < block.left || c.top > block.bottom || c.bottom < block.top);
    // And the component's two fragments are next to each other: their gap is one bond length.
    const double gapX = std::max(a.left, b.left) - std::min(a.right, b.right);
    const double gapY = std::max(a.top, b.top) - std::min(a.bottom, b.bottom);
    EXPECT_NEAR(kBl, std::max(gapX, gapY), 1e-6);
}

TEST_F(SdgRepo, NeutralFragmentsStandSideBySide)
{
    // A nitro group charges no fragment, so nothing is joined: like benzene and cyclopentane
    // the two stand side by side, the wider left, one bond length apart, middles level.
    for (const char* smiles : {"c1ccccc1.C1CCCC1", "C[N+](=O)[O-].c1ccccc1C"}) {
        auto mol = Laid(smiles);
        const vrRect2D a = Box(*mol, 0);
        const vrRect2D b = Box(*mol, 1);
        const vrRect2D& left = a.left < b.left ? a : b;
        const vrRect2D& right = a.left < b.left ? b : a;
        EXPECT_GE(std::round(left.right - left.left), std::round(right.right - right.left)) << smiles;
        EXPECT_NEAR(kBl, right.left - left.right, 1e-6) << smiles;
        EXPECT_NEAR((left.top + left.bottom) / 2, (right.top + right.bottom) / 2, 1e-6) << smiles;
    }
    auto pair = Laid("c1ccccc1.C1CCCC1");
    EXPECT_LT(Box(*pair, 0).left, Box(*pair, 1).left);  // benzene left
}

TEST_F(SdgRepo, SimilarFragmentsFormANearSquareGrid)
{
    for (const auto& [count, columns] : {std::pair{9, 3}, std::pair{4, 2}}) {
        std::string smiles = "C1CCCCC1";
        for (int i = 1; i < count; ++i)
            smiles += ".C1CCCCC1";
        auto mol = Laid(smiles);
        std::set<long> lefts;
        for (int f = 0; f < count; ++f)
            lefts.insert(std::lround(Box(*mol, f).left * 10));
        EXPECT_EQ(static_cast<size_t>(columns), lefts.size()) << count;
        // No two boxes overlap.
        for (int f = 0; f < count; ++f)
            for (int g = f + 1; g < count; ++g) {
                const vrRect2D a = Box(*mol, f);
                const vrRect2D b = Box(*mol, g);
                EXPECT_TRUE(a.right < b.left || b.right < a.left || a.bottom < b.top || b.bottom < a.top)
                    << count << ": " << f << " " << g;
            }
    }
}

}  // namespace
