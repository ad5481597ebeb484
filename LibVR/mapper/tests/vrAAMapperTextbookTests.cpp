// Atom maps of textbook reactions, as a chemist draws the arrows.

#include "vrAAMapper.h"

#include "vrAAMapperTestSupport.h"
#include "vrAtom.h"

#include <string>

namespace {

using AAMapperTextbook = AAMapperReactionTest;

// For each reactant in order, the partner of each of its atoms as "product.atom" ("-" when it
// has none), reactants separated by " / ".
std::string MapText(const vrReaction& rxn)
{
    const vrReactionStep& step = *rxn.GetStep(0);
    const auto& products = step.GetProducts()->GetMolecules();
    std::string out;
    for (const vrMolecule* r : step.GetReactants()->GetMolecules()) {
        if (!out.empty())
            out += " / ";
        for (int a = 0; a < r->GetNA(); ++a) {
            std::string partner = "-";
            for (const vrComponentAtom& m : rxn.GetAtomMap(vrComponentAtom{r, a}))
                for (size_t p = 0; p < products.size(); ++p)
                    if (m.m_mol == products[p])
                        partner = std::to_string(p) + "." + std::to_string(m.m_index);
            out += (a ? " " : "") + partner;
        }
    }
    return out;
}

TEST_F(AAMapperTextbook, EveryAtomGoesWhereTheMechanismTakesIt)
{
    struct Case {
        const char* name;
        const char* smiles;
        const char* map;
    } cases[] = {
        // The alcohol's oxygen becomes the ester oxygen; the acid's hydroxyl leaves as water.
        {"esterification", "CC(=O)O.CO>>CC(=O)OC.O", "0.0 0.1 0.2 1.0 / 0.4 0.3"},
        // The reverse: water's oxygen joins the acyl carbon, the ester oxygen stays on methyl.
        {"ester hydrolysis", "CC(=O)OC.O>>CC(=O)O.CO", "0.0 0.1 0.2 1.1 1.0 / 0.3"},
        // The hydroxide's oxygen replaces the bromide, which leaves as the ion.
        {"SN2, hydroxide", "CBr.[OH-]>>CO.[Br-]", "0.0 1.0 / 0.1"},
        {"SN2, cyanide", "CCCl.[C-]#N>>CCC#N.[Cl-]", "0.0 0.1 1.0 / 0.2 0.3"},
        {"amide from an acid chloride", "CC(=O)Cl.CN>>CC(=O)NC.Cl", "0.0 0.1 0.2 1.0 / 0.4 0.3"},
        {"Williamson ether", "CC[O-].CI>>CCOC.[I-]", "0.0 0.1 0.2 / 0.3 1.0"},
        // The Grignard carbon joins the carbonyl carbon; magnesium and bromide stay together.
        {"Grignard", "CC(C)=O.C[Mg]Br>>CC(C)(C)O.Br[Mg]", "0.0 0.1 0.2 0.4 / 0.3 1.1 1.0"},
        // The first aldehyde's methyl is the enol carbon, the second's carbonyl takes it.
        {"aldol", "CC=O.CC=O>>CC(O)CC=O", "0.3 0.4 0.5 / 0.0 0.1 0.2"},
        // The diene's ends bond to the dienophile; its new double bond is C2=C3.
        {"Diels-Alder, maleic anhydride", "C=CC=C.O=C1OC(=O)C=C1>>O=C1OC(=O)C2CC=CCC12",
         "0.6 0.7 0.8 0.9 / 0.0 0.1 0.2 0.3 0.4 0.5 0.10"},
        // Without the anhydride's drawing to fix it: C2 and C3 of the diene carry the new
        // double bond, ethylene's carbons are the two new CH2 of the ring.
        {"Diels-Alder, ethylene", "C=CC=C.C=C>>C1=CCCCC1", "0.5 0.0 0.1 0.2 / 0.3 0.4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto rxn = Read(c.smiles);
        ASSERT_TRUE(rxn);
        rxn->MakeAtomAtomMap(nullptr, 0, 0);
        EXPECT_FALSE(rxn->IsMapIncomplete());
        EXPECT_EQ(c.map, MapText(*rxn)) << c.smiles;
    }
}

TEST_F(AAMapperTextbook, AnIsotopeLabelKeepsALeftoverAtomApart)
{
    // The one carbon left on each side differs in its label, so it stays unmapped.
    auto rxn = Read("[13CH3]Br.[OH-]>>CO.[Br-]");
    ASSERT_TRUE(rxn);
    rxn->MakeAtomAtomMap(nullptr, 0, 0);
    EXPECT_EQ("- 1.0 / 0.1", MapText(*rxn));
}

}  // namespace
