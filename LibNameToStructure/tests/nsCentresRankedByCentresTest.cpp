// Centres ranked by other centres' configurations. The reader sets a name's R and S one by one;
// a centre whose two arms are alike but for the configurations further on (the C4 of a
// 3,4,5-trihydroxyoxane with one end left open, every centre of an inositol) shows another
// descriptor once those are set. Given early, it read as the other epimer; given in a multiplied
// group, every descriptor of the group was dropped; among centres that turn each other round, the
// codes they were read with stood.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CentresRankedByCentresTest : public nomkit::NameTest<NameToStruct> { };

// Alike ends, one with a configuration and one open: the middle centre is an R or S (not r or s)
// ranked by its neighbours, which are set after it.
TEST_F(CentresRankedByCentresTest, MiddleCentreBetweenAlikeEndsOneOpen)
{
    const Case cases[] = {
        {"(3R,4R,5S,6S)-2,6-bis(3-chlorophenoxy)oxane-3,4,5-triol",
         "O[C@@H]1[C@@H](Oc2cccc(Cl)c2)OC(Oc2cccc(Cl)c2)[C@H](O)[C@H]1O"},
        // The same compound numbered the other way read right before and stays so.
        {"(2S,3S,4R,5R)-2,6-bis(3-chlorophenoxy)oxane-3,4,5-triol",
         "O[C@@H]1[C@@H](Oc2cccc(Cl)c2)OC(Oc2cccc(Cl)c2)[C@H](O)[C@H]1O"},
        {"(3R,4R,5S,6S)-4-hydroxyoxane-2,3,5,6-tetracarbonitrile", "N#CC1O[C@H](C#N)[C@@H](C#N)[C@H](O)[C@H]1C#N"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The same centres in a multiplied group: its descriptors wait for the group to be bound.
TEST_F(CentresRankedByCentresTest, MultipliedGroupKeepsItsDescriptors)
{
    const Case cases[] = {
        {"1,1'-((3R,4R,5S,6S)-3,4,5-trihydroxyoxane-2,6-diyl)di(pyrrolidin-2-one)",
         "O=C1CCCN1C1O[C@H](N2CCCC2=O)[C@@H](O)[C@H](O)[C@H]1O"},
        {"1,1'-((2R,3S,4R,5S)-3,4,5-trihydroxyoxane-2,6-diyl)di(pyrrolidin-2-one)",
         "O=C1CCCN1C1O[C@@H](N2CCCC2=O)[C@@H](O)[C@H](O)[C@@H]1O"},
        {"1,1'-((2S,3R)-3-hydroxypentane-2,4-diyl)di(pyrrolidin-2-one)", "CC([C@@H](O)[C@H](C)N1CCCC1=O)N1CCCC1=O"},
        {"1,1'-((1S,4R,5R,6R)-2,4,5,6-tetrahydroxycyclohexane-1,3-diyl)di(pyrrolidin-2-one)",
         "O=C1CCCN1C1C(O)[C@H](N2CCCC2=O)[C@@H](O)[C@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Every centre ranked by its neighbours: the configurations are chosen together, and an R is
// told from an r by the case the name was written in.
TEST_F(CentresRankedByCentresTest, CyclitolCentresSetTogether)
{
    const Case cases[] = {
        {"(1R,2R,3S,4S,5S,6S)-cyclohexane-1,2,3,4,5,6-hexaol", "O[C@H]1[C@H](O)[C@H](O)[C@@H](O)[C@H](O)[C@H]1O"},
        {"(1R,2r,3S,4R,5s,6S)-cyclohexane-1,2,3,4,5,6-hexaol", "O[C@H]1[C@H](O)[C@@H](O)[C@H](O)[C@@H](O)[C@H]1O"},
        {"(1R,2r,3S,4R,5r,6S)-cyclohexane-1,2,3,4,5,6-hexaol", "O[C@H]1[C@H](O)[C@@H](O)[C@@H](O)[C@H](O)[C@H]1O"},
        {"(1R,2R,3S,4R,5S,6S)-cyclohexane-1,2,3,4,5,6-hexaol", "O[C@H]1[C@H](O)[C@H](O)[C@@H](O)[C@@H](O)[C@H]1O"},
        {"(1R,2R,3r,4S,5S)-cyclopentane-1,2,3,4,5-pentaol", "O[C@@H]1[C@H](O)[C@H](O)[C@H](O)[C@H]1O"},
        {"(1R,2S,3S,4S,5R,6S)-4,6-bis(benzyloxy)cyclohexane-1,2,3,5-tetraol",
         "O[C@H]1[C@@H](O)[C@H](OCc2ccccc2)[C@@H](O)[C@@H](OCc2ccccc2)[C@H]1O"},
        // A parent whose centres are ranked through its group's: given again once the group's are set.
        {"(1R,2R,3R,4S,5S,6r)-6-(((1S,2R,4R,5R,6S)-2,3,4,5,6-pentahydroxycyclohexyl)oxy)cyclohexane-1,2,3,4,5-pentaol",
         "OC1[C@@H](O)[C@@H](O)[C@H](O)[C@@H](O[C@H]2[C@H](O)[C@H](O)[C@@H](O)[C@H](O)[C@@H]2O)[C@@H]1O"},
        // Two centres left open.
        {"(1R,2R,3S,4S)-cyclohexane-1,2,3,4,5,6-hexaol", "OC1C(O)[C@H](O)[C@H](O)[C@H](O)[C@@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// None of the centres is one until the others are set: a spiro atom between two rings alike
// but for their ends, and the ends themselves. All were dropped with a caution; they are set
// together, the choices that fit all making one compound.
TEST_F(CentresRankedByCentresTest, SpiroAtomAndRingEndsSetTogether)
{
    const Case cases[] = {
        {"(2R,4s,6R)-spiro[3.3]heptane-2,6-diol", "O[C@H]1C[C@]2(C[C@H](O)C2)C1"},
        {"(3S,6r,9S)-3,9-difluorospiro[5.5]undecane", "F[C@H]1CC[C@]2(CC1)CC[C@H](F)CC2"},
        // With aromatic rings, which the descriptors are first tried on in Kekule form.
        {"(3R,6s,9R)-3,9-diphenylspiro[5.5]undecane", "c1ccc([C@@H]2CC[C@@]3(CC2)CC[C@@H](c2ccccc2)CC3)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
