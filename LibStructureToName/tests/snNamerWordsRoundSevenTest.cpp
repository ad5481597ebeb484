// Names written on outside data that the name reader could not read: each now reads back to its
// molecule, or the molecule is refused with a text that says what stopped it.

#include "snTestKit.h"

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

}  // namespace
