// A cyanamide beside a group that outranks it is that group's cyano-amino prefix; alike units on
// one azoxy link whose multiplied copy cites "bis(" take "azoxybis(", and azoxy units between a link
// and such units take their oxides in the units' words; a ring cation outranks a
// hydroxylamine and a triazene, which are its prefixes; two ylideneamino groups on one carbon are
// that carbon's prefixes; two diacyl hydrazine units on an unsaturated diacid chain are its
// dihydrazide with N'-prefixes; a carbonyl chloride on a ring nitrogen whose ring holds oxo or
// hydroxy groups is named on the ring's substituent word.

#include "snTestKit.h"

namespace {

using SNHydrazinesCyanamidesAzoxyTest = snkit::AssembledNames;

TEST_F(SNHydrazinesCyanamidesAzoxyTest, ACyanamideBesideASeniorGroupIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        // Imides: the acyl groups outrank it.
        {"CC(=O)CCC(=O)N(C#N)C(=O)CCC(C)=O", "<i>N</i>-cyano-4-oxo-<i>N</i>-(4-oxopentanoyl)pentanamide"},
        {"CCC(C)(Br)C(=O)N(C#N)C(=O)C(C)(Br)CC",
         "2-bromo-<i>N</i>-(2-bromo-2-methylbutanoyl)-<i>N</i>-cyano-2-methylbutanamide"},
        // Acids, amides and ring cations on its amino nitrogen.
        {"N#CN(C(CCC(=O)O)C(=O)O)C(CCC(=O)O)C(=O)O", "2,2'-(cyanoazanediyl)di(pentanedioic acid)"},
        {"CCS(=O)(=O)c1ccc(N(C#N)CC(Br)C(N)=O)c(N)c1",
         "3-((2-amino-4-(ethanesulfonyl)phenyl)(cyano)amino)-2-bromopropanamide"},
        {"C[N+]1(C)CCCC(N(C#N)C2CCC[N+](C)(C)C2)C1", "3,3'-(cyanoazanediyl)bis(1,1-dimethylpiperidin-1-ium)"},
        {"N#CNC(=N)NCC(N)=O", "2-(((cyanoamino)(imino)methyl)amino)ethanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrazinesCyanamidesAzoxyTest, AzoxyLinkOfUnitsMultipliedWithBis)
{
    const snkit::NameCase cases[] = {
        {"[O-][N+](=Nc1ccc(-c2cc(O)c(O)c(O)c2)c(Cl)c1)c1ccc(-c2cc(O)c(O)c(O)c2)c(Cl)c1",
         "4',4'''-azoxybis(2'-chloro-[1,1'-biphenyl]-3,4,5-triol)"},
        {"O=[N+]([O-])c1cc(-c2ccc(N=[N+]([O-])c3ccc(-c4cc([N+](=O)[O-])cc([N+](=O)[O-])c4O)c(Cl)c3)cc2Cl)c(O)c("
         "[N+](=O)[O-])c1",
         "4',4'''-azoxybis(2'-chloro-3,5-dinitro-[1,1'-biphenyl]-2-ol)"},
        // Alike azoxy units between a link and the units that hold the principal groups: each
        // unit's oxide on the link's side (2) or on the unit's (1).
        {"NCC(O)c1ccc([N+]([O-])=Nc2ccc(-c3ccc(N=[N+]([O-])c4ccc(C(O)CN)cc4)cc3)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diylbis(1-oxidodiazen-1-ium-2,1-diyl))bis(4,1-phenylene))bis(2-aminoethan-1-ol)"},
        {"O=C(Cl)c1ccc(N=[N+]([O-])c2ccc(-c3ccc([N+]([O-])=Nc4ccc(C(=O)Cl)cc4)cc3)cc2)cc1",
         "4,4'-([1,1'-biphenyl]-4,4'-diylbis(2-oxidodiazen-2-ium-2,1-diyl))dibenzoyl dichloride"},
        // Drawn with their N=N alike, the molecule's only stereo: the letter in the link word.
        {"NCC(O)c1ccc(/[N+]([O-])=N/c2ccc(-c3ccc(/N=[N+](c4ccc(C(CN)O)cc4)\\[O-])cc3)cc2)cc1",
         "1,1'-(([1,1'-biphenyl]-4,4'-diylbis((<i>Z</i>)-1-oxidodiazen-1-ium-2,1-diyl))bis(4,1-phenylene))bis(2-"
         "aminoethan-1-ol)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrazinesCyanamidesAzoxyTest, NitrogenUnitsBesideARingCationAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"C[N+]1(C)CCCC(ON)C1", "3-(aminooxy)-1,1-dimethylpiperidin-1-ium"},
        {"CCCCCCCCCCCC[n+]1ccc(ON)cc1", "4-(aminooxy)-1-dodecylpyridin-1-ium"},
        {"CN(C)N=Nc1ccc([N+]2(C)CCCCC2)cc1", "1-(4-(3,3-dimethyltriaz-1-en-1-yl)phenyl)-1-methylpiperidin-1-ium"},
        {"CN(C)N=Nc1ccc[n+](C)c1", "3-(3,3-dimethyltriaz-1-en-1-yl)-1-methylpyridin-1-ium"},
        {"Nc1nc(N)c2cnn(C(N=Cc3ccccc3)N=Cc3ccccc3)c2n1",
         "1-(bis(benzylideneamino)methyl)-1<i>H</i>-pyrazolo[3,4-<i>d</i>]pyrimidine-4,6-diamine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrazinesCyanamidesAzoxyTest, DiacylHydrazinesOnAnUnsaturatedDiacidChain)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)NNC(=O)C=CC(=O)NNC(=O)C", "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-diacetylbut-2-enedihydrazide"},
        {"CC(=O)NNC(=O)C=CC=CC(=O)NNC(=O)C",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>6</sup>-diacetylhexa-2,4-dienedihydrazide"},
        {"CC(=O)C=CC(=O)NNC(=O)C=CC(=O)NNC(=O)C=CC(C)=O",
         "<i>N</i>'<sup>1</sup>,<i>N</i>'<sup>4</sup>-bis(4-oxopent-2-enoyl)but-2-enedihydrazide"},
        {"CC(=O)NNC(=O)C#CC(=O)NNC(=O)c1ccccc1",
         "<i>N</i>'<sup>1</sup>-acetyl-<i>N</i>'<sup>4</sup>-benzoylbut-2-ynedihydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNHydrazinesCyanamidesAzoxyTest, CarbonylChloridesOnRingsWithOxoAndHydroxyGroups)
{
    const snkit::NameCase cases[] = {
        {"O=C(Cl)N1C(=O)c2ccccc2C1=O", "1,3-dioxoisoindoline-2-carbonyl chloride"},
        {"O=C(Cl)N1CCC(O)CC1", "4-hydroxypiperidine-1-carbonyl chloride"},
        {"O=C(Cl)N1CCC(O)C1=O", "3-hydroxy-2-oxopyrrolidine-1-carbonyl chloride"},
        {"CC1=NN(C(=O)Cl)C(=O)C1", "3-methyl-5-oxo-4,5-dihydro-1<i>H</i>-pyrazole-1-carbonyl chloride"},
        {"O=C(Cl)N1CC[C@H](O)C1", "(<i>S</i>)-3-hydroxypyrrolidine-1-carbonyl chloride"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
