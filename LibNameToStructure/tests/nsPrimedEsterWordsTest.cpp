// Located ester words whose numbers are primed: the acid group of a spiro union's or ring
// assembly's second part ("3'-ethyl 3-methyl spiro[cyclohexane-1,1'-indene]-3,3'-dicarboxylate").
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class PrimedEsterWordsTest : public nomkit::NameTest<NameToStruct> { };

// These had not been read: a primed number was not taken for an ester word's locant, so the
// words were left without the class word that joins them.
TEST_F(PrimedEsterWordsTest, APrimedWordTakesTheAcidGroupOfThePrimedPart)
{
    const Case cases[] = {
        {"3'-ethyl 3-methyl spiro[cyclohexane-1,1'-indene]-3,3'-dicarboxylate",
         "COC(=O)C1CCCC2(C1)C=C(C(=O)OCC)c1ccccc12"},
        {"3-ethyl 3'-methyl spiro[cyclohexane-1,1'-indene]-3,3'-dicarboxylate",
         "CCOC(=O)C1CCCC2(C1)C=C(C(=O)OC)c1ccccc12"},
        {"2'-ethyl 2-methyl [1,1'-biphenyl]-2,2'-dicarboxylate", "COC(=O)c1ccccc1-c1ccccc1C(=O)OCC"},
        {"2-ethyl 2'-methyl [1,1'-biphenyl]-2,2'-dicarboxylate", "CCOC(=O)c1ccccc1-c1ccccc1C(=O)OC"},
        {"4'-ethyl 2-methyl [1,1'-biphenyl]-2,4'-dicarboxylate", "COC(=O)c1ccccc1-c1ccc(C(=O)OCC)cc1"},
        {"2-ethyl 4'-methyl [1,1'-biphenyl]-2,4'-dicarboxylate", "CCOC(=O)c1ccccc1-c1ccc(C(=O)OC)cc1"},
        // A counted word may mix plain and primed numbers.
        {"2,2'-diethyl 4-methyl [1,1'-biphenyl]-2,2',4-tricarboxylate", "CCOC(=O)c1cc(C(=O)OC)ccc1-c1ccccc1C(=O)OCC"},
        {"4,4'-dimethyl [1,1'-biphenyl]-4,4'-dicarboxylate", "COC(=O)c1ccc(-c2ccc(C(=O)OC)cc2)cc1"},
        // Unprimed words are read as before.
        {"1-ethyl 4-methyl butanedioate", "CCOC(=O)CCC(=O)OC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(PrimedEsterWordsTest, APrimedLocantThatNamesNoAcidGroupIsRefused)
{
    ExpectRefusedNaming("4'-ethyl 2-methyl [1,1'-biphenyl]-2,2'-dicarboxylate",
                        "Ester locant \"4'\" names no acid group");
    ExpectRefusedNaming("2''-ethyl 2-methyl [1,1'-biphenyl]-2,2'-dicarboxylate", "Ester locant \"2''\"");
    ExpectRefusedNaming("2-ethyl 2-methyl [1,1'-biphenyl]-2,2'-dicarboxylate",
                        "Ester locant \"2\" names no acid group");
    // The ring atoms that join the assembly bear no acid group.
    ExpectRefusedNaming("1-ethyl 1'-methyl [1,1'-biphenyl]-2,2'-dicarboxylate", "names no acid group");
}

}  // namespace
