// Isomers whose flat form is named: each takes its flat name with the descriptors at the words
// of the atoms that bear them, read back to the molecule.

#include "snTestKit.h"

namespace {

class SNStereoRoundEightTest : public snkit::AssembledNames { };

// Amides on several parents: the senior parent's amide names the molecule and the others are
// acylamino prefixes, the assembly citing each descriptor at its own word.
TEST_F(SNStereoRoundEightTest, AmidesOnSeveralParentsCiteTheirDescriptors)
{
    const snkit::NameCase cases[] = {
        {"C[C@@H](NC=O)C(=O)NCC(=O)NCC(=O)N[C@H](Cc1ccccc1)C(=O)CCl",
         "(<i>R</i>)-<i>N</i>-(2-((2-(((<i>R</"
         "i>)-4-chloro-3-oxo-1-phenylbutan-2-yl)amino)-2-oxoethyl)amino)-2-oxoethyl)-2-formamidopropanamide"},
        {"C[C@@H](NC=O)C(=O)NCC(=O)NCC(=O)N[C@@H](Cc1ccccc1)C(=O)CCl",
         "(<i>R</i>)-<i>N</i>-(2-((2-(((<i>S</"
         "i>)-4-chloro-3-oxo-1-phenylbutan-2-yl)amino)-2-oxoethyl)amino)-2-oxoethyl)-2-formamidopropanamide"},
        {"COc1ccc(CC(=O)N[C@H](CC(C)C)[C@@H](O)CN(CC(C)C)C(=O)C[C@@H]2NC(=O)NC2=O)cc1",
         "2-((<i>S</i>)-2,5-dioxoimidazolidin-4-yl)-<i>N</i>-((2<i>S</i>,3<i>R</"
         "i>)-2-hydroxy-3-((2-(4-methoxyphenyl)ethanoyl)amino)-5-methylhexyl)-<i>N</i>-isobutylethanamide"},
    };
    ExpectNamesReadBack(cases);
}

// Alike esters each on a ring system of its own: the senior ring's ester (a heterocycle before a
// carbocycle), else the one whose name drawn flat comes first, names the isomer too, the other
// an acyloxy prefix of its group, each acid word with its own descriptors.
TEST_F(SNStereoRoundEightTest, AlikeEstersOnUnlikeRingsKeepTheFlatNamesEster)
{
    const snkit::NameCase cases[] = {
        {"C/C=C/C(=O)Oc1ccc(cc1)-c1ccc(OC(=O)/C=C\\C)nc1",
         "5-(4-(((<i>E</i>)-but-2-enoyl)oxy)phenyl)pyridin-2-yl (<i>Z</i>)-but-2-enoate"},
        {"C/C=C/C(=O)Oc1ccc(cc1)-c1ccc(OC(=O)/C=C/C)nc1",
         "5-(4-(((<i>E</i>)-but-2-enoyl)oxy)phenyl)pyridin-2-yl (<i>E</i>)-but-2-enoate"},
        {"CCCCC/C=C\\C/C=C/CCCCCCCC(=O)Oc1ccc(-c2coc3cc(OC(=O)CCCCCCC/C=C\\C/C=C/CCCCC)ccc3c2=O)cc1",
         "3-(4-(((9<i>E</i>,12<i>Z</i>)-octadeca-9,12-dienoyl)oxy)phenyl)-4-oxo-4<i>H</i>-chromen-7-yl "
         "(9<i>Z</i>,12<i>E</i>)-octadeca-9,12-dienoate"},
        {"CCCCC/C=C\\C/C=C\\CCCCCCCC(=O)Oc1ccc(-c2coc3cc(OC(=O)CCCCCCC/C=C\\C/C=C\\CCCCC)ccc3c2=O)cc1",
         "3-(4-(((9<i>Z</i>,12<i>Z</i>)-octadeca-9,12-dienoyl)oxy)phenyl)-4-oxo-4<i>H</i>-chromen-7-yl "
         "(9<i>Z</i>,12<i>Z</i>)-octadeca-9,12-dienoate"},
    };
    ExpectNamesReadBack(cases);
}

// Carbonic esters and acid halides name their groups on the molecule, each word citing its own
// descriptors, even a lone one, at the word of its group; groups alike but for their descriptors
// are two words, R before S. A carbonate outranks the amide beside it.
TEST_F(SNStereoRoundEightTest, CarbonicEstersCiteTheirGroupsDescriptors)
{
    const snkit::NameCase cases[] = {
        {"CC(C)=CCC/C(C)=C\\CC/C(C)=C/COC(=O)N=[N+]=[N-]",
         "(2<i>E</i>,6<i>Z</i>)-3,7,11-trimethyldodeca-2,6,10-trien-1-yl carbonazidate"},
        {"C[C@@H](CC)OC(=O)O[C@@H](C)CC", "bis((<i>S</i>)-<i>sec</i>-butyl) carbonate"},
        {"C[C@@H](CC)OC(=O)O[C@H](C)CC", "(<i>R</i>)-<i>sec</i>-butyl (<i>S</i>)-<i>sec</i>-butyl carbonate"},
        {"CCOC(=O)OC[C@@H](C)O", "ethyl (<i>R</i>)-2-hydroxypropyl carbonate"},
        {"O=C(OC)O/C=C/C", "methyl (<i>E</i>)-prop-1-en-1-yl carbonate"},
        {"COC(=O)O[C@@H](C)C(=O)NC", "methyl (<i>S</i>)-1-(methylamino)-1-oxopropan-2-yl carbonate"},
        {"C[C@@H](Cl)COC(=O)Cl", "(<i>R</i>)-2-chloropropyl carbonochloridate"},
    };
    ExpectNamesReadBack(cases);
}

// Several amides on one parent that the assembly names drawn flat, where the older roads refuse
// the isomer: the assembly's name with each descriptor at its locant.
TEST_F(SNStereoRoundEightTest, AmidesTheAssemblyNamesFlatKeepItsRoad)
{
    const snkit::NameCase cases[] = {
        {"CN(C)C(=O)[C@H]1OS(=O)O[C@H]1C(=O)N(C)C",
         "(4<i>R</i>,5<i>S</i>)-<i>N</i><sup>4</sup>,<i>N</i><sup>4</sup>,<i>N</i><sup>5</sup>,<i>N</i><sup>5</sup>-"
         "tetramethyl-2-oxo-1,3,2<font face=\"Symbol\">l</font><sup>4</sup>-dioxathiolane-4,5-dicarboxamide"},
        {"CN(C)C(=O)[C@@H]1OS(=O)O[C@H]1C(=O)N(C)C",
         "(4<i>R</i>,5<i>R</i>)-<i>N</i><sup>4</sup>,<i>N</i><sup>4</sup>,<i>N</i><sup>5</sup>,<i>N</i><sup>5</sup>-"
         "tetramethyl-2-oxo-1,3,2<font face=\"Symbol\">l</font><sup>4</sup>-dioxathiolane-4,5-dicarboxamide"},
    };
    Expect(cases);
    // The plain names, the lambda as written out, read back.
    const snkit::NameCase plain[] = {
        {"CN(C)C(=O)[C@H]1OS(=O)O[C@H]1C(=O)N(C)C",
         "(4R,5S)-N4,N4,N5,N5-tetramethyl-2-oxo-1,3,2\xce\xbb"
         "4-dioxathiolane-4,5-dicarboxamide"},
        {"CN(C)C(=O)[C@@H]1OS(=O)O[C@H]1C(=O)N(C)C",
         "(4R,5R)-N4,N4,N5,N5-tetramethyl-2-oxo-1,3,2\xce\xbb"
         "4-dioxathiolane-4,5-dicarboxamide"},
    };
    ExpectTableNamesRead(plain);
}

// A sulfonylamino prefix's acid word cites the centres of its acid, which count as cited.
TEST_F(SNStereoRoundEightTest, SulfonylaminoWordsCiteTheirAcidsCentres)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](Cl)[C@@H](C)S(=O)(=O)Nc1ccc(C(=O)O)cc1",
         "4-(((2<i>R</i>,3<i>S</i>)-3-chlorobutane-2-sulfonyl)amino)benzoic acid"},
        {"C[C@H]1CC[C@@H](S(=O)(=O)Nc2ccc(C(=O)O)cc2)CC1",
         "4-(((1<i>s</i>,4<i>s</i>)-4-methylcyclohexane-1-sulfonyl)amino)benzoic acid"},
        {"COc1ccc([C@@H]2Nc3ccc(S(=O)(=O)Nc4ccc(C(=O)O)cc4)cc3[C@H]3C=CC[C@@H]32)cc1[N+](=O)[O-]",
         "4-(((3a<i>S</i>,4<i>R</i>,9b<i>S</i>)-4-(4-methoxy-3-nitrophenyl)-3a,4,5,9b-tetrahydro-3<i>H</"
         "i>-cyclopenta[<i>c</i>]quinoline-8-sulfonyl)amino)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfonamide's N-prefixes cited among the acid's prefixes: the acid's descriptors stand in
// front of the whole name.
TEST_F(SNStereoRoundEightTest, NPrefixesJoinTheAcidsPrefixesAfterItsDescriptors)
{
    const snkit::NameCase cases[] = {
        {"O=S(=O)(NC1=NCNS1)C1=C[C@H](Cl)CC[C@@H]1F",
         "(3<i>R</i>,6<i>S</i>)-3-chloro-<i>N</i>-(2,3-dihydro-1,2,4-thiadiazol-5-yl)-6-fluorocyclohex-1-ene-1-"
         "sulfonamide"},
        {"O=S(=O)(NC1=NCNS1)C1=C[C@@H](Cl)[C@@H](NCCCCNCCNCCO)C[C@H]1F",
         "(3<i>R</i>,4<i>S</i>,6<i>R</i>)-3-chloro-<i>N</i>-(2,3-dihydro-1,2,4-thiadiazol-5-yl)-6-fluoro-4-((4-((2-((2-"
         "hydroxyethyl)amino)ethyl)amino)butyl)amino)cyclohex-1-ene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// An S-ester of carbamimidothioic acid with several descriptors: the acid's C=N' in front of the
// anion's word, each group's in its word; a lone one stays in front of the whole name.
TEST_F(SNStereoRoundEightTest, CarbamimidothioatesCiteTheirCNDescriptorAtTheAnionsWord)
{
    const snkit::NameCase cases[] = {
        {"CS/C(N)=N/N=C(\\C)c1ccc(Br)cc1",
         "methyl (<i>E</i>)-<i>N</i>'-((<i>E</i>)-(1-(4-bromophenyl)ethylidene)amino)carbamimidothioate"},
        {"CS/C(N)=N/N=C(/C)c1ccc(Br)cc1",
         "methyl (<i>E</i>)-<i>N</i>'-((<i>Z</i>)-(1-(4-bromophenyl)ethylidene)amino)carbamimidothioate"},
        {"C/N=C(\\NC1CCCCC1)SCc1ccccc1", "benzyl (<i>E</i>)-<i>N</i>-cyclohexyl-<i>N</i>'-methylcarbamimidothioate"},
    };
    ExpectNamesReadBack(cases);
}

// An anhydride of one acid whose halves differ by their one double bond's descriptor is a mixed
// anhydride of the two acid words, in alphanumerical order.
TEST_F(SNStereoRoundEightTest, UnlikeHalvesMakeAMixedAnhydride)
{
    const snkit::NameCase cases[] = {
        {"O=C(/C=C\\c1cccs1)OC(=O)/C=C/c1cccs1",
         "(<i>E</i>)-3-(thiophen-2-yl)prop-2-enoic (<i>Z</i>)-3-(thiophen-2-yl)prop-2-enoic anhydride"},
        {"C/C=C\\C(=O)OC(=O)/C=C/C", "(<i>E</i>)-but-2-enoic (<i>Z</i>)-but-2-enoic anhydride"},
        {"C/C=C/C=C/C(=O)OC(=O)/C=C/C=C\\C",
         "(2<i>E</i>,4<i>E</i>)-hexa-2,4-dienoic (2<i>E</i>,4<i>Z</i>)-hexa-2,4-dienoic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
