#include "vrAAMapper.h"

#include "compatTicks.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrReaction.h"
#include "vrSmilesToMol.h"
#include "vrStartup.h"

#include "qkTimer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class FrozenTicks {
public:
    FrozenTicks() { compat::SetTickCountForTesting(600000); }
    ~FrozenTicks() { compat::SetTickCountForTesting(std::nullopt); }
};

class AAMapperEndToEnd : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }

    static std::unique_ptr<vrReaction> Read(const std::string& text)
    {
        vrErr* errors = nullptr;
        std::unique_ptr<vrMoleculeOrReaction> s(vrSmilesToMol(text, 0, nullptr, nullptr, &errors));
        EXPECT_EQ(nullptr, errors) << text;
        delete errors;
        if (!s || !s->IsRxn()) {
            ADD_FAILURE() << text << " gave no reaction";
            return nullptr;
        }
        return std::unique_ptr<vrReaction>(static_cast<vrReaction*>(s.release()));
    }

    // (reactant atom, product atom) pairs of the first reactant and first product, in reactant order.
    static std::vector<std::pair<int, int>> Pairs(const vrReaction& rxn)
    {
        std::vector<std::pair<int, int>> pairs;
        const vrReactionStep* step = rxn.GetStep(0);
        const vrMolecule* r = step->GetReactants()->GetMolecules().front();
        const vrMolecule* p = step->GetProducts()->GetMolecules().front();
        for (int a = 0; a < r->GetNA(); ++a)
            for (const vrComponentAtom& m : rxn.GetAtomMap(vrComponentAtom{r, a}))
                if (m.m_mol == p)
                    pairs.emplace_back(a, m.m_index);
        return pairs;
    }
};

TEST_F(AAMapperEndToEnd, MapsSmallReactionsPreservingElements)
{
    // Counts of the largest common substructure by element (any bond order), as an open
    // toolkit's maximum-common-substructure search finds it.
    struct Case {
        const char* smiles;
        int atLeast;
    } cases[] = {
        {"CCO>>CC=O", 3},
        {"CC(O)C>>CC(=O)C", 4},
        {"OC1CCCCC1>>O=C1CCCCC1", 7},
        {"CCCC>>CC(C)C", 3},
    };
    for (const Case& c : cases) {
        auto rxn = Read(c.smiles);
        ASSERT_TRUE(rxn);
        rxn->MakeAtomAtomMap(nullptr, 0, 0);
        EXPECT_EQ(78, rxn->GetMappingVersion()) << c.smiles;
        EXPECT_TRUE(rxn->GetFlags().IsSet(vrMolFlags::AutoAaMap)) << c.smiles;
        EXPECT_FALSE(rxn->IsMapIncomplete()) << c.smiles;
        const auto pairs = Pairs(*rxn);
        EXPECT_GE(static_cast<int>(pairs.size()), c.atLeast) << c.smiles;
        const vrReactionStep* step = rxn->GetStep(0);
        const vrMolecule* r = step->GetReactants()->GetMolecules().front();
        const vrMolecule* p = step->GetProducts()->GetMolecules().front();
        for (const auto& [a, b] : pairs)
            EXPECT_EQ(r->GetAtom(a)->GetElement(), p->GetAtom(b)->GetElement()) << c.smiles << " " << a << "->" << b;
    }

    auto ethanol = Read("CCO>>CC=O");
    ethanol->MakeAtomAtomMap(nullptr, 0, 0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}), Pairs(*ethanol));
}

TEST_F(AAMapperEndToEnd, RepeatedRunsGiveTheSamePairs)
{
    FrozenTicks frozen;
    std::vector<std::pair<int, int>> first;
    for (int run = 0; run < 3; ++run) {
        auto rxn = Read("OC1CCCCC1>>O=C1CCCCC1");
        qkTimeout limit(2000, false);
        rxn->MakeAtomAtomMap(&limit, 0, 0);
        if (run == 0)
            first = Pairs(*rxn);
        else
            EXPECT_EQ(first, Pairs(*rxn));
    }
    EXPECT_EQ(7u, first.size());
}

}  // namespace
