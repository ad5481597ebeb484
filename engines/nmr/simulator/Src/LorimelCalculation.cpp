/*
 * Calculates the lines of an NMR spectrum from a spin system by diagonalising its Hamiltonian.
 * beregn makes one pass for each spin combination of the composite groups, and a SubSpectrum
 * carries that pass's tables from helper to helper. The order is fixed: init counts the blocks,
 * nummer sizes them, layBlocks places them, and wave fills them once the sizes are known to fit.
 * The energies and eigenvectors go to buffers that the next pass overwrites, so a pass takes its
 * transitions before it ends. Sorting and scaling come last, because the scale needs the total
 * intensity of all passes.
 */
#include "LorimelCalculation.h"

#include "LorimelText.h"

#include <cmath>
#include <limits>
#include <new>

namespace Lorimel {

// Integer power by repeated squaring, where each set bit of the exponent multiplies in the current
// square: 3 to the power 5 (binary 101) takes 3, squares on to 9 and 81, and ends at 3 * 81 = 243.
// The result must fit in a long long.
long long pow_ii(long long base, long long exponent)
{
    if (exponent == 0 || base == 1)
        return 1;
    if (base == -1)
        return exponent % 2 == 0 ? 1 : -1;
    // The true value is a fraction below 1 for bases beyond 1 and -1, which were settled above;
    // base 0 ends here as well.
    if (exponent < 0)
        return 0;
    long long result = 1;
    for (;;) {
        if (exponent & 1)
            result *= base;
        exponent >>= 1;
        // Leaving before the squaring matters: one more square could overflow although the result
        // itself fits.
        if (exponent == 0)
            break;
        base *= base;
    }
    return result;
}

int decoup_(const SpinSystem&, int, int)
{
    typeln("Dummy function decoup__ called\n");
    return -1006;
}

namespace {

constexpr long long kHuge = 1LL << 50;  // counts beyond this fail every limit anyway

// For counts, so neither operand may be negative. The division tests the size without forming the
// product, and zero has to be caught first because b is the divisor. With 2^30 and 2^30 the test
// is 2^30 > 2^20, so the answer is kHuge.
long long saturatingProduct(long long a, long long b)
{
    if (a == 0 || b == 0)
        return 0;
    if (a > kHuge / b)
        return kHuge;
    return a * b;
}

// Product functions that share the same total m for each species. They and their energies take the
// numbers first to first + dim - 1; the eigenvectors take dim * dim values from offset on, column
// by column. filled counts the functions wave has put in so far.
struct Block {
    long long dim = 0;
    long long first = 0;  // first product function, from 1
    long long offset = 0;  // first eigenvector value, from 1
    long long filled = 0;
};

// One sub-spectrum: the groups' spins in it and everything built from them.
struct SubSpectrum {
    // Held by reference, so the spin system must outlive the sub-spectrum.
    const SpinSystem& sys;
    std::vector<int> spin2;  // 2I' per group
    // Group numbers by 2I', index 0 to 3; class 0 holds the groups without spin, which wave leaves
    // at m = 0.
    std::vector<std::vector<int>> classes = std::vector<std::vector<int>>(4);
    int cnt[kMaxSpecies + 1] = {};
    // How many values the total m of each species can take; 1 for a species not in use, so that it
    // drops out of products.
    int mult[kMaxSpecies + 1] = {};
    std::vector<int> multiplicities;  // of the type-3 species' groups with spin
    long long nmat = 1;
    // P[i][d] counts the product functions of species i whose total m lies d units below its
    // highest value.
    std::vector<std::vector<long long>> P = std::vector<std::vector<long long>>(kMaxSpecies + 1);
    std::vector<Block> blocks;  // index 1 .. nmat
    long long largest = 0;
    long long functions = 0;
    long long squares = 0;
    std::vector<double> m;  // m(f, g) at (f-1) * N + (g-1)
    std::vector<double> iip1;  // I(I+1) per group

    explicit SubSpectrum(const SpinSystem& s)
        : sys(s)
    {
    }
    double& mAt(long long f, int g) { return m[static_cast<std::size_t>((f - 1) * sys.nGroups + (g - 1))]; }
};

// The first species in use with spin type 3, or 0 if there is none.
int type3Species(const SpinSystem& sys)
{
    for (int i = 1; i <= kMaxSpecies; ++i)
        if (i <= sys.speciesCount && sys.spinType[i] == 3)
            return i;
    return 0;
}

// Class lists, per-species counts and multiplicities, number of blocks.
void init(SubSpectrum& s)
{
    const SpinSystem& sys = s.sys;
    // Walking the groups in ascending order fixes the order of each list, and with it the order in
    // which wave generates the functions.
    for (int c = 0; c < 4; ++c)
        for (int g = 1; g <= sys.nGroups; ++g)
            if (s.spin2[g] == c)
                s.classes[c].push_back(g);
    int sum2[kMaxSpecies + 1] = {};
    for (int g = 1; g <= sys.nGroups; ++g) {
        int sp = sys.species[g];
        // A composite group in its spin-0 state is not counted, so it adds neither a window nor a
        // block.
        if (sp >= 1 && sp <= kMaxSpecies && s.spin2[g] > 0) {
            ++s.cnt[sp];
            sum2[sp] += s.spin2[g];
        }
    }
    int t3 = type3Species(sys);
    // Total m runs in unit steps from plus to minus the sum of the spins, which gives twice that
    // sum plus 1 values: 4 for three spins 1/2, 5 for two spins 1. Type 3 adds up the actual
    // spins, so 3/2 with 1/2 gives 1 + 3 + 1 = 5.
    for (int i = 1; i <= kMaxSpecies; ++i) {
        if (i > sys.speciesCount)
            s.mult[i] = 1;
        else if (sys.spinType[i] == 3)
            s.mult[i] = 1 + sum2[i];
        else
            s.mult[i] = sys.spinType[i] * s.cnt[i] + 1;
        s.nmat = saturatingProduct(s.nmat, s.mult[i]);
    }
    if (t3 != 0)
        for (int c = 1; c < 4; ++c)
            for (int g : s.classes[c])
                if (sys.species[g] == t3)
                    s.multiplicities.push_back(c + 1);
}

// Product functions per species and component, and the blocks they make.
void nummer(SubSpectrum& s)
{
    const SpinSystem& sys = s.sys;
    for (int i = 1; i <= kMaxSpecies; ++i) {
        std::vector<long long>& p = s.P[i];
        int type = i > sys.speciesCount ? 1 : sys.spinType[i];
        // Without spins, type 1 counts as one function and leaves the products unchanged. The
        // other types count as none, which empties every block and makes beregn skip the pass.
        if (i > sys.speciesCount || s.cnt[i] == 0) {
            p.assign(1, type == 1 ? 1 : 0);
            continue;
        }
        std::vector<int> windows;
        if (type == 1)
            windows.assign(static_cast<std::size_t>(s.cnt[i]), 2);
        else if (type == 2)
            windows.assign(static_cast<std::size_t>(s.cnt[i]), 3);
        else
            windows = s.multiplicities;
        p.assign(1, 1);
        // Each group spreads the counts over its own m values. Three spins 1/2 (window 2) take the
        // list from 1 to 1 1, 1 2 1 and 1 3 3 1.
        for (int w : windows) {
            std::vector<long long> next(p.size() + static_cast<std::size_t>(w) - 1, 0);
            for (std::size_t a = 0; a < p.size(); ++a)
                for (int b = 0; b < w; ++b)
                    next[a + static_cast<std::size_t>(b)] =
                        std::min(kHuge, next[a + static_cast<std::size_t>(b)] + p[a]);
            p = std::move(next);
        }
        // One entry per value of total m, so that layBlocks can index with any d below mult.
        p.resize(static_cast<std::size_t>(s.mult[i]), 0);
    }
    // The counts peak in the middle, so the product of the middle entries bounds the block size.
    // For 1 3 3 1, mult is 4 and the index (4 + 1) / 2 - 1 = 1 picks 3.
    s.largest = 1;
    for (int i = 1; i <= kMaxSpecies; ++i)
        s.largest = saturatingProduct(s.largest, s.P[i][static_cast<std::size_t>((s.mult[i] + 1) / 2 - 1)]);
}

// Fills the block table; only called once nmat is known to be small.
void layBlocks(SubSpectrum& s)
{
    s.blocks.assign(static_cast<std::size_t>(s.nmat) + 1, Block());
    long long first = 1, offset = 1;
    for (long long b = 1; b <= s.nmat; ++b) {
        // b - 1 is read as a number with one digit per species, species 1 changing fastest. With
        // mult 3 and 2, block 5 gives 4, hence d = 1 for both. wave builds the block number from
        // the same digits, so the two must change together.
        long long rest = b - 1, dim = 1;
        for (int i = 1; i <= kMaxSpecies; ++i) {
            long long d = rest % s.mult[i];
            rest /= s.mult[i];
            dim = saturatingProduct(dim, s.P[i][static_cast<std::size_t>(d)]);
        }
        Block& block = s.blocks[static_cast<std::size_t>(b)];
        block.dim = dim;
        block.first = first;
        block.offset = offset;
        s.largest = std::max(s.largest, dim);  // never below any real block
        // Two spins 1/2 of one species give blocks of 1, 2 and 1 functions: first becomes 1, 2, 4
        // and offset 1, 2, 6, for 4 functions and 6 eigenvector values in all.
        first = std::min(kHuge, first + dim);
        offset = std::min(kHuge, offset + saturatingProduct(dim, dim));
    }
    s.functions = first - 1;
    s.squares = offset - 1;
}

// The product functions, each in its block in combination order.
bool wave(SubSpectrum& s)
{
    const SpinSystem& sys = s.sys;
    const int n = sys.nGroups;
    s.m.assign(static_cast<std::size_t>(s.functions * n), 0.0);
    s.iip1.assign(static_cast<std::size_t>(n) + 1, 0.0);
    for (int g = 1; g <= n; ++g) {
        double I = s.spin2[g] / 2.0;
        s.iip1[g] = I * (I + 1);
    }
    const std::vector<int>& half = s.classes[1];
    const std::vector<int>& one = s.classes[2];
    const std::vector<int>& threeHalves = s.classes[3];
    long long nHalf = pow_ii(2, static_cast<long long>(half.size()));
    long long nOne = pow_ii(3, static_cast<long long>(one.size()));
    long long nThree = pow_ii(4, static_cast<long long>(threeHalves.size()));
    // Groups without spin are in none of the three lists below, so they keep the 0 set here.
    std::vector<double> mg(static_cast<std::size_t>(n) + 1, 0.0);
    for (long long a = 0; a < nHalf; ++a)
        for (long long b = 0; b < nOne; ++b)
            for (long long c = 0; c < nThree; ++c) {
                // Each counter is a number whose digits are the groups' steps down from their
                // highest m, the first group changing fastest. For a = 2 and two spins 1/2 the
                // digits are 0 and 1, so m is 1/2 and -1/2.
                long long digits = a;
                for (int g : half) {
                    mg[g] = 0.5 - static_cast<double>(digits % 2);
                    digits /= 2;
                }
                digits = b;
                for (int g : one) {
                    mg[g] = 1.0 - static_cast<double>(digits % 3);
                    digits /= 3;
                }
                digits = c;
                for (int g : threeHalves) {
                    mg[g] = 1.5 - static_cast<double>(digits % 4);
                    digits /= 4;
                }
                double F[kMaxSpecies + 1] = {};
                for (int g = 1; g <= n; ++g) {
                    int sp = sys.species[g];
                    if (sp >= 1 && sp <= kMaxSpecies)
                        F[sp] += mg[g];
                }
                long long block = 1, stride = 1;
                for (int i = 1; i <= kMaxSpecies; ++i) {
                    // Steps of this species' total m below its maximum. For three spins 1/2 with F
                    // = 0.5 it is (4 - 1 - 1) / 2 = 1. A value out of range means that a group's
                    // spin does not fit its species.
                    long long d = std::llround((s.mult[i] - 1 - 2 * F[i]) / 2);
                    if (d < 0 || d >= s.mult[i])
                        return false;
                    block += d * stride;
                    stride *= s.mult[i];
                }
                Block& target = s.blocks[static_cast<std::size_t>(block)];
                if (target.filled >= target.dim)
                    return false;  // the counts and the spins disagree
                long long f = target.first + target.filled++;
                for (int g = 1; g <= n; ++g)
                    s.mAt(f, g) = mg[g];
            }
    return true;
}

}  // namespace

// Returns 0 or a negative code, after writing a message for each failure. A failure in a later
// pass leaves in lines what was collected until then. energies is indexed by function number from
// 1, and each pass writes over the values of the one before.
int beregn(const SpinSystem& sys, double ratio, double amin, std::vector<CalcLine>& lines,
           std::vector<double>& energies)
{
    lines.clear();
    const int N = sys.nGroups;
    if (N == 0)
        return 0;
    try {
        const Limits& L = gLimits;
        const int ld = L.Dim_1;
        // Both matrices are stored by columns with the fixed stride ld, whatever the size of the
        // block. The tests against Dim_1, Dim_2 and Dim_7 below keep the blocks, eigenvectors and
        // energies inside these buffers.
        std::vector<double> H(static_cast<std::size_t>(ld) * ld), U(H.size());
        std::vector<double> vectors(static_cast<std::size_t>(L.Dim_2) + 1);
        energies.assign(static_cast<std::size_t>(L.Dim_7) + 1, 0.0);
        std::vector<int> compositeGroups;
        for (int g = 1; g <= N; ++g)
            if (sys.composite[g] == 2)
                compositeGroups.push_back(g);
        // A composite group of equivalent nuclei is taken by its total spin, one sub-spectrum
        // each: two spin-1/2 nuclei as I = 1 and I = 0, three as I = 3/2 and I = 1/2, the latter
        // weighted twice (of the eight states, four are I = 3/2 and two pairs I = 1/2).
        const long long nSub = pow_ii(2, static_cast<long long>(compositeGroups.size()));
        long long lineCounter = 0;
        double total = 0.0;
        // The threshold is narrowed to float and compared as such: 0.1 becomes slightly more than
        // 0.1, so a line of exactly 0.1 is dropped.
        const float amin32 = static_cast<float>(amin);
        for (long long sub = 1; sub <= nSub; ++sub) {
            SubSpectrum s(sys);
            s.spin2.assign(static_cast<std::size_t>(N) + 1, 0);
            double weight = 1.0;
            for (int g = 1; g <= N; ++g)
                s.spin2[g] = sys.twiceSpin[g];
            // Bit j of sub - 1 puts composite group j in its lower spin state. With 2I of 3 and 2,
            // pass 2 lowers only the first group, to 1, and since 1 * 3 = 3 its weight doubles.
            for (std::size_t j = 0; j < compositeGroups.size(); ++j) {
                int g = compositeGroups[j];
                if (((sub - 1) >> j) & 1) {
                    s.spin2[g] = sys.twiceSpin[g] - 2;
                    if (s.spin2[g] * sys.twiceSpin[g] == 3)
                        weight *= 2;
                }
            }
            init(s);
            // Has to come before layBlocks, which allocates one entry per block.
            if (s.nmat > L.Dim_6) {
                typeln(format("\nThe number of matrices is %lld. The maximum is %d. Adjust Dim_6.\n", s.nmat, L.Dim_6));
                typeln("Calculation terminated\n");
                return -1106;
            }
            nummer(s);
            layBlocks(s);
            if (s.largest > L.Dim_1) {
                typeln(format("\nThe biggest matrix is %lld x %lld. The maximum is %d x %d. Adjust Dim_1\n", s.largest,
                              s.largest, L.Dim_1, L.Dim_1));
                typeln("Calculation terminated\n");
                return -1101;
            }
            if (s.squares > L.Dim_2) {
                typeln(format("\nThe number of matrix elements is %lld. The maximum is %d. Adjust Dim_2.\n", s.squares,
                              L.Dim_2));
                typeln("Calculation terminated\n");
                return -1102;
            }
            if (s.functions > L.Dim_7) {
                typeln(format("\nThe number of wave functions is %lld. The maximum is %d. Adjust Dim_7.\n", s.functions,
                              L.Dim_7));
                typeln("Calculation terminated\n");
                return -1107;
            }
            if (s.functions == 0)
                continue;  // every proton group in its spin-0 state: nothing to observe
            if (!wave(s)) {
                typeln("Data error.\n");
                return -1001;
            }

            // Hamiltonian blocks.
            for (long long b = 1; b <= s.nmat; ++b) {
                const Block& block = s.blocks[static_cast<std::size_t>(b)];
                const int n = static_cast<int>(block.dim);
                if (n == 0)
                    continue;
                const long long f0 = block.first;
                auto h = [&](int i, int j) -> double& { return H[(i - 1) + static_cast<std::size_t>(j - 1) * ld]; };
                auto u = [&](int i, int j) -> double& { return U[(i - 1) + static_cast<std::size_t>(j - 1) * ld]; };
                double trace = 0.0, norm = 0.0;
                for (int i = 1; i <= n; ++i) {
                    long long f = f0 + i - 1;
                    double e = 0.0;
                    for (int g = 1; g <= N; ++g) {
                        double mg = s.mAt(f, g);
                        e += sys.shift[g] * mg + sys.quad[g] / 2 * mg * mg;
                        // Each pair is counted once, with the lower group number as the first
                        // argument. The off-diagonal elements below pass the higher one first, so
                        // the argument order must not be swapped without checking j and d.
                        for (int k = g + 1; k <= N; ++k)
                            e += (sys.j(g, k) + 2 * sys.d(g, k)) * mg * s.mAt(f, k);
                    }
                    h(i, i) = e;
                    trace += e;
                }
                for (int j = 2; j <= n; ++j)
                    for (int i = 1; i < j; ++i) {
                        long long fi = f0 + i - 1, fj = f0 + j - 1;
                        double factor = 0.0;
                        int first = 0, second = 0;
                        bool zero = false;
                        // Coupling mixes two states only by a flip-flop: two groups, each moved by one unit of m. Any
                        // other difference leaves the element zero.
                        for (int g = 1; g <= N && !zero; ++g) {
                            double a = s.mAt(fi, g), c = s.mAt(fj, g);
                            if (a == c)
                                continue;
                            // True when m differs by more than one unit: 1 and -1 give -0.5, 3/2
                            // and -1/2 give -0.25, while the allowed 1/2 and -1/2 give 0.25.
                            if (a * c + 0.5 < 0)
                                zero = true;
                            else if (first == 0)
                                first = g;
                            else if (second == 0)
                                second = g;
                            else
                                zero = true;
                        }
                        // All functions of a block have the same total m per species, so two
                        // groups that each differ by one unit move in opposite directions. For two
                        // spins 1/2 both roots are sqrt(0.75 + 0.25) = 1.
                        if (!zero && second != 0) {
                            factor = std::sqrt(s.iip1[first] - s.mAt(fi, first) * s.mAt(fj, first)) *
                                std::sqrt(s.iip1[second] - s.mAt(fi, second) * s.mAt(fj, second));
                        }
                        double value = 0.0;
                        // An allowed pair has a factor of at least 1 and any other has 0, so 0.5
                        // merely separates the two.
                        if (factor >= 0.5)
                            value = factor * (sys.j(second, first) - sys.d(second, first));
                        h(i, j) = h(j, i) = value;
                        // Sum of the squares of all elements, each off-diagonal one counted twice
                        // for its mirror image. Diagonalisation must preserve it, which is checked
                        // below.
                        norm += 2 * value * value;
                    }
                // The block's mean is taken off the diagonal before it is diagonalised, so the solver works with small
                // numbers; each energy gets it back below.
                const double mean = trace / n;
                for (int i = 1; i <= n; ++i) {
                    h(i, i) -= mean;
                    norm += h(i, i) * h(i, i);
                }
                // From here on the diagonal of H is read as the eigenvalues and the columns of U
                // as their eigenvectors.
                matrix(H.data(), U.data(), n, ld);
                // The sign of the size tells order whether the system has symmetry.
                if (n > 1)
                    order(H.data(), U.data(), sys.symmetry ? -n : n, ld);
                double sum = 0.0, squares = 0.0;
                for (int i = 1; i <= n; ++i) {
                    energies[static_cast<std::size_t>(f0 + i - 1)] = mean + h(i, i);
                    sum += h(i, i);
                    squares += h(i, i) * h(i, i);
                }
                // With the mean removed the eigenvalues must add up to about 0. A deviation here
                // or in the squares only gives a warning, and the calculation goes on.
                if (std::fabs(sum) > static_cast<double>(0.001f))
                    typeln(format("Warning: Diagonalization changed trace of matrix %lld by %14.7f\n", b, sum));
                if (std::fabs(squares - norm) > static_cast<double>(0.01f))
                    typeln(format("Warning: Diagonalization changed norm square of matrix %lld by %14.7f\n", b,
                                  squares - norm));
                // Packed with stride n instead of ld, as v1 and v2 expect when they read the
                // values back.
                for (int j = 1; j <= n; ++j)
                    for (int i = 1; i <= n; ++i)
                        vectors[static_cast<std::size_t>(block.offset + (i - 1) + static_cast<long long>(j - 1) * n)] =
                            u(i, j);
            }

            // Transitions of the observed species between neighbouring blocks.
            const int mult1 = s.mult[1];
            for (long long b = 2; b <= s.nmat; ++b) {
                // Neighbours differ by one unit of species 1 only within a run of mult1 blocks.
                // With mult1 = 3 and 6 blocks, block 4 starts a new run, which leaves the pairs
                // 1-2, 2-3, 4-5 and 5-6. A mult1 of 1 needs its own test, as b % 1 is never 1.
                if (mult1 <= 1 || b % mult1 == 1)
                    continue;
                const Block& upper = s.blocks[static_cast<std::size_t>(b - 1)];
                const Block& lower = s.blocks[static_cast<std::size_t>(b)];
                const long long n1 = upper.dim, n2 = lower.dim;
                if (n1 == 0 || n2 == 0)
                    continue;
                auto v1 = [&](long long r, long long a) {
                    return vectors[static_cast<std::size_t>(upper.offset + (r - 1) + (a - 1) * n1)];
                };
                auto v2 = [&](long long t, long long c) {
                    return vectors[static_cast<std::size_t>(lower.offset + (t - 1) + (c - 1) * n2)];
                };
                // T = L U: the lowering operator applied to the lower block's eigenvectors.
                std::vector<double> Lop(static_cast<std::size_t>(n1 * n2), 0.0);
                for (long long r = 1; r <= n1; ++r)
                    for (long long t = 1; t <= n2; ++t) {
                        double value = 0.0;
                        // The upper block's total m is one unit higher, so if no group is lower
                        // there, exactly one group differs, by one unit. Its element is
                        // sqrt(I(I+1) - m m'): 1 for a spin 1/2, sqrt(2) for a spin 1.
                        for (int g = 1; g <= N; ++g) {
                            double mr = s.mAt(upper.first + r - 1, g), mc = s.mAt(lower.first + t - 1, g);
                            if (mr < mc) {
                                value = 0.0;
                                break;
                            }
                            if (mr > mc)
                                value = std::sqrt(s.iip1[g] - mr * mc);
                        }
                        Lop[static_cast<std::size_t>((r - 1) + (t - 1) * n1)] = value;
                    }
                std::vector<double> T(static_cast<std::size_t>(n1 * n2), 0.0);
                for (long long c = 1; c <= n2; ++c)
                    for (long long t = 1; t <= n2; ++t) {
                        double w = v2(t, c);
                        if (w == 0.0)
                            continue;
                        for (long long r = 1; r <= n1; ++r)
                            T[static_cast<std::size_t>((r - 1) + (c - 1) * n1)] +=
                                Lop[static_cast<std::size_t>((r - 1) + (t - 1) * n1)] * w;
                    }
                for (long long a = 1; a <= n1; ++a)
                    for (long long c = 1; c <= n2; ++c) {
                        // Counts every transition, also the weak ones dropped below, and runs on
                        // through all passes, so the numbers of the kept lines can have gaps.
                        ++lineCounter;
                        double amplitude = 0.0;
                        for (long long r = 1; r <= n1; ++r)
                            amplitude += v1(r, a) * T[static_cast<std::size_t>((r - 1) + (c - 1) * n1)];
                        double intensity = amplitude * amplitude * weight;
                        // Added before the threshold test, so dropping weak lines does not raise
                        // the scaled intensity of the others.
                        total += intensity;
                        // The eigenvalue difference in the units of the shifts, divided by ratio.
                        // A single spin 1/2 has energies of plus and minus half its shift, so its
                        // line lies at shift / ratio.
                        double frequency = (energies[static_cast<std::size_t>(upper.first + a - 1)] -
                                            energies[static_cast<std::size_t>(lower.first + c - 1)]) /
                            ratio;
                        bool antisymmetric = false;
                        // Judged by the lower block's eigenvector: components such as 0.707 and
                        // -0.707 cancel to 0. The mark travels as a negative line number.
                        if (sys.symmetry) {
                            double sum = 0.0;
                            for (long long t = 1; t <= n2; ++t)
                                sum += v2(t, c);
                            antisymmetric = std::fabs(sum) < static_cast<double>(1e-4f);
                        }
                        // Compares the weighted intensity before the scaling to observedSpins.
                        if (intensity < static_cast<double>(amin32))
                            continue;
                        if (static_cast<long long>(lines.size()) + 1 > L.Dim_3) {
                            typeln(format("\n%sSTORAGE full, increase Dim_3\n", "    "));
                            return -1103;
                        }
                        int number = static_cast<int>(std::min<long long>(lineCounter, 2147483647LL));
                        lines.push_back({antisymmetric ? -number : number, frequency, intensity, 0.0});
                    }
            }
        }

        // Ascending frequency, the earliest of equal lines first.
        for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
            std::size_t best = i;
            for (std::size_t k = i + 1; k < lines.size(); ++k)
                if (lines[k].frequency < lines[best].frequency)
                    best = k;
            if (best != i)
                std::swap(lines[i], lines[best]);
        }
        // Scales the sum over all transitions to observedSpins: with a total of 4 and
        // observedSpins 2, a line of 1 becomes 0.5. Without any transition the total is 0 and the
        // division is skipped.
        if (total > 0.0)
            for (CalcLine& line : lines)
                line.intensity *= sys.observedSpins / total;
        typeln(format("%s%d lines in spectrum\n", "    ", static_cast<int>(lines.size())));
        typeln(format("%sThe spectrum of the %c isotopes:\n\n", "    ", sys.observed));
        if (sys.irradiated != ' ')
            typeln(format("%sThe spectrum of the %c isotopes:\n\n", "    ", sys.irradiated));
        // Writes only the heading of the table; the lines themselves go back through the lines
        // argument.
        typeln(format("%sOrdered lines:\n", "    "));
        typeln("\n");
        typeln(format("%s    Line   Calc Freq   Inten\n", "    "));
        typeln("\n");
        if (sys.symmetry) {
            typeln("\n");
            typeln(format("%sThe lines marked * are antisymmetric\n", "    "));
        }
        return 0;
    } catch (...) {
        // The simulator's report says so, and its code reaches the caller.
        typeln("Data error.\n");
        return -1001;
    }
}

}  // namespace Lorimel
