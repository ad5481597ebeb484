// Set copies, algebra and walks. Copying a set of at most 256 indices must not allocate (the
// "allocs" counter), and work on sparse large sets must follow the occupied words, not the size.

#include "vrSet.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>

// Allocations are counted at the C allocator, which the program's global operator new uses:
// this binary interposes malloc and hands every request on to the C library's own.
namespace {
std::atomic<long> g_allocations{0};
}

extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* malloc(std::size_t size)
{
    ++g_allocations;
    return __libc_malloc(size);
}

namespace {

// Every third index of a set of the given size.
vrSet Spread(int size, int step = 3, int offset = 0)
{
    vrSet s(size);
    for (int i = offset; i < size; i += step)
        s.SetMem(i);
    return s;
}

void ReportAllocations(benchmark::State& state, long before)
{
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

void BM_Copy(benchmark::State& state)
{
    vrSet s = Spread(static_cast<int>(state.range(0)));
    long before = g_allocations;
    for (auto _ : state) {
        vrSet copy(s);
        benchmark::DoNotOptimize(copy);
    }
    ReportAllocations(state, before);
}

void BM_Union(benchmark::State& state)
{
    int size = static_cast<int>(state.range(0));
    vrSet a = Spread(size, 3, 0), b = Spread(size, 3, 1);
    long before = g_allocations;
    for (auto _ : state) {
        vrSet u = a + b;
        benchmark::DoNotOptimize(u);
    }
    ReportAllocations(state, before);
}

void BM_Intersection(benchmark::State& state)
{
    int size = static_cast<int>(state.range(0));
    vrSet a = Spread(size, 2), b = Spread(size, 3);
    for (auto _ : state) {
        vrSet i = a;
        i &= b;
        benchmark::DoNotOptimize(i);
    }
}

void BM_NextMemWalk(benchmark::State& state)
{
    vrSet s = Spread(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int n = 0;
        for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// Sets of the largest size holding a few low members: union, difference and walks follow the
// occupied words, not the size.
void BM_SparseLargeAlgebraAndWalk(benchmark::State& state)
{
    vrSet a(vrSet::m_limitOnSetAccess), b(vrSet::m_limitOnSetAccess);
    for (int i = 0; i < state.range(0); ++i) {
        a.SetMem(i * 2);
        b.SetMem(i * 2 + 1);
    }
    for (auto _ : state) {
        a += b;
        int n = 0;
        for (int m = a.NextMem(-1); m >= 0; m = a.NextMem(m))
            ++n;
        a -= b;
        benchmark::DoNotOptimize(n);
    }
}

}  // namespace

BENCHMARK(BM_Copy)->Arg(64)->Arg(256)->Arg(5000);
BENCHMARK(BM_Union)->Arg(64)->Arg(256)->Arg(5000);
BENCHMARK(BM_Intersection)->Arg(64)->Arg(256)->Arg(5000);
BENCHMARK(BM_NextMemWalk)->Arg(64)->Arg(256)->Arg(5000);
BENCHMARK(BM_SparseLargeAlgebraAndWalk)->Arg(4)->Arg(64)->Arg(1024);
