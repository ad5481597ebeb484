// Chain selenides take their sulfur analogue's name with the words swapped; where the swap is not
// sure (sulfur beside the selenium, words the reader has no twin for) the refusal stays.

#include "snTestKit.h"

#include <utility>

namespace {

class SNSeleniumAnalogueTest : public snkit::AssembledNames { };

TEST_F(SNSeleniumAnalogueTest, SelanylGroupsAndKeptRefusals)
{
    const std::string refused = snkit::Failure("This structure cannot be named yet: selenium in this chain or group");
    const std::pair<const char*, std::string> cases[] = {
        {"CC[Se]CC", "(ethylselanyl)ethane"},
        {"C[Se]c1ccccc1", "(methylselanyl)benzene"},
        {"C1CCC([Se]C2CCCCC2)CC1", "1,1'-selanediyldicyclohexane"},
        {"C[C@H](O)C[Se]C", "(<i>S</i>)-1-(methylselanyl)propan-2-ol"},
        // Sulfur in the molecule: its words would swap too.
        {"CSc1ccc([Se]C)cc1", refused},
        // Selenols and selenoxides: no twin word is read back.
        {"C[SeH]", refused},
        {"C[Se](=O)c1ccccc1", refused},
    };
    for (const auto& [smiles, name] : cases)
        EXPECT_EQ(Name(smiles), name) << smiles;
}

}  // namespace
