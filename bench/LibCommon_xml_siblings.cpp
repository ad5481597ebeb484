// Reading XML whose elements have many siblings: the document tree alone (CXmlDoc::Open) and a
// CML file of one molecule with n atoms and n - 1 bonds (CMLFile). Both must grow linearly with
// n; the complexity line of each family shows the fitted order.
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "CXmlDoc.h"
#include "ZVXObject.h"
#include "ffReadCML.h"
#include "qkPeriodicTable.h"

namespace {

std::string Siblings(long count)
{
    std::string text = "<list>\n";
    for (long i = 0; i < count; ++i)
        text += "<item n=\"" + std::to_string(i) + "\"/>\n";
    return text + "</list>\n";
}

std::string ChainCML(long atoms)
{
    std::string text = "<cml><molecule id=\"m1\"><atomArray>\n";
    for (long i = 1; i <= atoms; ++i)
        text +=
            "<atom id=\"a" + std::to_string(i) + "\" elementType=\"C\" x2=\"" + std::to_string(i) + "\" y2=\"0\"/>\n";
    text += "</atomArray><bondArray>\n";
    for (long i = 1; i < atoms; ++i)
        text += "<bond atomRefs2=\"a" + std::to_string(i) + " a" + std::to_string(i + 1) + "\" order=\"1\"/>\n";
    return text + "</bondArray></molecule></cml>\n";
}

void BM_XmlTreeSiblings(benchmark::State& state)
{
    const std::string text = Siblings(state.range(0));
    for (auto _ : state) {
        std::istringstream in(text);
        CXmlDoc document;
        if (!document.Open(in))
            state.SkipWithError("the document did not open");
        benchmark::DoNotOptimize(document.Root());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_XmlTreeSiblings)->RangeMultiplier(4)->Range(1 << 12, 1 << 18)->Unit(benchmark::kMillisecond)->Complexity();

void BM_CMLAtoms(benchmark::State& state)
{
    qk::qkPeriodicTable::m_defaultTable.LoadDefault();
    const std::string text = ChainCML(state.range(0));
    for (auto _ : state) {
        std::istringstream in(text);
        const CMLFile file(in);
        const std::unique_ptr<ZVXObject> tree(file.MakeDocument());
        benchmark::DoNotOptimize(tree.get());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_CMLAtoms)->RangeMultiplier(4)->Range(1 << 10, 1 << 16)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
