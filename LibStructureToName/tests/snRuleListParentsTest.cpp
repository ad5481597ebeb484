// The rule lists choose the parent among the candidates that tie on what they are: the count of
// substituents, then the alphabetical comparison of the cited names, whose configuration
// descriptors are left to the stereo criteria.

#include "snTestKit.h"

namespace {

class SNRuleListParentsTest : public snkit::AssembledNames { };

const char* const kAminoethylDiamine = "NCCNCCNCCN";
const char* const kGlucosylSugar = "OCC1OC(OC2C(O)C(CO)OC2(CO)OC2OC(CO)C(O)C(O)C2O)C(O)C(O)C1O";
const char* const kPyridazineBis = "CN(C)C1=CC=C(C=C1)C2CC(N(N=C2)C3=CC=CC=C3)C4=CC=C(C=C4)N(C)C";
const char* const kMesoEther = "C[C@H](CCl)O[C@@H](C)CCl";
const char* const kImineIsomers = "Oc1ccccc1/C=N\\CC/N=C/c1ccccc1O";
const char* const kDioxaneDiols = "OC[C@@H](O)[C@@H]1OC(c2ccccc2)O[C@H]([C@@H](O)CO)C1O";

TEST_F(SNRuleListParentsTest, SubstituentsAndCitedNamesChooseTheParent)
{
    Expect({
        // More prefixes on the middle ethane.
        {kAminoethylDiamine, "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-bis(2-aminoethyl)ethane-1,2-diamine"},
        // The cited names differ first at the locant of the oxanyloxy prefix: 2 before 3.
        {kGlucosylSugar,
         "2-((4-hydroxy-2,5-bis(hydroxymethyl)-2-((3,4,5-trihydroxy-6-(hydroxymethyl)oxan-2-yl)oxy)oxolan-3-yl)oxy)-6-("
         "hydroxymethyl)oxane-3,4,5-triol"},
        // Two alike anilines on a ring link: the multiplied parent.
        {kPyridazineBis, "4,4'-(2-phenyl-2,3,4,5-tetrahydropyridazine-3,5-diyl)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
    });
    ExpectReadBack({kAminoethylDiamine, kGlucosylSugar, kPyridazineBis});
}

TEST_F(SNRuleListParentsTest, DescriptorsAloneDoNotChooseBetweenAlikeParents)
{
    // Alike parents whose substituents differ only in their configurations keep the parent the
    // candidates' order gives: R and S, E and Z are no letters of the alphabetical comparison.
    Expect({
        {kMesoEther, "(<i>R</i>)-1-chloro-2-(((<i>S</i>)-1-chloropropan-2-yl)oxy)propane"},
        {kImineIsomers, "2-((<i>Z</i>)-((2-((<i>E</i>)-(2-hydroxybenzylidene)amino)ethyl)imino)methyl)phenol"},
        {kDioxaneDiols,
         "(1<i>R</i>)-1-((4<i>S</i>,6<i>R</i>)-6-((1<i>S</"
         "i>)-1,2-dihydroxyethyl)-5-hydroxy-2-phenyl-1,3-dioxan-4-yl)ethane-1,2-diol"},
    });
    ExpectReadBack({kMesoEther, kImineIsomers, kDioxaneDiols});
}

}  // namespace
