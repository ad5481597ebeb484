// Hydrazides, esters and acid derivatives named in the third round of leftovers.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterRoundThreeTest : public snkit::AssembledNames { };

TEST_F(SNEsterRoundThreeTest, AlikeBenzohydrazideUnitsOfAMultiplicativeName)
{
    const Case cases[] = {
        // NCI 4441: the disulfide of two benzohydrazides.
        {"NNC(=O)C1=C(SSC2=C(C=CC=C2)C(=O)NN)C=CC=C1", "2,2'-disulfanediyldibenzohydrazide"},
        {"NNC(=O)c1ccc(Cc2ccc(C(=O)NN)cc2)cc1", "4,4'-methylenedibenzohydrazide"},
        {"NNC(=O)c1ccc(Oc2ccc(C(=O)NN)cc2)cc1", "4,4'-oxydibenzohydrazide"},
        // Both groups on one ring keep the ring's own suffix.
        {"NNC(=O)c1ccc(cc1)C(=O)NN", "benzene-1,4-dicarbohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"NNC(=O)C1=C(SSC2=C(C=CC=C2)C(=O)NN)C=CC=C1", "NNC(=O)c1ccc(Cc2ccc(C(=O)NN)cc2)cc1",
                    "NNC(=O)c1ccc(Oc2ccc(C(=O)NN)cc2)cc1"});
}

}  // namespace
