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
    // The N=N makes the diazene's carboxamide; "N,2-dimethyl" would be read on the diazene.
    EXPECT_EQ(Name("CNC(=O)N=NC").rfind("%Failure%", 0), 0U) << Name("CNC(=O)N=NC");
    const Case cases[] = {
        {"NC(=O)NNC1=CC=CC=C1", "1-phenylsemicarbazide"},
        {"NC(=O)NN=CC1=CC=CC=C1", "1-benzylidenesemicarbazide"},
        {"NC(=O)N=NC1=CC=CC=C1", "2-phenyldiazene-1-carboxamide"},
        {"NC(=S)N=NC1=CC=CC=C1", "2-phenyldiazene-1-carbothioamide"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=O)NNC1=CC=CC=C1", "NC(=O)NN=CC1=CC=CC=C1", "NC(=O)N=NC1=CC=CC=C1", "NC(=S)N=NC1=CC=CC=C1"});
}

}  // namespace
