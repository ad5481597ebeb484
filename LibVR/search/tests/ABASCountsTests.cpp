// Hit counts of small queries over the MDL sample set against the reference toolkit's counts
// (search_counts.json, written by tools/fixtures/make_search_counts.py).

#include "ABAS.h"

#include "ZVXDocument.h"
#include "ZvxToVrMolecule.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects lines until a "$$$$" line closes the record, then parses that text as one molfile. A
// record that does not convert to a molecule still adds a null entry, so that positions stay in
// step with the per-record arrays of the reference. Text after the last "$$$$" is dropped.
std::vector<std::unique_ptr<vrMolecule>> ReadMdlSet()
{
    // The reader looks symbols up in the element table: load it before the first record.
    qk::qkPeriodicTable::m_defaultTable.LoadDefault();
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/../../../bench/data/mdl_set.sdf");
    std::vector<std::unique_ptr<vrMolecule>> out;
    std::string record;
    for (std::string line; std::getline(in, line);) {
        if (line.compare(0, 4, "$$$$") != 0) {
            // getline strips the line end, and the parser's tracker splits on it, so it is put
            // back.
            record += line + "\n";
            continue;
        }
        std::istringstream stream(record);
        record.clear();
        istreamTracker tracker(stream, '\n');
        MDLMolFile molfile(true);
        molfile.ParseMolFile(tracker);
        std::unique_ptr<ZVXObject> tree(molfile.MakeDocument());
        auto* document = dynamic_cast<ZVXDocument*>(tree.get());
        vrErr* error = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> core(
            document ? ZvxToVrMolecule(document, nullptr, nullptr, ZvxToVrOptions::kLenient, nullptr, &error)
                     : nullptr);
        delete error;
        // Until the release below, both pointers hold the same molecule. If the cast gives null,
        // core keeps the object and destroys it.
        out.emplace_back(dynamic_cast<vrMolecule*>(core.get()));
        if (out.back())
            core.release();
    }
    return out;
}

// Tallies the hits of one search: raw counts callbacks, while distinct keeps one entry per set of
// target atoms, however many mappings cover it.
struct Counter {
    int raw = 0;
    std::set<std::vector<int>> distinct;
    static bool Add(const AbasHitMapPerComponent& hit, void* data)
    {
        auto& self = *static_cast<Counter*>(data);
        ++self.raw;
        const vrSet atoms = hit.GetInvolvedAtoms_T();
        std::vector<int> members;
        for (int m = atoms.NextMem(-1); m >= 0; m = atoms.NextMem(m))
            members.push_back(m);
        self.distinct.insert(members);
        // True asks the search to go on, so that all hits are counted.
        return true;
    }
};

TEST(ABASCountsTest, SampleSetAgreesWithTheReferenceCounts)
{
    vrInstallCoreServices();
    const auto records = ReadMdlSet();
    // An assertion, because the loop below indexes the reference arrays by record position.
    ASSERT_EQ(247u, records.size());
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/search_counts.json");
    const nlohmann::json reference = nlohmann::json::parse(in);
    // Record 31 is left out: the reference reads its drawn pyridine as aromatic although its
    // Kekule form does not alternate.
    constexpr size_t kLeftOut = 30;
    // Queries without symmetric atoms: every hit is reported once per mapping, none pruned.
    const std::set<std::string> exact = {"C(=O)O", "C(=O)N", "C[N+](=O)[O-]", "C#N", "Cl", "N", "O", "CO"};

    for (const auto& entry : reference) {
        const std::string smiles = entry.at("query");
        SCOPED_TRACE(smiles);
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> query(vrSmilesToMol(smiles, 0, nullptr, nullptr, &errors));
        ASSERT_TRUE(query);
        // One search object per query serves all the records; only the target changes.
        ABAS abas(*query, true, vrSearchOptions(false), nullptr, true, 0);
        int matched = 0, distinct = 0, refMatched = 0, refDistinct = 0;
        for (size_t r = 0; r < records.size(); ++r) {
            if (r == kLeftOut || !records[r])
                continue;
            SCOPED_TRACE("record " + std::to_string(r + 1));
            // The reference arrays are indexed from 0 like the records, so position 30 is record
            // 31.
            const int unique = entry.at("unique")[r];
            const int all = entry.at("all")[r];
            Counter counter;
            abas.ssMatches(*records[r], &Counter::Add, &counter);
            EXPECT_EQ(unique, static_cast<int>(counter.distinct.size()));
            // For the other queries symmetry pruning may drop mappings, so the raw count only has
            // to lie between the two reference counts.
            if (exact.count(smiles))
                EXPECT_EQ(all, counter.raw);
            else
                EXPECT_TRUE(counter.raw >= unique && counter.raw <= all) << counter.raw;
            // Without a callback the search answers whether there is a hit, which must agree with
            // the counted result.
            EXPECT_EQ(unique > 0, abas.ssMatches(*records[r], nullptr, nullptr));
            matched += !counter.distinct.empty();
            distinct += static_cast<int>(counter.distinct.size());
            // The reference totals are summed inside the same loop, so skipped records are missing
            // from both sides.
            refMatched += unique > 0;
            refDistinct += unique;
        }
        EXPECT_EQ(refMatched, matched);
        EXPECT_EQ(refDistinct, distinct);
    }
}

}  // namespace
