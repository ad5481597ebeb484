#include "FlpPerceptionFixture.h"
#include "FlpRings.h"

#include <gtest/gtest.h>

#include <string>

using namespace flp;
using flp::testing::ReadKekule;

namespace {
std::string RingFlags()
{
    std::string s;
    for (int r = 1; r <= rrblok.nrings; ++r)
        s += cyarom(r) != 0 ? 'A' : '-';
    return s;
}
}  // namespace

TEST(FlpPerceptionAromatic, HuckelCountPerRingAndRingPair)
{
    struct Case {
        const char* name;
        const char* smiles;
        const char* rings;  // per listed ring: A aromatic
        int aromaticAtoms;
    } const cases[] = {
        {"benzene", "C1=CC=CC=C1", "A", 6},
        {"pyridine", "C1=CC=NC=C1", "A", 6},
        {"pyrrole", "C1=CC=CN1", "A", 5},
        {"furan", "C1=CC=CO1", "A", 5},
        {"thiophene", "C1=CC=CS1", "A", 5},
        {"2-pyridone", "O=C1C=CC=CN1", "A", 6},
        {"pyridinium", "C1=CC=[NH+]C=C1", "A", 6},
        {"cyclopentadiene", "C1=CC=CC1", "-", 0},
        {"cyclopentadienyl anion", "C1=CC=C[CH-]1", "A", 5},
        {"tropylium", "C1=CC=CC=C[CH+]1", "A", 7},
        {"cyclooctatetraene", "C1=CC=CC=CC=C1", "-", 0},
        {"azulene", "C1=CC=C2C=CC=C2C=C1", "AA", 10},
        {"1,4-benzoquinone", "O=C1C=CC(=O)C=C1", "-", 0},
        {"cyclohexane", "C1CCCCC1", "-", 0},
        {"piperidine", "C1CCNCC1", "-", 0},
        {"tetralin", "C1=CC=C2CCCCC2=C1", "A-", 6},
        {"indole", "C1=CC=C2C(=C1)C=CN2", "AA", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ReadKekule(c.smiles), 1);
        std::string flags = RingFlags();
        if (std::string(c.rings).size() == 2 && flags.size() == 2 && flags[0] != flags[1] && flags != c.rings)
            std::swap(flags[0], flags[1]);  // the order of the two rings in the list is not the point here
        EXPECT_EQ(flags, c.rings);
        int n = 0;
        for (int a = 1; a <= natoms; ++a)
            n += aromat(a);
        EXPECT_EQ(n, c.aromaticAtoms);
    }
}

TEST(FlpPerceptionAromatic, BondCodesFollowThePerception)
{
    // Biphenyl: ring bonds become 4, the bond between the rings is single.
    ASSERT_EQ(ReadKekule("C1=CC=C(C=C1)C2=CC=CC=C2"), 1);
    for (int a = 1; a <= natoms; ++a)
        for (int k = 1; k <= ncon(a); ++k) {
            const int b = con(a, k);
            const bool between = (a == 4 && b == 7) || (a == 7 && b == 4);
            EXPECT_EQ(bond(a, k), between ? 1 : 4) << a << "-" << b;
        }
    // Exocyclic double bond of pyridone and the bonds of a saturated ring keep their codes.
    ASSERT_EQ(ReadKekule("O=C1C=CC=CN1"), 1);
    EXPECT_EQ(bond(1, 1), 2);
    EXPECT_EQ(bond(2, 2), 4);
    ASSERT_EQ(ReadKekule("C1=CC=CC1"), 1);
    EXPECT_EQ(bond(1, 1), 2);
    // A code 4 left on a ring that is not aromatic becomes single.
    ASSERT_TRUE(flp::testing::BuildKekule("C1CCCCC1"));
    bond(1, 1) = 4;
    bond(2, 1) = 4;
    int ok = 1;
    rfindr_(ok);
    arodef_();
    EXPECT_EQ(bond(1, 1), 1);
    EXPECT_EQ(bond(2, 1), 1);
}

TEST(FlpPerceptionAromatic, ElectronCounts)
{
    // Pyrrole's N gives 2, pyridone's carbonyl carbon 0, the ring carbons 1 each.
    ASSERT_TRUE(flp::testing::BuildKekule("O=C1C=CC=CN1"));
    int ok = 1;
    rfindr_(ok);
    ASSERT_EQ(ok, 1);
    int sp2[kMaxAtoms]{}, pi[kMaxAtoms]{};
    mkapie_(sp2, pi);
    EXPECT_EQ(sp2[0], 0);  // the carbonyl oxygen is in no ring
    EXPECT_EQ(sp2[1], 1);
    EXPECT_EQ(pi[1], 0);
    EXPECT_EQ(pi[2], 1);
    EXPECT_EQ(pi[6], 2);
    int pio = -1, arom = -1;
    const int ring = 1;
    huckel_(&ring, 1, sp2, pi, pio, arom);
    EXPECT_EQ(pio, 1);
    EXPECT_EQ(arom, 1);

    // A saturated member ends the count at once.
    ASSERT_TRUE(flp::testing::BuildKekule("C1=CC=CC1"));
    rfindr_(ok);
    mkapie_(sp2, pi);
    huckel_(&ring, 1, sp2, pi, pio, arom);
    EXPECT_EQ(pio, 0);
    EXPECT_EQ(arom, 0);
}
