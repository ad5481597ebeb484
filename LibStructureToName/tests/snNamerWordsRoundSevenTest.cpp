// Names written on outside data that the name reader could not read: each now reads back to its
// molecule, or the molecule is refused with a text that says what stopped it.

#include "snTestKit.h"

#include <string>

namespace {

class SNNamerWordsRoundSevenTest : public snkit::AssembledNames { };

// The primes of a spiro union or ring assembly count its rings: a nitrogen of a suffix on the
// primed ring takes the group's own letter ("N", and "N'" for a hydrazide's second nitrogen).
TEST_F(SNNamerWordsRoundSevenTest, ASuffixNitrogenOnAPrimedRingTakesNoRingPrime)
{
    const snkit::NameCase cases[] = {
        {"CNC1=NC2(CCCCC2)Cc2ccccc12", "<i>N</i>-methyl-4'<i>H</i>-spiro[cyclohexane-1,3'-isoquinolin]-1'-amine"},
        {"CN(C)C1=NC2(CCCCC2)Cc2ccccc12",
         "<i>N</i>,<i>N</i>-dimethyl-4'<i>H</i>-spiro[cyclohexane-1,3'-isoquinolin]-1'-amine"},
        {"CNC(=O)C1=NC2(CCCCC2)Cc2ccccc12",
         "<i>N</i>-methyl-4'<i>H</i>-spiro[cyclohexane-1,3'-isoquinoline]-1'-carboxamide"},
        {"CNS(=O)(=O)c1ccc2c(c1)CCC21CCCCC1",
         "<i>N</i>-methyl-2',3'-dihydrospiro[cyclohexane-1,1'-indene]-5'-sulfonamide"},
        {"CNNC(=O)C1=NC2(CCCCC2)Cc2ccccc12",
         "<i>N</i>'-methyl-4'<i>H</i>-spiro[cyclohexane-1,3'-isoquinoline]-1'-carbohydrazide"},
        {"CN(C)NC(=O)C1=NC2(CCCCC2)Cc2ccccc12",
         "<i>N</i>',<i>N</i>'-dimethyl-4'<i>H</i>-spiro[cyclohexane-1,3'-isoquinoline]-1'-carbohydrazide"},
        // Unprimed parents keep their letters.
        {"CNC(=O)C1CCC2(CC1)OCCO2", "<i>N</i>-methyl-1,4-dioxaspiro[4.5]decane-8-carboxamide"},
        {"CNNC(=O)c1ccnc(c1)-c1ccccn1", "<i>N</i>'-methyl-[2,2'-bipyridine]-4-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

// "isobutyr" and "pival" number only C1 and C2, "cinnam" numbers its ring from 1 and the methyl
// of "methacryl" has no locant: a label there is not cited after the retained word.
TEST_F(SNNamerWordsRoundSevenTest, ALabelARetainedWordDoesNotNumberIsNotCitedAfterIt)
{
    const std::string unnumbered = snkit::Refused("an isotope label on an atom its retained name does not number");
    for (const char* smiles : {"[13CH3]C(C)(C)C#N", "[13CH3]C(C)C(=O)O", "[13CH3]C(C)C#N", "[13CH3]C(C)(C)C(=O)O",
                               "[2H]C([2H])([2H])C(C)C(=O)O", "[13CH3]C(C)C=O", "[13CH3]C(=C)C(=O)O"})
        EXPECT_EQ(Name(smiles), unnumbered) << smiles;
    // Labels the words do number are cited; cinnamic acid's fall to the systematic name.
    const snkit::NameCase cases[] = {
        {"CC(C)[13C](=O)O", "isobutyric-1-<sup>13</sup><i>C</i> acid"},
        {"C[13CH](C)C(=O)O", "isobutyric-2-<sup>13</sup><i>C</i> acid"},
        {"C[13C](C)(C)C#N", "pivalonitrile-2-<sup>13</sup><i>C</i>"},
        {"[2H]C(C)(C)C#N", "isobutyronitrile-2-<i>d</i>"},
        {"[13CH2]=C(C)C(=O)O", "methacrylic-3-<sup>13</sup><i>C</i> acid"},
        {"[13CH3]CCC(=O)O", "butyric-4-<sup>13</sup><i>C</i> acid"},
        {"c1ccccc1/C=C/[13C](=O)O", "(<i>E</i>)-3-phenylprop-2-enoic-1-<sup>13</sup><i>C</i> acid"},
        {"[13cH]1ccccc1/C=C/C(=O)O", "(<i>E</i>)-3-(phenyl-2-<sup>13</sup><i>C</i>)prop-2-enoic acid"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
}

}  // namespace
