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

}  // namespace
