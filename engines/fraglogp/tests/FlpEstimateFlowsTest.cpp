/*
 * Runs the estimator's passes over small hand-built fragments and checks which rules fire and how
 * often. A test fills the coefficient table, builds a Mol, names fragment 1, and then reads term
 * counts through Counts or the rule lines of the explanation through Rules. The last test takes
 * the shipped coefficients instead and compares whole values. Table, molecule and explanation
 * lines live in shared state, so this setup must come before any reading.
 */
#include "FlpEstimate.h"
#include "FlpEstimateFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

using namespace flp;
using flp::esttest::Counts;
using flp::esttest::Lines;
using flp::esttest::Mol;
using flp::esttest::SimpleTable;

namespace {

// Rule and count of every rule line of one explained estimate, as "rule count" texts.
std::vector<std::string> Rules(int f)
{
    fragcalc.explain = 1;
    float v = 0.0F;
    fc_calc__(f, v, 1);
    fragcalc.explain = 0;
    std::vector<std::string> out;
    for (const std::string& l : Lines()) {
        // Notes carry a bar in character 22 and value lines contain F-value; neither states a
        // rule. What is left must have a point in its rule field, as 1.1.1 or 6.0 has, which drops
        // other text.
        if (l.size() < 47 || l[22] == '|' || l.find("F-value") != std::string::npos)
            continue;
        if (l.substr(24, 12).find('.') == std::string::npos)
            continue;
        // The rule sits in characters 24 to 35 and the count in 17 to 19, both counted from zero.
        // Trimmed takes off trailing blanks, so leading ones are erased here; the fields then join
        // to a text such as 1.1.2 2.
        std::string rule(Trimmed(l.substr(24, 12)));
        rule.erase(0, rule.find_first_not_of(' '));
        std::string count(Trimmed(l.substr(17, 3)));
        count.erase(0, count.find_first_not_of(' '));
        out.push_back(rule + " " + count);
    }
    return out;
}

// Compares the whole text, count included, so 1.2.1 0 and 1.2.1 1 are different here. It serves
// where the order of the lines, or further lines, do not matter.
bool HasRule(const std::vector<std::string>& rules, const std::string& r)
{
    return std::find(rules.begin(), rules.end(), r) != rules.end();
}

}  // namespace

TEST(FlpEstimateFlows, AliphaticAttachmentsBeyondTwo)
{
    SimpleTable();
    for (int vinyl : {0, 1}) {
        Mol m;
        const int si = m.atom("Si", 0, 1);
        // The first carbon becomes type 3, vinyl, in the second round. That leaves three aliphatic
        // attachments instead of four, and the count beyond two falls from 2 to 1.
        for (int k = 0; k < 4; ++k)
            m.bond(si, m.atom("C", 3, 0, k == 0 && vinyl ? 3 : 1));
        m.fragment(1, vinyl ? "V[Si](A)(A)A" : "A[Si](A)(A)A", vinyl ? "VAAA" : "AAAA");
        EXPECT_EQ(Counts(1)[9], vinyl ? 1 : 2) << vinyl;
        EXPECT_EQ(Rules(1), std::vector<std::string>{vinyl ? "1.1.1 1" : "1.1.1 2"});
    }
}

TEST(FlpEstimateFlows, AromaticAttachmentsInOneFusedRingCountOnce)
{
    SimpleTable();
    // A cyclic carbonate fused to benzene: both ring oxygens touch the benzene inside the
    // five-membered ring, so the second attachment is the same ring's and is not counted again.
    Mol m;
    const std::vector<int> b = m.benzene();
    const int o3 = m.atom("O", 0, 1), c4 = m.atom("C", 0, 1), o5 = m.atom("O", 0, 1), o6 = m.atom("O", 0, 1);
    hcount(b[1]) = 0;
    m.bond(b[0], o3);
    m.bond(o3, c4);
    m.bond(c4, o5, 2);
    m.bond(c4, o6);
    m.bond(o6, b[1]);
    // The five-membered ring has to be entered as a ring of its own: bonds alone do not fill the
    // ring tables, and it is through this ring that both oxygens are seen to share one benzene.
    m.ring({b[0], o3, c4, o6, b[1]});
    m.fragment(1, "aOC(=O)Oa", "aa");
    EXPECT_EQ(Counts(1)[11], 1);
    const auto rules = Rules(1);
    // The rule gives one line with 1 and one with 0, and together they make the single count of
    // term 11.
    EXPECT_TRUE(HasRule(rules, "1.2.1 0"));
    EXPECT_TRUE(HasRule(rules, "1.2.1 1"));
    const auto lines = Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("| shared ring") != std::string::npos; }));
}

TEST(FlpEstimateFlows, SulfurDoubleBondsAndSulfonyl)
{
    SimpleTable();
    {
        // C-S=S-C: the two sulfurs count once together.
        Mol m;
        const int c1 = m.al(3), s2 = m.atom("S", 0, 1), s3 = m.atom("S", 0, 1), c4 = m.al(3);
        m.bond(c1, s2);
        m.bond(s2, s3, 2);
        m.bond(s3, c4);
        m.fragment(1, "AS=SA", "AA");
        EXPECT_EQ(Counts(1)[18], 1);
        // The second sulfur still gets its line, but with 0, so the pair adds just one to term 18.
        EXPECT_EQ(Rules(1), (std::vector<std::string>{"5.1.2 1", "5.1.2 0"}));
    }
    {
        // C-S(=O)(=O)-C: both oxygens together count once on the double-bonded oxygen term.
        Mol m;
        const int c1 = m.al(3), s2 = m.atom("S", 0, 1), o3 = m.atom("O", 0, 1), o4 = m.atom("O", 0, 1), c5 = m.al(3);
        m.bond(c1, s2);
        m.bond(s2, o3, 2);
        m.bond(s2, o4, 2);
        m.bond(s2, c5);
        m.fragment(1, "AS(=O)(=O)A", "AA");
        const auto c = Counts(1);
        EXPECT_EQ(c[7], 1);
        EXPECT_EQ(c[9], 2);  // two aliphatic bonds of the sulfonyl sulfur
        // Comparing the whole list also fixes the order of the lines and rules out extra ones.
        EXPECT_EQ(Rules(1), (std::vector<std::string>{"1.1.2 2", "5.1.1 0", "6.2 1"}));
    }
}

TEST(FlpEstimateFlows, RingCarbonylsAreCappedAtThree)
{
    SimpleTable();
    // A seven-membered ring C1 C2 S3 C4 S5 C6 S7 with carbonyls on C1, C2 (a 1,2-dicarbonyl), C4, C6.
    Mol m;
    std::vector<int> r;
    for (const char* s : {"C", "C", "S", "C", "S", "C", "S"})
        r.push_back(m.atom(s, 0, 1));
    for (size_t k = 0; k < 7; ++k)
        m.bond(r[k], r[(k + 1) % 7]);
    m.ring({r[0], r[1], r[2], r[3], r[4], r[5], r[6]});
    for (size_t k : {0u, 1u, 3u, 5u})
        m.bond(r[k], m.atom("O", 0, 1), 2);
    m.fragment(1, "O=C1C(=O)SC(=O)SC(=O)S1", "");
    const auto rules = Rules(1);
    // The 1,2-dicarbonyl counts 2 and the two other carbonyls 1 each, which makes 4; the 6.0 line
    // with -1 brings the sum back to the 3 that term 7 shows.
    EXPECT_TRUE(HasRule(rules, "6.6.1.2.1 2"));
    EXPECT_EQ(std::count(rules.begin(), rules.end(), "6.6.2.3 1"), 2);
    EXPECT_TRUE(HasRule(rules, "6.0 -1"));
    EXPECT_EQ(Counts(1)[7], 3);
}

TEST(FlpEstimateFlows, NitrogenPasses)
{
    SimpleTable();
    {
        // Two aryl-alkyl nitrogens on one carbonyl carbon: that carbon counts once.
        Mol m;
        const int c = m.atom("C", 0, 1), o = m.atom("O", 0, 1);
        m.bond(c, o, 2);
        // Each nitrogen gets a methyl and a lone aromatic carbon. No ring is built, as the atom's
        // type alone makes it an aromatic attachment.
        for (int k = 0; k < 2; ++k) {
            const int n = m.atom("N", 0, 1);
            m.bond(c, n);
            m.bond(n, m.al(3));
            m.bond(n, m.ar(0));
        }
        m.fragment(1, "AN(a)C(=O)N(A)a", "AaAa");
        const auto rules = Rules(1);
        EXPECT_EQ(std::count(rules.begin(), rules.end(), "2.1.3.3 1"), 1);
        EXPECT_EQ(Counts(1)[13], 1);
    }
    {
        // A thiourea with two NH: the first thioamide-like nitrogen counts 2, the next 1.
        Mol m;
        const int c = m.atom("C", 0, 1), s = m.atom("S", 0, 1);
        m.bond(c, s, 2);
        for (int k = 0; k < 2; ++k) {
            const int n = m.atom("N", 1, 1);
            m.bond(c, n);
            m.bond(n, m.al(3));
        }
        m.fragment(1, "ANC(=S)NA", "AA");
        const auto rules = Rules(1);
        EXPECT_TRUE(HasRule(rules, "11.2.2 2"));
        EXPECT_TRUE(HasRule(rules, "11.2.2 1"));
        EXPECT_EQ(Counts(1)[8], 3);
    }
    {
        // A hydrazine without hydrogens, dialkyl on one side and diaryl on the other: the pair
        // rules leave it, and each nitrogen is judged alone.
        Mol m;
        const int n1 = m.atom("N", 0, 1), n2 = m.atom("N", 0, 1);
        m.bond(n1, n2);
        m.bond(n1, m.al(3));
        m.bond(n1, m.al(3));
        m.bond(n2, m.ar(0));
        m.bond(n2, m.ar(0));
        m.fragment(1, "AN(A)N(a)a", "AAaa");
        const auto rules = Rules(1);
        EXPECT_TRUE(HasRule(rules, "11.2.6 1"));
        EXPECT_TRUE(HasRule(rules, "11.2.5 0"));
        // rfind with position 0 finds the text only at the very start, so this asserts that no
        // line belongs to a rule beginning with 11.1.
        for (const auto& r : rules)
            EXPECT_NE(r.rfind("11.1", 0), 0u) << r;
        EXPECT_EQ(Counts(1)[8], 1);
    }
}

TEST(FlpEstimateFlows, SinglyBondedOxygenCountsACarbonylCarbonOnce)
{
    SimpleTable();
    // Dimethyl carbonate: the first ether oxygen is the ester kind, the second the default.
    Mol m;
    const int c = m.atom("C", 0, 1), o = m.atom("O", 0, 1);
    m.bond(c, o, 2);
    for (int k = 0; k < 2; ++k) {
        const int e = m.atom("O", 0, 1);
        m.bond(c, e);
        m.bond(e, m.al(3));
    }
    m.fragment(1, "AOC(=O)OA", "AA");
    const auto rules = Rules(1);
    // The carbonyl line and the ester oxygen's line carry 0; only the second oxygen, falling to
    // the default 9.6, adds a count.
    EXPECT_EQ(rules, (std::vector<std::string>{"6.6.2.2 0", "9.4 0", "9.6 1"}));
}

TEST(FlpEstimateFlows, AromaticHeteroatoms)
{
    SimpleTable();
    struct Case {
        const char* het;
        int hydrogens;
        std::vector<std::string> rules;
    };
    const Case cases[] = {
        // The ring carbons are described as atoms, not as aromatic attachments: "#AR" stays 0.
        {"o", 0, {"1.2.1 0", "7.3 2"}},
        {"n", 0, {"1.2.1 0", "8.2.2 0"}},  // both neighbours plain ring carbons
        {"n", 1, {"1.2.1 0", "8.1.1.2.3 2"}},  // an NH ring nitrogen between two ring carbons
    };
    for (const auto& c : cases) {
        Mol m;
        // Each case is a five-membered aromatic ring with the heteroatom as the only fragment atom
        // and four isolating carbons. The modulo step below closes the ring by bonding r[4] back
        // to r[0].
        const int h = m.atom(c.het, c.hydrogens, 1);
        std::vector<int> r{h};
        for (int k = 0; k < 4; ++k)
            r.push_back(m.ar());
        for (size_t k = 0; k < 5; ++k)
            m.bond(r[k], r[(k + 1) % 5], 4);
        m.ring({r[0], r[1], r[2], r[3], r[4]});
        m.fragment(1, c.het, "aa");
        EXPECT_EQ(Rules(1), c.rules) << c.het << c.hydrogens;
    }
}

// With the shipped coefficients, estimates of common single fragments come near their open
// published aliphatic and aromatic values.
TEST(FlpEstimateFlows, ShippedTableEstimatesCommonFragments)
{
    // The path is relative, so the test must run from a directory at the matching depth; otherwise
    // the assertion stops it before any coefficient is read.
    std::ifstream in("../../../data/share/tolvarine/SpecialPurpose/RudeD Data/data/fcalc.dat");
    ASSERT_TRUE(in.good());
    std::string line;
    for (int t = 1; t <= kTerms && std::getline(in, line); ++t)
        ReadTermLine(t, line);
    fcstate.loaded = true;
    // SimpleTable in an earlier test may have left 0.25, 0.5 and 0.75 here. The table state
    // outlives a test and is not cleared by Mol.
    fcstate.zAdjust = fcstate.vAdjust = fcstate.yAdjust = 0.0F;

    struct Case {
        const char* what;
        std::function<void(Mol&)> build;
        const char* envir;
        float published;
    };
    // Puts the centre atom between a methyl and either a second methyl or a phenyl ring, and
    // returns it so that a case can add to it: the ketone adds its oxygen, the amine its third
    // methyl.
    auto two = [](Mol& m, const char* centre, int h, bool aromatic) {
        const int x = m.atom(centre, h, 1);
        m.bond(m.al(3), x);
        if (aromatic) {
            const int c = m.ar(0);
            m.bond(x, c);
            m.benzene(c);
        } else {
            m.bond(x, m.al(3));
        }
        return x;
    };
    const std::vector<Case> cases = {
        {"hydroxyl", [](Mol& m) { m.bond(m.al(3), m.atom("O", 1, 1)); }, "A", -1.64F},
        {"phenolic hydroxyl",
         [](Mol& m) {
             const int c = m.ar(0);
             m.bond(c, m.atom("O", 1, 1));
             m.benzene(c);
         },
         "a", -0.44F},
        {"ether", [&](Mol& m) { two(m, "O", 0, false); }, "AA", -1.82F},
        {"sulfide", [&](Mol& m) { two(m, "S", 0, false); }, "AA", -0.79F},
        {"tertiary amine",
         [&](Mol& m) {
             const int n = two(m, "N", 0, false);
             m.bond(n, m.al(3));
         },
         "AAA", -2.18F},
        {"ketone",
         [&](Mol& m) {
             const int c = two(m, "C", 0, false);
             m.bond(c, m.atom("O", 0, 1), 2);
         },
         "AA", -1.90F},
        {"sulfone",
         [&](Mol& m) {
             const int s = two(m, "S", 0, false);
             m.bond(s, m.atom("O", 0, 1), 2);
             m.bond(s, m.atom("O", 0, 1), 2);
         },
         "AA", -2.17F},
        {"nitrile",
         [](Mol& m) {
             const int c = m.atom("C", 0, 1);
             m.bond(m.al(3), c);
             m.bond(c, m.atom("N", 0, 1), 3);
         },
         "A", -1.27F},
        {"ester",
         [](Mol& m) {
             const int c = m.atom("C", 0, 1), o = m.atom("O", 0, 1);
             m.bond(m.al(3), c);
             m.bond(c, m.atom("O", 0, 1), 2);
             m.bond(c, o);
             m.bond(o, m.al(3));
         },
         "AA", -1.49F},
        {"secondary amide",
         [](Mol& m) {
             const int c = m.atom("C", 0, 1), n = m.atom("N", 1, 1);
             m.bond(m.al(3), c);
             m.bond(c, m.atom("O", 0, 1), 2);
             m.bond(c, n);
             m.bond(n, m.al(3));
         },
         "AA", -2.71F},
    };
    for (const auto& c : cases) {
        Mol m;
        c.build(m);
        m.fragment(1, "", c.envir);
        float v = 0.0F;
        fc_calc__(1, v, 0);
        // The estimate need only come near: for the hydroxyl, with -1.64, values from about -1.99
        // to -1.29 pass.
        EXPECT_NEAR(v, c.published, 0.35F) << c.what;
    }
}
