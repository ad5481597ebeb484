// Esters and amides of drug-like molecules that the older acid-derivative roads refuse, named by
// the full-name assembly: amides on several parents whose senior parent wins by its prefixes.

#include "snTestKit.h"

namespace {

class SNDrugEstersAmidesTest : public snkit::AssembledNames { };

TEST_F(SNDrugEstersAmidesTest, AChainAmideOfMorePrefixesOutranksAnAcetamideOrABareEthanamide)
{
    // Both parents are chains of two carbons; the acetamide ("acetamido") or the bare ethanamide
    // ("2-amino-2-oxoethyl") would hold one prefix, the other parent two.
    const snkit::NameCase cases[] = {
        {"S(CC(=O)Nc1ccc(cc1)OC)CC(=O)N", "2-((2-amino-2-oxoethyl)sulfanyl)-<i>N</i>-(4-methoxyphenyl)ethanamide"},
        {"Fc1c(cccc1)NC(=O)COc2ccc(cc2)CC(=O)N", "2-(4-(2-amino-2-oxoethyl)phenoxy)-<i>N</i>-(2-fluorophenyl)ethanamide"},
        // The ring carbon's C=N bond beside the sulfide makes no thioester.
        {"S(CC(=O)Nc1cc(ccc1)NC(=O)C)c2[nH]c3c(n2)cccc3",
         "<i>N</i>-(3-acetamidophenyl)-2-((1<i>H</i>-benzimidazol-2-yl)sulfanyl)ethanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugEstersAmidesTest, AmideParentsThatTieOnTheirPrefixesStayRefused)
{
    // Two acetamides hold one prefix each; two parents of two prefixes each are told apart by
    // their locants and prefix names ("<i>N</i>" before "2"), which the assembly does not weigh
    // here.
    for (const char* smiles :
         {"CC(=O)Nc1ccc(cc1)Cc1cccc(NC(C)=O)c1", "S(CC(=O)Nc1cc2c(cc1)cccc2)CC(=O)Nc3ccc(cc3)C(=O)C",
          "N(C)(c1ccc(cc1)NC(=O)Cc2cc(c(cc2)OCC)OCC)C(=O)C", "S(CC(=O)NCCc1cc(c(cc1)OC)OC)CC(=O)Nc2ccccc2"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

}  // namespace
