// Acid derivatives of unusual kinds: acyl azides (pseudohalides named like acid halides).

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEstersAmidesRoundSixTest : public snkit::AssembledNames { };

const char* const kAcidDerivativeRefusal =
    "This structure cannot be named yet: an ester, anhydride, amide or acid halide in this arrangement";

TEST_F(SNEstersAmidesRoundSixTest, AcylAzidesAreNamedLikeAcidHalides)
{
    const Case cases[] = {
        {"CCc1ccccc1C(=O)N=[N+]=[N-]", "2-ethylbenzoyl azide"},
        {"[N-]=[N+]=NC(=O)c1cc(Br)cc([N+](=O)[O-])c1", "3-bromo-5-nitrobenzoyl azide"},
        {"O=C(N=[N+]=[N-])C1CCCCC1", "cyclohexanecarbonyl azide"},
        // Two azides on one diacid, counted like halides.
        {"[N-]=[N+]=NC(=O)CC(=O)N=[N+]=[N-]", "propanedioyl diazide"},
    };
    ExpectNamesReadBack(cases);
    // The azide drawn with its charges the other way round (it reads back in the form above).
    EXPECT_EQ(Name("CC(=O)[N-][N+]#N"), "acetyl azide");
    // Beside a free acid or a senior ester the azide would be a prefix, which is not written yet.
    EXPECT_EQ(Name("OC(=O)CC(=O)N=[N+]=[N-]"), snkit::Failure(kAcidDerivativeRefusal));
    EXPECT_EQ(Name("CCOC(=O)CC(=O)N=[N+]=[N-]"), snkit::Failure(kAcidDerivativeRefusal));
}

} // namespace
