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

}  // namespace
