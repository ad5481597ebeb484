// A descriptor at locant 1 of a methoxy group that carries two groups ("((1R)-(A)(B)methoxy)"):
// the namer locates it where a nested group holds an open centre. It was discarded, or set on
// the nested ring's atom 1 (the bridgehead nitrogen of an azabicyclooctane).
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class MethoxyCentreLocantTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(MethoxyCentreLocantTest, LocantOneIsTheMethoxyCarbon)
{
    const Case cases[] = {
        {"2-((1R)-phenyl(pyridin-2-yl)methoxy)oxane", "C1(O[C@H](C2=CC=CC=C2)C3=NC=CC=C3)OCCCC1"},
        {"2-((R)-phenyl(pyridin-2-yl)methoxy)oxane", "C1(O[C@H](C2=CC=CC=C2)C3=NC=CC=C3)OCCCC1"},
        {"2-((1R)-((2S)-piperidin-2-yl)(phenyl)methoxy)oxane", "C1(O[C@@H]([C@H]2NCCCC2)C3=CC=CC=C3)OCCCC1"},
        {"2-((1R)-((2S)-1-azabicyclo[2.2.2]octan-2-yl)(phenyl)methoxy)oxane",
         "C1(O[C@@H]([C@H]2N(CC3)CCC3C2)C4=CC=CC=C4)OCCCC1"},
        // Ethoxy had its locants already.
        {"2-((1R)-1-phenylethoxy)oxane", "C[C@H](C1=CC=CC=C1)OC2OCCCC2"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
