// Thioamides beside groups they outrank or that are always prefixes: a nitro group drawn
// charge-separated, a carbohydrazide whose outer nitrogen carries any group, ureas, thioureas
// and amidines.

#include "snTestKit.h"

namespace {

class SNThioamideNeighboursTest : public snkit::AssembledNames { };

TEST_F(SNThioamideNeighboursTest, ANitroGroupBesideAThioamideIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"NC(=S)c1ccc(Oc2ccccc2[N+](=O)[O-])cc1", "4-(2-nitrophenoxy)benzene-1-carbothioamide"},
        {"CNC(=S)c1csc([N+](=O)[O-])c1", "<i>N</i>-methyl-5-nitrothiophene-3-carbothioamide"},
        {"CCCCC(CC)COc1c(-c2cc(F)cc(C(N)=S)c2)cccc1[N+](=O)[O-]",
         "2'-((2-ethylhexyl)oxy)-5-fluoro-3'-nitro-[1,1'-biphenyl]-3-carbothioamide"},
        {"C[C@@H](COc1ccc(C(N)=S)cc1)[N+](=O)[O-]", "(<i>S</i>)-4-(2-nitropropoxy)benzene-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioamideNeighboursTest, AChargeOtherThanANitroGroupStillStopsTheRoad)
{
    // A ring cation in an ester's alcohol part is no neutral prefix group.
    EXPECT_EQ(Name("C[n+]1ccccc1C(=O)Oc1ccc(C(N)=S)cn1"),
              snkit::Refused("a thio acid, hydrazide or amidine in this arrangement"));
}

TEST_F(SNThioamideNeighboursTest, ACarbohydrazideBesideAThioamideIsItsHydrazinecarbonylPrefix)
{
    // The outer nitrogen's heteroaryl, ring amidine carbon or acyl group, and a group on the
    // inner nitrogen, are the hydrazine prefix's own.
    const snkit::NameCase cases[] = {
        {"NC(=S)c1cc(F)cc(C(=O)NNc2ccc(Cl)nn2)c1",
         "3-(2-(6-chloropyridazin-3-yl)hydrazine-1-carbonyl)-5-fluorobenzene-1-carbothioamide"},
        {"NC(=S)c1cc(F)cc(C(=O)NNC2=NC3(CCCC3)Cc3ccccc32)c1",
         "3-fluoro-5-(2-(4'<i>H</i>-spiro[cyclopentane-1,3'-isoquinolin]-1'-yl)hydrazine-1-carbonyl)benzene-1-"
         "carbothioamide"},
        {"NC(=S)c1cc(F)cc(C(=O)NNC(=O)c2ccccc2)c1",
         "3-(2-benzoylhydrazine-1-carbonyl)-5-fluorobenzene-1-carbothioamide"},
        {"NC(=S)c1ccc(C(=O)NN(C)C)cc1", "4-(2,2-dimethylhydrazine-1-carbonyl)benzene-1-carbothioamide"},
        {"NC(=S)c1ccc(C(=O)N(C)Nc2ccccc2)cc1",
         "4-(1-methyl-2-phenylhydrazine-1-carbonyl)benzene-1-carbothioamide"},
        // On a chain carbon the acyl group is the oxo and hydrazinyl prefixes of the chain.
        {"NC(=S)c1ccc(CC(=O)NNc2ncccn2)cc1",
         "4-(2-oxo-2-(2-(pyrimidin-2-yl)hydrazinyl)ethyl)benzene-1-carbothioamide"},
        {"CC(C(N)=S)CC(=O)NNc1ccccc1", "2-methyl-4-oxo-4-(2-phenylhydrazinyl)butanethioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioamideNeighboursTest, AUreaThioureaOrAmidineBesideAThioamideIsItsPrefix)
{
    // Amides of carbonic acid and imidamides rank below a carbothioamide wherever they stand.
    const snkit::NameCase cases[] = {
        {"NC(=S)c1cc(F)cc(NC(=O)N2CCCCC2)c1", "3-fluoro-5-(piperidine-1-carboxamido)benzene-1-carbothioamide"},
        {"NC(=S)c1cc(F)cc(NC(=S)N2CCCC(c3ccccc3)=N2)c1",
         "3-fluoro-5-(3-phenyl-1,4,5,6-tetrahydropyridazine-1-carbothioamido)benzene-1-carbothioamide"},
        {"NC(=S)c1ccc(C(N)=NO)cc1", "4-(amino(hydroxyimino)methyl)benzene-1-carbothioamide"},
        {"NC(=S)c1ccc(C(=N)N)cc1", "4-carbamimidoylbenzene-1-carbothioamide"},
        {"CNC(=S)c1ccc(Cl)c(/C(N)=N/O)c1",
         "(<i>Z</i>)-3-(amino(hydroxyimino)methyl)-4-chloro-<i>N</i>-methylbenzene-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
