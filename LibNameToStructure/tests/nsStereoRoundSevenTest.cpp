// Stereo descriptors the structure namer writes in multiplied and salt names that must read back
// with every descriptor: a list of descriptors after an ester's group word with an addition word
// after the anion word, and the descriptors of alike double bonds in multiplied names.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class StereoRoundSevenTest : public nomkit::NameTest<NameToStruct> { };

// "methyl (S,E)-... hydrochloride": the descriptor list of the anion word is split into one
// bracket each, as without the addition word; left as one bracket, the list stood before the
// anion word as unknown words and the counterion merge refused the name.
TEST_F(StereoRoundSevenTest, DescriptorListOfAnEsterBeforeAnAdditionWordIsRead)
{
    const Case cases[] = {
        {"methyl (S,E)-2-amino-3-(4-(4-((4-oxo-2-thioxothiazolidin-5-ylidene)methyl)phenoxy)phenyl)propanoate "
         "hydrochloride",
         "COC(=O)[C@@H](N)Cc1ccc(Oc2ccc(/C=C3/SC(=S)NC3=O)cc2)cc1.Cl"},
        {"methyl (S,Z)-2-amino-3-(4-(4-((4-oxo-2-thioxothiazolidin-5-ylidene)methyl)phenoxy)phenyl)propanoate "
         "hydrochloride",
         "COC(=O)[C@@H](N)Cc1ccc(Oc2ccc(/C=C3\\SC(=S)NC3=O)cc2)cc1.Cl"},
        {"methyl (S,E)-2-aminopent-3-enoate dihydrochloride", "COC(=O)[C@@H](N)/C=C/C.Cl.Cl"},
        {"methyl (R,Z)-2-aminopent-3-enoate hydrochloride hydrate", "COC(=O)[C@H](N)/C=C\\C.Cl.O"},
        // Unchanged: without the addition word, and with located descriptors.
        {"methyl (S,E)-2-aminopent-3-enoate", "COC(=O)[C@@H](N)/C=C/C"},
        {"methyl (2S,3E)-2-aminopent-3-enoate hydrochloride", "COC(=O)[C@@H](N)/C=C/C.Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A located descriptor of a multiplied group with several ylidene ends is held by the end its
// locant names: both had been held by the first end, one bond set twice and the other left open.
// The alike acyl hydrazones of a multiplied hydrazide word keep one descriptor each.
TEST_F(StereoRoundSevenTest, EachYlideneEndOfAMultipliedGroupTakesItsOwnDescriptor)
{
    const Case cases[] = {
        {"1,1'-((1E,3E)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)",
         "CC1(C)C/C(=N\\Nc2ccccc2)C/C(=N/Nc2ccccc2)C1"},
        {"1,1'-((1Z,3Z)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)",
         "CC1(C)C/C(=N/Nc2ccccc2)C/C(=N\\Nc2ccccc2)C1"},
        {"1,1'-((1Z,3E)-5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)",
         "CC1(C)C/C(=N/Nc2ccccc2)C/C(=N/Nc2ccccc2)C1"},
        {"1,1'-((2E,4E)-pentane-2,4-diylidene)bis(2-phenylhydrazine)", "c1ccccc1N/N=C(C)/C/C(C)=N/Nc1ccccc1"},
        {"1,1'-((2E,3E)-butane-2,3-diylidene)bis(2,2-dimethylhydrazine)", "CN(C)/N=C(C)/C(C)=N/N(C)C"},
        {"N'2,N'6-bis((Z)-benzylidene)pyridine-2,6-dicarbohydrazide",
         "O=C(N/N=C\\c1ccccc1)c1cccc(C(=O)N/N=C\\c2ccccc2)n1"},
        {"N'2-((Z)-benzylidene)-N'6-((E)-benzylidene)pyridine-2,6-dicarbohydrazide",
         "O=C(N/N=C\\c1ccccc1)c1cccc(C(=O)N/N=C/c2ccccc2)n1"},
        // Unchanged: the group without descriptors.
        {"1,1'-(5,5-dimethylcyclohexane-1,3-diylidene)bis(2-phenylhydrazine)",
         "CC1(C)CC(=NNc2ccccc2)CC(=NNc2ccccc2)C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
