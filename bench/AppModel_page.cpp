// The page's registry at 10,000 and 100,000 objects: adding (id, index, the three collections),
// looking up by id, detaching and killing (the objects are made and freed outside the timing). The time per object
// ("items per second") at 100,000 objects should stay within twice that at 10,000.

#include "AppModelTestBed.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace testbed;

namespace {

// A document with one page holding n objects, made as a reader makes them (undo suspended).
struct FilledPage {
    explicit FilledPage(std::int64_t n)
        : document(std::make_unique<TestDocument>())
        , page(document->NewPage())
    {
        UndoDisabler quiet(document.get());
        objects.reserve(static_cast<std::size_t>(n));
        for (std::int64_t i = 0; i < n; ++i)
            objects.push_back(Make<TestObject>(page));
    }
    std::unique_ptr<TestDocument> document;
    Page& page;
    std::vector<TestObject*> objects;
};

void BM_PageAdd(benchmark::State& state)
{
    TestServices services;
    for (auto _ : state) {
        state.PauseTiming();
        auto document = std::make_unique<TestDocument>();
        Page& page = document->NewPage();
        auto quiet = std::make_unique<UndoDisabler>(document.get());
        // Made beforehand: the allocator's work is not the page's.
        std::vector<TestObject*> objects;
        for (std::int64_t i = 0; i < state.range(0); ++i)
            objects.push_back(new TestObject(&page));
        state.ResumeTiming();
        for (TestObject* object : objects)
            page.AddObject(object, -1);
        state.PauseTiming();
        quiet.reset();
        document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PageLookUp(benchmark::State& state)
{
    TestServices services;
    FilledPage filled(state.range(0));
    for (auto _ : state)
        for (const TestObject* object : filled.objects)
            benchmark::DoNotOptimize(filled.page.GetObjectByID(object->GetID()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PageRemove(benchmark::State& state)
{
    TestServices services;
    for (auto _ : state) {
        state.PauseTiming();
        FilledPage filled(state.range(0));
        state.ResumeTiming();
        for (TestObject* object : filled.objects)
            filled.page.RemoveObject(object);
        state.PauseTiming();
        for (TestObject* object : filled.objects)
            delete object;
        filled.document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PageKill(benchmark::State& state)
{
    TestServices services;
    for (auto _ : state) {
        state.PauseTiming();
        FilledPage filled(state.range(0));
        state.ResumeTiming();
        filled.page.KillAllObjects();
        state.PauseTiming();
        filled.document.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_PageAdd)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageLookUp)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageRemove)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageKill)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
