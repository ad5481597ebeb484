/*
 * Diagonalizes a symmetric matrix by Jacobi rotations and then sorts the eigenstates. matrix
 * overwrites H, leaving the eigenvalues on its diagonal, and builds the eigenvectors in the
 * columns of U; order rearranges that pair, so it has to run after matrix. Both address their
 * arrays by column with 1-based indices and a leading dimension ld of at least n. The one state
 * kept between calls is the flag for the degeneracy message.
 */
#include "LorimelCalculation.h"
#include "LorimelText.h"

#include <cmath>
#include <utility>
#include <vector>

namespace Lorimel {

bool degeneracy_message_printed = false;

namespace {
constexpr double kZero = static_cast<double>(1e-5f);
constexpr double kDegenerateRatio = static_cast<double>(5e-5f);
constexpr double kMaxCosine = static_cast<double>(0.707f);
constexpr double kAntisymmetric = static_cast<double>(1e-4f);
}  // namespace

// A pass picks a pivot p < q, rotates it to zero and brings the cached column maxima up to date. H
// must be symmetric on entry: the pivot search reads the upper triangle, while the update writes
// both. The result is 0 even when the pass limit ends the work.
int matrix(double* H, double* U, int n, int ld)
{
    if (n < 1)
        return 0;
    auto h = [&](int i, int j) -> double& { return H[(i - 1) + static_cast<std::size_t>(j - 1) * ld]; };
    auto u = [&](int i, int j) -> double& { return U[(i - 1) + static_cast<std::size_t>(j - 1) * ld]; };
    if (n == 1) {
        u(1, 1) = 1.0;
        return 0;
    }
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= n; ++i)
            u(i, j) = i == j ? 1.0 : 0.0;
    const long limit = 3L * n * n / 2;
    // Per column q the row p < q of its largest off-diagonal magnitude (the first of equal
    // ones), so that finding the pivot costs O(n) and not O(n^2) per rotation; the choice is
    // the one a full scan by columns would make.
    std::vector<int> maxRow(static_cast<std::size_t>(n) + 1, 0);
    std::vector<double> maxValue(static_cast<std::size_t>(n) + 1, -1.0);
    auto rescan = [&](int col) {
        maxValue[col] = -1.0;
        for (int row = 1; row < col; ++row) {
            double v = std::fabs(h(row, col));
            if (v > maxValue[col]) {
                maxValue[col] = v;
                maxRow[col] = row;
            }
        }
    };
    // An entry of column col changed: keep the column's maximum right.
    auto changed = [&](int row, int col) {
        double v = std::fabs(h(row, col));
        if (row == maxRow[col]) {
            if (v >= maxValue[col])
                maxValue[col] = v;
            else
                rescan(col);
        } else if (v > maxValue[col] || (v == maxValue[col] && row < maxRow[col])) {
            maxValue[col] = v;
            maxRow[col] = row;
        }
    };
    for (int col = 2; col <= n; ++col)
        rescan(col);
    for (long pass = 1;; ++pass) {
        int p = 1, q = 2;
        double largest = -1.0;
        for (int col = 2; col <= n; ++col)
            if (maxValue[col] > largest) {
                largest = maxValue[col];
                p = maxRow[col];
                q = col;
            }
        if (largest <= kZero) {
            // Nearly degenerate levels with a tiny coupling still need their rotation.
            double best = -1.0;
            int bp = 0, bq = 0;
            for (int i = 1; i < n; ++i)
                for (int j = i + 1; j <= n; ++j) {
                    double offDiagonal = h(i, j), gap = h(i, i) - h(j, j);
                    // The ratio divides by the gap, so exactly equal levels are passed over. A
                    // coupling of 5e-6 across a gap of 0.01 gives 5e-4 and is rotated; across a
                    // gap of 1 it gives 5e-6 and stays.
                    if (offDiagonal == 0.0 || gap == 0.0)
                        continue;
                    double ratio = std::fabs(offDiagonal / gap);
                    if (ratio > best) {
                        best = ratio;
                        bp = i;
                        bq = j;
                    }
                }
            if (bp == 0 || best <= kDegenerateRatio)
                break;
            if (!degeneracy_message_printed) {
                typeln("Degeneracy\n");
                degeneracy_message_printed = true;
            }
            p = bp;
            q = bq;
        }
        // Either route to the pivot leaves c nonzero, so r > 0 and d / c is defined. With a = b =
        // 10 and c = 1, r is 2, C is 0.7071, S is -0.7071, and the diagonal becomes 11 and 9.
        double a = h(p, p), b = h(q, q), c = h(p, q), d = a - b;
        double r = std::sqrt(std::fabs(4 * c * c + d * d));
        double x = std::sqrt(std::fabs((d + r) / (2 * r)));
        double y = std::sqrt(std::fabs(1 - x * x));
        double C = x, S = y;
        // C takes the larger value, which limits the turn to about 45 degrees and keeps a state
        // near its starting column.
        if (x < kMaxCosine) {
            C = y;
            S = x;
        }
        if (d / c >= 0)
            S = -S;
        for (int k = 1; k <= n; ++k) {
            double up = u(k, p), uq = u(k, q);
            u(k, p) = C * up - S * uq;
            u(k, q) = S * up + C * uq;
        }
        for (int k = 1; k <= n; ++k) {
            if (k == p || k == q)
                continue;
            double hp = h(k, p), hq = h(k, q);
            h(k, p) = h(p, k) = C * hp - S * hq;
            h(k, q) = h(q, k) = S * hp + C * hq;
        }
        h(p, p) = C * C * a + S * S * b - 2 * C * S * c;
        h(q, q) = a + b - h(p, p);
        h(p, q) = h(q, p) = 0.0;
        rescan(p);
        rescan(q);
        // Outside columns p and q, the upper triangle changed in rows p and q alone. A recorded
        // maximum in one of those rows may have shrunk, hence the rescan; otherwise comparing the
        // new entries is enough.
        for (int k = p + 1; k <= n; ++k) {
            if (k == q)
                continue;
            if (maxRow[k] == p || (k > q && maxRow[k] == q)) {
                rescan(k);
            } else {
                changed(p, k);
                if (k > q)
                    changed(q, k);
            }
        }
        if (pass >= limit) {
            typeln("Incomplete diagonalization\n");
            break;
        }
    }
    return 0;
}

// A negative n gives the size by its magnitude and asks for antisymmetric states to go behind the
// others. Within a group larger diagonal values come first: 1, 3, 2 becomes 3, 2, 1. Off-diagonal
// elements of H are not moved, so they must already be negligible.
int order(double* H, double* U, int n, int ld)
{
    const bool partition = n < 0;
    if (partition)
        n = -n;
    auto h = [&](int i, int j) -> double& { return H[(i - 1) + static_cast<std::size_t>(j - 1) * ld]; };
    auto u = [&](int i, int j) -> double& { return U[(i - 1) + static_cast<std::size_t>(j - 1) * ld]; };
    std::vector<char> antisymmetric(static_cast<std::size_t>(n) + 1, 0);
    if (partition)
        for (int j = 1; j <= n; ++j) {
            // Opposite signs cancel: a column (0.7071, -0.7071) sums to 0 and is marked, while
            // (0.7071, 0.7071) sums to 1.414 and is not.
            double sum = 0.0;
            for (int i = 1; i <= n; ++i)
                sum += u(i, j);
            antisymmetric[j] = std::fabs(sum) <= kAntisymmetric;
        }
    auto before = [&](int s, int t) {  // state s comes before state t
        if (antisymmetric[s] != antisymmetric[t])
            return antisymmetric[s] == 0;
        return h(s, s) > h(t, t);
    };
    for (int i = 1; i < n; ++i) {
        int best = i;
        for (int j = i + 1; j <= n; ++j)
            if (before(j, best))
                best = j;
        if (best == i)
            continue;
        std::swap(h(i, i), h(best, best));
        // The marks travel with their states, because later rounds compare them again.
        std::swap(antisymmetric[i], antisymmetric[best]);
        for (int k = 1; k <= n; ++k)
            std::swap(u(k, i), u(k, best));
    }
    return 0;
}

}  // namespace Lorimel
