// One molecule has one identity: a search gives the same hits whether the query and the target
// are written with aromatic or with Kekule bonds. Aromatic here is the search's own convention,
// the bonds of rings that alternate in the Kekule structure: a C=C query finds the C=C bonds of a
// thiophene, a pyridone or benzofuran's furan ring in either spelling, where Open Babel, which
// perceives those rings aromatic, finds none.

#include "ABAS.h"

#include "qkPeriodicTable.h"
#include "vrErr.h"
#include "vrMolecule.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::unique_ptr<vrMolecule> Read(const std::string& text)
{
    vrErr* errors = nullptr;
    std::unique_ptr<vrMoleculeOrReaction> object(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
    delete errors;
    auto* mol = dynamic_cast<vrMolecule*>(object.get());
    if (!mol) {
        ADD_FAILURE() << "cannot read " << text;
        return std::make_unique<vrMolecule>();
    }
    object.release();
    return std::unique_ptr<vrMolecule>(mol);
}

using HitSet = std::set<std::vector<int>>;

bool Collect(const AbasHitMapPerComponent& hit, void* data)
{
    const vrSet atoms = hit.GetInvolvedAtoms_T();
    std::vector<int> members;
    for (int m = atoms.NextMem(-1); m >= 0; m = atoms.NextMem(m))
        members.push_back(m);
    static_cast<HitSet*>(data)->insert(members);
    return true;
}

HitSet ABASSpellingHits(const vrMolecule& query, const vrMolecule& target)
{
    ABAS abas(query, true, vrSearchOptions(false), nullptr, true, 0);
    HitSet hits;
    abas.ssMatches(target, &Collect, &hits);
    return hits;
}

// Each row spells one molecule in several ways, every spelling with the same atom order, so that
// hit sets compare atom by atom.
struct Spellings {
    const char* name;
    std::vector<const char*> lines;
};

class ABASSpellingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        vrInstallCoreServices();
        qk::qkPeriodicTable::m_defaultTable.LoadDefault();
    }
};

const std::vector<Spellings>& Targets()
{
    static const std::vector<Spellings> targets = {
        {"2-methylthiophene", {"Cc1cccs1", "CC1=CC=CS1"}},
        {"furfural", {"O=Cc1ccco1", "O=CC1=CC=CO1"}},
        {"histamine", {"NCCc1c[nH]cn1", "NCCC1=CNC=N1"}},
        {"tryptamine", {"NCCc1c[nH]c2ccccc12", "NCCC1=CNC2=CC=CC=C12", "NCCC1=CNC=2C=CC=CC21"}},
        {"2-pyridone", {"O=c1cccc[nH]1", "O=C1C=CC=CN1"}},
        {"uracil", {"O=c1cc[nH]c(=O)[nH]1", "O=C1C=CNC(=O)N1"}},
        {"coumarin", {"O=c1ccc2ccccc2o1", "O=C1C=CC2=CC=CC=C2O1", "O=C1C=CC=2C=CC=CC=2O1"}},
        {"benzofuran", {"c1ccc2occc2c1", "C1=CC=C2OC=CC2=C1", "C=1C=CC=2OC=CC=2C=1"}},
        {"naphthalene", {"c1ccc2ccccc2c1", "C1=CC=C2C=CC=CC2=C1", "C=1C=CC=2C=CC=CC=2C=1"}},
        {"4-picoline", {"Cc1ccncc1", "CC1=CC=NC=C1"}},
        {"N-methylpyrrole", {"Cn1cccc1", "CN1C=CC=C1"}},
        {"2-aminothiazole", {"Nc1nccs1", "NC1=NC=CS1"}},
        {"phenol", {"Oc1ccccc1", "OC1=CC=CC=C1"}},
        {"crotonaldehyde", {"CC=CC=O"}},
        {"hexatriene", {"C=CC=CC=C"}},
        {"pyrrolidine", {"C1CCNC1"}},
    };
    return targets;
}

const std::vector<Spellings>& Queries()
{
    static const std::vector<Spellings> queries = {
        {"thiophene", {"c1ccsc1", "C1=CSC=C1"}},
        {"furan", {"c1ccoc1", "C1=COC=C1"}},
        {"imidazole", {"c1c[nH]cn1", "C1=CNC=N1"}},
        {"pyrrole", {"c1cc[nH]c1", "C1=CNC=C1"}},
        {"indole", {"c1ccc2[nH]ccc2c1", "C1=CC=C2NC=CC2=C1"}},
        {"2-pyridone", {"O=c1cccc[nH]1", "O=C1C=CC=CN1"}},
        {"coumarin", {"O=c1ccc2ccccc2o1", "O=C1C=CC2=CC=CC=C2O1"}},
        {"benzofuran", {"c1ccc2occc2c1", "C1=CC=C2OC=CC2=C1"}},
        {"benzene", {"c1ccccc1", "C1=CC=CC=C1"}},
        {"pyridine", {"c1ccncc1", "C1=CC=NC=C1"}},
        {"thiazole", {"c1cscn1", "C1=CSC=N1"}},
        {"C=C", {"C=C"}},
        {"C=CC=C", {"C=CC=C"}},
        {"C=CC=O", {"C=CC=O"}},
        {"CC", {"CC"}},
        {"CO", {"CO"}},
        {"CN", {"CN"}},
        {"CS", {"CS"}},
        {"NC=O", {"NC=O"}},
        {"C=CN", {"C=CN"}},
        {"CCCC", {"CCCC"}},
    };
    return queries;
}

TEST_F(ABASSpellingTest, EverySpellingOfQueryAndTargetGivesOneHitSet)
{
    for (const Spellings& target : Targets()) {
        std::vector<std::unique_ptr<vrMolecule>> targets;
        for (const char* line : target.lines)
            targets.push_back(Read(line));
        for (const Spellings& query : Queries()) {
            SCOPED_TRACE(std::string(query.name) + " in " + target.name);
            std::vector<std::unique_ptr<vrMolecule>> queries;
            for (const char* line : query.lines)
                queries.push_back(Read(line));
            const HitSet first = ABASSpellingHits(*queries[0], *targets[0]);
            for (size_t q = 0; q < queries.size(); ++q)
                for (size_t t = 0; t < targets.size(); ++t)
                    EXPECT_EQ(first, ABASSpellingHits(*queries[q], *targets[t]))
                        << query.lines[q] << " in " << target.lines[t] << " against " << query.lines[0] << " in "
                        << target.lines[0];
        }
    }
}

TEST_F(ABASSpellingTest, HydrogensOfAQueryAtomLeaveRoomForSubstituents)
{
    // Whether written in brackets or implied, and in either spelling, a query atom's hydrogens
    // bind only in a full-structure search: an NH of a pyrrole finds an N-methylpyrrole as an NH2
    // finds a secondary amine.
    struct ABASSpellingCase {
        const char* query;
        const char* target;
        size_t hits;
    };
    const ABASSpellingCase cases[] = {
        {"c1cc[nH]c1", "Cn1cccc1", 1}, {"[nH]1cccc1", "CN1C=CC=C1", 1},
        {"C1=CNC=C1", "Cn1cccc1", 1},  {"c1ccc2[nH]ccc2c1", "Cn1ccc2ccccc12", 1},
        {"C[NH2]", "CNC", 2},          {"[OH]C", "COC", 2},
        {"C[CH3]", "CC(C)C", 3},
    };
    for (const ABASSpellingCase& c : cases) {
        SCOPED_TRACE(std::string(c.query) + " in " + c.target);
        const auto query = Read(c.query);
        const auto target = Read(c.target);
        EXPECT_EQ(c.hits, ABASSpellingHits(*query, *target).size());
        ABAS full(*query, true, vrSearchOptions(true), nullptr, true, 0);
        EXPECT_FALSE(full.ssMatches(*target, nullptr, nullptr));
    }
}

}  // namespace
