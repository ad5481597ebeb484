// Isotope labels after a name: deuterium and tritium in place of hydrogens.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class IsotopeTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(IsotopeTest, HydrogenLabelsReplaceHydrogens)
{
    const Case cases[] = {
        {"chloroform-d", "[2H]C(Cl)(Cl)Cl"},
        {"methane-d4", "[2H]C([2H])([2H])[2H]"},
        {"methane-t", "[3H]C"},
        {"benzene-d6", "[2H]c1c([2H])c([2H])c([2H])c([2H])c1[2H]"},
        {"acetone-d6", "[2H]C([2H])([2H])C(=O)C([2H])([2H])[2H]"},
        {"methanol-d4", "[2H]OC([2H])([2H])[2H]"},
        {"toluene-d8", "[2H]c1c([2H])c([2H])c(C([2H])([2H])[2H])c([2H])c1[2H]"},
        // Locants put the labels on their atoms.
        {"ethanol-1,1-d2", "[2H]C([2H])(C)O"},
        {"ethane-1-d", "[2H]CC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(IsotopeTest, ChoicesAndLabelsThatDoNotFit)
{
    bool ambiguous = false;
    // All six places taken: no choice was made.
    EXPECT_EQ(Smiles("benzene-d6", &ambiguous), Expected("[2H]c1c([2H])c([2H])c([2H])c([2H])c1[2H]"));
    EXPECT_FALSE(ambiguous);
    // One label on a chain of unlike places is a choice.
    EXPECT_EQ(Smiles("propane-d", &ambiguous).substr(0, 1), "[");
    EXPECT_TRUE(ambiguous);
    // More labels than hydrogens, or a locant of no atom, leave the name unread.
    for (const char* name : {"benzene-d12", "ethane-3-d"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
