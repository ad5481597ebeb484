// A fused system of three or more rings is numbered on a fresh drawing of its own graph, so the
// numbering does not hang on the order in which the name put its components together: each name
// here was written for the structure beside it, and the drawing the components left behind
// favoured another of two nearly equal orientations (the locants fell on other atoms, or the
// double bonds found no place). Walks that tie on their peripheral fusion atoms take the one that
// gives the interior carbon atom the lower place.
#include "NameToStruct.h"
#include "nomManager.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class FusedOrientationTest : public nomkit::NameTest<nomManager> { };

TEST_F(FusedOrientationTest, NumberingFollowsTheSystemNotTheOrderOfItsComponents)
{
    const Case cases[] = {
        // Five- and seven-membered rings, where the orientations are nearly equal.
        {"3,16-dihydrocyclohepta[7,8]cyclopenta[5,6]naphtho[2,1-h]isoquinoline",
         "C1=CCc2c3c(c4ccc5ccc6ccncc6c5c4c2C=C1)CC=C3"},
        // Peri-fused at a nitrogen: indolizino systems.
        {"3,6,7,14-tetrahydro[1,4]diazepino[6',5':7,8]indolizino[3,2,1-de]quinazoline",
         "C1=Cc2ncnc3c2c(c2n3CCC3=C2N=CCN=C3)C1"},
        {"1,2,3,10-tetrahydropyrrolo[3',2':7,8]indolizino[1,2,3-de][2,6]naphthyridine",
         "C1=NCc2ccnc3c2c1c1c2c(ccn13)CCN2"},
        // Ortho-fused systems of five and six components with a substituent.
        {"9-fluorobenzo[h]isoxazolo[5',4':3,4]quino[6,5-f]quinazoline", "Fc1cccc2c1c1ncncc1c1ccc3ncc4oncc4c3c12"},
        {"5-fluorooxepino[4',5':5,6]thiazolo[4',5':7,8]quino[3,4-c]cinnolin-10-amine",
         "Nc1ccc2nnc3c(F)nc4c5scnc5c5c(c4c3c2c1)C=COC=C5"},
        {"2-methoxy-3,8-dihydroimidazo[4',5':7,8]thieno[2',3':3,4]naphtho[1,2-h]pyrrolo[2,3-f]quinoline",
         "COc1cc2c3ccsc3c3c4ncccc4c4[nH]ccc4c3c2c2nc[nH]c12"},
        // Two walks with the same peripheral fusion atoms: the interior carbon takes 3a1, not 6a1.
        {"4H-cyclopenta[l]acephenanthrylene", "C1=Cc2c(ccc3cc4c5c(cccc5c23)CC=4)=C1"},
        {"8H-cyclopenta[l]acephenanthrylene", "C1=CC2=c3c(cc4c5c(cccc35)C=C4)=CCC2=C1"},
        {"5,9,10,11-tetrahydro-4H-1,3,6-triazacyclopenta[l]acephenanthrylene", "c1nc2c3c(nc4ccc5c(c4c3n1)CCC5)CC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
