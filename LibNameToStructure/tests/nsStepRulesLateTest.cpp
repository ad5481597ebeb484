// Names that reach steps whose rule had not been built, read by that rule.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class StepRulesLateTest : public nomkit::NameTest<NameToStruct> { };

// A group word of its own before a glycol joins at a hydroxy oxygen: the ether ("methyl
// ethylene glycol" is 2-methoxyethanol; the group's own oxygen takes the hydroxy oxygen's place,
// so "methoxy ethylene glycol" is the same). A metal word takes the protons its charge balances.
// These had been refused; a group written into the alkylene's word or a located one stays the
// alkylene's.
TEST_F(StepRulesLateTest, GroupWordsBeforeAGlycolJoinAtItsOxygens)
{
    const Case cases[] = {
        {"methyl ethylene glycol", "COCCO"},
        {"methoxy ethylene glycol", "COCCO"},
        {"ethyl ethylene glycol", "CCOCCO"},
        {"ethoxy ethylene glycol", "CCOCCO"},
        {"butoxy ethylene glycol", "CCCCOCCO"},
        {"dimethyl ethylene glycol", "COCCOC"},
        {"phenyl ethylene glycol", "OCCOc1ccccc1"},
        {"benzyl ethylene glycol", "OCCOCc1ccccc1"},
        {"butyl diethylene glycol", "CCCCOCCOCCO"},
        {"methyl propylene glycol", "CC(O)COC"},
        {"methyl ethylene glycol acetate", "COCCOC(C)=O"},
        {"sodium ethylene glycol", "[Na+].[O-]CCO"},
        {"disodium ethylene glycol", "[Na+].[Na+].[O-]CC[O-]"},
        {"calcium ethylene glycol", "[Ca+2].[O-]CC[O-]"},
        // Unchanged.
        {"ethylene glycol", "OCCO"},
        {"propylene glycol", "CC(O)CO"},
        {"methylethylene glycol", "CC(O)CO"},
        {"2-methoxy ethylene glycol", "COC(O)CO"},
        {"ethylene glycol monomethyl ether", "COCCO"},
        {"bis(ethylene glycol) phosphate", "OCCOP(=O)(O)OCCO"},
    };
    Check(std::begin(cases), std::end(cases));
    // More groups than the glycol has oxygens.
    ExpectRefusedNaming("trimethyl ethylene glycol", "More ether groups than hydroxy groups");
}

}  // namespace
