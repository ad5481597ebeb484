// SD reading over the fixed V2000 set of 247 records (bench/data/mdl_set.sdf): ReadNext to the
// end, with the exchange tree of each molecule asked for, as an import does. Times are per set;
// per_record gives the time per record.
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "ZVXObject.h"
#include "ffMDLSDFile.h"
#include "qkPeriodicTable.h"

#include "BenchSupport.h"

namespace {

const std::string& SetText()
{
    static const std::string text = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        std::ifstream in = OpenSourceFile("bench/data/mdl_set.sdf");
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }();
    return text;
}

void BM_SDReadNextWithTrees(benchmark::State& state)
{
    const std::string& text = SetText();
    int records = 0;
    for (auto _ : state) {
        std::istringstream stream(text);
        MDLSDFileReader reader(stream, true);
        for (int code; (code = reader.ReadNext()) != MDLSDFileReader::kEnd;)
            if (code == MDLSDFileReader::kMolecule)
                benchmark::DoNotOptimize(reader.GetLastZVX());
        records = reader.GetMoleculeCount();
    }
    PerItemCounters(state, "record", static_cast<std::size_t>(records));
}
BENCHMARK(BM_SDReadNextWithTrees)->Unit(benchmark::kMicrosecond);

}  // namespace
