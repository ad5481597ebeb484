// Alike hydroxylamine units on one linking group: the multiplied parent, the letter of the linked
// atom primed once for each unit; alike hydrazinyl units on a link the amine copy does not name,
// its word taken from the ester copy.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNMultipliedHydroxylaminesTest : public snkit::AssembledNames { };

TEST_F(SNMultipliedHydroxylaminesTest, UnitsOnOneLinkAreMultipliedByTheirLinkedAtom)
{
    const Case cases[] = {
        {"NOCCCON", "<i>O</i>,<i>O</i>'-(propane-1,3-diyl)bis(hydroxylamine)"},
        {"NOCCCCCON", "<i>O</i>,<i>O</i>'-(pentane-1,5-diyl)bis(hydroxylamine)"},
        {"CC(C)(NO)c1cccc(-c2cccc(C(C)(C)NO)c2)c1",
         "<i>N</i>,<i>N</i>'-(([1,1'-biphenyl]-3,3'-diyl)bis(propane-2,2-diyl))bis(hydroxylamine)"},
        {"CC(C)(NO)c1ccc(C(C)(C)NO)c(C(C)(C)NO)c1",
         "<i>N</i>,<i>N</i>',<i>N</i>''-((benzene-1,2,4-triyl)tris(propane-2,2-diyl))tris(hydroxylamine)"},
    };
    ExpectNamesReadBack(cases);
    // Units linked through unlike atoms, or with groups on both ends, are no multiplied parent.
    for (const char* smiles : {"NOCCCNO", "CNOCCCONC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNMultipliedHydroxylaminesTest, HydrazinesOnALinkOfSeveralRingsTakeTheEsterCopysLinkWord)
{
    const Case cases[] = {
        {"NNc1ccc(C2OCOC(c3ccc(NN)cc3)C2c2ccc(NN)cc2)cc1",
         "1,1',1''-((1,3-dioxane-4,5,6-triyl)tris(4,1-phenylene))trihydrazine"},
        {"NNCCCCNN", "1,1'-(butane-1,4-diyl)dihydrazine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
