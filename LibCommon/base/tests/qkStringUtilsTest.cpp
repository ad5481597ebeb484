/*
 * Checks string helpers by calling them with literal input and comparing the returned text,
 * counts, offsets and status codes. Most tests stand alone, and the larger ones run a table of
 * cases through one loop whose failure message names the input. The process-wide numeric locale is
 * the state they share: formatting and number parsing are checked against it, so a test that
 * changes it has to put it back before the next one runs. FindCommaLocale supplies a decimal-comma
 * locale to the tests that need one, and the guard objects undo the switch when their scope ends.
 */
#include "qkStringUtils.h"
#include "qkCharUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>
#include <stdexcept>
#include <string>

using namespace qk;

namespace {

// A numeric locale whose decimal point is a comma, or null when none is
// installed. Leaves the numeric locale as it found it.
const char* FindCommaLocale()
{
    // Systems install the same locale under different spellings, so several are tried in order and
    // the first usable one wins.
    static const char* const candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE",       "fr_FR.UTF-8",
                                             "fr_FR.utf8",  "fr_FR",      "nl_NL.UTF-8", "ru_RU.UTF-8"};
    // Copied into a string because the buffer setlocale returns may be overwritten by the calls in
    // the loop.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* found = nullptr;
    for (const char* name : candidates) {
        // setlocale returns null for a name that is not installed, and the && then skips the
        // second test. The decimal point is checked too, since the name alone does not prove that
        // the locale uses a comma.
        if (std::setlocale(LC_NUMERIC, name) && std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            found = name;
            break;
        }
    }
    // Runs whether or not a name was found, because even a rejected candidate may have been
    // switched on by the loop.
    std::setlocale(LC_NUMERIC, saved.c_str());
    // The pointer is to a string literal, so it stays valid after the return and after later
    // locale changes.
    return found;
}

}  // namespace

// A null text behaves like an empty one. A null prefix is stricter than "": it matches an empty or
// null text, but "a" does not start with null although "abc" starts with "".
TEST(StringUtils, PrefixAndSuffix)
{
    EXPECT_TRUE(str_startsWith("abc", "", kMatchCase));
    EXPECT_TRUE(str_startsWith("abc", "AB", kIgnoreCase));
    EXPECT_FALSE(str_startsWith("abc", "AB", kMatchCase));
    EXPECT_FALSE(str_startsWith("ab", "abc", kMatchCase));
    EXPECT_FALSE(str_startsWith(nullptr, "a", kMatchCase));
    EXPECT_TRUE(str_startsWith(nullptr, "", kMatchCase));
    EXPECT_TRUE(str_startsWith(nullptr, nullptr, kMatchCase));
    EXPECT_TRUE(str_startsWith("", nullptr, kMatchCase));
    EXPECT_FALSE(str_startsWith("a", nullptr, kMatchCase));

    EXPECT_TRUE(str_endsWith("svg.SVG", ".svg", kIgnoreCase));
    EXPECT_FALSE(str_endsWith("svg.SVG", ".svg", kMatchCase));
    EXPECT_TRUE(str_endsWith("abc", "", kMatchCase));
    // The suffix is longer than the text, so the lengths have to be compared before stepping back
    // from the end.
    EXPECT_FALSE(str_endsWith("c", "abc", kMatchCase));

    EXPECT_TRUE(str_contains("Benzene", "ZEN", kIgnoreCase));
    EXPECT_FALSE(str_contains("Benzene", "ZEN", kMatchCase));
    EXPECT_TRUE(str_contains("x", "", kMatchCase));
    EXPECT_EQ(str_compareNoCase("Abc", "aBC"), 0);
    // By raw bytes 'a' (97) is greater than 'A' (65), which would give a positive result. A
    // negative one shows that case is folded first and that 'c' against 'd' decides.
    EXPECT_LT(str_compareNoCase("abc", "ABD"), 0);
}

TEST(StringUtils, FindStringWholeWord)
{
    struct Case {
        const char* text;
        const char* pattern;
        qkMatchCase match;
        qkWholeWordOnly whole;
        // Zero-based offset of the match, or -1 for none. An empty pattern counts as not found,
        // unlike in str_contains, where "" is found in "x".
        int expected;
    };
    const Case cases[] = {
        {"a-xb", "-x", kMatchCase, kWholeWordOnly, -1},  // b follows the word character x
        {"a-x b", "-x", kMatchCase, kWholeWordOnly, 1},  // no boundary needed before '-'
        {"my_var var", "var", kMatchCase, kWholeWordOnly, 7},
        {"my_var var", "var", kMatchCase, kAnywhere, 3},
        {"my_VAR", "var", kIgnoreCase, kAnywhere, 3},
        {"abc", "", kMatchCase, kAnywhere, -1},
        {"ab", "abc", kMatchCase, kAnywhere, -1},
        {"cat", "cat", kMatchCase, kWholeWordOnly, 0},
    };
    // The fifth argument lists characters that count as part of a word besides the usual ones. In
    // "my_var var" the "var" at 3 follows '_', so the whole-word search passes over it and goes on
    // to 7, while kAnywhere takes 3.
    for (const Case& c : cases) {
        EXPECT_EQ(str_findString(c.text, c.pattern, c.match, c.whole, "_"), c.expected)
            << c.pattern << " in " << c.text;
    }
    // Without "_" as a word character the match at 3 stands.
    EXPECT_EQ(str_findString("my_var var", "var", kMatchCase, kWholeWordOnly, ""), 3);
}

TEST(StringUtils, ReplaceStringCounted)
{
    struct Case {
        std::string text, pattern, replacement;
        qkMatchCase match;
        qkWholeWordOnly whole;
        // Greatest number of replacements: -1 sets no limit, 0 changes nothing, and 1 stops after
        // the first match, so "aXa" becomes "bbXa".
        int maximum;
        std::string expected;
        int count;
    };
    // The search goes on behind the match, so matches do not overlap: in "aaa" the pair at 0 is
    // replaced, a single 'a' is left, and the result is "ba" with a count of 1. In "C-C C-Cl" the
    // second "C-C" is followed by the word character 'l' and stays.
    const Case cases[] = {
        {"aaa", "aa", "b", kMatchCase, kAnywhere, -1, "ba", 1},
        {"aXa", "a", "bb", kMatchCase, kAnywhere, -1, "bbXbb", 2},
        {"aXa", "a", "bb", kMatchCase, kAnywhere, 1, "bbXa", 1},
        {"aXa", "a", "bb", kMatchCase, kAnywhere, 0, "aXa", 0},
        {"aXa", "", "bb", kMatchCase, kAnywhere, -1, "aXa", 0},
        {"AxA", "a", "", kIgnoreCase, kAnywhere, -1, "x", 2},
        {"var my_var var2 var", "var", "x", kMatchCase, kWholeWordOnly, -1, "x my_var var2 x", 2},
        {"C-C C-Cl", "C-C", "C=C", kMatchCase, kWholeWordOnly, -1, "C=C C-Cl", 1},
    };
    for (const Case& c : cases) {
        // The call edits its argument, so it gets a copy and c.text stays intact for the failure
        // message.
        std::string text = c.text;
        EXPECT_EQ(str_replaceString(text, c.pattern, c.replacement, c.match, c.whole, nullptr, c.maximum), c.count)
            << c.text;
        EXPECT_EQ(text, c.expected);
    }
    // A zero byte ends the search.
    std::string withZero("a\0a", 3);
    // The explicit length of 3 keeps the zero byte and what follows in the string. The first 'a'
    // is replaced, the one behind the zero byte is not, and the tail is kept rather than cut off.
    EXPECT_EQ(str_replaceString(withZero, "a", "b", kMatchCase, kAnywhere, nullptr, -1), 1);
    EXPECT_EQ(withZero, std::string("b\0a", 3));
    // ...and so does one inside the pattern.
    std::string dashes = "-a-";
    // Cut at its zero byte, the pattern is just "-", so both dashes match and the count is 2.
    EXPECT_EQ(str_replaceString(dashes, std::string("-\0x", 3), "+", kMatchCase, kAnywhere, nullptr, -1), 2);
    EXPECT_EQ(dashes, "+a+");
    // No limit means many more than any text here holds.
    std::string many(5000, 'a');
    // Growth case: 5000 matches, one character longer each, give 10000 characters. The replacement
    // holds no 'a', so a second pass could not add to the count.
    EXPECT_EQ(str_replaceString(many, "a", "bc", kMatchCase, kAnywhere, nullptr, -1), 5000);
    EXPECT_EQ(many.size(), 10000u);
}

TEST(StringUtils, ReplaceInPlaceAndCopy)
{
    std::string text = "one two one";
    // The last argument limits the change to the first match, and the result tells whether
    // anything was replaced. The second "one" is therefore still there for the next call.
    EXPECT_TRUE(str_replace_ip(text, "one", "1", kMatchCase, true));
    EXPECT_EQ(text, "1 two one");
    EXPECT_TRUE(str_replace_ip(text, "ONE", "1", kIgnoreCase, false));
    EXPECT_EQ(text, "1 two 1");
    EXPECT_FALSE(str_replace_ip(text, "three", "3", kMatchCase, false));
    EXPECT_EQ(text, "1 two 1");
    // An empty pattern replaces nothing and answers false; taken as a match at each position it
    // would have no natural end.
    EXPECT_FALSE(str_replace_ip(text, "", "3", kMatchCase, false));

    // The copying form returns the new text, or the text unchanged when the pattern does not
    // occur.
    EXPECT_EQ(str_replace("a.b.c", ".", "::", kMatchCase, false), "a::b::c");
    EXPECT_EQ(str_replace("abc", "x", "y", kMatchCase, false), "abc");
}

TEST(StringUtils, Trimming)
{
    EXPECT_EQ(TrimWhitespaceLeft(" \t\r\nab \n"), "ab \n");
    EXPECT_EQ(TrimWhitespaceRight(" ab \r\n\t"), " ab");
    EXPECT_EQ(TrimWhitespaceLeftRight("  ab  "), "ab");
    EXPECT_EQ(TrimWhitespaceLeftRight(" \t "), "");
    // Vertical tab is not part of the trimmed set here...
    EXPECT_EQ(TrimWhitespaceRight("a\v"), "a\v");
    // ...but the C library's white space includes it.
    std::string s = "\v\f a b \v";
    // A null set stands for the C library's white space, so the vertical tab and the form feed go
    // as well, while the blank between a and b stays.
    str_trimLeft(s, nullptr);
    str_trimRight(s, nullptr);
    EXPECT_EQ(s, "a b");
    s = "xxabxx";
    str_trimLeft(s, "x");
    EXPECT_EQ(s, "abxx");
    // The second argument is a set of characters, not a suffix: "abxx" loses x, x and then b,
    // although it does not end in "xb".
    str_trimRight(s, "xb");
    EXPECT_EQ(s, "a");
    s = "   ";
    str_trimLeft(s, nullptr);
    EXPECT_EQ(s, "");
}

TEST(StringUtils, Padding)
{
    // Three pad characters are needed; the left side gets 3 / 2 = 1 and the right side the
    // remaining 2. With a single one to place, as in the width 3 case below, it goes to the right.
    EXPECT_EQ(str_padSides("ab", 5, '*', kTruncateEnd, false), "*ab**");
    // With the last argument set, the left padding is worked out as before and the right padding
    // left off, so the result has 3 characters and not the 5 asked for.
    EXPECT_EQ(str_padSides("ab", 5, '*', kTruncateEnd, true), "*ab");
    EXPECT_EQ(str_padSides("ab", 3, '*', kTruncateEnd, false), "ab*");
    EXPECT_EQ(str_padSides("ab", 6, '*', kTruncateEnd, false), "**ab**");
    EXPECT_EQ(str_padRight("ab", 4, '.', kTruncateEnd), "ab..");
    EXPECT_EQ(str_padLeft("7", 3, '0', kTruncateEnd), "007");
    // The mode names the end that is cut: kTruncateStart drops "abc" and keeps "def", whichever
    // side would be padded. kNoTruncate returns the text longer than the width.
    EXPECT_EQ(str_padRight("abcdef", 3, ' ', kTruncateStart), "def");
    EXPECT_EQ(str_padRight("abcdef", 3, ' ', kTruncateEnd), "abc");
    EXPECT_EQ(str_padRight("abcdef", 3, ' ', kNoTruncate), "abcdef");
    EXPECT_EQ(str_padLeft("abcdef", 3, ' ', kTruncateStart), "def");
    EXPECT_EQ(str_padSides("abc", 3, '*', kTruncateEnd, false), "abc");
}

TEST(StringUtils, AsciiChecks)
{
    // A negative limit answers false even for plain text, whereas a limit of 0 looks at no byte
    // and so accepts even "\x01".
    EXPECT_FALSE(str_isGoodAsciiString("abc", false, -1));
    EXPECT_TRUE(str_isGoodAsciiString("\x01", false, 0));
    EXPECT_TRUE(str_isGoodAsciiString("abc ~", false, 100));
    EXPECT_TRUE(str_isGoodAsciiString("", false, 100));
    EXPECT_FALSE(str_isGoodAsciiString("a\tb", false, 100));
    // The flag admits tab, carriage return and line feed, but not the delete character 0x7f or
    // bytes above it.
    EXPECT_TRUE(str_isGoodAsciiString("a\tb\r\n", true, 100));
    EXPECT_FALSE(str_isGoodAsciiString("a\x7f", true, 100));
    EXPECT_FALSE(str_isGoodAsciiString("caf\xe9", true, 100));
    EXPECT_TRUE(str_isGoodAsciiString("ab\x01", true, 2));  // the bad byte lies past the limit

    std::string s = "a\tb\x7f\xa5z";
    // Starts at a value the call cannot produce, so the 3 below must have been written by it: one
    // each for the tab, 0x7f and 0xa5.
    int count = -1;
    str_replaceControlCharacters_ip(s, '?', &count);
    EXPECT_EQ(s, "a?b??z");
    EXPECT_EQ(count, 3);
    str_replaceControlCharacters_ip(s, '?', nullptr);
}

TEST(StringUtils, StrictScanning)
{
    struct Case {
        const char* text;
        bool integer;
        int intValue;
        bool real;
        bool numeric;
        double numValue;
    };
    // Blanks around the number are accepted, but blanks inside it or characters after it are not:
    // " 42 " reads as 42, while "1 2" and "42x" fail.
    const Case cases[] = {
        {" 42 ", true, 42, true, true, 42},  {"12", true, 12, true, true, 12},   {"42x", false, 0, false, false, 0},
        {"", false, 0, false, false, 0},     {"   ", false, 0, false, false, 0}, {"1.5", false, 0, true, true, 1.5},
        {"1e3", false, 0, true, true, 1000}, {"-7", true, -7, true, true, -7},   {"1 2", false, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        // Both outputs start at -99 to show that a failed reading leaves them untouched. For "1.5"
        // the integer stays -99 while the double becomes 1.5.
        int i = -99;
        double d = -99;
        EXPECT_EQ(IsInteger(c.text, &i), c.integer) << '"' << c.text << '"';
        EXPECT_EQ(i, c.integer ? c.intValue : -99) << c.text;
        EXPECT_EQ(IsReal(std::string(c.text), nullptr), c.real) << c.text;
        EXPECT_EQ(IsNumeric(c.text, &d), c.numeric) << c.text;
        EXPECT_DOUBLE_EQ(d, c.numeric ? c.numValue : -99) << c.text;
    }
    EXPECT_FALSE(IsInteger(static_cast<const char*>(nullptr), nullptr));
    // Unlike IsInteger, this conversion takes the leading number and ignores the rest, gives 0
    // when there is none, and stops at the limits of int instead of wrapping round.
    EXPECT_EQ(qkStrToInt("42x"), 42);
    EXPECT_EQ(qkStrToInt(nullptr), 0);
    EXPECT_EQ(qkStrToInt("x"), 0);
    EXPECT_EQ(qkStrToInt(" -7"), -7);
    EXPECT_EQ(qkStrToInt("99999999999"), INT_MAX);
    EXPECT_EQ(qkStrToInt("-99999999999"), INT_MIN);
    EXPECT_DOUBLE_EQ(StrToDub("2.5mol"), 2.5);
    EXPECT_DOUBLE_EQ(StrToDub(""), 0);
}

TEST(StringUtils, ReadIntegerInAnyBase)
{
    struct Case {
        const char* text;
        bool trailing;
        bool ok;
        int value;
        int endOffset;  // -1: not checked
    };
    // The decimal reading is tried first. In "0x1F" it stops after the '0'; if trailing text is
    // allowed that is already an answer, 0 with the end at offset 1, otherwise the hexadecimal
    // reading gives 31 with the end at 4. "0xFFFFFFFF" fills all 32 bits and comes back as -1.
    const Case cases[] = {
        {"0x1F", false, true, 31, 4},        {"0X1f", false, true, 31, 4},   {"-12", false, true, -12, 3},
        {"+12", false, true, 12, 3},         {"12abc", false, false, 0, -1}, {"12abc", true, true, 12, 2},
        {"0xFFFFFFFF", false, true, -1, 10}, {"0x1F", true, true, 0, 1},  // decimal reading comes first
        {"0x", false, false, 0, -1},         {"-0x1F", false, false, 0, -1}, {"", false, false, 0, -1},
        {"abc", true, false, 0, -1},
    };
    for (const Case& c : cases) {
        int value = 0;
        const char* end = nullptr;
        EXPECT_EQ(ReadIntegerInAnyBase(c.text, value, c.trailing, &end), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(value, c.value) << c.text;
        }
        // The end pointer points into the text passed in, so the difference is the number of
        // characters read, prefix and sign included.
        if (c.endOffset >= 0) {
            EXPECT_EQ(end - c.text, c.endOffset) << c.text;
        }
    }
    // A null text fails and leaves the value at 5.
    int value = 5;
    EXPECT_FALSE(ReadIntegerInAnyBase(nullptr, value, true, nullptr));
    EXPECT_EQ(value, 5);

    const char* end = nullptr;
    // With the first flag set, hexadecimal digits pass, so "ff9" is accepted. A sign in front of
    // them is refused, and a sign without digits is no number.
    EXPECT_TRUE(qkStringIsDecimalInteger("ff9", true, false, &end));
    EXPECT_FALSE(qkStringIsDecimalInteger("-ff", true, true, &end));
    EXPECT_FALSE(qkStringIsDecimalInteger("-", false, true, &end));
}

// Numbers are read with the user's decimal point: the texts below are written with "." and
// take the user's point, and scripts/test.sh runs this once more under a decimal-comma locale.
TEST(StringUtils, ParseNumericRangeInTheUserLocale)
{
    const char point = GetDecimalPoint();
    struct Case {
        std::string text;
        // 0 for a range, 1 for blank text, and 2 when no full range could be read, be it a single
        // number such as "7 kg" or none at all.
        int status;
        double low, high;
        std::string rest;
    };
    // The ends come back in rising order, so "10-5" gives 5 and 10. A '-' where a number may start
    // is its sign, otherwise the separator: "-5-3" runs from -5 to 3. "5 +/- 1" is centre and
    // spread, giving 4 to 6.
    const Case cases[] = {
        {"  ", 1, 0, 0, "  "},
        {"10-5", 0, 5, 10, ""},
        {"7 kg", 2, 7, 7, "kg"},
        {"abc", 2, 0, 0, "abc"},
        {"-5-3", 0, -5, 3, ""},
        {"5 - -3", 0, -3, 5, ""},
        {"5\xb1"
         "0.2",
         0, 4.8, 5.2, ""},
        {"5 +/- 1 K", 0, 4, 6, "K"},
        {" 1.5 - 2.5 mmol ", 0, 1.5, 2.5, "mmol"},
        {"3-", 2, 3, 3, "-"},
        {"-", 2, 0, 0, "-"},
        {".5", 2, 0.5, 0.5, ""},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        // This touches the whole text while c.rest stays as written, so a case whose rest contains
        // "." would not match under a comma locale.
        std::replace(text.begin(), text.end(), '.', point);
        // Presets no case expects, which shows that the outputs are written for each status, even
        // for blank text.
        double low = -1, high = -1;
        std::string rest = "unset";
        EXPECT_EQ(ParseNumericRange(text, &low, &high, &rest), c.status) << text;
        EXPECT_NEAR(low, c.low, 1e-12) << text;
        EXPECT_NEAR(high, c.high, 1e-12) << text;
        EXPECT_EQ(rest, c.rest) << text;
    }
    EXPECT_EQ(ParseNumericRange("1-2", nullptr, nullptr, nullptr), 0);

    // Negative ends get blanks around the separator so that it can be told from the signs, and
    // equal ends collapse to one number. The expected texts use "." whatever the user's locale.
    EXPECT_EQ(BuildNumericRange(1, 2, "K"), "1-2 K");
    EXPECT_EQ(BuildNumericRange(-5, -3, ""), "-5 - -3");
    EXPECT_EQ(BuildNumericRange(4, 4, ""), "4");
    EXPECT_EQ(BuildNumericRange(0.5, 1.25, "g"), "0.5-1.25 g");
}

TEST(StringUtils, Formatting)
{
    EXPECT_EQ(NumToStr(5), "5");
    EXPECT_EQ(NumToStr(-5, "%+d"), "-5");
    EXPECT_EQ(NumToStr(7u, "%3d"), "  7");
    EXPECT_EQ(NumToStr(0.5), "0.5");
    // Without a format a double gets six significant digits, so 1234567 is rounded to 1.23457e+06.
    EXPECT_EQ(NumToStr(1234567.0), "1.23457e+06");
    EXPECT_EQ(NumToStr(0.00001), "1e-05");
    EXPECT_EQ(NumToStr(2.5, "%.2f"), "2.50");
    // The largest 64-bit value, 2^64 - 1, would come out as -1 if it passed through a signed type.
    EXPECT_EQ(NumToStr_T<std::uint64_t>(18446744073709551615ull, nullptr), "18446744073709551615");
    // An address is written in decimal, not in the hexadecimal form usual for pointers.
    EXPECT_EQ(NumToStr(reinterpret_cast<const void*>(std::uintptr_t{4096})), "4096");
    // The buffer holds 255 characters.
    EXPECT_EQ(NumToStr(1, "%300d").size(), 255u);

    struct ExpCase {
        double value;
        int n;
        const char* expected;
    };
    // The minus sign uses up one of the n decimals: 123.456 gives "1.23E+2" and -123.456 gives
    // "-1.2E+2", both seven characters. The exponent has no leading zeros, and the point stays
    // even with no decimals.
    const ExpCase cases[] = {
        {123.456, 2, "1.23E+2"}, {0.000012, 2, "1.20E-5"}, {-123.456, 2, "-1.2E+2"},
        {1, 0, "1.E+0"},         {0, 3, "0.000E+0"},       {1e100, 6, "1.000000E+100"},
    };
    for (const ExpCase& c : cases)
        EXPECT_EQ(NumToStr_Exp(c.value, c.n), c.expected) << c.value;
}

TEST(StringUtils, FormattingUnderCommaLocale)
{
    const char* comma = FindCommaLocale();
    if (!comma)
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    {
        qkPushNumericLocale guard(comma);
        // An assertion, because the checks below would prove nothing if the decimal point were
        // still ".".
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
        EXPECT_EQ(NumToStr(2.5, "%.2f"), "2.50");
        EXPECT_EQ(NumToStr_Exp(123.456, 2), "1.23E+2");
        EXPECT_EQ(NumToStr(0.5), "0.5");
        // Formatting restored the guard's locale.
        EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

TEST(StringUtils, LocaleGuardRestoresOnException)
{
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    const char* other = FindCommaLocale();
    // The fallback must differ from the current name, or the switch inside the scope could not be
    // seen.
    if (!other)
        other = before == "C" ? "C.UTF-8" : "C";
    // The exception has to be caught here: unwinding to the handler runs the guard's destructor,
    // so the old locale is back before the check below.
    try {
        qkPushNumericLocale guard(other);
        EXPECT_NE(std::string(std::setlocale(LC_NUMERIC, nullptr)), before);
        throw std::runtime_error("leave the scope");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);

    {
        // Switching to an unknown name fails, so the locale must be unchanged both inside the
        // scope and after the guard has gone.
        qkPushLocale guard(LC_NUMERIC, "no_SUCH.locale");
        EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
    }
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), before);
}

TEST(StringUtils, LocaleSeparators)
{
    const char* comma = ",";
    const char* point = ".";
    const char* space = " ";
    // "." turns into the decimal point only after a digit.
    EXPECT_EQ(qkInternationalize("1,234.5;.5;a.b", comma, space, ";"), "1 234,5;.5;a.b");
    EXPECT_EQ(qkInternationalize("1,5;2", point, ",", "|"), "1,5|2");
    // The list separator is not applied when it is the thousands separator.
    const char* shared = ";";
    EXPECT_EQ(qkInternationalize("1;2,3", nullptr, shared, shared), "1;2;3");
    EXPECT_EQ(qkInternationalize("1.5", nullptr, nullptr, nullptr), "1.5");

    // The replacements must not feed each other: turning the blank into "," first and then ","
    // into "." would give "1.234.5;6".
    EXPECT_EQ(qkUninternationalize("1 234,5|6", comma, space, "|"), "1,234.5;6");
    // Where one symbol serves as both thousands and list separator, it is read as the thousands
    // separator.
    EXPECT_EQ(qkUninternationalize("1;2", ",", ";", ";"), "1,2");
    EXPECT_EQ(qkUninternationalize("1.5", nullptr, nullptr, nullptr), "1.5");
}
