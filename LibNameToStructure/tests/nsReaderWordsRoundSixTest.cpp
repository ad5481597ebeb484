// Words of names the namer writes that the reader had refused: located ester words before an
// anion with groups of its own, the unsaturated three- and four-membered ring stems, counts above
// twenty, ylidene and yl groups on hydro rings, and the lambda-5 ylidene of phosphorus ylides.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class ReaderWordsRoundSixTest : public nomkit::NameTest<NameToStruct> { };

// The number before a chain word among located ester words names the acid group its ester
// takes; "2-propyl" alone was read as propan-2-yl, and the anion's words were left without it.
TEST_F(ReaderWordsRoundSixTest, LocatedEsterWordsBeforeAnAnionWithGroups)
{
    const Case cases[] = {
        {"4-methyl 2-propyl 5-amino-3-methylthiophene-2,4-dicarboxylate", "CCCOC(=O)c1sc(N)c(C(=O)OC)c1C"},
        {"4-methyl 2-propyl 5-aminothiophene-2,4-dicarboxylate", "CCCOC(=O)c1sc(N)c(C(=O)OC)c1"},
        {"4-methyl 1-propyl 2-aminobutanedioate", "CCCOC(=O)C(N)CC(=O)OC"},
        // The located chain word first in the name.
        {"1-butyl 4-methyl butanedioate", "CCCCOC(=O)CCC(=O)OC"},
        {"4-butyl 1-methyl butanedioate", "CCCCOC(=O)CCC(=O)OC"},
        {"1-butyl 2-methyl benzene-1,2-dicarboxylate", "CCCCOC(=O)c1ccccc1C(=O)OC"},
        {"2-butyl 1-methyl benzene-1,2-dicarboxylate", "CCCCOC(=O)c1ccccc1C(=O)OC"},
        {"1-hexyl 2-methyl benzene-1,2-dicarboxylate", "CCCCCCOC(=O)c1ccccc1C(=O)OC"},
        // Alone, the number stays the group's own.
        {"2-propyl acetate", "CC(C)OC(C)=O"},
        {"2-butyl methyl butanedioate", "CCC(C)OC(=O)CCC(=O)OC"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
