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

TEST_F(SNWrongNamesRoundSixTest, UnlikeEsterWordsWithDescriptorsOnAnAcidWhoseEndsDifferCiteOLocants)
{
    // The acid's ends differ only by their descriptors (4Z against 17E): each word is cited at
    // its O-locant, the alcohol word with its own descriptors.
    const snkit::NameCase cases[] = {
        {"COC(=O)/C=C/C(C)=C\\C=C\\C(C)=C\\C=C\\C=C(C)\\C=C\\C=C(C)\\C=C\\C(=O)OC/C=C(\\C)CC/C=C(\\C)CC/"
         "C=C(\\C)CCC=C(C)C",
         "1-methyl 20-((2<i>E</i>,6<i>E</i>,10<i>E</i>)-3,7,11,15-tetramethylhexadeca-2,6,10,14-tetraen-1-yl) "
         "(2<i>E</i>,4<i>Z</i>,6<i>E</i>,8<i>E</i>,10<i>E</i>,12<i>E</i>,14<i>E</i>,16<i>E</i>,18<i>E</i>)-"
         "4,8,13,17-tetramethylicosa-2,4,6,8,10,12,14,16,18-nonaenedioate"},
    };
    ExpectNamesReadBack(cases);
    ExpectReadBack({"COC(=O)/C=C/C=C\\C=C/C(=O)OC/C=C/C"});
    // Words alike but for their descriptors are still cited one by one.
    EXPECT_EQ(Name("CC(C)C[C@@H](C)OC(=O)/C=C(/CC(=O)O[C@@H](C)CC(C)C)C(=O)O[C@H](C)CC(C)C"),
              "(<i>Z</i>)-1-((<i>R</i>)-4-methylpentan-2-yl) 2-((<i>R</i>)-4-methylpentan-2-yl) "
              "3-((<i>S</i>)-4-methylpentan-2-yl) prop-1-ene-1,2,3-tricarboxylate");
}

}  // namespace
