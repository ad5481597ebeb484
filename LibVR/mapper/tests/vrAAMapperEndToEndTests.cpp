/*
 * Maps whole reactions read from SMILES through MakeAtomAtomMap and checks the resulting pairs,
 * flags and version. One test holds the pairs to a minimum size and to equal elements on both
 * sides, the other repeats one reaction under a stopped clock and expects identical pairs.
 */
#include "vrAAMapper.h"

#include "vrAAMapperTestSupport.h"
#include "vrAtom.h"

#include "qkTimer.h"

namespace {

using AAMapperEndToEnd = AAMapperReactionTest;

TEST_F(AAMapperEndToEnd, MapsSmallReactionsPreservingElements)
{
    // Sizes of the largest common substructure by element with any bond order, as an open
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
        // This is a lower bound because a map may pair more atoms than the common substructure
        // holds: butane and isobutane share a chain of 3 carbons but have 4 each.
        EXPECT_GE(static_cast<int>(pairs.size()), c.atLeast) << c.smiles;
        for (const auto& [a, b] : pairs)
            EXPECT_EQ(Reactant(*rxn)->GetAtom(a)->GetElement(), Product(*rxn)->GetAtom(b)->GetElement())
                << c.smiles << " " << a << "->" << b;
    }

    auto ethanol = Read("CCO>>CC=O");
    ethanol->MakeAtomAtomMap(nullptr, 0, 0);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 2}}), Pairs(*ethanol));
}

TEST_F(AAMapperEndToEnd, RepeatedRunsGiveTheSamePairs)
{
    // With the clock stopped the 2000 ms limit cannot run out, so the speed of the machine has no
    // influence on the pairs.
    FrozenMapperTicks frozen;
    std::vector<std::pair<int, int>> first;
    for (int run = 0; run < 3; ++run) {
        // The reaction is read anew in each run, so no map is left over from the run before.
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
