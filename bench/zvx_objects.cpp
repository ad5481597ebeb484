// Exchange object classes read and written by their own attribute readers and writers, in both
// forms: a page of arrows with most of their values set, and a fragment of atoms with the
// attributes a drawn structure gives them (position, element, hydrogens, charge, stereo).
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "XMLDataSink.h"
#include "ZVXArrow.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXMLParser.h"
#include "ZVXNode.h"
#include "ZVXObjectFactory.h"
#include "ZVXPage.h"
#include "ZVXStandardRegistry.h"

namespace {

// Builds a page with id 1 holding arrows with ids 2 to count + 1, their values depending only on
// the index. `count` must not exceed 32768: from index 32768 on, 65536 * i no longer fits a 32-bit
// int.
std::unique_ptr<ZVXObject> MakeArrows(int count)
{
    auto page = std::make_unique<ZVXPage>(1);
    for (int i = 0; i < count; ++i) {
        // The arrow's ownership is handed over in this call; the pointer that comes back serves
        // only to fill in the values.
        auto* arrow = page->AddChild(std::make_unique<ZVXArrow>(i + 2));
        arrow->ArrowheadType = kZVXArrowHeadType_Solid;
        arrow->ArrowheadHead = kZVXArrowHeadPosition_Full;
        arrow->ArrowheadTail = kZVXArrowHeadPosition_HalfLeft;
        // Runs through 1000 to 1006, so neighbouring arrows differ: index 9 gets 1002.
        arrow->HeadSize = static_cast<std::int16_t>(1000 + i % 7);
        arrow->ArrowheadCenterSize = 875;
        arrow->ArrowheadWidth = 250;
        arrow->AngularSize = 900;
        arrow->ArrowShaftSpacing = 30;
        arrow->NoGo = kZVXNoGoType_Cross;
        // The points are assigned directly, so each `present` flag is set by hand beside its
        // value. Index 3 gives a head at (196608, 65536, 0) and a tail at (0, 196608, 0); index 0
        // has an all-zero tail that is still marked present.
        arrow->Head3D.value = {65536 * i, 65536, 0};
        arrow->Head3D.present = true;
        arrow->Tail3D.value = {0, 65536 * i, 0};
        arrow->Tail3D.present = true;
    }
    return page;
}

// The optional attributes come at different steps (5, 7, 11 and 13), so the nodes carry varied
// combinations. Index 1 has only position, z order and element, while index 35 is an oxygen with 2
// hydrogens, a charge of plus one unit and R stereo.
std::unique_ptr<ZVXObject> MakeNodes(int count)
{
    auto fragment = std::make_unique<ZVXFragment>(1);
    static const std::uint16_t kElements[] = {6, 6, 6, 7, 6, 8, 6, 6, 17, 6};
    for (int i = 0; i < count; ++i) {
        auto* node = fragment->AddChild(std::make_unique<ZVXNode>(i + 2));
        node->position2D.Set(ZVXPoint2D{65536 * (i % 40), 65536 * (i / 40)});
        // Starts at 1; the 16-bit cast would wrap to 0 at index 65535.
        node->zOrder.Set(static_cast<std::uint16_t>(i + 1));
        node->Element = kElements[i % 10];
        if (node->Element != 6)
            node->NumHydrogens = static_cast<std::uint16_t>(i % 3);
        if (i % 7 == 0)
            node->Charge = (i % 2 ? 1 : -1) * ZVXNode::kChargeUnit;
        if (i % 11 == 0)
            node->Isotope = 13;
        if (i % 5 == 0) {
            node->AS = i % 2 ? kZVXCIPAtom_R : kZVXCIPAtom_S;
            node->Geometry = kZVXAtomGeometry_Tetrahedral;
            node->EnhancedStereoType = kZVXEnhancedStereo_Or;
            node->EnhancedStereoGroupNum = 1;
        }
        if (i % 13 == 0)
            node->AtomNumber = std::to_string(i);
    }
    return fragment;
}

// Gives the bytes of one object tree with no document around it, which is what ReadOneObject takes
// back in ReadBinaryBench.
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

using Maker = std::unique_ptr<ZVXObject> (*)(int);

// The maker is a template argument, so each one gets its own instantiation. The tree is built
// once, untimed; a pass pays for a fresh stream and the returned string as well as for the
// writing.
template <Maker Make>
void WriteBinaryBench(benchmark::State& state)
{
    const auto tree = Make(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteBinary(*tree));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The tree from Make lives only until its bytes are written; the loop needs nothing but those
// bytes. Each pass opens a new source so that reading starts at the first byte again.
template <Maker Make>
void ReadBinaryBench(benchmark::State& state)
{
    const std::string bytes = WriteBinary(*Make(static_cast<int>(state.range(0))));
    ZVXObjectFactory factory;
    ZVXAddStandardFactories(factory);
    for (auto _ : state) {
        ZVXMemorySource source(bytes.data(), bytes.size());
        std::unique_ptr<ZVXObject> tree(factory.ReadOneObject(source));
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Maker Make>
void WriteXMLBench(benchmark::State& state)
{
    const auto tree = Make(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteXML(*tree));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Unlike the factory in ReadBinaryBench, the parser is built inside the loop, so its setup counts
// towards the time of each pass.
template <Maker Make>
void ReadXMLBench(benchmark::State& state)
{
    const std::string text = WriteXML(*Make(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        ZVXMLParser parser;
        // Only a result of 1 is taken as success; any other marks the run as failed.
        if (parser.parseString(text.c_str()) != 1)
            state.SkipWithError("parse failed");
        std::unique_ptr<ZVXObject> root(parser.TakeRoot());
        benchmark::DoNotOptimize(root.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// BENCHMARK names a run after the function it is given, so these wrappers make the reports show
// names such as BM_WriteArrowsBinary/1000.
void BM_WriteArrowsBinary(benchmark::State& state) { WriteBinaryBench<MakeArrows>(state); }
BENCHMARK(BM_WriteArrowsBinary)->Arg(1000);
void BM_ReadArrowsBinary(benchmark::State& state) { ReadBinaryBench<MakeArrows>(state); }
BENCHMARK(BM_ReadArrowsBinary)->Arg(1000);
void BM_WriteArrowsXML(benchmark::State& state) { WriteXMLBench<MakeArrows>(state); }
BENCHMARK(BM_WriteArrowsXML)->Arg(1000);
void BM_ReadArrowsXML(benchmark::State& state) { ReadXMLBench<MakeArrows>(state); }
BENCHMARK(BM_ReadArrowsXML)->Arg(1000);

// An item is a node here and an arrow above, so items per second compare the two forms of one kind
// of object.
void BM_WriteNodesBinary(benchmark::State& state) { WriteBinaryBench<MakeNodes>(state); }
BENCHMARK(BM_WriteNodesBinary)->Arg(1000);
void BM_ReadNodesBinary(benchmark::State& state) { ReadBinaryBench<MakeNodes>(state); }
BENCHMARK(BM_ReadNodesBinary)->Arg(1000);
void BM_WriteNodesXML(benchmark::State& state) { WriteXMLBench<MakeNodes>(state); }
BENCHMARK(BM_WriteNodesXML)->Arg(1000);
void BM_ReadNodesXML(benchmark::State& state) { ReadXMLBench<MakeNodes>(state); }
BENCHMARK(BM_ReadNodesXML)->Arg(1000);

}  // namespace
