// Sulfonamides of the drug-like sets whose nitrogen's group or neighbours stopped the naming:
// stereo centres in that group beside a ring carbonyl, aminal and hemiketal carbons, thiols and
// ring N-hydroxy groups there, and the phosphorus and thio esters that outrank the sulfonamide;
// sulfines beside the groups that outrank them; thiols beside amidines and phosphorus acids; free
// carbon thio acids beside sulfonic acids and sulfonamides.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSulfonamideNitrogenGroupsTest : public snkit::AssembledNames { };

TEST_F(SNSulfonamideNitrogenGroupsTest, StereoCentresOfTheNitrogenGroupBesideARingCarbonyl)
{
    // The carboxylic acid copy names the sulfonyl half; the nitrogen's group keeps its own
    // descriptors, and the copy need keep only those of its atoms.
    const Case cases[] = {
        {"O=c1[nH]c2ccc(S(=O)(=O)N[C@@H]3CCCC[C@H]3Br)cc2s1",
         "<i>N</i>-((1<i>R</i>,2<i>R</i>)-2-bromocyclohexyl)-2-oxo-2,3-dihydro-1,3-benzothiazole-6-sulfonamide"},
        {"O=C1C=CC(=O)c2cc(S(=O)(=O)N[C@H](C)c3ccccc3)ccc21",
         "(<i>R</i>)-5,8-dioxo-<i>N</i>-(1-phenylethyl)-5,8-dihydronaphthalene-2-sulfonamide"},
        {"O=C1CCC[C@H](N([C@H]2CCCC(=O)S2)S(=O)(=O)c2cc(Cl)cc(Cl)c2O)S1",
         "3,5-dichloro-2-hydroxy-<i>N</i>,<i>N</i>-bis((<i>R</i>)-6-oxothian-2-yl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfonamideNitrogenGroupsTest, AminalAndHemiketalCarbonsInTheNitrogenGroup)
{
    // Amino, alkoxy and hydroxy groups on the carbon that holds the amide nitrogen or another of
    // them rank below the sulfonamide as on any carbon: prefixes of the group's word.
    const Case cases[] = {
        {"CCCCCNC1(NS(=O)(=O)c2ccc(Br)cc2)CCCCC1", "4-bromo-<i>N</i>-(1-(pentylamino)cyclohexyl)benzene-1-sulfonamide"},
        {"CN(C)[C@@H](NS(=O)(=O)c1ccccc1)c1ccccc1",
         "(<i>S</i>)-<i>N</i>-((dimethylamino)(phenyl)methyl)benzenesulfonamide"},
        {"COC(OC)NS(=O)(=O)c1ccc(C)cc1", "<i>N</i>-(dimethoxymethyl)-4-methylbenzene-1-sulfonamide"},
        {"CC(O)(CN)Oc1ccc(NS(=O)(=O)c2ccccc2)cc1",
         "<i>N</i>-(4-((1-amino-2-hydroxypropan-2-yl)oxy)phenyl)benzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
    // An amide's carbon beside the amide nitrogen is no aminal.
    EXPECT_EQ(Name("CC(=O)NC1(NS(=O)(=O)c2ccccc2)CCCCC1").find("pentylamino"), std::string::npos);
}

TEST_F(SNSulfonamideNitrogenGroupsTest, ThiolsAndRingNHydroxyGroupsInTheNitrogenGroup)
{
    const Case cases[] = {
        {"O=S(=O)(c1ccc(I)cc1)N(CCS)CC1OCCCCO1",
         "<i>N</i>-((1,3-dioxepan-2-yl)methyl)-4-iodo-<i>N</i>-(2-sulfanylethyl)benzene-1-sulfonamide"},
        {"Nc1nc(NS(=O)(=O)c2ccc3ccccc3c2)nc(SCCS)n1",
         "<i>N</i>-(4-amino-6-((2-sulfanylethyl)sulfanyl)-1,3,5-triazin-2-yl)naphthalene-2-sulfonamide"},
        {"O=S(=O)(Nc1ccc(C2=CN(O)CC=C2)cc1)c1ccccc1",
         "<i>N</i>-(4-(1-hydroxy-1,6-dihydropyridin-3-yl)phenyl)benzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfonamideNitrogenGroupsTest, EstersBesideTheSulfonamideAreNamed)
{
    // Esters outrank amides: the phosphorus or thio ester is named, the sulfonamide a prefix of
    // its group.
    const Case cases[] = {
        {"CN(C)P(=O)(Oc1ccc2nc(NS(=O)(=O)c3ccc(Br)cc3)cn2c1)N(C)C",
         "2-((4-bromobenzene-1-sulfonyl)amino)imidazo[1,2-<i>a</i>]pyridin-6-yl "
         "<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        {"CN(C)P(=O)(Oc1ccc(NS(=O)(=O)c2ccccc2)cc1)N(C)C",
         "4-((benzenesulfonyl)amino)phenyl <i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylphosphorodiamidate"},
        {"COP(=S)(OC)Oc1ccc(NS(=O)(=O)c2ccccc2)cc1",
         "<i>O</i>-(4-((benzenesulfonyl)amino)phenyl) <i>O</i>,<i>O</i>-dimethyl phosphorothioate"},
        {"CCOP(=O)(OCC)Oc1ccc(NS(=O)(=O)c2ccccc2)cc1", "4-((benzenesulfonyl)amino)phenyl diethyl phosphate"},
        {"Cc1n[nH]c(C)c1S(=O)(=O)Nc1nnc(SC(=S)c2ccccc2)o1",
         "5-((3,5-dimethyl-1<i>H</i>-pyrazole-4-sulfonyl)amino)-1,3,4-oxadiazol-2-yl benzenecarbodithioate"},
        {"CC(=O)SCCNS(=O)(=O)c1ccccc1", "<i>S</i>-(2-((benzenesulfonyl)amino)ethyl) ethanethioate"},
        {"CSC(=O)c1ccccc1S(=O)(=O)Nc1ccccc1", "<i>S</i>-methyl 2-(phenylsulfamoyl)benzene-1-carbothioate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfonamideNitrogenGroupsTest, SulfinesBesideSeniorGroupsAreOxoSulfanylidenePrefixes)
{
    // A thiocarbonyl S-oxide on a carbon of the parent, beside an acid, its derivative, a nitrile
    // or an aldehyde: its oxo group before the bonding number, a compound prefix.
    const Case cases[] = {
        {"O=S=C(C(=O)O)c1ccccc1",
         "2-(oxo-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)-2-phenylethanoic acid"},
        {"CC(=S=O)c1ccc(C(=O)O)cc1",
         "4-(1-(oxo-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)ethyl)benzoic acid"},
        {"O=S=C1CCC(C(=O)OC)CC1",
         "methyl 4-(oxo-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)cyclohexane-1-carboxylate"},
        {"N#Cc1ccc(C=S=O)cc1", "4-((oxo-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)methyl)benzonitrile"},
        {"O=S=C(c1ccccc1)c1ccc(S(N)(=O)=O)cc1",
         "4-((oxo-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)(phenyl)methyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
    // Beside a ketone, a heterone's kin, or an alcohol, which it outranks, the prefix is not
    // taken.
    for (const char* smiles : {"CC(=O)CCC(C)=S=O", "CC(=S=O)c1ccc(O)cc1"})
        EXPECT_EQ(Name(smiles).find("sulfanylidene"), std::string::npos) << smiles;
}

TEST_F(SNSulfonamideNitrogenGroupsTest, ThiolsBesideAmidinesAndPhosphorusAcidsAreSulfanylPrefixes)
{
    // Amidines (amidoximes among them) and phosphorus acids and their esters outrank thiols.
    const Case cases[] = {
        {"NC(=NOc1cccc(SCCS)n1)c1ccncc1",
         "<i>N</i>'-((6-((2-sulfanylethyl)sulfanyl)pyridin-2-yl)oxy)pyridine-4-carboximidamide"},
        {"NC(=NO)c1ccc(CS)cc1", "<i>N</i>'-hydroxy-4-(sulfanylmethyl)benzene-1-carboximidamide"},
        {"OP(=O)(O)CCS", "(2-sulfanylethyl)phosphonic acid"},
        {"CCOP(=O)(OCC)CCS", "diethyl (2-sulfanylethyl)phosphonate"},
        {"CCOP(=O)(OCC)OCCS", "diethyl 2-sulfanylethyl phosphate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNSulfonamideNitrogenGroupsTest, FreeCarbonThioAcidsOutrankSulfurAcidsAndTheirAmides)
{
    const Case cases[] = {
        {"CNS(=O)(=O)c1ccc(CC(=S)S)cc1", "2-(4-(methylsulfamoyl)phenyl)ethanedithioic acid"},
        {"O=S(=O)(Nc1ccccc1)c1ccc(CC(O)=S)cc1", "2-(4-(phenylsulfamoyl)phenyl)ethanethioic <i>O</i>-acid"},
        {"SC(=O)CCS(=O)(=O)O", "3-sulfopropanethioic <i>S</i>-acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
