// Stereo descriptors the structure namer writes that must read back to their structure: an r or
// s is ranked by the configurations of other centres, so one set before them in the name's order
// turns when they are set; the descriptors are given again until none turns.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StereoRoundSixTest : public nomkit::NameTest<NameToStruct> { };

// A 1,3-disubstituted adamantane: the r and s of C1 and C3 stand before C5's and C7's R and S,
// by which they are ranked; "(1r,3r,...)" had read as the (1r,3s) isomer. As the whole name and
// as a prefix.
TEST_F(StereoRoundSixTest, PseudoasymmetricCentresSetBeforeTheirRankingCentresHold)
{
    const Case cases[] = {
        {"(1r,3r,5R,7S)-3-chloroadamantane-1-carboxylic acid", "OC(=O)[C@@]12C[C@@H]3C[C@@H](C[C@](Cl)(C3)C1)C2"},
        {"(1r,3s,5R,7S)-3-chloroadamantane-1-carboxylic acid", "OC(=O)[C@@]12C[C@@H]3C[C@@H](C[C@@](Cl)(C3)C1)C2"},
        {"(1s,3s,5R,7S)-3-chloroadamantane-1-carboxylic acid", "OC(=O)[C@]12C[C@@H]3C[C@@H](C[C@@](Cl)(C3)C1)C2"},
        {"dimethyl 2-((1r,3r,5R,7S)-3-chloroadamantane-1-carbonyl)propanedioate",
         "COC(=O)C(C(=O)OC)C(=O)[C@@]12C[C@@H]3C[C@@H](C[C@](Cl)(C3)C1)C2"},
        {"dimethyl 2-((1s,3r,5R,7S)-3-chloroadamantane-1-carbonyl)propanedioate",
         "COC(=O)C(C(=O)OC)C(=O)[C@]12C[C@@H]3C[C@@H](C[C@](Cl)(C3)C1)C2"},
        // Unchanged: a meso pair read under either numbering, and a ring's r beside an R.
        {"(4aR,8aS)-decahydronaphthalene", "[C@H]12CCCC[C@@H]1CCCC2"},
        {"(1r,4S)-4-methoxy-N-((S)-1-phenylethyl)cyclohexan-1-amine", "CO[C@H]1CC[C@H](N[C@@H](C)c2ccccc2)CC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
