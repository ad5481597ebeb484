// Oxygen and nitrogen labels the general words cite, and labels of two elements on a parent: a carboxylic ester's
// oxygens (the reader takes an oxygen nuclide after the ester's acid word for the alkoxy oxygen's, so that is where the
// alkoxy oxygen's label stands, and an oxo oxygen's label alone is not written there), and the one-atom prefixes
// hydroxy, oxo and imino, which cite their atom's label after their word.

#include "snTestKit.h"

namespace {

using SNIsotopeOxygenLabelsTest = snkit::AssembledNames;

// The one ester group's alkoxy oxygen, after the acid's word and any descriptor of its own; the
// alcohol's word keeps its labels.
TEST_F(SNIsotopeOxygenLabelsTest, TheAlkoxyOxygensLabelFollowsTheAcidsWord)
{
    const snkit::NameCase cases[] = {
        {"CC[18O]C(=O)c1ccccc1", "ethyl benzoate-<sup>18</sup><i>O</i>"},
        {"C[18O]C(=O)c1ccc(O)cc1", "methyl 4-hydroxybenzoate-<sup>18</sup><i>O</i>"},
        {"CC(=O)[18O]c1ccccc1", "phenyl acetate-<sup>18</sup><i>O</i>"},
        {"C[18O]C(=O)[13CH3]", "methyl acetate-2-<sup>13</sup><i>C</i>-<sup>18</sup><i>O</i>"},
        {"C[13CH2][18O]C(C)=O", "ethyl-1-<sup>13</sup><i>C</i> acetate-<sup>18</sup><i>O</i>"},
        // An ester methyl's hydrogens, which its alcohol copy ("methanol-d" is CH3OD) cannot name.
        {"[2H]C([2H])([2H])OC(=O)c1ccccc1", "methyl-<i>d</i><sub>3</sub> benzoate"},
        {"[2H]COC(=O)CCN(CC)CC", "methyl-<i>d</i> 3-(diethylamino)propanoate"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// Refused: an oxo oxygen's label after the acid's word (it would read as the alkoxy oxygen's), an
// alkoxy label beside a ring oxygen of the acid's parent or after an amino acid's word (the
// reader gives it those oxygens), and one of two ester groups.
TEST_F(SNIsotopeOxygenLabelsTest, AnOxygenLabelTheReaderPutsElsewhereIsRefused)
{
    for (const char* smiles : {"CCOC(=[18O])c1ccccc1", "CCOC(=[18O])C", "CCOC(=O)C(NC(=O)c1ccccc1)C(=[18O])OCC",
                               "CC[18O]C(=O)c1ccco1", "CC[18O]C(=O)CN", "CC[18O]C(=O)CCC(=O)OC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// An acyl prefix names its own oxo oxygen ("(acetyl-18O)oxy"): not an ester's acid word.
TEST_F(SNIsotopeOxygenLabelsTest, AnAcylPrefixKeepsItsOxoLabel)
{
    const snkit::NameCase cases[] = {
        {"CC(=[18O])Oc1ccc(Br)cc1C(=O)O", "2-((acetyl-<sup>18</sup><i>O</i>)oxy)-5-bromobenzoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// The one-atom prefix cites its atom's label, enclosed; an unlabelled prefix of the kind stands
// apart ("3-hydroxy-2-(hydroxy-18O)").
TEST_F(SNIsotopeOxygenLabelsTest, AOneAtomPrefixCitesItsLabel)
{
    const snkit::NameCase cases[] = {
        {"CC(c1ccc(cc1)[N+](=O)[O-])([18OH])CC(=O)O",
         "3-(hydroxy-<sup>18</sup><i>O</i>)-3-(4-nitrophenyl)butanoic acid"},
        {"CC(O)(c1ccccc1)C([18OH])C(=O)O", "3-hydroxy-2-(hydroxy-<sup>18</sup><i>O</i>)-3-phenylbutanoic acid"},
        {"OC(=O)CC([18OH])C[18OH]", "3,4-di(hydroxy-<sup>18</sup><i>O</i>)butanoic acid"},
        {"CC(=[18O])C(=O)O", "2-(oxo-<sup>18</sup><i>O</i>)propanoic acid"},
        {"CC(=[15NH])CC(=O)O", "3-(imino-<sup>15</sup><i>N</i>)butanoic acid"},
        {"OC(=O)c1ccc(cc1)[15N+](=O)[O-]", "4-(nitro-<sup>15</sup><i>N</i>)benzoic acid"},
        {"OC(=O)c1ccc(cc1)[N+](=[18O])[18O-]", "4-(nitro-<sup>18</sup><i>O</i><sub>2</sub>)benzoic acid"},
        {"Oc1ccc(cc1)[15N]=O", "4-(nitroso-<sup>15</sup><i>N</i>)phenol"},
        // An alkoxy word's oxygen, its only label.
        {"C[18O]c1ccc(cc1)C(=O)O", "4-(methoxy-<sup>18</sup><i>O</i>)benzoic acid"},
        {"c1ccccc1[18O]c1ccc(cc1)C(=O)O", "4-(phenoxy-<sup>18</sup><i>O</i>)benzoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

// The oxygen of the one "one", "ol" or "al" suffix follows the name beside other oxygens, in
// prefixes or in the parent's ring; of two suffix groups alike the reader would label both.
TEST_F(SNIsotopeOxygenLabelsTest, TheOneSuffixOxygensLabelFollowsTheName)
{
    const snkit::NameCase cases[] = {
        {"OC1CCC(=[18O])CC1", "4-hydroxycyclohexan-1-one-<sup>18</sup><i>O</i>"},
        {"[18O]=C1COCCN1", "morpholin-3-one-<sup>18</sup><i>O</i>"},
        {"[18OH]c1ccc(cc1)[N+](=O)[O-]", "4-nitrophenol-<sup>18</sup><i>O</i>"},
        {"CCC1OC(=[18O])C(C)C(O)C1C", "6-ethyl-4-hydroxy-3,5-dimethyloxan-2-one-<sup>18</sup><i>O</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    for (const char* smiles : {"O=C1CCC(=[18O])CC1", "OCCCC[18OH]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// Labels of two elements on the parent, each nuclide with its locants, in the order of their
// symbols (the reader takes a hydrogen's letter after another's as a label, not a fusion locant); not where one stands
// without locants after another ("quinoline-4-13C-15N",
// "(piperidin-1-yl-2-13C-15N)"), which the reader does not take apart.
TEST_F(SNIsotopeOxygenLabelsTest, TwoNuclidesOnTheParentEachWithLocants)
{
    const snkit::NameCase cases[] = {
        {"c1ccc2nc[13cH][15n]c2c1", "quinoxaline-2-<sup>13</sup><i>C</i>-1-<sup>15</sup><i>N</i>"},
        {"O=c1[15nH][13cH]ccc1", "pyridin-2(1<i>H</i>)-one-6-<sup>13</sup><i>C</i>-1-<sup>15</sup><i>N</i>"},
        {"O=c1[15n][13cH][nH]c2c1ncn2C",
         "9-methyl-3,9-dihydro-6<i>H</i>-purin-6-one-2-<sup>13</sup><i>C</i>-1-<sup>15</sup><i>N</i>"},
        // A hydrogen's after another nuclide, each located, in the order of their symbols.
        {"[2H]C([13CH3])CCC", "pentane-1-<sup>13</sup><i>C</i>-2-<i>d</i>"},
        {"[2H][13C]([2H])([13CH](N)C(O)CCCC)O",
         "2-aminoheptane-1,3-diol-1,2-<sup>13</sup><i>C</i><sub>2</sub>-1,1-<i>d</i><sub>2</sub>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    for (const char* smiles : {"c1ccc2[15n]cc[13cH]c2c1", "O=C(c1ccccc1)[15N]1CCCC[13CH2]1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

// Labelled hydrogens on an amine's one nitrogen take its locant after the suffix; they were
// counted as no atom of the name ("Diff: -1"). Beside a second nitrogen of the suffix they take
// that nitrogen's N locant; without one the reader would put them on the parent.
TEST_F(SNIsotopeOxygenLabelsTest, AnAminesNitrogenHydrogensTakeItsLocant)
{
    const snkit::NameCase cases[] = {
        {"CN([2H])c1ccccc1", "<i>N</i>-methylaniline-<i>N</i>-<i>d</i>"},
        {"[2H]N([2H])c1ccccc1", "aniline-<i>N</i>,<i>N</i>-<i>d</i><sub>2</sub>"},
        {"CCCCN([2H])CCCC", "<i>N</i>-butylbutan-1-amine-<i>N</i>-<i>d</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    EXPECT_EQ(WithoutMarks(Name("[2H]N([2H])CCCCN")), "butane-1,4-diamine-N1,N1-d2");
    EXPECT_EQ(WithoutMarks(Name("[2H]N(C)CCN")), "N1-methylethane-1,2-diamine-N1-d");
    ExpectReadBack({"[2H]N([2H])CCCCN", "[2H]N(C)CCN", "[2H]N([2H])c1ccc(NC)cc1"});
    // So on a ring with a nitrogen of its own, which takes a number.
    EXPECT_EQ(WithoutMarks(Name("[2H]N([2H])c1ccccn1")), "pyridin-2-amine-N,N-d2");
    EXPECT_EQ(WithoutMarks(Name("[2H]N([2H])C1CCNCC1")), "piperidin-4-amine-N,N-d2");
    ExpectReadBack({"[2H]N([2H])c1ccccn1", "[2H]N([2H])C1CCNCC1", "[2H]Nc1ccncc1"});
}

// A road's amide or carbamate whose one nitrogen holds the only label: the nuclide follows the
// class word. So does the label of the parent's one amide group beside other nitrogens, which
// the reader leaves alone; a label on a prefix's amide nitrogen follows that prefix's amino word.
TEST_F(SNIsotopeOxygenLabelsTest, ARoadsAmideCitesItsOneNitrogensLabel)
{
    const snkit::NameCase cases[] = {
        {"CCCCOC(=O)[15NH2]", "butyl carbamate-<sup>15</sup><i>N</i>"},
        {"CCOC(=O)[15NH]c1ccccc1", "ethyl phenylcarbamate-<sup>15</sup><i>N</i>"},
        {"CC(=O)[15NH]c1ccc(O)cc1", "<i>N</i>-(4-hydroxyphenyl)acetamide-<sup>15</sup><i>N</i>"},
        {"CC(=O)[15NH]c1ccc(cc1)S(N)(=O)=O", "<i>N</i>-(4-sulfamoylphenyl)acetamide-<sup>15</sup><i>N</i>"},
        {"CCCC(=O)[15NH]CCNC(C)=O", "<i>N</i>-(2-acetamidoethyl)butanamide-<sup>15</sup><i>N</i>"},
        {"CC(=O)N[C@@H](C(=O)NC/C(C)=C(/C)CC(=O)[15NH][C@H](CC(C)C)C(=O)N(C)C)C(C)C",
         "(<i>Z</i>)-5-(((<i>R</i>)-2-acetamido-3-methylbutanoyl)amino)-<i>N</i>-((<i>R</i>)-1-(dimethylamino)-4-"
         "methyl-1-oxopentan-2-yl)-3,4-dimethylpent-3-enamide-<sup>15</sup><i>N</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    EXPECT_EQ(WithoutMarks(Name("CC(=O)NCC(=O)[15NH]C(C)C(=O)N(C)C")),
              "2-((2-acetamidoethanoyl)amino-15N)-N,N-dimethylpropanamide");
    ExpectReadBack({"CC(=O)NCC(=O)[15NH]C(C)C(=O)N(C)C"});
}

}  // namespace
