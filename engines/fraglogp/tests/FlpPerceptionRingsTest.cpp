#include "FlpErrors.h"
#include "FlpPerceptionFixture.h"
#include "FlpRings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace flp;
using flp::testing::ReadKekule;

namespace {

std::vector<int> RingSizes()
{
    std::vector<int> sizes;
    for (int r = 1; r <= rrblok.nrings; ++r)
        sizes.push_back(cylen(r));
    std::sort(sizes.begin(), sizes.end());
    return sizes;
}

int Slot(int a, int b)
{
    for (int k = 1; k <= ncon(a); ++k)
        if (con(a, k) == b)
            return k;
    return 0;
}

int BondRings(int a, int b) { return cybond(a, Slot(a, b)); }

bool FlpPerceptionRingsQueued(const std::string& text)
{
    for (int i = 1; i <= errbka; ++i)
        if (QueuedMessage(i).find(text) != std::string::npos)
            return true;
    return false;
}

// Every listed ring is a closed path of bonded atoms, each atom once.
void ExpectClosedRings()
{
    for (int r = 1; r <= rrblok.nrings; ++r) {
        const int n = cylen(r);
        std::vector<int> members;
        for (int m = 1; m <= n; ++m) {
            const int a = cycle(r, m), b = cycle(r, m == n ? 1 : m + 1);
            EXPECT_NE(Slot(a, b), 0) << "ring " << r << " position " << m;
            members.push_back(a);
        }
        std::sort(members.begin(), members.end());
        EXPECT_EQ(std::adjacent_find(members.begin(), members.end()), members.end()) << "ring " << r;
    }
}

}  // namespace

TEST(FlpPerceptionRings, SmallestRingSetOfCommonSkeletons)
{
    struct FlpPerceptionRingsCase {
        const char* name;
        const char* smiles;
        std::vector<int> sizes;
    } const cases[] = {
        {"ethanol", "CCO", {}},
        {"benzene", "C1=CC=CC=C1", {6}},
        {"naphthalene", "C1=CC=C2C=CC=CC2=C1", {6, 6}},
        {"cyclohexylbenzene", "C1CCC(CC1)C2=CC=CC=C2", {6, 6}},
        {"spirodecane", "C1CCC2(C1)CCCCC2", {5, 6}},
        {"norbornane", "C1CC2CCC1C2", {5, 5}},
        {"adamantane", "C1C2CC3CC1CC(C2)C3", {6, 6, 6}},
        {"cubane", "C12C3C4C1C5C2C3C45", {4, 4, 4, 4, 4}},
        {"two parts", "C1CC1.C1CCC1", {3, 4}},
        {"anthracene", "C1=CC=C2C=C3C=CC=CC3=CC2=C1", {6, 6, 6}},
    };
    for (const FlpPerceptionRingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        error0_();
        ASSERT_EQ(ReadKekule(c.smiles), 1);
        EXPECT_EQ(RingSizes(), c.sizes);
        ExpectClosedRings();
        for (int a = 1; a <= natoms; ++a) {
            int held = 0;
            for (int r = 1; r <= rrblok.nrings; ++r)
                for (int m = 1; m <= cylen(r); ++m)
                    held += cycle(r, m) == a ? 1 : 0;
            EXPECT_EQ(cmap(a), held) << "atom " << a;
        }
    }
}

TEST(FlpPerceptionRings, RingCountsOfAtomsAndBonds)
{
    // Naphthalene: atoms 4 and 9 are the fusion atoms, their bond lies in both rings.
    ASSERT_EQ(ReadKekule("C1=CC=C2C=CC=CC2=C1"), 1);
    EXPECT_EQ(cmap(4), 2);
    EXPECT_EQ(cmap(9), 2);
    EXPECT_EQ(cmap(1), 1);
    EXPECT_EQ(BondRings(4, 9), 2);
    EXPECT_EQ(BondRings(9, 4), 2);
    EXPECT_EQ(BondRings(1, 2), 1);

    // The bond joining two rings lies in none; a substituent is in no ring.
    ASSERT_EQ(ReadKekule("C1CCC(CC1)C2=CC=CC=C2O"), 1);
    EXPECT_EQ(BondRings(4, 7), 0);
    EXPECT_EQ(cmap(13), 0);
    EXPECT_EQ(BondRings(12, 13), 0);

    // The second part's ring carries the atom numbers of the whole molecule.
    ASSERT_EQ(ReadKekule("C1CC1.C1CCC1"), 1);
    const int r = cylen(1) == 4 ? 1 : 2;
    std::vector<int> members;
    for (int m = 1; m <= 4; ++m)
        members.push_back(cycle(r, m));
    std::sort(members.begin(), members.end());
    EXPECT_EQ(members, (std::vector<int>{4, 5, 6, 7}));

    // The search works on a copy: the molecule and its slot order come back unchanged.
    ASSERT_EQ(ReadKekule("C1CCC2(C1)CCCCC2"), 1);
    EXPECT_EQ(natoms, 10);
    EXPECT_EQ(ncon(4), 4);
    EXPECT_EQ(con(4, 1), 3);
    EXPECT_EQ(con(4, 4), 10);
}

TEST(FlpPerceptionRings, AllBranchAtomsAreReported)
{
    error0_();
    ASSERT_EQ(ReadKekule("C12C3C4C1C5C2C3C45"), 1);
    EXPECT_EQ(rrblok.nrings, 5);
    EXPECT_TRUE(FlpPerceptionRingsQueued("select: \"Solid-BH\" structure encountered"));
}

TEST(FlpPerceptionRings, LimitsStopTheSearchCleanly)
{
    const auto macrocycle = [](int n) { return "C1" + std::string(static_cast<size_t>(n - 2), 'C') + "C1"; };
    ASSERT_EQ(ReadKekule(macrocycle(64)), 1);
    EXPECT_EQ(cylen(1), 64);
    EXPECT_EQ(ReadKekule(macrocycle(70)), 0);

    // 33 cyclopropanes in a chain: more independent cycles than the ring list holds.
    std::string chain;
    for (int i = 0; i < 33; ++i)
        chain += "C1CC1";
    EXPECT_EQ(ReadKekule(chain), 0);
    chain.resize(chain.size() - 5);
    EXPECT_EQ(ReadKekule(chain), 1);
    EXPECT_EQ(rrblok.nrings, 32);

    // A full work area: 32 eight-rings in a chain are 256 atoms, all kept by the pruning.
    std::string full;
    for (int i = 0; i < 32; ++i)
        full += "C1CCCCCCC1";
    ASSERT_EQ(ReadKekule(full), 1);
    EXPECT_EQ(natoms, kMaxAtoms);
    EXPECT_EQ(RingSizes(), std::vector<int>(32, 8));
}

TEST(FlpPerceptionRings, PruningLeavesOnlyCycles)
{
    // Propylcyclobutane: the chain goes, the four ring atoms stay with the ring's bonds.
    ASSERT_TRUE(flp::testing::BuildKekule("CCCC1CCC1"));
    chew_();
    EXPECT_EQ(natoms, 4);
    for (int a = 1; a <= 4; ++a)
        EXPECT_EQ(ncon(a), 2);
    EXPECT_EQ(orig(1), 4);

    // One atom: the pass limit is reached.
    error0_();
    ASSERT_TRUE(flp::testing::BuildKekule("C"));
    chew_();
    EXPECT_TRUE(FlpPerceptionRingsQueued("(CHEW  ) Internal error: too many iterations!"));
}

TEST(FlpPerceptionRings, RingChoiceAndCutFollowTheWalk)
{
    // Norbornane, atoms 1..7 with bridgeheads 3 and 6.
    ASSERT_TRUE(flp::testing::BuildKekule("C1CC2CCC1C2"));
    error0_();
    std::vector<int> ring(kMaxAtoms + 1);
    int length = 0;
    loop_(3, ring.data(), length);
    ASSERT_EQ(length, 5);
    EXPECT_EQ(std::vector<int>(ring.begin(), ring.begin() + 5), (std::vector<int>{3, 7, 6, 5, 4}));
    EXPECT_TRUE(FlpPerceptionRingsQueued("( LOOP ) Starting with number of connections > 2"));
    // The searched bond 3-4 is back, at the end of both lists.
    EXPECT_EQ(con(3, 3), 4);
    EXPECT_EQ(con(4, 2), 3);

    // Three equal five-rings through the atoms 1, 4 and 7 marked for a start: the last wins,
    // and the cut is the last bond of the longest run between the bridgeheads.
    ASSERT_TRUE(flp::testing::BuildKekule("C1CC2CCC1C2"));
    int nb = -1, k1 = 0, k2 = 0;
    select_(ring.data(), length, nb, k1, k2);
    ASSERT_EQ(length, 5);
    EXPECT_EQ(std::vector<int>(ring.begin(), ring.begin() + 5), (std::vector<int>{7, 6, 1, 2, 3}));
    EXPECT_EQ(nb, 2);
    EXPECT_EQ(k1, 2);
    EXPECT_EQ(k2, 3);

    ASSERT_EQ(ReadKekule("C1CC2CCC1C2"), 1);
    ASSERT_EQ(rrblok.nrings, 2);
    EXPECT_EQ(cycle(1, 1), 7);
    EXPECT_EQ(cycle(1, 5), 3);
    std::vector<int> second;
    for (int m = 1; m <= cylen(2); ++m)
        second.push_back(cycle(2, m));
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<int>{3, 4, 5, 6, 7}));
}
