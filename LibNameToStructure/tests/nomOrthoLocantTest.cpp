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
    // Read as the oxygen locant these gave a hypochlorite ester or a peroxide: benzoic acid,
    // benzoyl, benzyl and aniline count o, m and p from their ring atom 1, so ortho is meant.
    const Case cases[] = {
        {"o-chlorobenzoic acid", "OC(=O)c1ccccc1Cl"},
        {"o-chlorobenzyl alcohol", "OCc1ccccc1Cl"},
        {"p-aminobenzoic acid", "Nc1ccc(cc1)C(O)=O"},
        {"m-chloroperoxybenzoic acid", "OOC(=O)c1cccc(Cl)c1"},
        {"p-nitrobenzoyl chloride", "ClC(=O)c1ccc(cc1)[N+]([O-])=O"},
        {"p-nitrobenzyl bromide", "BrCc1ccc(cc1)[N+]([O-])=O"},
        {"p-chloroaniline", "Nc1ccc(Cl)cc1"},
        {"o-chlorobenzaldehyde", "O=Cc1ccccc1Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An amino acid's side-chain oxygen has no ortho reading: the namer writes "O-amino-D-serine".
// Its acid oxygen stays out of reach of "o-" ("o-chloro-L-phenylalanine" is no hypochlorite).
TEST_F(OrthoLocantTest, AnAminoAcidsSideChainOxygenTakesHeteroatomGroups)
{
    const Case cases[] = {
        {"O-amino-D-serine", "NOC[C@@H](N)C(=O)O"},
        {"O-amino-L-tyrosine", "NOc1ccc(C[C@H](N)C(=O)O)cc1"},
        {"O-nitro-L-serine", "O=[N+]([O-])OC[C@H](N)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("o-chloro-L-phenylalanine").substr(0, 1), "!");
}

}  // namespace
