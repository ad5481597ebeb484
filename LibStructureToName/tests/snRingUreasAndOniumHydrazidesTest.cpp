// Ureas on two ring nitrogens of one parent or on an imine nitrogen beside a senior group,
// hydrazides beside an onium cation, and hydrazides with a hydroxy group or a heterocycle's
// ylidene on their outer nitrogen.

#include "snTestKit.h"

namespace {

class SNRingUreasAndOniumHydrazidesTest : public snkit::AssembledNames { };

// Two alike ureas on ring nitrogens: the ring's dicarboxamide, numbered as its dicarboxylic acid,
// the second amide nitrogen's groups primed; unlike ones are refused.
TEST_F(SNRingUreasAndOniumHydrazidesTest, AlikeUreasOnTwoRingNitrogensAreTheRingsDicarboxamide)
{
    const snkit::NameCase cases[] = {
        {"NC(=O)N1CCN(C(N)=O)CC1", "piperazine-1,4-dicarboxamide"},
        {"CC1CN(C(=O)N(C)C)CCN1C(=O)N(C)C",
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',2-pentamethylpiperazine-1,4-dicarboxamide"},
        {"C[C@H]1CN(C(=O)N(C)C)CCN1C(=O)N(C)C",
         "(<i>S</i>)-<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',2-pentamethylpiperazine-1,4-dicarboxamide"},
        {"O=C(Nc1ccccc1)N1CCN(C(=O)Nc2ccccc2)CC1", "<i>N</i>,<i>N</i>'-diphenylpiperazine-1,4-dicarboxamide"},
        {"CCNC(=O)N1CCCN(C(=O)NCC)C1", "<i>N</i>,<i>N</i>'-diethyl-1,3-diazinane-1,3-dicarboxamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CNC(=O)N1CCN(C(=O)NCC)CC1"), snkit::Refused("a urea carbon in this position"));
}

// A ring thione beside the ring nitrogen's carboxamide is the ring's thioxo prefix, as its oxo is.
TEST_F(SNRingUreasAndOniumHydrazidesTest, RingThionesBesideARingCarboxamideAreThioxoPrefixes)
{
    const snkit::NameCase cases[] = {
        {"Clc1cc2c(cc1)NC(=S)N2C(=O)NC(C)(C)C",
         "<i>N</i>-(<i>tert</i>-butyl)-6-chloro-2-thioxo-2,3-dihydro-1<i>H</i>-benzimidazole-1-carboxamide"},
        {"S=C1CCCN1C(=O)NC", "<i>N</i>-methyl-2-thioxopyrrolidine-1-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

// A ring's urea outranks a thiourea on another nitrogen of its ring: the thiourea is the ring's
// carbamothioyl prefix, cited in alphabetical order with the N-prefixes (the PAINS molecule the
// first row), in the place of a halogen or nitroso stand-in; where no stand-in takes its place
// among them it stays refused.
TEST_F(SNRingUreasAndOniumHydrazidesTest, ARingUreaCitesAThioureaOnItsRingAsAPrefix)
{
    const snkit::NameCase cases[] = {
        {"S=C(N1N(CCC1)C(=O)Nc2c(cccc2C)C)NCCC3=CCCCC3",
         "2-((2-(cyclohex-1-en-1-yl)ethyl)carbamothioyl)-<i>N</i>-(2,6-dimethylphenyl)pyrazolidine-1-carboxamide"},
        {"O=C(N1CCN(CC1)C(=S)NC)Nc1ccccc1", "4-(methylcarbamothioyl)-<i>N</i>-phenylpiperazine-1-carboxamide"},
        {"O=C(N1CCN(CC1)C(=S)NC)NC", "<i>N</i>-methyl-4-(methylcarbamothioyl)piperazine-1-carboxamide"},
        {"CNC(=O)N1CCN(CC1)C(=S)Nc1ccccc1", "<i>N</i>-methyl-4-(phenylcarbamothioyl)piperazine-1-carboxamide"},
        {"C[C@@H]1CN(C(N)=S)CCN1C(=O)N(C)C",
         "(<i>R</i>)-4-carbamothioyl-<i>N</i>,<i>N</i>,2-trimethylpiperazine-1-carboxamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("O=C(N1CCN(CC1)C(=S)Nc1ccccc1)Nc1ccccc1").rfind("%Failure%", 0), 0U);
}

// A carbamate ester outranks a hydrazide and a semicarbazide as any ester does: the acyl
// hydrazine is a prefix of the carbamate's nitrogen group (the PAINS molecule the second row).
TEST_F(SNRingUreasAndOniumHydrazidesTest, HydrazidesBesideACarbamateEsterAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"O=C(CNC(=O)OC(C)(C)C)NN", "<i>tert</i>-butyl (2-hydrazinyl-2-oxoethyl)carbamate"},
        {"S=C(NNC(=O)CNC(=O)OC(C)(C)C)NC1CC1",
         "<i>tert</i>-butyl (2-(2-(cyclopropylcarbamothioyl)hydrazinyl)-2-oxoethyl)carbamate"},
        {"COC(=O)N[C@H](C)C(=O)NNC(N)=O", "methyl (<i>R</i>)-(1-(2-carbamoylhydrazinyl)-1-oxopropan-2-yl)carbamate"},
        {"CCOC(=O)Nc1ccc(cc1)C(=O)NNC(=S)NC", "ethyl (4-(2-(methylcarbamothioyl)hydrazine-1-carbonyl)phenyl)carbamate"},
    };
    ExpectNamesReadBack(cases);
}

// An onium cation outranks a hydrazide: the acyl hydrazine is the cation's prefix.
TEST_F(SNRingUreasAndOniumHydrazidesTest, HydrazidesBesideAnOniumCationAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"[n+]1(ccccc1)CC(=O)NN", "1-(2-hydrazinyl-2-oxoethyl)pyridin-1-ium"},
        {"[Cl-].[n+]1(ccccc1)CC(=O)NN", "1-(2-hydrazinyl-2-oxoethyl)pyridin-1-ium chloride"},
        {"[n+]1(ccccc1)CC(=O)NN=Cc2sccc2", "1-(2-oxo-2-(2-((thiophen-2-yl)methylene)hydrazinyl)ethyl)pyridin-1-ium"},
        {"[n+]1(ccccc1)CC(=O)NNC(C)=O", "1-(2-(2-acetylhydrazinyl)-2-oxoethyl)pyridin-1-ium"},
        {"C[N+](C)(C)CC(=O)NN=CC",
         "2-(2-ethylidenehydrazinyl)-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-2-oxoethan-1-aminium"},
    };
    ExpectNamesReadBack(cases);
    // So does a protonated tertiary amine, with the hydrazide as an acyl hydrazinylidene or
    // hydrazinecarbonyl prefix.
    const snkit::NameCase protonated[] = {
        {"O=C(C[NH+]1CCOCC1)NN=C1CCCC1", "4-(2-(2-cyclopentylidenehydrazinyl)-2-oxoethyl)morpholin-4-ium"},
        {"O=C(NN)c1cccc([NH+]2CCOCC2)c1", "4-(3-(hydrazinecarbonyl)phenyl)morpholin-4-ium"},
        {"O=C(NN=Cc1cccc([NH+]2CCOCC2)c1)c1cc(Br)ccc1F",
         "4-(3-((2-(5-bromo-2-fluorobenzoyl)hydrazinylidene)methyl)phenyl)morpholin-4-ium"},
        {"O=C(N/N=C\\c1cccc([NH+]2CCOCC2)c1)c1cc(Br)ccc1F",
         "(<i>Z</i>)-4-(3-((2-(5-bromo-2-fluorobenzoyl)hydrazinylidene)methyl)phenyl)morpholin-4-ium"},
    };
    ExpectNamesReadBack(protonated);
}

// A urea on an imine nitrogen beside a senior cation or acid is the carbamoylimino prefix.
TEST_F(SNRingUreasAndOniumHydrazidesTest, UreasOnAnImineNitrogenBesideASeniorGroupAreCarbamoylimino)
{
    const snkit::NameCase cases[] = {
        {"C[N+]1=NOC(=NC(N)=O)C1", "5-(carbamoylimino)-3-methyl-4,5-dihydro-1,2,3-oxadiazol-3-ium"},
        {"[N+]2(=NOC(=NC(=O)Nc1cc(ccc1)C(F)(F)F)C2)C(Cc3ccccc3)C",
         "3-(1-phenylpropan-2-yl)-5-(((3-(trifluoromethyl)phenyl)carbamoyl)imino)-4,5-dihydro-1,2,3-oxadiazol-3-ium"},
        {"OC(=O)C(=NC(=O)Nc1ccccc1)C", "2-((phenylcarbamoyl)imino)propanoic acid"},
        // A thiourea's carbamothioylimino likewise.
        {"OC(=O)C(=NC(=S)Nc1ccccc1)C", "2-((phenylcarbamothioyl)imino)propanoic acid"},
        {"Cc1sc(=NC(=S)Nc2ccccc2)[nH]c1C(=O)O",
         "5-methyl-2-((phenylcarbamothioyl)imino)-2,3-dihydrothiazole-4-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group the urea is the parent.
    EXPECT_EQ(Name("CC(C)=NC(N)=O"), "(propan-2-ylidene)urea");
}

// A semicarbazide or a sulfonylurea beside an amidine, an amide or an acid, which outrank it, is
// the senior group's prefix, not a methanone of the general road.
TEST_F(SNRingUreasAndOniumHydrazidesTest, SemicarbazidesAndSulfonylureasBesideASeniorGroupArePrefixes)
{
    const snkit::NameCase cases[] = {
        {"NC(=N)CCNC(=O)NN", "3-((hydrazinecarbonyl)amino)propanimidamide"},
        {"NC(=N)CCNC(=O)NS(=O)(=O)C", "3-(((methanesulfonyl)carbamoyl)amino)propanimidamide"},
        {"NC(=N)c1ccc(NC(=O)NN)cc1", "4-((hydrazinecarbonyl)amino)benzene-1-carboximidamide"},
        {"OC(=O)c1ccc(NC(=O)NN)cc1", "4-((hydrazinecarbonyl)amino)benzoic acid"},
        {"NC(=O)CCNC(=O)NN", "3-((hydrazinecarbonyl)amino)propanamide"},
        {"OC(=O)CCNC(=S)NN", "3-((hydrazinecarbothioyl)amino)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A hydroxy group or a heterocycle's ylidene on the outer nitrogen is an N'-prefix.
TEST_F(SNRingUreasAndOniumHydrazidesTest, HydroxyAndHeterocyclicYlideneGroupsOnTheOuterNitrogen)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)NNO", "<i>N</i>'-hydroxyacetohydrazide"},
        {"O=C(NN(O)C)c1ccccc1", "<i>N</i>'-hydroxy-<i>N</i>'-methylbenzohydrazide"},
        {"CC(=O)NN(O)C1N(C)C(=O)N(Cc2ccccc2)C1(C)C",
         "<i>N</i>'-(1-benzyl-3,5,5-trimethyl-2-oxoimidazolidin-4-yl)-<i>N</i>'-hydroxyacetohydrazide"},
        // A ring ylidene beside a ring heteroatom, its ring's hydro prefixes in its word.
        {"CCCCOc1ccc(C(=O)NN=c2sc3ccccc3n2C)cc1",
         "4-butoxy-<i>N</i>'-(3-methyl-2,3-dihydro-1,3-benzothiazol-2-ylidene)benzohydrazide"},
        {"CC(=O)NN=C1SC=CN1C", "<i>N</i>'-(3-methyl-2,3-dihydrothiazol-2-ylidene)acetohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
