// Indicated, added and hydro hydrogen of heteromonocycles as each numbering places them: the
// numbering with the lowest locants cites its own positions.

#include "snTestKit.h"

namespace {

using snkit::NameCase;

class MonocycleHydrogensTest : public snkit::AssembledNames { };

TEST_F(MonocycleHydrogensTest, MancudeRingsCiteTheirOnePosition)
{
    const NameCase cases[] = {
        {"C1C=CC=CO1", "2<i>H</i>-pyran"},
        // Drawn with the saturated atom elsewhere, the numbering still gives it locant 2.
        {"C1OC=CC=C1", "2<i>H</i>-pyran"},
        {"C1OC=CC=N1", "2<i>H</i>-1,3-oxazine"},
        {"N1C=CC=CC=C1", "1<i>H</i>-azepine"},
        // Whichever tautomer is drawn, the ring nitrogen that carries hydrogen is cited.
        {"Nc1nnc[nH]1", "4<i>H</i>-1,2,4-triazol-3-amine"},
        // The carbon between two ring chalcogens is saturated in every form of the ring and
        // keeps the indicated hydrogen, with or without its ketone.
        {"C1OC=CO1", "2<i>H</i>-1,3-dioxole"},
        {"C1=CSC(=O)S1", "2<i>H</i>-1,3-dithiol-2-one"},
        // Beside one other saturated position, which takes the indicated hydrogen, it is cited
        // by neither.
        {"C1OCC=CO1", "4<i>H</i>-1,3-dioxine"},
        {"C1OCC(C#N)=CO1", "4<i>H</i>-1,3-dioxine-5-carbonitrile"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(MonocycleHydrogensTest, RingKetonesTakeIndicatedOrAddedHydrogen)
{
    const NameCase cases[] = {
        {"O=C1C=COC=C1", "4<i>H</i>-pyran-4-one"},
        {"O=C1NC=CC=C1", "pyridin-2(1<i>H</i>)-one"},
        {"O=C1NC(=O)C=CN1", "pyrimidine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"O=C1C=CC(=O)N1", "1<i>H</i>-pyrrole-2,5-dione"},
        {"O=C1CC=CC(=O)O1", "2<i>H</i>-pyran-2,6(3<i>H</i>)-dione"},
        {"O=C1C=CC(=O)CO1", "2<i>H</i>-pyran-2,5(6<i>H</i>)-dione"},
        // Drawn from either end, the numbering puts the added hydrogen lowest.
        {"O=C1CC(=O)NC=C1", "pyridine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"O=C1C=CNC(=O)C1", "pyridine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"N=C1SC=CN1", "thiazol-2(3<i>H</i>)-imine"},
        {"S=C1NC=CN1", "1,3-dihydro-2<i>H</i>-imidazole-2-thione"},
        // Beside the ketone the thione is a thioxo prefix on a hydro position.
        {"S=C1NC(=O)C=CN1", "2-thioxo-2,3-dihydropyrimidin-4(1<i>H</i>)-one"},
        // Ketones that pair up leave the ring nitrogens to hydro prefixes, as on
        // 2,3-dihydrophthalazine-1,4-dione.
        {"O=C1NNC(=O)C=C1", "1,2-dihydropyridazine-3,6-dione"},
        // Three ketones, two of them where a mancude double bond was, one added hydrogen.
        {"O=C1NC(=O)C=CC(=O)N1C", "1-methyl-1<i>H</i>-1,3-diazepine-2,4,7(3<i>H</i>)-trione"},
        {"O=C1NC(=O)C=CC(=O)O1", "1,3-oxazepine-2,4,7(3<i>H</i>)-trione"},
        {"CC1=C(C)C(=O)N(C)C(=O)C1=O", "1,4,5-trimethylpyridine-2,3,6(1<i>H</i>)-trione"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(MonocycleHydrogensTest, HydroPrefixesFollowEachNumberingsOwnPositions)
{
    const NameCase cases[] = {
        // Both directions cite 2H; the hydro positions of each decide (3,6-, not 5,6-).
        {"C1CC=CCO1", "3,6-dihydro-2<i>H</i>-pyran"},
        {"C1C=CCCO1", "3,6-dihydro-2<i>H</i>-pyran"},
        // A group bonded singly takes no added hydrogen: its position is a hydro position.
        {"N#CC1CC=COC1", "3,4-dihydro-2<i>H</i>-pyran-3-carbonitrile"},
        {"NC(=O)N1CCC=CC1", "1,2,3,6-tetrahydropyridine-1-carboxamide"},
        // The indicated hydrogen takes the lowest locant the heteroatoms leave, before the
        // principal group.
        {"COC(=O)C1=CN(C(C)C)C(CO)CS1",
         "methyl 3-(hydroxymethyl)-4-isopropyl-3,4-dihydro-2<i>H</i>-1,4-thiazine-6-carboxylate"},
        {"CC1=CC(=O)N(C)N1C", "1,2,5-trimethyl-1,2-dihydro-3<i>H</i>-pyrazol-3-one"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
