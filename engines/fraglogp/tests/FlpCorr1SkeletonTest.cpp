// Isolating carbons, benzyl bonds, branching, hydrogens, bonds and fragment branches.
#include "FlpCorr1Fixture.h"

using namespace corr1test;

namespace {
// Pieces of explanation line k.
std::string Cls(int k) { return std::string(Trimmed(xplain(k).substr(1, 10))); }
std::string Type(int k) { return std::string(Trimmed(xplain(k).substr(12, 6))); }
// Without its leading blanks (the count's alignment is checked where it matters).
std::string Desc(int k)
{
    std::string_view d = Trimmed(xplain(k).substr(19, 40));
    d.remove_prefix(std::min(d.find_first_not_of(' '), d.size()));
    return std::string(d);
}
std::string Comment(int k) { return std::string(Trimmed(xplain(k).substr(60, 10))); }

// CH3-CH2-...-OH with n carbons.
Mol Alcohol(int n)
{
    Mol m;
    int prev = m.Atom("C", 3);
    for (int k = 2; k <= n; ++k) {
        const int c = m.Atom("C", 2);
        m.Bond(prev, c);
        prev = c;
    }
    m.Bond(prev, m.Atom("O", 1));
    m.Map();
    return m;
}

// A benzene ring; the returned atoms are its six carbons, the first without hydrogen.
std::vector<int> Benzene(Mol& m)
{
    std::vector<int> ring = m.Cycle(6, "c", 1);
    hcount(ring[0]) = 0;
    m.Ring(ring);
    return ring;
}
}  // namespace

TEST_F(FlpCorr1, IsolatingCarbonsHydrogensAndChainBonds)
{
    Alcohol(3);
    carbon_(1);
    nfhydr_(1);
    nfbond_(1);
    ASSERT_EQ(nxblok, 3);
    EXPECT_EQ(Cls(1), "Carbon");
    EXPECT_EQ(Type(1), "");
    EXPECT_EQ(Desc(1), "3 aliphatic isolating carbons");
    EXPECT_EQ(xplain(1).substr(19, 2), " 3");
    EXPECT_EQ(Desc(2), "7 hydrogens on isolating carbons");
    EXPECT_EQ(Type(2), "Hydrog");
    // C-C, C-C and C-O in one walk: three bonds, two net.
    EXPECT_EQ(Desc(3), "2 chain and 0 alicyclic (net)");
    EXPECT_EQ(Comment(3), "");
    EXPECT_NEAR(total_(0.0F), 3 * 0.195F + 7 * 0.227F + 2 * -0.12F, 1e-5);

    // Methanol: one carbon, three hydrogens, a single bond is no net chain bond.
    total0_();
    clearx_();
    Alcohol(1);
    carbon_(1);
    nfhydr_(1);
    nfbond_(1);
    ASSERT_EQ(nxblok, 2);
    EXPECT_EQ(Desc(1), "1 aliphatic isolating carbon");
    EXPECT_EQ(Desc(2), "3 hydrogens on isolating carbons");
    EXPECT_NEAR(total_(0.0F), 0.195F + 3 * 0.227F, 1e-5);

    // Upper-case labels, and the description kept whole, with switch 19 off.
    clearx_();
    auditc.sw(19) = 0;
    carbon_(1);
    EXPECT_EQ(Cls(1), "CARBON");
    EXPECT_EQ(Type(1), "CARBON");
    EXPECT_EQ(xplain(1).substr(19, 31), "  1 aliphatic isolating carbon ");
}

TEST_F(FlpCorr1, AromaticCarbonsAndABenzylBond)
{
    Mol m;
    const std::vector<int> ring = Benzene(m);
    const int methyl = m.Atom("C", 3);
    m.Bond(ring[0], methyl);
    m.Map();
    ASSERT_EQ(imap(methyl), 2);
    carbon_(1);
    benzyl_(1);
    ASSERT_EQ(nxblok, 3);
    EXPECT_EQ(Desc(2), "6 aromatic isolating carbons");
    EXPECT_EQ(Cls(3), "Benzylbond");
    EXPECT_EQ(Type(3), "Simple");
    EXPECT_EQ(Desc(3), "1 benzyl bond to simple aromatic");
    EXPECT_NEAR(total_(0.0F), 0.195F + 6 * 0.13F - 0.15F, 1e-5);
    // A methyl carries three hydrogens: no ring mark.
    for (int h = 1; h <= 4; ++h)
        EXPECT_EQ(rrblok.marks(1, h), 0);
}

TEST_F(FlpCorr1, BenzylCandidatesAndRingMarks)
{
    // Ethylbenzene: the CH2 is a benzyl carbon with two hydrogens.
    {
        Mol m;
        const std::vector<int> ring = Benzene(m);
        const int ch2 = m.Atom("C", 2), ch3 = m.Atom("C", 3);
        m.Bond(ring[0], ch2);
        m.Bond(ch2, ch3);
        m.Map();
        benzyl_(0);
        EXPECT_EQ(rrblok.marks(1, 2), 1);
        EXPECT_NEAR(total0_(), -0.15F, 1e-6);
    }
    // Benzyl alcohol: a fragment next to the CH2 makes it no benzyl carbon; with switch 23 off the
    // oxygen, outside rings, sets no mark either.
    for (int sw23 : {1, 0}) {
        auditc.sw(23) = sw23;
        Mol m;
        const std::vector<int> ring = Benzene(m);
        const int ch2 = m.Atom("C", 2);
        m.Bond(ring[0], ch2);
        m.Bond(ch2, m.Atom("O", 1));
        m.Map();
        benzyl_(0);
        EXPECT_EQ(total0_(), 0.0F) << sw23;
        EXPECT_EQ(rrblok.marks(1, 2), 0) << sw23;
    }
    // No aromatic ring: nothing added and the marks cleared.
    auditc.sw(23) = 1;
    Alcohol(2);
    rrblok.marks(1, 3) = 1;
    benzyl_(1);
    EXPECT_EQ(rrblok.marks(1, 3), 0);
    EXPECT_EQ(nxblok, 0);
    EXPECT_EQ(total0_(), 0.0F);
}

TEST_F(FlpCorr1, BenzylBondsToFiveMemberedHeteroRings)
{
    // A methylthiophene, then a methylpyrrole later in ring order: the sulfur seen first makes the
    // pyrrole's single nitrogen enough for a multi-hetero ring, corrected as a simple bond.
    {
        Mol m;
        std::vector<int> t = {m.Atom("s"), m.Atom("c"), m.Atom("c", 1), m.Atom("c", 1), m.Atom("c", 1)};
        for (size_t k = 0; k < 5; ++k)
            m.Bond(t[k], t[(k + 1) % 5], 4);
        m.Ring(t);
        const int me1 = m.Atom("C", 3);
        m.Bond(t[1], me1);
        std::vector<int> p = {m.Atom("n", 1), m.Atom("c"), m.Atom("c", 1), m.Atom("c", 1), m.Atom("c", 1)};
        for (size_t k = 0; k < 5; ++k)
            m.Bond(p[k], p[(k + 1) % 5], 4);
        m.Ring(p);
        const int me2 = m.Atom("C", 3);
        m.Bond(p[1], me2);
        m.Map();
        benzyl_(1);
        ASSERT_EQ(nxblok, 2);
        EXPECT_EQ(Desc(1), "1 benzyl bond to simple aromatic");
        EXPECT_EQ(Type(2), "Hetero");
        EXPECT_EQ(Desc(2), "1 benzyl bond to sulfur-5-ring");
        EXPECT_NEAR(total0_(), -0.30F, 1e-6);
    }
    // A methylimidazole: two nitrogens, no sulfur.
    clearx_();
    auditc.sw(19) = 0;
    Mol m;
    std::vector<int> r = {m.Atom("n"), m.Atom("c"), m.Atom("n", 1), m.Atom("c", 1), m.Atom("c", 1)};
    for (size_t k = 0; k < 5; ++k)
        m.Bond(r[k], r[(k + 1) % 5], 4);
    m.Ring(r);
    m.Bond(r[1], m.Atom("C", 3));
    m.Map();
    benzyl_(1);
    ASSERT_EQ(nxblok, 1);
    EXPECT_EQ(Cls(1), "BENZYLBOND");
    EXPECT_EQ(Type(1), "MH5MCY");
    EXPECT_EQ(Desc(1), "1 benzyl bond to multihetero-5-ring");
    EXPECT_NEAR(total0_(), -0.30F, 1e-6);
}

TEST_F(FlpCorr1, ChainAndGroupBranches)
{
    // Neopentane: a quaternary carbon with four chain neighbours gives 4 - 2 chain branches.
    {
        Mol m;
        const int c = m.Atom("C");
        for (int k = 0; k < 4; ++k)
            m.Bond(c, m.Atom("C", 3));
        m.Map();
        cbrnch_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Cls(1), "ExFragment");
        EXPECT_EQ(Type(1), "Branch");
        EXPECT_EQ(Desc(1), "2 chain and 0 cluster branches");
        EXPECT_EQ(Comment(1), "Chain");
        EXPECT_NEAR(total0_(), -0.26F, 1e-6);
    }
    // Isobutyraldehyde: the branch toward the aldehyde is no group branch with switch 25 on.
    for (int sw25 : {1, 0}) {
        auditc.sw(25) = sw25;
        clearx_();
        Mol m;
        const int c = m.Atom("C", 1), cho = m.Atom("C", 1);
        m.Bond(c, m.Atom("C", 3));
        m.Bond(c, m.Atom("C", 3));
        m.Bond(c, cho);
        m.Bond(cho, m.Atom("O"), 2);
        m.Map();
        Mol::Name(fmap(cho), "*C=O", "A", "AC=O");
        cbrnch_(1);
        if (sw25) {
            EXPECT_EQ(nxblok, 0);
        } else {
            ASSERT_EQ(nxblok, 1);
            EXPECT_EQ(Desc(1), "1 non-halogen, polar group branch");
            EXPECT_EQ(Comment(1), "Group");
        }
        EXPECT_NEAR(total0_(), sw25 ? 0.0F : -0.22F, 1e-6);
    }
    // 1,1-Dimethylcyclopropane: with switch 26 on the ring carbon bearing the methyls is no chain branch.
    for (int sw26 : {1, 0}) {
        auditc.sw(26) = sw26;
        Mol m;
        const std::vector<int> ring = m.Cycle(3, "C", 2);
        hcount(ring[0]) = 0;
        m.Ring(ring);
        m.Bond(ring[0], m.Atom("C", 3));
        m.Bond(ring[0], m.Atom("C", 3));
        m.Map();
        cbrnch_(0);
        EXPECT_NEAR(total0_(), sw26 ? 0.0F : -0.26F, 1e-6) << sw26;
    }
}

TEST_F(FlpCorr1, CageTest)
{
    struct Case {
        const char* what;
        std::vector<std::vector<int>> rings;
        const char* odd;  // symbol given to atom 2
        int cage;
    };
    const Case cases[] = {
        {"two 5-rings sharing 3 atoms", {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}}, "C", 1},
        {"two 6-rings sharing 2 atoms", {{1, 2, 3, 4, 5, 6}, {1, 2, 7, 8, 9, 10}}, "C", 0},
        {"spiro atom of two 5-rings", {{1, 2, 3, 4, 5}, {1, 6, 7, 8, 9}}, "C", 0},
        {"a ring nitrogen", {{1, 2, 3, 4, 5}, {1, 2, 3, 6, 7}}, "N", 0},
    };
    for (const Case& c : cases) {
        Mol m;
        for (int a = 1; a <= 10; ++a)
            m.Atom(a == 2 ? c.odd : "C", 2);
        for (const auto& r : c.rings)
            m.Ring(r);
        EXPECT_EQ(is_cage__(1), c.cage) << c.what;
    }
}

TEST_F(FlpCorr1, NorbornaneBridgeheadsAreCageBranches)
{
    // Norbornane: bridgeheads 1 and 4 each with three ring neighbours; rings 1-2-3-4-7 and 1-6-5-4-7.
    for (int sw29 : {1, 0}) {
        auditc.sw(29) = sw29;
        clearx_();
        Mol m;
        std::vector<int> a(8);
        for (int k = 1; k <= 7; ++k)
            a[static_cast<size_t>(k)] = m.Atom("C", k == 1 || k == 4 ? 1 : 2);
        for (auto [x, y] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {1, 7}, {7, 4}})
            m.Bond(x, y);
        m.Ring({1, 2, 3, 4, 7});
        m.Ring({1, 6, 5, 4, 7});
        m.Map();
        cbrnch_(1);
        ASSERT_EQ(nxblok, 1);
        if (sw29) {
            EXPECT_EQ(Desc(1), "0 chain, 0 cluster, 2 cage branches");
            EXPECT_EQ(Comment(1), "Cage");
            EXPECT_NEAR(total0_(), 0.26F, 1e-6);
        } else {
            EXPECT_EQ(Desc(1), "0 chain and 2 cluster branches");
            EXPECT_EQ(Comment(1), "Cluster");
            EXPECT_NEAR(total0_(), -0.26F, 1e-6);
        }
    }
}

TEST_F(FlpCorr1, IsolatedAndConjugatedMultipleBonds)
{
    // Propene: one isolated double bond.
    {
        Mol m;
        const int c1 = m.Atom("C", 2), c2 = m.Atom("C", 1), c3 = m.Atom("C", 3);
        m.Bond(c1, c2, 2);
        m.Bond(c2, c3);
        m.Map();
        mbonds_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Type(1), "Mbonds");
        EXPECT_EQ(Desc(1), "1 double, 0 triple (isolated bond)");
        EXPECT_EQ(Comment(1), "");
        EXPECT_NEAR(total0_(), -0.55F, 1e-6);
    }
    // Buta-1,3-diene: inner carbons have two type-V neighbours, the ends are not bonded.
    {
        Mol m;
        const int c1 = m.Atom("C", 2), c2 = m.Atom("C", 1), c3 = m.Atom("C", 1), c4 = m.Atom("C", 2);
        m.Bond(c1, c2, 2);
        m.Bond(c2, c3);
        m.Bond(c3, c4, 2);
        m.Map();
        mbonds_(1);
        EXPECT_EQ(total0_(), 0.0F);
    }
    // Pent-1-en-4-yne: one isolated bond of each kind.
    {
        clearx_();
        Mol m;
        const int c1 = m.Atom("C", 2), c2 = m.Atom("C", 1), c3 = m.Atom("C", 2), c4 = m.Atom("C"), c5 = m.Atom("C", 1);
        m.Bond(c1, c2, 2);
        m.Bond(c2, c3);
        m.Bond(c3, c4);
        m.Bond(c4, c5, 3);
        m.Map();
        mbonds_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Desc(1), "1 double, 1 triple (isolated bonds)");
        EXPECT_EQ(Comment(1), "Combined");
        EXPECT_NEAR(total0_(), -0.55F - 1.0F, 1e-6);
    }
    // Diphenylacetylene: one conjugated triple bond.
    {
        clearx_();
        Mol m;
        const std::vector<int> r1 = Benzene(m), r2 = Benzene(m);
        const int a = m.Atom("C"), b = m.Atom("C");
        m.Bond(r1[0], a);
        m.Bond(a, b, 3);
        m.Bond(b, r2[0]);
        m.Map();
        cmbonds_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Desc(1), "0 double, 1 triple (conjugated bond)");
        EXPECT_NEAR(total0_(), -0.8F, 1e-6);
    }
    // Stilbene: one conjugated double bond, not an isolated one; nothing with switch 32 off.
    clearx_();
    Mol m;
    const std::vector<int> r1 = Benzene(m), r2 = Benzene(m);
    const int a = m.Atom("C", 1), b = m.Atom("C", 1);
    m.Bond(r1[0], a);
    m.Bond(a, b, 2);
    m.Bond(b, r2[0]);
    m.Map();
    ASSERT_EQ(imap(a), 4);
    mbonds_(1);
    EXPECT_EQ(nxblok, 0);
    cmbonds_(1);
    ASSERT_EQ(nxblok, 1);
    EXPECT_EQ(Type(1), "CMbond");
    EXPECT_EQ(Desc(1), "1 double, 0 triple (conjugated bond)");
    EXPECT_NEAR(total0_(), -0.42F, 1e-6);
    auditc.sw(32) = 0;
    cmbonds_(1);
    EXPECT_EQ(total0_(), 0.0F);
}

TEST_F(FlpCorr1, AlicyclicBonds)
{
    // Cyclohexanol: six ring bonds; C-O is not between two ring atoms and one bond is no net chain bond.
    Mol m;
    const std::vector<int> ring = m.Cycle(6, "C", 2);
    hcount(ring[0]) = 1;
    m.Ring(ring);
    m.Bond(ring[0], m.Atom("O", 1));
    m.Map();
    nfbond_(1);
    ASSERT_EQ(nxblok, 1);
    EXPECT_EQ(Desc(1), "0 chain and 6 alicyclic (net)");
    EXPECT_NEAR(total0_(), 6 * -0.09F, 1e-6);
}

TEST_F(FlpCorr1, FragmentBranches)
{
    // Dipropyl ether: six chain bonds walked from the oxygen, five net, capped at int(2.95 + 0.1).
    {
        Mol m;
        int prev = m.Atom("O");
        for (int side = 0; side < 2; ++side) {
            int p = prev;
            for (int k = 0; k < 3; ++k) {
                const int c = m.Atom("C", k == 2 ? 3 : 2);
                m.Bond(p, c);
                p = c;
            }
        }
        m.Map();
        Mol::Name(1, "*O*", "AA");
        PutItem("BRANCH", "*O*", "", 0, {0, -0.1F, ""});
        fbrnch_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Cls(1), "Fragbranch");
        EXPECT_EQ(Type(1), "Frag 1");
        EXPECT_EQ(Desc(1), "3 net bonds (out of  6) count");
        EXPECT_NEAR(total0_(), -0.3F, 1e-6);
    }
    // A single chain bond counts 1: nothing; a fragment without a branch factor is skipped.
    clearx_();
    Alcohol(1);
    Mol::Name(1, "*O", "A");
    PutItem("BRANCH", "*O", "", 0, {0, -0.1F, ""});
    fbrnch_(1);
    EXPECT_EQ(nxblok, 0);
    Alcohol(3);
    Mol::Name(1, "*OH", "A");
    fbrnch_(1);
    EXPECT_EQ(nxblok, 0);
    EXPECT_EQ(total0_(), 0.0F);
}
