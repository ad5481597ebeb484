/*
 * Checks the tokenizer by reading short texts token by token and comparing the text, the delimiter
 * and the enclosing character. ReadAll collects the tokens for the table test, whose cases vary
 * delimiters, nesting pairs and options. The other tests cover the error for an unclosed group,
 * very deep nesting, the recorded group locations and moving the cursor. A tokenizer keeps its
 * cursor and error text between calls, so the order of the calls within a test matters.
 */
#include "qkTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using qk::qkTokenizer;

namespace {

// One result of Next. The delimiter is the character that ended the token, 0 at the end of the
// text; enclosing is the opening character of a group that was stripped, 0 if none was.
struct Token {
    std::string text;
    char delimiter;
    char enclosing;

    bool operator==(const Token&) const = default;
};

// The two characters are printed as numbers, because a 0 or a tab would not be visible in a
// failure message.
std::ostream& operator<<(std::ostream& out, const Token& t)
{
    return out << "'" << t.text << "' delimiter " << int(t.delimiter) << " enclosing " << int(t.enclosing);
}

struct Case {
    const char* name;
    std::string text;
    const char* delimiters;  // null: the default
    const char* nesting;  // null: the default quote pairs
    unsigned int options;
    std::vector<Token> expected;
};

std::vector<Token> ReadAll(qkTokenizer& tokenizer)
{
    std::vector<Token> tokens;
    Token t;
    while (tokenizer.Next(t.text, &t.delimiter, &t.enclosing)) {
        tokens.push_back(t);
        // Keeps a tokenizer that does not advance from looping for ever: reading ends after 101
        // tokens, and the comparison then fails.
        if (tokens.size() > 100)
            break;
    }
    return tokens;
}

}  // namespace

TEST(Tokenizer, Table)
{
    const char q = '"', a = '\'';
    // Blanks next to a stronger delimiter merge into it, so "a , b" yields "a" ended by ',' and no
    // empty token. A run of blanks counts as one delimiter, whereas two commas, or two tabs when
    // only tabs delimit, have an empty token between them.
    const Case cases[] = {
        {"quoted group", "a, \"b c\", d", nullptr, nullptr, 0, {{"a", ',', 0}, {"b c", ',', q}, {"d", 0, 0}}},
        {"group inside a token keeps its quotes", "x=\"1,2\"", nullptr, nullptr, 0, {{"x=\"1,2\"", 0, 0}}},
        {"empty token", "a,,b", nullptr, nullptr, 0, {{"a", ',', 0}, {"", ',', 0}, {"b", 0, 0}}},
        {"empty token skipped", "a,,b", nullptr, nullptr, qkTokenizer::kSkipEmptyTokens, {{"a", ',', 0}, {"b", 0, 0}}},
        {"blank before comma", "a , b", nullptr, nullptr, 0, {{"a", ',', 0}, {"b", 0, 0}}},
        {"run of blanks", "a  b", nullptr, nullptr, 0, {{"a", ' ', 0}, {"b", 0, 0}}},
        {"doubled apostrophe", "'it''s'", nullptr, nullptr, 0, {{"it's", 0, a}}},
        {"doubled apostrophe off", "'it''s'", nullptr, nullptr, qkTokenizer::kNoDoubledQuotes, {{"'it''s'", 0, 0}}},
        {"nesting delimiter", "f(x)", "(", "()", 0, {{"f", '(', 0}, {"x", 0, '('}}},
        {"nested groups stripped", "((x))", "(", "()", 0, {{"x", 0, '('}}},
        {"nested groups kept", "((x))", "(", "()", qkTokenizer::kKeepEnclosingNest, {{"((x))", 0, 0}}},
        {"delimiters inside brackets", "(a,b),c", nullptr, "()", 0, {{"a,b", ',', '('}, {"c", 0, 0}}},
        {"quotes mean nothing with other pairs", "\"a,b\"", nullptr, "()", 0, {{"\"a", ',', 0}, {"b\"", 0, 0}}},
        {"no default quotes", "'a b'", nullptr, nullptr, qkTokenizer::kNoDefaultQuotes, {{"'a", ' ', 0}, {"b'", 0, 0}}},
        {"brackets inside quotes", "\"(\"", nullptr, "()\"\"", 0, {{"(", 0, q}}},
        {"inner blanks removed", "a b c", ",", nullptr, qkTokenizer::kRemoveInnerBlanks, {{"abc", 0, 0}}},
        {"unmatched as text", "(ab", nullptr, "()", qkTokenizer::kUnmatchedNestAsText, {{"(ab", 0, 0}}},
        {"unmatched outer, closed inner", "((a)b", nullptr, "()", qkTokenizer::kUnmatchedNestAsText, {{"((a)b", 0, 0}}},
        {"tabs only", "a\t\tb", "\t", "", 0, {{"a", '\t', 0}, {"", '\t', 0}, {"b", 0, 0}}},
        {"empty text", "", nullptr, nullptr, 0, {}},
        {"blank text", "   ", nullptr, nullptr, 0, {}},
        {"only empty tokens skipped", ",,", nullptr, nullptr, qkTokenizer::kSkipEmptyTokens, {}},
    };
    for (const Case& c : cases) {
        qkTokenizer tokenizer(c.text, c.delimiters, c.options);
        // Null keeps the default quote pairs, while "" is passed on and leaves no pairs at all, as
        // the case with tabs only needs.
        if (c.nesting)
            tokenizer.SetNestingCharacters(c.nesting);
        EXPECT_EQ(ReadAll(tokenizer), c.expected) << c.name;
        // Reading past the end stays false.
        std::string token;
        EXPECT_FALSE(tokenizer.Next(token)) << c.name;
        EXPECT_FALSE(tokenizer.Next(token)) << c.name;
        EXPECT_TRUE(tokenizer.GetErrorText().empty()) << c.name;
    }
}

TEST(Tokenizer, UnmatchedGroupError)
{
    qkTokenizer tokenizer("x (ab");
    tokenizer.SetNestingCharacters("()");
    std::string token;
    // The tokens before the unclosed group are still delivered; the error comes with the call that
    // reaches the group.
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_EQ(token, "x");
    EXPECT_FALSE(tokenizer.Next(token));
    EXPECT_EQ(tokenizer.GetErrorText(), "Unmatched ( at \"(ab\"");
    EXPECT_FALSE(tokenizer.Next(token));

    // At most eight characters are quoted; the innermost open group is named.
    qkTokenizer nested("k=(1,[2,3,4,5,6");
    nested.SetNestingCharacters("()[]");
    EXPECT_FALSE(nested.Next(token));
    // After a failure the token holds what was read before the group opened, so callers must go by
    // the result and not by the text.
    EXPECT_EQ(token, "k=");
    // Quoting starts at the innermost open bracket, not at the outer '(' or at the token's start,
    // and ends after eight characters.
    EXPECT_EQ(nested.GetErrorText(), "Unmatched [ at \"[2,3,4,5\"");

    qkTokenizer quote("'abc");
    EXPECT_FALSE(quote.Next(token));
    EXPECT_EQ(quote.GetErrorText(), "Unmatched ' at \"'abc\"");
}

TEST(Tokenizer, DeepNestingEndsWithError)
{
    // Deep enough that a reader calling itself once per level could run out of stack.
    const std::string deep(100000, '(');
    qkTokenizer tokenizer(deep);
    tokenizer.SetNestingCharacters("()");
    std::string token;
    EXPECT_FALSE(tokenizer.Next(token));
    // The innermost open group is the last opener.
    EXPECT_EQ(tokenizer.GetErrorText(), "Unmatched ( at \"(\"");

    // As text, every opener stays in the one token.
    qkTokenizer asText(deep, nullptr, qkTokenizer::kUnmatchedNestAsText);
    asText.SetNestingCharacters("()");
    ASSERT_TRUE(asText.Next(token));
    EXPECT_EQ(token, deep);

    // Unclosed openers each in a token of their own.
    std::string spread;
    for (int i = 0; i < 20000; ++i)
        spread += "(,";
    // Searching to the end anew from each of the 20000 openers would take about 400 million steps
    // over these 40000 characters, so the case exercises speed as well as the result.
    qkTokenizer tokens(spread, nullptr, qkTokenizer::kUnmatchedNestAsText);
    tokens.SetNestingCharacters("()");
    int count = 0;
    while (tokens.Next(token)) {
        // An assertion, so that one wrong token ends the test instead of reporting thousands of
        // failures.
        ASSERT_EQ(token, "(");
        ++count;
    }
    EXPECT_EQ(count, 20000);

    // Deep groups that do close are read whole and stripped.
    const std::string closed = std::string(50000, '(') + "x" + std::string(50000, ')');
    qkTokenizer balanced(closed);
    balanced.SetNestingCharacters("()");
    char enclosing = 0;
    ASSERT_TRUE(balanced.Next(token, nullptr, &enclosing));
    EXPECT_EQ(token, "x");
    EXPECT_EQ(enclosing, '(');
    // The openers take offsets 0 to 49999, so the content, the x, starts at 50000.
    EXPECT_EQ(balanced.GetContentStart(), 50000);
}

TEST(Tokenizer, NestLocationsAndCursor)
{
    qkTokenizer tokenizer("f(a(b)) g");
    tokenizer.SetNestingCharacters("()");
    std::string token;
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_EQ(token, "f(a(b))");
    // A location runs from the opening character to one past the closing one. Groups are listed as
    // they close, so the inner "(b)" at 3 to 6 comes before the outer one at 1 to 7.
    const qkTokenizer::NestLocations expected{{3, 6}, {1, 7}};
    EXPECT_EQ(tokenizer.GetNestLocations(), expected);
    EXPECT_EQ(tokenizer.GetTokenStart(), 0);
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_EQ(token, "g");
    EXPECT_EQ(tokenizer.GetTokenStart(), 8);
    EXPECT_FALSE(tokenizer.Next(token));

    // Starting over reads the same tokens again.
    tokenizer.SetCursor(0);
    ASSERT_TRUE(tokenizer.Next(token));
    EXPECT_EQ(token, "f(a(b))");

    // Settings act from the next call on.
    qkTokenizer changing("a b;c d");
    ASSERT_TRUE(changing.Next(token));
    EXPECT_EQ(token, "a");
    // Set after "a" has been read, the new delimiter already ends "b", and the blank in "c d" no
    // longer splits.
    changing.SetDelimiters(";");
    ASSERT_TRUE(changing.Next(token));
    EXPECT_EQ(token, "b");
    ASSERT_TRUE(changing.Next(token));
    EXPECT_EQ(token, "c d");
}

TEST(Tokenizer, TranscribeAndAppend)
{
    qkTokenizer tokenizer("(a[b]c)d");
    tokenizer.SetNestingCharacters("()[]");
    // Transcribing begins inside the group, so the cursor is first put behind the '(' at 0.
    tokenizer.SetCursor(1);
    std::string out;
    qkTokenizer::NestLocations locations;
    ASSERT_TRUE(tokenizer.TranscribeToEndOfNest(out, 0, false, locations));
    EXPECT_EQ(out, "a[b]c");
    // Locations count from the start of the output, not of the source: the '[' is at 2 in the text
    // but at 1 in "a[b]c".
    EXPECT_EQ(locations, (qkTokenizer::NestLocations{{1, 4}}));
    // The closing ')' at 6 is consumed but not written, which leaves the cursor on the d.
    EXPECT_EQ(tokenizer.GetCursor(), 7);

    std::string text = "xy";
    qkTokenizer::NestLocations textLocations{{0, 1}};
    // The new group's locations are relative to itself and are moved by the length of the text
    // before the append: {0, 3} plus 2 gives {2, 5}. Those already in the list stay as they are.
    qkTokenizer::AppendSubgroupUpdatingNestLocations(text, textLocations, "(z)", {{0, 3}});
    EXPECT_EQ(text, "xy(z)");
    EXPECT_EQ(textLocations, (qkTokenizer::NestLocations{{0, 1}, {2, 5}}));
}
