#include "FlpCorr2Fixture.h"
#include "FlpCorrections2.h"

namespace flp::test {
namespace {

using FlpCorr2Ortho = Corr2Test;

// A benzene ring; substituent k (1-based ring position) is a one-atom fragment of the given
// name, or, for "CH2", a benzyl carbon bearing a hydroxyl.
struct Benzene {
    Corr2Mol m;
    std::vector<int> ring;
    explicit Benzene(const std::vector<const char*>& subst)
    {
        for (size_t i = 0; i < 6; ++i)
            ring.push_back(m.C(5, 1));
        m.Ring(ring, true);
        for (size_t i = 0; i < subst.size() && i < 6; ++i) {
            const std::string s = subst[i];
            if (s.empty())
                continue;
            hcount(ring[i]) = 0;
            if (s == "CH2") {
                const int c = m.C(2, 2);
                m.Bond(ring[i], c);
                m.Bond(c, m.X(8, "O", m.Frag("*O", "ZO", -1.64F, "Z"), 2, 1));
            } else {
                const int element = s == "*Cl" ? 17 : s == "*I" ? 53 : s == "*O" ? 8 : 6;
                m.Bond(ring[i], m.X(element, s.c_str() + 1, m.Frag(s.c_str(), "a", -0.5F, "a")));
            }
        }
    }
};

float RunOrtho()
{
    total0_();
    orthoc_(1);
    return total0_();
}

TEST_F(FlpCorr2Ortho, StericOrthoPairs)
{
    dbread_("OVALUE|5|5|-1.5");
    struct Case {
        std::vector<const char*> subst;
        int sw2;
        float value;
        const char* description;  // empty: no line
    };
    const Case cases[] = {
        {{"*Cl"}, 1, 0.0F, ""},
        {{"*Cl", "*Cl"}, 1, -0.2F, " 1 normal ortho (#2/1)"},
        {{"*Cl", "*Cl", "*Cl", "*Cl", "*Cl"}, 1, -0.6F, " 3 ortho (of 4) (#2/1,3/2,4/3)"},
        {{"*Cl", "*Cl", "*Cl", "*Cl", "*Cl"}, 0, -0.8F, " 4 normal ortho interactions"},
        {{"*I", "*I", "*I", "*I", "*I"}, 1, -3.1F, " 3 ortho (of 4) (#2/1,3/2,4/3)"},
    };
    for (const Case& c : cases) {
        SetUp();
        dbread_("OVALUE|5|5|-1.5");
        auditc.sw(2) = c.sw2;
        Benzene b(c.subst);
        EXPECT_NEAR(RunOrtho(), c.value, 1e-5) << c.description;
        const auto lines = Lines();
        if (*c.description == '\0') {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1U);
        const std::string want = "|Ortho     |Ring 1|" + Fixed(c.description, 40) + "|";
        EXPECT_EQ(lines[0].substr(0, want.size()), want);
    }
}

TEST_F(FlpCorr2Ortho, OneFragmentOnTwoPositionsIsNoPair)
{
    // Two neighbouring ring atoms of one fused fragment.
    Corr2Mol m;
    const int f = m.Frag("*O*", "aOa", -0.5F, "aa");
    std::vector<int> ring = {m.X(8, "o", f, 2), m.X(8, "o", f, 3)};
    for (int i = 0; i < 4; ++i)
        ring.push_back(m.C(5, 1));
    m.Ring(ring, true);
    dbread_("OCLASS|*O*|3|13");
    EXPECT_FLOAT_EQ(RunOrtho(), 0.0F);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FlpCorr2Ortho, SteroidPairClassesCountFromTheSecondOn)
{
    // Classes 18 and 23 alternate round the ring: the first pair is skipped, the next doubled.
    dbread_("OCLASS|*P|2|18");
    dbread_("OCLASS|*Q|2|23");
    dbread_("OVALUE|18|23|-0.4");
    for (int sw28 : {1, 0}) {
        auditc.sw(28) = sw28;
        Benzene b({"*P", "*Q", "*P"});
        EXPECT_NEAR(RunOrtho(), sw28 ? -0.8F : 0.0F, 1e-5);
    }
}

TEST_F(FlpCorr2Ortho, HydrogenBondsTakeTheBetterAlternation)
{
    // OH at positions 1 and 3, CHO-like class 33 at 2 and 6: bonds ending at 1 and 3 (alternation
    // 1) against one ending at 2 (alternation 2).
    dbread_("OCLASS|*Y|2|33");
    {
        Benzene b({"*O", "*Y", "*O", "", "", "*Y"});
        EXPECT_NEAR(RunOrtho(), 1.2F, 1e-5);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].substr(0, 41), "|H-bnd/sigI|Ring 1| 2 pairs (#1/4,3/2)   ");
    }
    {
        // Salicylic-type pair: a single bond ending at position 2.
        SetUp();
        Benzene b({"*O", "*C(O)=O"});
        EXPECT_NEAR(RunOrtho(), 0.63F, 1e-5);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 1U);
        EXPECT_EQ(lines[0].substr(0, 33), "|H-bnd/sigI|Ring 1| 1 pair (#2/1)");
    }
}

TEST_F(FlpCorr2Ortho, BenzylCarbonsOfMarkedRings)
{
    // A benzyl carbon next to a chlorine: an ortho pair for orthoc_, and for orthonew_ one extra
    // benzyl line per benzyl mark that has a class-pair value.
    dbread_("OVALUE|3|26|-0.25");
    struct Case {
        std::vector<int> marks;
        float value;
        int lines;
    };
    const Case cases[] = {{{}, 0.0F, 0}, {{2}, -0.15F, 1}, {{2, 3}, -0.40F, 2}};
    for (const Case& c : cases) {
        SetUp();
        dbread_("OVALUE|3|26|-0.25");
        Benzene b({"CH2", "*Cl"});
        for (int k : c.marks)
            rrblok.marks(1, k) = 1;
        total0_();
        orthonew_(1);
        EXPECT_NEAR(total0_(), c.value, 1e-5);
        const auto lines = Lines();
        ASSERT_EQ(static_cast<int>(lines.size()), c.lines);
        if (c.lines > 0) {
            EXPECT_EQ(lines[0].substr(0, 41), "|Ortho     |Benz 2| 1 Extra benzyl (#2)  ");
        }
    }
    SetUp();
    Benzene b({"CH2", "*Cl"});
    EXPECT_NEAR(RunOrtho(), K("OCL-BENZYL") == 28 ? -0.12F : 0.0F, 1e-5);
}

TEST_F(FlpCorr2Ortho, UpperCaseLabelsWithSwitch19Off)
{
    auditc.sw(19) = 0;
    Benzene b({"*Cl", "*Cl"});
    RunOrtho();
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].substr(0, 19), "|ORTHO     |RING 1|");
}

}  // namespace
}  // namespace flp::test
