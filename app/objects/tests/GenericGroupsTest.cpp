/*
 * Checks how lines of generic names are read into a list and how those names are matched at the
 * start of a label's text. The fixture sets a fixed table of names before each of its tests and
 * resets it afterwards, so an expected index is a position in that table. The file reader's test
 * needs no table and runs without the fixture.
 */
#include "GenericGroups.h"

#include <gtest/gtest.h>

namespace {

class GenericGroups : public ::testing::Test {
protected:
    // "Ar" stands at both 3 and 4, so a tie can show which of the two is taken.
    GenericGroups() { ResetGenericNamesForTesting({"R", "X", "A", "Ar", "Ar", "Alk", "DMF"}); }
    ~GenericGroups() override { ResetGenericNamesForTesting(); }
};

TEST(GenericGroupFile, CommentsBlankLinesAndDescriptionsAreLeftOut)
{
    std::vector<std::string> names;
    // A tab starts a description, while a semicolon is dropped and the rest joined on: "Alk;yl"
    // gives "Alkyl".
    AppendGenericNames("R\r# comment\r\nX\tany halogen\n-\n\nAr;\nAlk;yl", names);
    EXPECT_EQ(names, (std::vector<std::string>{"R", "X", "Ar", "Alkyl"}));
    // A changed file adds its lines again.
    AppendGenericNames("R", names);
    EXPECT_EQ(names.size(), 5u);
}

TEST_F(GenericGroups, TheLongestNameWinsAndTiesKeepTheFirst)
{
    int index = 0;
    unsigned long matched = 0;
    bool numbered = true;
    Parse__FindGeneric("Ar", &index, &matched, true, &numbered);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(matched, 2u);
    EXPECT_FALSE(numbered);
    Parse__FindGeneric("Q", &index, &matched, true, &numbered);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(matched, 0u);
}

TEST_F(GenericGroups, NumberedRMatchesTheWholeTextUpToThreeMarks)
{
    struct Case {
        const char* text;
        unsigned long matched;
        bool numbered;
    };
    // "R1234" has four marks, so only the "R" is matched, yet the numbered flag stays true.
    for (const Case& c : {Case{"R12", 3, true}, Case{"R1'", 3, true}, Case{"R123", 4, true}, Case{"R1234", 1, true},
                          Case{"R", 1, false}, Case{"Rb", 1, false}}) {
        int index = 0;
        unsigned long matched = 0;
        bool numbered = false;
        Parse__FindGeneric(c.text, &index, &matched, true, &numbered);
        EXPECT_EQ(matched, c.matched) << c.text;
        EXPECT_EQ(numbered, c.numbered) << c.text;
    }
}

TEST_F(GenericGroups, LongerNamesStandOnlyForAWholeLabelOnAnAtomWithFewBonds)
{
    struct Case {
        const char* text;
        int bonds;
        unsigned long accepted;
    };
    for (const Case& c :
         {Case{"X", 3, 1}, Case{"R2", 3, 2}, Case{"Alk", 1, 3}, Case{"Alk", 2, 0}, Case{"DMFX", 1, 0}, Case{"Q", 0, 0}})
        EXPECT_EQ(Parse__TestGeneric(c.text, c.bonds), c.accepted) << c.text << " with " << c.bonds << " bonds";
}

}  // namespace
