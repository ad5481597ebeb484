// Binary exchange trees: writing and reading a page of fragments with raw node attributes.
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXObjectFactory.h"
#include "ZVXUnknownObject.h"

namespace {

std::unique_ptr<ZVXObject> MakePage(int fragments, int nodesPerFragment)
{
    auto page = std::make_unique<ZVXUnknownObject>(kZVXObj_Page, 1);
    std::int32_t id = 2;
    for (int f = 0; f < fragments; ++f) {
        auto* fragment = page->AddChild(std::make_unique<ZVXUnknownObject>(kZVXObj_Fragment, id++));
        for (int n = 0; n < nodesPerFragment; ++n) {
            auto* node = fragment->AddChild(std::make_unique<ZVXUnknownObject>(kZVXObj_Node, id++));
            node->AddAttribute(0x0200, new std::uint8_t[8]{0, 0, 1, 0, 0, 0, 2, 0}, 8);
            node->AddAttribute(0x0402, new std::uint8_t[2]{6, 0}, 2);
        }
    }
    return page;
}

std::string Write(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

void BM_WriteTree(benchmark::State& state)
{
    const auto page = MakePage(static_cast<int>(state.range(0)), 20);
    for (auto _ : state)
        benchmark::DoNotOptimize(Write(*page));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 20);
}
BENCHMARK(BM_WriteTree)->Arg(10)->Arg(100);

void BM_ReadTree(benchmark::State& state)
{
    const std::string bytes = Write(*MakePage(static_cast<int>(state.range(0)), 20));
    const ZVXObjectFactory factory;
    for (auto _ : state) {
        std::istringstream in(bytes);
        ZVXistream source(in);
        std::unique_ptr<ZVXObject> tree(factory.ReadOneObject(source));
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadTree)->Arg(10)->Arg(100);

}  // namespace
