// The Jacobi diagonalization and the ordering of levels.

#include "LorimelCalculation.h"
#include "LorimelText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kLd = 8;

struct Block {
    std::vector<double> h = std::vector<double>(kLd * kLd, 0.0);
    std::vector<double> u = std::vector<double>(kLd * kLd, 0.0);
    double& H(int i, int j) { return h[(i - 1) + (j - 1) * kLd]; }
    double& U(int i, int j) { return u[(i - 1) + (j - 1) * kLd]; }
};

}  // namespace

TEST(Diagonalization, TwoByTwoBlocks)
{
    // Degenerate diagonal: a 45-degree rotation gives a +- c.
    Block b;
    b.H(1, 1) = b.H(2, 2) = 3.0;
    b.H(1, 2) = b.H(2, 1) = 0.5;
    Lorimel::matrix(b.h.data(), b.u.data(), 2, kLd);
    EXPECT_NEAR(std::max(b.H(1, 1), b.H(2, 2)), 3.5, 1e-12);
    EXPECT_NEAR(std::min(b.H(1, 1), b.H(2, 2)), 2.5, 1e-12);
    EXPECT_NEAR(std::fabs(b.U(1, 1)), std::sqrt(0.5), 1e-12);

    // Split diagonal: H(1,1) stays the eigenvalue next to the old a; order puts the larger first.
    Block c;
    c.H(1, 1) = 1.0;
    c.H(2, 2) = 5.0;
    c.H(1, 2) = c.H(2, 1) = 1.0;
    Lorimel::matrix(c.h.data(), c.u.data(), 2, kLd);
    const double low = 3.0 - std::sqrt(5.0), high = 3.0 + std::sqrt(5.0);
    EXPECT_NEAR(c.H(1, 1), low, 1e-12);
    EXPECT_NEAR(c.H(2, 2), high, 1e-12);
    Lorimel::order(c.h.data(), c.u.data(), 2, kLd);
    EXPECT_NEAR(c.H(1, 1), high, 1e-12);
    // Column 1 is now the eigenvector of the larger value.
    EXPECT_NEAR(1.0 * c.U(1, 1) + 1.0 * c.U(2, 1), high * c.U(1, 1), 1e-9);

    // n = 1: U = (1), value kept.
    Block one;
    one.H(1, 1) = 7.0;
    Lorimel::matrix(one.h.data(), one.u.data(), 1, kLd);
    EXPECT_EQ(one.U(1, 1), 1.0);
    EXPECT_EQ(one.H(1, 1), 7.0);
}

TEST(Diagonalization, DenseBlockGivesOrthonormalEigenvectors)
{
    const int n = 6;
    Block b;
    std::vector<double> original(kLd * kLd);
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= j; ++i) {
            double v = std::sin(1.7 * i + 0.9 * j * j) * 10.0;
            b.H(i, j) = b.H(j, i) = v;
        }
    original = b.h;
    Lorimel::matrix(b.h.data(), b.u.data(), n, kLd);
    Lorimel::order(b.h.data(), b.u.data(), n, kLd);
    for (int k = 1; k <= n; ++k) {
        if (k > 1) {
            EXPECT_GE(b.H(k - 1, k - 1), b.H(k, k));
        }
        // A u_k = lambda_k u_k, and U is orthonormal.
        for (int i = 1; i <= n; ++i) {
            double av = 0.0;
            for (int j = 1; j <= n; ++j)
                av += original[(i - 1) + (j - 1) * kLd] * b.U(j, k);
            EXPECT_NEAR(av, b.H(k, k) * b.U(i, k), 1e-4);
        }
        for (int l = 1; l <= n; ++l) {
            double dot = 0.0;
            for (int i = 1; i <= n; ++i)
                dot += b.U(i, k) * b.U(i, l);
            EXPECT_NEAR(dot, k == l ? 1.0 : 0.0, 1e-9);
        }
    }
}

TEST(Diagonalization, TinyCouplingOfNearlyDegenerateLevelsIsRotatedOnce)
{
    std::vector<std::string> reports;
    Lorimel::set_report_sink([&](const std::string& text) { reports.push_back(text); });
    Lorimel::degeneracy_message_printed = false;

    // Below the pivot threshold and no near degeneracy: left alone.
    Block still;
    still.H(1, 1) = 1.0;
    still.H(2, 2) = 2.0;
    still.H(1, 2) = still.H(2, 1) = 5e-6;
    Lorimel::matrix(still.h.data(), still.u.data(), 2, kLd);
    EXPECT_EQ(still.U(1, 1), 1.0);
    EXPECT_EQ(still.U(1, 2), 0.0);
    EXPECT_TRUE(reports.empty());

    // 1e-6 between levels 0.01 apart (ratio 1e-4): rotated, reported once per process.
    for (int run = 0; run < 2; ++run) {
        Block near;
        near.H(1, 1) = 1.0;
        near.H(2, 2) = 1.01;
        near.H(1, 2) = near.H(2, 1) = 1e-6;
        Lorimel::matrix(near.h.data(), near.u.data(), 2, kLd);
        EXPECT_EQ(near.H(1, 2), 0.0);
        EXPECT_NE(near.U(1, 2), 0.0);
    }
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Degeneracy\n");
    Lorimel::set_report_sink(nullptr);
}

TEST(Diagonalization, SymmetryPartitionPutsSymmetricStatesFirst)
{
    // Two equivalent levels coupled: (1,1)/sqrt2 at a + c, (1,-1)/sqrt2 at a - c; with c < 0 the
    // symmetric state is the lower one, and still comes first.
    Block b;
    b.H(1, 1) = b.H(2, 2) = 0.0;
    b.H(1, 2) = b.H(2, 1) = -2.0;
    Lorimel::matrix(b.h.data(), b.u.data(), 2, kLd);
    Lorimel::order(b.h.data(), b.u.data(), -2, kLd);
    EXPECT_NEAR(b.H(1, 1), -2.0, 1e-12);
    EXPECT_NEAR(b.U(1, 1) + b.U(2, 1), std::copysign(std::sqrt(2.0), b.U(1, 1)), 1e-12);
    EXPECT_NEAR(b.H(2, 2), 2.0, 1e-12);

    Block plain = Block();
    plain.H(1, 2) = plain.H(2, 1) = -2.0;
    Lorimel::matrix(plain.h.data(), plain.u.data(), 2, kLd);
    Lorimel::order(plain.h.data(), plain.u.data(), 2, kLd);
    EXPECT_NEAR(plain.H(1, 1), 2.0, 1e-12);
}

TEST(Diagonalization, IntegerPower)
{
    struct Case {
        long long base, exponent, want;
    };
    for (Case c : {Case{2, 10, 1024}, Case{3, 0, 1}, Case{1, -5, 1}, Case{-1, 3, -1}, Case{-1, -4, 1}, Case{2, -1, 0},
                   Case{-3, 3, -27}})
        EXPECT_EQ(Lorimel::pow_ii(c.base, c.exponent), c.want) << c.base << "^" << c.exponent;
}
