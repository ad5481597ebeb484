// Spiro unions of named ring components as the structure namer writes them: the components in
// alphabetical order, the later one primed, each component's own bracketed locants kept.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

class SpiroUnionWordsTest : public nomkit::NameTest<NameToStruct> { };

// "dioxolane" ends its prefix in a consonant before the stem's vowel ("diox" + "olane"): the
// other component after the stem ("piperidine", "fluorene") is no word the prefix runs into. Only
// names whose second component began with a vowel ("indoline") had been read.
TEST_F(SpiroUnionWordsTest, DioxolaneFirstBeforeAnyComponent)
{
    const Case cases[] = {
        {"spiro[[1,3]dioxolane-2,4'-piperidine]", "C1CC2(CCN1)OCCO2"},
        {"spiro[[1,3]dioxolane-2,1'-cyclohexane]", "C1CCC2(CC1)OCCO2"},
        {"spiro[[1,3]dioxolane-2,9'-fluorene]", "c1ccc2c(c1)-c1ccccc1C21OCCO1"},
        {"3',4'-dihydro-1'H-spiro[[1,3]dioxolane-2,2'-naphthalene]", "C1COC2(O1)CCc1ccccc1C2"},
        {"spiro[[1,3]dioxolane-4,1'-indene]", "C1=CC2(COCO2)c2ccccc21"},
        {"6'-amino-8'-(pyridin-4-yl)-3',7',8',8a'-tetrahydro-1'H-spiro[[1,3]dioxolane-2,2'-naphthalene]-5',7',7'-"
         "tricarbonitrile",
         "N#CC1=C(N)C(C#N)(C#N)C(c2ccncc2)C2CC3(CC=C12)OCCO3"},
        // Those read before stay as they were.
        {"spiro[[1,3]dioxolane-2,3'-indoline]", "C1COC2(O1)CNc1ccccc12"},
        {"spiro[[1,3]dioxane-2,4'-piperidine]", "C1CC2(CCN1)OCCCO2"},
        {"spiro[piperidine-4,2'-[1,3]dioxolane]", "C1CC2(CCN1)OCCO2"},
        {"1,3-dioxolane", "C1OCCO1"},
        {"1,3-dioxolane-2-thione", "S=C1OCCO1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Two suffixes on one atom of either component: the later one's locants primed.
TEST_F(SpiroUnionWordsTest, TwoSuffixesOnOneAtom)
{
    const Case cases[] = {
        {"2',3'-dihydrospiro[cyclopentane-1,1'-indene]-3',3'-dicarbonitrile", "N#CC1(C#N)CC2(CCCC2)c2ccccc21"},
        {"2',3'-dihydrospiro[cyclohexane-1,1'-indene]-4,4-dicarboxylic acid", "OC(=O)C1(C(=O)O)CCC2(CC1)CCc1ccccc12"},
        {"2,3-dihydrospiro[indene-1,4'-oxane]-2,2-dicarbonitrile", "N#CC1(C#N)C2(CCOCC2)c2ccccc2C1"},
        {"3H-spiro[[2]benzofuran-1,1'-cyclohexane]-4',4'-dicarbonitrile", "N#CC1(C#N)CCC2(CC1)OCc1ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A later component's own locant in brackets ("[2]benzofuran") after the spiro locants is the
// name's, not an old-style fusion bond ("2,3-benzofuran") with the primed spiro locant.
TEST_F(SpiroUnionWordsTest, BracketedLocantOfTheLaterComponent)
{
    const Case cases[] = {
        {"3'H-spiro[azetidine-3,1'-[2]benzofuran]", "C1NCC12OCc1ccccc12"},
        {"3'H-spiro[azetidine-3,1'-[2]benzofuran]-3'-one", "O=C1OC2(CNC2)c2ccccc21"},
        {"3'H-spiro[azetidine-2,2'-[1]benzothiophene]", "C1CNC12Cc1ccccc1S2"},
        {"2'H-spiro[azetidine-3,3'-[1]benzofuran]", "C1NCC12COc1ccccc12"},
        // Read as before: the component first, and the old-style fusion bond.
        {"3H-spiro[[2]benzofuran-1,3'-azetidine]", "C1NCC12OCc1ccccc12"},
        {"2,3-benzofuran", "c1ccc2occc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A later component whose heteroatoms fill all its positions but one cites no locants of them
// ("tetrazolo"): the spiro locants before it are no heteroatom locants of too few.
TEST_F(SpiroUnionWordsTest, TetrazoleComponentAfterTheSpiroLocants)
{
    const Case cases[] = {
        {"5',6',7',8'-tetrahydro-4'H-spiro[cyclohexane-1,9'-tetrazolo[5,1-b]quinazoline]",
         "C1CCC2(CC1)C1=C(CCCC1)Nc1nnnn12"},
        {"tetrazolo[1,5-a]pyridine", "c1ccn2nnnc2c1"},
        {"1,2,4-triazolo[1,5-a]pyrimidine", "c1cnc2ncnn2c1"},
        {"5-phenyl-1H-tetrazole", "c1ccc(cc1)-c1nnn[nH]1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An ylidene on an aromatic carbon of a spiro union that a hydro prefix names: the spiro atom's
// own indicated hydrogen does not keep the ylidene's atom from taking one.
TEST_F(SpiroUnionWordsTest, YlideneOnAHydroPosition)
{
    const Case cases[] = {
        {"2-(1',4'-dihydro-2'H-spiro[cyclopentane-1,3'-isoquinolin]-1'-ylidene)-1-morpholinoethan-1-one",
         "O=C(C=C1NC2(CCCC2)Cc2ccccc12)N1CCOCC1"},
        {"2-(2',3'-dihydrospiro[cyclohexane-1,1'-inden]-3'-ylidene)acetic acid", "OC(=O)C=C1CC2(CCCCC2)c2ccccc21"},
        {"2-(3',4'-dihydro-2'H-spiro[cyclohexane-1,1'-naphthalen]-2'-ylidene)acetic acid",
         "OC(=O)C=C1CCc2ccccc2C12CCCCC2"},
        // The added-hydrogen form, and the ring without a spiro atom, as before.
        {"2-(2'H-spiro[cyclopentane-1,3'-isoquinolin]-1'(4'H)-ylidene)-1-morpholinoethan-1-one",
         "O=C(C=C1NC2(CCCC2)Cc2ccccc12)N1CCOCC1"},
        {"2-(2,3-dihydro-1H-inden-1-ylidene)acetic acid", "OC(=O)C=C1CCc2ccccc21"},
        {"2-(1,2,3,4-tetrahydronaphthalen-1-ylidene)acetic acid", "OC(=O)C=C1CCCc2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A yl on a ring nitrogen of a spiro union that its indicated hydrogen or a hydro prefix names:
// the spiro atom's own indicated hydrogen does not keep the nitrogen from taking it.
TEST_F(SpiroUnionWordsTest, YlOnARingNitrogen)
{
    const Case cases[] = {
        {"4-(2'-oxo-2',3'-dihydro-1'H-spiro[cyclohexane-1,4'-quinolin]-1'-yl)benzoic acid",
         "OC(=O)c1ccc(cc1)N1C(=O)CC2(CCCCC2)c2ccccc12"},
        {"(1'H-spiro[cyclohexane-1,4'-quinolin]-1'-yl)methanol", "OCN1C=CC2(CCCCC2)c2ccccc12"},
        {"(3',4'-dihydro-1'H-spiro[cyclohexane-1,2'-quinolin]-1'-yl)methanol", "OCN1c2ccccc2CCC13CCCCC3"},
        // Without a spiro atom, as before.
        {"(2,3-dihydro-1H-indol-1-yl)methanol", "OCN1CCc2ccccc21"},
        {"(1H-indol-1-yl)methanol", "OCn1ccc2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
