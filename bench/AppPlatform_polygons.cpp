// Boolean operations and offsetting of object outlines. The boolean operation compares every
// edge with every other and restarts for each crossing, so its time grows with the square of
// the points: outlines of tens of points should stay well under a millisecond.
#include "CwPoly.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A star of n points (a ring of crossings with a square), radius 100 about (cx, cy).
CwPoly Star(int n, double cx, double cy)
{
    CwPoly star;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * i / n;
        const double r = i % 2 ? 60 : 100;
        star.points.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle), 0.0);
    }
    return star;
}

void BM_PolyBoolean(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CwPoly a = Star(n, 0, 0);
    const CwPoly b = Star(n, 40, 20);
    for (auto _ : state) {
        std::vector<CwPoly::Contour> result;
        PolyBoolean(a, b, CwPoly::kUnion, result);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PolyBoolean)->Arg(10)->Arg(40)->Arg(160);

void BM_Outset(benchmark::State& state)
{
    const CwPoly star = Star(static_cast<int>(state.range(0)), 0, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(star.Outset(3));
}
BENCHMARK(BM_Outset)->Arg(40)->Arg(1000);

}  // namespace
