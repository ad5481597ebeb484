// Fusion prefixes of small rings: the four- and three-membered rings that state their
// heteroatoms ("azeto", "[1,2]diazeto", "oxeto", "thieto", "azirino", "oxireno", "thiireno"),
// and quinoline's contracted "quino".
#include "NameToStruct.h"
#include "nomManager.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class FusionPrefixesRoundFiveTest : public nomkit::NameTest<nomManager> { };

TEST_F(FusionPrefixesRoundFiveTest, FourAndThreeMemberedRingsAsFusionPrefixes)
{
    const Case cases[] = {
        {"methyl (S)-8-chloro-9-oxo-9,11,12,12a-tetrahydroazeto[1,2-a]benzo[e]imidazo[5,1-c][1,4]diazepine-1-"
         "carboxylate",
         "COC(=O)c1ncn2c1[C@@H]1CCN1C(=O)c1c(Cl)cccc1-2"},
        {"1,2-dihydroazeto[1,2-a]benzo[d]imidazole", "C1Cn2c1nc1ccccc12"},
        {"1,8a-dihydroazeto[1,2-a]indol-8(2H)-one", "O=C1c2ccccc2N2CCC12"},
        {"1,2-dihydro-8H-[1,2]diazeto[1,2-a]indazol-8-one", "C1CN2N1C(=O)c1ccccc12"},
        {"2H-oxeto[2,3-b]quinoline", "C1Oc2nc3ccccc3cc21"},
        {"1H-oxeto[3,2-f]quinoline", "C1Oc2ccc3ncccc3c21"},
        {"2H-thieto[2,3-b]quinoline", "C1Sc2nc3ccccc3cc21"},
        // Three-membered: "irino" after a nitrogen, "ireno" after oxygen and sulfur.
        {"1a,7b-dihydro-1H-azirino[2,3-f]isoquinoline", "C12NC1c1ccncc1C=C2"},
        {"1a,7b-dihydrooxireno[2,3-h]quinoline", "C12OC1c1ncccc1C=C2"},
        {"1a,7b-dihydrothiireno[2,3-f]isoquinoline", "C12SC1c1ccncc1C=C2"},
        // Without hydro prefixes the system is mancude.
        {"1H-azirino[2,3-c]pyridine", "c1cncc2Nc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Quinoline as a fusion prefix by its contracted form.
TEST_F(FusionPrefixesRoundFiveTest, QuinoAsTheContractedQuinolinePrefix)
{
    const Case cases[] = {
        {"2,3,9,10-tetramethoxy-12,13-dihydro-11bH-quino[1,2-c]quinazolin-6-amine",
         "N41C(CCc2c1cc(c(c2)OC)OC)c3c(cc(c(c3)OC)OC)N=C4N"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
