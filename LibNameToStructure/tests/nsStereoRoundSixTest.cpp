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

// A 4-substituted cyclohexyl group's C1 and C4 are centres only once the group is bound, and each
// is ranked by the other's configuration: both waited for the other and the name was refused
// ("Stereochemical terms contradict ...") or read without them. The first is given a
// configuration, which its descriptor then corrects.
TEST_F(StereoRoundSixTest, TwoCentresOfAGroupThatWaitForEachOtherAreBothSet)
{
    const Case cases[] = {
        {"(4S,4aR,7R,8aR)-N4-((1r,4S)-4-methoxycyclohexyl)decahydropyrido[4,3-d]pyrimidine-4,7-diamine",
         "CO[C@H]1CC[C@H](N[C@H]2NCN[C@@H]3C[C@H](N)NC[C@@H]23)CC1"},
        {"(S)-N-((1r,4S)-4-methoxycyclohexyl)-1-phenylethan-1-amine", "CO[C@H]1CC[C@H](N[C@@H](C)c2ccccc2)CC1"},
        {"(S)-N-((1s,4R)-4-methoxycyclohexyl)-1-phenylethan-1-amine", "CO[C@@H]1CC[C@H](N[C@@H](C)c2ccccc2)CC1"},
        {"N-((1r,4r)-4-methoxycyclohexyl)acetamide", "CO[C@H]1CC[C@H](NC(C)=O)CC1"},
        {"N-((1s,4s)-4-methoxycyclohexyl)acetamide", "CO[C@H]1CC[C@@H](NC(C)=O)CC1"},
        // Unchanged: the same group with its relative descriptor.
        {"(S)-N-(trans-4-methoxycyclohexyl)-1-phenylethan-1-amine", "CO[C@H]1CC[C@H](N[C@@H](C)c2ccccc2)CC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The group's C4 carries two groups of its own (no hydrogen): its located descriptor had not
// waited on the group and was handed up to the parent's C4, so that the parent's own descriptor
// met a set centre and the name was refused, or set the parent's centre alone.
TEST_F(StereoRoundSixTest, QuaternaryCentreOfAGroupWaitsForTheGroupToBeBound)
{
    const Case cases[] = {
        {"(4S,4aR,7R,8aR)-N4-((1s,4R)-4-fluoro-4-methoxycyclohexyl)decahydropyrido[4,3-d]pyrimidine-4,7-diamine",
         "CO[C@]1(F)CC[C@@H](N[C@H]2NCN[C@@H]3C[C@H](N)NC[C@@H]23)CC1"},
        {"(2R)-N-((1s,4S)-4-fluoro-4-methoxycyclohexyl)butan-2-amine", "CC[C@@H](C)N[C@H]1CC[C@](F)(OC)CC1"},
        {"(2R)-N-((1r,4R)-4-fluoro-4-methoxycyclohexyl)butan-2-amine", "CC[C@@H](C)N[C@@H]1CC[C@](F)(OC)CC1"},
        // An oxan-2-yl group's C4 between arms alike until C2 is bound, its 4S read as the flat centre.
        {"2-(((3R,4S,5R)-4-cyclopropyl-3,5-dihydroxy-4-(((2S,4S,5S)-4-hydroxy-5-(hydroxymethyl)oxolan-2-yl)oxy)"
         "oxan-2-yl)oxy)ethanol",
         "OCCOC1OC[C@@H](O)[C@@](O[C@@H]2O[C@@H](CO)[C@@H](O)C2)(C3CC3)[C@H]1O"},
        // A chain's C2 so: its 2R was lost, and the ring's C2, ranked by it, turned with it.
        {"(2S,3R)-2-((1S,2R)-2-(dimethylamino)-1,2,3-trihydroxypropyl)oxan-3-ol",
         "O[C@H]1[C@@H]([C@H](O)[C@@](O)(N(C)C)CO)OCCC1"},
        {"(2S,4S,5R,6R)-5-amino-6-((1S,2R)-2-(dimethylamino)-1,2,3-trihydroxypropyl)-4-hydroxy-2-methoxyoxane-2-"
         "carboxylic acid",
         "OC([C@@]1(OC)O[C@@H]([C@H](O)[C@@](O)(N(C)C)CO)[C@H](N)[C@@H](O)C1)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A bare descriptor before a group whose one centre is its attachment carbon: on the group alone
// a trigonal ring-fusion carbon beside the triazole seemed open, and the descriptor was set there
// and lost. An allene's end keeps taking a bare descriptor.
TEST_F(StereoRoundSixTest, BareDescriptorOfAGroupSkipsTrigonalRingCarbons)
{
    const Case cases[] = {
        {"2-((S)-8-chloro-1-methyl-5,6-dihydro-4H-benzo[f][1,2,4]triazolo[4,3-a]azepin-6-yl)-3-fluorobenzoic acid",
         "Cc1nnc2n1-c1ccc(Cl)cc1[C@@H](c1c(F)cccc1C(=O)O)CC2"},
        {"2-((S)-1-methyl-5,6-dihydro-4H-benzo[f][1,2,4]triazolo[4,3-a]azepin-6-yl)benzoic acid",
         "Cc1nnc2n1-c1ccccc1[C@@H](c1ccccc1C(=O)O)CC2"},
        // Unchanged: the same centre as the parent's.
        {"(S)-8-chloro-6-(2-fluorophenyl)-1-methyl-5,6-dihydro-4H-benzo[f][1,2,4]triazolo[4,3-a]azepine",
         "Cc1nnc2n1-c1ccc(Cl)cc1[C@@H](c1ccccc1F)CC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
