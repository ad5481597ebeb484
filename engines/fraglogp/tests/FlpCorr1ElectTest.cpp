// Ring positions and sigma-rho interactions on aromatic rings.
#include "FlpCorr1Fixture.h"

using namespace corr1test;

namespace {
std::string Desc(int k)
{
    std::string_view d = Trimmed(xplain(k).substr(19, 40));
    // For an all-blank field the search returns npos; the minimum turns that into the full length,
    // so the result is empty instead of the prefix running past the end.
    d.remove_prefix(std::min(d.find_first_not_of(' '), d.size()));
    return std::string(d);
}
std::string Comment(int k) { return std::string(Trimmed(xplain(k).substr(60, 10))); }

std::vector<int> AromaticRing(Mol& m, int n)
{
    std::vector<int> ring = m.Cycle(n, "c", 1);
    m.Ring(ring);
    return ring;
}

int Hydroxyl(Mol& m, int at)
{
    // The substituent takes the place of the ring atom's hydrogen, so the count has to drop to 0
    // along with the new bond.
    hcount(at) = 0;
    const int o = m.Atom("O", 1);
    m.Bond(at, o);
    return o;
}

int Nitro(Mol& m, int at)
{
    hcount(at) = 0;
    const int n = m.Atom("N");
    m.Bond(at, n);
    m.Bond(n, m.Atom("O"), 2);
    m.Bond(n, m.Atom("O"), 2);
    return n;
}

void ElectronicValues()
{
    // Both fragments carry both constants, so a pair on one ring gives two products: nitro sigma
    // on hydroxyl rho is 0.78 x 0.9 = 0.702, and hydroxyl sigma on nitro rho is -0.37 x 0.1 =
    // -0.037.
    PutItem("SIGMA", "*O", "", 2, {0, -0.37F, ""});
    PutItem("RHO", "*O", "", 2, {0, 0.9F, ""});
    PutItem("SIGMA", "*N(=O)=O", "", 2, {0, 0.78F, ""});
    PutItem("RHO", "*N(=O)=O", "", 2, {0, 0.1F, ""});
}
}  // namespace

TEST_F(FlpCorr1, TwoSubstituentsInteractBothWays)
{
    ElectronicValues();
    // 4-Nitrophenol: each fragment once as sigma and once as rho, within one ring.
    Mol m;
    const std::vector<int> r = AromaticRing(m, 6);
    Hydroxyl(m, r[0]);
    Nitro(m, r[3]);
    m.Map();
    Mol::Name(1, "*O", "a");
    Mol::Name(2, "*N(=O)=O", "a");
    // pact_ writes through bare pointers, so the arrays are made at the full limit beforehand.
    std::vector<float> values(kMaxInteractions);
    std::vector<int> sf(kMaxInteractions), rf(kMaxInteractions), types(kMaxInteractions);
    int n = 0;
    pact_(n, values.data(), sf.data(), rf.data(), types.data(), 0);
    ASSERT_EQ(n, 2);
    EXPECT_NEAR(values[0], 0.78F * 0.9F, 1e-6);  // strongest first
    EXPECT_EQ(sf[0], 2);
    EXPECT_EQ(rf[0], 1);
    EXPECT_NEAR(values[1], -0.37F * 0.1F, 1e-6);
    EXPECT_EQ(types[0], 1);

    elect_(0, 1);
    ASSERT_EQ(nxblok, 1);
    EXPECT_EQ(Trimmed(xplain(1).substr(1, 10)), "Electronic");
    EXPECT_EQ(Trimmed(xplain(1).substr(12, 6)), "SigRho");
    // The second figure is the sum of the weights: both interactions count in full, 1 + 1 = 2.00.
    EXPECT_EQ(Desc(1), "2 potential interactions; 2.00 used");
    EXPECT_EQ(Comment(1), "WithinRing");
    EXPECT_NEAR(total0_(), 0.78F * 0.9F - 0.37F * 0.1F, 1e-6);

    // The details report writes its tables and adds nothing.
    clearx_();
    // The total is cleared first, so the 0 below shows that the report run itself contributes
    // nothing.
    elect_(6, 0);
    EXPECT_EQ(total0_(), 0.0F);
    const std::vector<std::string> lines = Lines();
    ASSERT_GT(lines.size(), 20U);
    EXPECT_EQ(lines[0], "   React: list of electronically active fragments");
    EXPECT_EQ(lines[4], "|      1  |      1  | attached |  -0.370 |   0.900 |");
    EXPECT_EQ(lines.back(), "+-------+-------+-------+-------+--------+--------+");
    EXPECT_EQ(lines[lines.size() - 3], "|     2 | 1.0000|     1 | 1.0000| 0.7020 | 0.7020 |");
}

TEST_F(FlpCorr1, FusedRingsUseTheirFactor)
{
    ElectronicValues();
    Mol m;
    const std::vector<int> a = AromaticRing(m, 6);
    const std::vector<int> b = AromaticRing(m, 6);
    Hydroxyl(m, a[0]);
    Nitro(m, b[0]);
    m.Map();
    Mol::Name(1, "*O", "a");
    Mol::Name(2, "*N(=O)=O", "a");
    elect_(0, 1);
    EXPECT_EQ(nxblok, 0);  // unrelated rings: factor 0
    // The rings share no atoms here; this table entry alone makes them count as fused. It is set
    // in both directions because each ring holds a sigma source for the other. The total becomes
    // 0.7 x (0.702 - 0.037) = 0.4655.
    redist(1, 2) = redist(2, 1) = 1;
    elect_(0, 1);
    ASSERT_EQ(nxblok, 1);
    EXPECT_EQ(Comment(1), "FusedRings");
    EXPECT_NEAR(total0_(), 0.7F * (0.78F * 0.9F - 0.37F * 0.1F), 1e-6);
}

TEST_F(FlpCorr1, LeavesOfRingFragments)
{
    int count = 0;
    std::vector<int> fr(kMaxLeaves), rg(kMaxLeaves), kd(kMaxLeaves);
    std::vector<float> sg(kMaxLeaves), rh(kMaxLeaves);
    // A single substituent: one leaf, no interaction.
    {
        ElectronicValues();
        Mol m;
        Hydroxyl(m, AromaticRing(m, 6)[0]);
        m.Map();
        Mol::Name(1, "*O", "a");
        react_(count, fr.data(), rg.data(), kd.data(), sg.data(), rh.data(), 0);
        EXPECT_EQ(count, 1);
        // A lone leaf has no partner, so its sigma and rho are never multiplied.
        elect_(0, 1);
        EXPECT_EQ(total0_(), 0.0F);
    }
    // 1,2,3-Triazine: the middle nitrogen sits between two fragment atoms and gives no leaf.
    {
        Mol m;
        std::vector<int> r = {m.Atom("n"), m.Atom("n"), m.Atom("n"), m.Atom("c", 1), m.Atom("c", 1), m.Atom("c", 1)};
        for (size_t k = 0; k < 6; ++k)
            m.Bond(r[k], r[(k + 1) % 6], 4);
        m.Ring(r);
        m.Map();
        react_(count, fr.data(), rg.data(), kd.data(), sg.data(), rh.data(), 0);
        ASSERT_EQ(count, 2);
        EXPECT_EQ(kd[0], 1);
        EXPECT_EQ(kd[1], 1);
    }
    // Quinoline: the nitrogen is in the first ring and fused on the second by an aromatic bond.
    {
        Mol m;
        // Atoms are numbered from 1 in the order they are made, so the bond pairs below can name
        // them directly. Atoms 5 and 6 belong to both rings.
        for (int k = 1; k <= 10; ++k)
            m.Atom(k == 1 ? "n" : "c", 1);
        for (auto [a, b] :
             {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {5, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 6}})
            m.Bond(a, b, 4);
        m.Ring({1, 2, 3, 4, 5, 6});
        m.Ring({5, 7, 8, 9, 10, 6});
        m.Map();
        react_(count, fr.data(), rg.data(), kd.data(), sg.data(), rh.data(), 0);
        // One nitrogen gives two leaves. It is a member of ring 1, hence kind 1, and its bond to
        // the shared atom 6 reaches ring 2, hence kind 3.
        ASSERT_EQ(count, 2);
        EXPECT_EQ(rg[0], 1);
        EXPECT_EQ(kd[0], 1);
        EXPECT_EQ(rg[1], 2);
        EXPECT_EQ(kd[1], 3);
    }
}

TEST_F(FlpCorr1, DiarylEtherPassesNothingOn)
{
    ElectronicValues();
    PutItem("SIGMA", "*O*", "", 2, {0, -0.2F, ""});
    PutItem("RHO", "*O*", "", 2, {0, 0.5F, ""});
    // With switch 27 on, the ether oxygen bridging two aromatic rings takes no part in either
    // direction. With it off, the nitro group and the oxygen interact as usual: 0.78 x 0.5 - 0.2 x
    // 0.1 = 0.37.
    for (int sw27 : {1, 0}) {
        auditc.sw(27) = sw27;
        Mol m;
        const std::vector<int> a = AromaticRing(m, 6), b = AromaticRing(m, 6);
        hcount(a[0]) = hcount(b[0]) = 0;
        const int o = m.Atom("O");
        m.Bond(a[0], o);
        m.Bond(o, b[0]);
        Nitro(m, a[3]);
        m.Map();
        Mol::Name(1, "*O*", "aa");
        Mol::Name(2, "*N(=O)=O", "a");
        elect_(0, 0);
        if (sw27)
            EXPECT_EQ(total0_(), 0.0F);
        else
            EXPECT_NEAR(total0_(), 0.78F * 0.5F - 0.2F * 0.1F, 1e-6);
    }
}

TEST_F(FlpCorr1, ASigmaSourceAgesOverFiveUses)
{
    // A seven-membered aromatic ring: one sigma fragment and six rho fragments of falling strength.
    const float rhos[] = {0.6F, 0.5F, 0.4F, 0.3F, 0.2F, 0.1F};
    for (const char* never : {"N", "Y"}) {
        clearx_();
        // Both passes use the same fragment names, so the values of the first pass are dropped
        // before the second stores its own.
        Items().clear();
        Mol m;
        const std::vector<int> r = AromaticRing(m, 7);
        for (int a : r)
            Hydroxyl(m, a);
        m.Map();
        ASSERT_EQ(ffblk1, 7);
        // The hydroxyls only serve to make seven fragments; the names decide their values. Only *S
        // has a sigma and only the others have a rho, so no interaction runs the other way.
        Mol::Name(1, "*S", "a");
        PutItem("SIGMA", "*S", "", 2, {0, 1.0F, ""});
        PutItem("NEVERAGE", "*S", "", 0, {0, 0.0F, never});
        for (int f = 2; f <= 7; ++f) {
            const std::string name = "*R" + std::to_string(f);
            Mol::Name(f, name, "a");
            PutItem("RHO", name, "", 2, {0, rhos[f - 2], ""});
        }
        elect_(0, 1);
        ASSERT_EQ(nxblok, 1);
        if (never[0] == 'N') {
            // Each use halves the weight of the source, starting with the strongest partner: 1 +
            // 0.5 + 0.25 + 0.125 + 0.0625 = 1.9375, shown as 1.94. The sixth partner, rho 0.1, is
            // dropped. The total is 0.6 + 0.25 + 0.1 + 0.0375 + 0.0125 = 1.0.
            EXPECT_EQ(Desc(1), "5 potential interactions; 1.94 used");
            EXPECT_NEAR(total0_(), 0.6F + 0.5F * 0.5F + 0.25F * 0.4F + 0.125F * 0.3F + 0.0625F * 0.2F, 1e-6);
        } else {
            // A source marked Y keeps full weight and has no limit of five, so all six rhos add up
            // to 2.1.
            EXPECT_EQ(Desc(1), "6 potential interactions; 6.00 used");
            EXPECT_NEAR(total0_(), 2.1F, 1e-5);
        }
    }
}

TEST_F(FlpCorr1, WhatSitsAtARingPosition)
{
    int entry = 0, attach = 0, beyond = 0;
    std::string tag(4, ' ');
    // A ring carbon with a hydroxyl and a CH2 bearing an amine, in either slot order.
    for (bool hydroxylFirst : {true, false}) {
        Mol m;
        const std::vector<int> r = AromaticRing(m, 6);
        const int ch2 = m.Atom("C", 2);
        int o = 0;
        if (hydroxylFirst)
            o = Hydroxyl(m, r[0]);
        m.Bond(r[0], ch2);
        if (!hydroxylFirst)
            o = Hydroxyl(m, r[0]);
        const int amine = m.Atom("N", 2);
        m.Bond(ch2, amine);
        m.Map();
        faroid_(1, 1, entry, attach, beyond, tag);
        EXPECT_EQ(tag, "NORM");
        EXPECT_EQ(beyond, fmap(amine)) << hydroxylFirst;
        // The neighbour bonded last decides the entry. If that is the CH2, which belongs to no
        // fragment, the entry is its atom number negated; if it is the hydroxyl, the entry is its
        // fragment number. The amine behind the CH2 is found in both orders.
        if (hydroxylFirst) {
            EXPECT_EQ(entry, -ch2);
        } else {
            EXPECT_EQ(entry, fmap(o));
            EXPECT_EQ(attach, fatmap(o));
        }
        // Position 2 carries only a hydrogen, so the entry left from the call before must be reset
        // to 0.
        faroid_(1, 2, entry, attach, beyond, tag);
        EXPECT_EQ(tag, "NONE");
        EXPECT_EQ(entry, 0);
    }
    // A ring nitrogen is its own fragment at that position.
    Mol m;
    std::vector<int> r = {m.Atom("n"), m.Atom("c", 1), m.Atom("c", 1), m.Atom("c", 1), m.Atom("c", 1), m.Atom("c", 1)};
    for (size_t k = 0; k < 6; ++k)
        m.Bond(r[k], r[(k + 1) % 6], 4);
    m.Ring(r);
    m.Map();
    faroid_(1, 1, entry, attach, beyond, tag);
    // Nothing is attached here: the ring atom itself belongs to fragment 1, so the entry is that
    // fragment and the attachment is the atom's own place in it.
    EXPECT_EQ(tag, "FUSE");
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(attach, fatmap(1));
}
