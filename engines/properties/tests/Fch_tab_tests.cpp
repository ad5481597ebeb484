/*
 * Checks the Crippen, Broto and Joback contribution tables: their sizes, their lookup by code,
 * sample values, and how they are filled, refilled and released. Rows count from 1, and a lookup
 * answers 0 when a code is not found. The tables hang on global pointers, so the fixture fills
 * them before each test and releases them afterwards, while the life-cycle test makes those calls
 * itself.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "Fch_tab.h"
#include "Wm371.h"

namespace {

class ContributionTables : public ::testing::Test {
protected:
    void SetUp() override { Fch_tab::Initfchtab(); }
    void TearDown() override { Fch_tab::Diposefchtab(); }
    static PropertyEngine::Crippen_fragment const& Crippen(std::string const& code)
    {
        int const row = Fch_tab::Crippen_row(code);
        // An expectation is used because ASSERT macros need a function returning void; the code in
        // the message tells which lookup missed.
        EXPECT_NE(row, 0) << code;
        return Wm01::Crippen_set[row];
    }
    static PropertyEngine::Broto_fragment const& Broto(std::string const& code)
    {
        int const row = Fch_tab::Broto_row(code);
        EXPECT_NE(row, 0) << code;
        return Wm01::Broto_set[row];
    }
    static Wm371::Joback_group const& Joback(int row) { return Wm371::Joback_data[row]; }
};

TEST_F(ContributionTables, AtomCodesAreSortedUniqueAndEachFindsItsRow)
{
    ASSERT_EQ(Wm01::Numberfragcripp, 304);
    EXPECT_EQ(Wm01::Crippen_set[1].Fragment_code, "Br21");
    EXPECT_EQ(Wm01::Crippen_set[304].Fragment_code, "Se2A");
    std::set<int> types;
    for (int i = 1; i <= 304; ++i) {
        std::string const& code = Wm01::Crippen_set[i].Fragment_code;
        EXPECT_LE(code.size(), 10u);
        if (i > 1) {
            // Strictly ascending order proves sorting and uniqueness together.
            EXPECT_LT(Wm01::Crippen_set[i - 1].Fragment_code, code) << i;
        }
        // Looking up every code catches a search that misses the first or last row.
        EXPECT_EQ(Fch_tab::Crippen_row(code), i) << code;
        types.insert(Wm01::Crippen_set[i].Type_number);
    }
    // 105 types spread over 1 to 120 means that 15 numbers are unused, so a type number cannot
    // serve as a dense index.
    EXPECT_EQ(types.size(), 105u);
    EXPECT_EQ(*types.begin(), 1);
    EXPECT_EQ(*types.rbegin(), 120);
    // Exact text: the blank after a one-letter symbol counts.
    EXPECT_NE(Fch_tab::Crippen_row("F X"), 0);
    EXPECT_NE(Fch_tab::Crippen_row("F 21"), 0);
    // The list covers a missing blank, a trailing blank, the empty code, and "A" and "Z", which
    // sort before the first row and after the last.
    for (char const* absent : {"FX", "F21", "F 21 ", "", "I 44", "A", "Z"})
        EXPECT_EQ(Fch_tab::Crippen_row(absent), 0) << absent;
}

TEST_F(ContributionTables, OneSetOfContributionsPerAtomType)
{
    using Four = std::tuple<double, double, double, double>;
    std::map<int, Four> by_type;
    for (int i = 1; i <= 304; ++i) {
        auto const& f = Wm01::Crippen_set[i];
        // This code shares type 107 with "S 1R1S" but has its own logP pair, 1.5598 and 1.8145
        // against 0.7598 and 0.6145, so it would break the rule checked here.
        if (f.Fragment_code == "S 5R5R")
            continue;
        Four const v{f.Mr_crippen, f.Mr_viswanadhan, f.Logp_crippen, f.Logp_viswanadhan};
        // emplace stores only the first row of a type. For later rows it returns the stored entry,
        // so each is compared with the first one seen.
        auto [it, inserted] = by_type.emplace(f.Type_number, v);
        EXPECT_EQ(it->second, v) << f.Fragment_code;
    }
    struct Case {
        char const* Code;
        int Type;
        Four Values;
    };
    // Marks a contribution the method does not define. A row may lack some values and have others,
    // as "C 1X3R" has refractions but no logP.
    double const no = Fch_tab::kNoValue;
    Case const cases[] = {
        {"C 1H1H1H1H", 1, {2.3, 2.968, -0.6037, -0.6771}},
        {"C 1H1H1H1R", 1, {2.3, 2.968, -0.6037, -0.6771}},
        {"C 1X3R", 23, {3.4905, 3.9556, no, no}},
        {"C 4R4X4X", 31, {no, no, 0.8471, 0.9421}},
        {"H 404", 55, {1.1461, no, no, no}},
        {"O 6N", 61, {1.6001, 1.945, 1.4968, 1.581}},
        {"N 1@1R1R", 72, {3.0059, 2.5, -0.2736, -0.0528}},
        {"BrX", 95, {9.0569, 8.7352, 0.8656, 0.9351}},
        {"S 1R1S", 107, {7.3151, 7.7935, 0.7598, 0.6145}},
        {"S 5R5R", 107, {7.3151, 7.7935, 1.5598, 1.8145}},
        {"P 1R1X1X2X", 120, {no, 5.2806, no, 0.0236}},
    };
    for (Case const& c : cases) {
        auto const& f = Crippen(c.Code);
        EXPECT_EQ(f.Type_number, c.Type) << c.Code;
        EXPECT_EQ((Four{f.Mr_crippen, f.Mr_viswanadhan, f.Logp_crippen, f.Logp_viswanadhan}), c.Values) << c.Code;
    }
    // No Crippen refraction for phosphorus and selenium, but a Viswanadhan one.
    for (int i = 1; i <= 304; ++i) {
        auto const& f = Wm01::Crippen_set[i];
        // The blank after one-letter symbols does not matter here, as only the start of the code
        // is tested.
        if (f.Fragment_code[0] == 'P' || f.Fragment_code.starts_with("Se")) {
            EXPECT_EQ(f.Mr_crippen, no) << f.Fragment_code;
            EXPECT_LT(f.Mr_viswanadhan, 900) << f.Fragment_code;
        }
    }
}

TEST_F(ContributionTables, BrotoFragments)
{
    ASSERT_EQ(Wm01::Numberfragbroto, 243);
    EXPECT_EQ(Wm01::Broto_set[1].Fragment_code, "Br1(C1)");
    EXPECT_EQ(Wm01::Broto_set[1].Logp, 0.62);
    EXPECT_EQ(Wm01::Broto_set[1].Deviation, 0.193);
    EXPECT_EQ(Wm01::Broto_set[243].Fragment_code, "N 1(Z)1(C1)1(C)");
    // A multiset keeps the repeated code, so the 243 rows can be told from the 242 distinct codes.
    std::multiset<std::string> codes;
    for (int i = 1; i <= 243; ++i) {
        auto const& f = Wm01::Broto_set[i];
        EXPECT_FALSE(f.Fragment_code.empty()) << i;
        EXPECT_EQ(f.Flag, 0);
        EXPECT_GE(f.Fragment_number, 1);
        EXPECT_LE(f.Fragment_number, 243);
        codes.insert(f.Fragment_code);
    }
    // The one repeated code stands right behind its first row and is never found.
    EXPECT_EQ(codes.count("S 1(C55)1(C2)"), 2u);
    EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), 242u);
    auto const& first = Broto("S 1(C55)1(C2)");
    EXPECT_EQ(first.Fragment_number, 129);
    EXPECT_EQ(first.Logp, 0.999);
    // Looks at the next row in memory. The numbers 129 and 152 side by side also show that
    // Fragment_number is not the row index.
    EXPECT_EQ((&first + 1)->Fragment_number, 152);

    struct Case {
        char const* Code;
        double Logp, Deviation;
    };
    Case const cases[] = {
        {"C 1111", 0.198, 0.066},         {"C 55", 0.311, 0.006},
        {"I 1(Z)", -3.356, 0.459},        {"KONJUGACIA", 0.27, 0.019},
        {"N 2(Z)", 1000, 1000},           {"S 2(C2)", 1000, 1000},
        {"N 2(Z)1(Z)1(C1)", -0.24, 0.38}, {"N 6(Z)6(Z)1(C1)", -0.24, 0.38},
        {"N 6(Z)6(Z)1(Z)", 0.999, 0.574}, {"N 5(Z5)5(Z5)1(C55)", 0.973, 0.467},
        {"O 6(Z)", -0.189, 0.24},         {"N 1(Z)1(C1)1(C)", -0.646, 0.133},
    };
    for (Case const& c : cases) {
        auto const& f = Broto(c.Code);
        EXPECT_EQ(f.Logp, c.Logp) << c.Code;
        EXPECT_EQ(f.Deviation, c.Deviation) << c.Code;
    }
    // Lookup is exact in blanks and case: "C 55" and "KONJUGACIA" exist, but these near spellings
    // must not match.
    for (char const* absent : {"C  55", "C55", "N 2(Z) ", "konjugacia"})
        EXPECT_EQ(Fch_tab::Broto_row(absent), 0) << absent;
}

TEST_F(ContributionTables, JobackGroupsAndTheirComposites)
{
    ASSERT_EQ(Wm371::Actual_number_of_joback_groups, 87);
    EXPECT_EQ(Joback(1).Group_code, "C   1A1H1H1H");
    EXPECT_EQ(Joback(87).Group_code, "Sn  1A1A1A1A");
    std::set<std::string> codes;
    for (int i = 1; i <= 87; ++i) {
        // Codes have a fixed width of 12, padded after the symbol, so a lookup key has to be built
        // with the same padding.
        EXPECT_EQ(Joback(i).Group_code.size(), 12u) << i;
        EXPECT_FALSE(Joback(i).Group_name.empty()) << i;
        codes.insert(Joback(i).Group_code);
        EXPECT_EQ(Wm371::Joback_row(Joback(i).Group_code), i);
    }
    EXPECT_EQ(codes.size(), 87u);
    EXPECT_EQ(Wm371::Joback_row("F   1A"), 0);  // the padding is part of the code

    auto const& ch3 = Joback(1);
    EXPECT_EQ(ch3.Group_name, "-CH3");
    EXPECT_EQ(ch3.Tc, 0.0141);
    EXPECT_EQ(ch3.Tb_stein, 21.98);
    EXPECT_EQ(ch3.Tb_joback, 23.58);
    EXPECT_EQ(ch3.Cp_d, -9.67e-8);
    // Missing values have separate markers for temperature, critical and volume terms; formation
    // terms use the critical one. Code that sums groups must test each field by its own marker,
    // since row 49 has Hf but no Gf.
    EXPECT_EQ(Joback(16).Tb_stein, Wm371::kNoValueTemperature);
    EXPECT_EQ(Joback(16).Hf, 142.14);
    EXPECT_EQ(Joback(27).Hf, Wm371::kNoValueCritical);
    EXPECT_EQ(Joback(49).Hf, 23.61);
    EXPECT_EQ(Joback(49).Gf, Wm371::kNoValueCritical);
    EXPECT_EQ(Joback(49).Vc, Wm371::kNoValueVolume);
    EXPECT_EQ(Joback(74).Tb_stein, 154.5);
    EXPECT_EQ(Joback(74).Tc, Wm371::kNoValueCritical);

    // Composite rows sum their parts' formation and heat-capacity terms.
    auto const& amide = Joback(34);
    // Sums are compared with a tolerance because they are computed; terms stored directly, such as
    // Tb_stein below, must match exactly. The tolerance shrinks with the term, down to 1e-18 for
    // Cp_d near 1e-7.
    EXPECT_NEAR(amide.Hf, -155.24, 1e-9);
    EXPECT_NEAR(amide.Gf, -106.43, 1e-9);
    EXPECT_NEAR(amide.Cp_a, 33.35, 1e-9);
    EXPECT_NEAR(amide.Cp_c, 0.000128, 1e-15);
    EXPECT_NEAR(amide.Cp_d, -9.474e-8, 1e-18);
    EXPECT_EQ(amide.Tb_stein, 230.39);
    // The three parts add up to 133.60.
    EXPECT_NEAR(Joback(52).Hf, 55.52 + 46.43 + 31.65, 1e-9);
    EXPECT_NEAR(Joback(45).Gf, -26.04, 1e-9);
}

TEST(ContributionTablesLifecycle, RefillReusesDisposeReleases)
{
    Fch_tab::Diposefchtab();  // before any fill: only leaves the pointers nil
    EXPECT_EQ(Wm01::Crippen_set, nullptr);
    Fch_tab::Initfchtab();
    // The addresses are kept to show that a second fill writes into the same memory, so pointers
    // held elsewhere stay valid.
    auto* crippen = Wm01::Crippen_set;
    auto* broto = Wm01::Broto_set;
    auto* joback = Wm371::Joback_data;
    double const hf34 = joback[34].Hf;
    // Spoils row 1, so that the refill has something to repair; the comparison with the "Br24" row
    // below would fail if the 5 survived.
    crippen[1].Logp_crippen = 5;
    Fch_tab::Initfchtab();
    EXPECT_EQ(Wm01::Crippen_set, crippen);
    EXPECT_EQ(Wm01::Broto_set, broto);
    EXPECT_EQ(Wm371::Joback_data, joback);
    EXPECT_EQ(Wm01::Numberfragcripp, 304);
    EXPECT_EQ(joback[34].Hf, hf34);  // composites are not summed twice
    EXPECT_EQ(crippen[1].Logp_crippen, Wm01::Crippen_set[Fch_tab::Crippen_row("Br24")].Logp_crippen);

    Fch_tab::Diposefchtab();
    EXPECT_EQ(Wm01::Crippen_set, nullptr);
    EXPECT_EQ(Wm01::Broto_set, nullptr);
    EXPECT_EQ(Wm371::Joback_data, nullptr);
    EXPECT_EQ(Wm01::Numberfragcripp, 304);  // the counts keep their values
    // The count is still 304 here, so a lookup cannot rely on it alone and must answer 0 while the
    // table is absent.
    EXPECT_EQ(Fch_tab::Crippen_row("Br21"), 0);
    // A second release in a row must do no harm, and a fill after it must give a working table
    // again.
    Fch_tab::Diposefchtab();
    Fch_tab::Initfchtab();
    EXPECT_EQ(Fch_tab::Crippen_row("Br21"), 1);
    Fch_tab::Diposefchtab();
}

}  // namespace
