// Name clean-up before parsing: the typo maps and inverted index names.
#include "nomTestKit.h"

#include <gtest/gtest.h>

namespace {

TEST(FixTyposTest, ReplacementsReachTheCleanedNameAtTheirPlace)
{
    nomManager engine;
    engine.typos = {{"ethly", "ethyl"}, {"eth", "ETH"},      {"q", "qu"},
                    {"sulph", "sulf"},  {"sulpha", "sulfa"}, {"xx", ""}};
    struct Case {
        const char* name;
        const char* working;
        const char* cleaned;
    };
    const Case cases[] = {
        // The longer of two keys matching at one place wins.
        {"2-ethlyhexane", "2-ethylhexane", "2-ethylhexane"},
        {"sulphanilamide", "sulfanilamide", "sulfanilamide"},
        // Outer brackets go from the working name only; the cleaned name takes the fix inside.
        {"(ethlyBENZENE)", "ethylbenzene", "(ethylBENZENE)"},
        // Spaces after a digit and a hyphen go from the working name only.
        {"2-  Ethly", "2-ethyl", "2-  ethyl"},
        {"Quinoline", "quuinoline", "quuinoline"},
        {"1xxxxa", "1a", "1a"},  // an empty replacement: the scan stays on the shorter text
        {"", "", ""},
    };
    for (const Case& c : cases) {
        std::string working = c.name;
        for (char& ch : working)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string cleaned = c.name;
        engine.FixTypos(working, cleaned);
        EXPECT_EQ(working, c.working) << c.name;
        EXPECT_EQ(cleaned, c.cleaned) << c.name;
    }
}

TEST(FixTyposTest, OneLetterKeyHoldingItselfEndsTheScan)
{
    nomManager engine;
    engine.typos = {{"a", "ba"}};
    engine.typoLikeStrings = {{"x", "xx"}, {"y", "z"}};
    std::string working = "aa";
    std::string cleaned = "aa";
    engine.FixTypos(working, cleaned);
    EXPECT_EQ(working, "baba");
    std::string other = "xyy";
    engine.FixTypoLikeStrings(other);
    EXPECT_EQ(other, "xxzz");
}

// Keys whose replacements make each other (a damaged lexicon's list) end the scan after a
// bounded number of replacements instead of growing the name for ever.
TEST(FixTyposTest, ReplacementsThatMakeEachOtherStop)
{
    nomManager engine;
    engine.typos = {{"a", "bb"}, {"b", "aa"}};
    std::string working = "ab";
    std::string cleaned = "ab";
    engine.FixTypos(working, cleaned);
    EXPECT_LE(working.size(), 64u + 4 * 2 + 2);
    engine.typoLikeStrings = engine.typos;
    std::string other = "ab";
    engine.FixTypoLikeStrings(other);
    EXPECT_LE(other.size(), 64u + 4 * 2 + 2);
}

TEST(FixTypoLikeStringsTest, SuperscriptMarkupAndSecondMap)
{
    nomManager engine;
    engine.typoLikeStrings = {{"&alpha;", "alpha"}, {"aa", "a"}};
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"n<sup>1</sup>-methyl", "n1-methyl"},
        {"c<sup>o</sup>", "co"},
        {"2<sup>3</sup>", "2<sup>3</sup>"},  // a digit before and inside: an exponent stays
        {"<sup>a<sup>b</sup>", "<sup>ab"},
        {"&alpha;-pinene", "alpha-pinene"},
        {"aaaa", "a"},  // passes repeat while a replacement can match again
    };
    for (const Case& c : cases) {
        std::string working = c.name;
        engine.FixTypoLikeStrings(working);
        EXPECT_EQ(working, c.expected) << c.name;
    }
}

TEST(UninvertTest, InvertedSegmentsGoBackInFrontOfTheParent)
{
    nomManager engine;
    struct Case {
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {"  ethanol (cas) ", "ethanol"},
        {"2,2-dimethylpropane", "2,2-dimethylpropane"},
        {"propane, 2-methyl-", "2-methyl-propane"},
        {"benzene, 1,2-dichloro-", "1,2-dichloro-benzene"},
        {"benzenamine, N,N-dimethyl-", "N,N-dimethyl-benzenamine"},
        {"acetic acid, ethyl ester", "acetic acid ethyl ester"},
        {"ether, diethyl", "diethyl ether"},
        {"propanol, chloro", "chloro-propanol"},
        {"propane, 2-(chloro-", "2-(chloro-propane)"},
        {"2-butene, 2,3-dimethyl-, (E)-", "(E)-2,3-dimethyl-2-butene"},
        {"cyclohexane, 1,2-dimethyl-, cis-", "cis-1,2-dimethyl-cyclohexane"},
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string working = c.name;
        engine.Uninvert(working);
        EXPECT_EQ(working, c.expected) << c.name;
    }
}

}  // namespace
