// Ureas, guanidines and other C=N groups: the multiplied italic group words, heteroaryl ureas
// and guanidines, and the C=N and N=N groups named here as the recommendations name them.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNImineAndGuanidineGroupsTest : public snkit::AssembledNames { };

TEST_F(SNImineAndGuanidineGroupsTest, AMultipliedItalicGroupWordKeepsItsHyphen)
{
    // "dio-tolyl" would read as an unknown word: the multiplier is set off from an italic
    // descriptor, and an enclosed group takes "bis".
    const Case cases[] = {
        {"Cc1ccccc1NC(=N)Nc1ccccc1C", "1,3-di-<i>o</i>-tolylguanidine"},
        {"Cc1ccc(NC(=S)Nc2ccc(C)cc2)cc1", "1,3-di-<i>p</i>-tolylthiourea"},
        {"CC(C)(C)NC(=O)NC(C)(C)C", "1,3-di-<i>tert</i>-butylurea"},
        {"Cc1ccc(N(c2ccc(C)cc2)C(=O)c2ccccc2C(=O)O)cc1", "2-(bis(<i>p</i>-tolyl)carbamoyl)benzoic acid"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"Cc1ccccc1NC(=N)Nc1ccccc1C", "Cc1ccc(NC(=S)Nc2ccc(C)cc2)cc1", "CC(C)(C)NC(=O)NC(C)(C)C",
                    "Cc1ccc(N(c2ccc(C)cc2)C(=O)c2ccccc2C(=O)O)cc1"});
}

} // namespace
