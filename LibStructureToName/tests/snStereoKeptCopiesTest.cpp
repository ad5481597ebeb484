// Stereo forms of molecules that a road names from a changed copy: the copy keeps every stereo
// element it still has, the name cites the ones the copy gives up, and each name reads back as
// drawn.

#include "snTestKit.h"

#include "sn_principalGroup.h"
#include "vrStereoCIP.h"

namespace {

class SNStereoKeptCopiesTest : public snkit::AssembledNames { };

TEST_F(SNStereoKeptCopiesTest, RingDicarboximidothioatesCiteTheirDoubleBondsAtTheImidoNitrogens)
{
    // The acid copy has C=O where the molecule has C=N: each C=N is cited at its nitrogen, N for
    // the group on the lower ring locant.
    const snkit::NameCase cases[] = {
        {"CS/C(=N/C#N)N1CCN(/C(=N\\C#N)SC)CC1",
         "dimethyl (<i>N</i><i>E</i>,<i>N</i>'<i>E</i>)-<i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-dicarboximidothioate"},
        {"CS/C(=N\\C#N)N1CCN(/C(=N\\C#N)SC)CC1",
         "dimethyl (<i>N</i><i>Z</i>,<i>N</i>'<i>E</i>)-<i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-dicarboximidothioate"},
        {"C/N=C(/SC)N1CCN(/C(SC)=N/C)CC1",
         "dimethyl "
         "(<i>N</i><i>E</i>,<i>N</i>'<i>Z</i>)-<i>N</i>,<i>N</i>'-dimethylpiperazine-1,4-dicarboximidothioate"},
        // One bond given: its nitrogen's locant alone, here the group beside the ring's methyl
        // group, numbered 4.
        {"CS/C(=N/C#N)N1CCN(C(=NC#N)SC)C(C)C1",
         "dimethyl (<i>N</i>'<i>E</i>)-<i>N</i>,<i>N</i>'-dicyano-2-methylpiperazine-1,4-dicarboximidothioate"},
        // A ring centre without a C=N descriptor: the copy keeps it, as before.
        {"CSC(=NC#N)N1CCN(C(=NC#N)SC)C[C@@H]1C",
         "dimethyl (<i>S</i>)-<i>N</i>,<i>N</i>'-dicyano-2-methylpiperazine-1,4-dicarboximidothioate"},
        // Ring centres beside C=N descriptors join them in one marker, the lone centre at its
        // locant.
        {"CS/C(=N\\C#N)N1CCN(/C(SC)=N\\C#N)[C@@H](C)C1",
         "dimethyl (2<i>S</i>,<i>N</i><i>E</i>,<i>N</i>'<i>Z</i>)-<i>N</i>,<i>N</i>'-dicyano-2-methylpiperazine-1,4-"
         "dicarboximidothioate"},
        {"CS/C(=N/C#N)N1CCN(/C(SC)=N/C#N)[C@@H](C)[C@H]1C",
         "dimethyl (2<i>R</i>,3<i>S</i>,<i>N</i><i>E</i>,<i>N</i>'<i>Z</i>)-<i>N</i>,<i>N</i>'-dicyano-2,3-"
         "dimethylpiperazine-1,4-dicarboximidothioate"},
    };
    Expect(cases);
    ExpectReadBack({"CS/C(=N/C#N)N1CCN(/C(=N\\C#N)SC)CC1", "CS/C(=N\\C#N)N1CCN(/C(=N\\C#N)SC)CC1",
                    "C/N=C(/SC)N1CCN(/C(SC)=N/C)CC1", "CS/C(=N/C#N)N1CCN(C(=NC#N)SC)C(C)C1",
                    "CS/C(=N/C#N)N1CCN(/C(=N\\C#N)SC)C(C)C1", "CS/C(=N/C#N)N1CCN(/C(SC)=N\\C#N)[C@@H](C)C1",
                    "CS/C(=N\\C#N)N1CCN(/C(SC)=N\\C#N)[C@@H](C)C1", "CS/C(=N/C#N)N1CCN(/C(SC)=N/C#N)[C@@H](C)[C@H]1C"});
}

TEST_F(SNStereoKeptCopiesTest, MultipliedAmideUnitsHoldingAmidesCiteUnlikeCentresInFront)
{
    // The flat molecule's units hold their acylamino amides as prefixes; units unlike by their
    // descriptors cite them in front at primed locants, alike ones inside each unit as before.
    const snkit::NameCase cases[] = {
        {"C[C@H](NC(=O)C)C(=O)NCCNC(=O)[C@@H](C)NC(=O)C",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(2-acetamidopropanamide)"},
        // One unit's centre open: the other's alone, primed.
        {"CC(=O)NC(C)C(=O)NCCCCCCNC(=O)[C@H](C)NC(C)=O",
         "(2'<i>S</i>)-<i>N</i>,<i>N</i>'-(hexane-1,6-diyl)bis(2-acetamidopropanamide)"},
        {"C[C@H](NC(=O)C)C(=O)NCCNC(=O)[C@H](C)NC(=O)C",
         "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis((<i>S</i>)-2-acetamidopropanamide)"},
    };
    Expect(cases);
    ExpectReadBack({"C[C@H](NC(=O)C)C(=O)NCCNC(=O)[C@@H](C)NC(=O)C", "CC(=O)NC(C)C(=O)NCCCCCCNC(=O)[C@H](C)NC(C)=O"});
}

TEST_F(SNStereoKeptCopiesTest, NSubstitutedDiaminesKeepTheBareDiamineDescriptors)
{
    // A bare diamine that reads alike from either nitrogen, configurations included, gives each
    // locant the same descriptor in both numberings: the N-prefix takes the lower locant.
    const snkit::NameCase cases[] = {
        {"N[C@@H]1CCCC[C@H]1NCc1ccccc1", "(1<i>R</i>,2<i>R</i>)-<i>N</i><sup>1</sup>-benzylcyclohexane-1,2-diamine"},
        {"C[C@H](N)[C@H](C)NC1CCC(Br)CC1",
         "(2<i>S</i>,3<i>S</i>)-<i>N</i><sup>2</sup>-(4-bromocyclohexyl)butane-2,3-diamine"},
        // A meso diamine reads alike from the other nitrogen only as its mirror image: the
        // N-prefix still takes the lower locant, each centre then the opposite letter ("1S,2R"
        // where the bare diamine's own numbering gives "1R,2S" and N2).
        {"N[C@H]1CCCC[C@H]1NCc1ccccc1", "(1<i>R</i>,2<i>S</i>)-<i>N</i><sup>1</sup>-benzylcyclohexane-1,2-diamine"},
        {"N[C@@H]1CCCC[C@@H]1NCc1ccccc1", "(1<i>S</i>,2<i>R</i>)-<i>N</i><sup>1</sup>-benzylcyclohexane-1,2-diamine"},
        {"N[C@H](C)[C@H](C)NCc1ccccc1", "(2<i>S</i>,3<i>R</i>)-<i>N</i><sup>2</sup>-benzylbutane-2,3-diamine"},
    };
    Expect(cases);
    ExpectReadBack({"N[C@@H]1CCCC[C@H]1NCc1ccccc1", "C[C@H](N)[C@H](C)NC1CCC(Br)CC1", "N[C@@H]1CCCC[C@@H]1NCc1ccccc1",
                    "N[C@H](C)[C@H](C)NCc1ccccc1"});
}

TEST_F(SNStereoKeptCopiesTest, OximeOSubstituentsCiteTheirOwnDescriptors)
{
    // The carbonyl copy has no O-substituent: its centres and double bonds are cited by its
    // word, the C=N and the parent's own in front, with locants counted as before.
    const snkit::NameCase cases[] = {
        {"C/C=C/CO/N=C/CCC", "(1<i>E</i>)-butanal <i>O</i>-((<i>E</i>)-but-2-en-1-yl) oxime"},
        {"C/C=C\\[C@@H](C)O/N=C/CCC(C)C",
         "(1<i>E</i>)-4-methylpentanal <i>O</i>-((<i>R</i>,<i>Z</i>)-pent-3-en-2-yl) oxime"},
        {"CC(C)CC/C=N\\O[C@@H]1CCC[C@@H]1C",
         "(<i>Z</i>)-4-methylpentanal <i>O</i>-((1<i>R</i>,2<i>S</i>)-2-methylcyclopentyl) oxime"},
        // A carbaldehyde's oxime carbon has no locant: bare where only the O-group's own
        // double bond makes two.
        {"C/C=C\\[C@@H](C)O/N=C/c1ccccc1C(C)C",
         "(<i>E</i>)-2-isopropylbenzaldehyde <i>O</i>-((<i>R</i>,<i>Z</i>)-pent-3-en-2-yl) oxime"},
        // The carbonyl compound's centres in its own prefix word, as the copy names them.
        {"CC[C@@H](C)O/N=C\\C[C@H]1CCC[C@@H]1C",
         "(<i>Z</i>)-2-((1<i>R</i>,2<i>S</i>)-2-methylcyclopentyl)ethanal <i>O</i>-((<i>R</i>)-<i>sec</i>-butyl) "
         "oxime"},
    };
    Expect(cases);
    ExpectReadBack({"C/C=C/CO/N=C/CCC", "C/C=C\\[C@@H](C)O/N=C/CCC(C)C", "CC(C)CC/C=N\\O[C@@H]1CCC[C@@H]1C",
                    "CC[C@@H](C)O/N=C\\C[C@H]1CCC[C@@H]1C", "C/C=C\\[C@@H](C)O/N=C/C[C@@H]1CCC[C@@H]1C",
                    "C/C=C\\[C@@H](C)O/N=C/c1ccccc1C(C)C"});
}

TEST_F(SNStereoKeptCopiesTest, HydrazonesWithDescriptorsInTheirGroupsCiteTheCNAtItsNitrogen)
{
    // Each group's word cites its own descriptors; the C=N stands in front at the locant of its
    // nitrogen, bare where it is drawn without a configuration.
    const snkit::NameCase cases[] = {
        {"CC[C@@H](C)N/N=C/C/C=C/C(C)C",
         "(2<i>E</i>)-1-((<i>R</i>)-<i>sec</i>-butyl)-2-((<i>E</i>)-5-methylhex-3-en-1-ylidene)hydrazine"},
        {"CC[C@@H](C)N/N=C/[C@@H](C)CC",
         "(2<i>E</i>)-1-((<i>R</i>)-<i>sec</i>-butyl)-2-((<i>S</i>)-2-methylbutylidene)hydrazine"},
        {"C/C=C/CN/N=C/CCC", "(2<i>E</i>)-1-((<i>E</i>)-but-2-en-1-yl)-2-butylidenehydrazine"},
        {"CC[C@@H](C)NN=CC/C=C/C(C)C",
         "1-((<i>R</i>)-<i>sec</i>-butyl)-2-((<i>E</i>)-5-methylhex-3-en-1-ylidene)hydrazine"},
        // One centre beside the C=N: one marker in front, as before.
        {"CC[C@@H](C)N/N=C/CCC(C)C", "(<i>R</i>,<i>E</i>)-1-<i>sec</i>-butyl-2-(4-methylpentylidene)hydrazine"},
    };
    Expect(cases);
    ExpectReadBack({"CC[C@@H](C)N/N=C/C/C=C/C(C)C", "CC[C@@H](C)N/N=C/[C@@H](C)CC", "C/C=C/CN/N=C/CCC",
                    "CC[C@@H](C)NN=CC/C=C/C(C)C"});
}

TEST_F(SNStereoKeptCopiesTest, SulfinylPrefixesWithCentresInTheAcidsOwnPrefix)
{
    // The sulfur's descriptor stands before the sulfinyl word, the acid's centres inside its ring
    // prefix's word.
    const snkit::NameCase cases[] = {
        {"C[C@@H]1CCC[C@@H]1C[S@@](=O)CC(C)O",
         "1-((<i>R</i>)-(((1<i>S</i>,2<i>R</i>)-2-methylcyclopentyl)methanesulfinyl))propan-2-ol"},
    };
    Expect(cases);
    ExpectReadBack({"C[C@@H]1CCC[C@@H]1C[S@@](=O)CC(C)O", "C[C@@H]1CCC[C@@H]1C[S@@](=O)[C@@H](C)O"});
}

TEST_F(SNStereoKeptCopiesTest, PeroxyEstersAndPeroxyanhydridesKeepTheirGroupsDescriptors)
{
    // The acid copy keeps the acid's descriptors, the ester group's word cites its own; each
    // acid of a peroxyanhydride cites its own in its word, the acids in their flat order.
    const snkit::NameCase cases[] = {
        {"CC(C)C(=O)OO[C@@H]1CCC[C@@H]1C", "(1<i>R</i>,2<i>S</i>)-2-methylcyclopentyl 2-methylpropaneperoxoate"},
        {"C/C=C/[C@@H](C)/C=C\\C(=O)OOC(=O)C(C)C",
         "(2<i>Z</i>,4<i>R</i>,5<i>E</i>)-4-methylhepta-2,5-dienoic isobutyric peroxyanhydride"},
        {"CC[C@@H](C)C(=O)OOC(=O)[C@@H](C)CC",
         "(<i>R</i>)-2-methylbutanoic (<i>S</i>)-2-methylbutanoic peroxyanhydride"},
    };
    Expect(cases);
    ExpectReadBack({"CC(C)C(=O)OO[C@@H]1CCC[C@@H]1C", "C/C=C/[C@@H](C)/C=C\\C(=O)OOC(=O)C(C)C",
                    "CC[C@@H](C)C(=O)OOC(=O)[C@@H](C)CC"});
}

TEST_F(SNStereoKeptCopiesTest, AHydrazidesLocatedMarkerTakesTheCNIntoTheYlideneWord)
{
    // The amide copy cites a located marker of its own in front: the C=N goes into the ylidene
    // group's word at its locant 1, not a second marker in front.
    const snkit::NameCase cases[] = {
        {"C/C=C\\[C@H](C)/C=N/NC(=O)C/C=C/C(C)C",
         "(3<i>E</i>)-5-methyl-<i>N</i>'-((1<i>E</i>,2<i>S</i>,3<i>Z</"
         "i>)-2-methylpent-3-en-1-ylidene)hex-3-enohydrazide"},
    };
    Expect(cases);
    ExpectReadBack({"C/C=C\\[C@H](C)/C=N/NC(=O)C/C=C/C(C)C", "C/C=C\\[C@@H](C)/C=N/NC(=O)C[C@@H](C)Cl"});
}

TEST_F(SNStereoKeptCopiesTest, ThioEstersCiteEachDescriptorAtItsWord)
{
    // The oxygen copy keeps the molecule's descriptors: the S-group's word and the acid's each
    // cite their own.
    const snkit::NameCase cases[] = {
        {"CC[C@@H](C)C(=O)S[C@@H](F)c1ccccc1",
         "<i>S</i>-((<i>R</i>)-fluoro(phenyl)methyl) (<i>R</i>)-2-methylbutanethioate"},
        {"CC[C@@H](C)C(=O)SC1CCCO1", "<i>S</i>-(oxolan-2-yl) (<i>R</i>)-2-methylbutanethioate"},
        // A lone centre of the group: in the group's word, not in front of the letter.
        {"CC(C)C(=O)S[C@@H](F)c1ccccc1", "<i>S</i>-((<i>R</i>)-fluoro(phenyl)methyl) 2-methylpropanethioate"},
    };
    Expect(cases);
    ExpectReadBack({"CC[C@@H](C)C(=O)S[C@@H](F)c1ccccc1", "CC[C@@H](C)C(=O)SC1CCCO1", "CC(C)C(=O)S[C@@H](F)c1ccccc1"});
}

// An amidoxime named from its N-hydroxy amide copy: the copy keeps the centres of its groups,
// which their words cite, and the C=N it gives up stands in front. A lone centre comes to the
// C=N road before.
TEST_F(SNStereoKeptCopiesTest, AmidoximesKeepTheirGroupsCentresAndCiteTheCNInFront)
{
    const snkit::NameCase cases[] = {
        {"NC(=NO)c1ccc([C@H]2C[C@H](C)CC2)cc1",
         "<i>N</i>'-hydroxy-4-((1<i>R</i>,3<i>R</i>)-3-methylcyclopentyl)benzene-1-carboximidamide"},
        {"CC(C)(C)CC(C)(C)N[C@@H]1O[C@H](Nc2ccc(/C(N)=N\\O)cc2)[C@H](O)[C@H]1O",
         "(<i>E</i>)-4-(((2<i>S</i>,3<i>R</i>,4<i>R</i>,5<i>R</i>)-3,4-dihydroxy-5-((2,4,4-trimethylpentan-2-yl)amino)"
         "oxolan-2-yl)amino)-<i>N</i>'-hydroxybenzene-1-carboximidamide"},
        {"Cc1ccc2nc(N[C@H]3O[C@@H](Nc4ccc(/C(N)=N/O)cc4)[C@H](O)[C@H]3O)sc2c1",
         "(<i>Z</i>)-4-(((2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>S</i>)-3,4-dihydroxy-5-((6-methyl-1,3-benzothiazol-2-yl)"
         "amino)oxolan-2-yl)amino)-<i>N</i>'-hydroxybenzene-1-carboximidamide"},
        {"N/C(=N\\O)c1ccc(N[C@H]2CCCO2)cc1",
         "(<i>R</i>,<i>Z</i>)-<i>N</i>'-hydroxy-4-((oxolan-2-yl)amino)benzene-1-carboximidamide"},
    };
    ExpectNamesReadBack(cases);
}

// The copy's letter for another double bond stays in that bond's word: in front it would read
// as the amidine's own C=N, drawn open here ("(E)-N'-hydroxy-4-(prop-1-en-1-yl)..." read back as
// the E amidoxime with an open C=C).
TEST_F(SNStereoKeptCopiesTest, AmidoximesLeaveNoOtherBondsLetterInFront)
{
    const snkit::NameCase cases[] = {
        {"NC(=NO)c1ccc(/C=C/C)cc1", "<i>N</i>'-hydroxy-4-((<i>E</i>)-prop-1-en-1-yl)benzene-1-carboximidamide"},
        {"NC(=NOC)c1ccc(/N=C/c2ccccc2)cc1",
         "<i>N</i>'-methoxy-4-((<i>E</i>)-(phenylmethylene)amino)benzene-1-carboximidamide"},
        {"N/C(=N/O)c1ccc(/N=C/c2ccccc2)cc1",
         "(<i>E</i>)-<i>N</i>'-hydroxy-4-((<i>E</i>)-(phenylmethylene)amino)benzene-1-carboximidamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNStereoKeptCopiesTest, OneCIPCalculationServesAlikeMoleculesOfARun)
{
    // A peptide of 40 atoms and more, asked for from separate copies: the first request makes
    // its own calculation, the later ones share one with the same descriptors; a small molecule
    // and a request outside a run are computed each time.
    const auto peptide = snkit::Smiles("CC(C)C[C@H](NC(=O)[C@@H](Cc1ccccc1)NC(=O)[C@H](C)NC(=O)[C@@H](N)Cc1ccc(O)cc1)"
                                       "C(=O)N[C@@H](CCCCN)C(=O)N[C@H](C(=O)O)[C@@H](C)O");
    const auto small = snkit::Smiles("C[C@H](N)C(=O)O");
    EXPECT_EQ(SNKeptCIP(*peptide), nullptr);
    {
        const SNCopyAnswersKept run;
        const vrMolecule first(*peptide), second(*peptide), third(*peptide);
        EXPECT_EQ(SNKeptCIP(first), nullptr);
        const std::shared_ptr<vrStereoCIP> kept = SNKeptCIP(second);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(SNKeptCIP(third), kept);
        vrStereoCIP own(*peptide, vrStereoCIP::kUnspecifiedButNoBonds, true, true, true);
        for (int a = 0; a < peptide->GetNA(); ++a)
            EXPECT_EQ(kept->GetAtomStereo(a, true), own.GetAtomStereo(a, true)) << a;
        EXPECT_EQ(SNKeptCIP(*small), nullptr);
        EXPECT_EQ(SNKeptCIP(*small), nullptr);
    }
    EXPECT_EQ(SNKeptCIP(*peptide), nullptr);
}

}  // namespace
