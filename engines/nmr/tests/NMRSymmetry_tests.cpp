#include <gtest/gtest.h>

#include "NMRShiftMolecule.h"
#include "NMRSymmetry.h"
#include "NMRTestKit.h"

namespace {

constexpr int C = 7, N = 10, O = 13, Cl = 24;

class NMRSymmetryTest : public ::testing::Test {
protected:
    void SetUp() override { nmrtest::ResetEngine(); }
    void TearDown() override { nmrtest::ResetEngine(); }

    int Atom(int type, int hydrogens, int estimate = 5000)
    {
        const int index = molecule.NewAtom();
        NMRAtomType& atom = *molecule.atoms[index];
        atom.atomType = type;
        atom.hCount = hydrogens;
        atom.x = 5000.0;
        if (hydrogens > 0 || estimate != 5000) {
            last = resources.NewProton(last, false);
            last->atom = index;
            last->estimate = estimate;
            atom.proton = last;
        }
        return index;
    }
    void Bond(int a, int b, int order = 1)
    {
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            molecule.atoms[from]->neighbors.push_back(to);
            molecule.atoms[from]->bondOrders.push_back(order);
        }
    }
    void Classify()
    {
        molecule.SortAtomNeighbors();
        ClassifyMolecule(&molecule);
    }
    const NMRAtomType& At(int i) const { return *molecule.atoms[i]; }

    Spinquill::ResourceManager& resources = Spinquill::ResourceManager::GetInstance();
    NMRMolType molecule;
    ProtonType* last = nullptr;
};

}  // namespace

TEST_F(NMRSymmetryTest, EquivalentNucleiShareTheirAverage)
{
    // Propane's methyls with 120 and 125: both become 122 (+2 and -3).
    const int m1 = Atom(C, 3, 120), c = Atom(C, 2, 130), m2 = Atom(C, 3, 125);
    Bond(m1, c);
    Bond(c, m2);
    Classify();
    SymmetryCorrections(&molecule);
    EXPECT_EQ(At(m1).symClass, At(m2).symClass);
    EXPECT_NE(At(m1).symClass, At(c).symClass);
    EXPECT_EQ(At(m1).proton->estimate, 122);
    EXPECT_EQ(At(m2).proton->estimate, 122);
    ASSERT_EQ(resources.xNameList.size(), 1u);
    EXPECT_EQ(resources.xNameList[0].text, "symmetry correction");
    EXPECT_EQ(At(m1).proton->increments[1].entryId, 0);
    EXPECT_EQ(At(m1).proton->increments[1].value, 2);
    EXPECT_EQ(At(m2).proton->increments[1].value, -3);
    EXPECT_EQ(At(c).proton->increments[1].entryId, -1);
}

TEST_F(NMRSymmetryTest, BenzeneIsOneClass)
{
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(Atom(C, 1, 1280 + i));
    for (int i = 0; i < 6; ++i)
        Bond(ring[i], ring[(i + 1) % 6], i % 2 ? 1 : 2);
    Classify();
    SymmetryCorrections(&molecule);
    for (int atom : ring) {
        EXPECT_EQ(At(atom).symClass, At(ring[0]).symClass);
        EXPECT_EQ(At(atom).proton->estimate, 1282);
    }
}

TEST_F(NMRSymmetryTest, NoSymmetryNoCorrection)
{
    const int c = Atom(C, 3, 100), o = Atom(O, 1, 200);
    Bond(c, o);
    Classify();
    SymmetryCorrections(&molecule);
    EXPECT_TRUE(resources.xNameList.empty());
    EXPECT_NE(At(c).symClass, At(o).symClass);
    EXPECT_GE(At(c).symClass, 2);
}

TEST_F(NMRSymmetryTest, IsopropylMethylsSplitOnlyNextToAStereocentre)
{
    // Valine-like: (CH3)2CH-CH(NH2)-COOH keeps two methyl classes; isobutane-like
    // (CH3)2CH-CH2-O does not.
    auto build = [this](bool stereo) {
        const int m1 = Atom(C, 3, 90), m2 = Atom(C, 3, 100), ch = Atom(C, 1, 200);
        Bond(ch, m1);
        Bond(ch, m2);
        const int alpha = Atom(C, stereo ? 1 : 2, 350);
        Bond(ch, alpha);
        if (stereo) {
            Bond(alpha, Atom(N, 2));
            Bond(alpha, Atom(Cl, 0));
        } else {
            Bond(alpha, Atom(O, 1));
        }
        return std::pair{m1, m2};
    };
    auto [v1, v2] = build(true);
    Classify();
    SymmetryCorrections(&molecule);
    EXPECT_NE(At(v1).symClass, At(v2).symClass);
    EXPECT_EQ(At(v1).proton->estimate, 90);

    nmrtest::ResetEngine();
    molecule.atoms.clear();
    last = nullptr;
    auto [i1, i2] = build(false);
    Classify();
    SymmetryCorrections(&molecule);
    EXPECT_EQ(At(i1).symClass, At(i2).symClass);
    EXPECT_EQ(At(i1).proton->estimate, 95);
}

TEST_F(NMRSymmetryTest, TooManyClassesFail)
{
    // 66 lone atoms told apart by their smallest-ring values except for one pair: 65 classes.
    for (int i = 0; i < 66; ++i)
        Atom(O, 0);
    for (int i = 0; i < 66; ++i)
        molecule.atoms[i]->minRing = i < 65 ? i : 64;
    EXPECT_THROW(SymmetryCorrections(&molecule), int);
    // One class fewer is fine.
    molecule.atoms[64]->minRing = 63;
    molecule.atoms[65]->minRing = 63;
    EXPECT_NO_THROW(SymmetryCorrections(&molecule));
}

TEST_F(NMRSymmetryTest, StereocentreDistances)
{
    // 2-Chloropropan-1-ol: the CH2 sits next to the stereocentre.
    const int o = Atom(O, 1), c1 = Atom(C, 2), c2 = Atom(C, 1), c3 = Atom(C, 3), cl = Atom(Cl, 0);
    Bond(o, c1);
    Bond(c1, c2);
    Bond(c2, c3);
    Bond(c2, cl);
    Classify();
    SymmetryCorrections(&molecule);
    EXPECT_TRUE(IsChiral(&molecule, c2));
    EXPECT_EQ(StereocenterFound(&molecule, c1), 1);
    EXPECT_EQ(RelevantStereocenterFound(&molecule, c1), 1);
    EXPECT_EQ(RelevantStereocenterFound(&molecule, o), 0);
    // The methyl on the other side: beside the stereocentre, but that is its own carbon.
    EXPECT_EQ(StereocenterFound(&molecule, c3), 1);

    std::vector<int> distance;
    GetSymDistances(&molecule, distance, o);
    EXPECT_EQ(distance, (std::vector<int>{-1, 0, 1, 2, 2}));
}
