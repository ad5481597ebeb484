// Names found on outside data that read back to another structure: each now reads back to the
// molecule it names, or the molecule is refused with a text that says what stopped it.

#include "snTestKit.h"

#include <string>

namespace {

class SNWrongNamesRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNWrongNamesRoundSixTest, AGroupsBareDescriptorReadsBackOnTheGroupsCentre)
{
    // The aminopropyl's centre exists only once the group is bound; the ring carbon beside it is
    // drawn open and must stay so.
    const snkit::NameCase cases[] = {
        {"C[C@H](N)CNCCCCNN1CN(F)SC1Cl",
         "<i>N</i><sup>1</sup>-((<i>S</i>)-2-aminopropyl)-<i>N</i><sup>4</"
         "sup>-(5-chloro-2-fluoro-1,2,4-thiadiazolidin-4-yl)butane-1,4-"
         "diamine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNWrongNamesRoundSixTest, ARingNitrogensSulfonylGroupInASaltsAnionReadsBack)
{
    // The sulfonyl's sulfur goes on the group's N3, not on the ring's free N1.
    const snkit::NameCase cases[] = {
        {"O=C([O-])c1ccc(S(=O)(=O)n2c(=O)[nH]c3cc(Cl)ccc3c2=O)cc1.[Na+]",
         "sodium 4-((7-chloro-2,4-dioxo-1,2,3,4-tetrahydroquinazolin-3-yl)sulfonyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
