// Salts of thiocyanic acid and the ester and acid-derivative arrangements left from earlier rounds.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNEsterLeftoversTest : public snkit::AssembledNames { };

TEST_F(SNEsterLeftoversTest, ThiocyanicAcidWithABaseAndThiocyanateIons)
{
    const Case cases[] = {
        // The acid beside a base, drawn either way round, is its salt (NCI 2107).
        {"NC(N)=N.SC#N", "guanidine thiocyanate"},
        {"N#CS.NC(N)=N", "guanidine thiocyanate"},
        {"CN.SC#N", "methanamine thiocyanate"},
        // The anion, whose two ligands differ, with organic and metal cations.
        {"NC(N)=[NH2+].[S-]C#N", "guanidinium thiocyanate"},
        {"C[NH3+].[S-]C#N", "methanaminium thiocyanate"},
        {"[Na+].[S-]C#N", "sodium thiocyanate"},
        {"[K+].[S-]C#N", "potassium thiocyanate"},
    };
    Expect(cases);
    ExpectReadBack({"NC(N)=N.SC#N", "CN.SC#N", "NC(N)=[NH2+].[S-]C#N", "C[NH3+].[S-]C#N", "[Na+].[S-]C#N"});
    // Two bases to one acid, a thiocyanate ester, and the acid alone keep their refusals.
    for (const char* smiles : {"CN.CN.SC#N", "CSC#N.CN", "SC#N"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
}

}  // namespace
