// MDL records into the chemistry core through the exchange tree, per record of the MDL set
// (bench/data/mdl_set.sdf, 247 V2000 records): the record read into a tree, the tree read into a
// core molecule, and the whole road with the molecule's rings, aromaticity and stereo perceived.
// tools/fixtures/time_rdkit_identity.py times the reference toolkit's default read of the same
// records.

#include "BenchSupport.h"

#include "ZVXDocument.h"
#include "ZVXObject.h"
#include "ZvxToVrMolecule.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"
#include "vrErr.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPerceivedAromaticity.h"
#include "vrPerceivedStereo.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"
#include "vrServices.h"
#include "vrStereo.h"
#include "vrSymmetry.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <istream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace {

const std::vector<std::string>& Records()
{
    static const std::vector<std::string> records = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        vrEnsureElementTable();
        vrInstallRingPerception();
        vrInstallAromaticityPerception();
        vrInstallDrawnStereoPerception();
        vrInstallSymmetryPerception();
        vrInstallStereoPerception();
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

std::unique_ptr<ZVXDocument> Tree(const std::string& record)
{
    RecordBuffer buffer(record);
    std::istream stream(&buffer);
    istreamTracker in(stream, '\n');
    MDLMolFile molfile(true);
    molfile.ParseMolFile(in);
    std::unique_ptr<ZVXObject> tree(molfile.MakeDocument());
    auto* document = dynamic_cast<ZVXDocument*>(tree.get());
    if (!document)
        throw std::runtime_error("a record gave no document");
    tree.release();
    return std::unique_ptr<ZVXDocument>(document);
}

std::unique_ptr<vrMolecule> Core(const ZVXDocument& document)
{
    vrErr* error = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> s(
        ZvxToVrMolecule(&document, nullptr, nullptr, ZvxToVrOptions::kLenient, nullptr, &error));
    delete error;
    if (!s || s->IsRxn())
        throw std::runtime_error("a record gave no molecule");
    return std::unique_ptr<vrMolecule>(static_cast<vrMolecule*>(s.release()));
}

void RecordToTree(benchmark::State& state)
{
    const auto& records = Records();
    for (auto _ : state)
        for (const std::string& record : records)
            benchmark::DoNotOptimize(Tree(record).get());
    PerItemCounters(state, "record", records.size());
}

void TreeToCore(benchmark::State& state)
{
    std::vector<std::unique_ptr<ZVXDocument>> trees;
    for (const std::string& record : Records())
        trees.push_back(Tree(record));
    for (auto _ : state)
        for (const auto& tree : trees)
            benchmark::DoNotOptimize(Core(*tree).get());
    PerItemCounters(state, "record", trees.size());
}

// The whole road: what a reader of the file has in hand before it asks anything of its own.
void RecordToPerceivedCore(benchmark::State& state)
{
    const auto& records = Records();
    for (auto _ : state)
        for (const std::string& record : records) {
            const std::unique_ptr<vrMolecule> mol = Core(*Tree(record));
            mol->GetRingInfo(vrRingInfo::kPerceiveAll);
            mol->GetCyclicallyAlternatingBonds(true);
            benchmark::DoNotOptimize(mol->GetStereo());
        }
    PerItemCounters(state, "record", records.size());
}

}  // namespace

BENCHMARK(RecordToTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(TreeToCore)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordToPerceivedCore)->Unit(benchmark::kMicrosecond);
