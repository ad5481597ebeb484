// Salts, charged groups and the name pieces drug-like molecules reach: retained bridged stems,
// fusion components numbered from their senior heteroatom, hyphens before locant-led parents.

#include "snTestKit.h"

namespace {

class SNSaltsAndChargedGroupsTest : public snkit::AssembledNames {};

TEST_F(SNSaltsAndChargedGroupsTest, AdamantaneKeepsItsRetainedStemInEveryForm)
{
    const snkit::NameCase cases[] = {
        {"C1C2CC3CC1CC(C2)C3", "adamantane"},
        {"NC12CC3CC(CC(C3)C1)C2", "adamantan-1-amine"},
        {"O=C1C2CC3CC1CC(C2)C3", "adamantan-2-one"},
        {"CC12CC3CC(CC(C3)(C1)C(=O)O)C2", "3-methyladamantane-1-carboxylic acid"},
        {"CC(=O)NC12CC3CC(CC(C3)C1)C2", "<i>N</i>-(adamantan-1-yl)acetamide"},
        // Another von Baeyer system keeps its descriptor.
        {"C1CC2CCC1C2", "bicyclo[2.2.1]heptane"},
    };
    Expect(cases);
}

TEST_F(SNSaltsAndChargedGroupsTest, AdamantaneWithRetainedNamesOffIsTheVonBaeyerName)
{
    StructName::Instance()->Config().useTrivialNames = false;
    EXPECT_EQ(Name("C1C2CC3CC1CC(C2)C3"), "tricyclo[3.3.1.1<sup>3,7</sup>]decane");
}

// A fusion component's own numbering starts at its senior heteroatom, then keeps the
// heteroatoms low: the N-S-N ring is a 1,2,5-thiadiazole, the S-N-N one a 1,2,3-thiadiazole.
TEST_F(SNSaltsAndChargedGroupsTest, FusionComponentsAreNumberedFromTheirSeniorHeteroatom)
{
    const snkit::NameCase cases[] = {
        {"c1ccc2nsnc2c1", "benzo[<i>c</i>][1,2,5]thiadiazole"},
        {"c1ccc2nonc2c1[N+](=O)[O-]", "4-nitrobenzo[<i>c</i>][1,2,5]oxadiazole"},
        {"c1ccc2snnc2c1", "benzo[<i>d</i>][1,2,3]thiadiazole"},
        {"c1ccc2c(c1)nc1scnn21", "benzo[4,5]imidazo[2,1-<i>b</i>][1,3,4]thiadiazole"},
    };
    Expect(cases);
}

TEST_F(SNSaltsAndChargedGroupsTest, PrefixesBeforeALocantLedParentTakeAHyphen)
{
    const snkit::NameCase cases[] = {
        {"CNc1ccc2[nH]c3cnc(NCc4ccccc4)cc3c2c1",
         "<i>N</i><sup>3</sup>-benzyl-<i>N</i><sup>6</sup>-methyl-9<i>H</i>-pyrido[3,4-<i>b</i>]indole-3,6-diamine"},
        {"CNC(=O)c1ccc2[nH]ccc2c1", "<i>N</i>-methyl-1<i>H</i>-indole-5-carboxamide"},
    };
    Expect(cases);
}

TEST_F(SNSaltsAndChargedGroupsTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"C1C2CC3CC1CC(C2)C3", "NC12CC3CC(CC(C3)C1)C2", "CC12CC3CC(CC(C3)(C1)C(=O)O)C2", "c1ccc2nsnc2c1",
                    "c1ccc2nonc2c1[N+](=O)[O-]", "c1ccc2c(c1)nc1scnn21", "CNc1ccc2[nH]c3cnc(NCc4ccccc4)cc3c2c1"});
}

}  // namespace
