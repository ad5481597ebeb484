// Ester groups alike but for their descriptors, on acid groups that the acid's numbering tells
// apart: each group word opens with the locant of its acid group, the numbering open to a choice
// giving the (R) group the lowest locant.

#include "snTestKit.h"

#include <string>

namespace {

class SNStereoLocatedEstersTest : public snkit::AssembledNames { };

TEST_F(SNStereoLocatedEstersTest, GroupsThatDifferByTheirDescriptorsTakeTheLocantsOfTheirAcidGroups)
{
    const snkit::NameCase cases[] = {
        {"C[C@@H](CC)OC(=O)CC(C)C(=O)O[C@H](C)CC",
         "1-((<i>R</i>)-<i>sec</i>-butyl) 4-((<i>S</i>)-<i>sec</i>-butyl) 2-methylbutanedioate"},
        {"C[C@@H](CC)OC(=O)CC(O)C(=O)O[C@H](C)CC",
         "1-((<i>R</i>)-<i>sec</i>-butyl) 4-((<i>S</i>)-<i>sec</i>-butyl) 2-hydroxybutanedioate"},
        {"CCCCCC[C@@H](C)OC(=O)CC(C)(C)C(=O)O[C@@H](C)CCCCCC",
         "1-((<i>S</i>)-octan-2-yl) 4-((<i>R</i>)-octan-2-yl) 2,2-dimethylbutanedioate"},
        {"C[C@@H](CC)OC(=O)c1ccc(C(=O)O[C@H](C)CC)c(C(=O)O[C@H](C)CC)c1",
         "1-((<i>R</i>)-<i>sec</i>-butyl) 2-((<i>R</i>)-<i>sec</i>-butyl) 4-((<i>S</i>)-<i>sec</i>-butyl) "
         "benzene-1,2,4-tricarboxylate"},
        // Other groups take their locants too, enclosed where they have groups of their own.
        {"C[C@@H](CC)OC(=O)CC(CC(=O)O[C@H](C)CC)C(=O)OC",
         "1-((<i>R</i>)-<i>sec</i>-butyl) 3-((<i>S</i>)-<i>sec</i>-butyl) 2-methyl propane-1,2,3-tricarboxylate"},
        {"C[C@@H](CC)OC(=O)CC(CC(=O)O[C@H](C)CC)C(=O)OCO",
         "1-((<i>R</i>)-<i>sec</i>-butyl) 3-((<i>S</i>)-<i>sec</i>-butyl) 2-(hydroxymethyl) "
         "propane-1,2,3-tricarboxylate"},
        // The middle carbon, a centre only through the groups' descriptors, is left open as drawn;
        // of the two ways to number the acid, the (R) group takes 1.
        {"CCCC[C@@H](CC)COC(=O)CC(CC(=O)OC[C@@H](CC)CCCC)C(=O)OC[C@@H](CC)CCCC",
         "1-((<i>R</i>)-2-ethylhexyl) 2-((<i>S</i>)-2-ethylhexyl) 3-((<i>S</i>)-2-ethylhexyl) "
         "propane-1,2,3-tricarboxylate"},
        {"CCCC[C@H](CC)COC(=O)CC(CC(=O)OC[C@@H](CC)CCCC)C(=O)OC[C@H](CC)CCCC",
         "1-((<i>S</i>)-2-ethylhexyl) 2-((<i>R</i>)-2-ethylhexyl) 3-((<i>S</i>)-2-ethylhexyl) "
         "propane-1,2,3-tricarboxylate"},
        {"CC(C)C[C@@H](C)OC(=O)CC(CC(=O)O[C@@H](C)CC(C)C)C(=O)O[C@@H](C)CC(C)C",
         "1-((<i>R</i>)-4-methylpentan-2-yl) 2-((<i>S</i>)-4-methylpentan-2-yl) 3-((<i>S</i>)-4-methylpentan-2-yl) "
         "propane-1,2,3-tricarboxylate"},
        // An acid's lone descriptor stands in front of the first group word.
        {"CC(C)C[C@@H](C)OC(=O)C/C(=C/C(=O)O[C@@H](C)CC(C)C)C(=O)O[C@H](C)CC(C)C",
         "(<i>Z</i>)-1-((<i>S</i>)-4-methylpentan-2-yl) 2-((<i>R</i>)-4-methylpentan-2-yl) "
         "3-((<i>R</i>)-4-methylpentan-2-yl) prop-1-ene-1,2,3-tricarboxylate"},
        {"C[C@@H](CC)OC(=O)/C=C(/C)C(=O)O[C@H](C)CC",
         "(<i>Z</i>)-1-((<i>R</i>)-<i>sec</i>-butyl) 4-((<i>S</i>)-<i>sec</i>-butyl) 2-methylbut-2-enedioate"},
        // Alike words keep their multiplied form, and two groups the acid's symmetry exchanges
        // need no locants.
        {"C[C@@H](CC)OC(=O)CC(C)C(=O)O[C@@H](C)CC", "bis((<i>S</i>)-<i>sec</i>-butyl) 2-methylbutanedioate"},
        {"C[C@@H](CC)OC(=O)CCC(=O)O[C@H](C)CC", "(<i>R</i>)-<i>sec</i>-butyl (<i>S</i>)-<i>sec</i>-butyl succinate"},
    };
    Expect(cases);
    ExpectReadBack({"C[C@@H](CC)OC(=O)CC(C)C(=O)O[C@H](C)CC", "CCCCCC[C@@H](C)OC(=O)CC(C)(C)C(=O)O[C@@H](C)CCCCCC",
                    "C[C@@H](CC)OC(=O)CC(O)C(=O)O[C@H](C)CC",
                    "C[C@@H](CC)OC(=O)c1ccc(C(=O)O[C@H](C)CC)c(C(=O)O[C@H](C)CC)c1",
                    "C[C@@H](CC)OC(=O)CC(CC(=O)O[C@H](C)CC)C(=O)OC", "C[C@@H](CC)OC(=O)CC(CC(=O)O[C@H](C)CC)C(=O)OCO",
                    "CCCC[C@@H](CC)COC(=O)CC(CC(=O)OC[C@@H](CC)CCCC)C(=O)OC[C@@H](CC)CCCC",
                    "CCCC[C@H](CC)COC(=O)CC(CC(=O)OC[C@@H](CC)CCCC)C(=O)OC[C@H](CC)CCCC",
                    "CC(C)C[C@@H](C)OC(=O)CC(CC(=O)O[C@@H](C)CC(C)C)C(=O)O[C@@H](C)CC(C)C",
                    "CC(C)C[C@@H](C)OC(=O)C/C(=C/C(=O)O[C@@H](C)CC(C)C)C(=O)O[C@H](C)CC(C)C",
                    "C[C@@H](CC)OC(=O)/C=C(/C)C(=O)O[C@H](C)CC"});
}

}  // namespace
