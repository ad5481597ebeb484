// Exchange object classes read and written by their own attribute readers and writers: a page of
// arrows with most of their values set, in both forms.
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "XMLDataSink.h"
#include "ZVXArrow.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXMLParser.h"
#include "ZVXObjectFactory.h"
#include "ZVXPage.h"
#include "ZVXStandardRegistry.h"

namespace {

std::unique_ptr<ZVXObject> MakeArrows(int count)
{
    auto page = std::make_unique<ZVXPage>(1);
    for (int i = 0; i < count; ++i) {
        auto* arrow = new ZVXArrow(i + 2);
        arrow->ArrowheadType = kZVXArrowHeadType_Solid;
        arrow->ArrowheadHead = kZVXArrowHeadPosition_Full;
        arrow->ArrowheadTail = kZVXArrowHeadPosition_HalfLeft;
        arrow->HeadSize = static_cast<std::int16_t>(1000 + i % 7);
        arrow->ArrowheadCenterSize = 875;
        arrow->ArrowheadWidth = 250;
        arrow->AngularSize = 900;
        arrow->ArrowShaftSpacing = 30;
        arrow->NoGo = kZVXNoGoType_Cross;
        arrow->Head3D.value = {65536 * i, 65536, 0};
        arrow->Head3D.present = true;
        arrow->Tail3D.value = {0, 65536 * i, 0};
        arrow->Tail3D.present = true;
        page->AddChild(arrow);
    }
    return page;
}

std::string WriteBinary(const ZVXObject& object)
{
    std::ostringstream out;
    ZVXostream sink(out);
    object.WriteTo(sink);
    return out.str();
}

std::string WriteXML(const ZVXObject& object)
{
    std::ostringstream out;
    XMLDataSink sink(out);
    object.XMLWrite(sink);
    return out.str();
}

void BM_WriteArrowsBinary(benchmark::State& state)
{
    const auto page = MakeArrows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBinary(*page));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteArrowsBinary)->Arg(1000);

void BM_ReadArrowsBinary(benchmark::State& state)
{
    const std::string bytes = WriteBinary(*MakeArrows(static_cast<int>(state.range(0))));
    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    for (auto _ : state) {
        ZVXMemorySource source(bytes.data(), bytes.size());
        std::unique_ptr<ZVXObject> tree(factory.ReadOneObject(source));
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadArrowsBinary)->Arg(1000);

void BM_WriteArrowsXML(benchmark::State& state)
{
    const auto page = MakeArrows(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteXML(*page));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteArrowsXML)->Arg(1000);

void BM_ReadArrowsXML(benchmark::State& state)
{
    const std::string text = WriteXML(*MakeArrows(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        ZVXMLParser parser;
        if (parser.parseString(text.c_str()) != 1)
            state.SkipWithError("parse failed");
        std::unique_ptr<ZVXObject> root(parser.TakeRoot());
        benchmark::DoNotOptimize(root.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadArrowsXML)->Arg(1000);

}  // namespace
