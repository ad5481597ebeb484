// MDL reading over a fixed V2000 SD set of 247 records (bench/data/mdl_set.sdf: the two open SD
// files cdk2.sdf and first_200.props.sdf of the Debian package rdkit-data, joined): each record
// read with ParseMolFile alone, and read then converted into an exchange tree. Times are per
// set; per_record gives the time per record.
#include <fstream>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ZVXObject.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"

#include "BenchSupport.h"

namespace {

// The records of the set, each up to and without its "$$$$" line.
const std::vector<std::string>& Records()
{
    static const std::vector<std::string> records = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        std::ifstream in = OpenSourceFile("bench/data/mdl_set.sdf");
        std::vector<std::string> out;
        std::string record;
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, 4, "$$$$") == 0) {
                out.push_back(record);
                record.clear();
            } else {
                record += line + "\n";
            }
        }
        return out;
    }();
    return records;
}

// Reads a record in place: a string stream would copy each record into a block of its own,
// which is the benchmark's cost rather than the reader's.
class RecordBuffer : public std::streambuf {
public:
    explicit RecordBuffer(const std::string& record)
    {
        char* first = const_cast<char*>(record.data());
        setg(first, first, first + record.size());
    }
};

void BM_ParseMolFile(benchmark::State& state)
{
    const auto& records = Records();
    for (auto _ : state) {
        for (const std::string& record : records) {
            RecordBuffer buffer(record);
            std::istream stream(&buffer);
            istreamTracker in(stream, '\n');
            MDLMolFile molfile(true);
            molfile.ParseMolFile(in);
            benchmark::DoNotOptimize(molfile.atoms.data());
        }
    }
    PerItemCounters(state, "record", records.size());
}
BENCHMARK(BM_ParseMolFile)->Unit(benchmark::kMicrosecond);

void BM_ParseMolFileToTree(benchmark::State& state)
{
    const auto& records = Records();
    for (auto _ : state) {
        for (const std::string& record : records) {
            RecordBuffer buffer(record);
            std::istream stream(&buffer);
            istreamTracker in(stream, '\n');
            MDLMolFile molfile(true);
            molfile.ParseMolFile(in);
            std::unique_ptr<ZVXObject> tree(molfile.MakeDocument());
            benchmark::DoNotOptimize(tree.get());
        }
    }
    PerItemCounters(state, "record", records.size());
}
BENCHMARK(BM_ParseMolFileToTree)->Unit(benchmark::kMicrosecond);

}  // namespace
