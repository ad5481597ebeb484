// S-alkyl isothiosemicarbazones, C=N-N=C(NH2)-S-R: beside a senior ester the azine is the
// ester's hydrazinylidene prefix; alone the isothiourea stays the parent ester.

#include "snTestKit.h"

namespace {

class SNIsothiosemicarbazonesTest : public snkit::AssembledNames { };

TEST_F(SNIsothiosemicarbazonesTest, BesideASeniorEsterTheAzineIsAPrefix)
{
    const snkit::NameCase cases[] = {
        {"S(C)C(=NN=Cc1c(c(ccc1)C(=O)OC)O)N",
         "methyl 3-((2-(amino(methylsulfanyl)methylene)hydrazinylidene)methyl)-2-hydroxybenzoate"},
        {"S(C)C(=NN=Cc1ccc(cc1)C(=O)OC)N",
         "methyl 4-((2-(amino(methylsulfanyl)methylene)hydrazinylidene)methyl)benzoate"},
        // Both C=N bonds keep their descriptors, each in its own word.
        {"COC(=O)c1ccc(/C=N/N=C(\\N)SC)cc1",
         "methyl 4-((<i>E</i>)-((<i>E</i>)-2-(amino(methylsulfanyl)methylene)hydrazinylidene)methyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNIsothiosemicarbazonesTest, AloneTheIsothioureaIsTheParentEster)
{
    const snkit::NameCase cases[] = {
        {"S(C)C(=NN=Cc1ccccc1O)N", "methyl <i>N</i>'-((2-hydroxybenzylidene)amino)carbamimidothioate"},
        {"S(C)C(=NN=C(C)C)N", "methyl <i>N</i>'-((propan-2-ylidene)amino)carbamimidothioate"},
    };
    ExpectNamesReadBack(cases);
    // An N-aryl isothiourea beside the ester has no prefix here yet.
    EXPECT_EQ(Name("CSC(=NN=Cc1ccc(cc1)C(=O)OC)Nc1ccccc1").rfind("%Failure%", 0), 0U);
}

}  // namespace
