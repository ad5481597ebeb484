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

TEST_F(SNEsterRoundThreeTest, HydrazideBesideASeniorChainAcid)
{
    const Case cases[] = {
        // NCI 3267: the hydrazone of a hydrazide beside the free acid.
        {"OC(=O)CCCCC(=O)NN=CC1=CC=C(O)C=C1", "6-(2-(4-hydroxybenzylidene)hydrazinyl)-6-oxohexanoic acid"},
        {"OC(=O)CCCCC(=O)NN", "6-hydrazinyl-6-oxohexanoic acid"},
        {"OC(=O)CCCCC(=O)NNC", "6-(2-methylhydrazinyl)-6-oxohexanoic acid"},
        {"OC(=O)CC(=O)NN(C)C", "3-(2,2-dimethylhydrazinyl)-3-oxopropanoic acid"},
        {"OC(=O)CCCCC(=O)NNc1ccccc1", "6-oxo-6-(2-phenylhydrazinyl)hexanoic acid"},
        // An ester or amide outranks the hydrazide as well.
        {"COC(=O)CCC(=O)NN", "methyl 4-hydrazinyl-4-oxobutanoate"},
        {"NC(=O)CCC(=O)NN", "4-hydrazinyl-4-oxobutanamide"},
        // NCI 3164: a nitro group on the ylidene's ring.
        {"NC(=O)C(=O)NN=CC1=CC=C(O1)[N+]([O-])=O", "2-(2-((5-nitrofuran-2-yl)methylene)hydrazinyl)-2-oxoethanamide"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)CCCCC(=O)NN=CC1=CC=C(O)C=C1", "OC(=O)CCCCC(=O)NN", "OC(=O)CC(=O)NN(C)C",
                    "OC(=O)CCCCC(=O)NNc1ccccc1", "COC(=O)CCC(=O)NN", "NC(=O)CCC(=O)NN",
                    "NC(=O)C(=O)NN=CC1=CC=C(O1)[N+]([O-])=O"});
    // On a ring the hydrazide carbon is a hydrazinecarbonyl group; a second acyl group on the
    // hydrazine is cited on its nitrogen.
    const Case more[] = {
        {"OC(=O)c1ccc(cc1)C(=O)NN", "4-(hydrazinecarbonyl)benzoic acid"},
        {"OC(=O)CC(=O)NNC(=O)C", "3-(2-acetylhydrazinyl)-3-oxopropanoic acid"},
    };
    Expect(more);
    ExpectReadBack({"OC(=O)c1ccc(cc1)C(=O)NN", "OC(=O)CC(=O)NNC(=O)C"});
}

}  // namespace
