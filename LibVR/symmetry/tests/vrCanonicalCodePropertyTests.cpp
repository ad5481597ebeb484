// Canonical codes of the fixture molecules against an independent toolkit's isomeric canonical
// SMILES (tools/fixtures/make_canonical_fixtures.py): a code must not depend on how atoms and
// bonds are numbered, and two molecules share a code exactly when they share the string.

#include "vrCanonicalCode.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrCanonicalTestSupport.h"
#include "vrJsonMolecule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// The code stays empty until the molecule turns out to have a valid one; name serves only the
// failure messages.
struct Sample {
    std::string name;
    std::string smiles;
    std::vector<uint8_t> code;
};

}  // namespace

TEST(CanonicalCodeProperty, CodesFollowTheReferenceStringsWhateverTheNumbering)
{
    CodePerceptionsInstalled installed;
    vrEnsureElementTable();
    std::ifstream in(std::string(TOLVARINE_TEST_DATA) + "/canonical_reference.json");
    ASSERT_TRUE(in);
    const nlohmann::json reference = nlohmann::json::parse(in);

    std::vector<std::pair<Sample, std::unique_ptr<vrMolecule>>> molecules;
    // Each key of "sets" is also the name of a molecule file, and strings are matched to its
    // records by position alone. The size check therefore has to come before the loop that indexes
    // both.
    for (const auto& [set, strings] : reference.at("sets").items()) {
        std::ifstream records(std::string(TOLVARINE_TEST_DATA) + "/" + set + ".json");
        const nlohmann::json list = nlohmann::json::parse(records);
        ASSERT_EQ(list.size(), strings.size()) << set;
        for (size_t i = 0; i < list.size(); ++i)
            molecules.emplace_back(
                Sample{set + " " + list[i].at("name").get<std::string>(), strings[i].get<std::string>(), {}},
                MoleculeFromJson(list[i]));
    }
    for (const auto& extra : reference.at("extras"))
        molecules.emplace_back(Sample{extra.at("name").get<std::string>(), extra.at("smiles").get<std::string>(), {}},
                               MoleculeFromJson(extra));

    // A fixed seed repeats the same random sequence in each run, so a failing round can be
    // reproduced. All molecules draw from this one generator, so adding or moving a molecule
    // changes the numberings of those after it.
    std::mt19937 random(20261217);
    std::vector<Sample> valid;
    for (auto& [sample, mol] : molecules) {
        const vrCanonicalCode code(*mol, 0, nullptr, nullptr, 0, nullptr, true);
        for (int round = 0; round < 10; ++round) {
            auto other = Renumbered(*mol, random);
            const vrCanonicalCode again(*other, 0, nullptr, nullptr, 0, nullptr, true);
            ASSERT_EQ(code.IsValid(), again.IsValid()) << sample.name;
            ASSERT_EQ(code.BinaryRepresentation(), again.BinaryRepresentation()) << sample.name << " round " << round;
        }
        // A molecule without a valid code has passed the rounds above if its renumbered copies had
        // none either, but it stays out of the pair comparison.
        if (code.IsValid()) {
            sample.code = code.BinaryRepresentation();
            valid.push_back(sample);
        }
    }
    // With no valid code the pair loop would run zero times and the test would pass without
    // comparing anything.
    ASSERT_FALSE(valid.empty());
    // Each pair is compared once, so 4 codes give 6 comparisons. Comparing the two equalities
    // catches both errors: different strings with one code, and one string with two codes.
    for (size_t i = 0; i < valid.size(); ++i)
        for (size_t j = i + 1; j < valid.size(); ++j)
            EXPECT_EQ(valid[i].smiles == valid[j].smiles, valid[i].code == valid[j].code)
                << valid[i].name << " (" << valid[i].smiles << ") and " << valid[j].name << " (" << valid[j].smiles
                << ")";
    std::cout << valid.size() << " of " << molecules.size() << " molecules checked with a code\n";
}
