// Fused aromatic carbons, cyclopropyl carbons, planar biphenyl ketones and cyclic ethers.
#include "FlpCorr1Fixture.h"

#include <functional>

using namespace corr1test;

namespace {
std::string Type(int k) { return std::string(Trimmed(xplain(k).substr(12, 6))); }
std::string Desc(int k)
{
    std::string_view d = Trimmed(xplain(k).substr(19, 40));
    // A blank field has no first non-blank, so the minimum with the size removes what is there and
    // leaves an empty string instead of running past the end.
    d.remove_prefix(std::min(d.find_first_not_of(' '), d.size()));
    return std::string(d);
}

// The bonds go in before Ring is called, because Ring counts ring membership only on bonds that
// already exist.
void BondRing(Mol& m, const std::vector<int>& atoms, int code)
{
    for (size_t k = 0; k < atoms.size(); ++k)
        m.Bond(atoms[k], atoms[(k + 1) % atoms.size()], code);
    m.Ring(atoms);
}

// Naphthalene, or quinoline when the first atom is a ring nitrogen; atoms 5 and 6 are the fusion.
void Bicycle(Mol& m, std::string_view first)
{
    // The literal atom numbers below hold only when the Mol is new, so that these atoms become 1
    // to 10.
    for (int k = 1; k <= 10; ++k)
        m.Atom(k == 1 ? first : "c", k == 5 || k == 6 || (k == 1 && first == "n") ? 0 : 1);
    BondRing(m, {1, 2, 3, 4, 5, 6}, 4);
    // Bond 5-6 already came with the first ring, so only five bonds are added. The second ring
    // lists 6 last and 5 first, which counts the shared bond again and brings its cybond to 2.
    for (auto [a, b] : {std::pair{5, 7}, {7, 8}, {8, 9}, {9, 10}, {10, 6}})
        m.Bond(a, b, 4);
    m.Ring({5, 7, 8, 9, 10, 6});
    m.Map();
}

std::vector<int> Benzene(Mol& m)
{
    // Each carbon keeps one hydrogen even where a caller attaches a substituent later; Map does
    // not read hydrogen counts.
    std::vector<int> ring = m.Cycle(6, "c", 1);
    m.Ring(ring);
    return ring;
}
}  // namespace

TEST_F(FlpCorr1, FusedAromaticCarbons)
{
    {
        Mol m;
        Bicycle(m, "c");
        fusion_(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Type(1), "Carbon");
        EXPECT_EQ(Desc(1), "2 extended aromatic iso-C's");
        EXPECT_NEAR(total0_(), 2 * 0.095F, 1e-6);
    }
    {
        // Quinoline: the fusion carbon next to the nitrogen has two aromatic carbons and a fragment atom.
        clearx_();
        Mol m;
        Bicycle(m, "n");
        fusion_(1);
        // Atom 5 touches three aromatic carbons and takes 0.095; atom 6, bonded to the nitrogen,
        // takes 0.31, for a total of 0.405.
        ASSERT_EQ(nxblok, 2);
        EXPECT_EQ(Desc(1), "1 extended aromatic iso-C");
        EXPECT_EQ(Desc(2), "1 extended hetero-aromatic iso-C");
        EXPECT_NEAR(total0_(), 0.095F + 0.31F, 1e-6);
    }
    Mol m;
    Benzene(m);
    m.Map();
    fusion_(1);
    // Each benzene carbon lies in one ring, so no fusion carbon is found. Only the total is
    // checked, as the quinoline lines have not been cleared.
    EXPECT_EQ(total0_(), 0.0F);
}

TEST_F(FlpCorr1, CyclopropylCarbonsOnAFragment)
{
    // The Mol goes out of scope when the lambda returns, but the molecule stays in the shared work
    // areas for the routine called next.
    const auto cyclopropyl = [](bool viaCarbon) {
        Mol m;
        std::vector<int> ring = m.Cycle(3, "C", 2);
        hcount(ring[0]) = 1;
        m.Ring(ring);
        int at = ring[0];
        if (viaCarbon) {
            const int ch2 = m.Atom("C", 2);
            m.Bond(at, ch2);
            at = ch2;
        }
        // The direct form is cyclopropylamine; the form through a CH2 is cyclopropylmethanol,
        // whose ring carbon no longer touches the fragment.
        m.Bond(at, m.Atom(viaCarbon ? "O" : "N", viaCarbon ? 1 : 2));
        m.Map();
    };
    cyclopropyl(false);
    cyclopropyl_(1);
    ASSERT_EQ(nxblok, 1);
    EXPECT_EQ(Type(1), "CyProp");
    // The untrimmed columns are compared here to check the alignment of the count as well.
    EXPECT_EQ(xplain(1).substr(19, 16), " 1 cyclo-propyl ");
    EXPECT_NEAR(total0_(), -0.3F, 1e-6);

    cyclopropyl(true);
    cyclopropyl_(1);
    EXPECT_EQ(total0_(), 0.0F);

    // The molecule is the one that gave -0.3 above, so the zero total is due to switch 42 alone.
    auditc.sw(42) = 0;
    cyclopropyl(false);
    cyclopropyl_(1);
    EXPECT_EQ(total0_(), 0.0F);
}

TEST_F(FlpCorr1, PlanarBiphenylKetone)
{
    // Fluorenone: the carbonyl carbon joins two aromatic carbons that also lie in the five-membered ring.
    {
        Mol m;
        const std::vector<int> a = Benzene(m), b = Benzene(m);
        const int c = m.Atom("C"), o = m.Atom("O");
        m.Bond(a[0], b[0]);
        m.Bond(a[1], c);
        m.Bond(c, b[1]);
        m.Bond(c, o, 2);
        // Bond a[0]-a[1] and bond b[1]-b[0] are shared with the benzene rings, which puts these
        // four carbons in two rings each. The ring is not aromatic because the carbonyl carbon is
        // entered as "C".
        m.Ring({a[0], a[1], c, b[1], b[0]});
        m.Map();
        ketone_biphenyl__(1);
        ASSERT_EQ(nxblok, 1);
        EXPECT_EQ(Type(1), "K-BiPh");
        EXPECT_EQ(Desc(1), "1 planar bi-phenyl ketone");
        EXPECT_NEAR(total0_(), 0.3F, 1e-6);
    }
    // Benzophenone: each aromatic neighbour lies in one ring.
    Mol m;
    const std::vector<int> a = Benzene(m), b = Benzene(m);
    const int c = m.Atom("C");
    m.Bond(a[0], c);
    m.Bond(c, b[0]);
    m.Bond(c, m.Atom("O"), 2);
    m.Map();
    ketone_biphenyl__(1);
    EXPECT_EQ(total0_(), 0.0F);
}

TEST_F(FlpCorr1, EthersInThreeAndFiveMemberedRings)
{
    // A null type means that no line is expected. An empty string expects a line whose type field
    // is blank, as for oxirane.
    struct Case {
        const char* what;
        std::function<void(Mol&)> build;
        const char* env;
        const char* type;  // empty: no correction
        const char* text;
        float value;
    };
    const auto saturated = [](int size) {
        // The size is captured by value because the returned function runs after the outer call
        // has ended.
        return [size](Mol& m) {
            std::vector<int> ring{m.Atom("O")};
            for (int k = 1; k < size; ++k)
                ring.push_back(m.Atom("C", 2));
            BondRing(m, ring, 1);
        };
    };
    // Each value is the whole correction, not an addition to the plain five-ring one: dihydrofuran
    // gives 0.2, not 0.13 + 0.2. The last two cases have an oxygen in a six-membered ring and one
    // in no ring.
    const Case cases[] = {
        {"oxirane", saturated(3), "AA", "", "Ether in a 3-member ring (#1)", 0.49F},
        {"tetrahydrofuran", saturated(5), "AA", "", "Ether in a 5-member ring (#1)", 0.13F},
        {"2,5-dihydrofuran",
         [](Mol& m) {
             const int o = m.Atom("O"), c2 = m.Atom("C", 2), c3 = m.Atom("C", 1), c4 = m.Atom("C", 1),
                       c5 = m.Atom("C", 2);
             m.Bond(o, c2);
             m.Bond(c2, c3);
             m.Bond(c3, c4, 2);
             m.Bond(c4, c5);
             m.Bond(c5, o);
             m.Ring({o, c2, c3, c4, c5});
         },
         "AA", "Vinyl", "Ether in a 5-member ring (#1)", 0.2F},
        {"1,3-dihydro-2-benzofuran",
         [](Mol& m) {
             // Benzene has already bonded b[0] to b[1], so four new bonds are enough to close the
             // five-membered ring.
             const std::vector<int> b = Benzene(m);
             const int c1 = m.Atom("C", 2), o = m.Atom("O"), c3 = m.Atom("C", 2);
             m.Bond(b[0], c1);
             m.Bond(c1, o);
             m.Bond(o, c3);
             m.Bond(c3, b[1]);
             m.Ring({c1, o, c3, b[1], b[0]});
         },
         "ZZ", "Aromat", "Ether in a 5-member ring (#1)", 0.3F},
        {"tetrahydropyran", saturated(6), "AA", nullptr, "", 0.0F},
        {"diphenyl ether",
         [](Mol& m) {
             const std::vector<int> a = Benzene(m), b = Benzene(m);
             const int o = m.Atom("O");
             m.Bond(a[0], o);
             m.Bond(o, b[0]);
         },
         "aa", nullptr, "", 0.0F},
    };
    for (const Case& c : cases) {
        clearx_();
        Mol m;
        c.build(m);
        m.Map();
        // The oxygen must be the only fragment, since the name and environment below are given to
        // fragment 1.
        ASSERT_EQ(ffblk1, 1) << c.what;
        Mol::Name(1, "*O*", c.env);
        oether_(1);
        // The total is checked before the null type leaves the iteration, so cases without a
        // correction are tested for zero too.
        EXPECT_NEAR(total0_(), c.value, 1e-6) << c.what;
        if (!c.type) {
            EXPECT_EQ(nxblok, 0) << c.what;
            continue;
        }
        ASSERT_EQ(nxblok, 1) << c.what;
        EXPECT_EQ(Type(1), c.type) << c.what;
        EXPECT_EQ(Desc(1), c.text) << c.what;
        EXPECT_EQ(Trimmed(xplain(1).substr(1, 10)), "OrthoEther");
    }
}
