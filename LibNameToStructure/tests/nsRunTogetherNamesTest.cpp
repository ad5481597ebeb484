// Everyday names written run together: alkoxy chains with a branch ("ethylhexyloxy"), alkoxy
// groups chained through each other; and the element, metal carbonyl and glycerol words that
// had given a wrong structure or a refusal for a plain name.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RunTogetherNamesTest : public nomkit::NameTest<NameToStruct> { };

// A chain written before an alkoxy or alkylthio chain that another parent follows is that
// chain's branch on its position 2; it had gone on the parent ("ethylhexyloxypropylamine" an
// N-ethyl-3-hexyloxypropylamine). A chain too short to branch without becoming the longest one
// still goes on the parent.
TEST_F(RunTogetherNamesTest, AChainBeforeAnAlkoxyChainIsItsBranch)
{
    const Case cases[] = {
        {"ethylhexyloxypropylamine", "CCCCC(CC)COCCCN"},
        {"ethylhexylthiopropylamine", "CCCCC(CC)CSCCCN"},
        {"ethylhexyloxybenzene", "CCCCC(CC)COc1ccccc1"},
        {"ethylhexyloxyethanol", "CCCCC(CC)COCCO"},
        {"methylpropoxyethanol", "CC(C)COCCO"},
        // Unchanged: a located branch, a chain too short to branch, plain alkoxy chains.
        {"2-ethylhexyloxypropylamine", "CCCCC(CC)COCCCN"},
        {"ethylmethoxybenzene", "CCc1ccccc1OC"},
        {"hexyloxypropylamine", "CCCCCCOCCCN"},
        {"methoxypropylamine", "COCCCN"},
        {"ethylhexanol", "CCCCC(CC)CO"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An alkoxy chain joined at the far end of the next one makes its own far end the compound's,
// so a third alkoxy group goes there; it had gone on the carbon that holds the second oxygen.
TEST_F(RunTogetherNamesTest, AlkoxyChainsChainThroughEachOther)
{
    const Case cases[] = {
        {"methoxyethoxyethoxyethanol", "COCCOCCOCCO"},
        {"ethoxyethoxyethoxyethanol", "CCOCCOCCOCCO"},
        {"methoxyethoxyethoxyethoxyethanol", "COCCOCCOCCOCCO"},
        {"dimethylaminoethoxyethoxyethanol", "CN(C)CCOCCOCCO"},
        // Unchanged: two links.
        {"ethoxyethoxyethanol", "CCOCCOCCO"},
        {"butoxyethoxyethyl acetate", "CCCCOCCOCCOC(C)=O"},
        {"methoxyethoxyethyl acrylate", "C=CC(=O)OCCOCCOC"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The heavier alkali and alkaline-earth metals are element words in both spellings of cesium;
// they had been unknown words.
TEST_F(RunTogetherNamesTest, CesiumRubidiumAndStrontiumAreElementWords)
{
    const Case cases[] = {
        {"cesium chloride", "[Cs+].[Cl-]"},
        {"caesium fluoride", "[Cs+].[F-]"},
        {"cesium carbonate", "O=C([O-])[O-].[Cs+].[Cs+]"},
        {"cesium hydroxide", "[Cs+].[OH-]"},
        {"rubidium chloride", "[Rb+].[Cl-]"},
        {"strontium chloride", "[Sr+2].[Cl-].[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Glyceraldehyde, glyceric acid and glycolaldehyde are stored whole names; the aldehyde and acid
// words after the sugar stem had been refused.
TEST_F(RunTogetherNamesTest, GlyceraldehydeAndGlycericAcid)
{
    const Case cases[] = {
        {"glyceraldehyde", "O=CC(O)CO"},
        {"(R)-glyceraldehyde", "O=C[C@@H](CO)O"},
        {"glyceric acid", "OCC(O)C(=O)O"},
        {"glycolaldehyde", "O=CCO"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Each carbonyl of a metal is a carbon monoxide unit as "carbon monoxide" reads; it had been a
// carbene ([C]=O) beside the metal.
TEST_F(RunTogetherNamesTest, MetalCarbonylsAreCarbonMonoxideUnits)
{
    const Case cases[] = {
        {"carbon monoxide", "[C-]#[O+]"},
        {"tetracarbonylnickel", "[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[Ni]"},
        {"chromium hexacarbonyl", "[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[Cr]"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
