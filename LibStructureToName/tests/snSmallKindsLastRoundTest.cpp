// Small kinds of refusal left after the other rounds.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNSmallKindsLastRoundTest : public snkit::AssembledNames { };

// A carboxamide on an N=N bond is an azo compound: naming it a semicarbazide would add two
// hydrogens, so it is refused, while the hydrazine forms keep their names.
TEST_F(SNSmallKindsLastRoundTest, DiazeneCarboxamideIsNoSemicarbazide)
{
    for (const char* smiles : {"NC(=O)N=NC1=CC=CC=C1", "NC(=S)N=NC1=CC=CC=C1", "CNC(=O)N=NC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles << " as " << Name(smiles);
    const Case cases[] = {
        {"NC(=O)NNC1=CC=CC=C1", "1-phenylsemicarbazide"},
        {"NC(=O)NN=CC1=CC=CC=C1", "1-benzylidenesemicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=O)NNC1=CC=CC=C1", "NC(=O)NN=CC1=CC=CC=C1"});
}

}  // namespace
