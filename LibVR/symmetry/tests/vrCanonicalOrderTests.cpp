/*
 * Expects canonical orders and codes to follow the structure and not the input numbering, and to
 * show clearly when they can't be computed. An order is built from a molecule or from an existing
 * vrSymmetry, which keeps the result for later orders. Failure has two forms: an expired time
 * limit leaves an invalid code, while a missing perception service throws. Some tests replace a
 * vrServices entry or the tick count, which other code shares, and put it back before they end.
 */
#include "vrCanonicalCode.h"
#include "vrPerceivedCanonicalOrder.h"

#include "vrAdj.h"
#include "vrCanonicalTestSupport.h"
#include "vrMolecule.h"
#include "vrServices.h"
#include "vrSmilesTestMolecule.h"
#include "vrSymmetry.h"
#include "vrTestSupport.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CanonicalOrder : public ::testing::Test {
protected:
    // Built before each test body and destroyed after it, so it outlasts every molecule and order
    // local to the test.
    CodePerceptionsInstalled m_installed;
};

}  // namespace

TEST_F(CanonicalOrder, AtomsOutsideTheReducedSetRankLastInTheRankVectorOnly)
{
    // Ethane with its six hydrogens drawn: the hydrogens are featureless and leave the
    // reduced structure.
    auto ethane = MolFromLine("[CH3][CH3]");
    // Atoms are numbered as written: carbons 0 and 4, their hydrogens 1-3 and 5-7. The order
    // vectors hold only the reduced structure (2 atoms, 1 bond), while the rank vectors cover all
    // 8 atoms and 7 bonds.
    vrPerceivedCanonicalOrder order(*ethane, 0, nullptr, nullptr, 0, true);
    ASSERT_TRUE(order.IsCanonicalized());
    ASSERT_EQ(2u, order.GetAtomOrder().size());
    ASSERT_EQ(1u, order.GetBondOrder().size());
    std::vector<int> rank = order.GetAtomRank();
    ASSERT_EQ(8u, rank.size());
    // The two carbons are equivalent, so either may come first; only the pair of ranks 0 and 1 is
    // fixed.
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
    // The cast picks the overload: a bare nullptr would fit both the vrColoringData and the
    // vrSetArray pointer.
    vrSymmetry symmetry(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    // Passing false puts the computation off until Canonicalize is called. The second call still
    // returns true, but the count of computations stays at 1.
    vrPerceivedCanonicalOrder order(symmetry, false);
    EXPECT_FALSE(order.IsCanonicalized());
    EXPECT_TRUE(order.Canonicalize());
    EXPECT_TRUE(order.Canonicalize());
    EXPECT_EQ(1, order.TimesComputed());
    EXPECT_EQ(&symmetry, order.GetSymmetry());
    EXPECT_EQ(6u, order.GetAtomOrder().size());
}

TEST_F(CanonicalOrder, ASecondOrderOfASymmetryReadsTheKeptOrder)
{
    // Ties to break (the ring) and hydrogens outside the reduced structure.
    auto mol = MolFromLine("[H]OC1CCC(CC1)C(=O)N");
    vrSymmetry symmetry(*mol, 0, nullptr, nullptr, 0, static_cast<const vrColoringData*>(nullptr), nullptr);
    EXPECT_EQ(nullptr, symmetry.GetKeptOrder());
    // This has to come first: computing it is what leaves an order in the symmetry for the second
    // one to read. The order named own starts from the molecule instead, so it shows that the kept
    // order equals a separately computed one.
    const vrPerceivedCanonicalOrder first(symmetry, true);
    ASSERT_TRUE(first.IsCanonicalized());
    ASSERT_NE(nullptr, symmetry.GetKeptOrder());
    const vrPerceivedCanonicalOrder second(symmetry, true);
    const vrPerceivedCanonicalOrder own(*mol, 0, nullptr, nullptr, 0, true);
    for (const vrCanonicalOrder* order : {&second, &own}) {
        ASSERT_TRUE(order->IsCanonicalized());
        EXPECT_EQ(first.GetAtomOrder(), order->GetAtomOrder());
        EXPECT_EQ(first.GetBondOrder(), order->GetBondOrder());
        EXPECT_EQ(first.GetAtomMap(), order->GetAtomMap());
        EXPECT_EQ(first.GetBondMap(), order->GetBondMap());
    }
}

TEST_F(CanonicalOrder, EmptyMoleculeHasEmptyVectors)
{
    // Having no atoms counts as success, not failure: the order is canonicalized and its vectors
    // are empty.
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
    // Same structure as a, but with no time limit installed, so its codes show what a valid result
    // looks like. They are made before the tick count is replaced.
    auto freshA = MolFromLine("C1=CC=C2C=CC=CC2=C1CO");
    vrCanonicalCode validA(*freshA, 0, nullptr, nullptr, 0, nullptr, true);
    vrCanonicalCode validAgain(*freshA, 0, nullptr, nullptr, 0, nullptr, true);
    EXPECT_TRUE(validA.IsValid());
    EXPECT_TRUE(validA == validAgain);

    compat::SetTickCountForTesting(1000);
    // Declared before the guards, so it is destroyed after them; they were handed its address.
    qkTimeout limit(10, false);
    vrMoleculeOrReaction::InstallTimeout guardA, guardB;
    guardA.Install(a.get(), &limit, true);
    guardB.Install(b.get(), &limit, true);
    // The limit was created at tick 1000, so 99000 ticks have passed before the first perception
    // of a or b begins.
    compat::SetTickCountForTesting(100000);
    vrCanonicalCode expiredA(*a, 0, nullptr, nullptr, 0, nullptr, true);
    vrCanonicalCode expiredB(*b, 0, nullptr, nullptr, 0, nullptr, true);
    compat::SetTickCountForTesting(std::nullopt);
    EXPECT_FALSE(a->GetRingInfo(0)->IsComplete());
    EXPECT_FALSE(expiredA.IsValid());
    EXPECT_FALSE(expiredB.IsValid());
    EXPECT_TRUE(expiredA.BinaryRepresentation().empty());
    EXPECT_FALSE(expiredA == expiredB);
    // Equality is not reflexive here: an invalid code differs even from itself, much like a
    // floating-point NaN. Two failed computations thus never pass for the same molecule, even
    // though both have empty binary representations.
    EXPECT_FALSE(expiredA == expiredA);
    EXPECT_FALSE(expiredA == validA);
}

TEST_F(CanonicalOrder, FillsTheMoleculesCanonicalRenumbering)
{
    // Install hands back the previous entry, which is kept so that it can be restored below.
    auto saved = vrServices::CanonicalOrder().Install(nullptr);
    vrInstallCanonicalOrdering();
    // One molecule written from its two ends, so the atoms start out in different orders: O C C O
    // N against N C O C O.
    auto one = MolFromLine("OCC(=O)N");
    auto other = MolFromLine("NC(=O)CO");
    one->RemapAbCanonically(0);
    other->RemapAbCanonically(0);
    // Restored before the first ASSERT, since a failing ASSERT returns from the test and would
    // skip it.
    vrServices::CanonicalOrder().Install(std::move(saved));
    ASSERT_EQ(one->GetNA(), other->GetNA());
    for (int i = 0; i < one->GetNA(); ++i)
        EXPECT_EQ(one->GetAtom(i)->GetElement(), other->GetAtom(i)->GetElement()) << i;
    for (int j = 0; j < one->GetNB(); ++j) {
        const vrBond* x = one->GetBond(j);
        const vrBond* y = other->GetBond(j);
        // A bond may list its two ends in either direction, so they are sorted before comparing.
        EXPECT_EQ(std::minmax(x->GetAtom1(), x->GetAtom2()), std::minmax(y->GetAtom1(), y->GetAtom2())) << j;
    }
}

TEST_F(CanonicalOrder, AnEmptyServiceSlotReachesTheCallerInsteadOfAnInvalidCode)
{
    // Without ring perception neither symmetry nor the canonical code can be computed: the
    // error names the missing service rather than leaving an invalid code with no message.
    auto phenol = MolFromLine("OC1=CC=CC=C1");
    auto amine = MolFromLine("C1CC1N");
    // Ring information already held by a molecule could hide the missing service, so neither may
    // have any yet. Each request also has its own molecule.
    ASSERT_FALSE(phenol->GetAdjInfo()->HasRingInfo());
    ASSERT_FALSE(amine->GetAdjInfo()->HasRingInfo());
    auto saved = vrServices::Rings().Install(nullptr);
    const struct {
        const char* what;
        std::function<void()> request;
    } cases[] = {
        {"symmetry",
         [&] {
             vrSymmetry symmetry(*phenol, 0, nullptr, nullptr, 0, static_cast<const vrSetArray*>(nullptr), nullptr);
             symmetry.Perceive();
         }},
        {"canonical code", [&] { vrCanonicalCode code(*amine, 0, nullptr, nullptr, 0, nullptr, true); }},
    };
    for (const auto& c : cases) {
        // CatchVrErr keeps the error from leaving the loop, and the checks are EXPECTs, so the
        // ring service is put back even when a check fails.
        ThrownError e = CatchVrErr(c.request);
        EXPECT_TRUE(e.thrown) << c.what;
        EXPECT_EQ(2210, e.code) << c.what;
        EXPECT_EQ("Program error: ring perception is not available", e.text) << c.what;
    }
    vrServices::Rings().Install(std::move(saved));
}

TEST_F(CanonicalOrder, BondsComeByTheRanksOfTheirEndsHigherFirst)
{
    // Rings and chains, an atom of nine bonds, two fragments, and drawn hydrogens that leave
    // the reduced structure: the bonds of the reduced structure come by the higher rank of their
    // ends, then the lower, both from the top down, and the bond map inverts the order.
    for (const char* line : {"CC(C)C1=CC=C(C=C1)C(=O)O", "C1CC2CCC1CC2", "[Fe](C)(C)(C)(C)(C)(C)(C)(C)CC",
                             "CCO.O.[Na+]", "[H]C([H])([H])C(=O)N[H]"}) {
        SCOPED_TRACE(line);
        auto mol = MolFromLine(line);
        vrPerceivedCanonicalOrder order(*mol, 0, nullptr, nullptr, 0, true);
        ASSERT_TRUE(order.IsCanonicalized());
        const std::vector<int>& rank = order.GetAtomRank();
        const std::vector<int>& bonds = order.GetBondOrder();
        const std::vector<int>& bondRank = order.GetBondRank();
        // Pairs compare by their first member, then by the second, which is exactly the rule under
        // test: a bond with end ranks (5, 2) comes before (5, 1), and both come before (4, 3).
        const auto ends = [&](int b) {
            const int r1 = rank[static_cast<size_t>(mol->GetBond(b)->GetAtom1())];
            const int r2 = rank[static_cast<size_t>(mol->GetBond(b)->GetAtom2())];
            return std::make_pair(std::max(r1, r2), std::min(r1, r2));
        };
        for (size_t k = 0; k < bonds.size(); ++k) {
            EXPECT_EQ(static_cast<int>(k), bondRank[static_cast<size_t>(bonds[k])]);
            if (k > 0) {
                // Strictly greater, because two different bonds never join the same two atoms and
                // so can't tie.
                EXPECT_GT(ends(bonds[k - 1]), ends(bonds[k]));
            }
        }
    }
}
