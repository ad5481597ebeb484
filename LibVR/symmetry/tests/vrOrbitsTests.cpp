#include "vrOrbits.h"
#include "vrRefinementFixture.h"

#include "vrAtomCodes.h"
#include "vrSmilesTestMolecule.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"
#include "vrVal.h"

#include "compatTicks.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

namespace {

// The classes in position order, each as its members.
std::vector<std::vector<int>> OrbitsClasses(const vrOrbits& orbits)
{
    std::vector<std::vector<int>> classes;
    for (int p = 0; p < orbits.NumOrbits(); ++p) {
        std::vector<int> members;
        vrSetToVector(orbits.GetOrbit(p), members);
        classes.push_back(members);
    }
    return classes;
}

using ClassList = std::vector<std::vector<int>>;

std::unique_ptr<vrMolecule> Unbonded(int n)
{
    auto mol = std::make_unique<vrMolecule>();
    for (int i = 0; i < n; ++i)
        mol->AddAtom(vrMolecule::MakeAtom(6, i, 0, 0));
    return mol;
}

TEST(Orbits, SplitKeepsTheRemainderAndPlacesThePartAfterIt)
{
    auto mol = Unbonded(5);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    EXPECT_EQ((ClassList{{0, 1, 2, 3, 4}}), OrbitsClasses(orbits));

    orbits.SplitOrbit(MakeSet(5, {1, 3}), 0);
    orbits.SplitOrbit(MakeSet(5, {0}), -1);  // the class of atom 0
    EXPECT_EQ((ClassList{{2, 4}, {0}, {1, 3}}), OrbitsClasses(orbits));
    EXPECT_EQ(0, orbits.GetHandle(0));
    EXPECT_EQ(2, orbits.GetHandle(1));
    EXPECT_EQ(1, orbits.GetHandle(2));
    EXPECT_EQ(2, orbits.GetAtomsOrbit(3));

    // Neither an empty part nor a whole class splits.
    orbits.SplitOrbit(MakeSet(5, {}), 0);
    orbits.SplitOrbit(MakeSet(5, {0}), 1);
    EXPECT_EQ(3, orbits.NumOrbits());
    EXPECT_EQ(-1, orbits.GetAtomsOrbit(7));
    EXPECT_EQ(0, orbits.GetOrbitSize(5));
    EXPECT_EQ(MakeSet(3, {0, 2}), orbits.ConvertOrbitHandlesToOrbits(MakeSet(3, {0, 1})));
}

TEST(Orbits, MedleysSplitClassesInIncreasingOrder)
{
    auto mol = Unbonded(3);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.RepartitionFromMedleys_Soft({7, 3, 3}, nullptr);
    EXPECT_EQ((ClassList{{1, 2}, {0}}), OrbitsClasses(orbits));
    EXPECT_EQ(0, orbits.GetHandle(0));

    // Hard medleys compare as bytes, least significant first: 256 comes before 1.
    orbits.PlaceAllAtomsInOneOrbit();
    std::vector<std::vector<uint32_t>> hard = {{0, 1}, {0, 256}, {0, 1}};
    orbits.RepartitionFromMedleys_Hard(hard, nullptr);
    EXPECT_EQ((ClassList{{1}, {0, 2}}), OrbitsClasses(orbits));

    // Entries after the first are sorted before comparing; a prefix comes first.
    orbits.PlaceAllAtomsInOneOrbit();
    hard = {{0, 5, 2}, {0, 2, 5}, {0, 2}};
    orbits.RepartitionFromMedleys_Hard(hard, nullptr);
    EXPECT_EQ((ClassList{{2}, {0, 1}}), OrbitsClasses(orbits));
}

TEST(Orbits, CodesThenRefinementOfACarbonChain)
{
    auto mol = MolFromLine("CCCCO");
    Refinement r(*mol);
    EXPECT_EQ((ClassList{{0}, {1, 2, 3}, {4}}), OrbitsClasses(r.orbits));
    EXPECT_TRUE(r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard));
    EXPECT_TRUE(r.orbits.IsDiscrete());
    EXPECT_FALSE(r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard));
}

TEST(Orbits, BenzeneStaysOneClass)
{
    RingPerceptionInstalled rings;
    auto mol = MolFromLine("c1ccccc1");
    Refinement r(*mol);
    EXPECT_FALSE(r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard));
    EXPECT_EQ(1, r.orbits.NumOrbits());
    EXPECT_FALSE(r.partition->Execute_OneHardPass());
    r.orbits.PartitionFromRingMembership(*mol);
    EXPECT_EQ(1, r.orbits.NumOrbits());
}

TEST(Orbits, SixNeighboursOfOneClassMakeTheSoftPassInexact)
{
    auto mol = MolFromLine("FS(F)(F)(F)(F)F");
    {
        Refinement r(*mol);
        vrIterativePartition::InitializeCounters();
        bool exact = true;
        r.partition->Execute_OneSoftPass(false, exact);
        EXPECT_FALSE(exact);
        r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard);
        EXPECT_EQ(1u, gvrSym_numPasses_hard.current);
        EXPECT_EQ(1u, gvrSym_numHardPassesNotActed.current);
    }
    {
        Refinement r(*mol);
        vrIterativePartition::InitializeCounters();
        r.partition->ExecuteToCompletion(vrIterativePartition::kSoftOnly);
        EXPECT_EQ(0u, gvrSym_numPasses_hard.current);
        vrIterativePartition::AccumulateCounters(true);
        EXPECT_EQ(0u, gvrSym_numPasses_soft.current);
        EXPECT_LT(0u, gvrSym_numPasses_soft.total);
    }
}

TEST(Orbits, SoftPassesLoseWhatTheHardPassKeeps)
{
    // Each sulfur sees its fluorines as a sixth neighbour entry that the soft medley drops;
    // the hard pass tells the five fluorines of one from the four of the other.
    auto mol = MolFromLine("FS(F)(F)(F)(F)CCS(F)(F)(F)(F)Cl");
    Refinement soft(*mol);
    soft.partition->ExecuteToCompletion(vrIterativePartition::kSoftOnly);
    Refinement hard(*mol);
    hard.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard);
    EXPECT_EQ(7, hard.orbits.NumOrbits());
    EXPECT_LT(soft.orbits.NumOrbits(), 7);
}

TEST(Orbits, SingletonStepsDependOnVersionAndSize)
{
    auto mol = MolFromLine("CCCCO");
    {
        Refinement r(*mol, 23);
        EXPECT_FALSE(r.partition->PartitionFromSingletons(true));
        EXPECT_EQ(3, r.orbits.NumOrbits());
    }
    {
        Refinement r(*mol, 24);
        EXPECT_FALSE(r.partition->PartitionFromSingletons(false));  // 100 atoms or fewer
        vrIterativePartition::InitializeCounters();
        EXPECT_TRUE(r.partition->PartitionFromSingletons(true));
        EXPECT_TRUE(r.orbits.IsDiscrete());
        // The methyl carbon splits its neighbour off, the oxygen then its own, which leaves
        // the middle carbon alone too.
        EXPECT_EQ((ClassList{{0}, {2}, {3}, {1}, {4}}), OrbitsClasses(r.orbits));
        EXPECT_EQ(2u, gvrSym_numSingletonDepartitions.current);
    }
}

TEST(Orbits, RingMembershipNeedsThreeRings)
{
    RingPerceptionInstalled rings;
    auto hydrindane = MolFromLine("C1CCC2CCCC2C1");
    vrOrbits orbits;
    orbits.Initialize(*hydrindane, nullptr, nullptr);
    orbits.PartitionFromRingMembership(*hydrindane);
    EXPECT_EQ(1, orbits.NumOrbits());

    // A five-ring flanked by two six-rings: by ring code, the atom only in the five-ring
    // (2^5) keeps the place, the atoms only in a six-ring (2^6) and the fusion atoms follow.
    auto mol = MolFromLine("C1CCC2C(C1)CC1CCCCC12");
    ASSERT_EQ(3, mol->GetRingInfo(0)->RingsOfType(vrRingInfo::kSSSR).Count());
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.PartitionFromRingMembership(*mol);
    const ClassList classes = OrbitsClasses(orbits);
    ASSERT_EQ(3u, classes.size());
    EXPECT_EQ((std::vector<int>{6}), classes[0]);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 5, 8, 9, 10, 11}), classes[1]);
    EXPECT_EQ((std::vector<int>{3, 4, 7, 12}), classes[2]);
}

TEST(Orbits, LiftAndForceDistinct)
{
    auto mol = Unbonded(6);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.SplitOrbit(MakeSet(6, {3, 4, 5}), 0);
    orbits.LiftFragment(MakeSet(6, {1, 2, 3, 4, 5}));
    EXPECT_EQ((ClassList{{0}, {1, 2}, {3, 4, 5}}), OrbitsClasses(orbits));

    // -2 on both x < y of {x, y}: x goes after, y keeps the place.
    EXPECT_FALSE(orbits.ForceDistinct({}));
    EXPECT_TRUE(orbits.ForceDistinct({-1, -2, -2, -1, -1, -1}));
    EXPECT_EQ((ClassList{{0}, {2}, {1}, {3, 4, 5}}), OrbitsClasses(orbits));
    // A partner stands with its atom.
    EXPECT_TRUE(orbits.ForceDistinct({-1, -1, -1, 5, -1, 3}));
    EXPECT_EQ((ClassList{{0}, {2}, {1}, {4}, {3, 5}}), OrbitsClasses(orbits));
}

// Each class's atoms are read from its cell and its member set alike, in increasing order; the
// sets are made on request, so a set asked for before a change or a copy must not come back stale.
TEST(Orbits, CellsAndMemberSetsAgreeThroughSplitsAndCopies)
{
    auto mol = MolFromLine("OC(=O)c1ccc(cc1)C(C)(C)c1ccc(cc1)C(O)=O");
    Refinement r(*mol);
    auto agree = [](const vrOrbits& orbits) {
        vrSet seen(orbits.GetAtomSubset().Size());
        for (int p = 0; p < orbits.NumOrbits(); ++p) {
            const int h = orbits.GetHandle(p);
            const std::vector<int> cell(orbits.CellBegin(h), orbits.CellBegin(h) + orbits.CellSize(h));
            std::vector<int> members;
            vrSetToVector(orbits.GetOrbit(p), members);
            EXPECT_EQ(members, cell) << "class at " << p;
            for (int a : cell) {
                EXPECT_EQ(h, orbits.GetAtomHandle(a));
                seen.SetMem(a);
            }
        }
        EXPECT_EQ(orbits.GetAtomSubset(), seen);
    };
    agree(r.orbits);
    const ClassList first = OrbitsClasses(r.orbits);
    const vrSet& held = r.orbits.GetOrbit(0);
    const vrSet heldCopy = held;
    OrbitsClasses(r.orbits);  // makes every other class's set
    EXPECT_EQ(heldCopy, held);

    const vrOrbits saved = r.orbits;
    r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard);
    agree(r.orbits);
    const ClassList refined = OrbitsClasses(r.orbits);
    EXPECT_GT(refined.size(), first.size());
    r.orbits.SplitOrbit(MakeSet(mol->GetNA(), {r.orbits.CellBegin(r.orbits.GetHandle(1))[0]}), 1);
    agree(r.orbits);

    // Back to the saved partition and forward again: the same classes as before each time.
    r.orbits = saved;
    agree(r.orbits);
    EXPECT_EQ(first, OrbitsClasses(r.orbits));
    r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard);
    EXPECT_EQ(refined, OrbitsClasses(r.orbits));
}

TEST(Orbits, EmptySubsetGivesNoClass)
{
    auto mol = MolFromLine("CC");
    const vrSet none(2), noBonds(1);
    vrOrbits orbits;
    orbits.Initialize(*mol, &none, &noBonds);
    EXPECT_EQ(0, orbits.NumOrbits());
    orbits.CreateOrbitsFromAtomCodes({1, 2});
    EXPECT_EQ(0, orbits.NumOrbits());
    const std::vector<unsigned char> codes{5};
    vrRipplePool pool;
    pool.Construct(*mol, codes, &none, &noBonds, nullptr);
    vrIterativePartition partition(*mol, &none, &noBonds, pool, orbits, codes, 31);
    EXPECT_FALSE(partition.ExecuteToCompletion(vrIterativePartition::kSoftAndHard));
    EXPECT_FALSE(partition.Execute_OneHardPass());
    bool exact = false;
    EXPECT_FALSE(partition.Execute_OneSoftPass(false, exact));
    EXPECT_EQ(0, orbits.PartitionFromSingletons(*mol, false, codes, nullptr));
    EXPECT_FALSE(orbits.ForceDistinct({-2, -2}));
}

TEST(Orbits, ExpiredLimitStopsRefinement)
{
    auto mol = MolFromLine("CCCCO");
    Refinement r(*mol);
    for (bool throwing : {false, true}) {
        compat::SetTickCountForTesting(1000);
        qkTimeout limit(10, throwing);
        compat::SetTickCountForTesting(100000);
        vrMoleculeOrReaction::InstallTimeout guard;
        guard.Install(mol.get(), &limit, true);
        EXPECT_FALSE(r.partition->ExecuteToCompletion(vrIterativePartition::kSoftAndHard));
        EXPECT_TRUE(r.partition->TimedOut());
        EXPECT_EQ(3, r.orbits.NumOrbits());
        compat::SetTickCountForTesting(std::nullopt);
    }
}

TEST(RipplePool, ListsNeighboursByBondAndEditsThem)
{
    auto mol = MolFromLine("CC(O)N");
    const std::vector<unsigned char> codes{5, 6, 7};
    vrRipplePool pool;
    pool.Construct(*mol, codes, nullptr, nullptr, nullptr);
    ASSERT_EQ(3u, pool.GetRipples(1).size());
    EXPECT_EQ(0, pool.GetRipples(1)[0].atom);
    EXPECT_EQ(6, pool.GetRipples(1)[1].code);
    EXPECT_EQ(7, pool.GetBondCodeByAtom(1, 3));
    EXPECT_TRUE(pool.BondSubsetHoldsAllAttached());

    pool.AddRipple(0, 3, 10, 0);
    pool.SetBondCodeByAtom(1, 2, 11);
    pool.RemoveRippleByAtom(1, 0);
    EXPECT_EQ(3, pool.GetRipples(0)[0].atom);
    EXPECT_EQ(11, pool.GetBondCodeByAtom(1, 2));
    EXPECT_EQ(2u, pool.GetRipples(1).size());
    EXPECT_EQ(0, pool.GetBondCodeByAtom(1, 0));  // none left
    pool.RemoveRippleByAtom(1, 0);  // nothing happens

    // Left-out atoms send nothing; a partial bond subset is told.
    const vrSet leaveOut = MakeSet(4, {1});
    const vrSet someBonds = MakeSet(3, {0});
    pool.Construct(*mol, codes, nullptr, &someBonds, &leaveOut);
    EXPECT_TRUE(pool.GetRipples(1).empty());
    EXPECT_EQ(1u, pool.GetRipples(0).size());
    EXPECT_TRUE(pool.GetRipples(2).empty());
    EXPECT_FALSE(pool.BondSubsetHoldsAllAttached());
}

}  // namespace
