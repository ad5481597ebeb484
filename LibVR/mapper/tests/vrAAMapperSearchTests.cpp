#include "vrAAMapper.h"

#include "vrAAMapperTestSupport.h"
#include "vrBond.h"
#include "vrCodes.h"

#include "qkTimer.h"

namespace {

using AAMapperSearch = AAMapperReactionTest;

// Marks a reactant bond as made or broken, as a drawn reaction centre does.
void MarkBroken(const vrReaction& rxn, int bond)
{
    const_cast<vrMolecule*>(rxn.GetStep(0)->GetReactants()->GetMolecules().front())
        ->GetBond(bond)
        ->SetRxnCenter(vrRxnCenter::MadeOrBroken);
}

TEST_F(AAMapperSearch, OnlyHydrogenMoleculesSeedFromExplicitHydrogens)
{
    struct Case {
        const char* smiles;
        size_t pairs;
    } cases[] = {
        {"[H]O>>[H][H]", 0},  // a hydrogen on oxygen never starts a path
        {"[H][H]>>[H][H]", 2},
    };
    for (const Case& c : cases) {
        auto rxn = Read(c.smiles);
        ASSERT_TRUE(rxn);
        rxn->MakeAtomAtomMap(nullptr, 0, 0);
        EXPECT_EQ(c.pairs, Pairs(*rxn).size()) << c.smiles;
    }
}

TEST_F(AAMapperSearch, AMadeOrBrokenBondIsNeverCrossed)
{
    auto rxn = Read("CCCC>>CCCC");
    ASSERT_TRUE(rxn);
    MarkBroken(*rxn, 1);
    rxn->MakeAtomAtomMap(nullptr, 0, 0);
    const auto pairs = Pairs(*rxn);
    ASSERT_EQ(2u, pairs.size());
    EXPECT_EQ(pairs[0].first / 2, pairs[1].first / 2) << "both mapped atoms lie on one side of the bond";
}

TEST_F(AAMapperSearch, DisjointCommonSubstructuresJoinFromFourPairsEach)
{
    struct Case {
        const char* smiles;
        int broken;
        size_t pairs;
    } cases[] = {
        {"CCCCOCCCC>>CCCCOCCCC", 3, 9},  // 4 + 5 across the broken bond
        {"CCCOCCC>>CCCOCCC", 2, 4},  // 3 + 4: the better side alone
    };
    for (const Case& c : cases) {
        for (const int ms : {800, 2000}) {
            auto rxn = Read(c.smiles);
            ASSERT_TRUE(rxn);
            MarkBroken(*rxn, c.broken);
            FrozenMapperTicks ticks;
            qkTimeout limit(ms, false);
            rxn->MakeAtomAtomMap(&limit, 0, 0);
            EXPECT_EQ(c.pairs, Pairs(*rxn).size()) << c.smiles << " at " << ms << " ms";
        }
    }
}

TEST_F(AAMapperSearch, EachReactantFragmentIsLaidAndMapped)
{
    // Two reactants, one product holding both: the layered strategies map every product atom.
    // (The quick strategy joins a fragment to the best map only when both hold four pairs.)
    for (const int ms : {2000, 4000}) {
        auto rxn = Read("CCO.OC(=O)C>>CCOC(=O)C");
        ASSERT_TRUE(rxn);
        FrozenMapperTicks ticks;
        qkTimeout limit(ms, false);
        rxn->MakeAtomAtomMap(&limit, 0, 0);
        const size_t first = Pairs(*rxn, Reactant(*rxn, 0), Product(*rxn)).size();
        const size_t second = Pairs(*rxn, Reactant(*rxn, 1), Product(*rxn)).size();
        EXPECT_GE(first, 2u) << ms;
        EXPECT_EQ(6u, first + second) << ms;
        EXPECT_FALSE(rxn->IsMapIncomplete()) << ms;
    }
}

}  // namespace
