// Primed locants inside a bracketed group name the atoms of that group's own ring: the group's
// locants are primed before the merges, so that "4'-chloro" finds its atom there.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class PrimedLocantsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(PrimedLocantsTest, PrimedLocantsOfABracketedGroupNameItsRing)
{
    const Case cases[] = {
        {"2-(4'-chlorophenyl)ethanol", "OCCc1ccc(Cl)cc1"},
        {"1-(2'-hydroxyphenyl)ethanone", "CC(=O)c1ccccc1O"},
        {"3-(3',4'-dihydroxyphenyl)propanoic acid", "OC(=O)CCc1ccc(O)c(O)c1"},
        {"4-(4'-nitrophenyl)butanoic acid", "OC(=O)CCCc1ccc(cc1)[N+]([O-])=O"},
        {"N-(4'-chlorophenyl)acetamide", "CC(=O)Nc1ccc(Cl)cc1"},
        // Names whose primes other passes read keep their readings.
        {"4'-chloroacetophenone", "CC(=O)c1ccc(Cl)cc1"},
        {"4'-methylbiphenyl-4-carboxylic acid", "Cc1ccc(cc1)-c1ccc(cc1)C(O)=O"},
        {"N,N'-dimethylurea", "CNC(=O)NC"},
        {"2,2'-oxydiethanol", "OCCOCCO"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A word that letters its own nitrogens with primes is not primed again: a locant with more
// primes than it has names none of its atoms.
TEST_F(PrimedLocantsTest, ExtraPrimesOnALetteredWordAreRefused)
{
    for (const char* name : {"N''-phenylacetohydrazide", "N''-methylethanimidamide"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
