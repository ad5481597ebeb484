// Ring units on the CH=N groups of a bare carbon ring diamine, multiplied; and the Schiff bases
// that road leaves to their substitutive names.

#include "snTestKit.h"

namespace {

using SNMultiplicativeLastRoundTest = snkit::AssembledNames;

TEST_F(SNMultiplicativeLastRoundTest, UnitsOnTheIminesOfABareRingDiamineAreMultiplied)
{
    const snkit::NameCase cases[] = {
        {"Oc1ccccc1C=Nc1ccc(cc1)N=Cc1ccccc1O", "2,2'-(1,4-phenylenebis(azanylylidenemethanylylidene))diphenol"},
        {"Oc1ccccc1C=Nc1cccc(c1)N=Cc1ccccc1O", "2,2'-(1,3-phenylenebis(azanylylidenemethanylylidene))diphenol"},
        {"Oc1ccccc1C=NC1CCC(CC1)N=Cc1ccccc1O", "2,2'-(cyclohexane-1,4-diylbis(azanylylidenemethanylylidene))diphenol"},
    };
    Expect(cases);
    ExpectReadBack({"Oc1ccccc1C=Nc1ccc(cc1)N=Cc1ccccc1O", "Oc1ccccc1C=Nc1cccc(c1)N=Cc1ccccc1O",
                    "Oc1ccccc1C=NC1CCC(CC1)N=Cc1ccccc1O"});
}

TEST_F(SNMultiplicativeLastRoundTest, RingDiiminesThatAreNotAlikeOrBareKeepTheirSubstitutiveNames)
{
    for (const char* smiles : {
             // Unlike units, and a centre ring holding a methyl group or a chlorine.
             "Oc1ccccc1C=Nc1ccc(cc1)N=Cc1ccccc1",
             "Oc1ccccc1C=Nc1ccc(C)c(c1)N=Cc1ccccc1O",
             "Oc1ccccc1C=Nc1ccc(Cl)cc1N=Cc1ccccc1O",
         }) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.find("azanylylidene"), std::string::npos) << smiles << " as " << name;
        EXPECT_NE(name.rfind("%Failure%", 0), 0u) << smiles << " as " << name;
    }
}

}  // namespace
