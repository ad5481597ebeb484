// Counts of nineteen and twenty before groups and hydro prefixes.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class LargeCountsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(LargeCountsTest, NineteenAndTwentyCountGroupsWithoutTakingTheChainStems)
{
    const Case cases[] = {
        {"nonadecafluorodecanoic acid", "OC(=O)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)C(F)(F)F"},
        {"3a-(hydroxymethyl)-5a,5b,8,8,11a-pentamethyl-1-(prop-1-en-2-yl)icosahydro-1H-cyclopenta[a]chrysen-9-ol",
         "CC(=C)C1CCC2(CO)CCC3(C)C(CCC4C5(C)CCC(O)C(C)(C)C5CCC34C)C12"},
        // The stems of the same letters stay chains.
        {"icosanoic acid", "CCCCCCCCCCCCCCCCCCCC(O)=O"},
        {"icosa-5,8,11,14-tetraenoic acid", "CCCCCC=CCC=CCC=CCC=CCCCC(O)=O"},
        {"nonadecane", "CCCCCCCCCCCCCCCCCCC"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
