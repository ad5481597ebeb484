// Class words that build on the word before them: acyloins and chalcogen replacement prefixes.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class NamedClassTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(NamedClassTest, AcyloinsJoinTwoCopiesOfTheirWord)
{
    const Case cases[] = {
        // A ring goes on each end of the CH(OH)-C(=O) unit.
        {"benzoin", "OC(C(=O)c1ccccc1)c1ccccc1"},
        // An acyl stem joins its copies: one keeps the carbonyl, the other is the carbinol.
        {"acetoin", "CC(=O)C(C)O"},
        {"butyroin", "CCCC(O)C(=O)CCC"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("oin").substr(0, 1), "!");
}

TEST_F(NamedClassTest, ChalcogenPrefixesReplaceAnOxygenOfTheWordAfterThem)
{
    const Case cases[] = {
        {"thiourea", "NC(N)=S"},
        {"selenourea", "NC(N)=[Se]"},
        {"thiomorpholine", "C1CSCCN1"},
        {"2H-thiopyran", "C1C=CC=CS1"},
        {"thiophenol", "Sc1ccccc1"},
        {"4-chlorothiophenol", "Sc1ccc(Cl)cc1"},
        // Words that merely begin with the prefix keep their own reading.
        {"thiophene", "c1ccsc1"},
        {"thiophen-2-ol", "Oc1cccs1"},
        {"ethanethiol", "CCS"},
    };
    Check(std::begin(cases), std::end(cases));
    // More replacements than oxygens, a retained acid stem without a locant and a prefix with
    // nothing after it are not read as a made-up structure.
    for (const char* name : {"dithiourea", "thiopropionic acid", "thiobutyramide", "thio"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(NamedClassTest, ThioAfterAGroupLinksItUnlessAnOxygenTakesTheReplacement)
{
    const Case cases[] = {
        // The replacement in the parent wins over reading "methylthio" as one group.
        {"1,3-dimethylthiourea", "CNC(=S)NC"},
        {"N-methylthiourea", "CNC(N)=S"},
        {"tetramethylthiourea", "CN(C)C(=S)N(C)C"},
        // Where no oxygen can take it, the sulfur links the group to the parent.
        {"2-(methylthio)ethanol", "CSCCO"},
        {"2-methylthioethanol", "CSCCO"},
        {"methylthiobenzene", "CSc1ccccc1"},
        {"ethylthiobenzene", "CCSc1ccccc1"},
        {"4-(methylthio)phenol", "CSc1ccc(O)cc1"},
        {"1-methylthio-2-nitrobenzene", "CSc1ccccc1[N+](=O)[O-]"},
        {"bis(methylthio)methane", "CSCSC"},
        {"phenylthioacetic acid", "OC(=O)CSc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
