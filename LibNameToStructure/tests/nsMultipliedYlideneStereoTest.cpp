// A descriptor inside a multiplied group whose copies are ylidene ends: each copy's descriptor
// is held by its own end, so that every double bond the ends form takes it.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class MultipliedYlideneStereoTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(MultipliedYlideneStereoTest, EachCopyOfAMultipliedYlideneEndTakesTheDescriptor)
{
    const Case cases[] = {
        {"5,5'-(1,4-phenylenebis((Z)-methanylylidene))bis(2-thioxothiazolidin-4-one)",
         "O=C1NC(=S)S/C1=C\\c1ccc(cc1)/C=C1\\SC(=S)NC1=O"},
        {"5,5'-(1,4-phenylenebis((E)-methanylylidene))bis(2-thioxothiazolidin-4-one)",
         "O=C1NC(=S)S/C1=C/c1ccc(cc1)/C=C1/SC(=S)NC1=O"},
        {"5,5'-(1,3-phenylenebis((Z)-methanylylidene))bis(1,3-thiazolidine-2,4-dione)",
         "O=C1NC(=O)S/C1=C\\c1cccc(c1)/C=C1\\SC(=O)NC1=O"},
        // Unchanged: the inner bonds of a multiplied group, and one end located.
        {"2,2'-(hydrazine-1,2-diylidenebis((Z)-methanylylidene))diphenol", "Oc1ccccc1/C=N\\N=C/c1ccccc1O"},
        {"2,2'-(1,4-phenylenebis((Z)-azanylylidenemethanylylidene))diphenol",
         "Oc1ccccc1/C=N\\c1ccc(cc1)/N=C\\c1ccccc1O"},
        {"(2E,6E)-2,6-dibenzylidenecyclohexan-1-one", "O=C1/C(=C/c2ccccc2)CCC/C1=C\\c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
