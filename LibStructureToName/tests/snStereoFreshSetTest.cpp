// Stereo never makes a structure unnameable that is nameable without it: an N-substituted diamine
// whose bare diamine keeps the molecule's centres cites them in front.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoFreshSetTest : public snkit::AssembledNames { };

TEST_F(SNStereoFreshSetTest, SubstitutedDiaminesCiteTheBareDiaminesCentresInFront)
{
    const snkit::NameCase cases[] = {
        {"N[C@H]1C[C@H]2NCN[C@H](NC3CCCCC3)[C@@H]2CN1", "(4<i>S</i>,4a<i>R</i>,7<i>R</i>,8a<i>R</i>)-<i>N</i><sup>4</sup>-cyclohexyldecahydropyrido[4,3-<i>d</i>]pyrimidine-4,7-diamine"},
        {"N[C@H]1C[C@H]2NCN[C@H](N[C@@H]3CCCC[C@H]3Br)[C@@H]2CN1", "(4<i>S</i>,4a<i>R</i>,7<i>R</i>,8a<i>R</i>)-<i>N</i><sup>4</sup>-((1<i>R</i>,2<i>R</i>)-2-bromocyclohexyl)"
         "decahydropyrido[4,3-<i>d</i>]pyrimidine-4,7-diamine"},
        {"CN[C@H]1C[C@@H]2[C@H](NC3CCCCC3)NCN[C@H]2CN1", "(4<i>R</i>,4a<i>S</i>,6<i>R</i>,8a<i>R</i>)-<i>N</i><sup>4</sup>-cyclohexyl-<i>N</i><sup>6</sup>-"
         "methyldecahydropyrido[3,4-<i>d</i>]pyrimidine-4,6-diamine"},
        // The same molecules drawn flat keep their names.
        {"NC1CC2NCNC(NC3CCCCC3)C2CN1", "<i>N</i><sup>4</sup>-cyclohexyldecahydropyrido[4,3-<i>d</i>]pyrimidine-4,7-diamine"},
    };
    Expect(cases);
    ExpectReadBack({"N[C@H]1C[C@H]2NCN[C@H](NC3CCCCC3)[C@@H]2CN1",
                    "N[C@H]1C[C@H]2NCN[C@H](N[C@@H]3CCCC[C@H]3Br)[C@@H]2CN1",
                    "CN[C@H]1C[C@@H]2[C@H](NC3CCCCC3)NCN[C@H]2CN1"});
    // A group's pseudoasymmetric r beside its other centre is not read back yet: refused.
    EXPECT_EQ(Name("N[C@H]1C[C@H]2NCN[C@H](N[C@H]3CC[C@H](Br)CC3)[C@@H]2CN1"),
              snkit::Failure("This structure cannot be named yet: this combination of parent and groups"));
}

}  // namespace
