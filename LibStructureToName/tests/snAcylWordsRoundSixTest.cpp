// Acyl and amido words whose acyl group holds a free acid or a second ester: the senior acid is
// the parent and the amide its carbamoyl prefix, the nitrogen's esters and sulfones prefixes of
// that prefix's group.

#include "snTestKit.h"

#include <string>

namespace {

class SNAcylWordsRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNAcylWordsRoundSixTest, EstersAndSulfonesOnACarbamoylNitrogensGroupBesideAFreeAcid)
{
    const snkit::NameCase cases[] = {
        {"N(c1c(cccc1)C(=O)OC)C(=O)C2C(CCCC2)C(=O)O",
         "2-((2-(methoxycarbonyl)phenyl)carbamoyl)cyclohexane-1-carboxylic acid"},
        {"S(=O)(=O)(C)c2cc1sc(nc1cc2)NC(=O)c3c(ccc(c3)C)C(=O)O",
         "2-((6-(methanesulfonyl)-1,3-benzothiazol-2-yl)carbamoyl)-4-methylbenzoic acid"},
        {"CS(=O)(=O)c1ccc(NC(=O)c2ccccc2C(=O)O)cc1", "2-((4-(methanesulfonyl)phenyl)carbamoyl)benzoic acid"},
        {"COC(=O)c1ccccc1NC(=O)[C@@H]1CCCC[C@@H]1C(=O)O",
         "(1<i>S</i>,2<i>R</i>)-2-((2-(methoxycarbonyl)phenyl)carbamoyl)cyclohexane-1-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    // Without the free acid the ester is the parent and the acyl group an amido prefix, as before.
    EXPECT_EQ(Name("N(c1ccccc1C(=O)OC)C(=O)C1CCCCC1"), "methyl 2-(cyclohexanecarboxamido)benzoate");
}

}  // namespace
