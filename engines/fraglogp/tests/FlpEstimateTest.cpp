/*
 * Runs the fragment value estimate on small hand-made inputs and compares the value, the stored
 * texts and the explanation lines with worked results. A test fills the coefficient table and one
 * fragment, calls fc_calc__ or fc_tally__, then reads the shared work areas back. The flag
 * fragcalc.explain decides whether lines are written at all. The last two tests feed ReadTermLine,
 * which fills the same table from text.
 */
#include "FlpEstimate.h"
#include "FlpEstimateFixture.h"
#include "FlpText.h"
#include "FlpWork.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using namespace flp;
using flp::esttest::Lines;
using flp::esttest::Mol;
using flp::esttest::SimpleTable;

namespace {

// A lone fragment atom (a silicon with no neighbours) that no rule looks at.
void LoneAtom(std::string_view smile, std::string_view envir)
{
    // Mol is gone when this function returns, yet fc_calc__ then works on these atoms: they live
    // in the shared work areas, not in Mol.
    Mol m;
    m.atom("Si", 0, 1);
    m.atom("C", 0, 0);
    m.fragment(1, smile, envir);
}

}  // namespace

TEST(FlpEstimate, NoRuleGivesTheConstantPlusAttachmentCorrections)
{
    SimpleTable();
    LoneAtom("ZC(=O)V", "ZV");
    float v = 0.0F;
    fc_calc__(1, v, 0);
    // -1.0 + benzyl 0.25 + vinyl 0.5; the passes saw the text with A in place of Z and V.
    EXPECT_FLOAT_EQ(v, -0.25F);
    EXPECT_FLOAT_EQ(fvals(1), -0.25F);
    // The stored texts must still hold Z and V, although the passes worked on A.
    EXPECT_EQ(Trimmed(fsmile(1)), "ZC(=O)V");
    EXPECT_EQ(Trimmed(fenvir(1)), "ZV");
    EXPECT_EQ(nxblok, 0);
    int z = 0, vc = 0, y = 0, a = 0;
    // Flow counts the letters of the environment "ZV": one Z, one V and no Y.
    fc_flow__(1, z, vc, y, a);
    EXPECT_EQ(z, 1);
    EXPECT_EQ(vc, 1);
    EXPECT_EQ(y, 0);
    // Repeating the estimate gives the same value: counts and marks start afresh.
    float again = 0.0F;
    // Marks left over from an earlier run are faked here; if the estimate did not clear them, the
    // second value could differ.
    fragcalc.seen.fill(1);
    fc_calc__(1, again, 0);
    EXPECT_FLOAT_EQ(again, v);
}

TEST(FlpEstimate, ExplanationBoxAndRuleLines)
{
    // Four aliphatic attachments, one of them styryl: flow 1 tallies 2 on term 9.
    Mol m;
    m.atom("Si", 0, 1);
    m.fragment(1, "AN(A)(A)Y", "AAAY");
    SimpleTable();
    // Term 9 gets a readable name; the constant, term 19, is left alone and prints as T19 below.
    fragcalc.term.set(9, "AL-ATTACH");
    fragcalc.explain = 1;
    float v = 0.0F;
    fc_calc__(1, v, 1);
    // The flag is shared, and the tally test relies on it being off for its first two calls.
    fragcalc.explain = 0;
    // 2 x 0.09 - 1.0 + styryl 0.75
    EXPECT_FLOAT_EQ(v, -0.07F);
    // Term names are 11-character fields, written with one blank before them.
    const std::vector<std::string> expected = {
        "+--------------------------------------------+",
        "|                Fragment # 1                |",
        "|  AL-ATTACH   |   2   |  1.1.1              | #AL - 2",
        "+--------------+-------+----------+----------+",
        "|    Term      | Count |   Coef   |  Total   |",
        "+--------------+-------+----------+----------+",
        "|  AL-ATTACH   |   2   |   0.090  |   0.180  |",
        "|  T19         |   1   |  -1.000  |  -1.000  |",
        "|  styryl      |   1   |   0.750  |   0.750  |",
        "+--------------+-------+----------+----------+",
        "|    F-value                         -0.070  |",
        "+--------------------------------------------+",
        "",
    };
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(xtag(1), "1");
    EXPECT_EQ(xtag(2), "2");
    EXPECT_EQ(xtag(12), "3");
    EXPECT_EQ(xtag(13), " ");
    for (int i = 1; i <= 12; ++i) {
        if (i != 3) {
            EXPECT_EQ(Trimmed(xplain(i)).size(), 46u) << i;
        }
    }
}

TEST(FlpEstimate, TallyLinesAlignRulesAndListOnlyPositiveTerms)
{
    SimpleTable();
    Mol m;
    fragcalc.term.set(18, "S/SE");
    for (int t = 1; t <= kTerms; ++t)
        fragcalc.count(t) = 0;
    fc_tally__(18, 1, 1, "1.1.1", "x");
    fc_tally__(18, 0, 1, "10.3", "counted nothing");
    EXPECT_EQ(nxblok, 0);  // no rule lines outside an explanation
    fragcalc.explain = 1;
    fc_tally__(18, 0, 1, "1.1.1", "x");
    fc_tally__(18, -1, 1, "10.3", "max 1 P18 per attachment");
    fc_tally__(18, 1234, 1, "3.2.5.1.2.1", "-N</H, N/n & V");
    fragcalc.explain = 0;
    // Zero and negative tallies get a rule line too. The number before the first dot is
    // right-aligned in two places, so 1.1.1 and 10.3 line up, and 1234 is too wide for its column
    // and prints as asterisks.
    const std::vector<std::string> expected = {
        "|  S/SE        |   0   |  1.1.1              | x",
        "|  S/SE        |  -1   | 10.3                | max 1 P18 per attachment",
        "|  S/SE        | ***   |  3.2.5.1.2.1        | -N</H, N/n & V",
    };
    EXPECT_EQ(Lines(), expected);
    // The five tallies add up to 1 + 0 + 0 - 1 + 1234 = 1234, which is why the counts were cleared
    // first.
    EXPECT_EQ(fragcalc.count(18), 1234);
}

TEST(FlpEstimate, CoefficientTableLines)
{
    struct Case {
        const char* line;
        float coef;
        const char* name;
    };
    // The number takes the first six characters, the seventh is skipped whatever it is (the x
    // below), and the name is the 11 characters after it. Without a decimal point -600 reads as
    // -600 / 1000 = -0.6; an unreadable number gives 0 but keeps the name.
    const Case cases[] = {
        {"-1.300 CONSTANT", -1.3F, "CONSTANT"},
        {"  -600 X=O", -0.6F, "X=O"},  // three implied decimals
        {"   850xAR-ATTACH  ignored", 0.85F, "AR-ATTACH"},
        {" 1.5E0 BIG", 1.5F, "BIG"},
        {"", 0.0F, ""},
        {"abcdef NONSENSE", 0.0F, "NONSENSE"},
    };
    // Slot 3 is reused on purpose: the empty line must wipe the BIG left by the line before it.
    for (const auto& c : cases) {
        ReadTermLine(3, c.line);
        EXPECT_FLOAT_EQ(fragcalc.coef(3), c.coef) << c.line;
        EXPECT_EQ(Trimmed(fragcalc.term(3)), c.name) << c.line;
    }
    // Slots run from 1 to 19; a line for 0 or 20 must leave slot 3 as it was.
    ReadTermLine(0, "9.999 OUTSIDE");
    ReadTermLine(20, "9.999 OUTSIDE");
    EXPECT_EQ(Trimmed(fragcalc.term(3)), "NONSENSE");
}

// The shipped table: 19 readable terms, the constant term last, the unused terms at 0.
TEST(FlpEstimate, ShippedTableReads)
{
    // The path is relative, so this passes only when run from a directory three levels below the
    // one holding data.
    std::ifstream in("../../../data/share/tolvarine/SpecialPurpose/RudeD Data/data/fcalc.dat");
    ASSERT_TRUE(in.good());
    std::string line;
    int n = 0;
    while (n < kTerms && std::getline(in, line)) {
        ReadTermLine(++n, line);
        EXPECT_NE(Trimmed(fragcalc.term(n)), "") << n;
    }
    EXPECT_EQ(n, kTerms);
    EXPECT_LT(fragcalc.coef(kTerms), 0.0F);
    for (int t : {1, 2, 3, 5, 12, 17})
        EXPECT_EQ(fragcalc.coef(t), 0.0F) << t;
}
