// Sulfonamides, sulfonate esters and sulfur acid derivatives of reactive reagents: the groups on
// their nitrogen and oxygen named as prefixes of the sulfur acid's own name.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSulfurRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNSulfurRoundSixTest, CyanoGroupsOnSulfonamideNitrogens)
{
    // A nitrile carbon on the amide nitrogen is its N-prefix, cited with the ring's prefixes.
    const Case cases[] = {
        {"N#CNS(=O)(=O)c1cccc([N+](=O)[O-])c1", "<i>N</i>-cyano-3-nitrobenzene-1-sulfonamide"},
        {"Cc1cc(C)c(S(=O)(=O)NC#N)c(C)c1", "<i>N</i>-cyano-2,4,6-trimethylbenzene-1-sulfonamide"},
        {"N#CN(C)S(=O)(=O)c1ccccc1", "<i>N</i>-cyano-<i>N</i>-methylbenzenesulfonamide"},
        {"CN(C)c1ccc(N=Nc2ccc(S(=O)(=O)NC#N)cc2)cc1",
         "<i>N</i>-cyano-4-((4-(dimethylamino)phenyl)diazenyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
