// A substituent's pseudo-asymmetric r or s at its attachment atom, which is a centre only once
// the group is bound and its other centres are set (tropine's C3): the descriptor waits at its
// own word's atom. Found again from its locant it went to the parent's open centre of that
// number, and the ring's C3 stayed open.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class PseudoCentreOwnWordTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(PseudoCentreOwnWordTest, TheRingsRStaysOnTheRingBesideParentsOpenCentres)
{
    const Case cases[] = {
        {"3-(((1R,3r,5S)-8-methyl-8-azabicyclo[3.2.1]octan-3-yl)oxy)butan-2-ol",
         "CC(O)C(O[C@H]1C[C@H](N2C)CC[C@H]2C1)C"},
        {"6-(((1R,3r,5S)-8-methyl-8-azabicyclo[3.2.1]octan-3-yl)oxy)oxan-3-ol",
         "OC1COC(O[C@H]2C[C@H](N3C)CC[C@H]3C2)CC1"},
        {"(2R,3S,4S,5R,6R)-2-(hydroxymethyl)-6-(((1R,3r,5S)-8-methyl-8-azabicyclo[3.2.1]octan-3-yl)oxy)oxane-"
         "3,4,5-triol",
         "O[C@@H]1[C@@H](CO)O[C@@H](O[C@H]2C[C@H](N3C)CC[C@H]3C2)[C@H](O)[C@H]1O"},
        // Where the parent has no open centre there the r was read right already.
        {"1-(((1R,3r,5S)-8-methyl-8-azabicyclo[3.2.1]octan-3-yl)oxy)butan-2-ol", "CCC(O)CO[C@H]1C[C@H](N2C)CC[C@H]2C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
