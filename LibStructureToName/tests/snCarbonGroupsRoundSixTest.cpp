// Carbons with several heteroatoms beside the group that outranks them: amides cited as
// carbamoyl prefixes whose nitrogen's group holds sulfonyl or alkoxycarbonyl prefixes, amides
// beside the carboxylic ester that names the molecule, alike imidic esters on one parent, and
// diazo esters drawn as diazonium enolates.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

using snkit::Refused;

class SNCarbonGroupsRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNCarbonGroupsRoundSixTest, CarbamoylPrefixesBesideAnAcidCarrySulfonylAndEsterPrefixes)
{
    // The acid outranks the ester and the amide: a sulfonyl link (to a carbon or a ring
    // nitrogen) and an alkoxycarbonyl group on the carbamoyl nitrogen's group are its prefixes.
    const Case cases[] = {
        {"S(=O)(=O)(N1CCOCC1)c2ccc(cc2)NC(=O)c3nccnc3C(=O)O",
         "3-((4-(morpholinosulfonyl)phenyl)carbamoyl)pyrazine-2-carboxylic acid"},
        {"S(=O)(=O)(N1CCOCC1)c2ccc(cc2)NC(=O)c3c(cccc3)C(=O)O",
         "2-((4-(morpholinosulfonyl)phenyl)carbamoyl)benzoic acid"},
        {"OC(=O)c1ccccc1C(=O)Nc1ccc(cc1)S(=O)(=O)C", "2-((4-(methanesulfonyl)phenyl)carbamoyl)benzoic acid"},
        {"N(c1c(cccc1)C(=O)OC)C(=O)C2C(CCCC2)C(=O)O",
         "2-((2-(methoxycarbonyl)phenyl)carbamoyl)cyclohexane-1-carboxylic acid"},
        {"OC(=O)c1ccccc1C(=O)Nc1ccc(cc1)C(=O)OC", "2-((4-(methoxycarbonyl)phenyl)carbamoyl)benzoic acid"},
        // An ester on an open chain keeps its carbon in the chain: "ethoxy-oxo".
        {"S(=O)(=O)(NCC(=O)OCC)c1cc2c(cc1)NC=C(C2=O)C(=O)O",
         "6-((2-ethoxy-2-oxoethyl)sulfamoyl)-4-oxo-1,4-dihydroquinoline-3-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    // An alkoxycarbonyl group on the amide's nitrogen itself (an acylcarbamate) is a group of
    // the carbamoyl word.
    EXPECT_EQ(Name("OC(=O)c1ccccc1C(=O)N(C(=O)OC)c1ccccc1"), "2-((methoxycarbonyl)(phenyl)carbamoyl)benzoic acid");
}

TEST_F(SNCarbonGroupsRoundSixTest, AmidesBesideTheEsterThatNamesTheMoleculeAreCarbamoylPrefixes)
{
    // The ester outranks the amide, whichever side of the ester holds it.
    const Case cases[] = {
        {"N(c1ccccc1)C(=O)C2(CCCCC2)OC(=O)c3ccccc3", "1-(phenylcarbamoyl)cyclohexyl benzoate"},
        {"CC(=O)OC1(CCCCC1)C(N)=O", "1-carbamoylcyclohexyl acetate"},
        {"COC(=O)c1ccc(cc1)C(=O)Nc1ccccc1", "methyl 4-(phenylcarbamoyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbonGroupsRoundSixTest, AlikeImidicEstersOnOneParentTakeAMultiplyingPrefix)
{
    const Case cases[] = {
        {"COC(=N)C1CCC(CC1)C(=N)OC", "dimethyl cyclohexane-1,4-dicarboximidate"},
        {"COC(=N)C1(C(=N)OC)CC1", "dimethyl cyclopropane-1,1-dicarboximidate"},
        {"COC(=N)c1ccc(cc1)C(=N)OC", "dimethyl benzene-1,4-dicarboximidate"},
        {"COC(=N)C1(C(=N)OC)O[C@@H]1c1ccc(Cl)cc1", "dimethyl (<i>R</i>)-3-(4-chlorophenyl)oxirane-2,2-dicarboximidate"},
        {"CCOC(=N)CCC(=N)OCC", "diethyl butanediimidate"},
        // One imidic ester keeps its own road.
        {"COC(=N)C1OC1c1ccccc1", "methyl 3-phenyloxirane-2-carboximidate"},
    };
    ExpectNamesReadBack(cases);
    // Unlike alkyl groups, or an imine of another kind beside them, are not named here.
    for (const char* smiles : {"COC(=N)C1CCC(CC1)C(=N)OCC", "COC(=N)C1CCC(CC1)C(=NC)OC"})
        EXPECT_EQ(Name(smiles), Refused("an imidate carbon in this position")) << smiles;
}

TEST_F(SNCarbonGroupsRoundSixTest, AmidesBesideACarbamateEsterAreCarbamoylPrefixesOfItsNitrogensGroup)
{
    // The carbamate, an ester of carbamic acid, outranks the carboxamide.
    const Case cases[] = {
        {"N(c1c(cccc1)C(=O)N)C(=O)OC", "methyl (2-carbamoylphenyl)carbamate"},
        {"NC(=O)c1ccccc1NC(=O)OCC", "ethyl (2-carbamoylphenyl)carbamate"},
        {"COC(=O)Nc1ccc(cc1)C(=O)Nc1ccccc1", "methyl (4-(phenylcarbamoyl)phenyl)carbamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbonGroupsRoundSixTest, AmidesBesideAnAmmoniumOrRingCationAreItsPrefixes)
{
    // The cation is senior to amides as to esters: on a ring the amide is carbamoyl, on a chain
    // its carbon stays in the chain ("amino-oxo").
    const Case cases[] = {
        {"C[n+]1ccc(cc1)C(=O)NCc1ccccc1", "4-(benzylcarbamoyl)-1-methylpyridin-1-ium"},
        {"[n+]1(c2c(ccc1)cccc2)CC(=O)N", "1-(2-amino-2-oxoethyl)quinolin-1-ium"},
        {"[n+]1(ccc(cc1)C(=O)NCc2ccccc2)CC(=O)c3ccc(cc3)OCC",
         "4-(benzylcarbamoyl)-1-(2-(4-ethoxyphenyl)-2-oxoethyl)pyridin-1-ium"},
        {"C[N+](C)(C)c1ccc(cc1)C(N)=O", "4-carbamoyl-<i>N</i>,<i>N</i>,<i>N</i>-trimethylbenzenaminium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbonGroupsRoundSixTest, GuanidinesDrawnWithTheirCNBondOutwardAreDiaminomethyleneAminoBesideAnAcid)
{
    // (H2N)2C=N-R beside the free acid that outranks it; drawn H2N-C(=NH)-NH-R it stays
    // carbamimidoylamino, and alone it is the guanidine.
    const Case cases[] = {
        {"OC(=O)CCCN=C(N)N", "4-((diaminomethylene)amino)butanoic acid"},
        {"OC(=O)c1ccc(cc1)N=C(N)N", "4-((diaminomethylene)amino)benzoic acid"},
        {"OC(=O)CCCN=C(NC)NC", "4-((bis(methylamino)methylene)amino)butanoic acid"},
        {"CC(N=C(N)N)C(CCCCCC(=O)O)CC(=O)O", "3-(1-((diaminomethylene)amino)ethyl)nonanedioic acid"},
        {"CC(C)(C)OC(=O)N[C@@H](CCC(=O)O)C(=O)Oc1ccc(N=C(N)N)cc1",
         "(<i>S</i>)-4-((<i>tert</i>-butoxycarbonyl)amino)-5-(4-((diaminomethylene)amino)phenoxy)-5-oxopentanoic acid"},
        {"OC(=O)CCCNC(=N)N", "4-(carbamimidoylamino)butanoic acid"},
        {"CCCN=C(N)N", "2-propylguanidine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbonGroupsRoundSixTest, ThiocarbonateEsterGroupsCarryAminoAndCyanoPrefixes)
{
    // The ester outranks amines, nitriles and amides, whose acyl(alkyl)amino prefix the oxygen
    // copy's carbonate shows to rank below it; an ammonium group is no prefix here.
    const Case cases[] = {
        {"CSC(=O)OCCCN(C)C", "<i>O</i>-(3-(dimethylamino)propyl) <i>S</i>-methyl carbonothioate"},
        {"CCCC(C#N)SC(=S)OCC", "<i>S</i>-(1-cyanobutyl) <i>O</i>-ethyl carbonodithioate"},
        {"CCC[C@@H](C#N)SC(=S)OCC", "(<i>S</i>)-<i>S</i>-(1-cyanobutyl) <i>O</i>-ethyl carbonodithioate"},
        {"CSC(=O)OCCN(C)C(C)=O", "<i>O</i>-(2-(acetyl(methyl)amino)ethyl) <i>S</i>-methyl carbonothioate"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CSC(=O)OCC[N+](C)(C)C"),
              Refused("a thiocarbonate or thiocarbamate S-ester carbon in this position"));
}

TEST_F(SNCarbonGroupsRoundSixTest, AcylsulfonamidesBesideASeniorGroupAreSulfonylCarbamoylPrefixes)
{
    // The carboxamide outranks the sulfonamide: the sulfonyl group is its N-prefix, named from
    // its sulfonic acid.
    const Case cases[] = {
        {"OC(=O)c1ccc(cc1)C(=O)NS(=O)(=O)C", "4-((methanesulfonyl)carbamoyl)benzoic acid"},
        {"OC(=O)c1ccc(cc1)C(=O)N(C)S(=O)(=O)C", "4-((methanesulfonyl)(methyl)carbamoyl)benzoic acid"},
        {"COC(=O)c1ccc(cc1)C(=O)NS(=O)(=O)C", "methyl 4-((methanesulfonyl)carbamoyl)benzoate"},
        {"S(=O)(=O)(N(c1c(nc(cc1)OC)OC)C(=O)c2ccc(cc2)C(=O)OC)C",
         "methyl 4-((2,6-dimethoxypyridin-3-yl)(methanesulfonyl)carbamoyl)benzoate"},
        {"CCOC(=O)/C=C(/C(=O)NS(=O)(=O)c1ccc(C)cc1)C(C)C",
         "ethyl (<i>E</i>)-4-methyl-3-((4-methylbenzene-1-sulfonyl)carbamoyl)pent-2-enoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNCarbonGroupsRoundSixTest, DiazoEstersDrawnAsDiazoniumEnolatesAreNamedAsTheDiazoCompound)
{
    // The enolate form is redrawn as the diazo compound it stands for (the same compound by its
    // InChI), and the name reads back to the diazo form.
    const Case cases[] = {
        {"CCOC([O-])=C([N+]#N)C(O)c1ccccc1OC", "ethyl 2-diazo-3-hydroxy-3-(2-methoxyphenyl)propanoate"},
        {"CCOC([O-])=C([N+]#N)C(O)c1cccs1", "ethyl 2-diazo-3-hydroxy-3-(thiophen-2-yl)propanoate"},
        {"CCOC([O-])=C([N+]#N)[C@@H](O)c1ccccc1OC", "ethyl (<i>S</i>)-2-diazo-3-hydroxy-3-(2-methoxyphenyl)propanoate"},
        {"[O-]C(c1ccccc1)=C[N+]#N", "2-diazo-1-phenylethan-1-one"},
    };
    Expect(cases);
    const Case diazo[] = {
        {"CCOC(=O)C(=[N+]=[N-])C(O)c1ccccc1OC", "ethyl 2-diazo-3-hydroxy-3-(2-methoxyphenyl)propanoate"},
        {"CCOC(=O)C(=[N+]=[N-])[C@@H](O)c1ccccc1OC",
         "ethyl (<i>S</i>)-2-diazo-3-hydroxy-3-(2-methoxyphenyl)propanoate"},
        {"[N-]=[N+]=CC(=O)c1ccccc1", "2-diazo-1-phenylethan-1-one"},
    };
    ExpectTableNamesRead(diazo);
    // A configuration drawn on the enolate's double bond has no bond to go to in the diazo form.
    EXPECT_EQ(Name("CCO/C([O-])=C(\\[N+]#N)[C@@H](O)c1ccccc1OC"),
              Refused("a diazo compound drawn as a diazonium enolate"));
}

}  // namespace
