/*
 * Checks the tables of bond contributions, corrections and class errors that Wm340 fills through
 * static pointers. The fixture owns the tables, points Wm340 at them, runs the filler before each
 * test and clears the pointers afterwards. The tests then compare single values and check rules
 * that hold across the rows, such as one orientation for each bond.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "Wm340.h"

namespace {

// Allocates the tables as the estimation does around one run, and releases them after.
class BondContributionTables : public ::testing::Test {
protected:
    // The pointers must be set before the filler runs, because it writes through them. The counts
    // are set to 7 first so that a later test can tell whether the filler touched them.
    void SetUp() override
    {
        Wm340::Bond_contributions_to_lh = &bonds;
        Wm340::Correction = &corrections;
        Wm340::Class_standard_error = &classes;
        Wm340::Number_of_bond = &counts;
        counts.fill(7);
        Wm340::Filling_up_data_field();
    }
    // Each test has its own fixture object, so pointers left set would refer to destroyed tables.
    void TearDown() override
    {
        Wm340::Bond_contributions_to_lh = nullptr;
        Wm340::Correction = nullptr;
        Wm340::Class_standard_error = nullptr;
        Wm340::Number_of_bond = nullptr;
    }

    // Rows start at 1, which leaves 0 free to mean that the code is not held.
    int Find(std::string const& code) const
    {
        for (int i = 1; i <= Wm340::Number_of_bond_kinds; ++i)
            if (bonds[static_cast<size_t>(i)].Code == code)
                return i;
        return 0;
    }

    Wm340::Bond_contribution_table bonds{};
    Wm340::Correction_table corrections{};
    Wm340::Class_error_table classes{};
    Wm340::Bond_count_table counts{};
};

TEST_F(BondContributionTables, SpotValues)
{
    // A code is three characters for one end, one for the bond and three for the other end, padded
    // with blanks, so the spaces inside the strings matter.
    struct Case {
        std::string code;
        int row;
        double value;
    };
    for (Case const& c : {Case{"C  1H  ", 1, -0.1197}, Case{"C  1C  ", 2, 0.1163}, Case{"C  2S  ", 17, -0.046},
                          Case{"CAR4NAR", 34, 1.6282}, Case{"OH 1H  ", 50, 3.2318}, Case{"NO26O  ", 64, 0.0},
                          Case{"NAR1H  ", 73, 1.2835}}) {
        EXPECT_EQ(Find(c.code), c.row) << c.code;
        EXPECT_DOUBLE_EQ(bonds[static_cast<size_t>(c.row)].Value, c.value) << c.code;
    }
    EXPECT_EQ(Find("H  1C  "), 0);  // the hydrogen end's code is not held: the method reverses it

    EXPECT_DOUBLE_EQ(corrections[1], -0.75);
    EXPECT_DOUBLE_EQ(corrections[6], -0.7);
    EXPECT_DOUBLE_EQ(corrections[9], -3.0);
    EXPECT_DOUBLE_EQ(corrections[15], -0.9);
    EXPECT_DOUBLE_EQ(classes[1], 0.062);
    EXPECT_DOUBLE_EQ(classes[16], 0.636);
    EXPECT_DOUBLE_EQ(classes[31], 0.34);
}

TEST_F(BondContributionTables, EachBondKindIsHeldOnceInOneOrientation)
{
    std::set<std::string> codes;
    int symmetric = 0;
    for (int i = 1; i <= Wm340::Number_of_bond_kinds; ++i) {
        std::string const& code = bonds[static_cast<size_t>(i)].Code;
        // Stops the test on a wrong length, since the index and the substrings below need all
        // seven characters.
        ASSERT_EQ(code.size(), 7u) << "row " << i;
        EXPECT_TRUE(code[3] >= '1' && code[3] <= '6') << code;
        EXPECT_TRUE(codes.insert(code).second) << "twice: " << code;
        // Swaps the ends around the bond character: "C  1H  " becomes "H  1C  ", while "C  1C  "
        // stays the same and counts as symmetric.
        std::string const reversed = code.substr(4, 3) + code[3] + code.substr(0, 3);
        if (reversed == code)
            ++symmetric;
        else
            EXPECT_EQ(Find(reversed), 0) << code << " is also held reversed";
    }
    EXPECT_EQ(symmetric, 13);
}

TEST_F(BondContributionTables, HydroxyRowsRepeatThePlainOxygenValues)
{
    for (auto const& [hydroxy, plain] :
         {std::pair{"C  1OH ", "C  1O  "}, std::pair{"CO 1OH ", "CO 1O  "}, std::pair{"COL1OH ", "COL1O  "},
          std::pair{"O  1OH ", "O  1O  "}, std::pair{"P  1OH ", "O  1P  "}, std::pair{"CAR5NAR", "CAR1N  "},
          std::pair{"NAR1H  ", "N  1H  "}, std::pair{"NIT2O  ", "NIT1NIT"}}) {
        // A missing code would give row 0, and the comparison below would then read a slot that is
        // not a row.
        ASSERT_NE(Find(hydroxy), 0) << hydroxy;
        ASSERT_NE(Find(plain), 0) << plain;
        EXPECT_EQ(bonds[static_cast<size_t>(Find(hydroxy))].Value, bonds[static_cast<size_t>(Find(plain))].Value)
            << hydroxy;
    }
}

TEST_F(BondContributionTables, FillerLeavesTheBondCountsToTheMethod)
{
    EXPECT_TRUE(std::all_of(counts.begin(), counts.end(), [](int16_t c) { return c == 7; }));
}

}  // namespace
