// Carbohydrazides of a ring nitrogen whose ring holds oxo or sulfanylidene groups (imides,
// lactams, thioxo rings), or whose hydrazone carries a nitro group: the ring named as the
// substituent on that nitrogen with the hydrazide ending, the N'-prefixes among its own.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNRingCarbohydrazidesTest : public snkit::AssembledNames { };

TEST_F(SNRingCarbohydrazidesTest, OxoRingsAndNitroGroupsAreThePrefixesOfTheRingsHydrazide)
{
    const Case cases[] = {
        {"O=C1CCC(=O)N1C(=O)NN=Cc1ccccc1", "<i>N</i>'-benzylidene-2,5-dioxopyrrolidine-1-carbohydrazide"},
        {"O=C1CCCN1C(=O)NNC", "<i>N</i>'-methyl-2-oxopyrrolidine-1-carbohydrazide"},
        {"CC1=NN(C(=O)NN=Cc2ccccc2)C(=O)C1",
         "<i>N</i>'-benzylidene-3-methyl-5-oxo-4,5-dihydro-1<i>H</i>-pyrazole-1-carbohydrazide"},
        {"O=C(NN=C1CCCc2ccccc21)N1C(=O)c2ccccc2C1=O",
         "1,3-dioxo-<i>N</i>'-(1,2,3,4-tetrahydronaphthalen-1-ylidene)isoindoline-2-carbohydrazide"},
        {"CC1CCCCN1C(=O)NN=Cc1ccc([N+](=O)[O-])o1",
         "2-methyl-<i>N</i>'-((5-nitrofuran-2-yl)methylene)piperidine-1-carbohydrazide"},
        {"O=C1CCC(=O)N1C(=O)N/N=C\\c1ccc([N+](=O)[O-])o1",
         "(<i>Z</i>)-<i>N</i>'-((5-nitrofuran-2-yl)methylene)-2,5-dioxopyrrolidine-1-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // A carboxylic acid on the ring outranks the hydrazide: not named so.
    EXPECT_EQ(Name("O=C(O)C1=NN(C(=O)NN=Cc2ccccc2)C(=O)C1").rfind("%Failure%", 0), 0u);
}

}  // namespace
