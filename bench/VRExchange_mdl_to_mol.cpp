// MDL records into the chemistry core through the exchange tree, per record of the MDL set
// (bench/data/mdl_set.sdf, 247 V2000 records): the record read into a tree, the tree read into a
// core molecule, and the whole road with the molecule's rings, aromaticity and stereo perceived;
// and the whole road for a generated ladder and acene of 1,000 to 5,000 atoms, to show its growth.
// tools/fixtures/time_rdkit_identity.py times the reference toolkit's default read of the same
// records.

#include "BenchPerceptions.h"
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

#include <array>
#include <cstdio>
#include <fstream>
#include <istream>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

namespace {

// The element tables and the perceptions a read molecule is given, installed once.
void InstallPerceptions()
{
    static const bool installed = [] {
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
        benchsupport::InstallCorePerceptions();
        return true;
    }();
    (void)installed;
}

const std::vector<std::string>& Records()
{
    static const std::vector<std::string> records = [] {
        InstallPerceptions();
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

// Large records for the road's growth: a ladder (a row of four-membered rings) and an acene
// drawn with alternating single and double bonds, as a file gives it, of about 1,000, 2,000 and
// 5,000 atoms, written as V3000 (a V2000 count line stops at 999).
struct Drawn {
    std::vector<std::pair<double, double>> atoms;
    std::vector<std::array<int, 3>> bonds;  // first atom, second atom (from 1), order
};

Drawn LadderDrawing(int atoms)
{
    const int k = atoms / 2 - 1;
    Drawn d;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i <= k; ++i)
            d.atoms.emplace_back(1.5 * i, row == 0 ? 0.0 : 1.5);
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < k; ++i)
            d.bonds.push_back({row * (k + 1) + i + 1, row * (k + 1) + i + 2, 1});
    for (int i = 0; i <= k; ++i)
        d.bonds.push_back({i + 1, k + 1 + i + 1, 1});
    return d;
}

// Rows of 2k + 1 atoms above and below, joined at every even position; the first rung and
// every second row bond after it double, which gives each atom one double bond.
Drawn AceneDrawing(int atoms)
{
    const int k = (atoms - 2) / 4;
    const int row = 2 * k + 1;
    Drawn d;
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j < row; ++j)
            d.atoms.emplace_back(1.299 * j, (j % 2 == 1 ? 1.5 : 0.75) * (side == 0 ? 1 : -1));
    for (int side = 0; side < 2; ++side)
        for (int j = 0; j + 1 < row; ++j)
            d.bonds.push_back({side * row + j + 1, side * row + j + 2, j % 2 == 1 ? 2 : 1});
    for (int j = 0; j < row; j += 2)
        d.bonds.push_back({j + 1, row + j + 1, j == 0 ? 2 : 1});
    return d;
}

std::string V3000Record(const Drawn& d)
{
    std::string t = "\n  bench\n\n  0  0  0     0  0            999 V3000\nM  V30 BEGIN CTAB\n";
    t += "M  V30 COUNTS " + std::to_string(d.atoms.size()) + " " + std::to_string(d.bonds.size()) + " 0 0 0\n";
    t += "M  V30 BEGIN ATOM\n";
    char line[96];
    for (size_t i = 0; i < d.atoms.size(); ++i) {
        std::snprintf(line, sizeof line, "M  V30 %zu C %.4f %.4f 0 0\n", i + 1, d.atoms[i].first, d.atoms[i].second);
        t += line;
    }
    t += "M  V30 END ATOM\nM  V30 BEGIN BOND\n";
    for (size_t i = 0; i < d.bonds.size(); ++i) {
        std::snprintf(line, sizeof line, "M  V30 %zu %d %d %d\n", i + 1, d.bonds[i][2], d.bonds[i][0], d.bonds[i][1]);
        t += line;
    }
    return t + "M  V30 END BOND\nM  V30 END CTAB\nM  END\n";
}

void LargeRecordToPerceivedCore(benchmark::State& state, Drawn (*draw)(int))
{
    InstallPerceptions();
    const std::string record = V3000Record(draw(static_cast<int>(state.range(0))));
    int atoms = 0;
    for (auto _ : state) {
        const std::unique_ptr<vrMolecule> mol = Core(*Tree(record));
        mol->GetRingInfo(vrRingInfo::kPerceiveAll);
        mol->GetCyclicallyAlternatingBonds(true);
        benchmark::DoNotOptimize(mol->GetStereo());
        atoms = mol->GetNA();
    }
    PerItemCounters(state, "atom", static_cast<std::size_t>(atoms));
}

}  // namespace

BENCHMARK(RecordToTree)->Unit(benchmark::kMicrosecond);
BENCHMARK(TreeToCore)->Unit(benchmark::kMicrosecond);
BENCHMARK(RecordToPerceivedCore)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(LargeRecordToPerceivedCore, ladder, &LadderDrawing)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargeRecordToPerceivedCore, kekule_acene, &AceneDrawing)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);
