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
        // A sulfonyl group on a ring nitrogen is that ring's sulfonyl prefix.
        {"S(=O)(=O)(N1CCOCC1)c2ccc(cc2)NC(=O)c3nccnc3C(=O)O",
         "3-((4-(morpholinosulfonyl)phenyl)carbamoyl)pyrazine-2-carboxylic acid"},
        {"S(=O)(=O)(N1CCCC1)c2ccc(cc2)NC(=O)C3CCCCC3C(=O)O",
         "2-((4-((pyrrolidin-1-yl)sulfonyl)phenyl)carbamoyl)cyclohexane-1-carboxylic acid"},
        {"COC(=O)c1ccccc1NC(=O)[C@@H]1CCCC[C@@H]1C(=O)O",
         "(1<i>S</i>,2<i>R</i>)-2-((2-(methoxycarbonyl)phenyl)carbamoyl)cyclohexane-1-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    // Without the free acid the ester is the parent and the acyl group an amido prefix, as before.
    EXPECT_EQ(Name("N(c1ccccc1C(=O)OC)C(=O)C1CCCCC1"), "methyl 2-(cyclohexanecarboxamido)benzoate");
}

TEST_F(SNAcylWordsRoundSixTest, AnAcylWordsAcidCopyCitesItsLoneCentreAtTheCentre)
{
    // The acid copy named for the acyl word holds one centre of the molecule: its descriptor
    // stands in the word that holds the centre, not in front of the acyl word.
    const snkit::NameCase cases[] = {
        {"CC(=O)N[C@@H](C)C(=O)NCCC(=O)N[C@@H](C)C(=O)O",
         "(<i>S</i>)-2-((3-(((<i>S</i>)-2-acetamidopropanoyl)amino)propanoyl)amino)propanoic acid"},
        {"CCCCCCCCCCCCCCCC(=O)N[C@@H](CC(=O)NCCC(=O)N[C@H](Cc1ccccc1)C(=O)O)C(=O)NCCCCCCCCCCCCCC",
         "(<i>R</i>)-2-((3-(((<i>S</i>)-3-hexadecanamido-4-oxo-4-(tetradecylamino)butanoyl)amino)propanoyl)amino)-3-"
         "phenylpropanoic acid"},
        {"Cc1c(CC(=O)N2CCC[C@@H](C(=O)NCCCCCC(=O)N[C@@H](Cc3ccccc3)C(=O)NCC(=O)NCC(=O)O)C2)c(=O)oc2cc(O)c(Cl)cc12",
         "2-((2-(((<i>S</i>)-2-((6-(((<i>R</i>)-1-(2-(6-chloro-7-hydroxy-4-methyl-2-oxo-2<i>H</i>-chromen-3-yl)"
         "ethanoyl)piperidine-3-carbonyl)amino)hexanoyl)amino)-3-phenylpropanoyl)amino)ethanoyl)amino)ethanoic acid"},
        // Its double bond's descriptor too, the centres' in the words of their own prefixes, which keep the
        // retained acetamido word as drawn flat. Of the two chains of five carbons, the one with the double
        // bond is the parent.
        {"CC(=O)N[C@H](C(=O)NC/C(C)=C(\\C)CC(=O)N[C@@H](CC(C)C)C(=O)N(C)C)C(C)C",
         "(<i>E</i>)-5-(((<i>S</i>)-2-acetamido-3-methylbutanoyl)amino)-<i>N</i>-((<i>S</i>)-1-(dimethylamino)-4-"
         "methyl-1-oxopentan-2-yl)-3,4-dimethylpent-3-enamide"},
        // Once cited in front of the benzoyl word, away from the ring centre it belongs to.
        {"Nc1nc(O)c2c(n1)NC[C@H](CNc1ccc(C(=O)N[C@@H](CCC(=O)O)C(=O)O)cc1)N2C=O",
         "(<i>S</i>)-2-((4-((((<i>S</i>)-2-amino-5-formyl-4-hydroxy-5,6,7,8-tetrahydropteridin-6-yl)methyl)amino)"
         "benzoyl)amino)pentanedioic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
