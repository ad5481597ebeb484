// Isotope labels of the tenth round: labels on the groups that a compound prefix names inside
// its own word ("(phenyl-2-13C)oxy", "methyl(methyl-13C)amino"), which the substituent tree does
// not hold. Each name reads back to the labelled molecule.

#include "snTestKit.h"

namespace {

using SNIsotopeRoundTenTest = snkit::AssembledNames;

// The group on an oxy, sulfanyl or amino prefix is named on an object of its own; its descriptor
// stood in the name but the check found the label uncited and refused the name. A one-carbon
// group takes a hydrogen label without locants, which the reader puts on its one carbon.
TEST_F(SNIsotopeRoundTenTest, LabelsOfGroupsInsideAPrefixWordAreCited)
{
    const snkit::NameCase cases[] = {
        {"CC(Oc1cccc[13cH]1)C(=O)O", "2-((phenyl-2-<sup>13</sup><i>C</i>)oxy)propanoic acid"},
        {"COc1cc(C(=O)O)cc(O[13CH3])c1O", "4-hydroxy-3-methoxy-5-((methyl-<sup>13</sup><i>C</i>)oxy)benzoic acid"},
        {"[2H]COc1ccc(C(=O)O)cc1", "4-((methyl-<i>d</i>)oxy)benzoic acid"},
        {"[2H]C([2H])COc1ccccc1C(=O)O", "2-((ethyl-2,2-<i>d</i><sub>2</sub>)oxy)benzoic acid"},
        {"CC(CC(C(=O)O)(c1ccccc1)c1ccccc1)N(C)[13CH3]",
         "4-(methyl(methyl-<sup>13</sup><i>C</i>)amino)-2,2-diphenylpentanoic acid"},
        {"CC(=O)N(CC(=O)O)c1ccc(Cl)c[13cH]1", "2-(acetyl(4-chlorophenyl-2-<sup>13</sup><i>C</i>)amino)ethanoic acid"},
        // Two prefix words deep.
        {"O=C(O)CSc1ccccc1[13CH3]", "2-((2-(methyl-<sup>13</sup><i>C</i>)phenyl)sulfanyl)ethanoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// A word that names its group without citing the group's label (a cyano carbon, an arenesulfonyl
// group) leaves it out of the name: still refused.
TEST_F(SNIsotopeRoundTenTest, AWordThatDropsItsGroupsLabelIsRefused)
{
    for (const char* smiles : {"N#[13C]C(Cc1ccccc1)C(=O)O", "[2H]c1ccc2cccnc2c1S(=O)(=O)CCC(=O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

}  // namespace
