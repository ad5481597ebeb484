// A formula typed as text: read into element counts and rewritten with every count, carbon and
// hydrogen first.

#include "Wm159.h"
#include "Wm262.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormulaText : ::testing::Test {
    void SetUp() override { Wm159::Atominfsetup(); }
    int16_t Count(int element) const { return Wm262::Summary_from_new_code[static_cast<size_t>(element)]; }
};

TEST_F(FormulaText, EachElementIsCountedAndWrittenWithItsCount)
{
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"C6H6", "C6 H6"},
        {"CH4", "C1 H4"},
        {"CO", "C1 O1"},  // no element "CO": carbon, then oxygen
        {"Co", " Co1"},  // cobalt; without carbon the text begins with a blank
        {"C2H5Cl2", "C2 H5 Cl2"},  // a two-letter symbol at the end
        {"C 2 H 6 O", "C2 H6 O1"},
        {"CH3CH3", "C2 H6"},
        {"C1234", "C123"},  // a fourth digit is dropped
        {"NaCl", " Cl1 Na1"},  // the others by symbol
        {"C250C10", "C250"},  // the total would pass 254: the reading stops there
    };
    for (const Case& c : cases) {
        std::string formula = c.typed;
        bool error = true;
        Wm262::Decomposition_and_adaptation_of_molecular_formula_as_string(formula, error);
        EXPECT_FALSE(error) << c.typed;
        EXPECT_EQ(formula, c.written) << c.typed;
    }
    std::string ethanol = "C2H5OH";
    bool error = true;
    Wm262::Decomposition_and_adaptation_of_molecular_formula_as_string(ethanol, error);
    EXPECT_EQ(Count(6), 2);
    EXPECT_EQ(Count(1), 6);
    EXPECT_EQ(Count(8), 1);
    EXPECT_EQ(Count(7), 0);
}

TEST_F(FormulaText, WhatIsNoFormulaSetsTheErrorAndKeepsWhatWasRead)
{
    struct Case {
        const char* typed;
        const char* kept;
        int carbons;
    };
    const Case cases[] = {
        {"C2H6-O", "C2H6-O", 0},  // punctuation: unchanged, nothing counted
        {"2CH4", "2CH4", 0},  // a leading digit is no symbol
        {"cH4", "cH4", 0},  // nor is a lower-case letter
        {"C2 Xx", "C2Xx", 2},  // compacted, the counts read before the bad symbol kept
        {"C2H6q", "C2H6q", 2},
    };
    for (const Case& c : cases) {
        std::string formula = c.typed;
        bool error = false;
        Wm262::Decomposition_and_adaptation_of_molecular_formula_as_string(formula, error);
        EXPECT_TRUE(error) << c.typed;
        EXPECT_EQ(formula, c.kept) << c.typed;
        EXPECT_EQ(Count(6), c.carbons) << c.typed;
    }
    std::string empty;
    bool error = true;
    Wm262::Decomposition_and_adaptation_of_molecular_formula_as_string(empty, error);
    EXPECT_FALSE(error);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(Count(6), 0);
}

}  // namespace
