#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "qkCharUtils.h"
#include "qkNumericListParser.h"
#include "qkRandom.h"
#include "qkRealNum.h"
#include "qkRounding.h"

namespace {
const qkRealNum kUndefined;
}

TEST(RealNum, PropagatesUncertainty)
{
    qkRealNum sum(5, 0.1);
    sum += qkRealNum(3, 0.2);
    EXPECT_DOUBLE_EQ(sum.GetValue(), 8);
    EXPECT_NEAR(sum.GetUncertainty(), 0.3, 1e-12);

    const qkRealNum product = qkRealNum(2, 0.1) * qkRealNum(3, 0.2);
    EXPECT_DOUBLE_EQ(product.GetValue(), 6);
    EXPECT_NEAR(product.GetUncertainty(), 0.7, 1e-12);

    const qkRealNum quotient = qkRealNum(6, 0.3) / qkRealNum(3, 0);
    EXPECT_DOUBLE_EQ(quotient.GetValue(), 2);
    EXPECT_NEAR(quotient.GetUncertainty(), 0.1, 1e-12);

    const qkRealNum negative = qkRealNum(-2, 0.1) * qkRealNum(3, 0.2);
    EXPECT_NEAR(negative.GetUncertainty(), 0.7, 1e-12);
}

TEST(RealNum, UndefinedSpreads)
{
    EXPECT_FALSE(kUndefined.IsDefined());
    EXPECT_EQ(kUndefined.GetValue(), qkRealNum::kUndefinedValue);
    EXPECT_TRUE(qkRealNum(0).IsDefined());
    const qkRealNum cases[] = {
        qkRealNum(1, 0.5) / qkRealNum(0, 0), qkRealNum(1) / qkRealNum(1e-51), kUndefined * qkRealNum(2),
        qkRealNum(2) * kUndefined,           kUndefined / qkRealNum(2),       qkRealNum(2) / kUndefined,
    };
    for (const qkRealNum& r : cases) {
        EXPECT_FALSE(r.IsDefined());
        EXPECT_EQ(r.GetUncertainty(), 0.0);
    }
    qkRealNum sum(1, 1);
    sum += kUndefined;
    EXPECT_FALSE(sum.IsDefined());
    EXPECT_EQ(sum.GetUncertainty(), 0.0);
}

TEST(RealNum, CountsSignificantFigures)
{
    EXPECT_EQ(qkRealNum(12.011, 0).NumSigFig(), 1000);
    EXPECT_EQ(qkRealNum(1, 1e-4).NumSigFig(), 5);
    EXPECT_EQ(qkRealNum(1, 8.3e-5).NumSigFig(), 5);
    EXPECT_EQ(qkRealNum(-100, 0.1).NumSigFig(), 4);
    EXPECT_EQ(qkRealNum(1, 50).NumSigFig(), 0);  // uncertainty beyond the value
    EXPECT_EQ(qkRealNum(0, 1).NumSigFig(), 1);  // zero value, small uncertainty
    EXPECT_EQ(qkRealNum(0, 5).NumSigFig(), 0);
    EXPECT_EQ(qkRealNum(1e10, 1e-320).NumSigFig(), 1000);
}

TEST(DivR, RoundsAndClamps)
{
    const struct {
        long n;
        short d;
        short expected;
    } cases[] = {
        {100000, 1, 32767},
        {-100000, 1, -32768},
        {9, 0, 9},
        {7, -2, -3},
        {7, 2, 4},
        {-7, 2, -4},
        {5, 3, 2},
        {4, 3, 1},
        {-5, 3, -2},
        {0, 7, 0},
        {LONG_MAX, 2, 32767},
        {LONG_MIN, 2, -32768},
        {LONG_MAX, -1, -32768},
        {LONG_MIN, -3, 32767},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qk::DivR(c.n, c.d), c.expected) << c.n << " / " << c.d;
}

TEST(Random, RepeatsItsSequenceAndStaysInRange)
{
    qkRandom random(1, 0, 20);
    for (int expected : {0, 2, 16, 3, 8})
        EXPECT_EQ(random(), expected);

    qkRandom fixed(12345, 5, 5);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(fixed(), 5);

    qkRandom wide(7, INT_MIN, INT_MAX);
    qkRandom small(99, -3, 3);
    for (int i = 0; i < 1000; ++i) {
        wide();
        const int r = small();
        EXPECT_GE(r, -3);
        EXPECT_LE(r, 3);
    }
}

TEST(RealNum, WritesSignificantFigures)
{
    const struct {
        double x;
        int figures;
        const char* text;
    } cases[] = {
        {12.011, 1000, "12.011"},
        {0, 3, "0"},
        {qkRealNum::kUndefinedValue, 3, ""},
        {12, 4, "12.00"},
        {0.5, 3, "0.500"},
        {99.96, 3, "100.0"},
        {123.456, 3, "123."},
        {12345.6, 3, "12300"},
        {0.00125, 2, "0.0013"},
        {125.4, 2, "130"},
        {1234567, 3, "1.23e+06"},
        {-99.96, 3, "-100.0"},
        {-0.5, 2, "-0.50"},
        {12.5, 0, "12.5"},  // no figures asked for
        {12.5, 3, "12.5"},  // already right
        {5, 7, "5"},  // more than five missing: unchanged
        {1200, 6, "1200.00"},  // trailing zeros of a whole number count
        {1200, 3, "1200"},
        {1e20, 3, "1.00e+20"},
        {1.5e20, 4, "1.500e+20"},
        {0.000123456, 2, "0.00012"},
        {123456, 3, "123000"},
        {1.23457e-07, 2, "1.2e-07"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qkRealNum::DblToStr(c.x, c.figures), c.text) << c.x << " with " << c.figures;
}

namespace {

// Number texts written with "." and what ParseString finds in them; the same texts with another
// decimal point must give the same.
const struct NumberText {
    const char* text;
    int significant, first, last, decimal;
} kNumberTexts[] = {
    {"12.011", 5, 0, 5, 2},      {"0.00125", 3, 4, 6, 1}, {"1200", 2, 0, 1, -1},
    {"1.23457e+06", 6, 0, 6, 1}, {"-0.50", 2, 3, 4, 2},   {"+1.50", 3, 1, 4, 2},
    {"0", 1, 1, 0, -1},          {"-0.0", 1, 2, 3, 2},    {".5", 1, 1, 1, 0},
};

std::string WithPoint(std::string text, char point)
{
    std::replace(text.begin(), text.end(), '.', point);
    return text;
}

}  // namespace

TEST(RealNum, ParsesNumberTexts)
{
    for (const char point : {'.', ','}) {
        for (const NumberText& c : kNumberTexts) {
            const std::string text = WithPoint(c.text, point);
            int significant = -1, first = -1, last = -1, decimal = -2;
            EXPECT_TRUE(qkRealNum::ParseString(text, point, significant, first, last, decimal));
            EXPECT_EQ(significant, c.significant) << text;
            EXPECT_EQ(first, c.first) << text;
            EXPECT_EQ(last, c.last) << text;
            EXPECT_EQ(decimal, c.decimal) << text;
        }
    }
}

// Without a point given, the text is read with the user's decimal point: scripts/test.sh runs
// this once more under a decimal-comma locale.
TEST(RealNum, ParsesNumberTextsInTheUserLocale)
{
    const char point = qk::GetDecimalPoint();
    for (const NumberText& c : kNumberTexts) {
        const std::string text = WithPoint(c.text, point);
        int significant = -1, first = -1, last = -1, decimal = -2;
        EXPECT_TRUE(qkRealNum::ParseString(text, significant, first, last, decimal));
        EXPECT_EQ(significant, c.significant) << text;
        EXPECT_EQ(first, c.first) << text;
        EXPECT_EQ(last, c.last) << text;
        EXPECT_EQ(decimal, c.decimal) << text;
    }
    // Texts written by the program itself keep "." whatever the user's locale.
    EXPECT_EQ(qkRealNum::DblToStr(0.5, 3), "0.500");
    EXPECT_EQ(qkRealNum::DblToStr(99.96, 3), "100.0");
}

TEST(RealNum, MakesItsTextOnce)
{
    qkRealNum mass(12.0107, 0.0008);
    EXPECT_EQ(mass.GetText(), "");
    mass.MakeString();
    EXPECT_EQ(mass.GetText(), "12.011");
    const qkRealNum copy = mass;
    EXPECT_EQ(copy.GetText(), "12.011");
    mass *= qkRealNum(1);
    EXPECT_EQ(mass.GetText(), "");  // arithmetic drops the text
    qkRealNum exact(1.5);
    exact.MakeString();
    EXPECT_EQ(exact.GetText(), "1.5");
    const qkRealNum undefined;
    undefined.MakeString();
    EXPECT_EQ(undefined.GetText(), "");
}

namespace {

struct ListItem {
    int low, high;
    bool operator==(const ListItem&) const = default;
};

std::vector<ListItem> ReadList(const std::string& text, bool trailing, bool hex, bool& error)
{
    qkNumericListParser parser(text, trailing, hex);
    std::vector<ListItem> items;
    int low = 0, high = 0;
    while (parser.Next(low, high))
        items.push_back({low, high});
    error = parser.IncurredError();
    return items;
}

}  // namespace

TEST(NumericListParser, ReadsNumbersAndRanges)
{
    const struct {
        const char* text;
        bool trailing, hex;
        std::vector<ListItem> items;
        bool error;
    } cases[] = {
        {"1-3, 7,9-", false, false, {{1, 3}, {7, 7}, {9, -1}}, false},
        {"10-1F", false, true, {{16, 31}}, false},
        {"0x0a, ff", false, true, {{10, 10}, {255, 255}}, false},
        {"5 6  7", false, false, {{5, 5}, {6, 6}, {7, 7}}, false},
        {"", false, false, {}, false},
        {"4-4", false, false, {{4, 4}}, false},
        {"2x, 3", true, false, {{2, 2}, {3, 3}}, false},
        {"3-1", false, false, {}, true},
        {"x", false, false, {}, true},
        {"1-2-3", false, false, {}, true},
        {"1, 2x", false, false, {{1, 1}}, true},
        {"1, 2-y", false, false, {{1, 1}}, true},
        {"1, \"2", false, false, {{1, 1}}, true},  // unclosed quote
    };
    for (const auto& c : cases) {
        bool error = false;
        EXPECT_EQ(ReadList(c.text, c.trailing, c.hex, error), c.items) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
