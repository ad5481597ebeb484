// Exchange nodes read and written by their own attribute readers and writers: a fragment of atoms
// with the attributes a drawn structure gives them (position, element, hydrogens, charge, stereo),
// in both forms.
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"

namespace {

// Builds a fragment with id 1 holding `count` nodes with ids 2 to count + 1. The attributes depend
// only on the index, so the binary and the XML benchmarks work on equal trees.
std::unique_ptr<ZVXObject> MakeNodes(int count)
{
    auto fragment = std::make_unique<ZVXFragment>(1);
    static const std::uint16_t kElements[] = {6, 6, 6, 7, 6, 8, 6, 6, 17, 6};
    for (int i = 0; i < count; ++i) {
        auto* node = new ZVXNode(i + 2);
        // Rows of 40, one step being 65536: index 85 lies at x = 5 * 65536, y = 2 * 65536.
        node->position2D.Set(ZVXPoint2D{65536 * (i % 40), 65536 * (i / 40)});
        node->zOrder.Set(static_cast<std::uint16_t>(i + 1));
        node->Element = kElements[i % 10];
        // Only non-carbons state a hydrogen count: index 3 (nitrogen) gets 0, index 5 (oxygen)
        // gets 2.
        if (node->Element != 6)
            node->NumHydrogens = static_cast<std::uint16_t>(i % 3);
        // The sign follows the parity of the index: 0 and 14 get minus one unit, 7 gets plus one.
        if (i % 7 == 0)
            node->Charge = (i % 2 ? 1 : -1) * ZVXNode::kChargeUnit;
        if (i % 11 == 0)
            node->Isotope = 13;
        // Indices 0, 10, 20 get S and 5, 15, 25 get R; all of them share Or group 1.
        if (i % 5 == 0) {
            node->AS = i % 2 ? kZVXCIPAtom_R : kZVXCIPAtom_S;
            node->Geometry = kZVXAtomGeometry_Tetrahedral;
            node->EnhancedStereoType = kZVXEnhancedStereo_Or;
            node->EnhancedStereoGroupNum = 1;
        }
        if (i % 13 == 0)
            node->AtomNumber = std::to_string(i);
        fragment->AddChild(node);
    }
    return fragment;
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

void BM_WriteNodesBinary(benchmark::State& state)
{
    const auto nodes = MakeNodes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBinary(*nodes));
    // Counts the nodes but not the fragment: 1000 items a pass for Arg(1000).
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteNodesBinary)->Arg(1000);

void BM_ReadNodesBinary(benchmark::State& state)
{
    const std::string bytes = WriteBinary(*MakeNodes(static_cast<int>(state.range(0))));
    // Filled once before the loop, so registering the factories is not timed.
    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    for (auto _ : state) {
        ZVXMemorySource source(bytes.data(), bytes.size());
        // The tree is freed at the end of each pass with the timer running, so the figure covers
        // reading and destruction.
        std::unique_ptr<ZVXObject> tree(factory.ReadOneObject(source));
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadNodesBinary)->Arg(1000);

void BM_WriteNodesXML(benchmark::State& state)
{
    const auto nodes = MakeNodes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteXML(*nodes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteNodesXML)->Arg(1000);

void BM_ReadNodesXML(benchmark::State& state)
{
    const std::string text = WriteXML(*MakeNodes(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // A new parser for each pass, so its construction and destruction are timed too. `root` is
        // declared later and is therefore destroyed before the parser.
        ZVXMLParser parser;
        if (parser.parseString(text.c_str()) != 1)
            state.SkipWithError("parse failed");
        std::unique_ptr<ZVXObject> root(parser.TakeRoot());
        benchmark::DoNotOptimize(root.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadNodesXML)->Arg(1000);

}  // namespace
