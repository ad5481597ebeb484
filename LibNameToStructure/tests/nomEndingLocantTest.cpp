// A carbon-bringing ending put by its locant on an atom that cannot take it.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class EndingLocantTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(EndingLocantTest, AnEndingNeverMovesOffTheAtomItsLocantNames)
{
    // The fusion carbon has no hydrogen when the ending is built; the ending went to C1.
    for (const char* name :
         {"decahydronaphthalene-4a-carbaldehyde", "naphthalene-4a-carbaldehyde", "propan-2-oic acid"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
    const Case cases[] = {
        {"naphthalene-2-carbaldehyde", "O=Cc1ccc2ccccc2c1"},
        {"benzene-1,2,4-tricarboxylic acid", "OC(=O)c1ccc(C(O)=O)c(C(O)=O)c1"},
        {"9H-fluorene-9-carboxylic acid", "OC(=O)C1c2ccccc2-c2ccccc12"},
        {"hexan-4-olide", "CCC1CCC(=O)O1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
