// The lower-case "o" of a name is ortho as well as the oxygen locant.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class OrthoLocantTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(OrthoLocantTest, OrthoMetaParaOnPhenylAndPhenol)
{
    const Case cases[] = {
        {"o-nitrophenol", "Oc1ccccc1[N+]([O-])=O"},
        {"p-aminophenol", "Nc1ccc(O)cc1"},
        {"o-chlorophenyl acetate", "CC(=O)Oc1ccccc1Cl"},
        {"p-chlorophenyl acetate", "CC(=O)Oc1ccc(Cl)cc1"},
        {"o-methoxyphenyl acetate", "COc1ccccc1OC(C)=O"},
        {"N-(o-chlorophenyl)acetamide", "CC(=O)Nc1ccccc1Cl"},
        {"o-chlorophenylacetic acid", "OC(=O)Cc1ccccc1Cl"},
        // The oxygen locant still takes carbon groups.
        {"O-methylhydroxylamine", "CON"},
        {"O-phenylhydroxylamine", "NOc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(OrthoLocantTest, NoHalogenNitrogenOrOxygenGroupOnAnOxygenByO)
{
    // These have no ortho reading here: read as the oxygen locant they gave a hypochlorite ester
    // or a peroxide.
    for (const char* name : {"o-chlorobenzoic acid", "o-chlorobenzyl alcohol"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
