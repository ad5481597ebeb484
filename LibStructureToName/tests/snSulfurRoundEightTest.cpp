// Sulfur acid derivatives of the outside set's reagents: anhydrides of sulfonic acids, sulfonate
// esters of oximes and of silyl ethers, sulfonyl cyanides, imines and hydrazones, and the sulfur
// analogues of carbamates and carbonates beside senior groups.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSulfurRoundEightTest : public snkit::AssembledNames { };

TEST_F(SNSulfurRoundEightTest, AnhydridesOfSulfonicAcidsCiteBothAcids)
{
    // One oxygen joining a sulfonic acid and a carboxylic or second sulfonic acid: the acids'
    // words in alphanumerical order, locants not counted, or once where they are alike.
    const Case cases[] = {
        {"CC(=O)OS(=O)(=O)C", "acetic methanesulfonic anhydride"},
        {"Cc1ccc(S(=O)(=O)OC(C)=O)cc1", "acetic 4-methylbenzene-1-sulfonic anhydride"},
        {"O=C(OS(=O)(=O)C)c1ccccc1", "benzoic methanesulfonic anhydride"},
        {"CCCCCCCCCCCCCCCCCCCCCCCC(=O)OS(=O)(=O)CCN", "2-aminoethane-1-sulfonic tetracosanoic anhydride"},
        {"CC(C)(C)OC(=O)N1CC(C(=O)OS(=O)(=O)C(F)(F)F)C1",
         "1-(<i>tert</i>-butoxycarbonyl)azetidine-3-carboxylic trifluoromethanesulfonic anhydride"},
        {"Cc1cccc(S(=O)(=O)OS(C)(=O)=O)c1C", "2,3-dimethylbenzene-1-sulfonic methanesulfonic anhydride"},
        {"CS(=O)(=O)OS(C)(=O)=O", "methanesulfonic anhydride"},
        // The acid's centre keeps its descriptor in its word.
        {"C[C@H](Cl)C(=O)OS(=O)(=O)C", "(<i>S</i>)-2-chloropropanoic methanesulfonic anhydride"},
    };
    ExpectNamesReadBack(cases);
    // A second acid group in a half would be cited by its word too; two anhydride oxygens on one
    // acid call for another name: both refused.
    EXPECT_EQ(Name("OC(=O)CCC(=O)OS(=O)(=O)C").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("CC(=O)OS(=O)(=O)c1cccc(S(=O)(=O)OC(C)=O)c1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurRoundEightTest, SulfonateEstersOfOximesCiteTheirYlideneaminoGroup)
{
    // An oxime's nitrogen on the ester oxygen: the ester's group is its ylideneamino group, with
    // the C=N descriptor in front where it is drawn.
    const Case cases[] = {
        {"CS(=O)(=O)ON=C(C)C", "(propan-2-ylidene)amino methanesulfonate"},
        {"Cc1ccc(S(=O)(=O)ON=C2CCCCC2)cc1", "cyclohexylideneamino 4-methylbenzene-1-sulfonate"},
        {"CCCCCCCCS(=O)(=O)ON=C(C(=O)c1ccccc1)c1ccccc1", "(2-oxo-1,2-diphenylethylidene)amino octane-1-sulfonate"},
        {"CCCCCCCCS(=O)(=O)O/N=C(/C(=O)c1ccccc1)c1ccccc1",
         "(<i>E</i>)-(2-oxo-1,2-diphenylethylidene)amino octane-1-sulfonate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, SulfonylCyanidesAreAcidPseudohalides)
{
    // The nitrile on the sulfur is the acid's pseudohalide, cited as a class word as a halide is;
    // a nitrile elsewhere is its junior cyano prefix.
    const Case cases[] = {
        {"CS(=O)(=O)C#N", "methanesulfonyl cyanide"},
        {"N#CS(=O)(=O)Cc1ccccc1[N+](=O)[O-]", "(2-nitrophenyl)methanesulfonyl cyanide"},
        {"N#CS(=O)(=O)c1ccc(C#N)cc1", "4-cyanobenzene-1-sulfonyl cyanide"},
        {"N#CS(=O)(=O)c1ccc(S(=O)(=O)C#N)cc1", "benzene-1,4-disulfonyl dicyanide"},
    };
    ExpectNamesReadBack(cases);
    // Two nitriles on one sulfur belong to sulfuric acid, not to a carbon parent; a sulfinyl
    // cyanide is not named here: both refused.
    EXPECT_EQ(Name("N#CS(=O)(=O)C#N").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("N#CS(=O)c1ccccc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurRoundEightTest, ThiocarbamatesBesideSeniorGroupsAreTheirPrefixes)
{
    // A carboxylic acid or ester outranks the thiocarbamate, which is then its carbamoylsulfanyl,
    // carbamothioylsulfanyl or carbamothioyloxy prefix.
    const Case cases[] = {
        {"CN(C)C(=O)SCC(=O)O", "2-((dimethylcarbamoyl)sulfanyl)ethanoic acid"},
        {"CN(C)C(=O)SCC(=O)OC", "methyl 2-((dimethylcarbamoyl)sulfanyl)ethanoate"},
        {"OC(=O)c1ccccc1SC(=O)N(C)C", "2-((dimethylcarbamoyl)sulfanyl)benzoic acid"},
        {"CN(C)C(=S)OCC(=O)O", "2-((dimethylcarbamothioyl)oxy)ethanoic acid"},
        {"CN(C)C(=S)SCCC(=O)OC", "methyl 3-((dimethylcarbamothioyl)sulfanyl)propanoate"},
        {"CCN(CC)C(=S)SCc1ccc(C(=O)ON2C(=O)CCC2=O)cc1",
         "2,5-dioxopyrrolidin-1-yl 4-(((diethylcarbamothioyl)sulfanyl)methyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
    // The ring's carbonyl prefix beside an acid.
    const Case ringCarbonyl[] = {
        {"O=C(O)CSC(=O)N1CCCCC1", "2-((piperidine-1-carbonyl)sulfanyl)ethanoic acid"},
    };
    ExpectNamesReadBack(ringCarbonyl);
}

TEST_F(SNSulfurRoundEightTest, UnlikeDithiocarbamatesKeepTheirSulfursInEveryWord)
{
    // Of two unlike dithiocarbamates one is the ester and the other its prefix or its ester
    // group: both words take the sulfur forms, not the carbamate copy's carbamoyloxy.
    const Case cases[] = {
        {"CCN(CC)C(=S)SCCSC(=S)N(C)C", "2-((diethylcarbamothioyl)sulfanyl)ethyl dimethylcarbamodithioate"},
        {"CCN(CC)C(=S)SCCOCCSC(=S)N(CC)C(C)Cl",
         "2-(2-(((1-chloroethyl)(ethyl)carbamothioyl)sulfanyl)ethoxy)ethyl diethylcarbamodithioate"},
        {"CCN(CC)C(=S)SCC(SC(=S)N(C)C)CSC(=S)N(C)C",
         "2,3-bis((dimethylcarbamothioyl)sulfanyl)propyl diethylcarbamodithioate"},
        {"CN(C)C(=S)SC(=S)N(C)CI", "dimethylcarbamothioyl (iodomethyl)(methyl)carbamodithioate"},
        {"CN(C)C(=S)SCCSC(=S)N(C)CC#N",
         "2-(((cyanomethyl)(methyl)carbamothioyl)sulfanyl)ethyl dimethylcarbamodithioate"},
    };
    ExpectNamesReadBack(cases);
    // Beside another carbonyl the copy's words cannot be told apart: refused.
    EXPECT_EQ(Name("CN(C)C(=S)SCCSC(=S)N(C)CC(=O)C").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurRoundEightTest, SilylEthersInSulfonateEsterGroupsAreTheirPrefixes)
{
    // A trialkylsilyl ether in the ester's group is its silyloxy prefix; the group's centres keep
    // their descriptors.
    const Case cases[] = {
        {"CCC(O[Si](C)(C)C)COS(C)(=O)=O", "2-((trimethylsilyl)oxy)butyl methanesulfonate"},
        {"CC1C(OS(=O)(=O)C)=CCCC1O[Si](C)(C)C", "6-methyl-5-((trimethylsilyl)oxy)cyclohex-1-en-1-yl methanesulfonate"},
        {"C[C@H]1C(OS(=O)(=O)C(F)(F)F)=C[C@H](O)C[C@@H]1O[Si](C)(C)C(C)(C)C",
         "(3<i>R</i>,5<i>S</i>,6<i>R</i>)-5-((<i>tert</i>-butyldimethylsilyl)oxy)-3-hydroxy-6-methylcyclohex-1-en-1-yl "
         "trifluoromethanesulfonate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, SulfonylIminesCiteTheirYlideneGroupAsNPrefix)
{
    // A carbon on a double bond to the sulfonamide's nitrogen is its ylidene N-prefix, in a ring
    // or on a chain of carbons.
    const Case cases[] = {
        {"CC(C)=NS(=O)(=O)c1ccccc1", "<i>N</i>-(propan-2-ylidene)benzenesulfonamide"},
        {"Cc1ccc(S(=O)(=O)N=Cc2ccccc2)cc1", "<i>N</i>-benzylidene-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(S(=O)(=O)/N=C/c2ccccc2)cc1", "(<i>E</i>)-<i>N</i>-benzylidene-4-methylbenzene-1-sulfonamide"},
        {"Cc1ccc(S(=O)(=O)N=C2C=CC(=O)C=C2)cc1",
         "4-methyl-<i>N</i>-(4-oxocyclohexa-2,5-dien-1-ylidene)benzene-1-sulfonamide"},
        {"Cc1ccc(S(=O)(=O)N=C2SCCN2c2ccccc2)cc1",
         "4-methyl-<i>N</i>-(3-phenylthiazolidin-2-ylidene)benzene-1-sulfonamide"},
        {"S(=O)(=O)(N=C2SC(=Cc1cnccc1)C(=O)N2)c3ccccc3",
         "<i>N</i>-(4-oxo-5-((pyridin-3-yl)methylene)thiazolidin-2-ylidene)benzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
    // An open-chain carbon with a nitrogen beside the imine is an amidine's, which outranks the
    // sulfonamide: the amidine's name is kept.
    EXPECT_EQ(Name("S(=O)(=O)(N=CN(C)C)c1c(c(c(c(c1C)C)C)C)C"),
              "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(pentamethylbenzene-1-sulfonyl)methanimidamide");
}

TEST_F(SNSulfurRoundEightTest, ThiocarbonatesBesideSeniorGroupsAreAlkoxycarbonylsulfanylPrefixes)
{
    // An S-ester of an O-alkyl thiocarbonic acid whose S-group holds the senior acid or ester is
    // that group's (alkoxycarbonyl)sulfanyl prefix; the centres keep their descriptors.
    const Case cases[] = {
        {"OC(=O)CSC(=O)OC", "2-((methoxycarbonyl)sulfanyl)ethanoic acid"},
        {"COC(=O)CSC(=O)OC", "methyl 2-((methoxycarbonyl)sulfanyl)ethanoate"},
        {"CCOC(=O)[C@@H](SC(=O)OC)[C@H](C)C(=O)OC",
         "1-ethyl 4-methyl (2<i>S</i>,3<i>R</i>)-2-((methoxycarbonyl)sulfanyl)-3-methylbutanedioate"},
    };
    ExpectNamesReadBack(cases);
    // The senior group on the oxygen's side would make a (methylsulfanyl)carbonyl prefix, which
    // the oxygen copy does not tell apart: refused.
    EXPECT_EQ(Name("CSC(=O)OCC(=O)O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNSulfurRoundEightTest, RingNitrogensOnSulfonamideNitrogensAreTheirRingsYlGroups)
{
    // A ring nitrogen on the amide nitrogen is its ring's yl group among the N-prefixes.
    const Case cases[] = {
        {"O=S(=O)(Nn1cnnc1)c1ccccc1", "<i>N</i>-(4<i>H</i>-1,2,4-triazol-4-yl)benzenesulfonamide"},
        {"CS(=O)(=O)NN1CCCCC1", "<i>N</i>-(piperidin-1-yl)methanesulfonamide"},
        {"O=S(=O)(Nn1cccc1)c1ccc(N)cc1", "4-amino-<i>N</i>-(1<i>H</i>-pyrrol-1-yl)benzene-1-sulfonamide"},
        {"Clc1sc(cc1S(=O)(=O)N(N3C=Nc2c(cccc2)C3=O)C)Cl",
         "2,5-dichloro-<i>N</i>-methyl-<i>N</i>-(4-oxo-3,4-dihydroquinazolin-3-yl)thiophene-3-sulfonamide"},
        // A lactam's ring nitrogen, a spiro ring system's among them.
        {"S(=O)(=O)(NN2C3(Nc1c(cccc1)C2=O)CCCCC3)c4ccc(cc4)C",
         "4-methyl-<i>N</i>-(4'-oxo-3',4'-dihydro-1'<i>H</i>-spiro[cyclohexane-1,2'-quinazolin]-3'-yl)benzene-1-"
         "sulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NN1CCCC1=O", "4-methyl-<i>N</i>-(2-oxopyrrolidin-1-yl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, SulfonohydrazonesOfKetonesCiteTheSystematicYlidene)
{
    // The copy's retained "isopropyl" does not extend to the ylidene's word: the systematic
    // "propan-2-yl" does, and its ylidene is cited among the prefixes.
    const Case cases[] = {
        {"CC(C)=NNS(=O)(=O)c1ccccc1", "<i>N</i>'-(propan-2-ylidene)benzenesulfonohydrazide"},
        {"S(=O)(=O)(NN=C(C)C)c1ccc(OC)cc1", "4-methoxy-<i>N</i>'-(propan-2-ylidene)benzene-1-sulfonohydrazide"},
        {"S(=O)(=O)(NN=C(C)C)c1c(ccc(c1)-c2nnsc2)OC",
         "2-methoxy-<i>N</i>'-(propan-2-ylidene)-5-(1,2,3-thiadiazol-4-yl)benzene-1-sulfonohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // The retained word stays where it serves: a single-bonded group keeps "isopropyl".
    EXPECT_EQ(Name("S(=O)(=O)(NNC(C)C)c1ccccc1"), "<i>N</i>'-isopropylbenzenesulfonohydrazide");
}

TEST_F(SNSulfurRoundEightTest, SulfonylSulfonamidesBesideJuniorGroupsReadPrefixesFromTheCationCopy)
{
    // Of unlike halves the ring's sulfonamide is the parent, the chain's sulfonyl its N-prefix;
    // a ketone, nitrile or hydroxy group on the ring half is a prefix, read from the copy with an
    // NH3+ group in the sulfur's place.
    const Case cases[] = {
        {"COc1ccc(C(C)=O)cc1S(=O)(=O)NS(C)(=O)=O",
         "5-acetyl-<i>N</i>-(methanesulfonyl)-2-methoxybenzene-1-sulfonamide"},
        {"O=C(c1ccccc1)c1ccc(S(=O)(=O)NS(C)(=O)=O)cc1", "4-benzoyl-<i>N</i>-(methanesulfonyl)benzene-1-sulfonamide"},
        {"N#Cc1ccc(S(=O)(=O)NS(C)(=O)=O)cc1", "4-cyano-<i>N</i>-(methanesulfonyl)benzene-1-sulfonamide"},
        {"OCc1ccc(S(=O)(=O)NS(C)(=O)=O)cc1", "4-(hydroxymethyl)-<i>N</i>-(methanesulfonyl)benzene-1-sulfonamide"},
        {"CC(=O)c1ccc(S(=O)(=O)N(C)S(C)(=O)=O)cc1",
         "4-acetyl-<i>N</i>-(methanesulfonyl)-<i>N</i>-methylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, ImineAzoAndRingSulfoneGroupsOnTheSulfonamideNitrogenAreItsPrefixes)
{
    // The group on the amide nitrogen cites an imine between carbons, an azine, an oxime ether,
    // an azo link, a ring sulfone and a sulfonyl group between ring nitrogens inside its own
    // word; each was refused before.
    const Case cases[] = {
        {"CCCS(=O)(=O)NC1(C)CSC(=Nc2cccnc2)N1",
         "<i>N</i>-(4-methyl-2-((pyridin-3-yl)imino)thiazolidin-4-yl)propane-1-sulfonamide"},
        {"CS(=O)(=O)Nc1ccc(N=C2NCCS2)cc1", "<i>N</i>-(4-((thiazolidin-2-ylidene)amino)phenyl)methanesulfonamide"},
        {"CS(=O)(=O)Nc1ccccc1C=NN=C1NC(=O)CS1",
         "<i>N</i>-(2-((2-(4-oxothiazolidin-2-ylidene)hydrazinylidene)methyl)phenyl)methanesulfonamide"},
        {"CCCS(=O)(=O)NCCON=C(C)C", "<i>N</i>-(2-(((propan-2-ylidene)amino)oxy)ethyl)propane-1-sulfonamide"},
        {"CS(=O)(=O)Nc1ccc(/N=N/c2ccccc2)cc1", "(<i>E</i>)-<i>N</i>-(4-(phenyldiazenyl)phenyl)methanesulfonamide"},
        {"CCCS(=O)(=O)Nc1nc(C2CCN(S(=O)(=O)N3CCCCC3)CC2)ns1",
         "<i>N</i>-(3-(1-((piperidin-1-yl)sulfonyl)piperidin-4-yl)-1,2,4-thiadiazol-5-yl)propane-1-sulfonamide"},
        {"CS(=O)(=O)N[C@@H]1CCS(=O)(=O)C1",
         "(<i>R</i>)-<i>N</i>-(1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl)methanesulfonamide"},
        {"CCCS(=O)(=O)N[C@H](C)c1ccc(N=C2NCCS2)cc1",
         "(<i>R</i>)-<i>N</i>-(1-(4-((thiazolidin-2-ylidene)amino)phenyl)ethyl)propane-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, SulfonylGroupsOnRingAmmoniumNitrogensAreTheCationsPrefixes)
{
    // As an acyl group is there: the cation is senior, its sulfonyl group a prefix.
    const Case cases[] = {
        {"O=S(=O)(c1ccc2ccccc2c1)[NH+]1CCOCC1", "4-(naphthalene-2-sulfonyl)morpholin-4-ium"},
        {"CS(=O)(=O)[NH+]1CCCCC1", "1-(methanesulfonyl)piperidin-1-ium"},
        {"CCCS(=O)(=O)[NH+]1CCN(C)CC1", "4-methyl-1-(propane-1-sulfonyl)piperazin-1-ium"},
        {"CCCS(=O)(=O)[NH+]1CC[C@@H](C)C1", "(3<i>R</i>)-3-methyl-1-(propane-1-sulfonyl)pyrrolidin-1-ium"},
        {"O=S(=O)(c1ccccc1)[NH+]1CCc2ccccc2C1", "2-(benzenesulfonyl)-1,2,3,4-tetrahydroisoquinolin-2-ium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, SulfonateEsterGroupsCiteRingThioxoGroupsAndOximeEthers)
{
    // Both rank below the ester and are prefixes of its group's name.
    const Case cases[] = {
        {"Cc1ccc(S(=O)(=O)Oc2sc(=S)n(C)c2N)cc1",
         "4-amino-3-methyl-2-thioxo-2,3-dihydrothiazol-5-yl 4-methylbenzene-1-sulfonate"},
        {"CS(=O)(=O)OC1CCC(=S)CC1", "4-thioxocyclohexyl methanesulfonate"},
        {"CS(=O)(=O)OCCO/N=C\\c1ccccc1", "(<i>Z</i>)-2-((benzylideneamino)oxy)ethyl methanesulfonate"},
        {"CC(C)=NOC[C@@H](C)OS(C)(=O)=O", "(<i>R</i>)-1-(((propan-2-ylidene)amino)oxy)propan-2-yl methanesulfonate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfurRoundEightTest, SulfonamidesInsideASulfonateEstersGroupAreItsPrefixes)
{
    // The ester outranks the amide: a sulfamoyl or sulfonylamino prefix of the ester's group.
    const Case cases[] = {
        {"CS(=O)(=O)Oc1ccc(S(N)(=O)=O)cc1", "4-sulfamoylphenyl methanesulfonate"},
        {"CS(=O)(=O)Oc1ccc(S(=O)(=O)Nc2ccccn2)cc1", "4-((pyridin-2-yl)sulfamoyl)phenyl methanesulfonate"},
        {"Cc1ccc(S(=O)(=O)NCCOS(=O)(=O)C(F)(F)F)cc1",
         "2-((4-methylbenzene-1-sulfonyl)amino)ethyl trifluoromethanesulfonate"},
        {"CS(=O)(=O)Oc1cccc(NS(=O)(=O)c2ccccc2)c1", "3-((benzenesulfonyl)amino)phenyl methanesulfonate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
