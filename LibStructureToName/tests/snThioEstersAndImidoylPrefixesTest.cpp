// Alike thioesters of one acid on one multivalent group, named as its multiplied ester with the
// letters of the sulfur atoms that carry the group; imidic, imidothioic and dithiocarbonic esters
// beside the carboxylic acid that outranks them, cited as its prefixes.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNThioEstersAndImidoylPrefixesTest : public snkit::AssembledNames { };

TEST_F(SNThioEstersAndImidoylPrefixesTest, AlikeThioestersOnOneGroupAreItsMultipliedEster)
{
    // S-esters of a monothio acid cite one primed letter for each sulfur; a dithio acid's esters
    // have no choice of atom and cite none.
    const Case cases[] = {
        {"CC(=O)SCCSC(C)=O", "<i>S</i>,<i>S</i>'-(ethane-1,2-diyl) diethanethioate"},
        {"CC(=O)Sc1ccc(SC(C)=O)c(C)c1", "<i>S</i>,<i>S</i>'-(2-methyl-1,4-phenylene) diethanethioate"},
        {"CC(=S)SCC(C)(C)CSC(C)=S", "2,2-dimethylpropane-1,3-diyl diethanedithioate"},
        {"O=C(SCCCSC(=O)c1ccccc1)c1ccccc1", "<i>S</i>,<i>S</i>'-(propane-1,3-diyl) dibenzenecarbothioate"},
        {"CC(=O)SC1C(SC(C)=O)[C@H]2OC[C@H](O2)C1SC(C)=O",
         "<i>S</i>,<i>S</i>',<i>S</i>''-((1<i>S</i>,5<i>S</i>)-6,8-dioxabicyclo[3.2.1]octane-2,3,4-triyl) "
         "triethanethioate"},
    };
    ExpectNamesReadBack(cases);
    // Beside a carboxylic acid, which outranks them, and as anions they take other names; unlike
    // acids would need a choice of ester: all refused.
    for (const char* smiles : {"CC(=S)SCC(SC(C)=S)C(=O)O", "CC(=O)SCCSC(=O)CC", "CC(=O)[S-].CC(=O)[S-]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

}  // namespace
