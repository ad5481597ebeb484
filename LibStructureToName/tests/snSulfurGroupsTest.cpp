// Sulfur groups beside other groups: thiocyanato and isothiocyanato prefixes and their selenium
// analogues, sulfones and sulfoxides whose parent carries other prefixes, hydroxy groups beside
// sulfonic acids, and thioacetals, thioamides on ring nitrogens, esters of thiocarbamic acids and
// isothioureas with a group on the sulfur.

#include "snTestKit.h"
#include "sn_principalGroup.h"

#include <string>
#include <utility>

namespace {

using Case = snkit::NameCase;
using snkit::Refused;
using snkit::Smiles;

class SNSulfurGroupsTest : public snkit::AssembledNames { };

TEST_F(SNSulfurGroupsTest, ThiocyanatoAndIsothiocyanatoArePrefixes)
{
    const Case cases[] = {
        // Never the nitrile's parent: the group is cited whole, on chains and rings alike.
        {"CCCCSC#N", "1-thiocyanatobutane"},
        {"N#CSCCSC#N", "1,2-dithiocyanatoethane"},
        {"N#CSCc1ccccc1", "(thiocyanatomethyl)benzene"},
        {"Oc1ccc(SC#N)cc1", "4-thiocyanatophenol"},
        {"COC(=O)CSC#N", "methyl 2-thiocyanatoethanoate"},
        {"CCCCN=C=S", "1-isothiocyanatobutane"},
        {"S=C=Nc1ccccc1", "isothiocyanatobenzene"},
        {"OC(=O)c1ccc(N=C=S)cc1", "4-isothiocyanatobenzoic acid"},
        // The nitrogen is no imine of a thioformyl group.
        {"CCCCC(C)N=C=S", "2-isothiocyanatohexane"},
        // The selenium analogues, with their chalcogen's own word.
        {"CCCCCC[Se]C#N", "1-selenocyanatohexane"},
        {"N#C[Se]c1ccccc1", "selenocyanatobenzene"},
        {"N#C[Se]CC(=O)O", "2-selenocyanatoethanoic acid"},
        {"[Se]=C=Nc1ccccc1", "isoselenocyanatobenzene"},
    };
    Expect(cases);
    ExpectReadBack({"CCCCCCCCCC[Se]C#N", "N#C[Se]c1ccccc1"});
}

TEST_F(SNSulfurGroupsTest, SulfonesOfHydrocarbonGroupsWithOtherPrefixes)
{
    const Case cases[] = {
        // The parent with more prefixes is chosen; the prefixes are numbered together.
        {"Cc1ccc(cc1)S(C)(=O)=O", "1-(methanesulfonyl)-4-methylbenzene"},
        {"Cc1ccc(cc1)S(C)=O", "1-(methanesulfinyl)-4-methylbenzene"},
        {"Cc1ccc(cc1)S(=O)(=O)c1ccccc1", "1-(benzenesulfonyl)-4-methylbenzene"},
        {"Cc1ccc(cc1)S(=O)(=O)Cc1ccccc1", "1-methyl-4-(phenylmethanesulfonyl)benzene"},
        {"Cc1ccc(C)c(c1)S(=O)(=O)c1ccccc1", "2-(benzenesulfonyl)-1,4-dimethylbenzene"},
        {"Cc1ccc(cc1)S(=O)(=O)C(C)(C)C", "1-methyl-4-(2-methylpropane-2-sulfonyl)benzene"},
        // A ring outranks a chain; of two chains the one with more prefixes.
        {"CCCCS(=O)(=O)Cc1ccccc1", "((butane-1-sulfonyl)methyl)benzene"},
        {"CC(C)S(=O)(=O)CC(C)C", "2-methyl-1-(propane-2-sulfonyl)propane"},
        // Alone beside the parent the prefix keeps its old road.
        {"CCS(=O)(=O)c1ccccc1", "(ethanesulfonyl)benzene"},
        // Halogens on the carbon of a sulfur group, and sulfones inside a sulfonyl prefix.
        {"CS(=O)(=O)C(Cl)(Cl)Cl", "trichloro(methanesulfonyl)methane"},
        {"ClCS(=O)(=O)c1ccc(Cl)cc1", "1-chloro-4-(chloromethanesulfonyl)benzene"},
        {"FC(F)(F)Sc1ccccc1", "((trifluoromethyl)sulfanyl)benzene"},
        {"OC(=O)c1ccc(cc1)S(=O)(=O)C(F)(F)F", "4-(trifluoromethanesulfonyl)benzoic acid"},
        {"CCC(C)(S(=O)(=O)CC)S(=O)(=O)CC", "2,2-bis(ethanesulfonyl)butane"},
        {"Cc1ccc(cc1)S(=O)(=O)CCS(C)(=O)=O", "1-(2-(methanesulfonyl)ethane-1-sulfonyl)-4-methylbenzene"},
        {"OS(=O)(=O)CCCCS(=O)(=O)c1ccccc1", "4-(benzenesulfonyl)butane-1-sulfonic acid"},
    };
    Expect(cases);
}

TEST_F(SNSulfurGroupsTest, HydroxyAzoAndHydrazineGroupsBesideSulfonicAcids)
{
    const Case cases[] = {
        {"Oc1ccc(cc1)S(O)(=O)=O", "4-hydroxybenzene-1-sulfonic acid"},
        {"OCCS(O)(=O)=O", "2-hydroxyethane-1-sulfonic acid"},
        {"OCS(O)(=O)=O", "hydroxymethanesulfonic acid"},
        {"OC[S](O)=O", "hydroxymethanesulfinic acid"},
        {"OC(CO)CS(O)(=O)=O", "2,3-dihydroxypropane-1-sulfonic acid"},
        // The acid takes the lowest locant, then the prefixes together, then hydroxy before
        // methyl in the alphabet.
        {"Cc1c(O)ccc(c1)S(O)(=O)=O", "4-hydroxy-3-methylbenzene-1-sulfonic acid"},
        {"Nc1ccc(c(O)c1)S(O)(=O)=O", "4-amino-2-hydroxybenzene-1-sulfonic acid"},
        {"Nc1c(O)cc(cc1S(O)(=O)=O)S(O)(=O)=O", "4-amino-5-hydroxybenzene-1,3-disulfonic acid"},
        {"Nc1cccc2c(O)cc(cc12)S(O)(=O)=O", "8-amino-4-hydroxynaphthalene-2-sulfonic acid"},
        {"Nc1cc(ccc1O)S(N)(=O)=O", "3-amino-4-hydroxybenzene-1-sulfonamide"},
        {"Oc1ccc(cc1)S(=O)(=O)Cl", "4-hydroxybenzene-1-sulfonyl chloride"},
        {"OS(=O)(=O)c1ccc(cc1)N=Nc1ccccc1", "4-(phenyldiazenyl)benzene-1-sulfonic acid"},
        {"CN(C)c1ccc(cc1)N=Nc1ccc(cc1)S(O)(=O)=O", "4-((4-(dimethylamino)phenyl)diazenyl)benzene-1-sulfonic acid"},
        {"Nc1cc(cc2cc(c(N=Nc3ccccc3)c(O)c12)S(O)(=O)=O)S(O)(=O)=O",
         "5-amino-4-hydroxy-3-(phenyldiazenyl)naphthalene-2,7-disulfonic acid"},
        {"NNc1ccc(cc1)S(O)(=O)=O", "4-hydrazinylbenzene-1-sulfonic acid"},
    };
    Expect(cases);
    // A free sulfonic acid on a carbamate's nitrogen group is the principal group, not the ester.
    EXPECT_EQ(Name("CCOC(=O)Nc1ccc(cc1)S(O)(=O)=O"), "4-((ethoxycarbonyl)amino)benzene-1-sulfonic acid");
}

TEST_F(SNSulfurGroupsTest, AlikeRingUnitsWithSulfurAcidsTakeMultiplicativeNames)
{
    // Each unit cites its one group with its locant and class word, in enclosing marks.
    const Case cases[] = {
        {"OS(=O)(=O)c1ccc(Oc2ccc(cc2)S(O)(=O)=O)cc1", "4,4'-oxydi(benzene-1-sulfonic acid)"},
        {"ClS(=O)(=O)c1ccc(Oc2ccc(cc2)S(Cl)(=O)=O)cc1", "4,4'-oxydi(benzene-1-sulfonyl chloride)"},
        {"OS(=O)(=O)c1ccccc1C=Cc1ccccc1S(O)(=O)=O", "2,2'-(ethene-1,2-diyl)di(benzene-1-sulfonic acid)"},
        {"Nc1ccc(C=Cc2ccc(N)cc2S(O)(=O)=O)c(S(O)(=O)=O)c1",
         "2,2'-(ethene-1,2-diyl)bis(5-aminobenzene-1-sulfonic acid)"},
        {"OS(=O)(=O)c1cc(ccc1C=Cc1ccc(cc1S(O)(=O)=O)[N+]([O-])=O)[N+]([O-])=O",
         "2,2'-(ethene-1,2-diyl)bis(5-nitrobenzene-1-sulfonic acid)"},
        {"Clc1ccc(Oc2ccc(Cl)cc2S(O)(=O)=O)c(S(O)(=O)=O)c1", "2,2'-oxybis(5-chlorobenzene-1-sulfonic acid)"},
        // A disulfide is a link or a disulfanyl prefix, as a sulfide is (NCI 547).
        {"NC1=C(SSC2=CC(=CC=C2N)S(N)(=O)=O)C=C(C=C1)S(N)(=O)=O", "3,3'-disulfanediylbis(4-aminobenzene-1-sulfonamide)"},
        {"CSSc1ccc(cc1)S(O)(=O)=O", "4-(methyldisulfanyl)benzene-1-sulfonic acid"},
    };
    Expect(cases);
    // Beside a link the alcohol and cation copies rank above their stand-ins (a urea, an ester on
    // the units), the copy with carboxylic acids in the acids' place names the multiplied parent
    // (NCI 1688); the acids number first, then the link.
    const Case outranked[] = {
        {"O=C(Nc1ccc2c(O)cc(S(=O)(=O)O)cc2c1)Nc1ccc2c(O)cc(S(=O)(=O)O)cc2c1",
         "7,7'-(carbonylbis(azanediyl))bis(4-hydroxynaphthalene-2-sulfonic acid)"},
        {"O=S(=O)(O)c1ccc(NC(=O)Nc2ccc(S(=O)(=O)O)cc2)cc1", "4,4'-(carbonylbis(azanediyl))di(benzene-1-sulfonic acid)"},
        {"O=S(=O)(O)c1ccc(C(=O)c2ccc(S(=O)(=O)O)cc2)cc1", "4,4'-carbonyldi(benzene-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(outranked);
    // A carboxylic acid beside them outranks them: no multiplied sulfonic acid.
    EXPECT_EQ(Name("O=S(=O)(O)c1ccc(NC(=O)Nc2ccc(S(=O)(=O)O)cc2C(=O)O)cc1").find("sulfonic acid)"), std::string::npos);
    ExpectReadBack({"ClS(=O)(=O)c1ccc(Oc2ccc(cc2)S(Cl)(=O)=O)cc1", "Nc1ccc(C=Cc2ccc(N)cc2S(O)(=O)=O)c(S(O)(=O)=O)c1",
                    "OS(=O)(=O)c1ccccc1C=Cc1ccccc1S(O)(=O)=O", "NC1=C(SSC2=CC(=CC=C2N)S(N)(=O)=O)C=C(C=C1)S(N)(=O)=O",
                    "CSSc1ccc(cc1)S(O)(=O)=O"});
}

TEST_F(SNSulfurGroupsTest, SulfurAcidsOutrankCarbonylGroupsBesideThem)
{
    // Only carboxylic acids outrank a sulfonic or sulfinic acid; esters, acid halides, amides and
    // anhydrides of carbon acids also outrank sulfonyl halides and sulfonamides. Everything
    // junior is a prefix: formyl or oxo, acyl, alkoxycarbonyl or alkoxy and oxo on the chain,
    // acylamino, cyano, and hydroxy beside iodine.
    const Case cases[] = {
        {"O=Cc1ccc(cc1)S(=O)(=O)O", "4-formylbenzene-1-sulfonic acid"},
        {"CC(=O)c1ccc(cc1)S(=O)(=O)O", "4-acetylbenzene-1-sulfonic acid"},
        {"OS(=O)(=O)CC=O", "2-oxoethane-1-sulfonic acid"},
        {"OS(=O)(=O)CC(=O)c1ccccc1", "2-oxo-2-phenylethane-1-sulfonic acid"},
        {"O=C1CCC(CC1)S(O)(=O)=O", "4-oxocyclohexane-1-sulfonic acid"},
        {"OS(=O)(=O)c1ccc2C(=O)c3ccccc3C(=O)c2c1", "9,10-dioxo-9,10-dihydroanthracene-2-sulfonic acid"},
        {"OS(=O)(=O)c1cccc2C(=O)c3c(cccc3S(O)(=O)=O)C(=O)c12", "9,10-dioxo-9,10-dihydroanthracene-1,5-disulfonic acid"},
        {"OS(=O)(=O)c1ccc2C(=O)c3cc(ccc3C(=O)c2c1)S(O)(=O)=O", "9,10-dioxo-9,10-dihydroanthracene-2,6-disulfonic acid"},
        {"CC1(C)C2CCC1(CS(O)(=O)=O)C(=O)C2", "(7,7-dimethyl-2-oxobicyclo[2.2.1]heptan-1-yl)methanesulfonic acid"},
        {"CCOC(=O)c1ccc(S(=O)(=O)O)cc1", "4-(ethoxycarbonyl)benzene-1-sulfonic acid"},
        {"CCOC(=O)C(CCCCS(O)(=O)=O)C(=O)OCC", "6-ethoxy-5-(ethoxycarbonyl)-6-oxohexane-1-sulfonic acid"},
        {"CC(=O)OCCS(O)(=O)=O", "2-(acetyloxy)ethane-1-sulfonic acid"},
        {"OS(=O)(=O)c1ccc(NC(=O)c2ccccc2)cc1", "4-benzamidobenzene-1-sulfonic acid"},
        {"OS(=O)(=O)c1ccc(cc1)C#N", "4-cyanobenzene-1-sulfonic acid"},
        {"Oc1ccc(cc1I)S(O)(=O)=O", "4-hydroxy-3-iodobenzene-1-sulfonic acid"},
        {"CC(=O)c1ccc(cc1)[S](O)=O", "4-acetylbenzene-1-sulfinic acid"},
        {"CC(=O)c1ccc(S(N)(=O)=O)cc1", "4-acetylbenzene-1-sulfonamide"},
        {"N#Cc1ccc(cc1)S(N)(=O)=O", "4-cyanobenzene-1-sulfonamide"},
        // A sulfonamide is a sulfamoyl prefix beside a free sulfonic acid or a cation.
        {"NS(=O)(=O)c1ccc(cc1)S(O)(=O)=O", "4-sulfamoylbenzene-1-sulfonic acid"},
        {"CNS(=O)(=O)c1ccc(cc1)S(O)(=O)=O", "4-(methylsulfamoyl)benzene-1-sulfonic acid"},
        // So beside a free sulfinic acid.
        {"OS(=O)c1ccc(S(N)(=O)=O)cc1", "4-sulfamoylbenzene-1-sulfinic acid"},
        {"OS(=O)CCS(=O)(=O)NC", "2-(methylsulfamoyl)ethane-1-sulfinic acid"},
        {"C[N+](C)(C)c1ccc(S(N)(=O)=O)cc1", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-4-sulfamoylbenzenaminium"},
        {"ClS(=O)(=O)c1ccc2C(=O)c3ccccc3C(=O)c2c1", "9,10-dioxo-9,10-dihydroanthracene-2-sulfonyl chloride"},
    };
    Expect(cases);
    ExpectReadBack({"O=Cc1ccc(cc1)S(=O)(=O)O", "OS(=O)(=O)CC(=O)c1ccccc1", "CCOC(=O)C(CCCCS(O)(=O)=O)C(=O)OCC",
                    "OS(=O)(=O)c1ccc(NC(=O)c2ccccc2)cc1", "Oc1ccc(cc1I)S(O)(=O)=O", "CC(=O)c1ccc(S(N)(=O)=O)cc1",
                    "NS(=O)(=O)c1ccc(cc1)S(O)(=O)=O", "CNS(=O)(=O)c1ccc(cc1)S(O)(=O)=O", "OS(=O)c1ccc(S(N)(=O)=O)cc1",
                    "OS(=O)CCS(=O)(=O)NC"});
    // The senior group beside it keeps the name it had; a carboxylate is not written by this
    // road, and a peroxy acid is the peroxide road's ("4-sulfobenzene-1-carboperoxoic acid").
    const Case senior[] = {
        {"OS(=O)(=O)c1ccc(C(=O)O)cc1", "4-sulfobenzoic acid"},
        {"CCOC(=O)c1ccc(S(N)(=O)=O)cc1", "ethyl 4-sulfamoylbenzoate"},
        {"NC(=O)c1ccc(S(N)(=O)=O)cc1", "4-sulfamoylbenzamide"},
    };
    Expect(senior);
    EXPECT_EQ(Name("OS(=O)(=O)c1ccc(C(=O)[O-])cc1").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("OS(=O)(=O)c1ccc(C(=O)OO)cc1"), "4-sulfobenzene-1-carboperoxoic acid");
    ExpectReadBack({"OS(=O)(=O)c1ccc(C(=O)OO)cc1"});
    // The sulfonyl chloride beside the senior ester is its halosulfonyl prefix.
    EXPECT_EQ(Name("CCOC(=O)c1ccc(S(Cl)(=O)=O)cc1"), "ethyl 4-(chlorosulfonyl)benzoate");
}

TEST_F(SNSulfurGroupsTest, CationsOutrankSulfonicAcidsTheirSulfoPrefixes)
{
    const Case cases[] = {
        {"C[N+](C)(C)CCCS(=O)(=O)O", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-3-sulfopropan-1-aminium"},
        {"C[N+](C)(C)CC(O)CS(=O)(=O)O", "2-hydroxy-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-3-sulfopropan-1-aminium"},
        {"OS(=O)(=O)c1ccc([NH3+])cc1", "4-sulfobenzenaminium"},
        {"C[n+]1ccc(S(=O)(=O)O)cc1", "1-methyl-4-sulfopyridin-1-ium"},
        // A counter-ion apart leaves the cation senior; the salt cites it after.
        {"C[N+](C)(C)CCCS(=O)(=O)O.[Cl-]", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-3-sulfopropan-1-aminium chloride"},
    };
    Expect(cases);
    ExpectReadBack({"C[N+](C)(C)CCCS(=O)(=O)O", "OS(=O)(=O)c1ccc([NH3+])cc1", "C[n+]1ccc(S(=O)(=O)O)cc1",
                    "C[N+](C)(C)CCCS(=O)(=O)O.[Cl-]"});
    // An anion in the same component outranks the cation: the inner salt is not named as one.
    EXPECT_EQ(Name("C[N+](C)(C)CCCS(=O)(=O)[O-]").rfind("%Failure%", 0), 0u);
    // A carboxylate anion of a metal salt outranks the sulfonic acid too.
    const Case salts[] = {
        {"OS(=O)(=O)c1ccc(C(=O)[O-])cc1.[Na+]", "sodium 4-sulfobenzoate"},
        {"OS(=O)(=O)CCC(=O)[O-].[K+]", "potassium 3-sulfopropanoate"},
        {"O=C([O-])C1=NN(c2ccc(S(=O)(=O)O)cc2)C(=O)C1.[Na+]",
         "sodium 5-oxo-1-(4-sulfophenyl)-4,5-dihydro-1<i>H</i>-pyrazole-3-carboxylate"},
    };
    Expect(salts);
    ExpectReadBack({"OS(=O)(=O)c1ccc(C(=O)[O-])cc1.[Na+]", "O=C([O-])C1=NN(c2ccc(S(=O)(=O)O)cc2)C(=O)C1.[Na+]"});
    // Drawn neutral beside a neutral base, the acid keeps its adduct name: the drawing does not say
    // which acid gave up the proton.
    EXPECT_EQ(Name("OC(=O)c1ccc(S(=O)(=O)O)cc1.C1CCC(NC2CCCCC2)CC1"),
              "4-sulfobenzoic acid compound with <i>N</i>-cyclohexylcyclohexanamine (1:1)");
}

TEST_F(SNSulfurGroupsTest, ThioacetalSulfursAreSulfanylPrefixes)
{
    const Case cases[] = {
        {"CSCSC", "bis(methylsulfanyl)methane"},
        {"CC(SC)(SC)C", "2,2-bis(methylsulfanyl)propane"},
        {"COCSC", "methoxy(methylsulfanyl)methane"},
        {"CSC(N)C", "1-(methylsulfanyl)ethan-1-amine"},
        {"CCSC(SCC)C(O)C(O)C", "1,1-bis(ethylsulfanyl)butane-2,3-diol"},
        // Alike hydroxy chains on the link are a multiplied parent.
        {"OCCSCSCCO", "2,2'-(methylenebis(sulfanediyl))di(ethan-1-ol)"},
    };
    Expect(cases);
    // A thiocarbonyl or a thioester carbon is no thioacetal: those are thiocarbonate esters.
    EXPECT_EQ(Name("CSC(=S)SC"), "dimethyl carbonotrithioate");
    EXPECT_EQ(Name("CSC(=O)SC"), "<i>S</i>,<i>S</i>-dimethyl carbonodithioate");
}

TEST_F(SNSulfurGroupsTest, SulfonicAcidsOnUnlikeUnitsBesideSeniorLookingGroups)
{
    // Beside a carbonyl group the acids on unlike units: the unit with the most of them is the
    // parent, a ring system before a chain; the others are its sulfo prefixes.
    const Case cases[] = {
        {"O=Cc1ccc(S(=O)(=O)O)cc1CCS(=O)(=O)O", "4-formyl-3-(2-sulfoethyl)benzene-1-sulfonic acid"},
        {"OS(=O)(=O)CCNc1ccc(S(=O)(=O)O)cc1C=O", "3-formyl-4-((2-sulfoethyl)amino)benzene-1-sulfonic acid"},
        {"C=C(Br)C(=O)Nc1cc(S(=O)(=O)O)cc2c1C(=O)C(=NNc1ccccc1S(=O)(=O)O)C(S(=O)(=O)O)=C2",
         "5-((2-bromoprop-2-enoyl)amino)-4-oxo-3-(2-(2-sulfophenyl)hydrazinylidene)-3,4-dihydronaphthalene-2,7-"
         "disulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=Cc1ccc(S(=O)(=O)O)cc1CCS(=O)(=O)O", "OS(=O)(=O)CCNc1ccc(S(=O)(=O)O)cc1C=O",
                    "C=C(Br)C(=O)Nc1cc(S(=O)(=O)O)cc2c1C(=O)C(=NNc1ccccc1S(=O)(=O)O)C(S(=O)(=O)O)=C2"});
    // One acid on each of two rings: a ring with nitrogen, else the carbocycle with more rings.
    const Case rings[] = {
        {"O=Cc1ccc(S(=O)(=O)O)cc1Cc1ccc(S(=O)(=O)O)nc1", "5-(2-formyl-5-sulfobenzyl)pyridine-2-sulfonic acid"},
        {"O=Cc1ccc(S(=O)(=O)O)cc1Cc1ccc2cc(S(=O)(=O)O)ccc2c1", "6-(2-formyl-5-sulfobenzyl)naphthalene-2-sulfonic acid"},
        {"CCOCCOc1nc(Nc2c(C)c(Nc3cc(S(=O)(=O)O)c(N)c4c3C(=O)c3ccccc3C4=O)c(C)c(S(=O)(=O)O)c2C)[nH]c(=O)n1",
         "1-amino-4-((3-((4-(2-ethoxyethoxy)-6-oxo-1,6-dihydro-1,3,5-triazin-2-yl)amino)-2,4,6-trimethyl-5-"
         "sulfophenyl)amino)-9,10-dioxo-9,10-dihydroanthracene-2-sulfonic acid"},
    };
    Expect(rings);
    ExpectReadBack(
        {"O=Cc1ccc(S(=O)(=O)O)cc1Cc1ccc(S(=O)(=O)O)nc1", "O=Cc1ccc(S(=O)(=O)O)cc1Cc1ccc2cc(S(=O)(=O)O)ccc2c1"});
    // Two benzene rings with one acid each: the one with more prefixes is the parent.
    const Case alike[] = {
        {"OS(=O)(=O)c1ccc(Cc2ccc(S(=O)(=O)O)cc2)cc1C=O", "2-formyl-4-(4-sulfobenzyl)benzene-1-sulfonic acid"},
    };
    Expect(alike);
    ExpectReadBack({"OS(=O)(=O)c1ccc(Cc2ccc(S(=O)(=O)O)cc2)cc1C=O"});
}

// Ring sulfurs beside free sulfonic acids on unlike units that no other road names: the copy with
// the others' stand-ins names them, the ring sulfurs by their rings, the acids the parent does
// not hold as its sulfo prefixes.
TEST_F(SNSulfurGroupsTest, SulfoPrefixesBesideRingSulfurs)
{
    const Case cases[] = {
        {"O=S(=O)(O)c1ccc(-c2sc3ccccc3c2S(=O)(=O)O)s1", "2-(5-sulfothiophen-2-yl)-1-benzothiophene-3-sulfonic acid"},
        {"Cc1ccc2nc(-c3ccc(N=NNc4ccc(-c5nc6ccc(C)c(S(=O)(=O)O)c6s5)cc4)cc3)sc2c1S(=O)(=O)O",
         "6-methyl-2-(4-(3-(4-(6-methyl-7-sulfo-1,3-benzothiazol-2-yl)phenyl)triaz-1-en-1-yl)phenyl)-1,3-"
         "benzothiazole-7-sulfonic acid"},
    };
    Expect(cases);
    ExpectReadBack({"O=S(=O)(O)c1ccc(-c2sc3ccccc3c2S(=O)(=O)O)s1",
                    "Cc1ccc2nc(-c3ccc(/N=N\\Nc4ccc(-c5nc6ccc(C)c(S(=O)(=O)O)c6s5)cc4)cc3)sc2c1S(=O)(=O)O"});
}

TEST_F(SNSulfurGroupsTest, SulfonylAminoPrefixesHoldingACarboxylicAcid)
{
    // Two carboxylic acids on the two sides of a sulfonamide: the ring's is the parent, and the
    // other side's sulfonyl word keeps its sulfonic acid's suffix with the acid as carboxy.
    const Case cases[] = {
        {"OC(=O)c1ccc(NS(=O)(=O)c2ccc(C(=O)O)cc2)cc1", "4-((4-carboxybenzene-1-sulfonyl)amino)benzoic acid"},
        {"OC(=O)CCS(=O)(=O)Nc1ccc(C(=O)O)cc1", "4-((2-carboxyethane-1-sulfonyl)amino)benzoic acid"},
        {"COc1cc(/C=C/C(=O)O)ccc1S(=O)(=O)Nc1ccc(C(=O)O)cc1",
         "(<i>E</i>)-4-((4-(2-carboxyethenyl)-2-methoxybenzene-1-sulfonyl)amino)benzoic acid"},
        // With the acid on the nitrogen side, its group is the sulfamoyl prefix's; so is a
        // carbamate ester there beside the senior acid or ester.
        {"OC(=O)c1ccc(S(=O)(=O)NCC(=O)O)cc1", "4-((carboxymethyl)sulfamoyl)benzoic acid"},
        {"COC(=O)c1ccc(S(=O)(=O)NCCNC(=O)OC(C)(C)C)n1C",
         "methyl 5-((2-((<i>tert</i>-butoxycarbonyl)amino)ethyl)sulfamoyl)-1-methyl-1<i>H</i>-pyrrole-2-carboxylate"},
        {"OC(=O)c1ccc(S(=O)(=O)NCCNC(=O)OCC)cc1", "4-((2-((ethoxycarbonyl)amino)ethyl)sulfamoyl)benzoic acid"},
        // A hydrogenated isoquinolin-2-yl group on the sulfonyl reads back to its nitrogen.
        {"O=c1[nH]c2ccc(S(=O)(=O)N3CCc4ccccc4C3)cc2[nH]c1=O",
         "6-((1,2,3,4-tetrahydroisoquinolin-2-yl)sulfonyl)-1,4-dihydroquinoxaline-2,3-dione"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)c1ccc(NS(=O)(=O)c2ccc(C(=O)O)cc2)cc1", "OC(=O)CCS(=O)(=O)Nc1ccc(C(=O)O)cc1",
                    "COc1cc(/C=C/C(=O)O)ccc1S(=O)(=O)Nc1ccc(C(=O)O)cc1", "COC(=O)c1ccc(S(=O)(=O)NCCNC(=O)OC(C)(C)C)n1C",
                    "O=c1[nH]c2ccc(S(=O)(=O)N3CCc4ccccc4C3)cc2[nH]c1=O", "CC(=O)c1ccc(S(=O)(=O)N2CCc3ccccc3C2)cc1"});
}

TEST_F(SNSulfurGroupsTest, SulfenateEstersAreCompoundEtherPrefixes)
{
    const Case cases[] = {
        // Named as an ether is: the senior carbon group is the parent, from either end.
        {"CCOSC", "((methylsulfanyl)oxy)ethane"},
        {"CSOc1ccccc1", "((methylsulfanyl)oxy)benzene"},
        {"CCOSc1ccccc1", "(ethoxysulfanyl)benzene"},
        {"ClC(Cl)(Cl)SOC1CCCCC1", "(((trichloromethyl)sulfanyl)oxy)cyclohexane"},
        // Beside a senior group, and with a hydroxy group on either end.
        {"OC(=O)c1ccc(OSC)cc1", "4-((methylsulfanyl)oxy)benzoic acid"},
        {"OC(=O)c1ccc(SOCC)cc1", "4-(ethoxysulfanyl)benzoic acid"},
        {"OCCOSCCO", "2-((2-hydroxyethoxy)sulfanyl)ethan-1-ol"},
    };
    Expect(cases);
    ExpectReadBack({"CCOSC", "CCOSc1ccccc1", "ClC(Cl)(Cl)SOC1CCCCC1", "OCCOSCCO", "OC(=O)c1ccc(OSC)cc1"});
    // A sulfenic acid, S-O-H, and an oxygen between two sulfurs are no ester link.
    EXPECT_NE(Name("CCSO").find("cannot be named"), std::string::npos);
    EXPECT_NE(Name("CSOSC").find("cannot be named"), std::string::npos);
}

// Each -S-O- piece between carbons is two heteroatom units (the oxygen leads on to no second
// sulfur), so two of them give a chain of four units, named by skeletal replacement with carbon
// at both ends; -S-O-S- is one unit and leaves the ether names.
TEST_F(SNSulfurGroupsTest, ChainsOfFourHeteroatomUnitsTakeReplacementNames)
{
    const Case cases[] = {
        {"CC(C#CC#CC(C)OSC(Cl)(Cl)Cl)OSC(Cl)(Cl)Cl",
         "1,1,1,12,12,12-hexachloro-4,9-dimethyl-3,10-dioxa-2,11-dithiadodeca-5,7-diyne"},
        {"CSOCCCCOSC", "3,8-dioxa-2,9-dithiadecane"},
        {"COSCCCCSOC", "2,9-dioxa-3,8-dithiadecane"},
        {"CSOCCOSC", "3,6-dioxa-2,7-dithiaoctane"},
        {"CSOC(C)C#CC(C)OSC", "4,7-dimethyl-3,8-dioxa-2,9-dithiadec-5-yne"},
        {"CSOCCOCCOSC", "3,6,9-trioxa-2,10-dithiaundecane"},
        // Heteroatoms get the lowest locants together, then oxygen before sulfur, whichever end
        // the drawing starts from and before multiple bonds and prefixes.
        {"COCCSCCOCCSC", "2,8-dioxa-5,11-dithiadodecane"},
        {"COCCOCCOCCOC", "2,5,8,11-tetraoxadodecane"},
        {"CCSOCCCCOSC", "3,8-dioxa-2,9-dithiaundecane"},
        {"CCOCCOCCOCCOC", "2,5,8,11-tetraoxatridecane"},
        {"ClC(C)OCCOCCOCCOC", "12-chloro-2,5,8,11-tetraoxatridecane"},
        {"C=COCCOCCOCCOC", "2,5,8,11-tetraoxatridec-12-ene"},
        // One -S-O- piece is two units only: the ether prefixes stay.
        {"CCCCOSC", "1-((methylsulfanyl)oxy)butane"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, ThiocarbonateDiestersCiteTheAtomOfEachEsterGroup)
{
    // The letters and the sulfur count tell the isomers apart; with sulfur on every side none
    // are needed.
    const Case cases[] = {
        {"COC(=S)OC", "<i>O</i>,<i>O</i>-dimethyl carbonothioate"},
        {"CCSC(=O)OC", "<i>S</i>-ethyl <i>O</i>-methyl carbonothioate"},
        {"CCOC(=S)SC", "<i>O</i>-ethyl <i>S</i>-methyl carbonodithioate"},
        {"CCOC(=S)SCc1ccccc1", "<i>S</i>-benzyl <i>O</i>-ethyl carbonodithioate"},
        {"ClCCSC(=S)SCCCl", "bis(2-chloroethyl) carbonotrithioate"},
        {"S=C(Sc1nc2ccccc2[nH]1)Sc1nc2ccccc2[nH]1", "bis(1<i>H</i>-benzimidazol-2-yl) carbonotrithioate"},
        {"COC(=O)OC", "dimethyl carbonate"},
        // Ethers and sulfides in an ester group are its prefixes (NCI 1080).
        {"CCOC(=S)SCCSC", "<i>O</i>-ethyl <i>S</i>-(2-(methylsulfanyl)ethyl) carbonodithioate"},
        {"COCCOC(=S)SC", "<i>O</i>-(2-methoxyethyl) <i>S</i>-methyl carbonodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=S)SCCSC", "COCCOC(=S)SC", "CCOC(=S)SCCOC"});
    // Alike dithiocarbamates of one polyol take the carbamates' name with the sulfur ending.
    EXPECT_EQ(Name("CCN(CC)C(=S)SCCSC(=S)N(CC)CC"), "ethane-1,2-diyl bis(diethylcarbamodithioate)");
    ExpectReadBack({"CCN(CC)C(=S)SCCSC(=S)N(CC)CC", "CN(C)C(=S)SCSC(=S)N(C)C"});
    EXPECT_EQ(Name("CCN(CC)C(=S)SCCOCCSC(=S)N(CC)CC"), "oxybis(ethane-2,1-diyl) bis(diethylcarbamodithioate)");
    // Groups the oxygen copy's carbonate outranks are the ester groups' prefixes.
    const Case below[] = {
        {"CCOC(=S)SCCO", "<i>O</i>-ethyl <i>S</i>-(2-hydroxyethyl) carbonodithioate"},
        {"CSC(=S)Oc1ccc(O)cc1", "<i>O</i>-(4-hydroxyphenyl) <i>S</i>-methyl carbonodithioate"},
        {"CSC(=S)Oc1cc(O)[nH]n1", "<i>O</i>-(5-hydroxy-1<i>H</i>-pyrazol-3-yl) <i>S</i>-methyl carbonodithioate"},
        // With no letters to cite, a substituted group is a word of its own, as any ester's.
        {"CSC(=S)SCCO", "2-hydroxyethyl methyl carbonotrithioate"},
        {"CSC(=S)SCCCl", "2-chloroethyl methyl carbonotrithioate"},
    };
    ExpectNamesReadBack(below);
    // A hydrazide there is not: the copy is refused too.
    EXPECT_EQ(Name("CCOC(=S)SCC(=O)NN").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurGroupsTest, XanthicAcidsAreHydrogenCarbonodithioates)
{
    // The free SH beside C=S takes the letter of its sulfur, as the ester group keeps its O.
    const Case cases[] = {
        {"COC(=S)S", "<i>O</i>-methyl <i>S</i>-hydrogen carbonodithioate"},
        {"CCCCCOC(S)=S", "<i>O</i>-pentyl <i>S</i>-hydrogen carbonodithioate"},
        {"CCC(C)OC(S)=S", "<i>O</i>-(<i>sec</i>-butyl) <i>S</i>-hydrogen carbonodithioate"},
        {"SC(=S)Oc1ccccc1", "<i>O</i>-phenyl <i>S</i>-hydrogen carbonodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"COC(=S)S", "CCC(C)OC(S)=S", "SC(=S)Oc1ccccc1"});
    // The full assembly writes them: the acid pass files the monoester as a carbon ester, and the
    // ester locants cite the group and the hydrogen at the letters of their atoms.
    EXPECT_EQ(SNCarbonAcidByAssembly(*Smiles("CCC(C)OC(S)=S"), baseTypeCarbonEster, nullptr),
              "<i>O</i>-(<i>sec</i>-butyl) <i>S</i>-hydrogen carbonodithioate");
    // The other monoesters (of an S-ester, of the monothio and trithio acids) are not written.
    for (const char* smiles : {"CCSC(O)=O", "CCSC(S)=S", "CCOC(O)=S"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurGroupsTest, ThioamidesOnRingNitrogensAreThiones)
{
    const Case cases[] = {
        {"CC(=S)N1CCCCC1", "1-(piperidin-1-yl)ethane-1-thione"},
        {"CCCC(=S)N1CCCC1", "1-(pyrrolidin-1-yl)butane-1-thione"},
        {"S=C(N1CCCCC1)C1CCCCC1", "cyclohexyl(piperidin-1-yl)methanethione"},
    };
    Expect(cases);
}

TEST_F(SNSulfurGroupsTest, ThiocarbamicAcidsAndTheirEsters)
{
    const Case cases[] = {
        {"CCN(CC)C(=S)SCC", "ethyl diethylcarbamodithioate"},
        {"NC(=S)SC", "methyl carbamodithioate"},
        {"CCN(CC)C(=S)SCc1ccccc1", "benzyl diethylcarbamodithioate"},
        // One sulfur: the ester group takes the letter of the atom it sits on.
        {"O=C(Nc1ccccc1)SC1CCCCC1", "<i>S</i>-cyclohexyl phenylcarbamothioate"},
        {"CC(C)OC(=S)Nc1ccccc1", "<i>O</i>-isopropyl phenylcarbamothioate"},
        {"ClCCSC(=O)NC", "<i>S</i>-(2-chloroethyl) methylcarbamothioate"},
        // A lambda's font tag holds no word space ("S-(methyl (1,1-dioxo-1<font)...").
        {"CSC(=O)NC1CCS(=O)(=O)C1",
         "<i>S</i>-methyl (1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl)carbamothioate"},
        // The free dithio acid.
        {"NC(S)=S", "carbamodithioic acid"},
        {"CCN(CC)C(S)=S", "diethylcarbamodithioic acid"},
        {"CCN(C)C(S)=S", "ethyl(methyl)carbamodithioic acid"},
        // The nitrogen's groups may hold what ranks below the acid, cited in their prefixes.
        {"OCCNC(S)=S", "(2-hydroxyethyl)carbamodithioic acid"},
        {"S=C(S)N(c1cccc(Br)c1)c1cccc(Br)c1", "bis(3-bromophenyl)carbamodithioic acid"},
        {"O=[N+]([O-])c1ccc(N(C)C(=S)S)cc1", "methyl(4-nitrophenyl)carbamodithioic acid"},
        {"S=C(S)N(C1CCNCC1)C1CCNCC1", "bis(piperidin-4-yl)carbamodithioic acid"},
        // A ring's oxo, thioxo and imino groups and a sulfonyl group on the nitrogen rank below
        // the acid too: prefixes.
        {"S=C(S)N(c1n[nH]c(=S)s1)c1n[nH]c(=S)s1",
         "bis(5-thioxo-4,5-dihydro-1,3,4-thiadiazol-2-yl)carbamodithioic acid"},
        {"SC(=S)NC1OC(=O)CC1", "(5-oxooxolan-2-yl)carbamodithioic acid"},
        {"SC(=S)N(C)C1CCC(=N)CC1", "(4-iminocyclohexyl)(methyl)carbamodithioic acid"},
        {"O=S(=O)(c1ccccc1)N(C(=S)S)S(=O)(=O)c1ccccc1", "bis(benzenesulfonyl)carbamodithioic acid"},
        {"Cc1ccc(S(=O)(=O)N(C)C(=S)S)cc1", "methyl(4-methylbenzene-1-sulfonyl)carbamodithioic acid"},
        {"CS(=O)(=O)c1ccc(N(C)C(=S)S)cc1", "(4-(methanesulfonyl)phenyl)(methyl)carbamodithioic acid"},
        // The ester group may hold the groups a carbamate's ester group holds.
        {"CCN(CC)C(=S)SCCO", "2-hydroxyethyl diethylcarbamodithioate"},
        // On a ring nitrogen, the ring's carbodithioic acid and its esters; the anion, also as
        // the salt of a neutral amine drawn apart (NCI molecules).
        {"SC(=S)N1CCCCC1", "piperidine-1-carbodithioic acid"},
        {"CSC(=S)N1CCCCC1", "methyl piperidine-1-carbodithioate"},
        {"S=C(SC1CCC=C1)N1CCOCC1", "cyclopent-2-en-1-yl morpholine-4-carbodithioate"},
        {"CSC(=O)N1CCCCC1", "<i>S</i>-methyl piperidine-1-carbothioate"},
        {"[S-]C(=S)N1CCCCC1", "piperidine-1-carbodithioate"},
        {"CCN(CC)C(=S)[S-]", "diethylcarbamodithioate"},
        {"SC(=S)N1CCOCC1.C1COCCN1", "morpholine morpholine-4-carbodithioate"},
    };
    Expect(cases);
    ExpectReadBack({"SC(=S)N1CCOCC1", "COC(=S)N1CCCCC1", "SC(=S)N1CCCCC1.C1CCNCC1", "OCCNC(S)=S",
                    "S=C(S)N(c1cccc(Br)c1)c1cccc(Br)c1", "O=[N+]([O-])c1ccc(N(C)C(=S)S)cc1",
                    "S=C(S)N(C1CCNCC1)C1CCNCC1", "S=C(S)N(c1n[nH]c(=S)s1)c1n[nH]c(=S)s1", "SC(=S)NC1OC(=O)CC1",
                    "SC(=S)N(C)C1CCC(=N)CC1", "O=S(=O)(c1ccccc1)N(C(=S)S)S(=O)(=O)c1ccccc1",
                    "Cc1ccc(S(=O)(=O)N(C)C(=S)S)cc1", "CS(=O)(=O)c1ccc(N(C)C(=S)S)cc1"});
    // A ring with groups of its own, which would number against the suffix, is refused (a
    // junior group on an open chain is its prefix, tested with the acyl groups on the nitrogen).
    for (const char* smiles : {"SC(=S)N1CCC(C)CC1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurGroupsTest, RingThiocarbamateEstersWithGroupsBelowTheEster)
{
    // The ester group holds ring heteroatoms, amines and acetals that the oxygen copy's
    // carboxylate road does not take: its own substituent name stands before the ring's word, and
    // a ring with groups of its own is numbered as the carbodithioate ranks.
    const Case cases[] = {
        {"S(Cc1nocn1)C(=S)N1CCOCC1", "(1,2,4-oxadiazol-3-yl)methyl morpholine-4-carbodithioate"},
        {"CCOC(CSC(=S)N1CCC2(CC1)OCCO2)OCC", "2,2-diethoxyethyl 1,4-dioxa-8-azaspiro[4.5]decane-8-carbodithioate"},
        {"Fc1ccc(Nc2nc(N)nc(CSC(=S)N3CCN(C)CC3)n2)cc1",
         "(4-amino-6-((4-fluorophenyl)amino)-1,3,5-triazin-2-yl)methyl 4-methylpiperazine-1-carbodithioate"},
        // One chalcogen of each kind: the letter of the ester's atom, the group enclosed after it.
        {"S(Cc1ccncc1)C(=O)N1CCCCC1", "<i>S</i>-((pyridin-4-yl)methyl) piperidine-1-carbothioate"},
        {"O(Cc1ccncc1)C(=S)N1CCCCC1", "<i>O</i>-((pyridin-4-yl)methyl) piperidine-1-carbothioate"},
    };
    Expect(cases);
    ExpectReadBack({"S(Cc1nocn1)C(=S)N1CCOCC1", "CCOC(CSC(=S)N1CCC2(CC1)OCCO2)OCC",
                    "Fc1ccc(Nc2nc(N)nc(CSC(=S)N3CCN(C)CC3)n2)cc1", "S(Cc1ccncc1)C(=O)N1CCCCC1"});
    // A ketone in the ester group, which the ester outranks, is its oxo prefix.
    EXPECT_EQ(Name("CC(=O)CSC(=S)N1CCCCC1"), "2-oxopropyl piperidine-1-carbodithioate");
    ExpectReadBack({"CC(=O)CSC(=S)N1CCCCC1"});
}

TEST_F(SNSulfurGroupsTest, SulfurCarbonsWithoutAPrefixSayWhatTheyAre)
{
    // A carbon with sulfur and other heteroatoms that the roads leave to the assembly, which has
    // no prefix for it, is refused by its class: the atoms beside its thione, or its sulfur on a
    // single bond beside an imino or oxo group; sulfonyl and cyano groups on sulfur are no thio
    // acids.
    const std::pair<const char*, const char*> cases[] = {
        {"S=C(NC(=O)c1ccc(cc1)C(=O)OC)N(O)C", "a thiourea carbon"},
        {"S=C(NN)N1CCN(CC1)C(=O)Nc1ccccc1", "a thiosemicarbazide or thiocarbohydrazide carbon"},
        // Unlike halves on a tetrasulfide (the alike ones have their own road).
        {"S=C(SSSSC(=S)N1CCCCC1)N1CCOCC1", "a dithiocarbamate carbon"},
        {"COC(=O)C(=NNc1ccc(C)cc1)SCC", "a hydrazonothioate carbon"},
        {"COc1ccccc1N=C(S)N(C)C1CCN(CC1)C(C)=O", "an isothiourea or carbonimidothioate carbon"},
        {"CSC(=O)OCCC(=O)NN", "a thiocarbonate or thiocarbamate S-ester carbon"},
        {"CCC(C)(F)S(=O)(=O)OF", "a sulfonyl or sulfinyl group on a carbon with other heteroatoms"},
        {"OC(C)(F)S(O)(O)O", "a sulfur with hydroxy or alkoxy groups on a carbon with other heteroatoms"},
    };
    for (const auto& [smiles, what] : cases)
        EXPECT_EQ(Name(smiles), Refused(std::string(what) + " in this position")) << smiles;
    // The thio analogue road's own refusals: an amide it does not outrank on an unsaturated
    // chain, several thioesters beside a carboxylic acid.
    for (const char* smiles : {"S=C(N)C=CC(=O)N"})
        EXPECT_EQ(Name(smiles),
                  Refused("a thioamide or thiohydrazide beside an amide or acid group it does not outrank"))
            << smiles;
    EXPECT_EQ(Name("CC(=S)SCC(SC(C)=S)C(=O)O"), Refused("several thioester or thio acid anion groups"));
}

TEST_F(SNSulfurGroupsTest, ThioamidesAndThioureasBesideGroupsThatOutrankThem)
{
    const Case cases[] = {
        // A thioamide on an amide's chain: amino and thioxo prefixes, thioxo in its own place of
        // the order (after phenyl), glued to the parent where it comes last.
        {"S=C(NCc1ccccc1)C(=O)Nc1ccccc1", "2-(benzylamino)-<i>N</i>-phenyl-2-thioxoethanamide"},
        {"S=C(NCc1ccccc1)C(=O)Nc1ccc2OCOc2c1",
         "<i>N</i>-(2<i>H</i>-benzo[<i>d</i>][1,3]dioxol-5-yl)-2-(benzylamino)-2-thioxoethanamide"},
        {"S=C(NC)C(C)C(=O)NC", "<i>N</i>,2-dimethyl-3-(methylamino)-3-thioxopropanamide"},
        {"C=CCN(CC=C)C(=O)C(=S)Nc1ccccc1", "2-(phenylamino)-<i>N</i>,<i>N</i>-bis(prop-2-en-1-yl)-2-thioxoethanamide"},
        // On a ring beside the amide: carbamothioyl, its nitrogen's groups in the word and the
        // word in its own place of the order (after methyl).
        {"S=C(N)c1ccc(cc1)C(=O)N", "4-carbamothioylbenzamide"},
        {"S=C(NC)c1ccc(C)c(c1)C(=O)N", "2-methyl-5-(methylcarbamothioyl)benzamide"},
        {"S=C(Nc1ccc(Cl)cc1)c1ccc(cc1)C(=O)NC", "4-((4-chlorophenyl)carbamothioyl)-<i>N</i>-methylbenzamide"},
        // An acylurea whose acyl group is the thioamide's: the carboxylic thioamide outranks the
        // urea, its N-carbonyl prefix.
        {"S=C(NC(=O)N1CCCCC1)c1ccccc1", "<i>N</i>-(piperidine-1-carbonyl)benzenecarbothioamide"},
        // Groups on the thioamide's nitrogen alone leave the ring's one locant out.
        {"S=C(Nc1ccccc1)c1ccccc1", "<i>N</i>-phenylbenzenecarbothioamide"},
        {"S=C(NC)c1ccc(Cl)cc1", "4-chloro-<i>N</i>-methylbenzene-1-carbothioamide"},
        {"S=C(NNC)c1ccccc1", "<i>N</i>'-methylbenzenecarbothiohydrazide"},
        // An imide of a thioamide and an amide: the amide is the parent, the thioacyl group its
        // N-prefix named from its own thioamide.
        {"Cc1ccc(C(=O)NC(=S)c2ccccc2)cc1", "<i>N</i>-(benzenecarbothioyl)-4-methylbenzamide"},
        {"S=C(C)N(C)C(=O)c1ccccc1", "<i>N</i>-(ethanethioyl)-<i>N</i>-methylbenzamide"},
        // The O-ester of carbamimidic acid outranks the thiourea on its nitrogen.
        {"COC(=N)NC(=S)Nc1ccccc1", "methyl <i>N</i>-(phenylcarbamothioyl)carbamimidate"},
        {"CCOC(=N)NC(=S)N", "ethyl <i>N</i>-carbamothioylcarbamimidate"},
        // Two alike thioureas on the ring nitrogens: the ring's dicarbothioamide.
        {"S=C(N1CCN(CC1)C(=S)NC)NC", "<i>N</i>,<i>N</i>'-dimethylpiperazine-1,4-dicarbothioamide"},
        {"S=C(N1CCN(CC1)C(=S)N)N", "piperazine-1,4-dicarbothioamide"},
        // A urea or thiourea on an amidine's nitrogen is its carbamoyl, carbamothioyl or ring
        // carbonyl prefix, enclosed as a compound prefix.
        {"S=C(N1CCCCC1)NC(=Nc1ccccc1CC)c1ccccc1",
         "<i>N</i>'-(2-ethylphenyl)-<i>N</i>-(piperidine-1-carbothioyl)benzenecarboximidamide"},
        {"S=C(NC)NC(=Nc1ccccc1)c1ccccc1", "<i>N</i>-(methylcarbamothioyl)-<i>N</i>'-phenylbenzenecarboximidamide"},
        {"O=C(N1CCOCC1)NC(=NC)C", "<i>N</i>'-methyl-<i>N</i>-(morpholine-4-carbonyl)ethanimidamide"},
        // Two alike isothiourea S-esters there: the diester of the ring's dicarboximidothioic acid.
        {"CSC(=NC#N)N1CCN(CC1)C(=NC#N)SC", "dimethyl <i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-dicarboximidothioate"},
        {"CSC(=NC)N1CCN(C(C)C1)C(=NC)SC", "dimethyl <i>N</i>,<i>N</i>',2-trimethylpiperazine-1,4-dicarboximidothioate"},
    };
    Expect(cases);
    ExpectReadBack({"S=C(NCc1ccccc1)C(=O)Nc1ccccc1", "S=C(NC)C(C)C(=O)NC", "S=C(NC)c1ccc(C)c(c1)C(=O)N",
                    "Cc1ccc(C(=O)NC(=S)c2ccccc2)cc1", "C=CCN(CC=C)C(=O)C(=S)Nc1ccccc1", "S=C(N)c1ccc(cc1)C(=O)N",
                    "S=C(NC(=O)N1CCCCC1)c1ccccc1", "COC(=N)NC(=S)Nc1ccccc1", "S=C(N1CCN(CC1)C(=S)NC)NC",
                    "S=C(Nc1ccccc1)c1ccccc1", "CSC(=NC#N)N1CCN(CC1)C(=NC#N)SC", "CSC(=NC)N1CCN(C(C)C1)C(=NC)SC"});
    // A urea beside a thiourea on the ring whose prefix no stand-in places, and unlike S-esters,
    // are left out.
    for (const char* smiles : {"O=C(N1CCN(CC1)C(=S)Nc1ccccc1)Nc1ccccc1", "CCSC(=NC#N)N1CCN(CC1)C(=NC#N)SC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurGroupsTest, UreasOnRingsWithAnOxidizedNitrogen)
{
    // The ring oxide is its ring's oxido prefix, the urea, thiourea or guanidine the parent.
    const Case cases[] = {
        {"Clc1cc(NC(=O)N2CCCc3ccccc23)cc[n+]1[O-]",
         "<i>N</i>-(2-chloro-1-oxidopyridin-1-ium-4-yl)-1,2,3,4-tetrahydroquinoline-1-carboxamide"},
        {"S=C(Nc1cc[n+]([O-])cc1)N1CCCCC1", "<i>N</i>-(1-oxidopyridin-1-ium-4-yl)piperidine-1-carbothioamide"},
        {"O=C(Nc1cc[n+]([O-])cc1)Nc1ccccc1", "1-(1-oxidopyridin-1-ium-4-yl)-3-phenylurea"},
        {"CN(C)C(=O)Nc1ccc[n+]([O-])c1", "1,1-dimethyl-3-(1-oxidopyridin-1-ium-3-yl)urea"},
        {"NC(=N)Nc1cc[n+]([O-])cc1", "1-(1-oxidopyridin-1-ium-4-yl)guanidine"},
        // A guanidine on a ring nitrogen is that ring's carboximidamide, a carbon group on its
        // amino nitrogen cited with the N locant and its retained name.
        {"N=C(Nc1cc[n+]([O-])cc1)N1CCCCC1", "<i>N</i>-(1-oxidopyridin-1-ium-4-yl)piperidine-1-carboximidamide"},
        {"N=C(Nc1ccccc1)N1CCCCC1", "<i>N</i>-phenylpiperidine-1-carboximidamide"},
        {"N=C(NCc1ccccc1)N1CCCCC1", "<i>N</i>-benzylpiperidine-1-carboximidamide"},
    };
    Expect(cases);
    ExpectReadBack({"Clc1cc(NC(=O)N2CCCc3ccccc23)cc[n+]1[O-]", "O=C(Nc1cc[n+]([O-])cc1)Nc1ccccc1",
                    "NC(=N)Nc1cc[n+]([O-])cc1", "N=C(Nc1cc[n+]([O-])cc1)N1CCCCC1", "N=C(NCc1ccccc1)N1CCCCC1"});
}

TEST_F(SNSulfurGroupsTest, AlikeAcylGroupsOnADisulfide)
{
    // The thio ester of the one acid whose S-group is the other acyl group on a sulfanyl (on a
    // disulfanyl or trisulfanyl for a chain of three or four sulfurs), or on one sulfur the other
    // thioacyl group itself; a dithioate cites no letter, a ring nitrogen's acid gives its own
    // carbothioyl word. Unlike halves, the oxo acid of a ring nitrogen and thioanhydrides of oxo
    // acids are left to other roads.
    const Case cases[] = {
        {"O=C(SSC(=O)C1=CC=CC=C1)C2=CC=CC=C2", "<i>S</i>-(benzoylsulfanyl) benzenecarbothioate"},
        {"CC(=O)SSC(C)=O", "<i>S</i>-(acetylsulfanyl) ethanethioate"},
        {"O=C(SSC(=O)c1ccc(Cl)cc1)c1ccc(Cl)cc1", "<i>S</i>-((4-chlorobenzoyl)sulfanyl) 4-chlorobenzene-1-carbothioate"},
        {"NC(=O)SSC(N)=O", "<i>S</i>-(carbamoylsulfanyl) carbamothioate"},
        {"CN(C)C(=S)SSC(=S)N(C)C", "(dimethylcarbamothioyl)sulfanyl dimethylcarbamodithioate"},
        {"CCN(CC)C(=S)SSC(=S)N(CC)CC", "(diethylcarbamothioyl)sulfanyl diethylcarbamodithioate"},
        {"CN(C)C(=S)SC(=S)N(C)C", "dimethylcarbamothioyl dimethylcarbamodithioate"},
        {"CC(=O)SSSC(C)=O", "<i>S</i>-(acetyldisulfanyl) ethanethioate"},
        {"CN(C)C(=S)SSSSC(=S)N(C)C", "(dimethylcarbamothioyl)trisulfanyl dimethylcarbamodithioate"},
        {"S=C(SSC(=S)N1CCCCC1)N2CCCCC2", "(piperidine-1-carbothioyl)sulfanyl piperidine-1-carbodithioate"},
        // NCI 4768.
        {"S=C(SSSSC(=S)N1CCCCC1)N2CCCCC2", "(piperidine-1-carbothioyl)trisulfanyl piperidine-1-carbodithioate"},
        {"S=C(SSSC(=S)N1CCOCC1)N2CCOCC2", "(morpholine-4-carbothioyl)disulfanyl morpholine-4-carbodithioate"},
        {"S=C(SC(=S)N1CCCCC1)N2CCCCC2", "piperidine-1-carbothioyl piperidine-1-carbodithioate"},
    };
    ExpectNamesReadBack(cases);
    for (const char* smiles : {"O=C(SSC(=O)c1ccccc1)c1ccc(Cl)cc1", "O=C(SSC(=O)N1CCCCC1)N2CCCCC2",
                               "CN(C)C(=S)SC(=O)N(C)C", "O=C(SC(=O)c1ccccc1)c1ccccc1", "CC(=O)SSSSSC(C)=O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNSulfurGroupsTest, IsothioureasNumberTheSulfurTwo)
{
    const Case cases[] = {
        {"CSC(N)=N", "2-methylisothiourea"},
        {"NC(=N)SCc1ccccc1", "2-benzylisothiourea"},
        {"NC(=N)SCc1ccc(cc1)[N+]([O-])=O", "2-(4-nitrobenzyl)isothiourea"},
        {"NC(=N)Sc1nc2ccccc2s1", "2-(1,3-benzothiazol-2-yl)isothiourea"},
        {"CCCCCCCCCCCCSC(NC)=NC", "2-dodecyl-1,3-dimethylisothiourea"},
        {"CCCCCCCCCCCCCCSC(NC)=NC", "1,3-dimethyl-2-tetradecylisothiourea"},
        // Two groups mark the amino nitrogen.
        {"CSC(=N)N(C)C", "1,1,2-trimethylisothiourea"},
        // The S-ester outranks ether, sulfide and hydroxy groups in the sulfur's group (NCI
        // molecules).
        {"COC1=CC=CC=C1OCCSC(N)=N", "2-(2-(2-methoxyphenoxy)ethyl)isothiourea"},
        {"NC(=N)SCCCSC1=NC2=CC=CC=C2N1", "2-(3-((1<i>H</i>-benzimidazol-2-yl)sulfanyl)propyl)isothiourea"},
        {"NC(=N)SC1=CC(=C2C=CC=CC2=C1O)O", "2-(1,4-dihydroxynaphthalen-2-yl)isothiourea"},
        // It outranks ketones and the oxo groups of rings too (NCI 3699).
        {"NC(=N)SCC(=O)c1ccccc1", "2-(2-oxo-2-phenylethyl)isothiourea"},
        {"CCC1(CCSC(N)=N)C(=O)NC(=O)NC1=O", "2-(2-(5-ethyl-2,4,6-trioxo-1,3-diazinan-5-yl)ethyl)isothiourea"},
        // An acid or ester there outranks it: a carbamimidoylsulfanyl prefix (NCI 4403).
        {"NC(=N)SCCC(O)=O", "3-(carbamimidoylsulfanyl)propanoic acid"},
        {"NC(=N)SCc1ccc(cc1)C(=O)OC", "methyl 4-((carbamimidoylsulfanyl)methyl)benzoate"},
        // Alike ones on one carbon group are multiplied (NCI 848).
        {"NC(=N)SCCCCCSC(N)=N", "2,2'-(pentane-1,5-diyl)bis(isothiourea)"},
        {"NC(=N)SCSC(N)=N", "2,2'-methylenebis(isothiourea)"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=N)SCC(=O)c1ccccc1", "CCC1(CCSC(N)=N)C(=O)NC(=O)NC1=O", "NC(=N)SCCC(O)=O",
                    "NC(=N)SCc1ccc(cc1)C(=O)OC", "NC(=N)SCCCCCSC(N)=N", "NC(=N)SCSC(N)=N"});
    // One group, or unlike groups, on the nitrogens: the locants cannot tell imino from amino,
    // the S-ester of carbamimidothioic acid does.
    EXPECT_EQ(Name("CSC(N)=NC"), "methyl <i>N</i>'-methylcarbamimidothioate");
    EXPECT_EQ(Name("CSC(=N)NC"), "methyl <i>N</i>-methylcarbamimidothioate");
    EXPECT_EQ(Name("CSC(=NC)NCC"), "methyl <i>N</i>-ethyl-<i>N</i>'-methylcarbamimidothioate");
}

TEST_F(SNSulfurGroupsTest, NewSulfurNamesReadBack)
{
    ExpectReadBack({"CCCCSC#N", "N#CSCc1ccccc1", "Oc1ccc(SC#N)cc1", "COC(=O)CSC#N", "S=C=Nc1ccccc1", "CCCCC(C)N=C=S",
                    "Cc1ccc(cc1)S(C)(=O)=O", "Cc1ccc(cc1)S(=O)(=O)Cc1ccccc1", "CC(C)S(=O)(=O)CC(C)C",
                    "Oc1ccc(cc1)S(O)(=O)=O", "OC(CO)CS(O)(=O)=O", "Nc1cccc2c(O)cc(cc12)S(O)(=O)=O", "CC(SC)(SC)C",
                    "COCSC", "OCCSCSCCO", "CC(C)(C)CC(C)(C)C1=CC=C(OCCOCCSC(N)=N)C=C1", "NC(=N)SCCCSC1=NC2=CC=CC=C2N1",
                    "NC(=N)SC1=CC(=C2C=CC=CC2=C1O)O"});
}

TEST_F(SNSulfurGroupsTest, SulfonamideNitrogenGroupsHoldingJuniorGroups)
{
    // Ketones, hydroxy, alkoxy, nitro, cyano and amino groups rank below the sulfonamide and
    // stay inside the N-prefix, and so does an aldehyde; an acid there names the molecule.
    const Case cases[] = {
        {"CC(=O)c1cccc(NS(=O)(=O)c2ccc(C)cc2)c1", "<i>N</i>-(3-acetylphenyl)-4-methylbenzene-1-sulfonamide"},
        {"CN(c1cccc(c1)C(C)=O)S(=O)(=O)c1ccc(C)cc1",
         "<i>N</i>-(3-acetylphenyl)-<i>N</i>,4-dimethylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)Nc1ccc(O)cc1", "<i>N</i>-(4-hydroxyphenyl)-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)Nc1ccc(cc1)[N+]([O-])=O", "4-methyl-<i>N</i>-(4-nitrophenyl)benzene-1-sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NCCN", "<i>N</i>-(2-aminoethyl)-4-methylbenzene-1-sulfonamide"},
        {"c1ccccc1S(=O)(=O)NCC(=O)C", "<i>N</i>-(2-oxopropyl)benzenesulfonamide"},
        {"Nc1nc(nc(n1)-c1ccccc1)NS(=O)(=O)c1ccccc1",
         "<i>N</i>-(4-amino-6-phenyl-1,3,5-triazin-2-yl)benzenesulfonamide"},
        {"c1ccccc1S(=O)(=O)Nc1ccc(C(=O)O)cc1", "4-((benzenesulfonyl)amino)benzoic acid"},
        // A nitroso group on the nitrogen is an N-prefix as on an amine.
        {"CN(N=O)S(=O)(=O)C1=CC=C(C)C=C1", "<i>N</i>,4-dimethyl-<i>N</i>-nitrosobenzene-1-sulfonamide"},
        {"O=NNS(=O)(=O)c1ccccc1", "<i>N</i>-nitrosobenzenesulfonamide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=O)c1cccc(NS(=O)(=O)c2ccc(C)cc2)c1", "Cc1ccc(cc1)S(=O)(=O)Nc1ccc(cc1)[N+]([O-])=O",
                    "Cc1ccc(cc1)S(=O)(=O)NCCN", "c1ccccc1S(=O)(=O)NCC(=O)C", "CN(N=O)S(=O)(=O)C1=CC=C(C)C=C1",
                    "O=NNS(=O)(=O)c1ccccc1"});
    EXPECT_EQ(Name("c1ccccc1S(=O)(=O)Nc1ccc(C=O)cc1"), "<i>N</i>-(4-formylphenyl)benzenesulfonamide");
}

TEST_F(SNSulfurGroupsTest, AlikeSulfonylGroupsOnOneNitrogen)
{
    // One sulfonamide carries the other sulfonyl group as its N-prefix, in one alphabetical
    // order with the acid's own prefixes.
    const Case cases[] = {
        {"CS(=O)(=O)NS(C)(=O)=O", "<i>N</i>-(methanesulfonyl)methanesulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NS(=O)(=O)c1ccc(C)cc1",
         "4-methyl-<i>N</i>-(4-methylbenzene-1-sulfonyl)benzene-1-sulfonamide"},
        {"ClCCS(=O)(=O)NS(=O)(=O)CCCl", "2-chloro-<i>N</i>-(2-chloroethane-1-sulfonyl)ethane-1-sulfonamide"},
    };
    Expect(cases);
    ExpectReadBack({"CS(=O)(=O)NS(C)(=O)=O", "Cc1ccc(cc1)S(=O)(=O)NS(=O)(=O)c1ccc(C)cc1"});
    // Of unlike halves the ring's is the parent; a third group on the nitrogen is a second
    // N-prefix.
    EXPECT_EQ(Name("CS(=O)(=O)NS(=O)(=O)c1ccccc1"), "<i>N</i>-(methanesulfonyl)benzenesulfonamide");
    EXPECT_EQ(Name("CS(=O)(=O)N(C)S(C)(=O)=O"), "<i>N</i>-(methanesulfonyl)-<i>N</i>-methylmethanesulfonamide");
}

TEST_F(SNSulfurGroupsTest, DisulfonylimidesBesideASeniorGroup)
{
    // An acid or ester outranks both sulfonamides: the sulfamoyl group on the parent takes the
    // other sulfonyl group as its N-prefix, and a nitrogen on the parent's carbon takes both as
    // a bis(sulfonyl)amino group.
    const Case cases[] = {
        {"OC(=O)c1ccc(S(=O)(=O)NS(=O)(=O)C)cc1", "4-((methanesulfonyl)sulfamoyl)benzoic acid"},
        {"CCOC(=O)c1ccc(S(=O)(=O)NS(=O)(=O)c2ccccc2)cc1", "ethyl 4-((benzenesulfonyl)sulfamoyl)benzoate"},
        {"CN(S(=O)(=O)c1ccc(F)cc1)S(=O)(=O)c1ccc(C(=O)O)cc1",
         "4-((4-fluorobenzene-1-sulfonyl)(methyl)sulfamoyl)benzoic acid"},
        {"OC(=O)c1ccc(N(S(=O)(=O)C)S(=O)(=O)C)cc1", "4-(bis(methanesulfonyl)amino)benzoic acid"},
        // A carboxamide outranks the sulfonamide too.
        {"NC(=O)c1ccc(S(=O)(=O)NS(=O)(=O)c2cccs2)cc1", "4-((thiophene-2-sulfonyl)sulfamoyl)benzamide"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)c1ccc(S(=O)(=O)NS(=O)(=O)C)cc1", "CN(S(=O)(=O)c1ccc(F)cc1)S(=O)(=O)c1ccc(C(=O)O)cc1",
                    "OC(=O)c1ccc(N(S(=O)(=O)C)S(=O)(=O)C)cc1", "NC(=O)c1ccc(S(=O)(=O)NS(=O)(=O)c2cccs2)cc1"});
    // The principal disulfonylimide on a ring with an arylamino prefix: the amide cites the
    // prefix by its systematic word, and the prefixes are read so.
    EXPECT_EQ(Name("Cc1ccc(Nc2ccccc2S(=O)(=O)NS(C)(=O)=O)cc1"),
              "<i>N</i>-(methanesulfonyl)-2-((4-methylphenyl)amino)benzene-1-sulfonamide");
    ExpectReadBack({"Cc1ccc(Nc2ccccc2S(=O)(=O)NS(C)(=O)=O)cc1"});
    // A sulfonamide on the ring of the imide's parent half is its sulfonylamino prefix.
    const Case besideSulfonamide[] = {
        {"O=S(=O)(Nc1ccc(S(=O)(=O)NS(=O)(=O)C)cc1)C",
         "<i>N</i>-(methanesulfonyl)-4-((methanesulfonyl)amino)benzene-1-sulfonamide"},
        {"O=S(=O)(Nc1cc(F)c(S(=O)(=O)NS(=O)(=O)c2ccc(I)cc2)cc1Cl)c1ccc(I)cc1",
         "5-chloro-2-fluoro-<i>N</i>-(4-iodobenzene-1-sulfonyl)-4-((4-iodobenzene-1-sulfonyl)amino)benzene-1-"
         "sulfonamide"},
        // Halves of as many prefixes: the one whose prefixes come first in alphanumerical order.
        {"CCS(=O)(=O)Nc1ccc(S(=O)(=O)NS(=O)(=O)c2ccc(I)cc2)cc1",
         "4-((ethanesulfonyl)amino)-<i>N</i>-(4-iodobenzene-1-sulfonyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(besideSulfonamide);
}

TEST_F(SNSulfurGroupsTest, AlikeSulfonamidesOnOneLinkingGroup)
{
    // The carbon group joining the NH nitrogens is cited with their primed locants, the
    // sulfonamide multiplied after it (NCI 2280); "bis" for substituted units, "di" and marks for
    // a bare one with locants.
    const Case cases[] = {
        {"O=S(=O)(NCCNS(=O)(=O)C1=CC=CC=C1)C2=CC=CC=C2", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)dibenzenesulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)Nc1ccc(NS(=O)(=O)c2ccc(C)cc2)cc1",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(4-methylbenzene-1-sulfonamide)"},
        {"CCCCS(=O)(=O)NCNS(=O)(=O)CCCC", "<i>N</i>,<i>N</i>'-methylenedi(butane-1-sulfonamide)"},
        {"COCS(=O)(=O)NCCNS(=O)(=O)COC", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(methoxymethanesulfonamide)"},
    };
    Expect(cases);
    ExpectReadBack({"O=S(=O)(NCCNS(=O)(=O)C1=CC=CC=C1)C2=CC=CC=C2", "CCCCS(=O)(=O)NCNS(=O)(=O)CCCC",
                    "Cc1ccc(cc1)S(=O)(=O)Nc1ccc(NS(=O)(=O)c2ccc(C)cc2)cc1"});
    // Unlike halves are not of this form: the longer chain's sulfonamide is the parent, the other
    // its sulfonylamino prefix. Nitrogens with a second group carry it inside the unit.
    EXPECT_EQ(Name("CS(=O)(=O)NCCNS(=O)(=O)CC"), "<i>N</i>-(2-((methanesulfonyl)amino)ethyl)ethanesulfonamide");
    EXPECT_EQ(Name("CS(=O)(=O)N(C)CCN(C)S(C)(=O)=O"),
              "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(<i>N</i>-methylmethanesulfonamide)");
    ExpectReadBack({"CS(=O)(=O)NCCNS(=O)(=O)CC", "CS(=O)(=O)N(C)CCN(C)S(C)(=O)=O"});
    // So do arenesulfonamides on longer links, the group on each nitrogen the one arm that
    // reaches no other nitrogen; unlike groups there leave one unit the other's prefix.
    const Case onNitrogen[] = {
        {"c1ccccc1S(=O)(=O)N(C)CCCN(C)S(=O)(=O)c1ccccc1",
         "<i>N</i>,<i>N</i>'-(propane-1,3-diyl)bis(<i>N</i>-methylbenzenesulfonamide)"},
        {"Cc1cc(C)c(S(=O)(=O)N(CCCN)CCCCN(CCCN)S(=O)(=O)c2c(C)cc(C)cc2C)c(C)c1",
         "<i>N</i>,<i>N</i>'-(butane-1,4-diyl)bis(<i>N</i>-(3-aminopropyl)-2,4,6-trimethylbenzene-1-sulfonamide)"},
    };
    ExpectNamesReadBack(onNitrogen);
    EXPECT_EQ(Name("c1ccccc1S(=O)(=O)N(C)CCN(CC)S(=O)(=O)c1ccccc1"),
              "<i>N</i>-(2-((benzenesulfonyl)(ethyl)amino)ethyl)-<i>N</i>-methylbenzenesulfonamide");
}

TEST_F(SNSulfurGroupsTest, SulfonohydrazidesRankBelowAmidesAndAboveKetones)
{
    const Case cases[] = {
        {"NNS(=O)(=O)c1ccccc1", "benzenesulfonohydrazide"},
        {"NNS(=O)(=O)c1ccc(C)cc1", "4-methylbenzene-1-sulfonohydrazide"},
        {"NN[S](=O)c1ccccc1", "benzenesulfinohydrazide"},
        {"NNS(=O)(=O)c1ccc(cc1)S(=O)(=O)NN", "benzene-1,4-disulfonohydrazide"},
        {"CC(=O)c1ccc(cc1)S(=O)(=O)NN", "4-acetylbenzene-1-sulfonohydrazide"},
        // An ester or amide beside it outranks it: a hydrazinylsulfonyl prefix.
        {"CCOC(=O)c1ccc(cc1)S(=O)(=O)NN", "ethyl 4-(hydrazinylsulfonyl)benzoate"},
        {"CC(=O)Nc1ccc(cc1)S(=O)(=O)NN", "<i>N</i>-(4-(hydrazinylsulfonyl)phenyl)acetamide"},
        {"OC(=O)CS(=O)(=O)NN", "2-(hydrazinylsulfonyl)ethanoic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CCOC(=O)c1ccc(cc1)S(=O)(=O)NN", "CC(=O)Nc1ccc(cc1)S(=O)(=O)NN"});
    // Groups on the far nitrogen make the prefix the acyl group of the unit's sulfonic acid.
    const Case substituted[] = {
        {"CC(=O)Nc1ccc(cc1)S(=O)(=O)NNC", "<i>N</i>-(4-(2-methylhydrazine-1-sulfonyl)phenyl)acetamide"},
    };
    Expect(substituted);
    ExpectReadBack({"CC(=O)Nc1ccc(cc1)S(=O)(=O)NNC"});
}

TEST_F(SNSulfurGroupsTest, SemicarbazonesOfSaturatedRingKetones)
{
    // The ring carbon's double bond to nitrogen 1 is the ring's ylidene group, also on a ring
    // with other double bonds and a lactam's oxo group (NCI 714).
    const Case cases[] = {
        {"NC(=S)NN=C1CCCCC1", "1-cyclohexylidenethiosemicarbazide"},
        {"NC(=O)NN=C1CCCC1", "1-cyclopentylidenesemicarbazide"},
        {"NC(=S)NN=C1CCOCC1", "1-(oxan-4-ylidene)thiosemicarbazide"},
        {"CNC(=S)NN=C1CCCCC1", "1-cyclohexylidene-4-methylthiosemicarbazide"},
        {"NC(=S)NN=C1C(=O)Nc2ccccc21", "1-(2-oxoindolin-3-ylidene)thiosemicarbazide"},
        {"NC(=S)NN=C1CCCc2ccccc21", "1-(1,2,3,4-tetrahydronaphthalen-1-ylidene)thiosemicarbazide"},
        {"NC(=S)NN=C1C=CC(=O)C=C1", "1-(4-oxocyclohexa-2,5-dien-1-ylidene)thiosemicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=S)NN=C1CCCCC1", "NC(=S)NN=C1CCOCC1", "CNC(=S)NN=C1CCCCC1", "NC(=S)NN=C1C(=O)Nc2ccccc21",
                    "NC(=S)NN=C1CCCc2ccccc21", "NC(=S)NN=C1C=CC(=O)C=C1", "NC(=O)NN=C1C=CC=CC1=O"});
}

// A sulfonic acid beside a group its road holds no prefix for is refused by that group: a sulfur
// of another kind (three hydroxy groups on a sulfur), a charged atom, a carbonyl group.
// Free sulfonic acids on several ring units beside a ketone, an amide ring or a nitrile, which
// the alcohol copy would take as its parent: the copy with carboxylic acids in their place
// chooses the parent, multiplies the units on their link and numbers them; the acids its parent
// does not hold are sulfo prefixes, sorted as such.
TEST_F(SNSulfurGroupsTest, SulfonicAcidsOnRingUnitsBesideKetonesAndNitriles)
{
    const Case cases[] = {
        {"O=C1NC(=O)C(c2cccc(S(=O)(=O)O)c2)(c2cccc(S(=O)(=O)O)c2)N1",
         "3,3'-(2,5-dioxoimidazolidine-4,4-diyl)di(benzene-1-sulfonic acid)"},
        {"O=C1NC(=O)C(c2cccc3cccc(S(=O)(=O)O)c23)(c2cccc3cccc(S(=O)(=O)O)c23)N1",
         "8,8'-(2,5-dioxoimidazolidine-4,4-diyl)di(naphthalene-1-sulfonic acid)"},
        {"O=C1N(c2ccc(S(=O)(=O)O)o2)C(=O)N1c1ccc(S(=O)(=O)O)o1",
         "5,5'-(2,4-dioxo-1,3-diazetidine-1,3-diyl)di(furan-2-sulfonic acid)"},
        {"N#CC(c1ccc(S(=O)(=O)O)cc1)c1ccc(S(=O)(=O)O)cc1", "4,4'-(cyanomethylene)di(benzene-1-sulfonic acid)"},
        {"N#CC(Cc1cc(S(=O)(=O)O)ccc1Cl)c1cc(S(=O)(=O)O)ccc1Cl",
         "3,3'-(1-cyanoethane-1,2-diyl)bis(4-chlorobenzene-1-sulfonic acid)"},
        {"O=C(c1ccc(S(=O)(=O)O)cc1)C(=O)c1ccc(S(=O)(=O)O)c(Cl)c1",
         "2-chloro-4-(2-oxo-2-(4-sulfophenyl)ethanoyl)benzene-1-sulfonic acid"},
        {"O=C(C(c1ccc(S(=O)(=O)O)cc1)c1ccccc1)c1ccc(S(=O)(=O)O)cc1",
         "4,4'-(1-oxo-2-phenylethane-1,2-diyl)di(benzene-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(cases);
    // Bare sulfonamides alike: the copy's carboxamides.
    const Case amides[] = {
        {"NS(=O)(=O)c1ccc(C(=O)C(=O)c2ccc(S(N)(=O)=O)cc2)cc1",
         "4,4'-(1,2-dioxoethane-1,2-diyl)di(benzene-1-sulfonamide)"},
        {"O=C1NC(=O)C(c2cccc(S(N)(=O)=O)c2)(c2cccc(S(N)(=O)=O)c2)N1",
         "3,3'-(2,5-dioxoimidazolidine-4,4-diyl)di(benzene-1-sulfonamide)"},
    };
    ExpectNamesReadBack(amides);
    // Acids at the end of open chains: the copy's chain is one carbon longer, its locants one higher.
    const Case chains[] = {
        {"O=Cc1cc(CCCS(=O)(=O)O)c(CCCS(=O)(=O)O)cc1Br",
         "3-(4-bromo-5-formyl-2-(3-sulfopropyl)phenyl)propane-1-sulfonic acid"},
        {"O=C(c1ccc(CS(=O)(=O)O)cc1)c1ccccc1CS(=O)(=O)O", "(2-(4-(sulfomethyl)benzoyl)phenyl)methanesulfonic acid"},
        // Multiplied units keep their attachment locants one lower as well.
        {"O=C(C1C(C(=O)C(F)S(=O)(=O)O)C1C(=O)C(F)S(=O)(=O)O)C(F)S(=O)(=O)O",
         "2,2',2''-(cyclopropane-1,2,3-triyl)tris(1-fluoro-2-oxoethane-1-sulfonic acid)"},
        {"O=c1cc(CCCCS(=O)(=O)O)[nH]c(-c2cc(=O)cc(CCCCS(=O)(=O)O)[nH]2)c1",
         "4,4'-(4,4'-dioxo-1,1',4,4'-tetrahydro[2,2'-bipyridine]-6,6'-diyl)di(butane-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(chains);
    // Sulfonate anions outrank the free acids beside them, which are their sulfo prefixes.
    const Case anions[] = {
        {"CC1(C#N)CCCC2(C)c3ccc(-c4cc(O)c(S(=O)(=O)O)cc4S(=O)(=O)[O-])cc3C(=O)CC12",
         "2-(8-cyano-4b,8-dimethyl-10-oxo-4b,5,6,7,8,8a,9,10-octahydrophenanthren-2-yl)-4-hydroxy-5-"
         "sulfobenzene-1-sulfonate"},
        {"O=C1N(c2cc(O)c(S(=O)(=O)O)cc2S(=O)(=O)[O-])C(=O)N1c1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]",
         "2,2'-(2,4-dioxo-1,3-diazetidine-1,3-diyl)bis(4-hydroxy-5-sulfobenzene-1-sulfonate)"},
        {"O=COc1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]", "2-(formyloxy)-4-hydroxy-5-sulfobenzene-1-sulfonate"},
    };
    ExpectNamesReadBack(anions);
    // A free carboxylic acid outranks them: it is the suffix, they are its sulfo prefixes.
    const Case senior[] = {
        {"N#CC(c1ccc(S(=O)(=O)O)cc1)c1ccc(C(=O)O)cc1", "4-(cyano(4-sulfophenyl)methyl)benzoic acid"},
    };
    ExpectNamesReadBack(senior);
}

TEST_F(SNSulfurGroupsTest, AlikeChainAcidsWithHalogensAreMultipliedOnTheirLinkingGroup)
{
    // Halogens on the chain are the unit's prefixes; the units are alike with their halogens and
    // oxo groups, and with their descriptors, which each unit cites in front of its name.
    const Case cases[] = {
        {"Cc1ccc(C(=O)C(F)S(=O)(=O)O)cc1C(=O)C(F)S(=O)(=O)O",
         "2,2'-(4-methyl-1,3-phenylene)bis(1-fluoro-2-oxoethane-1-sulfonic acid)"},
        {"O=C1c2ccccc2C(=O)c2c1cc(C(=O)C(F)S(=O)(=O)O)cc2C(=O)C(F)S(=O)(=O)O",
         "2,2'-(9,10-dioxo-9,10-dihydroanthracene-1,3-diyl)bis(1-fluoro-2-oxoethane-1-sulfonic acid)"},
        {"Cc1ccc(C(F)S(=O)(=O)O)cc1C(F)S(=O)(=O)O", "1,1'-(4-methyl-1,3-phenylene)bis(fluoromethanesulfonic acid)"},
        {"O=C(c1cc(C(=O)CS(=O)(=O)O)cc(C(=O)CS(=O)(=O)O)c1)CS(=O)(=O)O",
         "2,2',2''-(benzene-1,3,5-triyl)tris(2-oxoethane-1-sulfonic acid)"},
        {"Cc1ccc(C(=O)[C@H](F)S(=O)(=O)O)cc1C(=O)[C@H](F)S(=O)(=O)O",
         "2,2'-(4-methyl-1,3-phenylene)bis((<i>R</i>)-1-fluoro-2-oxoethane-1-sulfonic acid)"},
        // A sulfite or sulfate diester links them; bare units cite their locant within marks.
        {"O=S(OCCS(=O)(=O)O)OCCS(=O)(=O)O", "2,2'-(sulfinylbis(oxy))di(ethane-1-sulfonic acid)"},
        {"O=S(=O)(OCCCCS(=O)(=O)O)OCCCCS(=O)(=O)O", "4,4'-(sulfonylbis(oxy))di(butane-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike descriptors make unlike units: not this form, but the substitutive name, each
    // descriptor at its own chain's locant (the copy's chain is one carbon longer).
    const Case unlike[] = {
        {"Cc1ccc(C(=O)[C@H](F)S(=O)(=O)O)cc1C(=O)[C@@H](F)S(=O)(=O)O",
         "(<i>R</i>)-1-fluoro-2-(3-((<i>S</i>)-2-fluoro-2-sulfoethanoyl)-4-methylphenyl)-2-oxoethane-1-sulfonic acid"},
    };
    ExpectNamesReadBack(unlike);
    // Alike units with alike descriptors on a ring link with a centre of its own: each unit's
    // descriptor at its primed locant, the link's in its word.
    const Case onRing[] = {
        {"O=C(C1OC(C(=O)[C@H](F)S(=O)(=O)O)[C@H](O)C1C(=O)[C@H](F)S(=O)(=O)O)[C@H](F)S(=O)(=O)O",
         "(1<i>R</i>,1'<i>R</i>,1''<i>R</i>)-2,2',2''-((4<i>R</i>)-4-hydroxyoxolane-2,3,5-triyl)tris(1-fluoro-2-"
         "oxoethane-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(onRing);
}

TEST_F(SNSulfurGroupsTest, ChainAcidsBesidePhosphorusGroupsComeFromTheCarboxylicCopy)
{
    // The phosphorus acid, amide and ester groups rank below the sulfonic acid as below the
    // carboxylic acid in its place: they are the prefixes of the copy's name.
    const Case cases[] = {
        {"CC(CCCS(=O)(=O)O)OP(=O)(O)O", "4-(phosphonooxy)pentane-1-sulfonic acid"},
        {"NP(=O)(OCCCCS(=O)(=O)O)c1ccccc1", "4-((amino(phenyl)phosphoryl)oxy)butane-1-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, SulfonateEstersBesideSeniorAcidsAndCationsAreSulfonyloxyPrefixes)
{
    // A free sulfonic acid outranks the ester: the carboxylic copy of the acid alone names it,
    // the ester its sulfonyloxy prefix. So does a cation.
    const Case cases[] = {
        {"O=S(=O)(O)CCCCOS(=O)(=O)c1ccc(Cl)c(Cl)c1", "4-((3,4-dichlorobenzene-1-sulfonyl)oxy)butane-1-sulfonic acid"},
        {"O=S(=O)(O)c1ccc(Cl)c(OS(=O)(=O)c2ccccc2)c1", "3-((benzenesulfonyl)oxy)-4-chlorobenzene-1-sulfonic acid"},
        {"C[N+]1(C)CCCC(OS(C)(=O)=O)C1", "3-((methanesulfonyl)oxy)-1,1-dimethylpiperidin-1-ium"},
        {"C[N+](C)(C)CCOS(=O)(=O)c1ccccc1",
         "2-((benzenesulfonyl)oxy)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
        {"C[n+]1ccccc1OS(=O)(=O)c1ccc(Cl)c(Cl)c1", "2-((3,4-dichlorobenzene-1-sulfonyl)oxy)-1-methylpyridin-1-ium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, SulfonicAcidsAndSulfonylHalidesBesideACationAreItsPrefixes)
{
    // The cation outranks them: sulfo prefixes (from the copy with sulfanyl groups in their
    // place) and halosulfonyl prefixes; a sulfonyl azide's charges are no cation.
    const Case cases[] = {
        {"O=Cc1ccc(-c2cc[o+]cc2)c(S(=O)(=O)O)c1", "4-(4-formyl-2-sulfophenyl)pyrylium"},
        {"O=[N+]([O-])c1ccc(C[n+]2ccc3ccccc3c2)c(S(=O)(=O)O)c1", "2-(4-nitro-2-sulfobenzyl)isoquinolin-2-ium"},
        {"O=C(C[n+]1ccc2ccccc2c1)c1ccc([N+](=O)[O-])cc1S(=O)(=O)O",
         "2-(2-(4-nitro-2-sulfophenyl)-2-oxoethyl)isoquinolin-2-ium"},
        {"C[N+]1(c2ccc(S(=O)(=O)Cl)cc2)CCCC1c1ccc(S(=O)(=O)Cl)cc1",
         "1,2-bis(4-(chlorosulfonyl)phenyl)-1-methylpyrrolidin-1-ium"},
        {"C[N+](C)(C)c1ccc(S(=O)(=O)Cl)cc1", "4-(chlorosulfonyl)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylbenzenaminium"},
        {"Cc1ccc(S(=O)(=O)N=[N+]=[N-])cc1", "4-methylbenzene-1-sulfonyl azide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, AlikeCarboxamidesOnASulfonylLink)
{
    // The carboxamide outranks the sulfuric diamide its nitrogens make: the amide is the unit,
    // multiplied on the "sulfonyl" link.
    const Case cases[] = {
        {"CC(=O)NS(=O)(=O)NC(C)=O", "<i>N</i>,<i>N</i>'-sulfonyldiacetamide"},
        {"CCCCCCCCC(=O)NS(=O)(=O)NC(=O)CCCCCCCC", "<i>N</i>,<i>N</i>'-sulfonyldinonanamide"},
        // Groups without locants still make a substituted unit ("ditrichloroethanamide" was read as
        // nothing).
        {"O=C(NS(=O)(=O)NC(=O)C(Cl)(Cl)Cl)C(Cl)(Cl)Cl", "<i>N</i>,<i>N</i>'-sulfonylbis(trichloroethanamide)"},
        {"N#CCC(=O)NS(=O)(=O)NC(=O)CC#N", "<i>N</i>,<i>N</i>'-sulfonylbis(2-cyanoethanamide)"},
        {"O=C(NS(=O)(=O)NC(=O)C1CCCCC1)C1CCCCC1", "<i>N</i>,<i>N</i>'-sulfonyldi(cyclohexanecarboxamide)"},
        {"C[C@H](Br)C(=O)NS(=O)(=O)NC(=O)[C@H](C)Br", "<i>N</i>,<i>N</i>'-sulfonylbis((<i>S</i>)-2-bromopropanamide)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike units, or a nitrogen with a second group, are not this form.
    for (const char* smiles : {"CC(=O)NS(=O)(=O)NC(=O)CC", "CC(=O)N(C)S(=O)(=O)NC(C)=O"})
        EXPECT_EQ(Name(smiles).find("sulfonyldi"), std::string::npos) << smiles;
}

TEST_F(SNSulfurGroupsTest, SulfonicAcidsBesideGroupsTheirRoadCannotHoldAreRefusedByTheGroup)
{
    const std::pair<const char*, const char*> cases[] = {
        {"OS(O)(O)c1ccc(cc1)S(=O)(=O)O", "a sulfur group of another kind"},
        {"OS(=O)(=O)c1ccc([O-])cc1.[Na+]", "a charged oxygen atom"},
    };
    for (const auto& [smiles, what] : cases)
        EXPECT_EQ(Name(smiles),
                  snkit::Failure(std::string("This structure cannot be named yet: a sulfonic, sulfinic or "
                                             "sulfuric acid group beside ") +
                                 what + " in this arrangement"))
            << smiles;
}

TEST_F(SNSulfurGroupsTest, SulfonateAnionsOutrankFreeAcidsAndTheGroupsBesideThem)
{
    // The anion is senior to the free sulfonic and carboxylic acids and to a thiourea, a
    // hydrazone or a sulfone beside it: sulfo and carboxy prefixes of the anion's parent.
    const Case cases[] = {
        {"O=C(O)CCCCc1ccc(S(=O)(=O)[O-])cc1", "4-(4-carboxybutyl)benzene-1-sulfonate"},
        {"O=C(O)CCS(=O)(=O)[O-]", "2-carboxyethane-1-sulfonate"},
        {"O=C(O)c1cc(S(=O)(=O)O)ccc1S(=O)(=O)[O-]", "2-carboxy-4-sulfobenzene-1-sulfonate"},
        {"O=C(O)CCCCc1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]", "2-(4-carboxybutyl)-4-hydroxy-5-sulfobenzene-1-sulfonate"},
        {"NC(=S)Nc1cc(O)c(S(=O)(=O)O)cc1S(=O)(=O)[O-]", "2-(carbamothioylamino)-4-hydroxy-5-sulfobenzene-1-sulfonate"},
        {"Cc1ccc(S(=O)(=O)CC(c2cc(O)c(S(=O)(=O)O)cc2S(=O)(=O)[O-])c2cc(O)c(S(=O)(=O)O)cc2S(=O)(=O)[O-])cc1",
         "2,2'-(2-(4-methylbenzene-1-sulfonyl)ethane-1,1-diyl)bis(4-hydroxy-5-sulfobenzene-1-sulfonate)"},
        {"O=C(O)CCCCc1ccc(S(=O)(=O)[O-])cc1.[Na+]", "sodium 4-(4-carboxybutyl)benzene-1-sulfonate"},
    };
    ExpectNamesReadBack(cases);
    // A word sorting between the stand-in "cyano" and "carboxy" would take another place.
    EXPECT_EQ(Name("O=C(O)C(Cl)Cc1ccc(S(=O)(=O)[O-])cc1"),
              Refused("a sulfonic, sulfinic or sulfuric acid group in this arrangement"));
}

TEST_F(SNSulfurGroupsTest, ThiolsBesideACationAndSulfoGroupsOnHalogenatedCarbonsArePrefixes)
{
    // A cation outranks the thiols: sulfanyl prefixes. A sulfo group beside a halogen on one
    // carbon is a plain prefix of the senior acid, also inside its acyl prefix.
    const Case cases[] = {
        {"Sc1ccccc1C(c1ccccc1S)[n+]1ccccc1", "1-(bis(2-sulfanylphenyl)methyl)pyridin-1-ium"},
        {"Sc1ccccc1C[n+]1ccccc1", "1-(2-sulfanylbenzyl)pyridin-1-ium"},
        {"OC(=O)C(F)S(=O)(=O)O", "2-fluoro-2-sulfoethanoic acid"},
        {"OC(=O)C(Cl)(Cl)S(=O)(=O)O", "2,2-dichloro-2-sulfoethanoic acid"},
        {"O=C(O)c1ccc(C(=O)C(F)S(=O)(=O)O)cc1", "4-(2-fluoro-2-sulfoethanoyl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, SulfonateEsterGroupsHoldingThiolsSulfonesAndOximes)
{
    // The ester outranks them: sulfanyl, sulfonyl, sulfinyl and hydroxyimino prefixes of its group.
    const Case cases[] = {
        {"O=S(=O)(OCCS)c1ccccc1", "2-sulfanylethyl benzenesulfonate"},
        {"CS(=O)(=O)OC[C@@H](Br)CS(=O)(=O)c1ccccc1", "(<i>R</i>)-3-(benzenesulfonyl)-2-bromopropyl methanesulfonate"},
        {"CS(=O)(=O)OCCS(=O)C", "2-(methanesulfinyl)ethyl methanesulfonate"},
        {"Cc1ccc(S(=O)(=O)Oc2ccc(C=NO)cc2)cc1", "4-((hydroxyimino)methyl)phenyl 4-methylbenzene-1-sulfonate"},
        {"CS(=O)(=O)OCCC(C)=NO", "3-(hydroxyimino)butyl methanesulfonate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace

namespace {

TEST_F(SNSulfurGroupsTest, SulfiteAndSulfateDiestersLinkAlikeAcidUnits)
{
    // The acids outrank the inorganic ester: its sulfinyl or sulfonyl group and two oxygens are
    // the link of the multiplied acid. Unlike groups on the ester have no such name.
    const Case cases[] = {
        {"O=C(O)CCCOS(=O)OCCCC(=O)O", "4,4'-(sulfinylbis(oxy))dibutanoic acid"},
        {"O=C(O)CCCOS(=O)(=O)OCCCC(=O)O", "4,4'-(sulfonylbis(oxy))dibutanoic acid"},
        {"CC(C)(OS(=O)OC(C)(C)C(=O)O)C(=O)O", "2,2'-(sulfinylbis(oxy))bis(2-methylpropanoic acid)"},
        {"O=C(O)c1ccc(OS(=O)(=O)Oc2ccc(C(=O)O)cc2)cc1", "4,4'-(sulfonylbis(oxy))dibenzoic acid"},
        {"O=S(Oc1cc(S(=O)(=O)O)ccc1O)Oc1cc(S(=O)(=O)O)ccc1O",
         "3,3'-(sulfinylbis(oxy))bis(4-hydroxybenzene-1-sulfonic acid)"},
        // Alone, the ester keeps its own name.
        {"OCCCOS(=O)OCCCO", "bis(3-hydroxypropyl) sulfite"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CCOS(=O)(=O)OCCC(=O)O"), Refused("a group bonded through oxygen that has no prefix name here"));
}

TEST_F(SNSulfurGroupsTest, ThiolsBesideHalogensOnOneCarbonArePrefixes)
{
    // A thiol on a carbon that holds halogens is a sulfanyl prefix of the senior group; so is the
    // stand-in the sulfonic acids' copy puts in place of a junior acid on a halogenated carbon.
    const Case cases[] = {
        {"FC(S)CC(=O)O", "3-fluoro-3-sulfanylpropanoic acid"},
        {"OC(=O)CC(=O)C(Cl)S", "4-chloro-3-oxo-4-sulfanylbutanoic acid"},
        {"O=C(c1cc(-c2cc(C(=O)C(F)S(=O)(=O)O)c3c(n2)CCC3)c2c(n1)CCC2)C(F)S(=O)(=O)O",
         // Alike units: the finder's multiplied parent.
         "2,2'-(6,6',7,7'-tetrahydro-5<i>H</i>,5'<i>H</i>-[2,4'-bi(cyclopenta[<i>b</i>]pyridine)]-2',4-diyl)"
         "bis(1-fluoro-2-oxoethane-1-sulfonic acid)"},
    };
    ExpectNamesReadBack(cases);
    // A hemithioacetal carbon stays refused.
    EXPECT_EQ(Name("OC(=O)CC(=O)C(O)S"), Refused("a thio acid, thioester or thioamide carbon in this position"));
}

TEST_F(SNSulfurGroupsTest, HydrogenSulfateEstersBesideACationAreSulfooxyPrefixes)
{
    // The cation outranks the acid ester: its sulfooxy prefix.
    const Case cases[] = {
        {"CCCCCCCCCCCC[n+]1ccc(OS(=O)(=O)O)cc1", "1-dodecyl-4-(sulfooxy)pyridin-1-ium"},
        {"C[N+](C)(C)CCOS(=O)(=O)O", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-2-(sulfooxy)ethan-1-aminium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, EsterGroupsOfPhosphorothioatesAndSulfitesHoldTheGroupsBelowTheEster)
{
    // Hydroxy groups, amides, imines and semicarbazones rank below the ester, as below the
    // formate in the acid's place: prefixes of its ester groups.
    const Case cases[] = {
        {"NC(=O)CCOP(=S)(OCCC(N)=O)OCCC(N)=O", "<i>O</i>,<i>O</i>,<i>O</i>-tris(3-amino-3-oxopropyl) phosphorothioate"},
        {"Oc1ccccc1OP(=S)(OCC)OCC", "<i>O</i>,<i>O</i>-diethyl <i>O</i>-(2-hydroxyphenyl) phosphorothioate"},
        {"NCC(=O)OP(=S)(Oc1ccc(N=CC2CCCCC2=O)cc1)Oc1ccc(N=CC2CCCCC2=O)cc1",
         "<i>O</i>-glycyl <i>O</i>,<i>O</i>-bis(4-(((2-oxocyclohexyl)methylene)amino)phenyl) phosphorothioate"},
        {"NC(=O)NN=Cc1ccccc1OS(=O)Oc1ccccc1C=NNC(N)=O", "bis(2-((2-carbamoylhydrazinylidene)methyl)phenyl) sulfite"},
        {"O=C1CCCCC1C=Nc1ccc(OS(=O)(=O)O)cc1[N+](=O)[O-]",
         "3-nitro-4-(((2-oxocyclohexyl)methylene)amino)phenyl hydrogen sulfate"},
    };
    ExpectNamesReadBack(cases);
    // A carboxylic ester in the group of a sulfur ester outranks it: not this form.
    EXPECT_EQ(Name("CCOC(=O)c1ccc(OS(=O)(=O)OCC)cc1").find("sulfate"), std::string::npos);
}

TEST_F(SNSulfurGroupsTest, SulfonohydrazidesBesideGroupsTheAlcoholCopyCannotNameComeFromTheAcidCopy)
{
    // The sulfonohydrazide outranks what the sulfonamide does: a hydroxyamino prefix, a ketone on
    // the link of alike units.
    const Case cases[] = {
        {"CC(NO)c1ccc(S(=O)(=O)NN)cc1", "4-(1-(hydroxyamino)ethyl)benzene-1-sulfonohydrazide"},
        {"NNS(=O)(=O)c1ccc(C2CCC(=O)C(c3ccc(S(=O)(=O)NN)cc3)C2)cc1",
         "4,4'-(4-oxocyclohexane-1,3-diyl)di(benzene-1-sulfonohydrazide)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, SulfonylHalidesAndSulfonateEstersInTheGroupsOfSeniorSulfurAndPhosphorusEsters)
{
    // The ester outranks the acid halide, whatever its acid.
    const Case cases[] = {
        {"O=S(Oc1ccc(S(=O)(=O)Cl)cc1)Oc1ccc(S(=O)(=O)Cl)cc1", "bis(4-(chlorosulfonyl)phenyl) sulfite"},
        {"CCOS(=O)(=O)OCc1ccc(S(=O)(=O)Cl)cc1", "4-(chlorosulfonyl)benzyl ethyl sulfate"},
        {"CCOP(=O)(O)Oc1ccc(S(=O)(=O)F)cc1", "ethyl 4-(fluorosulfonyl)phenyl hydrogen phosphate"},
        {"CCOP(=O)(C)Oc1ccc(S(=O)(=O)Cl)cc1", "4-(chlorosulfonyl)phenyl ethyl methylphosphonate"},
        // The acids outrank sulfonate esters too: (sulfonyl)oxy prefixes.
        {"CC1CCCC(OS(=O)(=O)c2ccc(Cl)c(Cl)c2)C1OS(=O)(=O)O",
         "2-((3,4-dichlorobenzene-1-sulfonyl)oxy)-6-methylcyclohexyl hydrogen sulfate"},
        {"CS(=O)(=O)OCCOP(=O)(O)OCC", "ethyl 2-((methanesulfonyl)oxy)ethyl hydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
    // A full sulfate ester ranks below the sulfonate ester: not this form.
    EXPECT_EQ(Name("CS(=O)(=O)OCCOS(=O)(=O)OC").find(" sulfate"), std::string::npos);
}

TEST_F(SNSulfurGroupsTest, SulfanylLinksOnTheAmideNitrogensCarbon)
{
    // The carbon between the amide nitrogen and the sulfanyl link holds no group of its own.
    const Case cases[] = {
        {"O=S(=O)(NCSC1=NCCS1)c1ccccc1", "<i>N</i>-(((4,5-dihydrothiazol-2-yl)sulfanyl)methyl)benzenesulfonamide"},
        {"O=S(=O)(N(C)CSC1=NCCS1)c1ccccc1",
         "<i>N</i>-(((4,5-dihydrothiazol-2-yl)sulfanyl)methyl)-<i>N</i>-methylbenzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurGroupsTest, AcidsOfUnlikeUnitsWhoseMultipliedParentHasNoNameTakeTheOneUnitParent)
{
    // The carboxylic copy cites one acid as a carboxy prefix; its parent's acids are the one
    // unit's the finder gives without multiplied chains, the others sulfo prefixes.
    const Case cases[] = {
        {"OS(=O)(=O)c1ccc(-c2cc(Br)c(C=O)cc2-c2ccc(S(O)(=O)=O)o2)o1",
         "5-(4-bromo-5-formyl-2-(5-sulfofuran-2-yl)phenyl)furan-2-sulfonic acid"},
        {"O=C1C=C(c2ccc(C(=O)C(F)S(=O)(=O)O)cc2)C(=O)C=C1c1ccc(C(=O)C(F)S(=O)(=O)O)cc1",
         "1-fluoro-2-(4-(4-(4-(2-fluoro-2-sulfoethanoyl)phenyl)-3,6-dioxocyclohexa-1,4-dien-1-yl)phenyl)-2-"
         "oxoethane-1-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
