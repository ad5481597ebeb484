// Lexicon lookup: greedy cuts with backtracking, shared and elided vowels, plurals, the time limit.
#include "compatTicks.h"
#include "nomTestKit.h"
#include "qkTimer.h"

#include <gtest/gtest.h>

namespace {

using nomkit::AddToken;

std::string PathNames(const Lexicon::Path& path)
{
    std::string text;
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        text += (text.empty() ? "" : "|") + (*it)->name;
    return text;
}

// The first word piece and the rest of the cut, "first|rest..." or "" for none.
std::string Cut(Lexicon& lexicon, const std::string& text, qkTimeout_Base* limit = nullptr)
{
    Lexicon::Path path;
    const nomToken* t = lexicon.LookUpToken(text, path, limit, 0);
    if (!t)
        return "";
    const std::string rest = PathNames(path);
    return rest.empty() ? t->name : t->name + "|" + rest;
}

TEST(LookUpTokenTest, LongestKeyThatLeavesACuttableRestWins)
{
    Lexicon lexicon;
    AddToken(lexicon, "abcd", kTypeRoot, kSubRoot);
    AddToken(lexicon, "ab", kTypeRoot, kSubRoot);
    AddToken(lexicon, "cdx", kTypeSuffix, kSubSuffix);
    EXPECT_EQ(Cut(lexicon, "abcd"), "abcd");
    EXPECT_EQ(Cut(lexicon, "abcdx"), "ab|cdx");  // "abcd" leaves "x", which no word covers
    EXPECT_EQ(Cut(lexicon, "abcdx-2"), "ab|cdx");
    EXPECT_EQ(Cut(lexicon, "abcq"), "");
    EXPECT_EQ(Cut(lexicon, "zz"), "");
    Lexicon empty;
    EXPECT_EQ(Cut(empty, "abcd"), "");
}

TEST(LookUpTokenTest, AneMarkTakesUpAFollowingA)
{
    Lexicon lexicon;
    nomToken* prop = AddToken(lexicon, "prop", kTypeRoot, kSubAlkane);
    AddToken(lexicon, "nol", kTypeSuffix, kSubOlsuffix);
    EXPECT_EQ(Cut(lexicon, "propanol"), "");
    prop->aneMark = true;
    EXPECT_EQ(Cut(lexicon, "propanol"), "prop|nol");
}

TEST(LookUpTokenTest, SharedVowelBelongsToBothWords)
{
    Lexicon lexicon;
    AddToken(lexicon, "ana", kTypeRoot, kSubRoot);
    AddToken(lexicon, "an", kTypeRoot, kSubRoot);
    AddToken(lexicon, "amine", kTypeSuffix, kSubSuffix);
    // "ana" shares its last vowel with "amine": the word found is the key without it.
    EXPECT_EQ(Cut(lexicon, "anamine"), "an|amine");
    // The reading without sharing wins when its rest is cut into fewer words.
    AddToken(lexicon, "am", kTypeSuffix, kSubSuffix);
    AddToken(lexicon, "inex", kTypeSuffix, kSubSuffix);
    EXPECT_EQ(Cut(lexicon, "anaminex"), "an|am|inex");
    AddToken(lexicon, "minex", kTypeSuffix, kSubSuffix);
    EXPECT_EQ(Cut(lexicon, "anaminex"), "ana|minex");
}

TEST(LookUpTokenTest, PluralSBeforeAWordEndIsPartOfTheMatch)
{
    Lexicon lexicon;
    AddToken(lexicon, "xyl", kTypeRoot, kSubRoot);
    EXPECT_EQ(Cut(lexicon, "xyls and"), "xyl");
    EXPECT_EQ(Cut(lexicon, "xyls"), "xyl");
    EXPECT_EQ(Cut(lexicon, "xylsa"), "");
}

TEST(LookUpTokenTest, RomanNumeralsOnlyEndAWordOrStandBeforeADigit)
{
    Lexicon lexicon;
    AddToken(lexicon, "iv", kTypeRoman, kSubUnknown);
    AddToken(lexicon, "ane", kTypeSuffix, kSubAne);
    EXPECT_EQ(Cut(lexicon, "iv"), "iv");
    EXPECT_EQ(Cut(lexicon, "iv)"), "");  // ")" does not end a word
    EXPECT_EQ(Cut(lexicon, "iv2"), "iv");
    EXPECT_EQ(Cut(lexicon, "ivane"), "");
}

TEST(LookUpTokenTest, ExpiredLimitStopsTheSearch)
{
    Lexicon lexicon;
    AddToken(lexicon, "ab", kTypeRoot, kSubRoot);
    std::string word;
    for (int i = 0; i < 30; ++i)
        word += "ab";
    EXPECT_EQ(Cut(lexicon, word).substr(0, 5), "ab|ab");

    compat::SetTickCountForTesting(100000);
    qkTimeout limit(10, false);
    compat::SetTickCountForTesting(200000);
    EXPECT_EQ(Cut(lexicon, word, &limit), "");
    compat::SetTickCountForTesting(std::nullopt);
}

TEST(LookForLigandTest, ReadingsGoDownByTypeCode)
{
    Lexicon lexicon;
    nomToken* unknown = AddToken(lexicon, "yl", kTypeUnknown, kSubUnknown);
    nomToken* suffix = AddToken(lexicon, "yl", kTypeSuffix, kSubYl);
    nomToken* root = AddToken(lexicon, "yl", kTypeRoot, kSubRoot);
    nomToken* amine = AddToken(lexicon, "amine", kTypeSuffix, kSubSuffix);
    nomToken* amin = AddToken(lexicon, "amin", kTypeRoot, kSubRoot);
    EXPECT_EQ(lexicon.LookForFirstLigand("yl"), suffix);
    EXPECT_EQ(lexicon.LookForNextLigand(suffix), root);
    EXPECT_EQ(lexicon.LookForNextLigand(root), unknown);
    EXPECT_EQ(lexicon.LookForNextLigand(unknown), nullptr);
    // A single reading ending in "e" falls back on the text without it.
    EXPECT_EQ(lexicon.LookForNextLigand(amine), amin);
    EXPECT_EQ(lexicon.LookForNextLigand(amin), nullptr);
}

}  // namespace
