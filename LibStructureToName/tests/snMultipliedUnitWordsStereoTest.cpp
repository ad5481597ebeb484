// Alike units of a multiplicative name whose stereo elements lie in their prefixes: each unit's
// word cites its own, so the copies repeat them; and a carboxylic acid on the linking group, which
// outranks the units' groups, makes the parent.

#include "snTestKit.h"

namespace {

class SNMultipliedUnitWordsStereoTest : public snkit::AssembledNames { };

// Drawn with a double bond's geometry or a centre's configuration, the units keep the
// multiplicative name they have drawn flat (refused while every unit descriptor had to stand at
// a locant of the unit's parent).
TEST_F(SNMultipliedUnitWordsStereoTest, DescriptorsInTheUnitsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"C(c1ccc(/C=C/C)cc1)c1ccc(/C=C/C)cc1", "1,1'-methylenebis(4-((<i>E</i>)-prop-1-en-1-yl)benzene)"},
        {"OC(=O)c1ccc([C@H](C)O)cc1Oc1cc([C@H](C)O)ccc1C(=O)O",
         "2,2'-oxybis(4-((<i>S</i>)-1-hydroxyethyl)benzoic acid)"},
        {"Oc1ccc(/N=N/c2ccccc2)cc1Cc1cc(/N=N/c3ccccc3)ccc1O", "2,2'-methylenebis(4-((<i>E</i>)-phenyldiazenyl)phenol)"},
    };
    ExpectNamesReadBack(cases);
    // Units unlike by a descriptor are not multiplied.
    const char* unlike = "OC(=O)c1ccc([C@H](C)O)cc1Oc1cc([C@@H](C)O)ccc1C(=O)O";
    EXPECT_EQ(Name(unlike).find("oxybis("), std::string::npos) << Name(unlike);
}

// A carboxylic acid of the link is the principal group beside units without one: the acid's chain
// is the parent ("bis(...)acetic acid", not "(carboxymethylene)bis(...)"); beside units holding as
// many acids the units' rings win.
TEST_F(SNMultipliedUnitWordsStereoTest, AnAcidOnTheLinkMakesTheParent)
{
    const snkit::NameCase cases[] = {
        {"CC1CC(C)C(=O)C(C(C(=O)O)C2CC(C)CC(C)C2=O)C1", "2,2-bis(3,5-dimethyl-2-oxocyclohexyl)ethanoic acid"},
        {"O=C(O)CCC(C)(N1C(=O)CCC1=O)N1C(=O)CCC1=O", "4,4-bis(2,5-dioxopyrrolidin-1-yl)pentanoic acid"},
        {"OC(=O)c1ccc(cc1)C(C(=O)O)c1ccc(C(=O)O)cc1", "4,4'-(carboxymethylene)dibenzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
