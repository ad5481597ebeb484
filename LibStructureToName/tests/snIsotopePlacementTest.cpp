// Where a whole molecule's labels stand in its name: an acid's own hydrogens after its word, an
// acid halide's other labels before the halide word and its halogen's after it. Each name reads
// back to the labelled molecule.

#include "snTestKit.h"

#include <string>

namespace {

class SNIsotopePlacementTest : public snkit::AssembledNames { };

TEST_F(SNIsotopePlacementTest, AcidHydrogensFollowTheAcidWord)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"CC(=O)O[2H]", "acetic acid-d"},
        {"[2H]C([2H])([2H])C(=O)O[2H]", "acetic-d3 acid-d"},
        {"[2H]OC(=O)c1ccc(Cl)cc1", "4-chlorobenzoic acid-d"},
        {"[2H]OC(=O)CCC(=O)O[2H]", "succinic acid-d2"},
        // A systematic acid: the stem's labels before the word, the acid's hydrogen after it.
        {"CCC(C)C(=O)O[2H]", "2-methylbutanoic acid-d"},
        {"[13CH3]CCCCC(=O)O[2H]", "hexanoic-6-13C acid-d"},
        {"[2H]OC(=O)C1CCCCC1", "cyclohexanecarboxylic acid-d"},
        {"[3H]OC(=O)CCCCCC", "heptanoic acid-t"},
    };
    ExpectNamesReadBack(cases);
    // A labelled acid oxygen stands before the acid's word; either oxygen is one place to the
    // standard InChI, and the reader gives the label to the one carboxylic acid's oxygen: so
    // only where the molecule holds one such acid, or acids alike.
    const snkit::NameCase oxygens[] = {
        {"CC(=O)[18OH]", "acetic-18O acid"},
        {"CCCCCCC(=O)[18OH]", "heptanoic-18O acid"},
        {"O=C([18OH])C1CCCCC1", "cyclohexanecarboxylic-18O acid"},
        {"OCCC(=O)[18OH]", "3-hydroxypropanoic-18O acid"},
        {"OC(=O)CCC(=O)[18OH]", "succinic-18O acid"},
    };
    Expect(oxygens);
    ExpectTableNamesRead(oxygens);
    EXPECT_EQ(Name("CCCCCCC(=[18O])O"), "heptanoic-18O acid");
    for (const char* smiles : {"OC(=O)CC(C)C(=O)[18OH]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles << " gave " << Name(smiles);
    // Without locants the reader labels the first acid hydrogens: one of two unlike or alike
    // acid groups is not cited; nor is a label on an acid without an acid word.
    for (const char* smiles : {"[2H]OC(=O)CCC(=O)O", "[2H]OC(=O)CC(C)C(=O)O", "[2H]OC(=O)CN"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles << " gave " << Name(smiles);
}

// The halide is named from its acid by a road whose words must cite every label with markup.
TEST_F(SNIsotopePlacementTest, AcidHalideLabelsAroundTheHalideWord)
{
    const snkit::NameCase cases[] = {
        {"[13CH3]C(=O)Cl", "acetyl-2-<sup>13</sup><i>C</i> chloride"},
        {"[2H]C([2H])([2H])C(=O)Cl", "acetyl-2,2,2-<i>d</i><sub>3</sub> chloride"},
        {"CC(=O)[37Cl]", "acetyl chloride-<sup>37</sup><i>Cl</i>"},
        {"CC[13C](=O)Cl", "propanoyl-1-<sup>13</sup><i>C</i> chloride"},
        {"O=C([37Cl])c1ccc(Cl)cc1", "4-chlorobenzoyl chloride-<sup>37</sup><i>Cl</i>"},
        {"O=C(Cl)c1ccc([2H])cc1", "benzoyl-4-<i>d</i> chloride"},
        {"O=C(Cl)[13CH]1CCCCC1", "cyclohexanecarbonyl-1-<sup>13</sup><i>C</i> chloride"},
        {"CCCCC(=O)[81Br]", "pentanoyl bromide-<sup>81</sup><i>Br</i>"},
        {"O=C(Br)C[13CH2]C", "butanoyl-3-<sup>13</sup><i>C</i> bromide"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // A halogen label on one of two acid halides would be read onto either.
    EXPECT_EQ(Name("O=C(Cl)CCC(=O)[37Cl]").rfind("%Failure%", 0), 0u);
}

}  // namespace
