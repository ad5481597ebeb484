// Dehydro words take hydrogen away between the atoms their locants name: a single bond becomes
// a double one, a double one triple, and atoms named twice make a triple bond of a single one.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class DehydroTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(DehydroTest, NamedBondsLoseTheirHydrogen)
{
    const Case cases[] = {
        {"1,2-didehydrobenzene", "C1#CC=CC=C1"},
        {"2,3-didehydropyridine", "C1=CC#CN=C1"},
        {"1,2-didehydro-3-methylbenzene", "CC1=CC=CC#C1"},
        {"1,2-didehydrocyclohexane", "C1=CCCCC1"},
        {"2,3-didehydrobut-2-ene", "CC#CC"},
        {"1,1,2,2-tetradehydroethane", "C#C"},
        // Before an amino acid it makes the alpha-beta bond double.
        {"dehydroalanine", "C=C(N)C(=O)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Locants that name no bond between them, or none at all, are refused.
TEST_F(DehydroTest, LocantsThatJoinNoBondAreRefused)
{
    for (const char* name : {"1,3-didehydrobenzene", "didehydrobenzene", "dehydroacetic acid", "1,9-didehydrobenzene"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

}  // namespace
