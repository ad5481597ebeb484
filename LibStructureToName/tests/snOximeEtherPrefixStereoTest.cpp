// Oximes beside an alkoxyimino prefix whose O-group holds a stereo element of its own: the
// prefix's C=N, which the oxime's C=N ranks, is cited in the oxime's marker at its locant, and the
// O-group's E, Z, R or S at its word, on rings as on chains.

#include "snTestKit.h"

namespace {

class SNOximeEtherPrefixStereoTest : public snkit::AssembledNames { };

// A quinone dioxime's two ring C=N bonds rank each other; the carbonyl copy, whose other C=N is a
// C=O, cannot keep the prefix's geometry. Both letters stand in front ("(1E,4E)"), the O-group's
// own at its word. The flat O-group, the chain analogue and a ring whose sides differ anyway
// (the methyl quinone, which its own oxime road named as a dione mono-oxime) name alike.
TEST_F(SNOximeEtherPrefixStereoTest, QuinoneDioximeMonoEthersCiteTheRingBondsInFrontAndTheGroupsAtItsWord)
{
    const snkit::NameCase cases[] = {
        {"O/N=C1C=C/C(C=C\\1)=N/OC/C=C/C",
         "(1<i>E</i>,4<i>E</i>)-4-((((<i>E</i>)-but-2-en-1-yl)oxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"O/N=C1C=C/C(C=C\\1)=N\\OC/C=C/C",
         "(1<i>Z</i>,4<i>Z</i>)-4-((((<i>E</i>)-but-2-en-1-yl)oxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"O/N=C1C=C/C(C=C\\1)=N/OC[C@H](C)CC",
         "(1<i>E</i>,4<i>E</i>)-4-(((<i>R</i>)-2-methylbutoxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"O\\N=C1C=C/C(C=C\\1)=N/OC[C@@H](C)CC",
         "(1<i>Z</i>,4<i>Z</i>)-4-(((<i>S</i>)-2-methylbutoxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"O/N=C1C=C/C(C=C\\1)=N/O[C@@H](C)/C=C\\C",
         "(1<i>E</i>,4<i>E</i>)-4-((((<i>S</i>,<i>Z</i>)-pent-3-en-2-yl)oxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"O/N=C1C=C/C(C=C\\1)=N/OCC=CC",
         "(1<i>E</i>,4<i>E</i>)-4-(((but-2-en-1-yl)oxy)imino)cyclohexa-2,5-dien-1-one oxime"},
        {"O/N=C/C(C)=N/OC/C=C/C", "(1<i>E</i>,2<i>E</i>)-2-((((<i>E</i>)-but-2-en-1-yl)oxy)imino)propanal oxime"},
        {"O/N=C/C(C)=N/OC[C@H](C)CC", "(1<i>E</i>,2<i>E</i>)-2-(((<i>R</i>)-2-methylbutoxy)imino)propanal oxime"},
        {"C/C=C/CO/N=C1/C=C/C(=N\\O)C=C1C",
         "(1<i>E</i>,4<i>Z</i>)-4-((((<i>E</i>)-but-2-en-1-yl)oxy)imino)-3-methylcyclohexa-2,5-dien-1-one oxime"},
        {"CC[C@@H](C)CON=C1C=CC(=NO)c2ccccc21",
         "4-(((<i>R</i>)-2-methylbutoxy)imino)naphthalen-1(4<i>H</i>)-one oxime"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
