// Sulfonamides, sulfonate esters and sulfur acid derivatives of reactive reagents: the groups on
// their nitrogen and oxygen named as prefixes of the sulfur acid's own name.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSulfurRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNSulfurRoundSixTest, CyanoGroupsOnSulfonamideNitrogens)
{
    // A nitrile carbon on the amide nitrogen is its N-prefix, cited with the ring's prefixes.
    const Case cases[] = {
        {"N#CNS(=O)(=O)c1cccc([N+](=O)[O-])c1", "<i>N</i>-cyano-3-nitrobenzene-1-sulfonamide"},
        {"Cc1cc(C)c(S(=O)(=O)NC#N)c(C)c1", "<i>N</i>-cyano-2,4,6-trimethylbenzene-1-sulfonamide"},
        {"N#CN(C)S(=O)(=O)c1ccccc1", "<i>N</i>-cyano-<i>N</i>-methylbenzenesulfonamide"},
        {"CN(C)c1ccc(N=Nc2ccc(S(=O)(=O)NC#N)cc2)cc1",
         "<i>N</i>-cyano-4-((4-(dimethylamino)phenyl)diazenyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundSixTest, SulfonateEstersBesideSeniorCarboxylicGroupsAreSulfonyloxyPrefixes)
{
    // A carboxylic acid or ester outranks the sulfonate ester, which is then the acyl prefix of
    // its sulfonic acid before "oxy", on a ring or chain, at any depth of the prefixes.
    const Case cases[] = {
        {"CS(=O)(=O)Oc1ccccc1C(=O)O", "2-((methanesulfonyl)oxy)benzoic acid"},
        {"CS(=O)(=O)Oc1ccccc1C(=O)OC", "methyl 2-((methanesulfonyl)oxy)benzoate"},
        {"CC(=O)OCCOS(=O)(=O)c1ccc(C)cc1", "2-((4-methylbenzene-1-sulfonyl)oxy)ethyl acetate"},
        {"CC(=O)OC[C@@H](OS(=O)(=O)CCl)[C@]1(C)CCCO1",
         "(<i>R</i>)-2-((chloromethanesulfonyl)oxy)-2-((<i>S</i>)-2-methyloxolan-2-yl)ethyl acetate"},
        {"COc1ccc(COCc2nc(OS(C)(=O)=O)c(C#N)cc2C(=O)O)cc1OC",
         "5-cyano-2-(((3,4-dimethoxybenzyl)oxy)methyl)-6-((methanesulfonyl)oxy)pyridine-3-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior carboxylic group the sulfonate ester is the ester named.
    EXPECT_EQ(Name("CS(=O)(=O)Oc1ccccc1"), "phenyl methanesulfonate");
    // A sulfonic anhydride of a carboxylic acid is no ester: its name cites both acids.
    EXPECT_EQ(Name("CC(C)(C)OC(=O)N1CC(C(=O)OS(=O)(=O)C(F)(F)F)C1"),
              "1-(<i>tert</i>-butoxycarbonyl)azetidine-3-carboxylic trifluoromethanesulfonic anhydride");
}

TEST_F(SNSulfurRoundSixTest, AlikeCationsOfSulfonateSaltsAreCounted)
{
    // The preparation folds alike counter-ions into one counted fragment: each is cited.
    const Case cases[] = {
        {"[O-]S(=O)(=O)c1cccc(S(=O)(=O)[O-])c1.[Na+].[Na+]", "disodium benzene-1,3-disulfonate"},
        {"Nc1c(S(=O)(=O)[O-])ccc2c1C(=O)c1ccc(S(=O)(=O)[O-])c(N)c1C2=O.[Na+].[Na+]",
         "disodium 1,5-diamino-9,10-dioxo-9,10-dihydroanthracene-2,6-disulfonate"},
        {"[O-]S(=O)(=O)c1ccc2C(=O)c3ccc(S(=O)(=O)[O-])cc3C(=O)c2c1.[K+].[K+]",
         "dipotassium 9,10-dioxo-9,10-dihydroanthracene-2,7-disulfonate"},
    };
    ExpectNamesReadBack(cases);
    // Cations that do not match the anions are still refused.
    EXPECT_EQ(Name("[O-]S(=O)(=O)c1ccccc1.[Na+].[Na+]").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurRoundSixTest, SulfateMonoesterAnionsAsCounterIons)
{
    // Beside an organic cation the anion is named apart ("methyl sulfate").
    const Case cases[] = {
        {"C[n+]1ccccc1.COS(=O)(=O)[O-]", "1-methylpyridin-1-ium methyl sulfate"},
        {"CC[N+](C)(C)C.CCOS(=O)(=O)[O-]", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylethanaminium ethyl sulfate"},
        {"COS(=O)(=O)[O-].[Na+]", "sodium methyl sulfate"},
    };
    ExpectNamesReadBack(cases);
    // Alone, the anion's name would be read as the neutral monoester: refused.
    EXPECT_EQ(Name("COS(=O)(=O)[O-]").rfind("%Failure%", 0), 0u);
    // A diester has no charge left for a cation.
    EXPECT_EQ(Name("COS(=O)(=O)OC.C[n+]1ccccc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurRoundSixTest, SulfonylAzidesAreAcidPseudohalides)
{
    // The azide is the acid's pseudohalide, cited as a class word as a halide is.
    const Case cases[] = {
        {"Cc1ccc(S(=O)(=O)N=[N+]=[N-])cc1", "4-methylbenzene-1-sulfonyl azide"},
        {"CS(=O)(=O)N=[N+]=[N-]", "methanesulfonyl azide"},
        {"[N-]=[N+]=NS(=O)(=O)c1cccc(S(=O)(=O)N=[N+]=[N-])c1", "benzene-1,3-disulfonyl diazide"},
        {"CNc1ccc(Nc2ccc(C)cc2S(=O)(=O)N=[N+]=[N-])c2c1C(=O)c1ccccc1C2=O",
         "5-methyl-2-((4-(methylamino)-9,10-dioxo-9,10-dihydroanthracen-1-yl)amino)benzene-1-sulfonyl azide"},
    };
    ExpectNamesReadBack(cases);
    // Drawn with a neutral triple bond it is the same group.
    EXPECT_EQ(Name("Cc1ccc(S(=O)(=O)N=N#N)cc1"), "4-methylbenzene-1-sulfonyl azide");
}

TEST_F(SNSulfurRoundSixTest, DisulfonylAminesWithAThirdGroupOnTheNitrogen)
{
    // Alike sulfonyl halves: one is the parent amide, the other and the nitrogen's carbon group
    // are its N-prefixes, cited in alphabetical order with the parent's own prefixes.
    const Case cases[] = {
        {"Cc1ccc(S(=O)(=O)N(c2ncc(Br)cn2)S(=O)(=O)c2ccc(C)cc2)cc1",
         "<i>N</i>-(5-bromopyrimidin-2-yl)-4-methyl-<i>N</i>-(4-methylbenzene-1-sulfonyl)benzene-1-sulfonamide"},
        {"CS(=O)(=O)N(C)S(C)(=O)=O", "<i>N</i>-(methanesulfonyl)-<i>N</i>-methylmethanesulfonamide"},
        {"O=S(=O)(N(c1ccccc1)S(=O)(=O)c1ccccc1)c1ccccc1",
         "<i>N</i>-(benzenesulfonyl)-<i>N</i>-phenylbenzenesulfonamide"},
        {"CCN(S(=O)(=O)c1ccc(Cl)cc1)S(=O)(=O)c1ccc(Cl)cc1",
         "4-chloro-<i>N</i>-(4-chlorobenzene-1-sulfonyl)-<i>N</i>-ethylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundSixTest, UnlikeSulfonylHalvesOnOneNitrogen)
{
    // The ring's sulfonamide is senior to the chain's, which is its N-prefix; ethers and
    // sulfonyl links of the ring half stand among its prefixes.
    const Case cases[] = {
        {"COc1ccccc1S(=O)(=O)NS(C)(=O)=O", "<i>N</i>-(methanesulfonyl)-2-methoxybenzene-1-sulfonamide"},
        {"CS(=O)(=O)NS(=O)(=O)c1ccccc1", "<i>N</i>-(methanesulfonyl)benzenesulfonamide"},
        {"CS(=O)(=O)N(C)S(=O)(=O)c1ccc(C)cc1", "<i>N</i>-(methanesulfonyl)-<i>N</i>,4-dimethylbenzene-1-sulfonamide"},
        {"O=S(=O)(NS(=O)(=O)C(F)(F)F)c1ccc(Cl)cc1",
         "4-chloro-<i>N</i>-(trifluoromethanesulfonyl)benzene-1-sulfonamide"},
        {"CCCC(C)(C)Oc1ccc(S(=O)(=O)c2ccc(C(C)(C)CC)cc2)cc1S(=O)(=O)NS(=O)(=O)C(F)(F)F",
         "5-(4-(2-methylbutan-2-yl)benzene-1-sulfonyl)-2-((2-methylpentan-2-yl)oxy)-<i>N</i>-"
         "(trifluoromethanesulfonyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
    // Two benzene halves with one prefix each: the lower locant, then the prefix first in
    // alphanumerical order, picks the parent, whatever the drawing's order.
    const Case rings[] = {
        {"Fc1ccc(cc1)S(=O)(=O)N(S(=O)(=O)c2ccc(cc2)Cl)C",
         "4-chloro-<i>N</i>-(4-fluorobenzene-1-sulfonyl)-<i>N</i>-methylbenzene-1-sulfonamide"},
        {"CN(S(=O)(=O)c1ccc(Cl)cc1)S(=O)(=O)c1ccc(F)cc1",
         "4-chloro-<i>N</i>-(4-fluorobenzene-1-sulfonyl)-<i>N</i>-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NS(=O)(=O)c1cccc(Cl)c1",
         "3-chloro-<i>N</i>-(4-methylbenzene-1-sulfonyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(rings);
    // Unlike units: the senior ring (a heterocycle, more rings) or the longer chain is the
    // parent; on alike units the one with more prefixes, then the lower locants, then the lower
    // locant of the prefix cited first, then the prefix first in alphanumerical order.
    const Case unlike[] = {
        {"Cc1n[nH]c(C)c1S(=O)(=O)NS(=O)(=O)c1ccc(F)cc1",
         "<i>N</i>-(4-fluorobenzene-1-sulfonyl)-3,5-dimethyl-1<i>H</i>-pyrazole-4-sulfonamide"},
        {"CN(S(=O)(=O)c1ccc(F)cc1)S(=O)(=O)c1ccc2ccccc2c1",
         "<i>N</i>-(4-fluorobenzene-1-sulfonyl)-<i>N</i>-methylnaphthalene-2-sulfonamide"},
        {"CCCS(=O)(=O)NS(=O)(=O)CC", "<i>N</i>-(ethanesulfonyl)propane-1-sulfonamide"},
        {"Fc1ccc(cc1)S(=O)(=O)NS(=O)(=O)c1ccc(Cl)cc1Cl",
         "2,4-dichloro-<i>N</i>-(4-fluorobenzene-1-sulfonyl)benzene-1-sulfonamide"},
        {"N#Cc1cc(S(=O)(=O)NS(=O)(=O)c2cc(Cl)cc(Cl)c2)ccc1C",
         "3-cyano-<i>N</i>-(3,5-dichlorobenzene-1-sulfonyl)-4-methylbenzene-1-sulfonamide"},
        {"Cc1cc(S(=O)(=O)NS(=O)(=O)c2ccc(F)c(Cl)c2)ccc1C#N",
         "3-chloro-<i>N</i>-(4-cyano-3-methylbenzene-1-sulfonyl)-4-fluorobenzene-1-sulfonamide"},
        {"Cc1ccc(C)c(S(=O)(=O)NS(=O)(=O)c2ccc(C)c(CC)c2)c1",
         "<i>N</i>-(3-ethyl-4-methylbenzene-1-sulfonyl)-2,5-dimethylbenzene-1-sulfonamide"},
        {"CN(S(=O)(=O)c1ccc(C)cc1)S(=O)(=O)c1ccc(CC)cc1",
         "4-ethyl-<i>N</i>-methyl-<i>N</i>-(4-methylbenzene-1-sulfonyl)benzene-1-sulfonamide"},
        // "hydroxy" is no hydro prefix, nor is the "dihydro" inside a compound prefix.
        {"Oc1ccc(S(=O)(=O)NS(=O)(=O)c2ccc(Cl)cc2)cc1",
         "4-chloro-<i>N</i>-(4-hydroxybenzene-1-sulfonyl)benzene-1-sulfonamide"},
        {"Cc1cc(S(=O)(=O)NS(=O)(=O)c2cc(F)c(Oc3cccc4c3C(=O)c3ccccc3C4=O)cc2F)c(C)cc1Cl",
         "4-chloro-<i>N</i>-(4-((9,10-dioxo-9,10-dihydroanthracen-1-yl)oxy)-2,5-difluorobenzene-1-sulfonyl)-2,5-"
         "dimethylbenzene-1-sulfonamide"},
        // A ring's thioxo group in the third group on the nitrogen.
        {"Cc1n[nH]c(C)c1S(=O)(=O)N(c1cc(N)[nH]c(=S)n1)S(=O)(=O)c1c(C)c(C)c(C)c(C)c1C",
         "<i>N</i>-(6-amino-2-thioxo-1,2-dihydropyrimidin-4-yl)-3,5-dimethyl-<i>N</i>-(pentamethylbenzene-1-"
         "sulfonyl)-1<i>H</i>-pyrazole-4-sulfonamide"},
    };
    ExpectNamesReadBack(unlike);
}

TEST_F(SNSulfurRoundSixTest, SulfateEsterGroupsWithHydroxyAzoAndSulfonylPrefixes)
{
    // The ester outranks these groups, which stand as prefixes of its ester group's word.
    const Case cases[] = {
        {"O=S(=O)(CCOS(=O)(=O)[O-])c1ccccc1.[Na+]", "sodium 2-(benzenesulfonyl)ethyl sulfate"},
        {"CN(C)c1ccc(N=Nc2ccc(S(=O)(=O)CCOS(=O)(=O)[O-])cc2)cc1.[Na+]",
         "sodium 2-(4-((4-(dimethylamino)phenyl)diazenyl)benzene-1-sulfonyl)ethyl sulfate"},
        {"OCCN(C)c1ccccc1COS(=O)(=O)[O-].[Na+]", "sodium 2-((2-hydroxyethyl)(methyl)amino)benzyl sulfate"},
        {"OCCOS(=O)(=O)OC", "2-hydroxyethyl methyl sulfate"},
        {"OCCOS(=O)(=O)OCCO", "bis(2-hydroxyethyl) sulfate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundSixTest, SulfonylHalidesBesideSeniorCarboxylicGroupsAreHalosulfonylPrefixes)
{
    // Carboxylic acids, esters and acid halides outrank the sulfonyl halide.
    const Case cases[] = {
        {"OC(=O)c1ccc(S(=O)(=O)Cl)cc1", "4-(chlorosulfonyl)benzoic acid"},
        {"COC(=O)c1sccc1S(=O)(=O)F", "methyl 3-(fluorosulfonyl)thiophene-2-carboxylate"},
        {"CCOC(=O)c1ccccc1S(=O)(=O)Cl", "ethyl 2-(chlorosulfonyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
    // Alone, or beside a carboxamide it outranks, the sulfonyl halide is still the suffix.
    EXPECT_EQ(Name("ClS(=O)(=O)c1ccccc1"), "benzenesulfonyl chloride");
}

}  // namespace

namespace {

TEST_F(SNSulfurRoundSixTest, JuniorGroupsInsideTheSulfonamideNitrogensGroup)
{
    // Sulfonyl and sulfinyl links, aldehydes and oximes rank below the sulfonamide: the group on
    // its nitrogen cites them as prefixes.
    const Case cases[] = {
        {"CS(=O)(=O)c1ccc2nc(NS(=O)(=O)c3ccccc3)sc2c1",
         "<i>N</i>-(6-(methanesulfonyl)-1,3-benzothiazol-2-yl)benzenesulfonamide"},
        {"CS(=O)c1ccc(NS(=O)(=O)c2ccccc2)cc1", "<i>N</i>-(4-(methanesulfinyl)phenyl)benzenesulfonamide"},
        {"O=Cc1ccc(NS(=O)(=O)c2ccccc2)cc1", "<i>N</i>-(4-formylphenyl)benzenesulfonamide"},
        {"O=CCCN(C)S(=O)(=O)c1ccccc1", "<i>N</i>-methyl-<i>N</i>-(3-oxopropyl)benzenesulfonamide"},
        {"ON=C1CCc2cc(NS(=O)(=O)c3ccccc3)ccc21",
         "<i>N</i>-(1-(hydroxyimino)-2,3-dihydro-1<i>H</i>-inden-5-yl)benzenesulfonamide"},
        {"CC(=NO)CCNS(=O)(=O)c1ccccc1", "<i>N</i>-(3-(hydroxyimino)butyl)benzenesulfonamide"},
        // Hydrazones, and a ring's thioxo and imino groups, rank below it too.
        {"c1ccccc1S(=O)(=O)Nc1ccc(C=NNc2ccccc2)cc1",
         "<i>N</i>-(4-((2-phenylhydrazinylidene)methyl)phenyl)benzenesulfonamide"},
        // A ring's carbon on the imine nitrogen, a lactone's among them: the ring's ylidene group.
        {"O=C1OCCC1=NNc1ccc(NS(=O)(=O)C)cc1",
         "<i>N</i>-(4-(2-(2-oxooxolan-3-ylidene)hydrazinyl)phenyl)methanesulfonamide"},
        {"O=C1CCC[C@@H](C)C1=NNc1ccc(NS(=O)(=O)C)cc1",
         "(<i>R</i>)-<i>N</i>-(4-(2-(2-methyl-6-oxocyclohexylidene)hydrazinyl)phenyl)methanesulfonamide"},
        // An isothiourea's S-ester on the group is its carbamimidoylsulfanyl prefix.
        {"NC(=N)Sc1ccccc1NS(=O)(=O)C", "<i>N</i>-(2-(carbamimidoylsulfanyl)phenyl)methanesulfonamide"},
        {"Cc1nn(C)c(Cl)c1S(=O)(=O)Nc1cccc(O)c1SC(=N)N",
         "<i>N</i>-(2-(carbamimidoylsulfanyl)-3-hydroxyphenyl)-5-chloro-1,3-dimethyl-1<i>H</i>-pyrazole-4-sulfonamide"},
        {"c1ccccc1S(=O)(=O)NC1CCC(=S)CC1", "<i>N</i>-(4-thioxocyclohexyl)benzenesulfonamide"},
        {"Cc1cc(S(=O)(=O)NC2SC(=N)NC2=O)c(C)cc1Cl",
         "4-chloro-<i>N</i>-(2-imino-4-oxothiazolidin-5-yl)-2,5-dimethylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundSixTest, CarbothioamidesOutrankSulfonamides)
{
    // The carbon acid's thioamide is the parent; the sulfonamide is its sulfamoyl or
    // sulfonylamino prefix.
    const Case cases[] = {
        {"NC(=S)c1ccc(NS(=O)(=O)c2ccccc2)cc1", "4-((benzenesulfonyl)amino)benzene-1-carbothioamide"},
        {"NC(=S)c1ccc(S(N)(=O)=O)cc1", "4-sulfamoylbenzene-1-carbothioamide"},
        {"Cc1ccc(NS(=O)(=O)c2ccccc2Oc2ccc(C(N)=S)cn2)cc1",
         "6-(2-((4-methylphenyl)sulfamoyl)phenoxy)pyridine-3-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

TEST_F(SNSulfurRoundSixTest, SulfanylGroupsOnAmideNitrogens)
{
    // A sulfide sulfur between the amide nitrogen and a carbon is the sulfanyl N-prefix of a
    // sulfonamide or carboxamide, which outrank the sulfenamide.
    const Case cases[] = {
        {"c1ccccc1SNS(=O)(=O)c1ccccc1", "<i>N</i>-(phenylsulfanyl)benzenesulfonamide"},
        {"c1ccccc1SNS(=O)(=O)C=Cc1ccccc1", "2-phenyl-<i>N</i>-(phenylsulfanyl)ethene-1-sulfonamide"},
        {"CC(=O)NSc1ccccc1", "<i>N</i>-(phenylsulfanyl)acetamide"},
        {"CCC(=O)NSC", "<i>N</i>-(methylsulfanyl)propanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundSixTest, SulfonylOnTheOuterNitrogenOfACarbohydrazide)
{
    // The carbon acid's hydrazide outranks the sulfonohydrazide: the sulfonyl group is its
    // N'-prefix.
    const Case cases[] = {
        {"Cc1ccc(S(=O)(=O)NNC(=O)c2ccccn2)cc1", "<i>N</i>'-(4-methylbenzene-1-sulfonyl)pyridine-2-carbohydrazide"},
        {"Cc1ccc(S(=O)(=O)NNC(=O)CC)cc1", "<i>N</i>'-(4-methylbenzene-1-sulfonyl)propanohydrazide"},
        // A thiazole's ring sulfur beside the acyl carbon makes no thio acid.
        {"Cc1ccc(S(=O)(=O)NNC(=O)c2nccs2)cc1", "<i>N</i>'-(4-methylbenzene-1-sulfonyl)thiazole-2-carbohydrazide"},
        {"Cc1ccc(S(=O)(=O)NNC(=O)c2nc3ccc(Nc4c(Cl)cccc4Cl)cc3s2)cc1",
         "6-((2,6-dichlorophenyl)amino)-<i>N</i>'-(4-methylbenzene-1-sulfonyl)-1,3-benzothiazole-2-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

TEST_F(SNSulfurRoundSixTest, SulfonylureasOfRingNitrogens)
{
    // A sulfonyl group on the open nitrogen of a ring nitrogen's carboxamide or carbothioamide
    // makes an acylurea: the sulfonamide is the parent, the ring's acyl group its N-prefix.
    const Case cases[] = {
        {"O=C(NS(=O)(=O)c1ccccc1)N1CCCCC1", "<i>N</i>-(piperidine-1-carbonyl)benzenesulfonamide"},
        {"S=C(NS(=O)(=O)c1cccc2cccnc12)N1CCCCC1", "<i>N</i>-(piperidine-1-carbothioyl)quinoline-8-sulfonamide"},
        {"S=C(NS(=O)(=O)c1ccccc1)N1CCN(C)CC1", "<i>N</i>-(4-methylpiperazine-1-carbothioyl)benzenesulfonamide"},
        {"O=C(NS(=O)(=O)c1ccccc1)n1ccc2ccccc21", "<i>N</i>-(1<i>H</i>-indole-1-carbonyl)benzenesulfonamide"},
        // A ring nitrogen's sulfonyl group in the ring's group is its prefix.
        {"O=S(=O)(NC(=S)N1CCN(S(=O)(=O)c2cccc3cccnc23)CC1)c1cccc2cccnc12",
         "<i>N</i>-(4-(quinoline-8-sulfonyl)piperazine-1-carbothioyl)quinoline-8-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

TEST_F(SNSulfurRoundSixTest, RingSulfurAcidsFromTheirCarboxylicAcidCopy)
{
    // Where neither the alcohol nor the cation copy names the groups beside a ring's sulfonic
    // acid or sulfonamide (a ring's oxime, a thiol), the carboxylic acid in the sulfur's place
    // does; a benzoic acid's name gives the benzene stem.
    const Case cases[] = {
        {"ON=C1CCc2cc(S(N)(=O)=O)ccc21", "1-(hydroxyimino)-2,3-dihydro-1<i>H</i>-indene-5-sulfonamide"},
        {"ON=C1CCCc2cc(S(=O)(=O)NC)ccc21",
         "5-(hydroxyimino)-<i>N</i>-methyl-5,6,7,8-tetrahydronaphthalene-2-sulfonamide"},
        {"ON=C1CCc2ccccc2C1c1ccc(S(=O)(=O)Nc2ccccc2)cc1",
         "4-(2-(hydroxyimino)-1,2,3,4-tetrahydronaphthalen-1-yl)-<i>N</i>-phenylbenzene-1-sulfonamide"},
        {"OS(=O)(=O)c1ccc(S)cc1", "4-sulfanylbenzene-1-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
