// Small kinds of structures the general assembly refused: a hydroxylamine beside a senior group
// as its hydroxyamino prefix, an oxime on the ylidene group of a semicarbazone.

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

TEST_F(SNSmallKindsTest, OximeOnASemicarbazonesYlideneGroupIsAHydroxyiminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"CC(=NO)C(C)=NNC(N)=S", "1-(3-(hydroxyimino)butan-2-ylidene)thiosemicarbazide"},
        {"CC(=NO)C(C)=NNC(N)=O", "1-(3-(hydroxyimino)butan-2-ylidene)semicarbazide"},
        // A hydrazone with no senior group leaves the oxime its own name.
        {"CC(=NO)C(C)=NNc1ccccc1", "3-(2-phenylhydrazinylidene)butan-2-one oxime"},
    };
    Expect(cases);
    ExpectReadBack({"CC(=NO)C(C)=NNC(N)=S", "CC(=NO)C(C)=NNC(N)=O"});
    // An O-methyl oxime there has no prefix of this form.
    EXPECT_EQ(Name("CC(=NOC)C(C)=NNC(N)=S").rfind("%Failure%", 0), 0U);
}

}  // namespace
