// Prefixes of characteristic groups met in drug-like molecules beside a senior group: the
// sulfonyl of a ring nitrogen, the acyl hydrazines and the carbamate nitrogens.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNDrugPrefixesTest : public snkit::AssembledNames { };

// A sulfonyl group between the parent and a ring nitrogen is cited as the ring's group before
// "sulfonyl", ordered under the ring's name.
TEST_F(SNDrugPrefixesTest, RingNitrogenSulfonyl)
{
    const Case cases[] = {
        {"OC(=O)COc1ccc(cc1)S(=O)(=O)N1CCCCC1", "2-(4-((piperidin-1-yl)sulfonyl)phenoxy)ethanoic acid"},
        {"Cc1ccc(cc1S(=O)(=O)N1CCCCC1)C(=O)Nc1ccccn1",
         "4-methyl-3-((piperidin-1-yl)sulfonyl)-<i>N</i>-(pyridin-2-yl)benzamide"},
        {"O=C(Nc1ccc(Cl)cc1)c1cc(S(=O)(=O)N2CCOCC2)oc1C",
         "<i>N</i>-(4-chlorophenyl)-2-methyl-5-(morpholinosulfonyl)furan-3-carboxamide"},
        {"OC(=O)c1cccc(c1)S(=O)(=O)N1CCC(Cc2ccccc2)CC1", "3-((4-benzylpiperidin-1-yl)sulfonyl)benzoic acid"},
        {"CC(=O)Nc1ccc(cc1)S(=O)(=O)N1CCSC1", "<i>N</i>-(4-((thiazolidin-3-yl)sulfonyl)phenyl)acetamide"},
        {"OC(=O)c1ccc(S(=O)(=O)N2CCCC2)cc1", "4-((pyrrolidin-1-yl)sulfonyl)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)COc1ccc(cc1)S(=O)(=O)N1CCCCC1", "Cc1ccc(cc1S(=O)(=O)N1CCCCC1)C(=O)Nc1ccccn1",
                    "O=C(Nc1ccc(Cl)cc1)c1cc(S(=O)(=O)N2CCOCC2)oc1C", "CC(=O)Nc1ccc(cc1)S(=O)(=O)N1CCSC1"});
}

// A hydrazide beside a group that outranks it (an acid, ester or amide) is a hydrazinyl or
// hydrazinylidene prefix: its acyl group on a nitrogen is cited there, and an acyl carbon of the
// parent's chain is an oxo carbon. Alone, the hydrazide keeps its suffix.
TEST_F(SNDrugPrefixesTest, HydrazideBesideSeniorGroup)
{
    const Case cases[] = {
        {"CC(=O)NNC(=O)C(=O)Nc1ccc(cc1)C(C)C", "2-(2-acetylhydrazinyl)-<i>N</i>-(4-isopropylphenyl)-2-oxoethanamide"},
        {"CCOC(=O)C(C)=NNC(=O)c1ccc(O)cc1", "ethyl 2-(2-(4-hydroxybenzoyl)hydrazinylidene)propanoate"},
        {"Clc1ccc(CNC(=O)C(=O)NN=C2CCN(C)CC2)cc1",
         "<i>N</i>-(4-chlorobenzyl)-2-(2-(1-methylpiperidin-4-ylidene)hydrazinyl)-2-oxoethanamide"},
        {"OC(=O)CCC(=O)NNC(=O)C", "4-(2-acetylhydrazinyl)-4-oxobutanoic acid"},
        {"OC(=O)CCNNC(=O)C", "3-(2-acetylhydrazinyl)propanoic acid"},
        // The senior group a level or two above the hydrazide's own group.
        {"Clc1cc(ccc1)C=NNC(=O)CNC(=O)c2sccc2",
         "<i>N</i>-(2-(2-(3-chlorobenzylidene)hydrazinyl)-2-oxoethyl)thiophene-2-carboxamide"},
        {"CCOC(=O)c1ccc(cc1)-c1csc(NNC(=O)c2ccc(OC)cc2)n1",
         "ethyl 4-(2-(2-(4-methoxybenzoyl)hydrazinyl)thiazol-4-yl)benzoate"},
        {"CC(=O)NNc1ccccc1", "<i>N</i>'-phenylacetohydrazide"},
        {"CC(=O)NN=Cc1ccccc1", "<i>N</i>'-benzylideneacetohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)NNC(=O)C(=O)Nc1ccc(cc1)C(C)C", "CCOC(=O)C(C)=NNC(=O)c1ccc(O)cc1",
                    "Clc1ccc(CNC(=O)C(=O)NN=C2CCN(C)CC2)cc1", "OC(=O)CCC(=O)NNC(=O)C", "OC(=O)CCNNC(=O)C",
                    "Clc1cc(ccc1)C=NNC(=O)CNC(=O)c2sccc2", "CCOC(=O)c1ccc(cc1)-c1csc(NNC(=O)c2ccc(OC)cc2)n1"});
}

// A hydrazide's carbonyl on a ring parent is a hydrazinecarbonyl group, the groups of its
// nitrogens (1 beside the carbonyl) cited before "hydrazine-1-carbonyl".
TEST_F(SNDrugPrefixesTest, HydrazineCarbonylOnARing)
{
    const Case cases[] = {
        {"CCC(=O)Nc1ccc(cc1)C(=O)NN=Cc1ccc[nH]1",
         "<i>N</i>-(4-(2-((1<i>H</i>-pyrrol-2-yl)methylene)hydrazine-1-carbonyl)phenyl)propanamide"},
        {"COC(=O)c1ccc(cc1)C(=O)NN=C1CCCCC1", "methyl 4-(2-cyclohexylidenehydrazine-1-carbonyl)benzoate"},
        {"COc1ccc(cc1)C(=O)NNC(=O)c1ccc(NC(=O)c2ccccc2)cc1",
         "<i>N</i>-(4-(2-(4-methoxybenzoyl)hydrazine-1-carbonyl)phenyl)benzamide"},
        {"CC(=O)Nc1ccc(cc1)C(=O)N(C)N", "<i>N</i>-(4-(1-methylhydrazine-1-carbonyl)phenyl)acetamide"},
        {"OC(=O)c1ccccc1C(=O)NNC(C)=O", "2-(2-acetylhydrazine-1-carbonyl)benzoic acid"},
        {"NNC(=O)c1ccc(cc1)C(=O)O", "4-(hydrazinecarbonyl)benzoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CCC(=O)Nc1ccc(cc1)C(=O)NN=Cc1ccc[nH]1", "COC(=O)c1ccc(cc1)C(=O)NN=C1CCCCC1",
                    "COc1ccc(cc1)C(=O)NNC(=O)c1ccc(NC(=O)c2ccccc2)cc1", "CC(=O)Nc1ccc(cc1)C(=O)N(C)N",
                    "OC(=O)c1ccccc1C(=O)NNC(C)=O"});
}

// A ring nitrogen with a carbon group of its own is named by its ring among a sulfamoyl or
// carbamoyl nitrogen's groups ("1,3-dimethyl-1H-pyrazol-5-yl", "1-benzylpyrrolidin-3-yl").
TEST_F(SNDrugPrefixesTest, NSubstitutedRingsOnAmideNitrogens)
{
    const Case cases[] = {
        {"CC(=O)Nc1ccc(cc1Cl)S(=O)(=O)Nc1cc(C)nn1C",
         "<i>N</i>-(2-chloro-4-((1,3-dimethyl-1<i>H</i>-pyrazol-5-yl)sulfamoyl)phenyl)acetamide"},
        {"COC(=O)c1cccc(c1)NC(=O)NC1CCN(C1)Cc1ccccc1", "methyl 3-(((1-benzylpyrrolidin-3-yl)carbamoyl)amino)benzoate"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)Nc1ccc(cc1Cl)S(=O)(=O)Nc1cc(C)nn1C", "COC(=O)c1cccc(c1)NC(=O)NC1CCN(C1)Cc1ccccc1"});
}

// Hydroxy, ether, sulfide and amine groups on an amide nitrogen's group rank below the amide and
// are that group's prefixes.
TEST_F(SNDrugPrefixesTest, AlcoholsAndEthersOnAmideNitrogenGroups)
{
    const Case cases[] = {
        {"COC(=O)c1ccccc1S(=O)(=O)NC(CO)c1ccccc1", "methyl 2-((2-hydroxy-1-phenylethyl)sulfamoyl)benzoate"},
        {"CC(=O)Nc1ccc(cc1Cl)S(=O)(=O)NCCSCC",
         "<i>N</i>-(2-chloro-4-((2-(ethylsulfanyl)ethyl)sulfamoyl)phenyl)acetamide"},
        {"COc1ccc(NC(=O)NCC(=O)OCc2ccccc2)cc1", "benzyl <i>N</i>-((4-methoxyphenyl)carbamoyl)glycinate"},
        {"CCN(CC)c1ccc(NS(=O)(=O)c2ccsc2C(=O)OC)c(C)c1",
         "methyl 3-((4-(diethylamino)-2-methylphenyl)sulfamoyl)thiophene-2-carboxylate"},
    };
    Expect(cases);
    ExpectReadBack({"COC(=O)c1ccccc1S(=O)(=O)NC(CO)c1ccccc1", "CC(=O)Nc1ccc(cc1Cl)S(=O)(=O)NCCSCC",
                    "COc1ccc(NC(=O)NCC(=O)OCc2ccccc2)cc1", "CCN(CC)c1ccc(NS(=O)(=O)c2ccsc2C(=O)OC)c(C)c1"});
}

// An NH with a carbon group on a ring nitrogen is the ring's amine with an N-group, or an amino
// prefix where a suffix outranks it.
TEST_F(SNDrugPrefixesTest, RingNitrogenAminesWithAGroup)
{
    const Case cases[] = {
        {"CCOc1ccc(CNn2cnnc2)cc1", "<i>N</i>-(4-ethoxybenzyl)-4<i>H</i>-1,2,4-triazol-4-amine"},
        {"OCCNN1C(=O)c2cccc3cccc(C1=O)c23",
         "2-((2-hydroxyethyl)amino)-1<i>H</i>-benzo[<i>de</i>]isoquinoline-1,3(2<i>H</i>)-dione"},
        {"C1CCN(CC1)Cc1nc2ccccc2n1NCc1ccccc1",
         "<i>N</i>-benzyl-2-((piperidin-1-yl)methyl)-1<i>H</i>-benzimidazol-1-amine"},
    };
    Expect(cases);
    ExpectReadBack({"CCOc1ccc(CNn2cnnc2)cc1", "OCCNN1C(=O)c2cccc3cccc(C1=O)c23", "C1CCN(CC1)Cc1nc2ccccc2n1NCc1ccccc1"});
}

// A diacyl hydrazine of unlike acids: the hydrazide of the acid on the senior parent (a ring
// before a chain) with the other acid's group as its N'-prefix.
TEST_F(SNDrugPrefixesTest, DiacylHydrazineOfARingAndAChainAcid)
{
    const Case cases[] = {
        {"CC(=O)NNC(=O)c1ccccc1", "<i>N</i>'-acetylbenzohydrazide"},
        {"O=C(CN1CCOCC1)NNC(=O)c1cccs1", "<i>N</i>'-(2-morpholinoethanoyl)thiophene-2-carbohydrazide"},
        {"O=C(NNC(=O)C(c1ccccc1)c1ccccc1)C1CCCCC1", "<i>N</i>'-(2,2-diphenylethanoyl)cyclohexanecarbohydrazide"},
        // Of two rings the nitrogenous one, then the one with the earlier heteroatom.
        {"Fc1cccc(F)c1C(=O)NNC(=O)c1cccnc1", "<i>N</i>'-(2,6-difluorobenzoyl)pyridine-3-carbohydrazide"},
        {"Cc1ccccc1C(=O)NNC(=O)c1ccco1", "<i>N</i>'-(2-methylbenzoyl)furan-2-carbohydrazide"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CC(=O)NNC(=O)c1ccccc1", "O=C(CN1CCOCC1)NNC(=O)c1cccs1", "O=C(NNC(=O)C(c1ccccc1)c1ccccc1)C1CCCCC1"});
}

}  // namespace
