// Carbons with several nitrogens and a sulfur or oxygen, eighth round: the S-esters of a ring
// nitrogen's carboximidothioic acid (isothioureas whose amino nitrogen lies in a ring), a
// sulfonylurea whose far nitrogen carries a ring nitrogen, and semicarbazones beside a senior
// acid as its hydrazine-1-carboxamido prefix; a guanidine on a ring nitrogen beside a urea, the
// ring's carboximidoyl prefix; carbodiimides, cyanamides and carbonimidic dihalides whose groups
// hold ethers, nitro and isocyano groups, carbonimidic dihalides whose groups hold what the acid
// halide outranks, and a carbonimidic dihalide beside a senior acid or ester;
// carbamimidoyl groups with a group on their imino nitrogen, and on a ring carboxamide's nitrogen;
// an isothiourea S-ester with groups on its nitrogens beside a senior group, its substituted
// carbamimidoylsulfanyl prefix.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNNitrogenCarbonRoundEightTest : public snkit::AssembledNames { };

TEST_F(SNNitrogenCarbonRoundEightTest, RingNitrogenCarboximidothioates)
{
    const Case cases[] = {
        {"CSC(=NC#N)N1CCCCC1", "methyl <i>N</i>-cyanopiperidine-1-carboximidothioate"},
        {"CCSC(=NC#N)N1CCOCC1", "ethyl <i>N</i>-cyanomorpholine-4-carboximidothioate"},
        // The ring's own groups and the imino nitrogen's in one alphabetical order.
        {"CSC(=NC#N)N1CCN(C)CC1", "methyl <i>N</i>-cyano-4-methylpiperazine-1-carboximidothioate"},
        {"S(C)C(=NC#N)N1CCC(CC1)C(=O)c2ccccc2", "methyl 4-benzoyl-<i>N</i>-cyanopiperidine-1-carboximidothioate"},
        {"CSC(=NC#N)N1CC=CC1", "methyl <i>N</i>-cyano-2,5-dihydro-1<i>H</i>-pyrrole-1-carboximidothioate"},
        // A bare imino nitrogen, and a carbon group on it.
        {"CSC(=N)N1CCCCC1", "methyl piperidine-1-carboximidothioate"},
        {"Fc1c(cccc1)N=C(SC)N2CCCCC2", "methyl <i>N</i>-(2-fluorophenyl)piperidine-1-carboximidothioate"},
        // A drawn C=N: the flat name with its descriptor.
        {"CS/C(=N/C#N)N1CCCCC1", "methyl (<i>E</i>)-<i>N</i>-cyanopiperidine-1-carboximidothioate"},
    };
    ExpectNamesReadBack(cases);
    // Two such centres on one ring with unlike S-esters would need both ester words: still
    // refused (alike ones are the ring's diester).
    EXPECT_EQ(Name("S(CC)C(=NC#N)N1CCN(CC1)C(=NC#N)SC"),
              snkit::Failure("This structure cannot be named yet: an isothiourea or carbonimidothioate carbon in this "
                             "position"));
}

TEST_F(SNNitrogenCarbonRoundEightTest, SulfonylureaWithARingNitrogenOnItsFarNitrogen)
{
    const Case cases[] = {
        {"S(=O)(=O)(NC(=O)NN1CCCCCC1)c2ccc(C)cc2", "<i>N</i>-((azepan-1-yl)carbamoyl)-4-methylbenzene-1-sulfonamide"},
        {"S(=O)(=O)(NC(=O)NN1CCOCC1)c2ccc(Cl)cc2", "4-chloro-<i>N</i>-(morpholinocarbamoyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNNitrogenCarbonRoundEightTest, SemicarbazonesBesideASeniorAcidAreHydrazineCarboxamidoPrefixes)
{
    const Case cases[] = {
        {"S=C(NN=C(C)c1cc2c(cc1)cccc2)Nc3cc(ccc3)C(=O)O",
         "3-(2-(1-(naphthalen-2-yl)ethylidene)hydrazine-1-carbothioamido)benzoic acid"},
        {"S=C(NN=Cc1cc(c(c(c1)OC)OC)OC)Nc2cc(ccc2)C(=O)O",
         "3-(2-(3,4,5-trimethoxybenzylidene)hydrazine-1-carbothioamido)benzoic acid"},
        {"O=C(NN=Cc1ccccc1)Nc2cccc(C(=O)O)c2", "3-(2-benzylidenehydrazine-1-carboxamido)benzoic acid"},
        {"S=C(NN=C1CCCCC1)NCC(=O)O", "2-(2-cyclohexylidenehydrazine-1-carbothioamido)ethanoic acid"},
        // In alphabetical order with the acid's other prefixes, by its first letter.
        {"S=C(NN=Cc1ccccc1)Nc2cc(Cl)ccc2C(=O)O", "2-(2-benzylidenehydrazine-1-carbothioamido)-4-chlorobenzoic acid"},
        // The C=N's descriptor: alone, in front of the whole name; beside another, in the prefix.
        {"OC(=O)c1cccc(NC(=S)N/N=C/c2ccccc2)c1", "(<i>E</i>)-3-(2-benzylidenehydrazine-1-carbothioamido)benzoic acid"},
        {"CC(/C=N\\NC(=S)Nc1cccc(C(=O)O)c1)=C\\c1ccc(C(C)C)cc1",
         "3-((<i>Z</i>)-2-((<i>E</i>)-3-(4-isopropylphenyl)-2-methylprop-2-en-1-ylidene)hydrazine-1-"
         "carbothioamido)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
    // An acyl group on nitrogen 1 in place of the ylidene group: its acyl word.
    const Case acyl[] = {
        {"S=C(NNC(=O)c1ccccc1)Nc2ccccc2C(=O)O", "2-(2-benzoylhydrazine-1-carbothioamido)benzoic acid"},
        {"O=C(NNC(=O)C)Nc2ccccc2C(=O)O", "2-(2-acetylhydrazine-1-carboxamido)benzoic acid"},
        {"S=C(NNC(=O)c1ccncc1)Nc2ncccc2C(=O)OC",
         "methyl 2-(2-(pyridine-4-carbonyl)hydrazine-1-carbothioamido)pyridine-3-carboxylate"},
    };
    ExpectNamesReadBack(acyl);
    // Without the acid the thiosemicarbazide stays the parent.
    EXPECT_EQ(Name("S=C(NN=Cc1ccccc1)Nc2ccccc2"), "1-benzylidene-4-phenylthiosemicarbazide");
    EXPECT_EQ(Name("S=C(NNC(=O)c1ccccc1)Nc2ccccc2"), "1-benzoyl-4-phenylthiosemicarbazide");
}

TEST_F(SNNitrogenCarbonRoundEightTest, RingNitrogenGuanidinesAreCarboximidoylPrefixesOfAUrea)
{
    const Case cases[] = {
        {"S=C(NCC=C)NC(=N)N1CCOCC1", "1-(morpholine-4-carboximidoyl)-3-(prop-2-en-1-yl)thiourea"},
        {"O=C(NCC=C)NC(=N)N1CCOCC1", "1-(morpholine-4-carboximidoyl)-3-(prop-2-en-1-yl)urea"},
        {"S=C(Nc1ccccc1)NC(=N)N1CCN(C)CC1", "1-(4-methylpiperazine-1-carboximidoyl)-3-phenylthiourea"},
        {"S=C(N)NC(=N)N1CCOCC1", "(morpholine-4-carboximidoyl)thiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNNitrogenCarbonRoundEightTest, ImineCarbonGroupsWithPrefixOnlyGroupsAndBesideASeniorAcid)
{
    const Case cases[] = {
        {"COc1ccc(N=C(Cl)Cl)cc1", "<i>N</i>-(4-methoxyphenyl)carbonimidic dichloride"},
        {"[C-]#[N+]c1ccc(N=C(Cl)Cl)cc1", "<i>N</i>-(4-isocyanophenyl)carbonimidic dichloride"},
        {"O=[N+]([O-])c1ccc(N=C(Cl)Cl)cc1", "<i>N</i>-(4-nitrophenyl)carbonimidic dichloride"},
        {"COc1ccc(N=C=Nc2ccccc2)cc1", "<i>N</i>-(4-methoxyphenyl)-<i>N</i>'-phenylmethanediimine"},
        {"CSc1ccc(N=C=NC2CCCCC2)cc1", "<i>N</i>-cyclohexyl-<i>N</i>'-(4-(methylsulfanyl)phenyl)methanediimine"},
        {"COCCN(C)C#N", "<i>N</i>-(2-methoxyethyl)-<i>N</i>-methylcyanamide"},
        // The acid or ester outranks the acid halide: its ylideneamino prefix.
        {"CCOC(=O)c1ccc(N=C(Cl)Cl)cc1", "ethyl 4-((dichloromethylene)amino)benzoate"},
        {"OC(=O)CCN=C(Cl)Cl", "3-((dichloromethylene)amino)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// What the acid halide outranks is cited in its nitrogen's group as prefixes: hydroxy, amino and
// cyano groups, ketones and carboxamides, ring heteroatoms and ring oxo groups.
TEST_F(SNNitrogenCarbonRoundEightTest, CarbonimidicDihalideGroupsCiteTheGroupsItOutranks)
{
    const Case cases[] = {
        {"CC(=O)c1ccc(N=C(Cl)Cl)cc1", "<i>N</i>-(4-acetylphenyl)carbonimidic dichloride"},
        {"Nc1ccc(O)c(-c2ccc(N=C(Cl)Cl)cc2)c1",
         "<i>N</i>-(5'-amino-2'-hydroxy-[1,1'-biphenyl]-4-yl)carbonimidic dichloride"},
        {"c1ccccc1Nc1ccc(N=C(Cl)Cl)cc1", "<i>N</i>-(4-(phenylamino)phenyl)carbonimidic dichloride"},
        {"N#Cc1ccc(N=C(Cl)Cl)cc1", "<i>N</i>-(4-cyanophenyl)carbonimidic dichloride"},
        {"O=C1CCC(N=C(Cl)Cl)CC1", "<i>N</i>-(4-oxocyclohexyl)carbonimidic dichloride"},
        {"Cc1nc2ccc(-c3ccc(N=C(Cl)Cl)cc3)cc2s1",
         "<i>N</i>-(4-(2-methyl-1,3-benzothiazol-6-yl)phenyl)carbonimidic dichloride"},
        {"ClC(Cl)=NC1CCN(C)CC1", "<i>N</i>-(1-methylpiperidin-4-yl)carbonimidic dichloride"},
        {"O=[N+]([O-])c1ccc(N=C(Cl)Cl)c(O)c1", "<i>N</i>-(2-hydroxy-4-nitrophenyl)carbonimidic dichloride"},
    };
    ExpectNamesReadBack(cases);
    // An aldehyde, a hydrazide, a charged ring nitrogen and a ring sulfone are left to the later roads.
    for (const char* smiles :
         {"O=Cc1ccc(N=C(Cl)Cl)cc1", "NNC(=O)c1ccccc1N=C(Cl)Cl", "C[n+]1ccc(N=C(Cl)Cl)cc1", "ClC(Cl)=NC1CCS(=O)(=O)CC1"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: a carbonimidic dihalide in this arrangement"))
            << smiles;
}

TEST_F(SNNitrogenCarbonRoundEightTest, CarbamimidoylGroupsOnTheImineAndOnARingCarboxamide)
{
    const Case cases[] = {
        {"NC(=NCc1ccccc1)NC(=S)Nc1ccccc1", "1-(<i>N</i>'-benzylcarbamimidoyl)-3-phenylthiourea"},
        {"NC(=NCc1c2ccccc2cc2ccccc12)NC(=S)Nc1ccccc1",
         "1-(<i>N</i>'-((anthracen-9-yl)methyl)carbamimidoyl)-3-phenylthiourea"},
        {"NC(=Nc1ccccc1)NS(=O)(=O)c1ccc(N)cc1",
         "4-amino-<i>N</i>-(<i>N</i>'-phenylcarbamimidoyl)benzene-1-sulfonamide"},
        // The C=N drawn: the flat name with its descriptor.
        {"N/C(=N\\Cc1ccccc1)NC(=S)Nc1ccccc1", "(<i>E</i>)-1-(<i>N</i>'-benzylcarbamimidoyl)-3-phenylthiourea"},
        {"N1(CCc2c1cccc2)C(=O)NC(=N)N", "<i>N</i>-carbamimidoylindoline-1-carboxamide"},
        {"S=C(NC(=N)N)N1CCOCC1", "<i>N</i>-carbamimidoylmorpholine-4-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNNitrogenCarbonRoundEightTest, SubstitutedCarbamimidoylSulfanylBesideASeniorGroup)
{
    const Case cases[] = {
        {"OC(=O)CCSC(=NC#N)Nc1ccccc1", "3-((<i>N</i>'-cyano-<i>N</i>-phenylcarbamimidoyl)sulfanyl)propanoic acid"},
        {"Fc1ccc(cc1)NC(=NC#N)SCC(=O)CC(=O)OC",
         "methyl 4-((<i>N</i>'-cyano-<i>N</i>-(4-fluorophenyl)carbamimidoyl)sulfanyl)-3-oxobutanoate"},
        {"Fc1cc(ccc1)NC(=NC#N)SCC(=O)NCCc2ccccc2",
         "2-((<i>N</i>'-cyano-<i>N</i>-(3-fluorophenyl)carbamimidoyl)sulfanyl)-<i>N</i>-(2-phenylethyl)ethanamide"},
        // Alike groups on both nitrogens are multiplied; one group takes its own locant.
        {"OC(=O)CCSC(=NC)NC", "3-((<i>N</i>,<i>N</i>'-dimethylcarbamimidoyl)sulfanyl)propanoic acid"},
        {"OC(=O)CCSC(=N)Nc1ccccc1", "3-((<i>N</i>-phenylcarbamimidoyl)sulfanyl)propanoic acid"},
        {"OC(=O)CCSC(=NC)N", "3-((<i>N</i>'-methylcarbamimidoyl)sulfanyl)propanoic acid"},
        // The C=N drawn.
        {"COC(=O)CC(=O)CS/C(=N/C#N)Nc1ccc(F)cc1",
         "methyl (<i>E</i>)-4-((<i>N</i>'-cyano-<i>N</i>-(4-fluorophenyl)carbamimidoyl)sulfanyl)-3-oxobutanoate"},
    };
    ExpectNamesReadBack(cases);
    // As the parent the S-ester keeps its ester name.
    EXPECT_EQ(Name("CSC(=NC#N)Nc1ccccc1"), "methyl <i>N</i>'-cyano-<i>N</i>-phenylcarbamimidothioate");
}

}  // namespace
