#include "vrSmilesTestSupport.h"

#include "vrQueryAtom.h"
#include "vrVal.h"

TEST_F(SmilesTest, Compiles)
{
    auto mol = ReadMol("CCO");
    ASSERT_TRUE(mol);
    EXPECT_EQ(3, mol->GetNA());
    EXPECT_EQ("CCO", mol->GetSMILES(0, kvrErrThrow));
}
