// Conjunctive names: a ring parent and a chain compound in one word, the ring on the chain's far
// end from its principal group.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class ConjunctiveTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(ConjunctiveTest, RingTakesTheChainAtItsFarEnd)
{
    const Case cases[] = {
        {"benzeneacetic acid", "OC(=O)Cc1ccccc1"},
        {"benzenepropanoic acid", "OC(=O)CCc1ccccc1"},
        {"cyclohexanemethanol", "OCC1CCCCC1"},
        {"cyclohexaneacetic acid", "OC(=O)CC1CCCCC1"},
        {"benzenemethanamine", "NCc1ccccc1"},
        // The next word begins with the letter the ring stem takes up.
        {"benzeneethanamine", "NCCc1ccccc1"},
        {"benzeneethanol", "OCCc1ccccc1"},
        {"benzeneacetonitrile", "N#CCc1ccccc1"},
        // Locants before the ring or after it place the chain.
        {"2-naphthaleneacetic acid", "OC(=O)Cc1ccc2ccccc2c1"},
        {"1H-indole-3-acetic acid", "OC(=O)Cc1c[nH]c2ccccc12"},
        {"pyridine-3-methanol", "OCc1cccnc1"},
        {"3-pyridinemethanol", "OCc1cccnc1"},
        {"2-thiopheneacetic acid", "OC(=O)Cc1cccs1"},
        // A ring with groups numbers from the chain.
        {"4-chlorobenzeneacetic acid", "OC(=O)Cc1ccc(Cl)cc1"},
        // One chain per count.
        {"1,4-benzenedimethanol", "OCc1ccc(CO)cc1"},
        {"benzene-1,4-dimethanol", "OCc1ccc(CO)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ConjunctiveTest, GreekLocantsCountAlongTheChainFromItsGroup)
{
    const Case cases[] = {
        // Alpha is next to the principal group; an acid carbon is the group itself.
        {"alpha-methylbenzeneacetic acid", "CC(C(O)=O)c1ccccc1"},
        {"alpha-hydroxybenzeneacetic acid", "OC(C(O)=O)c1ccccc1"},
        {"6-methoxy-alpha-methyl-2-naphthaleneacetic acid", "COc1ccc2cc(ccc2c1)C(C)C(O)=O"},
        {"alpha-methylbenzeneethanamine", "CC(N)Cc1ccccc1"},
        {"alpha,alpha-dimethylbenzeneethanamine", "CC(C)(N)Cc1ccccc1"},
        {"beta-methylbenzeneethanol", "CC(CO)c1ccccc1"},
        {"alpha-methylbenzenemethanol", "CC(O)c1ccccc1"},
        // N is the chain's nitrogen, also when the ring has one of its own.
        {"N-methylbenzenemethanamine", "CNCc1ccccc1"},
        {"N,N-dimethylbenzenemethanamine", "CN(C)Cc1ccccc1"},
        {"N,alpha-dimethylbenzeneethanamine", "CNC(C)Cc1ccccc1"},
        {"N-methylbenzeneacetamide", "CNC(=O)Cc1ccccc1"},
        {"N-ethyl-1H-indole-3-ethanamine", "CCNCCc1c[nH]c2ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
    // Propanoic acid's chain has no gamma carbon.
    EXPECT_EQ(Smiles("gamma-methylbenzenepropanoic acid").substr(0, 1), "!");
}

TEST_F(ConjunctiveTest, AnionsEstersAndSaltsOfConjunctiveAcids)
{
    const Case cases[] = {
        {"methyl cyclohexaneacetate", "COC(=O)CC1CCCCC1"},
        {"ethyl 1H-indole-3-acetate", "CCOC(=O)Cc1c[nH]c2ccccc12"},
        {"sodium benzeneacetate", "[O-]C(=O)Cc1ccccc1.[Na+]"},
        {"benzeneacetic acid ethyl ester", "CCOC(=O)Cc1ccccc1"},
        // The ring's own groups stay on the ring.
        {"methyl 4-chlorobenzeneacetate", "COC(=O)Cc1ccc(Cl)cc1"},
        {"ethyl 3,4-dimethoxybenzeneacetate", "CCOC(=O)Cc1ccc(OC)c(OC)c1"},
        // A one-carbon acid anion stays on the ring itself.
        {"methyl benzenesulfonate", "COS(=O)(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(ConjunctiveTest, ChoicesAndLocantsThatDoNotFit)
{
    bool ambiguous = false;
    EXPECT_EQ(Smiles("benzeneacetic acid", &ambiguous), Expected("OC(=O)Cc1ccccc1"));
    EXPECT_FALSE(ambiguous);
    // Naphthalene's places differ: a chain without a locant is a reported choice.
    EXPECT_NE(Smiles("naphthaleneacetic acid", &ambiguous).substr(0, 1), "!");
    EXPECT_TRUE(ambiguous);
    EXPECT_NE(Smiles("benzenedimethanol", &ambiguous).substr(0, 1), "!");
    EXPECT_TRUE(ambiguous);
    // Every carbon taken: no choice was made.
    EXPECT_EQ(Smiles("benzenehexamethanol", &ambiguous), Expected("OCc1c(CO)c(CO)c(CO)c(CO)c1CO"));
    EXPECT_FALSE(ambiguous);
    // A ring nitrogen, too few locants for the count, two chains on one atom, a spaced word.
    for (const char* name : {"pyridine-1-methanol", "1-benzenedimethanol", "1,1-benzenedimethanol", "benzene methanol"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
