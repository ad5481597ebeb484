// Thioamides beside groups they outrank or that are always prefixes: a nitro group drawn
// charge-separated, a carbohydrazide whose outer nitrogen carries any group, ureas, thioureas
// and amidines; oximes, which rank below every thioamide and thiourea.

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

TEST_F(SNThioamideNeighboursTest, AThioacylAminoGroupBesideACationIsItsPrefix)
{
    // A ring or ammonium cation outranks the thioamide on an open-chain NH: its thioacyl group
    // is a "(thioxo)methyl" group of that amino prefix, as beside a free acid.
    const snkit::NameCase cases[] = {
        {"C[n+]1ccc(NC(=S)c2ccccc2)cc1", "1-methyl-4-((phenyl(thioxo)methyl)amino)pyridin-1-ium"},
        {"C[N+](C)(C)CCNC(=S)c1ccccc1",
         "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-2-((phenyl(thioxo)methyl)amino)ethan-1-aminium"},
        {"Cc1cc(NC(=S)C)cc(C)[o+]1", "2,6-dimethyl-4-((1-thioxoethyl)amino)pyrylium"},
        {"OC(CCl)Cc1ccc2nc3ccc(NC(=S)c4ccccc4)cc3[s+]c2c1",
         "3-(3-chloro-2-hydroxypropyl)-7-((phenyl(thioxo)methyl)amino)phenothiazin-5-ium"},
    };
    ExpectNamesReadBack(cases);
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
        {"NC(=S)c1ccc(C(=O)NNC(C)=O)cc1", "4-(2-acetylhydrazine-1-carbonyl)benzene-1-carbothioamide"},
        {"NC(=S)c1ccc(C(=O)N(C)Nc2ccccc2)cc1", "4-(1-methyl-2-phenylhydrazine-1-carbonyl)benzene-1-carbothioamide"},
        // On a chain carbon the acyl group is the oxo and hydrazinyl prefixes of the chain.
        {"NC(=S)c1ccc(CC(=O)NNc2ncccn2)cc1", "4-(2-oxo-2-(2-(pyrimidin-2-yl)hydrazinyl)ethyl)benzene-1-carbothioamide"},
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

TEST_F(SNThioamideNeighboursTest, AnOximeBesideAThioamideOrThioureaIsItsHydroxyiminoPrefix)
{
    const snkit::NameCase cases[] = {
        {"CC(=NO)c1ccc(C(N)=S)cc1", "4-(1-(hydroxyimino)ethyl)benzene-1-carbothioamide"},
        {"CC(=NO)c1ccc(NC(=S)N2CCCCC2)cc1", "<i>N</i>-(4-(1-(hydroxyimino)ethyl)phenyl)piperidine-1-carbothioamide"},
        {"CC(=NO)c1ccc(NC(=S)NC)cc1", "1-(4-(1-(hydroxyimino)ethyl)phenyl)-3-methylthiourea"},
        {"CC(=NO)c1ccc(C(=S)NS(=O)(=O)c2ccccc2)cc1",
         "<i>N</i>-(benzenesulfonyl)-4-(1-(hydroxyimino)ethyl)benzene-1-carbothioamide"},
        {"ON=C(c1ccccc1)c1ccc(C2CCCN(C(=S)Nc3cc(F)ccc3F)C2)cc1",
         "<i>N</i>-(2,5-difluorophenyl)-3-(4-((hydroxyimino)(phenyl)methyl)phenyl)piperidine-1-carbothioamide"},
        {"CO/N=C(\\C)c1ccnc(C(N)=S)c1", "(<i>E</i>)-4-(1-(methoxyimino)ethyl)pyridine-2-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioamideNeighboursTest, TwoThioamidesOnLinkedRingsAreMultipliedOrOneIsTheOthersPrefix)
{
    const snkit::NameCase cases[] = {
        {"NC(=S)c1ccc(Oc2ccc(C(N)=S)cc2)cc1", "4,4'-oxydi(benzene-1-carbothioamide)"},
        {"CNC(=S)c1ccc(Oc2ccc(C(=S)NC)cc2)cc1", "4,4'-oxybis(<i>N</i>-methylbenzene-1-carbothioamide)"},
        {"NC(=S)C1CCC(CC2CCC(C(N)=S)CC2)CC1", "4,4'-methylenedi(cyclohexane-1-carbothioamide)"},
        {"NC(=S)c1ccc(Oc2ccc(C(N)=S)cc2[N+](=O)[O-])cc1", "4-(4-carbamothioylphenoxy)-3-nitrobenzene-1-carbothioamide"},
        {"NC(=S)c1cc(F)cc(OCC(=O)c2cc(F)cc(C(N)=S)c2)c1",
         "3-(2-(3-carbamothioyl-5-fluorophenoxy)ethanoyl)-5-fluorobenzene-1-carbothioamide"},
        {"CNC(=S)c1ccc(Cl)c(SC2CCC(C(=S)NC)CC2)c1",
         "4-chloro-<i>N</i>-methyl-3-((4-(methylcarbamothioyl)cyclohexyl)sulfanyl)benzene-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNThioamideNeighboursTest, AnUnsubstitutedAcetylGroupKeepsItsRetainedPrefix)
{
    // The oxygen copy is named without retained parents; the acetyl prefix comes back, in its
    // own alphanumerical place, and a substituted one stays ethanoyl as elsewhere.
    const snkit::NameCase cases[] = {
        {"CC(=O)c1ccc(C(N)=S)cc1", "4-acetylbenzene-1-carbothioamide"},
        {"CC(=O)c1cc(Br)c(C(N)=S)cc1", "4-acetyl-2-bromobenzene-1-carbothioamide"},
        {"CC(=O)c1ccc(C(=S)N)c(C(C)=O)c1", "2,4-diacetylbenzene-1-carbothioamide"},
        {"CC(=O)c1ccc(Oc2ccc(C(N)=S)cc2)cc1C(N)=S", "2-acetyl-5-(4-carbamothioylphenoxy)benzene-1-carbothioamide"},
        {"ClCC(=O)c1ccc(C(N)=S)cc1", "4-(2-chloroethanoyl)benzene-1-carbothioamide"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
