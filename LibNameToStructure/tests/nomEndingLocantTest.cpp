// A carbon-bringing ending put by its locant on an atom that cannot take it.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class EndingLocantTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(EndingLocantTest, AnEndingNeverMovesOffTheAtomItsLocantNames)
{
    // A fusion carbon that no hydro word gives a hydrogen cannot take the ending; it once went
    // to C1.
    for (const char* name : {"naphthalene-4a-carbaldehyde", "1,2,3,4,5,6,7,8-octahydronaphthalene-4a-carboxylic acid",
                             "propan-2-oic acid"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
    const Case cases[] = {
        // The hydro words before the parent are applied first, so the fusion carbon takes it.
        {"decahydronaphthalene-4a-carbaldehyde", "O=CC12CCCCC1CCCC2"},
        {"1,2,3,4,4a,5,8,8a-octahydronaphthalene-4a-carboxylic acid", "OC(=O)C12CCCCC1CC=CC2"},
        {"hexadecahydro-1H-cyclopenta[a]phenanthrene-10-carbaldehyde", "O=CC12CCCCC1CCC1C2CCC2CCCC12"},
        {"naphthalene-2-carbaldehyde", "O=Cc1ccc2ccccc2c1"},
        {"benzene-1,2,4-tricarboxylic acid", "OC(=O)c1ccc(C(O)=O)c(C(O)=O)c1"},
        // On methane every copy of a carbon-bringing ending goes on the one carbon.
        {"methanetricarboxylic acid", "OC(=O)C(C(O)=O)C(O)=O"},
        {"methanetricarbonitrile", "N#CC(C#N)C#N"},
        {"triethyl methanetricarboxylate", "CCOC(=O)C(C(=O)OCC)C(=O)OCC"},
        {"9H-fluorene-9-carboxylic acid", "OC(=O)C1c2ccccc2-c2ccccc12"},
        {"hexan-4-olide", "CCC1CCC(=O)O1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
