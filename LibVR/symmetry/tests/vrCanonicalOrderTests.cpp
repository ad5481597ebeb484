#include "vrCanonicalCode.h"
#include "vrPerceivedCanonicalOrder.h"

#include "vrCanonicalTestSupport.h"
#include "vrServices.h"
#include "vrSmilesTestMolecule.h"
#include "vrSymmetry.h"
#include "vrTestSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

namespace {

class CanonicalOrder : public ::testing::Test {
protected:
    CodePerceptionsInstalled m_installed;
};

}  // namespace

TEST_F(CanonicalOrder, AtomsOutsideTheReducedSetRankLastInTheRankVectorOnly)
{
    // Ethane with its six hydrogens drawn: the hydrogens are featureless and leave the
    // reduced structure.
    auto ethane = MolFromLine("[CH3][CH3]");
    vrPerceivedCanonicalOrder order(*ethane, 0, nullptr, nullptr, 0, true);
    ASSERT_TRUE(order.IsCanonicalized());
    ASSERT_EQ(2u, order.GetAtomOrder().size());
    ASSERT_EQ(1u, order.GetBondOrder().size());
    std::vector<int> rank = order.GetAtomRank();
    ASSERT_EQ(8u, rank.size());
    EXPECT_EQ(std::vector<int>({0, 1}), std::vector<int>({std::min(rank[0], rank[4]), std::max(rank[0], rank[4])}));
    // Hydrogens 1-3 and 5-7 follow in index order.
    EXPECT_EQ(std::vector<int>({2, 3, 4, 5, 6, 7}),
              std::vector<int>({rank[1], rank[2], rank[3], rank[5], rank[6], rank[7]}));
    const std::vector<int>& bondRank = order.GetBondRank();
    ASSERT_EQ(7u, bondRank.size());
    const int cc = vrFindBond(*ethane, 0, 4);
    EXPECT_EQ(0, bondRank[static_cast<size_t>(cc)]);
    EXPECT_EQ(cc, order.GetBondOrder()[0]);
}

TEST_F(CanonicalOrder, CanonicalizingTwiceDoesNoWork)
{
    auto mol = MolFromLine("CCOCCN");
    vrSymmetry symmetry(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    vrPerceivedCanonicalOrder order(symmetry, false);
    EXPECT_FALSE(order.IsCanonicalized());
    EXPECT_TRUE(order.Canonicalize());
    EXPECT_TRUE(order.Canonicalize());
    EXPECT_EQ(1, order.TimesComputed());
    EXPECT_EQ(&symmetry, order.GetSymmetry());
    EXPECT_EQ(6u, order.GetAtomOrder().size());
}

TEST_F(CanonicalOrder, EmptyMoleculeHasEmptyVectors)
{
    vrMolecule empty;
    vrPerceivedCanonicalOrder order(empty, 0, nullptr, nullptr, 0, true);
    EXPECT_TRUE(order.IsCanonicalized());
    EXPECT_TRUE(order.GetAtomOrder().empty());
    EXPECT_TRUE(order.GetBondRank().empty());
}

TEST_F(CanonicalOrder, CodesWithoutSymmetryAreInvalidAndEqualNothing)
{
    // Ring perception, when it runs under the limit, is cut short too. (Drawn in Kekule form:
    // a delocalized drawing is perceived in a Kekule copy, whose rings the test cannot see.)
    auto a = MolFromLine("C1=CC=C2C=CC=CC2=C1CO");
    auto b = MolFromLine("C1=CC=C2C=CC=CC2=C1CN");
    auto freshA = MolFromLine("C1=CC=C2C=CC=CC2=C1CO");
    vrCanonicalCode validA(*freshA, 0, nullptr, nullptr, 0, nullptr, true);
    vrCanonicalCode validAgain(*freshA, 0, nullptr, nullptr, 0, nullptr, true);
    EXPECT_TRUE(validA.IsValid());
    EXPECT_TRUE(validA == validAgain);

    compat::SetTickCountForTesting(1000);
    qkTimeout limit(10, false);
    vrMoleculeOrReaction::InstallTimeout guardA, guardB;
    guardA.Install(a.get(), &limit, true);
    guardB.Install(b.get(), &limit, true);
    compat::SetTickCountForTesting(100000);
    vrCanonicalCode expiredA(*a, 0, nullptr, nullptr, 0, nullptr, true);
    vrCanonicalCode expiredB(*b, 0, nullptr, nullptr, 0, nullptr, true);
    compat::SetTickCountForTesting(std::nullopt);
    EXPECT_FALSE(a->GetRingInfo(0)->IsComplete());
    EXPECT_FALSE(expiredA.IsValid());
    EXPECT_FALSE(expiredB.IsValid());
    EXPECT_TRUE(expiredA.BinaryRepresentation().empty());
    EXPECT_FALSE(expiredA == expiredB);
    EXPECT_FALSE(expiredA == expiredA);
    EXPECT_FALSE(expiredA == validA);
}

TEST_F(CanonicalOrder, FillsTheMoleculesCanonicalRenumbering)
{
    auto saved = vrServices::CanonicalOrder().Install(nullptr);
    vrInstallCanonicalOrdering();
    auto one = MolFromLine("OCC(=O)N");
    auto other = MolFromLine("NC(=O)CO");
    one->RemapAbCanonically(0);
    other->RemapAbCanonically(0);
    vrServices::CanonicalOrder().Install(std::move(saved));
    ASSERT_EQ(one->GetNA(), other->GetNA());
    for (int i = 0; i < one->GetNA(); ++i)
        EXPECT_EQ(one->GetAtom(i)->GetElement(), other->GetAtom(i)->GetElement()) << i;
    for (int j = 0; j < one->GetNB(); ++j) {
        const vrBond* x = one->GetBond(j);
        const vrBond* y = other->GetBond(j);
        EXPECT_EQ(std::minmax(x->GetAtom1(), x->GetAtom2()), std::minmax(y->GetAtom1(), y->GetAtom2())) << j;
    }
}
