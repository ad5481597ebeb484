/*
 * Shared ground for the mapper's tests: a fixture that prepares the library, parses a reaction and
 * lists the atom pairs of its map, and a guard that stops the clock so that time limits give
 * repeatable results. Suites take the fixture under an alias of their own.
 */
#pragma once
// Reactions from line notation and the pairs a mapping gave them, for the mapper's tests.

#include "compatTicks.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrReaction.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Holds the tick count still while it lives.
class FrozenMapperTicks {
public:
    FrozenMapperTicks() { compat::SetTickCountForTesting(m_start); }
    // Goes back to the real tick count, not to an earlier override, so these guards should not be
    // nested.
    ~FrozenMapperTicks() { compat::SetTickCountForTesting(std::nullopt); }
    // Counts from the fixed start, not from the last call. At 60 ticks a second it rounds up: 10
    // ms gives (600 + 999) / 1000 = 1 tick.
    void AtMs(int ms) { compat::SetTickCountForTesting(m_start + static_cast<std::uint32_t>((ms * 60 + 999) / 1000)); }

private:
    std::uint32_t m_start = 600000;
};

class AAMapperReactionTest : public ::testing::Test {
protected:
    // Runs once for each suite, before its first test, since parsing needs both in place.
    static void SetUpTestSuite()
    {
        vrEnsureElementTable();
        vrInstallCoreServices();
    }

    static std::unique_ptr<vrReaction> Read(const std::string& text)
    {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
        EXPECT_EQ(nullptr, errors) << text << ": " << (errors ? errors->GetText() : "");
        delete errors;
        // The cast below is valid only for a reaction, hence the check; callers must test for
        // null.
        if (!s || !s->IsRxn()) {
            ADD_FAILURE() << text << " gave no reaction";
            return nullptr;
        }
        return std::unique_ptr<vrReaction>(static_cast<vrReaction*>(s.release()));
    }

    static const vrMolecule* Reactant(const vrReaction& rxn, int i = 0)
    {
        return rxn.GetStep(0)->GetReactants()->GetMolecules()[static_cast<size_t>(i)];
    }
    // Takes the last step, whereas Reactant takes the first; the index is not checked.
    static const vrMolecule* Product(const vrReaction& rxn, int i = 0)
    {
        return rxn.GetStep(rxn.GetStepCount() - 1)->GetProducts()->GetMolecules()[static_cast<size_t>(i)];
    }

    // (atom of r, atom of p) for every mapped pair between the two, in r's atom order.
    static std::vector<std::pair<int, int>> Pairs(const vrReaction& rxn, const vrMolecule* r, const vrMolecule* p)
    {
        std::vector<std::pair<int, int>> pairs;
        for (int a = 0; a < r->GetNA(); ++a)
            for (const vrComponentAtom& m : rxn.GetAtomMap(vrComponentAtom{r, a}))
                if (m.m_mol == p)
                    pairs.emplace_back(a, m.m_index);
        return pairs;
    }
    static std::vector<std::pair<int, int>> Pairs(const vrReaction& rxn)
    {
        return Pairs(rxn, Reactant(rxn), Product(rxn));
    }
};
