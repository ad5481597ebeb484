#include "FlpText.h"
#include "FlpErrors.h"

#include <gtest/gtest.h>

using namespace flp;

TEST(FlpText, LengthsCaseAndComparison)
{
    EXPECT_EQ(lenstr_("    "), 0);
    EXPECT_EQ(lenstr_("ab   "), 2);
    std::string d(4, 'x');
    allcap_("a\tc", d);
    EXPECT_EQ(d, "A C ");
    EXPECT_EQ(chreqv_("ab", "AB  "), 1);
    EXPECT_EQ(chreqv_("ab", "ABC"), 0);
}

TEST(FlpText, FieldsOfASeparatedLine)
{
    std::string field(10, ' ');
    int length = -1, start = -1;
    afgets_(2, '|', "a|b", field, length, start);
    EXPECT_EQ(field, std::string(10, ' '));
    EXPECT_EQ(start, 0);
    afgets_(1, '|', "abc|", field, length, start);
    EXPECT_EQ(start, 0);
    afgets_(1, '|', "ab| cd |e", field, length, start);
    EXPECT_EQ(field, " cd       ");
    EXPECT_EQ(length, 4);
    EXPECT_EQ(start, 4);
}

TEST(FlpText, IntegersAndReals)
{
    struct Case {
        const char* text;
        int value, status;
    };
    for (const Case& c : {Case{"  -12,", -12, 0}, Case{"12x", 12, 1}, Case{"2147483646", 2147483646, 0},
                          Case{"2147483647", 2147483646, -2}, Case{"  ", 0, -1}, Case{"-", 0, -1}}) {
        int value = 99, status = 99, last = 99;
        readi_(c.text, value, status, last);
        EXPECT_EQ(value, c.value) << c.text;
        EXPECT_EQ(status, c.status) << c.text;
    }
    float r = 7.0F;
    int status = 0;
    readr_(" -1.5e2", r, status);
    EXPECT_EQ(status, 0);
    EXPECT_FLOAT_EQ(r, -150.0F);
    readr_("x", r, status);
    EXPECT_EQ(status, -1);
    EXPECT_FLOAT_EQ(r, -150.0F);
}

TEST(FlpText, SqueezeAppendAndFragmentLists)
{
    std::string d(6, '?');
    squeez_(' ', 1, "a   b", d);
    EXPECT_EQ(d, "a b   ");
    std::string t = Fixed("Ether in ring", 40);
    const int list[] = {3, 12, 3};
    app_single__(t, list, 3);
    EXPECT_EQ(Trimmed(t), "Ether in ring (#3,12)");
    PairTable pairs;
    pairs(1, 1) = 1;
    pairs(1, 2) = 4;
    pairs(2, 1) = 2;
    pairs(2, 2) = 7;
    std::string u = Fixed("Pairs", 40);
    app_pair__(u, pairs, 2);
    EXPECT_EQ(Trimmed(u), "Pairs (#1/4,2/7)");
}

TEST(FlpErrors, QueueKeepsTheFirstThreeAndTheSixNewest)
{
    error0_();
    for (int i = 1; i <= 12; ++i)
        error_("(TEST  ) line " + std::to_string(i));
    EXPECT_EQ(errbka, 10);
    EXPECT_EQ(QueuedMessage(3), "ERROR   (TEST  ) line 3");
    EXPECT_EQ(QueuedMessage(4), "WARNING (EQUEUE)       3 other messages suppressed.");
    EXPECT_EQ(QueuedMessage(5), "ERROR   (TEST  ) line 7");
    EXPECT_EQ(QueuedMessage(10), "ERROR   (TEST  ) line 12");
    error0_();
    EXPECT_EQ(errbka, 0);
}

TEST(FlpErrors, RunningTotal)
{
    total0_();
    total_(1.5F);
    EXPECT_FLOAT_EQ(total_(0.25F), 1.75F);
    EXPECT_FLOAT_EQ(total0_(), 1.75F);
    EXPECT_FLOAT_EQ(total_(0.0F), 0.0F);
}
