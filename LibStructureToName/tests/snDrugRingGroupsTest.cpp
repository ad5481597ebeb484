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

// Oxo and thioxo prefixes on a five-membered ring that needs indicated hydrogen where several
// ring atoms could take it: the lowest locant for the indicated hydrogen, then for the principal
// groups and free valences, then for the hydro prefixes choose the place. A ring with one such
// place keeps the name it had.
TEST_F(SNDrugRingGroupsTest, OxoPrefixesOnARingWithSeveralPlacesForIndicatedHydrogen)
{
    const snkit::NameCase cases[] = {
        {"N1(N(C(=O)C(=C1C)NC(=O)c2cnccc2)c3ccccc3)C",
         "<i>N</i>-(1,5-dimethyl-3-oxo-2-phenyl-2,3-dihydro-1<i>H</i>-pyrazol-4-yl)pyridine-3-carboxamide"},
        {"CN1C(C)=C(C(=O)O)C(=O)N1c1ccccc1",
         "1,5-dimethyl-3-oxo-2-phenyl-2,3-dihydro-1<i>H</i>-pyrazole-4-carboxylic acid"},
        {"N1(NC(=C(C1=O)C#N)C)c2ccccc2", "5-methyl-3-oxo-2-phenyl-2,3-dihydro-1<i>H</i>-pyrazole-4-carbonitrile"},
        {"N1(C(=C(NC1=O)C(=O)OCC)C)c2cc(ccc2)C",
         "ethyl 5-methyl-2-oxo-1-<i>m</i>-tolyl-2,3-dihydro-1<i>H</i>-imidazole-4-carboxylate"},
        {"OC(=O)CN1C(=S)NN=C1C", "2-(3-methyl-5-thioxo-4,5-dihydro-1<i>H</i>-1,2,4-triazol-4-yl)ethanoic acid"},
        {"OC(=O)CC1=NNC(=S)N1", "2-(5-thioxo-4,5-dihydro-1<i>H</i>-1,2,4-triazol-3-yl)ethanoic acid"},
        {"N1(N=C(NC1=O)c2ccc(cc2)OC)CCC#N",
         "3-(3-(4-methoxyphenyl)-5-oxo-4,5-dihydro-1<i>H</i>-1,2,4-triazol-1-yl)propanenitrile"},
        {"S1CNC(=O)C(=C1SCc2ccccc2)C#N", "6-(benzylsulfanyl)-4-oxo-3,4-dihydro-2<i>H</i>-1,3-thiazine-5-carbonitrile"},
        {"OC(=O)c1ccc(cc1)N1N=C(C)CC1=O", "4-(3-methyl-5-oxo-4,5-dihydro-1<i>H</i>-pyrazol-1-yl)benzoic acid"},
        {"CN1N(C(=O)C=C1C)c1ccccc1", "1,5-dimethyl-2-phenyl-1,2-dihydro-3<i>H</i>-pyrazol-3-one"},
    };
    ExpectNamesReadBack(cases);
}

// Ring ketones of a bridged fused parent: by the suffix as the principal group, the indicated
// hydrogen then where the mancude parent has it, a ketone's place first by lowest locants and the
// other ketone citing added hydrogen, as on a fused parent; beside a senior group and in a
// substituent oxo prefixes on positions of the hydro parent.
TEST_F(SNDrugRingGroupsTest, RingKetonesOfABridgedFusedParent)
{
    const snkit::NameCase cases[] = {
        {"c1ccccc1N4C(=O)C2C(C3CC2C=C3)C4=O",
         "2-phenyl-3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-methanoisoindole-1,3(2<i>H</i>)-dione"},
        {"O=C1OC(=O)C2C1C1CC2C=C1", "3a,4,7,7a-tetrahydro-4,7-methano-2-benzofuran-1,3-dione"},
        {"O=C1NC(=O)C2C1C1CCC2CC1", "hexahydro-1<i>H</i>-4,7-ethanoisoindole-1,3(2<i>H</i>)-dione"},
        // The lowest place is a ketone's, before the bridgehead that a mancude form leaves too.
        {"O=C1OC(=O)C2=C1CC(O)C1CCCC2C1O",
         "9,11-dihydroxy-5,6,7,8,9,10-hexahydro-1<i>H</i>-4,8-methanocyclonona[<i>c</i>]furan-1,3(4<i>H</i>)-dione"},
        {"N2(C(=O)C1C3CC(C1C2=O)CC3)Cc4c(cccc4)OC",
         "2-(2-methoxybenzyl)hexahydro-1<i>H</i>-4,7-methanoisoindole-1,3(2<i>H</i>)-dione"},
        {"n1(cnnc1)N3C(=O)C2C4OC(C2C3=O)C=C4",
         "2-(4<i>H</i>-1,2,4-triazol-4-yl)-3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-epoxyisoindole-1,3(2<i>H</i>)-dione"},
        {"OC(=O)CN4C(=O)C2C(C3CC2C=C3)C4=O",
         "2-(1,3-dioxo-2,3,3a,4,7,7a-hexahydro-1<i>H</i>-4,7-methanoisoindol-2-yl)ethanoic acid"},
        {"S(C)c1c(cccc1)NC(=O)CCN4C(=O)C2C(C3CC2C=C3)C4=O",
         "3-(1,3-dioxo-2,3,3a,4,7,7a-hexahydro-1<i>H</i>-4,7-methanoisoindol-2-yl)-<i>N</i>-(2-(methylsulfanyl)phenyl)"
         "propanamide"},
        {"Clc1c(cccc1)N3CC42OC(C(C2C3=O)C(=O)OCC)C=C4",
         "ethyl 2-(2-chlorophenyl)-1-oxo-1,2,3,6,7,7a-hexahydro-3a,6-epoxyisoindole-7-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

// A ring carbon of a fused parent double-bonded to a ring of another block is a ring ylidene
// substituent, on the fused parent and in a fused substituent alike.
TEST_F(SNDrugRingGroupsTest, AFusedParentWithARingYlideneSubstituent)
{
    const snkit::NameCase cases[] = {
        {"O=C1c2ccccc2SC1=C1CCCC1", "2-cyclopentylidene-1-benzothiophen-3(2<i>H</i>)-one"},
        {"O=C1c2ccccc2CC1=C1CCCC1", "2-cyclopentylidene-2,3-dihydro-1<i>H</i>-inden-1-one"},
        {"S2C(=C1NC(CO1)CC)C(=O)c3c2cccc3", "2-(4-ethyloxazolidin-2-ylidene)-1-benzothiophen-3(2<i>H</i>)-one"},
        {"S3C(=C2c1c(cccc1)NC2=O)C(=O)N(C3=O)c4ccc(cc4)OCC",
         "3-(4-ethoxyphenyl)-5-(2-oxoindolin-3-ylidene)thiazolidine-2,4-dione"},
        {"s1c4c(cc1)C(=C2CCNCC2)c3c(cccc3)CC4=O",
         "4-(piperidin-4-ylidene)-4,9-dihydro-10<i>H</i>-benzo[4,5]cyclohepta[1,2-<i>b</i>]thiophen-10-one"},
    };
    ExpectNamesReadBack(cases);
}

// One ring ketone of a bridged fused parent that needs indicated hydrogen takes it; one whose
// place leaves the rest unpaired cites added hydrogen with the suffix.
TEST_F(SNDrugRingGroupsTest, OneRingKetoneOfABridgedFusedParentTakesTheIndicatedHydrogen)
{
    const snkit::NameCase cases[] = {
        {"Brc1cc2c(cc1)OC3(N(C(=O)NC2C3)CCc4ccccc4)C",
         "8-bromo-2-methyl-3-(2-phenylethyl)-2,3,5,6-tetrahydro-4<i>H</i>-2,6-methanobenzo[<i>g</i>][1,3,5]"
         "oxadiazocin-4-one"},
        // Cyclopenta[b]furan rather than cyclopenta[c]furan: the lower fusion letter.
        {"O3C1C2C(CC(C1O)C2)C3=O", "6-hydroxyhexahydro-2<i>H</i>-3,5-methanocyclopenta[<i>b</i>]furan-2-one"},
        {"S=C2N(C3(Oc1c(cccc1OCC)C(N2)C3C)C)CC=C",
         "10-ethoxy-2,11-dimethyl-3-(prop-2-en-1-yl)-2,3,5,6-tetrahydro-4<i>H</i>-2,6-methanobenzo[<i>g</i>][1,3,5]"
         "oxadiazocine-4-thione"},
    };
    const snkit::NameCase carbocycles[] = {
        {"O=C1CC2C(C3CC2C=C3)C1", "1,3,3a,4,7,7a-hexahydro-2<i>H</i>-4,7-methanoinden-2-one"},
        {"O=C1C=CC2C3CC(C=C3)C12", "3a,4,7,7a-tetrahydro-1<i>H</i>-4,7-methanoinden-1-one"},
        {"O=C1CCCC2C1C1CC2C=C1", "4,4a,6,7,8,8a-hexahydro-1,4-methanonaphthalen-5(1<i>H</i>)-one"},
        {"O=C1C=CCC2C1C1CC2C=C1", "4,4a,8,8a-tetrahydro-1,4-methanonaphthalen-5(1<i>H</i>)-one"},
    };
    ExpectNamesReadBack(cases);
    ExpectNamesReadBack(carbocycles);
}

// The indicated hydrogen of a fused parent with ring ketones stands only where the mancude
// parent has it. Two ketones on a parent that needs one: a ketone's place takes it and the other
// ketone cites added hydrogen (no 2H-benzo[de]isoquinoline exists); the lowest such place wins
// over a mancude place between the ketones (1H-indene-1,3(2H)-dione, not 2H-indene-1,3-dione).
// A lone ketone whose own place cannot take it leaves it to a mancude place of the rest, not to
// a ylidene position. Parents that need none, and saturated names, are as before.
TEST_F(SNDrugRingGroupsTest, IndicatedHydrogenBesideRingKetonesStandsWhereTheMancudeParentHasIt)
{
    const snkit::NameCase cases[] = {
        {"O=C1CC(=O)c2ccccc12", "1<i>H</i>-indene-1,3(2<i>H</i>)-dione"},
        {"O=C1Cc2ccccc2C1=O", "1<i>H</i>-indene-1,2(3<i>H</i>)-dione"},
        {"CN1C(=O)c2cccc3cccc(C1=O)c23", "2-methyl-1<i>H</i>-benzo[<i>de</i>]isoquinoline-1,3(2<i>H</i>)-dione"},
        {"O=C1NC(=O)OC2=CC=CC=C12", "2<i>H</i>-benzo[<i>e</i>][1,3]oxazine-2,4(3<i>H</i>)-dione"},
        {"CN1c2ccc(Cl)cc2N(c2ccccc2)C(=O)CC1=O",
         "7-chloro-1-methyl-5-phenyl-1,5-dihydro-2<i>H</i>-benzo[<i>b</i>][1,4]diazepine-2,4(3<i>H</i>)-dione"},
        {"CC1(C)CC(=O)C2=C(C1)OC1=C(C2)C(=O)CC(C)(C)C1",
         "3,3,6,6-tetramethyl-3,4,5,6,7,9-hexahydro-1<i>H</i>-xanthene-1,8(2<i>H</i>)-dione"},
        {"O=C1CSC2=NC=CC(=O)N12", "5<i>H</i>-thiazolo[3,2-<i>a</i>]pyrimidine-3,5(2<i>H</i>)-dione"},
        {"CC1=CC(C)(C)N=C2SC(=C)C(=O)N12",
         "5,7,7-trimethyl-2-methylene-7<i>H</i>-thiazolo[3,2-<i>a</i>]pyrimidin-3(2<i>H</i>)-one"},
        {"O=C1C=CC(=O)c2ccccc12", "naphthalene-1,4-dione"},
        {"O=C1CC(=O)c2ccccc2N1", "quinoline-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"O=C1Nc2ccccc2C1=O", "indoline-2,3-dione"},
        // Camptothecin: the ketones of two blocks of one system, one indicated hydrogen.
        {"CCC1(O)C(=O)OCc2c1cc1n(c2=O)Cc2cc3ccccc3nc2-1",
         "4-ethyl-4-hydroxy-1,12-dihydro-14<i>H</i>-pyrano[3',4':6,7]indolizino[1,2-<i>b</i>]quinoline-3,14(4<i>H</"
         "i>)-dione"},
    };
    ExpectNamesReadBack(cases);
}

// Each numbering of a fused parent holds the hydrogen its name cites, which the lowest-locant
// rules compare: a saturated place between ring chalcogens takes the indicated hydrogen, a ring
// nitrogen's carboxamide takes no added hydrogen, and two places no double bond reaches leave
// every saturated place hydro.
TEST_F(SNDrugRingGroupsTest, FusedParentsCiteTheirNumberingsHydrogen)
{
    const snkit::NameCase cases[] = {
        {"Clc1ccc2OCOc2c1", "5-chloro-2<i>H</i>-benzo[<i>d</i>][1,3]dioxole"},
        {"NC(=O)N1CCc2c(C1)[nH]c1ccccc21", "2,3,4,9-tetrahydro-1<i>H</i>-pyrido[3,4-<i>b</i>]indole-2-carboxamide"},
        {"NC(=O)N1CCCc2ccccc12", "1,2,3,4-tetrahydroquinoline-1-carboxamide"},
        {"OCC1OCC2OC(C)(C)OC2C1O",
         "6-(hydroxymethyl)-2,2-dimethyltetrahydro-2<i>H</i>,4<i>H</i>-[1,3]dioxolo[4,5-<i>c</i>]pyran-7-ol"},
        // Each place the mancude form leaves without a double bond is cited, the lowest pair.
        {"Cc1ccc2c(c1)COCO2", "6-methyl-2<i>H</i>,4<i>H</i>-benzo[<i>d</i>][1,3]dioxine"},
        {"C1CN2CCCN2C1", "tetrahydro-1<i>H</i>,5<i>H</i>-pyrazolo[1,2-<i>a</i>]pyrazole"},
        // Three such places (a sugar acetal refused while the name cited one at most).
        {"COC1C(C)OCOC2COCOC21",
         "9-methoxy-8-methyltetrahydro-2<i>H</i>,4<i>H</i>,6<i>H</i>-[1,3]dioxino[5,4-<i>d</i>][1,3]dioxepine"},
        // A ketone takes one of them (2H,8H-pyrano[2,3-f]chromen-2-one); ketones in pairs the
        // indicated hydrogen at one and the added hydrogen the other leaves.
        {"CC1(C)Oc2ccc3ccc(=O)oc3c2C=C1", "8,8-dimethyl-2<i>H</i>,8<i>H</i>-pyrano[2,3-<i>f</i>]chromen-2-one"},
        {"O=C1CC(=O)c2ccccc21", "1<i>H</i>-indene-1,3(2<i>H</i>)-dione"},
        // The lowest indicated hydrogens before the ketone's locant (1H,5H-...-5-one, not
        // 3H,5H-...-3-one).
        {"N31CCCc2c1c(ccc2)C(=C(C3=O)C4CCCCC4)O",
         "6-cyclohexyl-7-hydroxy-2,3-dihydro-1<i>H</i>,5<i>H</i>-pyrido[3,2,1-<i>ij</i>]quinolin-5-one"},
        // Added hydrogen at the lowest locants the numbering gives, though its periphery reaches 10
        // before 5.
        {"O=C1CCCC2=C1CC1=C(N2)CCCC1=O", "3,4,6,7,9,10-hexahydroacridine-1,8(2<i>H</i>,5<i>H</i>)-dione"},
        {"CC1CCc2cc(C)ccc2O1", "2,6-dimethylchromane"},
        {"OC1CC(O)c2ccccc12", "2,3-dihydro-1<i>H</i>-indene-1,3-diol"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
