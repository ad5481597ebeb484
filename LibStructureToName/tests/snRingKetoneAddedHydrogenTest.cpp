// Ring ketones of fused and bridged fused parents whose count leaves neither pairs nor one
// indicated hydrogen: the indicated hydrogen where the mancude parent has it, the ketones'
// added hydrogen cited with the suffix, the other saturated places hydro prefixes.

#include "snTestKit.h"

namespace {

class SNRingKetoneAddedHydrogenTest : public snkit::AssembledNames { };

// Three ketones on a parent that needs one indicated hydrogen (uric acid and its N-methyl
// forms, a hexahydrophthalimide with a third ketone); two ketones there keep their names.
TEST_F(SNRingKetoneAddedHydrogenTest, ThreeKetonesOnAParentThatNeedsIndicatedHydrogen)
{
    const snkit::NameCase cases[] = {
        {"O=C1NC(=O)C2=C(N1)NC(=O)N2", "7,9-dihydro-1<i>H</i>-purine-2,6,8(3<i>H</i>)-trione"},
        {"CN1C(=O)N(C)c2[nH]c(=O)n(C)c2C1=O", "1,3,7-trimethyl-7,9-dihydro-1<i>H</i>-purine-2,6,8(3<i>H</i>)-trione"},
        {"Cn1c(=O)c2c(n(C)c1=O)n(C)c(=O)n2C",
         "1,3,7,9-tetramethyl-7,9-dihydro-1<i>H</i>-purine-2,6,8(3<i>H</i>)-trione"},
        {"Cn1c(=O)[nH]c2c(=O)[nH]c(=O)[nH]c21", "9-methyl-7,9-dihydro-1<i>H</i>-purine-2,6,8(3<i>H</i>)-trione"},
        {"O=C1CCC2C(C1)C(=O)NC2=O", "tetrahydro-1<i>H</i>-isoindole-1,3,5(2<i>H</i>,4<i>H</i>)-trione"},
        {"O=C1C=CC2C(=O)NC(=O)C2C1", "3a,7a-dihydro-1<i>H</i>-isoindole-1,3,5(2<i>H</i>,4<i>H</i>)-trione"},
        {"O=C1CCCC2=C1C(=O)NC2=O", "6,7-dihydro-1<i>H</i>-isoindole-1,3,4(2<i>H</i>,5<i>H</i>)-trione"},
        {"O=C1CCCC2=C1C(=O)C(=O)N2", "6,7-dihydro-1<i>H</i>-indole-2,3,4(5<i>H</i>)-trione"},
        // The indicated hydrogen on a ketone's place, the other two ketones a pair of the
        // mancude parent (1H-carbazole-2,8-dione's), so no added hydrogen.
        {"O=C1CCC2=C(NC3C(=O)CCCC23)C1=O", "3,4,4b,5,6,7,8a,9-octahydro-1<i>H</i>-carbazole-1,2,8-trione"},
        {"Cn1c(=O)c2c(ncn2C)n(C)c1=O", "1,3,7-trimethyl-3,7-dihydro-1<i>H</i>-purine-2,6-dione"},
    };
    ExpectNamesReadBack(cases);
}

// The same on the fused system of a bridged fused parent: one ketone whose place cannot take the
// indicated hydrogen, and three ketones beside a ketone of the bridge.
TEST_F(SNRingKetoneAddedHydrogenTest, KetonesOfABridgedFusedParentCiteAddedHydrogen)
{
    const snkit::NameCase cases[] = {
        {"OC21CC(CC(C1)(C)C)(CC3=C2C(=O)CC(C3)(C)C)C",
         "5-hydroxy-2,2,7,7,9-pentamethyl-2,3,5,6,7,8,9,10-octahydro-5,9-methanobenzo[8]annulen-4(1<i>H</i>)-one"},
        {"N1C4C2C(CC1)(CC(=O)CC2)c3c(ccc(c3O)OC)C4",
         "5-hydroxy-6-methoxy-1,9,10,10a-tetrahydro-2<i>H</i>-10,4a-(epiminoethano)phenanthren-3(4<i>H</i>)-one"},
        {"Clc1c(ccc(c1)N4C(=O)C2C(C3CC(=O)C2CC3=O)C4=O)C",
         "2-(3-chloro-4-methylphenyl)tetrahydro-1<i>H</i>-4,7-ethanoisoindole-1,3,5,8(2<i>H</i>,4<i>H</i>)-tetraone"},
        // A fused system that needs no indicated hydrogen: two ketones whose places leave the
        // rest unpaired take added hydrogen at two places.
        {"CN1C(=O)C2=C3CC(=C2C1=O)C3",
         "2-methyl-4,6-methanocyclopenta[<i>c</i>]pyrrole-1,3(2<i>H</i>,5<i>H</i>)-dione"},
    };
    ExpectNamesReadBack(cases);
}

// Each name of the table, read by our reader with its marks dropped, gives its molecule.
TEST_F(SNRingKetoneAddedHydrogenTest, TheTriketoneNamesReadBack)
{
    const snkit::NameCase cases[] = {
        {"O=C1NC(=O)C2=C(N1)NC(=O)N2", "7,9-dihydro-1H-purine-2,6,8(3H)-trione"},
        {"O=C1CCC2C(C1)C(=O)NC2=O", "tetrahydro-1H-isoindole-1,3,5(2H,4H)-trione"},
        {"O=C1CCC2C(C1)C(=O)NC2=O", "3a,6,7,7a-tetrahydro-1H-isoindole-1,3,5(2H,4H)-trione"},
        {"O=C1CCCc2c1[nH]c(=O)[nH]c2=O", "1,5,6,7-tetrahydroquinazoline-2,4,8(3H)-trione"},
    };
    ExpectTableNamesRead(cases);
}

}  // namespace
