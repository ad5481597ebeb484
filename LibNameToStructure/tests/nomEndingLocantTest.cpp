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

// The parent's ene ending and its locants may stand between the parent and the ending's locants:
// the hydro words are applied first there too, so a doubled ending or one on the ring nitrogen
// finds its hydrogens ("No such locant: 3'" had been raised).
TEST_F(EndingLocantTest, HydroWordsComeFirstPastTheParentsEneEnding)
{
    const Case cases[] = {
        {"2',3'-dihydrospiro[cyclopentane-1,1'-inden]-3-ene-3',3'-dicarbonitrile", "N#CC1(C#N)CC2(CC=CC2)c2ccccc21"},
        {"2',3'-dihydrospiro[cyclopentane-1,1'-inden]-3-ene-3',3'-dicarboxylic acid",
         "OC(=O)C1(C(O)=O)CC2(CC=CC2)c2ccccc21"},
        {"2',3'-dihydro-1'H-spiro[cyclopentane-1,4'-quinolin]-2-ene-1'-carboxylic acid",
         "OC(=O)N1CCC2(C=CCC2)c2ccccc21"},
        {"2',3'-dihydro-1'H-spiro[cyclopentane-1,4'-quinolin]-2-ene-1'-carbonitrile", "N#CN1CCC2(C=CCC2)c2ccccc21"},
        // As before: a single ending, and the same parent without the ene ending.
        {"2',3'-dihydrospiro[cyclopentane-1,1'-inden]-3-ene-3'-carbonitrile", "N#CC1CC2(CC=CC2)c2ccccc21"},
        {"2',3'-dihydrospiro[cyclopentane-1,1'-indene]-3',3'-dicarbonitrile", "N#CC1(C#N)CC2(CCCC2)c2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
