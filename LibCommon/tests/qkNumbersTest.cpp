#include <gtest/gtest.h>

#include <climits>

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
        qkRealNum(1, 0.5) / qkRealNum(0, 0),
        qkRealNum(1) / qkRealNum(1e-51),
        kUndefined * qkRealNum(2),
        qkRealNum(2) * kUndefined,
        kUndefined / qkRealNum(2),
        qkRealNum(2) / kUndefined,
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
    EXPECT_EQ(qkRealNum(1, 50).NumSigFig(), 0);      // uncertainty beyond the value
    EXPECT_EQ(qkRealNum(0, 1).NumSigFig(), 1);       // zero value, small uncertainty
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
        {100000, 1, 32767}, {-100000, 1, -32768}, {9, 0, 9},   {7, -2, -3},
        {7, 2, 4},          {-7, 2, -4},          {5, 3, 2},    {4, 3, 1},
        {-5, 3, -2},        {0, 7, 0},            {LONG_MAX, 2, 32767},
        {LONG_MIN, 2, -32768}, {LONG_MAX, -1, -32768}, {LONG_MIN, -3, 32767},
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
