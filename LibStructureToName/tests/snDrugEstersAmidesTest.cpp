// Esters and amides of drug-like molecules that the older acid-derivative roads refused: amides
// on several parents whose senior parent wins by its prefixes, acyl groups holding sulfonyl
// groups or ketones, amides on the ylidene nitrogen of a ring, N-sulfonyl carboxamides,
// hydrazinecarboxylates whose groups hold ethers or hydroxy groups, imides of unlike acids,
// acylureas whose carbamoyl groups hold ethers or ring heteroatoms, esters of N-hydroxy rings,
// acyl groups holding thioureas, carbamates of amidoximes.

#include "snTestKit.h"

namespace {

class SNDrugEstersAmidesTest : public snkit::AssembledNames { };

TEST_F(SNDrugEstersAmidesTest, AChainAmideOfMorePrefixesOutranksAnAcetamideOrABareEthanamide)
{
    // Both parents are chains of two carbons; the acetamide ("acetamido") or the bare ethanamide
    // ("2-amino-2-oxoethyl") would hold one prefix, the other parent two.
    const snkit::NameCase cases[] = {
        {"S(CC(=O)Nc1ccc(cc1)OC)CC(=O)N", "2-((2-amino-2-oxoethyl)sulfanyl)-<i>N</i>-(4-methoxyphenyl)ethanamide"},
        {"Fc1c(cccc1)NC(=O)COc2ccc(cc2)CC(=O)N",
         "2-(4-(2-amino-2-oxoethyl)phenoxy)-<i>N</i>-(2-fluorophenyl)ethanamide"},
        // The ring carbon's C=N bond beside the sulfide makes no thioester.
        {"S(CC(=O)Nc1cc(ccc1)NC(=O)C)c2[nH]c3c(n2)cccc3",
         "<i>N</i>-(3-acetamidophenyl)-2-((1<i>H</i>-benzimidazol-2-yl)sulfanyl)ethanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AmideParentsOfAsManyPrefixesAreToldApartByTheirPrefixNames)
{
    // The finder compares the prefixes on the amides' nitrogens with the parents' own: the
    // parent is the one whose prefixes come first in alphabetical order.
    const snkit::NameCase decided[] = {
        {"CC(=O)NCCCN(C)CCCCNC(C)=O", "<i>N</i>-(3-((4-acetamidobutyl)(methyl)amino)propyl)acetamide"},
        {"S(CC(=O)NCCc1cc(c(cc1)OC)OC)CC(=O)Nc2ccccc2",
         "<i>N</i>-(2-(3,4-dimethoxyphenyl)ethyl)-2-((2-oxo-2-(phenylamino)ethyl)sulfanyl)ethanamide"},
    };
    ExpectNamesReadBack(decided);
}

TEST_F(SNDrugEstersAmidesTest, AmideParentsOfAsManyPrefixesAreToldApartByTheirNitrogenLocants)
{
    // Each parent holds two prefixes, or the one named more: those on the amide's nitrogen count
    // among them, and their N locants are lower than the other parent's "2".
    const snkit::NameCase cases[] = {
        {"N(C)(c1ccc(cc1)NC(=O)Cc2cc(c(cc2)OCC)OCC)C(=O)C",
         "<i>N</i>-(4-((2-(3,4-diethoxyphenyl)ethanoyl)amino)phenyl)-<i>N</i>-methylacetamide"},
        {"CC(=O)N(C)c1ccc(NC(=O)CCl)cc1", "<i>N</i>-(4-((2-chloroethanoyl)amino)phenyl)-<i>N</i>-methylacetamide"},
        {"CCC(=O)N(C)c1ccc(NC(=O)C(C)c2ccccc2)cc1",
         "<i>N</i>-methyl-<i>N</i>-(4-((2-phenylpropanoyl)amino)phenyl)propanamide"},
        // Three prefixes outrank two, whatever their locants.
        {"CN(C)C(=O)Cc1ccc(NC(=O)CCl)cc1",
         "2-(4-((2-chloroethanoyl)amino)phenyl)-<i>N</i>,<i>N</i>-dimethylethanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, ASulfonylGroupInAnAcylPrefixIsThatAcidsPrefix)
{
    // A sulfone or sulfonamide in the acyl group of an amide cited as a prefix, or beside the
    // senior ester or acid, is a prefix of that acyl group's acid.
    const snkit::NameCase cases[] = {
        {"CS(=O)(=O)CC(=O)Nc1ccc(cc1)C(=O)O", "4-((2-(methanesulfonyl)ethanoyl)amino)benzoic acid"},
        {"Fc1cc(ccc1)N(S(=O)(=O)C)CC(=O)Nc2ccc(cc2)C(=O)OCC",
         "ethyl 4-((2-((3-fluorophenyl)(methanesulfonyl)amino)ethanoyl)amino)benzoate"},
        {"S(=O)(=O)(NC(CC)C(=O)N1CCC(CC1)C(=O)OCC)c2ccc(cc2)C",
         "ethyl 1-(2-((4-methylbenzene-1-sulfonyl)amino)butanoyl)piperidine-4-carboxylate"},
        {"S(=O)(=O)(CCC(=O)Nc1ccc(cc1)NC(=O)c2occc2)c3ccccc3",
         "<i>N</i>-(4-((3-(benzenesulfonyl)propanoyl)amino)phenyl)furan-2-carboxamide"},
    };
    ExpectNamesReadBack(cases);
    // A sulfinyl group and a sulfonic ester there are no such prefixes here.
    for (const char* smiles : {"CS(=O)CC(=O)Nc1ccc(cc1)C(=O)O", "COS(=O)(=O)CC(=O)Nc1ccc(cc1)C(=O)O"})
        EXPECT_EQ(Name(smiles),
                  snkit::Failure("This structure cannot be named yet: an acyl group holding a charged atom or a "
                                 "heteroatom it takes no prefix for"))
            << smiles;
}

TEST_F(SNDrugEstersAmidesTest, ASilylGroupInAnAcylPrefixIsThatAcidsPrefix)
{
    // On carbon or on an ether oxygen of the acyl group, a trialkylsilyl group is its acid's prefix.
    const snkit::NameCase cases[] = {
        {"CC[Si](CC)(CC)OCC(=O)NCC(=O)O", "<i>N</i>-(2-((triethylsilyl)oxy)ethanoyl)glycine"},
        {"C[Si](C)(C)CC(=O)NCC(=O)O", "<i>N</i>-(2-(trimethylsilyl)ethanoyl)glycine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AKetoneInAnAcylPrefixIsItsAcidsOxoPrefix)
{
    // A ketone between two carbons of the acyl group is an oxo prefix of its acid, the carbonyl
    // of an aroyl group its acyl prefix.
    const snkit::NameCase cases[] = {
        {"N(c1ccc(cc1)C(=O)OC)C(=O)CC(=O)C", "methyl 4-((3-oxobutanoyl)amino)benzoate"},
        {"[nH]1c(nc2c1ccc(c2)C(=O)c3c(cccc3)C(=O)CCCC)NC(=O)OC",
         "methyl (5-(2-pentanoylbenzoyl)-1<i>H</i>-benzimidazol-2-yl)carbamate"},
        // Beside the acyl carbon itself (a 2-oxo acid), and an oxime there, whose road names
        // the oxo copy.
        {"CC(=O)C(=O)NCC(=O)O", "2-((2-oxopropanoyl)amino)ethanoic acid"},
        {"s1c(ccc1)C(=O)C(=O)N2CCN(CCC2)CC(=O)Nc3c(cccc3C)C",
         "<i>N</i>-(2,6-dimethylphenyl)-2-(4-(2-oxo-2-(thiophen-2-yl)ethanoyl)-1,4-diazepan-1-yl)ethanamide"},
        {"c1ccccc1C(=O)C(=O)OCC(=O)O", "2-((2-oxo-2-phenylethanoyl)oxy)ethanoic acid"},
        {"c1ccccc1C(=NO)C(=O)NCC(=O)O", "2-((2-(hydroxyimino)-2-phenylethanoyl)amino)ethanoic acid"},
        {"ON=C(C(=O)C1=CC=CC=C1)[N+]2=CC=CC=C2", "1-(1-(hydroxyimino)-2-oxo-2-phenylethyl)pyridin-1-ium"},
        // An aldehyde there is its chain's oxo or its ring's formyl prefix, and its oxime the
        // oxime's.
        {"O=CCCC(=O)NCC(=O)O", "2-((4-oxobutanoyl)amino)ethanoic acid"},
        {"O=Cc1ccc(cc1)C(=O)NCC(=O)O", "2-((4-formylbenzoyl)amino)ethanoic acid"},
        {"ON=CC(=O)NCC(=O)O", "2-((2-(hydroxyimino)ethanoyl)amino)ethanoic acid"},
        {"CON=Cc1ccc(cc1)C(=O)NCC(=O)O", "2-((4-((methoxyimino)methyl)benzoyl)amino)ethanoic acid"},
        {"CCOC(=O)N(C(=O)C(=O)CCBr)C(=O)C(=O)CCBr", "ethyl bis(4-bromo-2-oxobutanoyl)carbamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AnAmideNitrogenDoublyBondedToARingCarbonCitesItsYlideneGroup)
{
    const snkit::NameCase cases[] = {
        {"Fc1cc3c(cc1)N(C(=NC(=O)c2cc(c(cc2)OC)OC)S3)C",
         "<i>N</i>-(6-fluoro-3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)-3,4-dimethoxybenzamide"},
        {"S1CC(=O)NC1=NC(=O)C", "<i>N</i>-(4-oxothiazolidin-2-ylidene)acetamide"},
        {"N(=C1C=C(C(=O)C=C1)C)C(=O)c2ccc(cc2)OC",
         "4-methoxy-<i>N</i>-(3-methyl-4-oxocyclohexa-2,5-dien-1-ylidene)benzamide"},
        // The C=N bond's descriptor as drawn.
        {"CN1/C(=N/C(=O)c2ccco2)Sc2ccccc21",
         "(<i>Z</i>)-<i>N</i>-(3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)furan-2-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, ASulfonylGroupOnACarboxamidesNitrogenIsItsNPrefix)
{
    // The carboxamide outranks the sulfonamide: the sulfonyl group is named from its sulfonic
    // acid and cited enclosed among the N-prefixes.
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(N(C)C(=O)C)c1ccc(cc1)C", "<i>N</i>-methyl-<i>N</i>-(4-methylbenzene-1-sulfonyl)acetamide"},
        {"FC(F)(F)CN(S(=O)(=O)CCC)C(=O)c1cc(ccc1)N(C)C",
         "3-(dimethylamino)-<i>N</i>-(propane-1-sulfonyl)-<i>N</i>-(2,2,2-trifluoroethyl)benzamide"},
        // Of two carboxamides the longer chain is the parent, the acetamide a prefix of the group.
        {"S(=O)(=O)(NC(=O)CCCC)c1ccc(cc1)NC(=O)C", "<i>N</i>-(4-acetamidobenzene-1-sulfonyl)pentanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, EthersAndHydroxyGroupsOnAHydrazinecarboxylatesGroupsAreTheirPrefixes)
{
    const snkit::NameCase cases[] = {
        {"Brc1c2c(ccc1OCC(=O)NNC(=O)OC)cccc2",
         "methyl 2-(2-((1-bromonaphthalen-2-yl)oxy)ethanoyl)hydrazine-1-carboxylate"},
        {"FC(F)(F)Oc1ccc(cc1)C(=NNC(=O)OCC)C",
         "ethyl 2-(1-(4-(trifluoromethoxy)phenyl)ethylidene)hydrazine-1-carboxylate"},
        {"N(NC(=O)C(O)(C(C)C)C(C)C)(c1ccccc1)C(=O)OCC",
         "ethyl 2-(2-hydroxy-2-isopropyl-3-methylbutanoyl)-1-phenylhydrazine-1-carboxylate"},
    };
    ExpectNamesReadBack(cases);
    // A carbamoyl group there is a prefix too: the ester outranks the semicarbazide's amide.
    EXPECT_EQ(Name("CCOC(=O)NNC(=O)NCc1ccccc1"), "ethyl 2-(benzylcarbamoyl)hydrazine-1-carboxylate");
}

TEST_F(SNDrugEstersAmidesTest, AnImideOfUnlikeAcidsIsTheAmideOfTheSeniorParentsAcid)
{
    // A ring before a chain, a heteroring before a carbocycle; the other acid is the N-acyl prefix.
    const snkit::NameCase cases[] = {
        {"CC(=O)NC(=O)c1ccc(Cl)cc1", "<i>N</i>-acetyl-4-chlorobenzamide"},
        {"N(C(=O)c1c(cccc1)O)C(=O)c2cc3c(cc2)OCC3",
         "<i>N</i>-(2-hydroxybenzoyl)-2,3-dihydro-1-benzofuran-5-carboxamide"},
        {"s1c(nc(c1C(=O)NC(=O)c2c(cccc2)O)C)-c3ccccc3",
         "<i>N</i>-(2-hydroxybenzoyl)-4-methyl-2-phenylthiazole-5-carboxamide"},
    };
    ExpectNamesReadBack(cases);
    // Two benzoic acids whose prefixes tie on their number and locants: the parent whose prefixes
    // come first in alphabetical order ("chloro" before "chlorobenzoyl").
    const snkit::NameCase tied[] = {
        {"N(C(=O)c1ccc(C)cc1)C(=O)c1ccc(Cl)cc1", "4-chloro-<i>N</i>-(4-methylbenzoyl)benzamide"},
        {"N(C(=O)c1ccc(Cl)cc1)C(=O)c1ccc(C)cc1", "4-chloro-<i>N</i>-(4-methylbenzoyl)benzamide"},
    };
    ExpectNamesReadBack(tied);
}

TEST_F(SNDrugEstersAmidesTest, AnAcylureasCarbamoylGroupCitesEthersAndHeteroringsOfItsGroup)
{
    const snkit::NameCase cases[] = {
        {"N(Cc1cc(ccc1)OC)C(=O)NC(=O)c2ccccc2", "<i>N</i>-((3-methoxybenzyl)carbamoyl)benzamide"},
        {"s1c(ccc1C(=O)NC(=O)Nc2cnccc2)-c3sccc3",
         "<i>N</i>-((pyridin-3-yl)carbamoyl)-[2,2'-bithiophene]-5-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AnEsterOfAnNHydroxyRingIsNamedByTheRingsOneYlGroup)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)ON1CCCCC1", "piperidin-1-yl acetate"},
        {"N1(C(CC(CC1(C)C)NC(=O)C)(C)C)OC(=O)C", "4-acetamido-2,2,6,6-tetramethylpiperidin-1-yl acetate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AThioureaInAnAcylPrefixIsItsAcidsCarbamothioylaminoPrefix)
{
    const snkit::NameCase cases[] = {
        // Of a dipeptide the thiourea is the first residue's N-prefix, as of an alanine residue.
        {"Brc1c(cc(cc1)NC(=S)NCC(=O)NCC(=O)OC)C",
         "methyl <i>N</i>-((4-bromo-3-methylphenyl)carbamothioyl)glycylglycinate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, ACarbamateOfAnAmidoximeNamesItsYlideneaminoGroup)
{
    // The carbamate outranks the imine and the amidine: the oxime's nitrogen is the ester's group.
    const snkit::NameCase cases[] = {
        {"NC(=NOC(=O)Nc1ccccc1)c1ccccc1", "(amino(phenyl)methylene)amino phenylcarbamate"},
        {"N(C(C)C)C(=O)ON=C(N)COc1ccc(cc1)C(C)(C)C",
         "(1-amino-2-(4-<i>tert</i>-butylphenoxy)ethylidene)amino isopropylcarbamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AnAmidoximeEtherBesideASeniorAcidOrEsterIsItsYlideneaminooxyPrefix)
{
    const snkit::NameCase cases[] = {
        {"NC(=NOCC(=O)O)c1ccncc1", "2-(((amino(pyridin-4-yl)methylene)amino)oxy)ethanoic acid"},
        {"NC(=NOCC(=O)OC)c1ccncc1", "methyl 2-(((amino(pyridin-4-yl)methylene)amino)oxy)ethanoate"},
        {"NC(=NOc1ccc(C(=O)O)cc1)c1ccccc1", "4-(((amino(phenyl)methylene)amino)oxy)benzoic acid"},
        {"CC(ON=C(N)C)C(=O)O", "2-(((1-aminoethylidene)amino)oxy)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, ARingNitrogensCarbonylOnACarbamatesNitrogenIsItsAcylPrefix)
{
    // The ester outranks the urea the carbonyl makes: the ring's acid names the acyl prefix.
    const snkit::NameCase cases[] = {
        {"CCOC(=O)NC(=O)N1CCCCC1", "ethyl (piperidine-1-carbonyl)carbamate"},
        {"COC(=O)NC(=O)N1CCOCC1", "methyl (morpholine-4-carbonyl)carbamate"},
        {"S(C)c1c(cccc1)N2CCN(CC2)C(=O)NC(=O)OC",
         "methyl (4-(2-(methylsulfanyl)phenyl)piperazine-1-carbonyl)carbamate"},
        {"N1(CCN(CCC1)C(=O)NC(=O)OCC)Cc2ccc(cc2)NC(=O)C",
         "ethyl (4-(4-acetamidobenzyl)-1,4-diazepane-1-carbonyl)carbamate"},
    };
    ExpectNamesReadBack(cases);
    // An open-chain carbamoyl group there is no such prefix here.
    for (const char* smiles : {"CCOC(=O)NC(=O)N(C)C", "CCOC(=O)NC(=O)NC1CCCCC1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNDrugEstersAmidesTest, AnImideOfTwoAcidsOnOneParentIsNamedOnTheAcidOfSeniorPrefixes)
{
    // Both amides hold the nitrogen's prefixes: more prefixes of the acid's own, or lower
    // locants, choose the parent.
    const snkit::NameCase cases[] = {
        {"N(C(=O)c1c(cccc1)O)C(=O)c2ccc(cc2)CCC", "2-hydroxy-<i>N</i>-(4-propylbenzoyl)benzamide"},
        {"N(C(=O)c1c(cccc1)O)C(=O)c2cc(c(cc2)OC)OC", "<i>N</i>-(2-hydroxybenzoyl)-3,4-dimethoxybenzamide"},
        {"N(C(=O)c1ccc(C)cc1)C(=O)c1cccc(C)c1", "3-methyl-<i>N</i>-(4-methylbenzoyl)benzamide"},
        {"CC(C)C(=O)NC(=O)C(C)CCl", "3-chloro-2-methyl-<i>N</i>-(2-methylpropanoyl)propanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, ASulfonylGroupOnAnAcylaminoNitrogenBesideASeniorEsterIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"Clc1nc(ccc1)C(=O)N(S(=O)(=O)C)c2cc(ccc2)C(=O)OCC",
         "ethyl 3-((6-chloropyridine-2-carbonyl)(methanesulfonyl)amino)benzoate"},
        {"CCOC(=O)c1ccc(N(C(C)=O)S(C)(=O)=O)cc1", "ethyl 4-(acetyl(methanesulfonyl)amino)benzoate"},
        {"CCOC(=O)CN(C(=O)c1ccccc1)S(=O)(=O)c1ccccc1", "ethyl 2-((benzenesulfonyl)(benzoyl)amino)ethanoate"},
    };
    ExpectNamesReadBack(cases);
    // On a carbamoyl group's nitrogen it is that prefix's.
    EXPECT_EQ(Name("CS(=O)(=O)NC(=O)c1ccc(C(=O)OC)cc1"), "methyl 4-((methanesulfonyl)carbamoyl)benzoate");
}

}  // namespace
