// Counted fusion prefixes with one numbered group per copy, and the prefix forms of retained
// polycyclic parents.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class CountedFusionPrefixTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(CountedFusionPrefixTest, EachCopyFusesOntoTheSideItsGroupNames)
{
    const Case cases[] = {
        // The three dinaphthofurans differ only in the groups of the descriptor.
        {"dinaphtho[2,1-b:1',2'-d]furan", "c1ccc2c(c1)ccc1oc3ccc4ccccc4c3c21"},
        {"dinaphtho[2,1-b:2',3'-d]furan", "c1ccc2c(c1)ccc1oc3cc4ccccc4cc3c21"},
        {"dinaphtho[1,2-b:2',1'-d]thiophene", "c1ccc2c(c1)ccc1c2sc2c1ccc1ccccc12"},
        {"dithieno[3,2-b:2',3'-d]thiophene", "c1cc2sc3ccsc3c2s1"},
        {"diacenaphthyleno[1,2-b:1',2'-d]thiophene", "c1cc2c3c(cccc3c1)-c1sc3c(c-21)-c1cccc2cccc-3c12"},
        // The fused system is numbered as a whole for the name's own locants.
        {"dinaphtho[2,1-b:2',3'-d]furan-8,13-dione", "O=C1c2ccccc2C(=O)c2c1oc1ccc3ccccc3c21"},
        {"12-nitrodinaphtho[2,1-b:2',3'-d]furan-8,13-dione",
         "[O-][N+](=O)C1=CC=CC2=C1C(=O)C3=C(OC4=C3C5=CC=CC=C5C=C4)C2=O"},
    };
    Check(std::begin(cases), std::end(cases));
    // One group for two copies, two copies on one side, or no descriptor at all, is no fusion.
    for (const char* name : {"dinaphtho[2,1-b]furan", "dinaphtho[2,1-b:1',2'-b]furan", "dinaphtho[]furan-8,13-dione"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

// A prefix whose name would run into the next word, or that begins with its heteroatom locants,
// is counted with "bis" and brackets; read as the prefix alone, it had fused onto nothing.
TEST_F(CountedFusionPrefixTest, BracketedPrefixesCountedWithBis)
{
    const Case cases[] = {
        {"bis(thiazolo)[4,5-b:5',4'-e]pyridine-2,6-diamine", "Nc1nc2nc3nc(N)sc3cc2s1"},
        {"bis([1,3]thiazolo)[4,5-b:5',4'-e]pyridine", "c1nc2nc3ncsc3cc2s1"},
        {"bis(oxazolo)[4,5-b:5',4'-e]pyridine", "c1nc2nc3ncoc3cc2o1"},
        {"(4Z,9Z)-bis([1,2,5]oxadiazolo)[3,4-c:3',4'-g][1,2,5,6]tetraazocine", "N1=N\\c2nonc2/N=N\\c2nonc2/1"},
        // Unchanged: the counted base component, and a counted group in brackets.
        {"benzo[1,2-d:5,4-d']bis(oxazole)", "c1nc2cc3ncoc3cc2o1"},
        {"bis(2-chloroethyl) ether", "ClCCOCCCl"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(CountedFusionPrefixTest, RetainedParentsAsFusionPrefixes)
{
    const Case cases[] = {
        {"phenanthro[9,10-b]furan", "c1ccc2c(c1)c1ccoc1c1ccccc21"},
        {"1H-phenanthro[9,10-d]imidazole", "c1ccc2c(c1)c1[nH]cnc1c1ccccc21"},
        {"acenaphtho[1,2-b]quinoxaline", "c1ccc2nc3c(nc2c1)-c1cccc2cccc-3c12"},
        {"acenaphthyleno[1,2-b]pyrazine", "c1cc2cccc3c2c(c1)c1nccnc13"},
        {"phthalazino[2,3-b]phthalazine-5,7,12,14-tetraone", "O=C1N2N(C(=O)c3ccccc13)C(=O)c1ccccc1C2=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
