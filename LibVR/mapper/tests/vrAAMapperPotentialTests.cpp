/*
 * Checks which reactant and product atoms the mapper lets pair up, and the score its search gives
 * to a pair. Each test reads a reaction, wraps it in a shell at version 78, runs either the list
 * step alone or a whole MakeMap, and then looks at the mapper's internal results. Both ways need a
 * fresh shell for each reaction.
 */
#include "vrAAMapper.h"

#include "vrAAMapperTestSupport.h"
#include "vrAtom.h"

namespace {

using AAMapperPotentials = AAMapperReactionTest;

TEST_F(AAMapperPotentials, LabelsDecideCorrespondence)
{
    // An empty label and "R" count as the same and pair either way round; other labels need an
    // equal partner. "X" against "" therefore fails although both atoms are carbon.
    struct Case {
        const char* reactantLabel;
        const char* productLabel;
        bool corresponds;
    } cases[] = {
        {"", "", true},    {"R", "", true},  {"", "R", true},  {"R", "R", true},  {"X", "X", true},
        {"X", "Y", false}, {"X", "", false}, {"", "X", false}, {"R", "X", false},
    };
    for (const Case& c : cases) {
        auto rxn = Read("C>>C");
        ASSERT_TRUE(rxn);
        const_cast<vrMolecule*>(Reactant(*rxn))->GetAtom(0)->SetLabel(c.reactantLabel);
        const_cast<vrMolecule*>(Product(*rxn))->GetAtom(0)->SetLabel(c.productLabel);
        vrMapperShell shell(*rxn, rxn->GetStep(0), 78);
        shell.Mapper().MakeCorrespondenceLists();
        EXPECT_EQ(c.corresponds, shell.Mapper().LooseCorrespondence()[0].IsMem(0))
            << "'" << c.reactantLabel << "' / '" << c.productLabel << "'";
    }
}

TEST_F(AAMapperPotentials, AlternationTermsInLooseMode)
{
    // Six ring carbons on each side: base 2, ring 1, two carbon neighbours 2, equal topology 1,
    // no heteroatom term (a uniform fragment), plus the alternation term.
    struct Case {
        const char* smiles;
        int alternation;
    } cases[] = {
        {"c1ccccc1>>c1ccccc1", 2},
        {"C1CCCCC1>>C1CCCCC1", 1},
        {"c1ccccc1>>C1CCCCC1", -20},
        {"C1CCCCC1>>c1ccccc1", 0},
    };
    for (const Case& c : cases) {
        auto rxn = Read(c.smiles);
        ASSERT_TRUE(rxn);
        vrMapperShell shell(*rxn, rxn->GetStep(0), 78);
        FrozenMapperTicks ticks;
        shell.Mapper().MakeMap(nullptr, 0);
        ASSERT_NE(nullptr, shell.Mapper().Search());
        // The terms are added to 128: benzene to cyclohexane gives 128 + 6 - 20 = 114, and all six
        // pairs are still mapped.
        EXPECT_EQ(128 + 6 + c.alternation, shell.Mapper().Search()->Potential(0, 0)) << c.smiles;
        EXPECT_EQ(6u, shell.Mapper().FinalPairs().size()) << c.smiles;
    }
}

TEST_F(AAMapperPotentials, PairsOutsideTheCorrespondenceStayAtZero)
{
    auto rxn = Read("CO>>OC");
    ASSERT_TRUE(rxn);
    vrMapperShell shell(*rxn, rxn->GetStep(0), 78);
    shell.Mapper().MakeMap(nullptr, 0);
    const auto* search = shell.Mapper().Search();
    // The product is written oxygen first, so reactant atom 0 belongs with product atom 1.
    EXPECT_EQ(0, search->Potential(0, 0));  // carbon and oxygen
    EXPECT_EQ(0, search->Potential(1, 1));
    EXPECT_GT(search->Potential(0, 1), 0);
}

}  // namespace
