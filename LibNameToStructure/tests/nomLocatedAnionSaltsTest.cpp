// Salts whose anion word carries groups or locants of its own, after a cation word or a base.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class LocatedAnionSaltsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(LocatedAnionSaltsTest, SubstitutedAnionAfterACationWordIsItsFreeCounterion)
{
    const Case cases[] = {
        {"N,N,N-trimethyldodecan-1-aminium 4-methylbenzene-1-sulfonate",
         "CCCCCCCCCCCC[N+](C)(C)C.Cc1ccc(cc1)S([O-])(=O)=O"},
        {"N,N,N-trimethyldodecan-1-aminium 3-nitrobenzene-1-sulfonate",
         "CCCCCCCCCCCC[N+](C)(C)C.[O-][N+](=O)c1cccc(c1)S([O-])(=O)=O"},
        {"1-dodecyl-4-methylpyridin-1-ium 4-methylbenzene-1-sulfonate",
         "CCCCCCCCCCCC[n+]1ccc(C)cc1.Cc1ccc(cc1)S([O-])(=O)=O"},
        {"2-dodecylisoquinolin-2-ium 4-methylbenzene-1-sulfonate",
         "CCCCCCCCCCCC[n+]1ccc2ccccc2c1.Cc1ccc(cc1)S([O-])(=O)=O"},
        {"tetramethylammonium 4-methylbenzene-1-sulfonate", "C[N+](C)(C)C.Cc1ccc(cc1)S([O-])(=O)=O"},
        {"1-methylpyridin-1-ium 4-aminobenzoate", "C[n+]1ccccc1.Nc1ccc(cc1)C([O-])=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(LocatedAnionSaltsTest, AnionWithItsOwnLocantsAfterABaseNamesTheirSalt)
{
    const Case cases[] = {
        {"N-butylbutan-1-amine octadec-9-enoate", "CCCCNCCCC.CCCCCCCCC=CCCCCCCCC(O)=O"},
        {"pyridine but-2-enoate", "c1ccncc1.CC=CC(O)=O"},
        {"3-((4-chlorophenyl)(phenyl)methoxy)-1-methylpiperidine but-2-enedioate",
         "CN1CCCC(C1)OC(c1ccccc1)c1ccc(Cl)cc1.OC(=O)C=CC(O)=O"},
        {"N<sup>1</sup>-(4-methoxybenzyl)-N<sup>2</sup>,N<sup>2</sup>-dimethyl-N<sup>1</sup>-(pyridin-2-yl)ethane-1,2-"
         "diamine but-2-enedioate",
         "COc1ccc(CN(CCN(C)C)c2ccccn2)cc1.OC(=O)C=CC(O)=O"},
        // The ester of a group word keeps the anion's own locants.
        {"ethyl but-2-enoate", "CCOC(=O)C=CC"},
    };
    Check(std::begin(cases), std::end(cases));
    // Without a base the pair is no salt, and a whole parent is no ester group.
    EXPECT_EQ(Smiles("benzene but-2-enoate").substr(0, 1), "!");
}

}  // namespace
