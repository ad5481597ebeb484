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

// An acyl group named from its acid's name cites the labels that name placed, checked there as
// a whole molecule's ("4-nitrobenzoic-2-13C acid" gives "4-nitrobenzoyl-2-13C").
TEST_F(SNIsotopeRoundTenTest, AnAcylWordCitesTheLabelsOfItsAcidsName)
{
    const snkit::NameCase cases[] = {
        {"CC(NC(=O)c1ccc([N+](=O)[O-])c[13cH]1)C(=O)O",
         "2-((4-nitrobenzoyl-2-<sup>13</sup><i>C</i>)amino)propanoic acid"},
        {"[2H]CC(=O)N(CC(=O)O)c1ccccc1C(=O)O", "2-((acetyl-2-<i>d</i>)(carboxymethyl)amino)benzoic acid"},
        {"O=C(NN=Cc1ccccc1C(=O)O)c1[13cH]cccn1",
         "2-((2-(pyridine-2-carbonyl-3-<sup>13</sup><i>C</i>)hydrazinylidene)methyl)benzoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// An acid named as an amino acid's, or by the finder's amino-acid kind, cites its labelled
// hydrogen after its word as a carboxylic acid does.
TEST_F(SNIsotopeRoundTenTest, AnAminoAcidsLabelledAcidHydrogenFollowsItsWord)
{
    const snkit::NameCase cases[] = {
        {"[2H]OC(=O)C(N)Cc1cccs1", "2-amino-3-(thiophen-2-yl)propanoic acid-<i>d</i>"},
        {"[2H]OC(=O)CNS(=O)(=O)c1ccccc1", "2-((benzenesulfonyl)amino)ethanoic acid-<i>d</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// The one label of several acids alike, on an acid's oxygen or on its carbon, which the parent
// does not number, stands before the acid's word: the reader gives it to any of them. Unlike
// acids leave unsaid which one holds it.
TEST_F(SNIsotopeRoundTenTest, ALabelOfAcidsAlikeStandsBeforeTheirWord)
{
    const snkit::NameCase cases[] = {
        {"CC(C)(CCC(=O)O)CCC(=O)[18OH]", "4,4-dimethylheptanedioic-<sup>18</sup><i>O</i> acid"},
        {"O=C(O)C1CCC(C(=O)[18OH])CC1", "cyclohexane-1,4-dicarboxylic-<sup>18</sup><i>O</i> acid"},
        {"O=C(O)c1cccc([13C](=O)O)n1", "pyridine-2,6-dicarboxylic-carboxy-<sup>13</sup><i>C</i> acid"},
        {"O=C(O)c1cc(C(=O)O)cc([13C](=O)O)c1", "benzene-1,3,5-tricarboxylic-carboxy-<sup>13</sup><i>C</i> acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    for (const char* smiles : {"O=C([18OH])c1ccc(C(=O)O)nc1", "O=C(O)CC(C)C(=O)[18OH]", "O=C(O)c1ccc([13C](=O)O)nc1",
                               "O=C([18OH])COc1ccccc1C(=O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// The one label on an acid that a prefix names ("carboxymethyl"), alike to the principal acid:
// the molecule drawn with the label on the principal acid is the same and its name cites it.
TEST_F(SNIsotopeRoundTenTest, ALabelOnAPrefixsAcidAlikeToThePrincipalOneIsCitedThere)
{
    const snkit::NameCase cases[] = {
        {"CCN(CC(=O)O)CC(=O)[18OH]", "2-((carboxymethyl)(ethyl)amino)ethanoic-<sup>18</sup><i>O</i> acid"},
        {"O=C(O)CN(CC(=O)O)CC(=O)[18OH]", "2-(bis(carboxymethyl)amino)ethanoic-<sup>18</sup><i>O</i> acid"},
        {"CCN(CC(=O)O)C[13C](=O)O", "2-((carboxymethyl)(ethyl)amino)ethanoic-1-<sup>13</sup><i>C</i> acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Drawn with the label on the principal acid already, or on an oxo oxygen, the name is the same.
    EXPECT_EQ(Name("CCN(CC(=O)[18OH])CC(=O)O"), cases[0].name);
    EXPECT_EQ(Name("O=C(O)CN(CC(=O)O)CC(O)=[18O]"), cases[1].name);
}

// A word that names its group without citing the group's label (an arenesulfonyl group), or
// cites it where the reader does not place it (after a divalent prefix, without locants on one
// of two ring oxygens), is refused. A retained acyl word's carbonyl carbon is its locant 1.
TEST_F(SNIsotopeRoundTenTest, AWordThatDropsOrMisplacesItsGroupsLabelIsRefused)
{
    for (const char* smiles : {"[2H]c1ccc2cccnc2c1S(=O)(=O)CCC(=O)O", "Oc1ccc(N=[13CH]c2ccccc2)cc1",
                               "COc1ccccc1N1CCN(CC(O)COc2ccc3c(c2)[18O]CO3)CC1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    const snkit::NameCase acyl[] = {
        {"CC(=O)C(CCC#N)(CCC#N)[13C](C)=O", "4-acetyl-4-(acetyl-1-<sup>13</sup><i>C</i>)heptanedinitrile"},
        {"[2H]C(=O)c1ccccc1C(=O)O", "2-(formyl-1-<i>d</i>)benzoic acid"},
    };
    Expect(acyl);
    ExpectTableNamesRead(acyl);
}

}  // namespace
