// Small kinds of structures the general assembly refused: a hydroxylamine beside a senior group
// as its hydroxyamino prefix.

#include "snTestKit.h"

namespace {

class SNSmallKindsTest : public snkit::AssembledNames { };

TEST_F(SNSmallKindsTest, HydroxylamineBesideASeniorGroupIsAHydroxyaminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"C[CH]1CC[CH](C(=O)C1)C(C)(C)NO", "2-(2-(hydroxyamino)propan-2-yl)-5-methylcyclohexan-1-one"},
        {"CCC(=O)CNO", "1-(hydroxyamino)butan-2-one"},
        {"OC(=O)CCNO", "3-(hydroxyamino)propanoic acid"},
        {"CN(O)CC(=O)O", "2-(hydroxy(methyl)amino)ethanoic acid"},
        // Alone, hydroxylamine stays the parent.
        {"CCN(CC)O", "<i>N</i>,<i>N</i>-diethylhydroxylamine"},
    };
    Expect(cases);
    ExpectReadBack({"C[CH]1CC[CH](C(=O)C1)C(C)(C)NO", "CCC(=O)CNO", "OC(=O)CCNO",
                    "COC1=CC=C(C=CC(C[CH](NO)C2=CC=C(OC)C=C2)=NO)C=C1"});
    // An alkoxy group on the nitrogen is no hydroxyamino prefix and stays refused.
    EXPECT_EQ(Name("CCC(=O)CNOC").rfind("%Failure%", 0), 0U);
}

}  // namespace
