// Oximes of a multiplied parent whose units keep carbonyl groups beside them: the oxime locants
// say which carbonyls became oximes, where "dioxime" alone would be read as both on one unit.

#include "snTestKit.h"

namespace {

class SNOximeUnitLocantsTest : public snkit::AssembledNames { };

TEST_F(SNOximeUnitLocantsTest, MultipliedUnitsWithOxoGroupsCiteTheirOximes)
{
    const snkit::NameCase cases[] = {
        {"O=C(C=NO)c1ccc2c(c1)Oc1cc(C(=O)C=NO)ccc1C21OC(=O)c2ccccc21",
         "2,2'-(3-oxo-3<i>H</i>-spiro[[2]benzofuran-1,9'-xanthene]-3',6'-diyl)bis(2-oxoethanal) 1,1'-dioxime"},
        // Units without other carbonyl groups, and a parent that is not multiplied, need none.
        {"CC(=NO)c1ccc(C(C)=NO)cc1", "1,1'-(1,4-phenylene)di(ethan-1-one) dioxime"},
        {"O=C(C=NO)CCC(=O)C=NO", "2,5-dioxohexanedial dioxime"},
    };
    ExpectNamesReadBack(cases);
}

// A centre on the link makes the copy that cites it substitutive, its second ketone an oxo
// prefix: no "dioxime" fits that name, so the molecule is refused rather than named
// "2-((5R)-...2-(2-oxocyclohexyl)...)cyclohexan-1-one dioxime".
TEST_F(SNOximeUnitLocantsTest, AUnitDescriptorThatUnmultipliesTheCopyRefusesTheDioxime)
{
    EXPECT_EQ(Name("O/N=C1/CCCCC1C1OC[C@@H](O)C(C2CCCC/C2=N/O)O1"), snkit::Refused("an oxime in this arrangement"));
    const snkit::NameCase flat[] = {
        {"O/N=C1/CCCCC1C1OCC(O)C(C2CCCC/C2=N/O)O1",
         "(1<i>Z</i>,1'<i>Z</i>)-2,2'-(5-hydroxy-1,3-dioxane-2,4-diyl)di(cyclohexan-1-one) dioxime"},
    };
    ExpectNamesReadBack(flat);
}

}  // namespace
