// Prefixes of characteristic groups met in drug-like molecules beside a senior group: the
// sulfonyl of a ring nitrogen, the acyl hydrazines and the carbamate nitrogens.

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNDrugPrefixesTest : public snkit::AssembledNames { };

// A sulfonyl group between the parent and a ring nitrogen is cited as the ring's group before
// "sulfonyl", ordered under the ring's name.
TEST_F(SNDrugPrefixesTest, RingNitrogenSulfonyl)
{
    const Case cases[] = {
        {"OC(=O)COc1ccc(cc1)S(=O)(=O)N1CCCCC1", "2-(4-((piperidin-1-yl)sulfonyl)phenoxy)ethanoic acid"},
        {"Cc1ccc(cc1S(=O)(=O)N1CCCCC1)C(=O)Nc1ccccn1", "4-methyl-3-((piperidin-1-yl)sulfonyl)-<i>N</i>-(pyridin-2-yl)benzamide"},
        {"O=C(Nc1ccc(Cl)cc1)c1cc(S(=O)(=O)N2CCOCC2)oc1C",
         "<i>N</i>-(4-chlorophenyl)-2-methyl-5-(morpholinosulfonyl)furan-3-carboxamide"},
        {"OC(=O)c1cccc(c1)S(=O)(=O)N1CCC(Cc2ccccc2)CC1", "3-((4-benzylpiperidin-1-yl)sulfonyl)benzoic acid"},
        {"CC(=O)Nc1ccc(cc1)S(=O)(=O)N1CCSC1", "<i>N</i>-(4-((thiazolidin-3-yl)sulfonyl)phenyl)acetamide"},
    };
    Expect(cases);
    ExpectReadBack({"OC(=O)COc1ccc(cc1)S(=O)(=O)N1CCCCC1", "Cc1ccc(cc1S(=O)(=O)N1CCCCC1)C(=O)Nc1ccccn1",
                    "O=C(Nc1ccc(Cl)cc1)c1cc(S(=O)(=O)N2CCOCC2)oc1C", "CC(=O)Nc1ccc(cc1)S(=O)(=O)N1CCSC1"});
}

}  // namespace
