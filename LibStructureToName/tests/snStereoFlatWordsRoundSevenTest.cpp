// A stereoisomer's name is its flat form's name plus descriptors: the copy of an acid that an
// ester or amide is named from keeps the retained substituent words ("benzyl", "tert-butoxy",
// "acetyloxy", "isopropyl") where its word cites every descriptor, as the name drawn flat has
// them. Each table row is read back to the molecule.

#include "snTestKit.h"

namespace {

class SNStereoFlatWordsRoundSevenTest : public snkit::AssembledNames { };

TEST_F(SNStereoFlatWordsRoundSevenTest, AnAcidCopyCitingEveryDescriptorKeepsItsRetainedPrefixes)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)[C@@H](C)N(Cc1ccccc1)C(=O)Nc1ccc(Cl)cc1",
         "ethyl <i>N</i>-benzyl-<i>N</i>-((4-chlorophenyl)carbamoyl)-<i>D</i>-alaninate"},
        {"COC(=O)[C@@H](COC(C)(C)C)NC(=O)N1CCCN(Cc2ccsc2)CC1",
         "methyl "
         "<i>O</i>-(<i>tert</i>-butyl)-<i>N</i>-(4-((thiophen-3-yl)methyl)-1,4-diazepane-1-carbonyl)-<i>D</"
         "i>-serinate"},
        // The acid's double bond and centre both in front of its prefixes.
        {"CCCCCC[C@H](C/C=C\\CCCCCCCC(=O)OC)OC(C)=O", "methyl (<i>R</i>,<i>Z</i>)-12-(acetyloxy)octadec-9-enoate"},
        {"CCOC(=O)CN(C/C=C/c1ccccc1OC)Cc1ccccc1",
         "ethyl (<i>E</i>)-2-(benzyl(3-(2-methoxyphenyl)prop-2-en-1-yl)amino)ethanoate"},
        // An amide's descriptor stands in front of its N-prefixes.
        {"O=C(C[C@H]1COC(=O)C(=O)N1Cc1ccccc1)NCc1ccccc1",
         "(<i>S</i>)-<i>N</i>-benzyl-2-(4-benzyl-5,6-dioxomorpholin-3-yl)ethanamide"},
        {"O=C(N/N=C/c1cccc(Br)c1)C(=O)Nc1ccccc1F",
         "(<i>E</i>)-2-(2-(3-bromobenzylidene)hydrazinyl)-<i>N</i>-(2-fluorophenyl)-2-oxoethanamide"},
        {"CC(C)[C@H](CO)Nc1nc(Nc2ccc(C(=O)[O-])c(Cl)c2)c2ncn(C(C)C)c2n1",
         "(<i>R</i>)-2-chloro-4-((2-((1-hydroxy-3-methylbutan-2-yl)amino)-9-isopropyl-9<i>H</i>-purin-6-yl)amino)"
         "benzoate"},
        {"CC(=O)N[C@H](C(=O)NC/C(C)=C(\\C)CC(=O)N[C@@H](CC(C)C)C(=O)N(C)C)C(C)C",
         "(<i>E</i>)-5-(((<i>S</i>)-2-acetamido-3-methylbutanoyl)amino)-<i>N</i>-((<i>S</i>)-1-(dimethylamino)-4-"
         "methyl-1-oxopentan-2-yl)-3,4-dimethylpent-3-enamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoFlatWordsRoundSevenTest, ARetainedAcidWordThatStatesItsDoubleBondStillGivesWay)
{
    // Cinnamic acid is the E acid: a Z isomer takes the systematic word, not "(Z)-cinnamate".
    const snkit::NameCase cases[] = {
        {"CCOC(=O)/C=C\\c1ccccc1", "ethyl (<i>Z</i>)-3-phenylprop-2-enoate"},
        {"CCOC(=O)/C=C/c1ccccc1", "ethyl cinnamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoFlatWordsRoundSevenTest, PrefixesKeepTheirOrderOnceADescriptorStandsInFront)
{
    // Alphanumerical order ignores the descriptors and their locants' letters ("3a", "8a").
    const snkit::NameCase cases[] = {
        {"CC(C)(C)c1ccc(OCC(=O)NN2C(=O)[C@H]3[C@H](C2=O)[C@@H]2CC[C@@H]3O2)cc1",
         "2-(4-<i>tert</i>-butylphenoxy)-<i>N</i>-((3a<i>S</i>,4<i>S</i>,7<i>S</i>,7a<i>S</"
         "i>)-1,3-dioxooctahydro-1<i>H</i>-"
         "4,7-epoxyisoindol-2-yl)ethanamide"},
        {"CC1(C)C[C@@H](CNc2nc(Cl)ncc2C#N)C[C@@H]2CCCN21",
         "2-chloro-4-((((7<i>S</i>,8a<i>S</i>)-5,5-dimethyloctahydroindolizin-7-yl)methyl)amino)pyrimidine-5-"
         "carbonitrile"},
        // Without the letters of a locant the order is as before.
        {"CC(C)(C)c1ccc(OCC(=O)NN2[C@H](C)CC[C@@H]2C)cc1",
         "2-(4-<i>tert</i>-butylphenoxy)-<i>N</i>-((2<i>R</i>,5<i>S</i>)-2,5-dimethylpyrrolidin-1-yl)ethanamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
