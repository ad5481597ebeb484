// Ester names that give each group word its own locant before the anion word: each group goes to
// the acid group its number names, and a number that names no acid group is refused by name.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class LocatedEstersTest : public nomkit::NameTest<NameToStruct> { };

// These had been refused as group words without a class word: the chunk step had bonded the
// later word to the first free site alone, whatever its number said.
TEST_F(LocatedEstersTest, EachLocatedGroupWordTakesTheAcidGroupAtItsLocant)
{
    const ChoiceCase cases[] = {
        {"1-ethyl 4-methyl butanedioate", "CCOC(=O)CCC(=O)OC", false},
        {"1-ethyl 4-methyl succinate", "CCOC(=O)CCC(=O)OC", false},
        // The number tells the two acid groups apart.
        {"1-ethyl 4-methyl 2-methylbutanedioate", "CCOC(=O)C(C)CC(=O)OC", false},
        {"4-ethyl 1-methyl 2-methylbutanedioate", "COC(=O)C(C)CC(=O)OCC", false},
        // Acid groups on a chain or ring atom: the number is the atom's, the third group stays acid.
        {"1-ethyl 3-methyl propane-1,2,3-tricarboxylate", "CCOC(=O)CC(C(=O)O)CC(=O)OC", false},
        {"2-ethyl 1-methyl benzene-1,2-dicarboxylate", "CCOC(=O)c1ccccc1C(=O)OC", false},
        {"1-tert-butyl 2-methyl pyrrolidine-1,2-dicarboxylate", "CC(C)(C)OC(=O)N1CCCC1C(=O)OC", false},
        // A descriptor before the first word names the anion's centre.
        {"(R)-1-ethyl 4-methyl 2-hydroxybutanedioate", "CCOC(=O)[C@H](O)CC(=O)OC", false},
        {"(S)-1-ethyl 4-methyl 2-hydroxybutanedioate", "CCOC(=O)[C@@H](O)CC(=O)OC", false},
        // A counted word takes one acid group per locant; two at one atom take both there.
        {"1,1-diethyl 3-methyl propane-1,1,3-tricarboxylate", "CCOC(=O)C(CCC(=O)OC)C(=O)OCC", false},
        {"3-ethyl 1,1-dimethyl propane-1,1,3-tricarboxylate", "COC(=O)C(CCC(=O)OCC)C(=O)OC", false},
        {"1,4-diethyl 2-methyl butane-1,2,4-tricarboxylate", "CCOC(=O)CC(C(=O)OC)CCC(=O)OCC", false},
        {"1,1-bis(2-chloroethyl) 3-methyl propane-1,1,3-tricarboxylate", "ClCCOC(=O)C(CCC(=O)OC)C(=O)OCCCl", false},
        // A counted word may be the only one: its numbers still choose the acid groups.
        {"1,4-dimethyl terephthalate", "COC(=O)c1ccc(C(=O)OC)cc1", false},
        {"1,4-dimethyl succinate", "COC(=O)CCC(=O)OC", false},
        {"1,2-dimethyl phthalate", "COC(=O)c1ccccc1C(=O)OC", false},
        {"1,4-bis(2-chloroethyl) terephthalate", "ClCCOC(=O)c1ccc(C(=O)OCCCl)cc1", false},
        {"(R)-1,4-dimethyl 2-hydroxybutanedioate", "COC(=O)[C@H](O)CC(=O)OC", false},
        {"1,2-dimethyl propane-1,2,3-tricarboxylate", "COC(=O)CC(C(=O)OC)CC(=O)O", false},
        // Unchanged: the words without numbers.
        {"ethyl methyl butanedioate", "CCOC(=O)CCC(=O)OC", false},
        {"diethyl butanedioate", "CCOC(=O)CCC(=O)OCC", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
}

// One located word before the anion of a half ester, its hydrogen word naming the acid group
// left: the word takes the acid group at its locant, the other stays acid (or the anion after a
// cation).
TEST_F(LocatedEstersTest, OneLocatedWordOfAHalfEsterTakesTheAcidGroupAtItsLocant)
{
    const ChoiceCase cases[] = {
        {"4-methyl hydrogen 2-methylbutanedioate", "COC(=O)CC(C)C(=O)O", false},
        {"1-methyl hydrogen 2-methylbutanedioate", "COC(=O)C(C)CC(=O)O", false},
        {"4-methyl hydrogen L-aspartate", "COC(=O)C[C@H](N)C(=O)O", false},
        {"1-methyl hydrogen L-aspartate", "COC(=O)[C@@H](N)CC(=O)O", false},
        {"5-benzyl hydrogen N-(tert-butoxycarbonyl)-L-glutamate", "CC(C)(C)OC(=O)N[C@@H](CCC(=O)OCc1ccccc1)C(=O)O",
         false},
        {"1-ethyl hydrogen N-acetyl-D-glutamate", "CCOC(=O)[C@@H](CCC(=O)O)NC(C)=O", false},
        {"sodium 4-methyl L-aspartate", "COC(=O)C[C@H](N)C(=O)[O-].[Na+]", false},
    };
    CheckChoices(std::begin(cases), std::end(cases));
    ExpectRefusedNaming("3-methyl hydrogen 2-methylbutanedioate", "Ester locant \"3\" names no acid group");
}

TEST_F(LocatedEstersTest, ALocantThatNamesNoAcidGroupIsRefused)
{
    ExpectRefusedNaming("3-ethyl 1-methyl butanedioate", "Ester locant \"3\" names no acid group");
    ExpectRefusedNaming("2-ethyl 1-methyl butanedioate", "Ester locant \"2\" names no acid group");
    ExpectRefusedNaming("1-ethyl 1-methyl butanedioate", "Ester locant \"1\" names no acid group");
    ExpectRefusedNaming("1-ethyl 5-methyl benzene-1,2-dicarboxylate", "Ester locant \"5\"");
    // A counted word needs one locant per group, each naming an open acid group.
    ExpectRefusedNaming("3,3-diethyl 1-methyl propane-1,1,3-tricarboxylate", "Ester locant \"3\" names no acid group");
    ExpectRefusedNaming("1,1,3-diethyl 3-methyl propane-1,1,3-tricarboxylate", "Ester locants do not match");
    ExpectRefusedNaming("1-diethyl 3-methyl propane-1,1,3-tricarboxylate", "Ester locants do not match");
    ExpectRefusedNaming("1,3-dimethyl phthalate", "Ester locant \"3\" names no acid group");
    ExpectRefusedNaming("1,1-dimethyl succinate", "Ester locant \"1\" names no acid group");
    ExpectRefusedNaming("1,2,4-trimethyl succinate", "Too many ester groups");
}

}  // namespace
