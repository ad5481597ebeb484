// Sulfur groups beside other groups: thiocyanato and isothiocyanato prefixes.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNSulfurGroupsTest : public snkit::AssembledNames { };

TEST_F(SNSulfurGroupsTest, ThiocyanatoAndIsothiocyanatoArePrefixes)
{
    const Case cases[] = {
        // Never the nitrile's parent: the group is cited whole, on chains and rings alike.
        {"CCCCSC#N", "1-thiocyanatobutane"},
        {"N#CSCCSC#N", "1,2-dithiocyanatoethane"},
        {"N#CSCc1ccccc1", "(thiocyanatomethyl)benzene"},
        {"Oc1ccc(SC#N)cc1", "4-thiocyanatophenol"},
        {"COC(=O)CSC#N", "methyl 2-thiocyanatoethanoate"},
        {"CCCCN=C=S", "1-isothiocyanatobutane"},
        {"S=C=Nc1ccccc1", "isothiocyanatobenzene"},
        {"OC(=O)c1ccc(N=C=S)cc1", "4-isothiocyanatobenzoic acid"},
        // The nitrogen is no imine of a thioformyl group.
        {"CCCCC(C)N=C=S", "2-isothiocyanatohexane"},
    };
    Expect(cases);
}

TEST_F(SNSulfurGroupsTest, NewSulfurNamesReadBack)
{
    ExpectReadBack({"CCCCSC#N", "N#CSCc1ccccc1", "Oc1ccc(SC#N)cc1", "COC(=O)CSC#N", "S=C=Nc1ccccc1",
                    "CCCCC(C)N=C=S"});
}

}  // namespace
