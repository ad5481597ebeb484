// Ureas, thioureas, guanidines and semicarbazides of drug-like molecules: the carbon-centred
// amide parents with groups that hold a second such centre, and names the reader gives back.

#include "snTestKit.h"

namespace {

class SNDrugUreasTest : public snkit::AssembledNames { };

TEST_F(SNDrugUreasTest, ASecondCentreOnASemicarbazideIsItsCarbamoylOrCarbamothioylPrefix)
{
    // The groups on the second centre's far nitrogen stand in its word; of two centres that
    // could be the parent, the oxygen one before a thio one, then the lower locants.
    const snkit::NameCase cases[] = {
        {"S=C(NNC(=S)NC)NC1CCCCC1", "1-(cyclohexylcarbamothioyl)-4-methylthiosemicarbazide"},
        {"S=C(NNC(=O)NC1CCCCC1)NCCc2c(ccc(c2)OC)OC",
         "4-cyclohexyl-1-((2-(2,5-dimethoxyphenyl)ethyl)carbamothioyl)semicarbazide"},
        {"Clc1cc(cc(c1)NC(=S)NN(C)C(=S)NC)Cl",
         "4-(3,5-dichlorophenyl)-1-methyl-1-(methylcarbamothioyl)thiosemicarbazide"},
        {"CNC(=S)NNC(=S)N", "1-carbamothioyl-4-methylthiosemicarbazide"},
        {"CNC(=S)NNC(=O)NC", "4-methyl-1-(methylcarbamothioyl)semicarbazide"},
        {"CN(C)C(=S)NNC(=O)NC", "1-(dimethylcarbamothioyl)-4-methylsemicarbazide"},
        // Where one centre's far nitrogen holds two unlike groups, the other centre is the parent.
        {"CCN(C)C(=S)NNC(=S)NC", "4-ethyl-4-methyl-1-(methylcarbamothioyl)thiosemicarbazide"},
    };
    Expect(cases);
    // The bare carbamoyl prefix on a thiosemicarbazide as before, whichever centre comes first
    // in the atom order.
    EXPECT_EQ(Name("NC(=O)NNC(=S)N"), "1-carbamoylthiosemicarbazide");
    EXPECT_EQ(Name("NC(=S)NNC(=O)N"), "1-carbamoylthiosemicarbazide");
    EXPECT_EQ(Name("NC(=O)NNC(=S)NC"), "1-carbamoyl-4-methylthiosemicarbazide");
    ExpectReadBack({"S=C(NNC(=S)NC)NC1CCCCC1", "Clc1cc(cc(c1)NC(=S)NN(C)C(=S)NC)Cl", "CNC(=S)NNC(=O)NC",
                    "CN(C)C(=S)NNC(=O)NC", "NC(=O)NNC(=S)N"});
    // Two unlike groups on the second centre's far nitrogen: in alphabetical order, the later
    // one enclosed.
    EXPECT_EQ(Name("CCN(C)C(=S)NNC(=S)N(C)CC"), "4-ethyl-1-(ethyl(methyl)carbamothioyl)-4-methylthiosemicarbazide");
    ExpectReadBack({"CCN(C)C(=S)NNC(=S)N(C)CC"});
}

TEST_F(SNDrugUreasTest, AnIsothioureaWhoseLocantsWouldNotTellTheIminoNitrogenIsACarbamimidothioate)
{
    // The S-ester's N is the amino nitrogen, N' the imino one; where 1, 2 and 3 tell them
    // apart the isothiourea stays. A cyano group and a thiourea on a nitrogen are its prefixes.
    const snkit::NameCase cases[] = {
        {"CSC(=N)Nc1ccccc1", "methyl <i>N</i>-phenylcarbamimidothioate"},
        {"CSC(=Nc1ccccc1)N", "methyl <i>N</i>'-phenylcarbamimidothioate"},
        {"S(Cc1ncccc1)C(=Nc2ccccc2)NC", "(pyridin-2-yl)methyl <i>N</i>-methyl-<i>N</i>'-phenylcarbamimidothioate"},
        {"S(Cc1ccccc1)C(=NC)NC2CCCCC2", "benzyl <i>N</i>-cyclohexyl-<i>N</i>'-methylcarbamimidothioate"},
        {"S(C)C(=NC#N)NC1CCCCNC1=O", "methyl <i>N</i>'-cyano-<i>N</i>-(2-oxoazepan-3-yl)carbamimidothioate"},
        {"S(C)C(=N)NCC(OC)(c1ccccc1)c2ccccc2", "methyl <i>N</i>-(2-methoxy-2,2-diphenylethyl)carbamimidothioate"},
        {"Clc1cc(c(cc1)C)NC(=S)NC(=N)SC", "methyl <i>N</i>-((5-chloro-2-methylphenyl)carbamothioyl)carbamimidothioate"},
        {"CSC(=N)NC(=S)N", "methyl <i>N</i>-carbamothioylcarbamimidothioate"},
        {"CSC(=NC#N)N", "methyl <i>N</i>'-cyanocarbamimidothioate"},
        // A hydrazone's nitrogen on either nitrogen is its ylideneamino prefix.
        {"CSC(=N)NN=Cc1ccccc1", "methyl <i>N</i>-(benzylideneamino)carbamimidothioate"},
        {"CSC(N)=NN=Cc1ccccc1", "methyl <i>N</i>'-(benzylideneamino)carbamimidothioate"},
        {"Brc1ccc(cc1)C(=NN=C(SC)N)C", "methyl <i>N</i>'-((1-(4-bromophenyl)ethylidene)amino)carbamimidothioate"},
        // Locants that tell: the isothiourea as before.
        {"CSC(=NC)NC", "1,2,3-trimethylisothiourea"},
        {"CSC(=NC#N)N(C)C", "3-cyano-1,1,2-trimethylisothiourea"},
        {"CSC(=N)N", "2-methylisothiourea"},
        // A ring's thioxo group on the sulfur's group is its prefix, as its oxo group.
        {"N=C(N)SC1CCC(=S)CC1", "2-(4-thioxocyclohexyl)isothiourea"},
        {"N=C(N)Sc1csc(=S)[nH]1", "2-(2-thioxo-2,3-dihydrothiazol-4-yl)isothiourea"},
    };
    Expect(cases);
    ExpectReadBack({"N=C(N)SC1CCC(=S)CC1", "N=C(N)Sc1csc(=S)[nH]1"});
    // The structures read back keep the imino nitrogen where it was drawn.
    ExpectReadBack({"CSC(=N)NN=Cc1ccccc1", "CSC(N)=NN=Cc1ccccc1", "CSC(=N)Nc1ccccc1", "CSC(=Nc1ccccc1)N",
                    "S(Cc1ncccc1)C(=Nc2ccccc2)NC", "S(C)C(=NC#N)NC1CCCCNC1=O", "Clc1cc(c(cc1)C)NC(=S)NC(=N)SC",
                    "FC(F)(F)c1c(cccc1)CSC(=NC#N)NC(C)C"});
    // Alike groups on both nitrogens: the amino nitrogen is 1 and the imino nitrogen 3, so the
    // C=N descriptor beside other stereo elements names the double bond ("(1E)" named N1, which
    // our reader holds singly bonded, and the name was not read).
    const snkit::NameCase located[] = {
        {"C/N=C(\\NC)S[C@@H]1CCC[C@H]1C",
         "(3<i>E</i>)-1,3-dimethyl-2-((1<i>R</i>,2<i>R</i>)-2-methylcyclopentyl)isothiourea"},
        {"C/N=C(/NC)S[C@@H]1CCC[C@H]1C",
         "(3<i>Z</i>)-1,3-dimethyl-2-((1<i>R</i>,2<i>R</i>)-2-methylcyclopentyl)isothiourea"},
    };
    ExpectNamesReadBack(located);
}

TEST_F(SNDrugUreasTest, SulfonylAndAcylaminoGroupsOnAnIsothioureasNitrogensArePrefixesOfTheSEster)
{
    // The S-ester outranks the sulfonamide and the hydrazide alike: the sulfonyl group is its
    // prefix on either nitrogen, as a sulfide sulfur is, a hydrazide's NH on the amino nitrogen
    // its acylamino prefix, enclosed where the assembly encloses it.
    const snkit::NameCase cases[] = {
        {"CSC(N)=NSc1ccccc1", "methyl <i>N</i>'-(phenylsulfanyl)carbamimidothioate"},
        {"C/C=C\\S/C(N)=N\\Sc1ccccc1",
         "(<i>Z</i>)-prop-1-en-1-yl (<i>Z</i>)-<i>N</i>'-(phenylsulfanyl)carbamimidothioate"},
        {"CSC(=NS(=O)(=O)c1ccccc1)N", "methyl <i>N</i>'-(benzenesulfonyl)carbamimidothioate"},
        {"CSC(=NS(C)(=O)=O)NC", "methyl <i>N</i>'-(methanesulfonyl)-<i>N</i>-methylcarbamimidothioate"},
        {"CSC(=N)NNC(=O)c1ccccc1", "methyl <i>N</i>-benzamidocarbamimidothioate"},
        {"CSC(=NC#N)NNC(=O)C", "methyl <i>N</i>-acetamido-<i>N</i>'-cyanocarbamimidothioate"},
        {"CSC(=NC)NNC(=O)C1CCCCC1", "methyl <i>N</i>-(cyclohexanecarboxamido)-<i>N</i>'-methylcarbamimidothioate"},
        {"CSC(=NS(=O)(=O)c1ccccc1)NNC(=O)c1ccc(Cl)cc1",
         "methyl <i>N</i>'-(benzenesulfonyl)-<i>N</i>-((4-chlorobenzoyl)amino)carbamimidothioate"},
        {"CS/C(=N\\S(=O)(=O)c1ccccc1)NNC(=O)c1ccc(Cl)cc1",
         "methyl (<i>Z</i>)-<i>N</i>'-(benzenesulfonyl)-<i>N</i>-((4-chlorobenzoyl)amino)carbamimidothioate"},
    };
    ExpectNamesReadBack(cases);
    // A guanidine on either nitrogen is the carbamimidoyl prefix of the S-ester, or of the
    // isothiourea where its locants tell, compound words enclosed there too; the guanidine's
    // nitro group on its imino nitrogen is N'.
    const snkit::NameCase carbamimidoyl[] = {
        {"CSC(=N)NC(N)=N", "methyl <i>N</i>-carbamimidoylcarbamimidothioate"},
        {"CSC(=NC(N)=N[N+](=O)[O-])N", "methyl <i>N</i>'-(<i>N</i>'-nitrocarbamimidoyl)carbamimidothioate"},
        {"CSC(=NC(N)=N[N+](=O)[O-])N(C)Cc1cccc(Cl)c1",
         "1-(3-chlorobenzyl)-1,2-dimethyl-3-(<i>N</i>'-nitrocarbamimidoyl)isothiourea"},
        {"CSC(=NC(=N)Nc1ccccc1)N(C)C", "1,1,2-trimethyl-3-(<i>N</i>-phenylcarbamimidoyl)isothiourea"},
        {"CSC(=NC)N(C)N=Cc1ccccc1", "1-(benzylideneamino)-1,2,3-trimethylisothiourea"},
        {"NC(=O)NC(N)=N[N+](=O)[O-]", "(<i>N</i>'-nitrocarbamimidoyl)urea"},
    };
    ExpectNamesReadBack(carbamimidoyl);
    // The isothiourea's own C=N beside the guanidine's takes its imino nitrogen's locant; the
    // carbamimidoyl word cites its C=N' itself.
    const snkit::NameCase beside[] = {
        {"CS/C(=N/C(N)=N/[N+](=O)[O-])N(C)Cc1cccc(Cl)c1",
         "(3<i>E</i>)-1-(3-chlorobenzyl)-1,2-dimethyl-3-((<i>E</i>)-<i>N</i>'-nitrocarbamimidoyl)isothiourea"},
        {"CS/C(=N\\C(N)=N/[N+](=O)[O-])N(C)Cc1cccc(Cl)c1",
         "(3<i>Z</i>)-1-(3-chlorobenzyl)-1,2-dimethyl-3-((<i>Z</i>)-<i>N</i>'-nitrocarbamimidoyl)isothiourea"},
    };
    ExpectNamesReadBack(beside);
    // A carboxylic acid on the acyl group outranks the ester: refused here.
    EXPECT_EQ(Name("CSC(=NC#N)NNC(=O)c1ccc(C(=O)O)cc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNDrugUreasTest, AUreaOrGuanidineOnASulfonamidesNitrogenIsItsCarbamoylOrCarbamimidoylPrefix)
{
    // The sulfonamide outranks the centre on its nitrogen; the N-prefix and the ring's own are
    // cited in one alphabetical order.
    const snkit::NameCase cases[] = {
        {"NC(=N)NS(=O)(=O)c1ccccc1", "<i>N</i>-carbamimidoylbenzenesulfonamide"},
        {"Nc1ccc(cc1)S(=O)(=O)NC(=N)N", "4-amino-<i>N</i>-carbamimidoylbenzene-1-sulfonamide"},
        {"Clc1c(ccc(c1)S(=O)(=O)NC(=N)N)Cl", "<i>N</i>-carbamimidoyl-3,4-dichlorobenzene-1-sulfonamide"},
        {"S(=O)(=O)(NC(=N)Nc1nc2c(c(n1)C)cc(cc2)CC)c3ccc(cc3)C",
         "<i>N</i>-(<i>N</i>-(6-ethyl-4-methylquinazolin-2-yl)carbamimidoyl)-4-methylbenzene-1-sulfonamide"},
        {"NC(=O)NS(=O)(=O)c1ccccc1", "<i>N</i>-carbamoylbenzenesulfonamide"},
        {"CCCCNC(=O)NS(=O)(=O)c1ccc(C)cc1", "<i>N</i>-(butylcarbamoyl)-4-methylbenzene-1-sulfonamide"},
        {"S(=O)(=O)(NC(=O)Nc1c(cccc1)N2CCCCC2)c3ccc(cc3)C",
         "4-methyl-<i>N</i>-((2-(piperidin-1-yl)phenyl)carbamoyl)benzene-1-sulfonamide"},
        {"CS(=O)(=O)NC(=O)NC", "<i>N</i>-(methylcarbamoyl)methanesulfonamide"},
    };
    Expect(cases);
    // Groups on the sulfonyl half that the sulfonamide outranks (a hydroxy group, a ketone on an
    // amino group's chain) are its prefixes too; a carboxylic acid outranks it and is refused.
    const snkit::NameCase juniorGroups[] = {
        {"N=C(N)NS(=O)(=O)c1ccc(O)cc1", "<i>N</i>-carbamimidoyl-4-hydroxybenzene-1-sulfonamide"},
        {"NC(=O)NS(=O)(=O)c1ccc(O)cc1", "<i>N</i>-carbamoyl-4-hydroxybenzene-1-sulfonamide"},
        {"N=C(N)NS(=O)(=O)c1ccc(NC=CC(=O)c2cccs2)cc1",
         "<i>N</i>-carbamimidoyl-4-((3-oxo-3-(thiophen-2-yl)prop-1-en-1-yl)amino)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(juniorGroups);
    EXPECT_EQ(Name("N=C(N)NS(=O)(=O)c1ccc(C(=O)O)cc1").rfind("%Failure%", 0), 0u);
    // A fully substituted ring cites its prefixes without locants, and with them beside the
    // N-prefix.
    ExpectNamesReadBack({{"N=C(N)NS(=O)(=O)c1c(C)c(C)c(C)c(C)c1C",
                          "<i>N</i>-carbamimidoyl-2,3,4,5,6-pentamethylbenzene-1-sulfonamide"}});
    // The sulfonyl group on the guanidine's imino nitrogen: the centre is the sulfonamide's
    // ylidene prefix, its configuration in front.
    const snkit::NameCase onImino[] = {
        {"NC(N)=NS(=O)(=O)c1ccccc1", "<i>N</i>-(diaminomethylene)benzenesulfonamide"},
        {"NC(N)=NS(=O)(=O)c1ccc(N)cc1", "4-amino-<i>N</i>-(diaminomethylene)benzene-1-sulfonamide"},
        {"CN(C)C(N(C)C)=NS(=O)(=O)c1ccccc1", "<i>N</i>-(bis(dimethylamino)methylene)benzenesulfonamide"},
        {"NC(Nc1ccccc1)=NS(=O)(=O)c1ccc(C)cc1", "<i>N</i>-(amino(phenylamino)methylene)-4-methylbenzene-1-sulfonamide"},
        {"N/C(Nc1ccccc1)=N/S(=O)(=O)c1ccc(C)cc1",
         "(<i>Z</i>)-<i>N</i>-(amino(phenylamino)methylene)-4-methylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(onImino);
    ExpectReadBack({"Clc1c(ccc(c1)S(=O)(=O)NC(=N)N)Cl", "S(=O)(=O)(NC(=N)Nc1nc2c(c(n1)C)cc(cc2)CC)c3ccc(cc3)C",
                    "Nc1ccc(cc1)S(=O)(=O)NC(=N)N", "S(=O)(=O)(NC(=O)Nc1c(cccc1)N2CCCCC2)c3ccc(cc3)C"});
    EXPECT_EQ(Name("S(=O)(=O)(NC(=O)N(C1CCCCC1)C)c2ccc(cc2)C"),
              "<i>N</i>-(cyclohexyl(methyl)carbamoyl)-4-methylbenzene-1-sulfonamide");
    EXPECT_EQ(Name("ClCCN(C)C(=O)NS(=O)(=O)c1ccccc1"), "<i>N</i>-((2-chloroethyl)(methyl)carbamoyl)benzenesulfonamide");
    // A carbon group beside the centre on the sulfonamide's nitrogen is a second N-prefix; a
    // biuret there is the carbamoyl word of its far centre ("sulfonylbiurets").
    const snkit::NameCase twoOnNitrogen[] = {
        {"S(=O)(=O)(N(C)C(=O)NC)c1ccccc1", "<i>N</i>-methyl-<i>N</i>-(methylcarbamoyl)benzenesulfonamide"},
        {"COc1ccccc1NC(=O)NC(=O)N(C(C)C)S(C)(=O)=O",
         "<i>N</i>-isopropyl-<i>N</i>-(((2-methoxyphenyl)carbamoyl)carbamoyl)methanesulfonamide"},
        {"CS(=O)(=O)N(C)C(=O)NC(N)=O", "<i>N</i>-(carbamoylcarbamoyl)-<i>N</i>-methylmethanesulfonamide"},
        {"Cc1ccc(cc1)S(=O)(=O)NC(=O)NC(=O)NC", "4-methyl-<i>N</i>-((methylcarbamoyl)carbamoyl)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(twoOnNitrogen);
}

TEST_F(SNDrugUreasTest, AnAcidOrEsterOnAnyNitrogenMakesTheUreaItsCarbamoylaminoPrefix)
{
    // The acid outranks the urea and the sulfonamide alike, whichever nitrogen the drawing
    // reaches first; the sulfonyl group stands on the carbamoyl nitrogen of the prefix.
    const snkit::NameCase cases[] = {
        {"CS(=O)(=O)NC(=O)NCCCC(=O)O", "4-(((methanesulfonyl)carbamoyl)amino)butanoic acid"},
        {"OC(=O)CCCNC(=O)NS(C)(=O)=O", "4-(((methanesulfonyl)carbamoyl)amino)butanoic acid"},
        {"S(=O)(=O)(NC(=O)NCCCC(=O)O)c1ccc(cc1)C", "4-(((4-methylbenzene-1-sulfonyl)carbamoyl)amino)butanoic acid"},
        {"CS(=O)(=O)N(C)C(=O)NCCCC(=O)O", "4-(((methanesulfonyl)(methyl)carbamoyl)amino)butanoic acid"},
        {"OC(=O)CCCN(C)C(=O)NS(C)(=O)=O", "4-(((methanesulfonyl)carbamoyl)(methyl)amino)butanoic acid"},
        {"CS(=O)(=O)NC(=S)NCCCC(=O)O", "4-(((methanesulfonyl)carbamothioyl)amino)butanoic acid"},
        {"CS(=O)(=O)NC(=O)NCCCC(=O)OC", "methyl 4-(((methanesulfonyl)carbamoyl)amino)butanoate"},
        // The anion as the acid.
        {"O=C([O-])CCCNC(=O)NC1CCCCC1", "4-((cyclohexylcarbamoyl)amino)butanoate"},
    };
    Expect(cases);
    ExpectReadBack({"CS(=O)(=O)NC(=O)NCCCC(=O)O", "S(=O)(=O)(NC(=O)NCCCC(=O)O)c1ccc(cc1)C",
                    "CS(=O)(=O)N(C)C(=O)NCCCC(=O)O", "OC(=O)CCCN(C)C(=O)NS(C)(=O)=O", "CS(=O)(=O)NC(=S)NCCCC(=O)O",
                    "CS(=O)(=O)NC(=O)NCCCC(=O)OC", "O=C([O-])CCCNC(=O)NC1CCCCC1"});
    // A sulfonyl group on the nitrogen that carries the acid's chain: that nitrogen's amino
    // prefix with the carbamic acid's acyl word beside the sulfonyl group.
    const snkit::NameCase onChainNitrogen[] = {
        {"CS(=O)(=O)N(CCCC(=O)O)C(=O)N", "4-(carbamoyl(methanesulfonyl)amino)butanoic acid"},
    };
    ExpectNamesReadBack(onChainNitrogen);
}

TEST_F(SNDrugUreasTest, ARingNitrogensCarbonylOrARingsThioxoGroupOnASemicarbazonesGroupIsItsPrefix)
{
    // The carbonyl names as a ketone, below the semicarbazide; the ring's acyl prefix stands in
    // the ylidene group, and the hydrazone's descriptor in front.
    const snkit::NameCase cases[] = {
        {"N1(CCC(CC1)C)C(=O)c2c-3c(ccc2)C(=NNC(=O)N)c4c-3cccc4",
         "1-(4-(4-methylpiperidine-1-carbonyl)-9<i>H</i>-fluoren-9-ylidene)semicarbazide"},
        {"NC(=O)N/N=C1/c2ccccc2-c2c(C(=O)N3CCOCC3)cccc21",
         "(<i>Z</i>)-1-(4-(morpholine-4-carbonyl)-9<i>H</i>-fluoren-9-ylidene)semicarbazide"},
        {"N1(CCOCC1)C(=O)c2ccc(cc2)C=NNC(=S)NC", "4-methyl-1-(4-(morpholine-4-carbonyl)benzylidene)thiosemicarbazide"},
        // A ring's thioxo group is the ring's prefix, as its oxo group is.
        {"S=C1NCCN1CC=NNC(=O)N", "1-(2-(2-thioxoimidazolidin-1-yl)ethylidene)semicarbazide"},
        {"S=C1NN=C3N1c2c(cccc2)C3=NNC(=S)N",
         "1-(3-thioxo-2,9-dihydro-3<i>H</i>-[1,2,4]triazolo[4,3-<i>a</i>]indol-9-ylidene)thiosemicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"N1(CCC(CC1)C)C(=O)c2c-3c(ccc2)C(=NNC(=O)N)c4c-3cccc4",
                    "NC(=O)N/N=C1/c2ccccc2-c2c(C(=O)N3CCOCC3)cccc21", "N1(CCOCC1)C(=O)c2ccc(cc2)C=NNC(=S)NC",
                    "S=C1NCCN1CC=NNC(=O)N", "S=C1NN=C3N1c2c(cccc2)C3=NNC(=S)N"});
}

TEST_F(SNDrugUreasTest, AnAldehydeOrOximeInASemicarbazidesGroupIsItsPrefix)
{
    // Both rank below the semicarbazide: oxo and hydroxyimino prefixes of the group, the
    // oxime's descriptor in front.
    const snkit::NameCase cases[] = {
        {"CC(C)(C=O)NNC(=O)Nc1ccccc1", "1-(2-methyl-1-oxopropan-2-yl)-4-phenylsemicarbazide"},
        {"O=CC(C)NNC(=S)NC", "4-methyl-1-(1-oxopropan-2-yl)thiosemicarbazide"},
        {"FC(F)(F)c1cc(ccc1)NC(=O)NNC(C)(C)C=NO",
         "1-(1-(hydroxyimino)-2-methylpropan-2-yl)-4-(3-(trifluoromethyl)phenyl)semicarbazide"},
        {"CC(C)(/C=N/O)NNC(=O)Nc1ccccc1", "(<i>E</i>)-1-(1-(hydroxyimino)-2-methylpropan-2-yl)-4-phenylsemicarbazide"},
    };
    Expect(cases);
    ExpectReadBack({"CC(C)(C=O)NNC(=O)Nc1ccccc1", "O=CC(C)NNC(=S)NC", "FC(F)(F)c1cc(ccc1)NC(=O)NNC(C)(C)C=NO",
                    "CC(C)(/C=N/O)NNC(=O)Nc1ccccc1"});
}

// An aldehyde ranks below the ureas, thioureas and guanidines too: a ring's formyl prefix, a
// chain's oxo one.
TEST_F(SNDrugUreasTest, AnAldehydeInAUreasOrGuanidinesGroupIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"CNC(=O)Nc1ccc(C=O)cc1", "1-(4-formylphenyl)-3-methylurea"},
        {"O=CCCNC(=O)Nc1ccccc1", "1-(3-oxopropyl)-3-phenylurea"},
        {"CNC(=S)Nc1ccc(C=O)cc1", "1-(4-formylphenyl)-3-methylthiourea"},
        {"N=C(NC1CCCCC1Cc1ccc(C=O)cc1)N[N+](=O)[O-]", "1-(2-(4-formylbenzyl)cyclohexyl)-3-nitroguanidine"},
        {"O=Cc1ccc(NC(=O)Nc2ccc(C=O)cc2)cc1", "1,3-bis(4-formylphenyl)urea"},
    };
    ExpectNamesReadBack(cases);
}

// A ring nitrogen's carbonyl or carbothioyl group on a semicarbazide's nitrogen is the ring's acyl
// prefix, a carbamic acid's acyl group, with the ring's own groups and stereo in it.
TEST_F(SNDrugUreasTest, ARingNitrogensCarbonylOnASemicarbazidesNitrogenIsTheRingsAcylPrefix)
{
    const snkit::NameCase cases[] = {
        {"CNC(=S)NNC(=O)NC(=S)N1CCCCC1", "1-(methylcarbamothioyl)-4-(piperidine-1-carbothioyl)semicarbazide"},
        {"CNNC(=O)NC(=O)N1CCCCC1", "1-methyl-4-(piperidine-1-carbonyl)semicarbazide"},
        {"CNC(=S)NNC(=O)N1CCN(C)CC1", "4-methyl-1-(4-methylpiperazine-1-carbonyl)thiosemicarbazide"},
        {"CC(C)=NNC(=S)NC(=O)N1CCOCC1", "4-(morpholine-4-carbonyl)-1-(propan-2-ylidene)thiosemicarbazide"},
        {"C[C@H]1CCCCN1C(=S)NC(=O)NNC(=S)NC",
         "(<i>S</i>)-1-(methylcarbamothioyl)-4-(2-methylpiperidine-1-carbothioyl)semicarbazide"},
    };
    ExpectNamesReadBack(cases);
    // The ring's own carbohydrazide where the outer nitrogen holds carbon groups only.
    EXPECT_EQ(Name("CNNC(=O)N1CCCCC1"), "<i>N</i>'-methylpiperidine-1-carbohydrazide");
}

TEST_F(SNDrugUreasTest, AnEtherOxygenOnAUreasNitrogenIsItsOxyPrefix)
{
    // The contracted alkoxy names are simple prefixes, the others compound ones.
    const snkit::NameCase cases[] = {
        {"CON(C)C(=O)Nc1ccc(Cl)c(Cl)c1", "3-(3,4-dichlorophenyl)-1-methoxy-1-methylurea"},
        {"N(OCc1ccccc1)(CCc2ccccc2)C(=O)N", "1-(benzyloxy)-1-(2-phenylethyl)urea"},
        {"CCCCCON(C)C(=O)N", "1-methyl-1-(pentyloxy)urea"},
        {"CONC(=S)NC", "1-methoxy-3-methylthiourea"},
        {"CON(C)C(=N)N", "1-methoxy-1-methylguanidine"},
    };
    Expect(cases);
    ExpectReadBack({"CON(C)C(=O)Nc1ccc(Cl)c(Cl)c1", "N(OCc1ccccc1)(CCc2ccccc2)C(=O)Nc3ccccc3", "CON(C)C(=N)N"});
    // An acid in the oxygen's group outranks the urea: refused here as before.
    EXPECT_EQ(Name("OC(=O)CON(C)C(=O)NC").rfind("%Failure%", 0), 0u);
}

TEST_F(SNDrugUreasTest, AThiosemicarbazideWithAcylGroupsOnBothEndsIsTheAmideOfNitrogenFoursAcyl)
{
    // The amide outranks the hydrazide the acyl group on nitrogen 1 makes; the rest is the
    // amide's N-prefix, cited with the acyl group's own prefixes in one alphabetical order.
    const snkit::NameCase cases[] = {
        {"c1ccccc1C(=O)NC(=S)NNC(C)=O", "<i>N</i>-(2-acetylhydrazine-1-carbothioyl)benzamide"},
        {"S=C(NNC(=O)c1c(cccc1)C)NC(=O)c2ccc(cc2)OC",
         "4-methoxy-<i>N</i>-(2-(2-methylbenzoyl)hydrazine-1-carbothioyl)benzamide"},
        {"Clc1ccc(cc1)C(=O)NC(=S)NNC(=O)CCc2ccccc2",
         "4-chloro-<i>N</i>-(2-(3-phenylpropanoyl)hydrazine-1-carbothioyl)benzamide"},
        {"CC(=O)NNC(=S)NC(C)=O", "<i>N</i>-(2-acetylhydrazine-1-carbothioyl)acetamide"},
    };
    Expect(cases);
    ExpectReadBack({"Clc1c(ccc(c1)Cl)C(=O)NC(=S)NNC(=O)COc2ccccc2", "S=C(NNC(=O)c1c(noc1C)-c2ccccc2)NC(=O)C(=CC)C",
                    "Clc1ccc(cc1)C(=O)NC(=S)NNC(=O)C2C(C2)c3ccccc3"});
    // An ester in an acyl group outranks the amide: refused here.
    EXPECT_EQ(Name("COC(=O)c1ccc(cc1)C(=O)NC(=S)NNC(C)=O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNDrugUreasTest, ABiuretIsTheUreaCitingMorePrefixesWithTheOtherAsItsCarbamoylPrefix)
{
    const snkit::NameCase cases[] = {
        // Equal counts: the name first in order.
        {"CNC(=O)NC(=O)NC", "1-methyl-3-(methylcarbamoyl)urea"},
        {"CNC(=O)NC(=O)Nc1ccccc1", "1-(methylcarbamoyl)-3-phenylurea"},
        // The centre of three prefixes before the one of two.
        {"CNC(=O)N(C)C(=O)N(C)C", "1,1,3-trimethyl-3-(methylcarbamoyl)urea"},
        // The urea before its thio analogue, whatever the counts.
        {"CNC(=S)NC(=O)NC", "1-methyl-3-(methylcarbamothioyl)urea"},
        {"CNC(=S)NC(=S)NC", "1-methyl-3-(methylcarbamothioyl)thiourea"},
        // A urea deeper in a group of the other: the centre with more prefixes again.
        {"CNC(=O)N(O)C1N(NC(=O)Nc2ccccc2)C(=S)SC1(C)C",
         "1-(5,5-dimethyl-3-((phenylcarbamoyl)amino)-2-thioxothiazolidin-4-yl)-1-hydroxy-3-methylurea"},
        {"CNC(=O)Nc1ccc(NC(=O)NCC)cc1", "1-(4-((ethylcarbamoyl)amino)phenyl)-3-methylurea"},
    };
    ExpectNamesReadBack(cases);
    // A protonated ring amine outranks the urea: the urea is its carbamoylamino prefix, on a ring
    // nitrogen too.
    const snkit::NameCase onCation[] = {
        {"c1ccccc1NC(=O)NN1CC[NH+](C)CC1", "1-methyl-4-((phenylcarbamoyl)amino)piperazin-1-ium"},
        {"NC(=O)NN1CC[NH+](C)CC1", "4-(carbamoylamino)-1-methylpiperazin-1-ium"},
        {"c1ccccc1NC(=O)NC1CC[NH+](C)CC1", "1-methyl-4-((phenylcarbamoyl)amino)piperidin-1-ium"},
        {"CNC(=S)NN1CC[NH+](C)CC1", "1-methyl-4-((methylcarbamothioyl)amino)piperazin-1-ium"},
    };
    ExpectNamesReadBack(onCation);
    // A ring on the nitrogen cites its oxo and imino groups, which rank below the thiourea.
    const snkit::NameCase ringGroups[] = {
        {"S=C(NN1CCCCC1=O)Nc1ccccc1", "1-(2-oxopiperidin-1-yl)-3-phenylthiourea"},
        {"S=C(NN1CCCCC1=N)Nc1ccccc1", "1-(2-iminopiperidin-1-yl)-3-phenylthiourea"},
        {"S=C(NN2C=Nc1n(ncc1C2=N)-c3ccccc3)Nc4ccccc4",
         "1-(4-imino-1-phenyl-4,5-dihydro-1<i>H</i>-pyrazolo[3,4-<i>d</i>]pyrimidin-5-yl)-3-phenylthiourea"},
    };
    ExpectNamesReadBack(ringGroups);
}

// Alike ureas, thioureas or guanidines on one joining group: the multiplied parent, each unit's
// far nitrogen groups at 3. Units that differ (in their groups or their configurations) and a
// joining group holding a senior group are named on one unit, the others its prefixes.
TEST_F(SNDrugUreasTest, AlikeSubstitutedUreasOnOneJoiningGroupAreMultipliedParents)
{
    const snkit::NameCase cases[] = {
        {"CNC(=O)Nc1ccc(NC(=O)NC)cc1", "1,1'-(1,4-phenylene)bis(3-methylurea)"},
        {"N=C(NCCCCCCCNC(=N)N[N+](=O)[O-])N[N+](=O)[O-]", "1,1'-(heptane-1,7-diyl)bis(3-nitroguanidine)"},
        {"N=C(Nc1cc(NC(=N)N[N+](=O)[O-])on1)N[N+](=O)[O-]", "1,1'-(isoxazole-3,5-diyl)bis(3-nitroguanidine)"},
        {"S=C(Nc1ccccc1)NCCCCNC(=S)Nc1ccccc1", "1,1'-(butane-1,4-diyl)bis(3-phenylthiourea)"},
        {"CN(C)C(=O)Nc1ccc(Cc2ccc(NC(=O)N(C)C)cc2)cc1", "1,1'-(methylenebis(4,1-phenylene))bis(3,3-dimethylurea)"},
        {"CNC(=O)N[C@@H]1CCCC[C@H]1NC(=O)NC", "1,1'-((1<i>R</i>,2<i>R</i>)-cyclohexane-1,2-diyl)bis(3-methylurea)"},
        {"C[C@H](NC(=O)Nc1ccc(NC(=O)N[C@@H](C)c2ccccc2)cc1)c1ccccc1",
         "1,1'-(1,4-phenylene)bis(3-((<i>S</i>)-1-phenylethyl)urea)"},
        {"NC(=O)NCCNC(N)=O", "1,1'-(ethane-1,2-diyl)diurea"},
    };
    ExpectNamesReadBack(cases);
    const snkit::NameCase unlike[] = {
        {"CNC(=O)Nc1ccc(NC(=O)NCC)cc1", "1-(4-((ethylcarbamoyl)amino)phenyl)-3-methylurea"},
        {"C[C@H](NC(=O)Nc1ccc(NC(=O)N[C@H](C)c2ccccc2)cc1)c1ccccc1",
         "1-((<i>R</i>)-1-phenylethyl)-3-(4-((((<i>S</i>)-1-phenylethyl)carbamoyl)amino)phenyl)urea"},
        {"CNC(=O)Nc1cc(C(N)=O)cc(NC(=O)NC)c1", "3,5-bis((methylcarbamoyl)amino)benzamide"},
    };
    ExpectNamesReadBack(unlike);
}

TEST_F(SNDrugUreasTest, AUreasNitrogenOnARingNitrogenAndAHydrazideBesideAnAmidoximeArePrefixes)
{
    // The NH of a urea, carbamate or carbamic acid on a ring nitrogen is an amine whose group is
    // the ring's N-yl, no hydrazide: beside a senior group, the ring stands in the carbamoyl word;
    // beside a carbohydrazide the urea is the parent.
    // Beside a carbohydrazide or sulfonamide an amidoxime is the parent, a carboximidamide
    // outranking both, and an acyl group on an amidine's nitrogen keeps the carboxamide senior. A
    // thieno[2,3-b]pyridine's sulfur on its C=N carbon makes no thio acid that would outrank the
    // hydrazide.
    const snkit::NameCase cases[] = {
        {"Cc1nnc(C)n1NC(=O)NC(C)C(=O)O",
         "<i>N</i>-((3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)carbamoyl)-<i>DL</i>-alanine"},
        {"Cc1nnc(C)n1NC(=O)Oc1ccc(cc1)C(=O)O",
         "4-(((3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)carbamoyl)oxy)benzoic acid"},
        {"C1CCN(C1)NC(=O)Nc1ccc(cc1)C(=O)O", "4-(((pyrrolidin-1-yl)carbamoyl)amino)benzoic acid"},
        // A urea outranks a carbohydrazide, its hydrazinecarbonyl prefix.
        {"Cc1nnc(C)n1NC(=O)Nc1ccc(cc1)C(=O)NN",
         "1-(3,5-dimethyl-4<i>H</i>-1,2,4-triazol-4-yl)-3-(4-(hydrazinecarbonyl)phenyl)urea"},
        // A carboximidamide outranks a carbohydrazide, its hydrazinecarbonyl prefix.
        {"NC(=NO)c1ccc(cc1)C(=O)NN", "4-(hydrazinecarbonyl)-<i>N</i>'-hydroxybenzene-1-carboximidamide"},
        {"NC(=NO)c1ccc(cc1)C(=O)NN=Cc1ccccc1",
         "<i>N</i>'-hydroxy-4-(2-(phenylmethylene)hydrazine-1-carbonyl)benzene-1-carboximidamide"},
        {"NC(=NO)CC(=O)NN=C1CCCC1", "3-(2-cyclopentylidenehydrazinyl)-<i>N</i>'-hydroxy-3-oxopropanimidamide"},
        // Beside a sulfonamide the amidoxime is the parent, a carboximidamide outranking it.
        {"NC(=NO)c1ccc(cc1)S(N)(=O)=O", "<i>N</i>'-hydroxy-4-sulfamoylbenzene-1-carboximidamide"},
        {"CNS(=O)(=O)c1ccc(cc1)C(N)=NO", "<i>N</i>'-hydroxy-4-(methylsulfamoyl)benzene-1-carboximidamide"},
        {"CC(=O)NNc1ccc(NC(=N)NC(=O)c2ccccc2)cc1",
         "<i>N</i>-(((4-(2-acetylhydrazinyl)phenyl)amino)(imino)methyl)benzamide"},
        {"Cc1cc(C)c2c(-c3ncc(Cl)s3)c(NCC(=O)NN=C3C(=O)Nc4ccccc43)sc2n1",
         "2-((3-(5-chlorothiazol-2-yl)-4,6-dimethylthieno[2,3-<i>b</i>]pyridin-2-yl)amino)-<i>N</i>'-(2-oxoindolin-3-"
         "ylidene)ethanohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, ASemicarbazideOrThioureaOnASulfonamidesNitrogenIsItsNPrefix)
{
    // The sulfonamide outranks both: the semicarbazide is cited from its carbonyl as the
    // hydrazinecarbonyl group with its hydrazine's groups, ylidene and acyl groups among them;
    // the thiourea as the carbamothioyl group, bare without marks.
    const snkit::NameCase cases[] = {
        {"CN(C)NC(=O)NS(=O)(=O)c1ccccc1", "<i>N</i>-(2,2-dimethylhydrazine-1-carbonyl)benzenesulfonamide"},
        {"NNC(=O)NS(=O)(=O)c1ccccc1", "<i>N</i>-(hydrazinecarbonyl)benzenesulfonamide"},
        {"O=C(NN=Cc1ccccc1)NS(=O)(=O)c1cccs1", "<i>N</i>-(2-benzylidenehydrazine-1-carbonyl)thiophene-2-sulfonamide"},
        {"CC(=O)NNC(=O)NS(=O)(=O)c1ccccc1", "<i>N</i>-(2-acetylhydrazine-1-carbonyl)benzenesulfonamide"},
        {"CNC(=S)NNC(=O)NS(=O)(=O)c1ccccc1",
         "<i>N</i>-(2-(methylcarbamothioyl)hydrazine-1-carbonyl)benzenesulfonamide"},
        {"CN(C)NC(=O)N(C)S(=O)(=O)c1ccccc1",
         "<i>N</i>-(2,2-dimethylhydrazine-1-carbonyl)-<i>N</i>-methylbenzenesulfonamide"},
        {"NC(=S)NS(=O)(=O)c1ccccc1", "<i>N</i>-carbamothioylbenzenesulfonamide"},
        {"CNC(=S)NS(=O)(=O)c1ccccc1", "<i>N</i>-(methylcarbamothioyl)benzenesulfonamide"},
        // So is a thiosemicarbazide, as its hydrazinecarbothioyl group.
        {"c1ccccc1S(=O)(=O)NC(=S)NNCCC#N", "<i>N</i>-(2-(2-cyanoethyl)hydrazine-1-carbothioyl)benzenesulfonamide"},
        {"c1ccccc1S(=O)(=O)NC(=S)NNC(=O)C", "<i>N</i>-(2-acetylhydrazine-1-carbothioyl)benzenesulfonamide"},
        {"NNC(=S)NS(=O)(=O)c1ccccc1", "<i>N</i>-(hydrazinecarbothioyl)benzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AHydrazoneInAGroupOnAUreaOrSemicarbazideIsItsPrefix)
{
    // A hydrazone ranks below the carbon amides: its ylidenehydrazinyl or hydrazinylidene prefix
    // in the group; the oxygen semicarbazide stays the parent before the thio one. An acyl
    // group on the hydrazone's far nitrogen makes a hydrazide, which does not rank below.
    const snkit::NameCase cases[] = {
        {"NC(=S)Nc1cc(Br)ccc1NN=Cc1ccccc1", "(2-(2-benzylidenehydrazinyl)-5-bromophenyl)thiourea"},
        {"NC(=S)Nc1ccc(C=NNc2nc3ccccc3s2)cc1", "(4-((2-(1,3-benzothiazol-2-yl)hydrazinylidene)methyl)phenyl)thiourea"},
        {"CNC(=S)NNC(=O)Nc1ccc(Br)cc1NN=Cc1ccccc1",
         "4-(2-(2-benzylidenehydrazinyl)-4-bromophenyl)-1-(methylcarbamothioyl)semicarbazide"},
        {"CNC(=S)NNC(=O)Nc1ccc(Br)cc1N1C(=O)CSC1=NN=Cc1ccc(C)cc1",
         "4-(4-bromo-2-(2-(2-(4-methylbenzylidene)hydrazinylidene)-4-oxothiazolidin-3-yl)phenyl)-1-"
         "(methylcarbamothioyl)semicarbazide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("NC(=S)Nc1ccc(C=NNC(=O)c2ccccc2)cc1"),
              "<i>N</i>'-(4-(carbamothioylamino)benzylidene)benzohydrazide");
}

TEST_F(SNDrugUreasTest, ASulfonylUreaOnARingNitrogenBesideAnAcidIsTheRingsCarbamoylPrefix)
{
    // The sulfonyl group stands in the carbamoyl or carbamothioyl word as on an open-chain
    // sulfonylurea's, named from its sulfonic acid.
    const snkit::NameCase cases[] = {
        {"OC(=O)CN1CCN(CC1)C(=O)NS(=O)(=O)c1ccccc1", "2-(4-((benzenesulfonyl)carbamoyl)piperazin-1-yl)ethanoic acid"},
        {"OC(=O)CN1CCN(CC1)C(=S)NS(=O)(=O)c1ccccc1",
         "2-(4-((benzenesulfonyl)carbamothioyl)piperazin-1-yl)ethanoic acid"},
        {"C[C@@H]1CN(C(=S)NS(=O)(=O)c2cccc3cccnc23)CCN1CC(=O)O",
         "(<i>R</i>)-2-(2-methyl-4-((quinoline-8-sulfonyl)carbamothioyl)piperazin-1-yl)ethanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AHydrazineDicarboxamideBesideASeniorGroupIsItsCarboxamidoPrefix)
{
    // A carbamoyl or carbamothioyl group on each nitrogen of the hydrazine: the one on the senior
    // group's side is the hydrazine-1-carboxamido prefix, as a semicarbazide's with carbon groups
    // is, the other its 2-prefix; beside an amide or a sulfonamide as beside an acid (no more
    // "(2-(methylcarbamothioyl)hydrazinyl)(...amino)methanone", a ketone's name).
    const snkit::NameCase cases[] = {
        {"CNC(=S)NNC(=O)NC(C)C(=O)O", "2-(2-(methylcarbamothioyl)hydrazine-1-carboxamido)propanoic acid"},
        {"CNC(=S)NNC(=O)N[C@H](C)C(=O)O",
         "(<i>R</i>)-2-(2-(methylcarbamothioyl)hydrazine-1-carboxamido)propanoic acid"},
        {"NC(=O)NNC(=O)Nc1ccc(cc1)C(=O)O", "4-(2-carbamoylhydrazine-1-carboxamido)benzoic acid"},
        {"CNC(=S)NNC(=O)Nc1ccc(S(N)(=O)=O)cc1",
         "4-(2-(methylcarbamothioyl)hydrazine-1-carboxamido)benzene-1-sulfonamide"},
        {"CNC(=O)NNC(=O)Nc1ccc(S(N)(=O)=O)cc1", "4-(2-(methylcarbamoyl)hydrazine-1-carboxamido)benzene-1-sulfonamide"},
        {"CNC(=S)NNC(=S)Nc1ccc(S(N)(=O)=O)cc1",
         "4-(2-(methylcarbamothioyl)hydrazine-1-carbothioamido)benzene-1-sulfonamide"},
        {"CNC(=S)NNC(=O)Nc1ccc2nc(NC(=O)C(CCCC)[N+](=O)[O-])sc2c1",
         "<i>N</i>-(6-(2-(methylcarbamothioyl)hydrazine-1-carboxamido)-1,3-benzothiazol-2-yl)-2-nitrohexanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AThioamideOutranksACarbohydrazideAsAnAmideDoes)
{
    // The thioamide's oxygen copy names the hydrazide as its prefix.
    const snkit::NameCase cases[] = {
        {"NC(=S)c1ccc(cc1)C(=O)NN", "4-(hydrazinecarbonyl)benzene-1-carbothioamide"},
        {"NC(=S)c1ccc(cc1)CC(=O)NN=C1CCCC1", "4-(2-(2-cyclopentylidenehydrazinyl)-2-oxoethyl)benzene-1-carbothioamide"},
        {"CC(=S)Nc1ccc(cc1)C(=O)NN", "<i>N</i>-(4-(hydrazinecarbonyl)phenyl)ethanethioamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, ASecondHydrazideIsAPrefixOfTheParentTheFinderChooses)
{
    // Each unit is a carbohydrazide; the senior parent holds the principal one (a ring before a
    // chain, naphthalene before benzene, a heterocycle before a carbocycle), the other its
    // acylhydrazinyl or hydrazinecarbonyl prefix.
    const snkit::NameCase cases[] = {
        {"CC(=O)NNc1ccc(cc1)C(=O)NN", "4-(2-acetylhydrazinyl)benzohydrazide"},
        {"O=C(NNc1ccc(cc1)C(=O)NN=Cc1ccccc1)c1ccccc1", "4-(2-benzoylhydrazinyl)-<i>N</i>'-benzylidenebenzohydrazide"},
        {"O=C(NN=Cc1ccc(Cl)s1)c1ccc(NNC(=O)c2cccc3ccccc23)cc1",
         "<i>N</i>'-(4-(2-((5-chlorothiophen-2-yl)methylene)hydrazine-1-carbonyl)phenyl)-1-naphthohydrazide"},
        {"O=C(NN=C1CCCC1)COc1ccccc1NCC(=O)NN=C1CCCC1",
         "<i>N</i>'-cyclopentylidene-2-((2-(2-(2-cyclopentylidenehydrazinyl)-2-oxoethoxy)phenyl)amino)ethanohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // With E or Z each C=N is cited at its own ylidene word.
    const snkit::NameCase drawn[] = {
        {"O=C(COc1ccccc1NCC(=O)N/N=C/c1ccc(Cl)cc1)N/N=C\\c1ccc(Cl)cc1",
         "<i>N</i>'-((<i>E</i>)-4-chlorobenzylidene)-2-((2-(2-(2-((<i>Z</i>)-4-chlorobenzylidene)hydrazinyl)-2-"
         "oxoethoxy)phenyl)amino)ethanohydrazide"},
    };
    ExpectNamesReadBack(drawn);
}

TEST_F(SNDrugUreasTest, ASemicarbazideBesideASeniorAmideOrAcidIsItsPrefix)
{
    // An acyl group on nitrogen 4 makes the amide the parent, the rest its hydrazinecarbonyl or
    // hydrazinecarbothioyl N-prefix, the groups on the hydrazine numbered from the carbonyl; a
    // senior group further out cites the semicarbazide from nitrogen 4, with a carbon group on
    // nitrogen 1 too, whichever atom the drawing lists first.
    const snkit::NameCase cases[] = {
        {"CC(=O)NC(=S)NNc1ccccc1", "<i>N</i>-(2-phenylhydrazine-1-carbothioyl)acetamide"},
        {"CC(=O)NC(=O)NN", "<i>N</i>-(hydrazinecarbonyl)acetamide"},
        {"CCCC(=O)C(CC)C(=O)NC(=S)NNc1ccccc1", "2-ethyl-3-oxo-<i>N</i>-(2-phenylhydrazine-1-carbothioyl)hexanamide"},
        {"C[C@H](Cl)C(=O)NC(=O)NNC", "(<i>S</i>)-2-chloro-<i>N</i>-(2-methylhydrazine-1-carbonyl)propanamide"},
        {"NC(=O)CNC(=S)NNc1ccccc1", "2-(2-phenylhydrazine-1-carbothioamido)ethanamide"},
        {"S=C(NNc1ccccc1)Nc1ccc(C(=O)O)cc1", "4-(2-phenylhydrazine-1-carbothioamido)benzoic acid"},
        {"CNNC(=O)NCC(N)=O", "2-(2-methylhydrazine-1-carboxamido)ethanamide"},
        {"NC(=O)CNC(=O)NNC", "2-(2-methylhydrazine-1-carboxamido)ethanamide"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group the semicarbazide stays the parent.
    EXPECT_EQ(Name("O=C(C)CNC(=S)NNc1ccccc1"), "4-(2-oxopropyl)-1-phenylthiosemicarbazide");
}

TEST_F(SNDrugUreasTest, AnAmineOrHydrazoneInACarbamimidothioatesGroupIsItsPrefix)
{
    // Amines, hydrazines and hydrazones rank below the S-ester: their prefixes on its groups.
    const snkit::NameCase cases[] = {
        {"CSC(=N)Nc1ccc(NC)cc1", "methyl <i>N</i>-(4-(methylamino)phenyl)carbamimidothioate"},
        {"CSC(=N)Nc1ccc(NN=Cc2ccccc2)cc1", "methyl <i>N</i>-(4-(2-benzylidenehydrazinyl)phenyl)carbamimidothioate"},
        {"CSC(=N)N[C@H]1C[C@@H](NC)C[C@@H]1O",
         "methyl <i>N</i>-((1<i>S</i>,2<i>S</i>,4<i>R</i>)-2-hydroxy-4-(methylamino)cyclopentyl)carbamimidothioate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AnOximeOrOximeEtherOnAUreasGroupIsItsPrefix)
{
    // Oximes rank below the amides: their hydroxyimino or ylideneaminooxy prefixes.
    const snkit::NameCase cases[] = {
        {"CC(C)=NOc1ccc(NC(=O)NC)cc1", "1-methyl-3-(4-(((propan-2-ylidene)amino)oxy)phenyl)urea"},
        {"CC(=NOC)CNC(=O)NC", "1-(2-(methoxyimino)propyl)-3-methylurea"},
        {"CC(C)=NOc1nc(C)c(NC(=S)N[C@H]2CCc3ccccc32)c(C)c1C#N",
         "(<i>S</i>)-1-(5-cyano-2,4-dimethyl-6-(((propan-2-ylidene)amino)oxy)pyridin-3-yl)-3-(2,3-dihydro-1<i>H</i>-"
         "inden-1-yl)thiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, ARefusedGroupOnAUreaNitrogenIsNamedInTheRefusal)
{
    // N=N links to an acyl group have no name on these parents; a triazene carboxamide with groups on its amide
    // nitrogen, and a sulfilimine sulfur in a mancude ring, have no name here.
    const std::pair<const char*, const char*> cases[] = {
        {"CC(=O)N=NC(=O)Nc1ccccc1", "an azo (N=N) group on a urea, thiourea or guanidine nitrogen"},
        {"CN(c1ccccc1)C(=S)N=NN", "an azo (N=N) group on a urea, thiourea or guanidine nitrogen"},
        {"CNC(=O)NN=NC1CCCCC1", "a triazene on a urea, thiourea or guanidine nitrogen"},
        {"O=C(Nc1ccccc1)N=S1C=CC=C1", "a sulfilimine (N=S) on a urea, thiourea or guanidine nitrogen"},
    };
    for (const auto& [smiles, refusal] : cases)
        EXPECT_EQ(Name(smiles), snkit::Refused(refusal)) << smiles;
}

TEST_F(SNDrugUreasTest, AUreaOnAnAzoNitrogenIsTheCarboxamideOfDiazene)
{
    // Numbered from the nitrogen on the carbonyl; a second centre on the far nitrogen is its
    // carbamoyl prefix, whichever centre the atom order lists first.
    const snkit::NameCase cases[] = {
        {"NC(=O)N=NC", "2-methyldiazene-1-carboxamide"},
        {"NC(=S)N=Nc1ccccc1", "2-phenyldiazene-1-carbothioamide"},
        {"NC(=O)N=NC(=O)N", "diazene-1,2-dicarboxamide"},
        {"CNC(=O)N=NC(=O)Nc1ccccc1", "<i>N</i>-methyl-2-(phenylcarbamoyl)diazene-1-carboxamide"},
        {"c1ccccc1NC(=O)N=NC(=O)NC", "<i>N</i>-methyl-2-(phenylcarbamoyl)diazene-1-carboxamide"},
        {"O=C(N=NC(=O)N[C@H]1CCC[C@@H](Br)C1)Nc1ccccc1",
         "<i>N</i>-((1<i>S</i>,3<i>R</i>)-3-bromocyclohexyl)-2-(phenylcarbamoyl)diazene-1-carboxamide"},
        {"c1ccccc1/N=N/C(=O)NC", "(<i>E</i>)-<i>N</i>-methyl-2-phenyldiazene-1-carboxamide"},
    };
    ExpectNamesReadBack(cases);
    // The reader takes an N locant after a numbered one on the diazene's nitrogen: refused here.
    EXPECT_NE(Name("CNC(=O)N=NC(C)(C)C").find("%Failure%"), std::string::npos);
    // An ester on the far nitrogen outranks the amide: the diazene's carboxylate, the amide its
    // carbamoyl prefix.
    const snkit::NameCase esters[] = {
        {"CCOC(=O)N=NC(=O)Nc1ccccc1", "ethyl 2-(phenylcarbamoyl)diazene-1-carboxylate"},
        {"O=C(N)N=NC(=O)OCC", "ethyl 2-carbamoyldiazene-1-carboxylate"},
        {"CCOC(=O)/N=N/C(=O)NC", "ethyl (<i>E</i>)-2-(methylcarbamoyl)diazene-1-carboxylate"},
        {"N(=NC(=O)OCC)c1ccccc1", "ethyl 2-phenyldiazene-1-carboxylate"},
    };
    ExpectNamesReadBack(esters);
}

TEST_F(SNDrugUreasTest, AUreaOnAnIsothioureasNitrogenIsTheSEstersCarbamoylPrefix)
{
    // The S-ester outranks the urea, an amide, on either of its nitrogens, as it does a thiourea.
    const snkit::NameCase cases[] = {
        {"NC(=O)NC(=N)SC", "methyl <i>N</i>-carbamoylcarbamimidothioate"},
        {"NC(=O)N=C(N)SC", "methyl <i>N</i>'-carbamoylcarbamimidothioate"},
        {"NC(=O)NC(=Nc1ccccc1)SC1CC2CCC1C2",
         "bicyclo[2.2.1]heptan-2-yl <i>N</i>-carbamoyl-<i>N</i>'-phenylcarbamimidothioate"},
        {"CNC(=O)NC(=N)SCc1ccccc1", "benzyl <i>N</i>-(methylcarbamoyl)carbamimidothioate"},
        {"CC[C@@H](C)S/C(=N\\C(N)=O)Nc1ccc(OC)cc1",
         "(<i>R</i>)-<i>sec</i>-butyl (<i>Z</i>)-<i>N</i>'-carbamoyl-<i>N</i>-(4-methoxyphenyl)carbamimidothioate"},
    };
    ExpectNamesReadBack(cases);
}

// A nitrile, an aldehyde or a thiol in the sulfur's group ranks below the S-ester: its cyano,
// formyl or sulfanyl prefix.
TEST_F(SNDrugUreasTest, ANitrileAldehydeOrThiolInAnIsothioureasSulfurGroupIsItsPrefix)
{
    const snkit::NameCase cases[] = {
        {"N=C(N)Sc1ccccc1C#N", "2-(2-cyanophenyl)isothiourea"},
        {"CN=C(NC)Sc1ccc(C#N)cc1", "2-(4-cyanophenyl)-1,3-dimethylisothiourea"},
        {"CN=C(NC)Sc1cc(F)ccc1Nc1ccc2[nH]cc(C#N)c2c1",
         "2-(2-((3-cyano-1<i>H</i>-indol-5-yl)amino)-5-fluorophenyl)-1,3-dimethylisothiourea"},
        {"SCCSC(=Nc1ccccc1)Nc1ncc[nH]1",
         "2-sulfanylethyl <i>N</i>-(1<i>H</i>-imidazol-2-yl)-<i>N</i>'-phenylcarbamimidothioate"},
        {"N=C(N)Sc1ccc(C=O)cc1", "2-(4-formylphenyl)isothiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AnIsothioureaBesideACarboxylicAcidOrEsterIsItsPrefix)
{
    // The acid or its ester outranks the S-ester, on whichever nitrogen's group it stands; the
    // isothiourea carbon is cited by its sulfanyl, imino and amino prefixes.
    const snkit::NameCase cases[] = {
        {"CC(NC(=N)SC)C(=O)O", "2-((imino(methylsulfanyl)methyl)amino)propanoic acid"},
        {"CC(NC(=Nc1ccccc1)SCc1cccnc1)C(=O)O",
         "2-(((phenylimino)(((pyridin-3-yl)methyl)sulfanyl)methyl)amino)propanoic acid"},
        {"CSC(=NC)Nc1ccc(C(=O)O)cc1", "4-(((methylimino)(methylsulfanyl)methyl)amino)benzoic acid"},
        {"CSC(=Nc1ccccc1)NCC(=O)OCC", "ethyl 2-(((methylsulfanyl)(phenylimino)methyl)amino)ethanoate"},
        {"CSC(=N)N[C@@H](C)C(=O)OC", "methyl (<i>S</i>)-2-((imino(methylsulfanyl)methyl)amino)propanoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AUreaOnARingNitrogenBesideASulfonamideIsTheRingsCarbamoylPrefix)
{
    // The sulfonamide is the parent, as beside an open-chain urea; the ring's carbamoyl or
    // carbamothioyl prefix, or its carboxamido one where the urea's open nitrogen is the link.
    const snkit::NameCase cases[] = {
        {"O=C(N)N1CCC(NS(=O)(=O)c2ccccc2)CC1", "<i>N</i>-(1-carbamoylpiperidin-4-yl)benzenesulfonamide"},
        {"S=C(Nc1ccccc1)N1CCC(S(=O)(=O)N)CC1", "1-(phenylcarbamothioyl)piperidine-4-sulfonamide"},
        {"C[C@@H](Cl)CNC(=S)N1CCC(NS(=O)(=O)c2cccc3cccnc23)CC1",
         "(<i>R</i>)-<i>N</i>-(1-((2-chloropropyl)carbamothioyl)piperidin-4-yl)quinoline-8-sulfonamide"},
        {"CC1(C)COCN1C(=S)Nc1ccc(S(=O)(=O)NC)cc1",
         "4-(4,4-dimethyloxazolidine-3-carbothioamido)-<i>N</i>-methylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AnIsocyanateOrIsothiocyanateBesideAnAmidineIsItsPrefix)
{
    // The cumulated carbon is a prefix only: the amidine stays the parent, named as an amidine
    // rather than an amine with an imino prefix.
    const snkit::NameCase cases[] = {
        {"N=C(C)NS(=O)(=O)c1ccc(N=C=O)cc1", "<i>N</i>-(4-isocyanatobenzene-1-sulfonyl)ethanimidamide"},
        {"NC(=N)c1ccc(N=C=S)cc1", "4-isothiocyanatobenzene-1-carboximidamide"},
        {"N=C(N)CC[C@H](N=C=S)c1ccccc1", "(<i>S</i>)-4-isothiocyanato-4-phenylbutanimidamide"},
        {"N=C(CO[C@@H]1CC=CCC1)NS(=O)(=O)c1ccc(N=C=O)cc1",
         "(<i>S</i>)-2-((cyclohex-3-en-1-yl)oxy)-<i>N</i>-(4-isocyanatobenzene-1-sulfonyl)ethanimidamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugUreasTest, AmidesAndHydrazidesInACarbamimidothioatesAcylaminoGroupAreItsPrefixes)
{
    // The S-ester outranks amides and hydrazides wherever they stand in the acyl group on its
    // amino nitrogen; an ester there outranks it and stays refused.
    const snkit::NameCase cases[] = {
        {"CSC(=N)NNC(=O)c1ccccc1NC(C)=O", "methyl <i>N</i>-((2-acetamidobenzoyl)amino)carbamimidothioate"},
        {"CSC(=N)NNC(=O)c1ccccc1C(N)=O", "methyl <i>N</i>-((2-carbamoylbenzoyl)amino)carbamimidothioate"},
        {"CS/C(=N\\S(=O)(=O)c1ccccc1)NNC(=O)c1cccc(/C=N\\NC(=O)c2ccc(Br)s2)c1",
         "methyl (<i>Z</i>)-<i>N</i>'-(benzenesulfonyl)-<i>N</i>-(((<i>Z</i>)-3-((2-(5-bromothiophene-2-carbonyl)"
         "hydrazinylidene)methyl)benzoyl)amino)carbamimidothioate"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_NE(Name("CSC(=N)NNC(=O)c1ccccc1C(=O)OC").find("%Failure%"), std::string::npos);
}

TEST_F(SNDrugUreasTest, AnAmidoximeBesideACarboxylicAcidOrEsterIsItsPrefix)
{
    // As beside a carbohydrazide: its amino and hydroxyimino prefixes on one carbon.
    const snkit::NameCase cases[] = {
        {"NC(=NO)c1ccc(C(=O)O)cc1", "4-(amino(hydroxyimino)methyl)benzoic acid"},
        {"NC(=NO)c1ccc(Oc2ccccc2C(=O)O)cc1", "2-(4-(amino(hydroxyimino)methyl)phenoxy)benzoic acid"},
        {"NC(=NO)CCNc1ccccc1C(=O)O", "2-((3-amino-3-(hydroxyimino)propyl)amino)benzoic acid"},
        {"N/C(=N/O)c1ccc(cc1)C(=O)OCC", "ethyl (<i>E</i>)-4-(amino(hydroxyimino)methyl)benzoate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
