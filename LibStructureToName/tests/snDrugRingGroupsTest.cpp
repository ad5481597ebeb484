// Ring motifs of drug-like molecules: ring ketones and thiones of partly hydrogenated
// heterocycles, cited by the suffix with added hydrogen or as prefixes on the hydro parent.

#include "snTestKit.h"

namespace {

class SNDrugRingGroupsTest : public snkit::AssembledNames { };

// Beside a ring ketone of oxygen a ring thione of the same fused parent is a thioxo prefix on a
// position of the hydro parent; the ketone keeps the suffix and its added hydrogen. A thione
// alone keeps the suffix, and beside a senior group both are prefixes, as before.
TEST_F(SNDrugRingGroupsTest, AFusedRingThioneBesideARingKetoneIsAThioxoPrefix)
{
    const snkit::NameCase cases[] = {
        {"S=C2NC(=O)c1ccccc1N2", "2-thioxo-2,3-dihydroquinazolin-4(1<i>H</i>)-one"},
        {"O=C1NC(=S)c2ccccc2N1", "4-thioxo-3,4-dihydroquinazolin-2(1<i>H</i>)-one"},
        {"CC(=O)c1ccc2NC(=S)NC(=O)c2c1", "6-acetyl-2-thioxo-2,3-dihydroquinazolin-4(1<i>H</i>)-one"},
        {"S=C2N(C(=O)c1c(cccc1)N2)CCC(OCC)OCC",
         "3-(3,3-diethoxypropyl)-2-thioxo-2,3-dihydroquinazolin-4(1<i>H</i>)-one"},
        {"s1c2c(c(c1)C)NC(=S)N(C2=O)C",
         "3,7-dimethyl-2-thioxo-2,3-dihydrothieno[3,2-<i>d</i>]pyrimidin-4(1<i>H</i>)-one"},
        {"S1C2=C(N(C1=S)C)N=C(NC2=O)C",
         "3,5-dimethyl-2-thioxo-2,3-dihydrothiazolo[4,5-<i>d</i>]pyrimidin-7(6<i>H</i>)-one"},
        {"S=C1Nc2ccccc2C(=S)N1", "quinazoline-2,4(1<i>H</i>,3<i>H</i>)-dithione"},
        {"OC(=O)c1ccc2C(=O)NC(=S)Nc2c1", "4-oxo-2-thioxo-1,2,3,4-tetrahydroquinazoline-7-carboxylic acid"},
        {"S=C2NC(=O)c1ccccc1N2CC(=O)O", "2-(4-oxo-2-thioxo-1,2,3,4-tetrahydroquinazolin-1-yl)ethanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
