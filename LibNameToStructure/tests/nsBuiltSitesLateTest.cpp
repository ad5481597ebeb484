// Names that reach steps which had refused their construct, read by the steps' own rules.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class BuiltSitesLateNamesTest : public nomkit::NameTest<NameToStruct> { };

// The first acid of a mixed anhydride keeps its place when the second acid's word carries alkyl
// groups: "acetic 2-methylpropanoic anhydride" had been refused as a mixed anhydride.
TEST_F(BuiltSitesLateNamesTest, MixedAnhydridesWithAlkylGroupsOnTheSecondAcid)
{
    const Case cases[] = {
        {"acetic 2-methylpropanoic anhydride", "CC(C)C(=O)OC(C)=O"},
        {"acetic 2,2-dimethylpropanoic anhydride", "CC(C)(C)C(=O)OC(C)=O"},
        {"acetic 3-methylbutanoic anhydride", "CC(C)CC(=O)OC(C)=O"},
        {"acetic 2-ethylhexanoic anhydride", "CCCCC(CC)C(=O)OC(C)=O"},
        {"benzoic 2-methylpropanoic anhydride", "CC(C)C(=O)OC(=O)c1ccccc1"},
        {"propanoic 2-methylpropanoic anhydride", "CC(C)C(=O)OC(=O)CC"},
        // Unchanged: groups named without "yl", and plain mixed anhydrides.
        {"acetic 2-chloropropanoic anhydride", "CC(Cl)C(=O)OC(C)=O"},
        {"acetic propanoic anhydride", "CCC(=O)OC(C)=O"},
        {"acetic formic anhydride", "CC(=O)OC=O"},
        {"benzoic acetic anhydride", "CC(=O)OC(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A diacid first: which of its acid groups joins is not said.
    ExpectRefusedNaming("succinic acetic anhydride", "mixed anhydrides");
}

}  // namespace
