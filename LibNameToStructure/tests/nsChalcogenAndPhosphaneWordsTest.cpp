// Words of names the namer writes or will write that the reader had refused or misread: linked
// chalcogens between two groups, the heavier chalcogen oxides and tellanyl groups, a cyano group
// on formamide's carbon, and descriptors of a phosphorus centre that holds a hydrogen.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class ChalcogenAndPhosphaneWordsTest : public nomkit::NameTest<NameToStruct> { };

// Two linked chalcogens between the groups named before the word, as a peroxide links two
// oxygens; before only the two stored disulfides had read.
TEST_F(ChalcogenAndPhosphaneWordsTest, LinkedChalcogensBetweenGroups)
{
    const Case cases[] = {
        {"diethyl disulfide", "CCSSCC"},
        {"ethyl methyl disulfide", "CCSSC"},
        {"bis(4-chlorophenyl) disulfide", "Clc1ccc(SSc2ccc(Cl)cc2)cc1"},
        {"dimethyl diselenide", "C[Se][Se]C"},
        {"diphenyl ditelluride", "c1ccccc1[Te][Te]c1ccccc1"},
        {"dimethyl disulfide", "CSSC"},
        // Beside a cation the word is the dianion.
        {"sodium disulfide", "[Na+].[Na+].[S-][S-]"},
        {"carbon disulfide", "S=C=S"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ChalcogenAndPhosphaneWordsTest, HeavierChalcogenOxidesAndTellanylGroups)
{
    const Case cases[] = {
        {"diethyl selenoxide", "CC[Se](=O)CC"}, {"diethyl telluroxide", "CC[Te](=O)CC"},
        {"(ethyltellanyl)ethane", "CC[Te]CC"},  {"(methyltellanyl)benzene", "C[Te]c1ccccc1"},
        {"diethyl sulfoxide", "CCS(=O)CC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The sulfinic amide the namer writes, with its nitrogen's groups and the sulfur's configuration.
TEST_F(ChalcogenAndPhosphaneWordsTest, SulfinicAmides)
{
    const Case cases[] = {
        {"benzenesulfinamide", "NS(=O)c1ccccc1"},
        {"N-methylmethanesulfinamide", "CNS(C)=O"},
        {"N,N-dimethylmethanesulfinamide", "CN(C)S(C)=O"},
        {"chloromethanesulfinamide", "NS(=O)CCl"},
        {"(S)-2-methylpropane-2-sulfinamide", "CC(C)(C)[S@@](N)=O"},
        {"(R)-2-methylpropane-2-sulfinamide", "CC(C)(C)[S@](N)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A cyano group is no chain carbon: on formamide's carbon it makes carbamoyl cyanide, while a
// carbon chain group goes on the nitrogen (on the carbon it would make another amide).
TEST_F(ChalcogenAndPhosphaneWordsTest, CyanoOnFormamidesCarbon)
{
    const Case cases[] = {
        {"cyanoformamide", "NC(=O)C#N"},
        {"N-cyanoformamide", "O=CNC#N"},
        {"2-cyanoacetamide", "NC(=O)CC#N"},
        {"methylformamide", "CNC=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A phosphorus of two bonds and one hydrogen is a centre, its lone pair the fourth ligand: the
// descriptor gives it its configuration, with or without a locant, beside other centres too.
TEST_F(ChalcogenAndPhosphaneWordsTest, PhosphaneCentresThatHoldAHydrogen)
{
    const Case cases[] = {
        {"(R)-methyl(phenyl)phosphane", "C[P@H]c1ccccc1"},
        {"(S)-methyl(phenyl)phosphane", "C[P@@H]c1ccccc1"},
        {"(1R,3S)-3-methylphospholane", "C[C@H]1CC[P@H]C1"},
        {"(1S,3S)-3-methylphospholane", "C[C@H]1CC[P@@H]C1"},
        {"(1R,2R,3R,5R)-1-(bis(trimethylsilyl)methyl)-3,5-di-tert-butyl-1,2,4-triphospholane",
         "CC(C)(C)[C@H]1[P@H][P@](C([Si](C)(C)C)[Si](C)(C)C)[C@H](C(C)(C)C)[PH]1"},
        {"(1R,2S,3R,5R)-1-(bis(trimethylsilyl)methyl)-3,5-di-tert-butyl-1,2,4-triphospholane",
         "CC(C)(C)[C@H]1[P@@H][P@](C([Si](C)(C)C)[Si](C)(C)C)[C@H](C(C)(C)C)[PH]1"},
        // Three bonds as before.
        {"(R)-ethyl(methyl)(phenyl)phosphane", "CC[P@@](C)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
