// Ester group words beside another word, one of them on several acid groups that no symmetry of
// the acid joins: each word cites the locants of its acid groups, a counted word all of them.

#include "snTestKit.h"

namespace {

class SNLocatedEsterCountsTest : public snkit::AssembledNames { };

TEST_F(SNLocatedEsterCountsTest, ACountedWordCitesTheLocantsOfAllItsAcidGroups)
{
    const snkit::NameCase cases[] = {
        // Two groups on one acid carbon take its number twice.
        {"CCOC(=O)C(CCC(=O)OC)C(=O)OCC", "1,1-diethyl 3-methyl propane-1,1,3-tricarboxylate"},
        {"COC(=O)C(CCC(=O)OCC)C(=O)OC", "3-ethyl 1,1-dimethyl propane-1,1,3-tricarboxylate"},
        {"CCOC(=O)CC(C(=O)OC)CCC(=O)OCC", "1,4-diethyl 2-methyl butane-1,2,4-tricarboxylate"},
        {"CCOC(=O)CC(C(=O)OCC)CCC(=O)OC", "1,2-diethyl 4-methyl butane-1,2,4-tricarboxylate"},
        // Enclosed words take "bis"; an italic prefix takes a hyphen, as in "di-<i>tert</i>-butyl
        // succinate".
        {"ClCCOC(=O)C(CCC(=O)OC)C(=O)OCCCl", "1,1-bis(2-chloroethyl) 3-methyl propane-1,1,3-tricarboxylate"},
        {"CC(C)(C)OC(=O)C(CC(=O)OC)C(=O)OC(C)(C)C", "1,1-di-<i>tert</i>-butyl 2-methyl ethane-1,1,2-tricarboxylate"},
        // Unchanged: one word each, one word alone, and two groups on one phosphorus.
        {"CCOC(=O)CCC(=O)OC", "ethyl methyl succinate"},
        {"CCOC(=O)C(CCC(=O)OCC)C(=O)OCC", "triethyl propane-1,1,3-tricarboxylate"},
        {"Clc1ccccc1OP(=O)(Oc1ccccc1)Oc1ccccc1", "2-chlorophenyl diphenyl phosphate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
