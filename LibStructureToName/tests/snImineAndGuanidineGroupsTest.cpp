// Ureas, guanidines and other C=N groups: the multiplied italic group words, heteroaryl ureas
// and guanidines, and the C=N and N=N groups named here as the recommendations name them.

#include "snTestKit.h"

#include <string>

namespace {

using Case = snkit::NameCase;

class SNImineAndGuanidineGroupsTest : public snkit::AssembledNames { };

TEST_F(SNImineAndGuanidineGroupsTest, AMultipliedItalicGroupWordKeepsItsHyphen)
{
    // "dio-tolyl" would read as an unknown word: the multiplier is set off from an italic
    // descriptor, and an enclosed group takes "bis".
    const Case cases[] = {
        {"Cc1ccccc1NC(=N)Nc1ccccc1C", "1,3-di-<i>o</i>-tolylguanidine"},
        {"Cc1ccc(NC(=S)Nc2ccc(C)cc2)cc1", "1,3-di-<i>p</i>-tolylthiourea"},
        {"CC(C)(C)NC(=O)NC(C)(C)C", "1,3-di-<i>tert</i>-butylurea"},
        {"Cc1ccc(N(c2ccc(C)cc2)C(=O)c2ccccc2C(=O)O)cc1", "2-(bis(<i>p</i>-tolyl)carbamoyl)benzoic acid"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, HeteroarylGroupsOnUreasAndGuanidines)
{
    // A ring's own C=N is part of the ring's name, below the urea; an exocyclic one still refuses.
    const Case cases[] = {
        {"O=C(Nc1ccccn1)Nc1ccccc1", "1-phenyl-3-(pyridin-2-yl)urea"},
        {"NC(=S)Nc1ccccn1", "(pyridin-2-yl)thiourea"},
        {"N=C(N)Nc1ccccn1", "1-(pyridin-2-yl)guanidine"},
        {"O=C(Nc1ccncc1)Nc1ccncc1", "1,3-bis(pyridin-4-yl)urea"},
        // A cyano group on a nitrogen is a prefix like any other.
        {"NC(=N)NC#N", "1-cyanoguanidine"},
        {"N#CN=C(N)N", "2-cyanoguanidine"},
        {"CN=C(NC#N)NCCc1ccccc1", "1-cyano-2-methyl-3-(2-phenylethyl)guanidine"},
        {"NC(=O)NC#N", "cyanourea"},
        {"CN(C)C(=O)Nc1ccc2ncccc2c1", "1,1-dimethyl-3-(quinolin-6-yl)urea"},
        {"NC(=O)Nc1nc2ccccc2[nH]1", "(1<i>H</i>-benzimidazol-2-yl)urea"},
        {"O=C(NC1=NCCS1)Nc1ccccc1", "1-(4,5-dihydrothiazol-2-yl)-3-phenylurea"},
        // Nitro groups are prefixes of the groups, in either drawing.
        {"NC(=O)Nc1ccc(cc1)[N+](=O)[O-]", "(4-nitrophenyl)urea"},
        {"CN(C)C(=N)Nc1ccc(cc1)N(=O)=O", "1,1-dimethyl-3-(4-nitrophenyl)guanidine"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, AnAcidAcidHalideOrCationOutranksTheUrea)
{
    // Acids of any central element, their halides and an ammonium cation rank above a carbon
    // amide: the urea is their carbamoylamino prefix, wherever the acid sits.
    const Case cases[] = {
        {"NC(=O)Nc1ccc(S(=O)(=O)O)cc1", "4-(carbamoylamino)benzene-1-sulfonic acid"},
        {"Clc1c(cccc1NC(=O)NCCS(=O)(=O)O)Cl", "2-(((2,3-dichlorophenyl)carbamoyl)amino)ethane-1-sulfonic acid"},
        {"NC(=O)Nc1ccc(C(=O)Cl)cc1", "4-(carbamoylamino)benzoyl chloride"},
        {"NC(=O)Nc1ccc([NH3+])cc1", "4-(carbamoylamino)benzenaminium"},
        // Groups below the urea stay its prefixes.
        {"NC(=O)Nc1ccc(O)cc1", "(4-hydroxyphenyl)urea"},
    };
    ExpectNamesReadBack(cases);
    // No thiosemicarbazide name with a carboxy prefix: the free acid names the molecule.
    const Case semicarbazides[] = {
        {"S=C(NNC(=O)c1ccccc1C(=O)O)N", "2-(2-carbamothioylhydrazine-1-carbonyl)benzoic acid"},
    };
    ExpectNamesReadBack(semicarbazides);
}

TEST_F(SNImineAndGuanidineGroupsTest, AUreaOutranksTheKetonesOfRingNitrogensAndLactones)
{
    // A ring nitrogen's carbonyl is named as a ketone and a lactone as its ring's ketone: both
    // rank below the urea, whose groups cite them as acyl and oxo prefixes.
    const Case cases[] = {
        {"N1(CCCCC1)C(=O)c2ccc(cc2)NC(=O)Nc3cc(ccc3)C", "1-(4-(piperidine-1-carbonyl)phenyl)-3-<i>m</i>-tolylurea"},
        {"Clc1ccc(cc1)NC(=O)N(C2CCN(CC2)C(=O)C)CCCOC(C)C",
         "1-(1-acetylpiperidin-4-yl)-3-(4-chlorophenyl)-1-(3-isopropoxypropyl)urea"},
        {"N(c1c2c(ccc1)cccc2)C(=O)Nc3cc4c(cc3)COC4=O",
         "1-(naphthalen-1-yl)-3-(3-oxo-1,3-dihydro-2-benzofuran-5-yl)urea"},
        {"Brc1c(cc(cc1)NC(=S)NC2CCOC2=O)C", "1-(4-bromo-3-methylphenyl)-3-(2-oxooxolan-3-yl)thiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, AnAzoGroupWithItsDescriptorIsAPrefixOfASulfonicAcid)
{
    // The descriptor of the N=N does not make the diazene the parent: the acid names the
    // molecule drawn with it as it names the molecule drawn flat.
    const Case cases[] = {
        {"O=S(=O)(O)c1ccc(N=Nc2ccccc2)cc1", "4-(phenyldiazenyl)benzene-1-sulfonic acid"},
        {"O=S(=O)(O)c1ccc(/N=N/c2ccccc2)cc1", "(<i>E</i>)-4-(phenyldiazenyl)benzene-1-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, BiguanidesAreCarbamimidoylGuanidines)
{
    // Of two centres the urea is the parent, then the guanidine with more groups; the other
    // centre is its carbamimidoyl prefix, on whichever nitrogen the drawing puts it.
    const Case cases[] = {
        {"NC(=N)NC(N)=N", "1-carbamimidoylguanidine"},
        {"NC(N)=NC(N)=N", "2-carbamimidoylguanidine"},
        {"NC(=N)NC(=N)Nc1ccccc1", "1-carbamimidoyl-3-phenylguanidine"},
        {"Cc1ccccc1NC(=N)NC(N)=N", "1-carbamimidoyl-3-<i>o</i>-tolylguanidine"},
        {"COc1cc(NC(=N)NC(N)=N)c2ncccc2c1", "1-carbamimidoyl-3-(6-methoxyquinolin-8-yl)guanidine"},
        {"CN(C)C(=N)NC(N)=N", "3-carbamimidoyl-1,1-dimethylguanidine"},
        {"NC(=N)NC(N)=O", "carbamimidoylurea"},
        {"NC(=N)NC(N)=O.OS(O)(=O)=O", "carbamimidoylurea hydrogen sulfate"},
    };
    Expect(cases);
    ExpectReadBack({"NC(N)=NC(N)=N", "NC(=N)NC(=N)Nc1ccccc1", "CN(C)C(=N)NC(N)=N", "NC(=N)NC(N)=O"});
    // A substituted second centre is a compound carbamimidoyl prefix, N its amino nitrogen; of
    // two alike in count, the name that sorts first, whatever the atom order (NCI 4323 to 4327).
    // The name reader takes N of carbamimidoyl for the imino nitrogen, so these come back as the
    // other tautomer (the same standard InChI); they are not in the read-back table.
    const Case substituted[] = {
        {"Clc1ccc(NC(=N)NC(=N)Nc2ccccc2)cc1", "1-(4-chlorophenyl)-3-(<i>N</i>-phenylcarbamimidoyl)guanidine"},
        {"c1ccccc1NC(=N)NC(=N)Nc1ccc(Cl)cc1", "1-(4-chlorophenyl)-3-(<i>N</i>-phenylcarbamimidoyl)guanidine"},
        {"c1ccccc1NC(=N)NC(=N)Nc1ccccc1", "1-phenyl-3-(<i>N</i>-phenylcarbamimidoyl)guanidine"},
        {"CN(C)C(=N)NC(=N)Nc1ccccc1", "1,1-dimethyl-3-(<i>N</i>-phenylcarbamimidoyl)guanidine"},
    };
    Expect(substituted);
    // A sulfonamide beside a guanidine or biguanide outranks it, and so does a carboxylic acid:
    // the chain of carbamimidoyl groups is the amino prefix's group, each further one on the
    // amino nitrogen N of the one before (NCI 4323 to 4327). A sulfonohydrazide ranks below the
    // guanidine's road, which keeps it.
    const Case chains[] = {
        {"ClC1=CC=C(NC(=N)NC(=N)NC2=CC=C(C=C2)S(=O)(=O)NC3=NC=C(Cl)C=N3)C=C1",
         "4-((<i>N</i>-(<i>N</i>-(4-chlorophenyl)carbamimidoyl)carbamimidoyl)amino)-<i>N</i>-(5-chloropyrimidin-2-yl)"
         "benzene-1-sulfonamide"},
        {"N=C(NC(=N)N)Nc1ccc(C(=O)O)cc1", "4-((<i>N</i>-carbamimidoylcarbamimidoyl)amino)benzoic acid"},
        {"N=C(NC(=N)Nc1ccc(C(=O)O)cc1)Nc1ccc(Cl)cc1",
         "4-((<i>N</i>-(<i>N</i>-(4-chlorophenyl)carbamimidoyl)carbamimidoyl)amino)benzoic acid"},
        {"N=C(Nc1ccccc1)Nc1ccc(S(=O)(=O)N)cc1", "4-((<i>N</i>-phenylcarbamimidoyl)amino)benzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(chains);
    // An acyl group on either nitrogen makes the carboxamide, senior to the sulfonamide, the
    // parent: no carbamimidoyl word on the sulfonamide's ring.
    const std::string acylated = Name("CC(=O)NC(=N)Nc1ccc(S(=O)(=O)N)cc1");
    EXPECT_TRUE(acylated.size() > 9 && acylated.compare(acylated.size() - 9, 9, "acetamide") == 0) << acylated;
    const Case besideSulfonamide[] = {
        {"NC(=N)Nc1ccc(S(=O)(=O)N)cc1", "4-(carbamimidoylamino)benzene-1-sulfonamide"},
        {"NC(=N)NS(=O)(=O)c1ccc(Cl)cc1", "<i>N</i>-carbamimidoyl-4-chlorobenzene-1-sulfonamide"},
        {"NC(=S)NNS(=O)(=O)c1ccccc1", "1-(benzenesulfonyl)thiosemicarbazide"},
    };
    Expect(besideSulfonamide);
    // Alike sulfonamides or carboxamides on the nitrogens of one centre are multiplied through
    // it, the centre's word their link's.
    const Case alikeOnTheCentre[] = {
        {"CS(=O)(=O)NC(=N)NS(C)(=O)=O", "<i>N</i>,<i>N</i>'-carbonimidoyldimethanesulfonamide"},
        {"Nc1cccc(S(=O)(=O)NC(=Nc2ccccc2)NS(=O)(=O)c2cccc(N)c2)c1",
         "<i>N</i>,<i>N</i>'-((phenylimino)methylene)bis(3-aminobenzene-1-sulfonamide)"},
        {"CC(Br)C(=O)NC(=Nc1ccccc1)NC(=O)C(C)Br", "<i>N</i>,<i>N</i>'-((phenylimino)methylene)bis(2-bromopropanamide)"},
        {"O=C(NC(=O)NC(=O)c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-carbonyldibenzamide"},
        {"O=C(NC(=S)NC(=O)c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-carbonothioyldibenzamide"},
    };
    ExpectNamesReadBack(alikeOnTheCentre);
    // Two groups on the far nitrogen are the carbamimidoyl word's, each with its N locant, as on
    // a sulfonamide or a semicarbazide's nitrogen 4.
    const Case farGroups[] = {
        {"CC(C)(C)N(C)C(=N)NC(=N)N(C)c1ccccc1",
         "1-<i>tert</i>-butyl-1-methyl-3-(<i>N</i>-methyl-<i>N</i>-phenylcarbamimidoyl)guanidine"},
        {"CN(C)C(=N)NS(=O)(=O)c1cccc(N)c1",
         "3-amino-<i>N</i>-(<i>N</i>,<i>N</i>-dimethylcarbamimidoyl)benzene-1-sulfonamide"},
        {"CC=NNC(=O)NC(=N)N(C)C", "4-(<i>N</i>,<i>N</i>-dimethylcarbamimidoyl)-1-ethylidenesemicarbazide"},
    };
    Expect(farGroups);
    ExpectReadBack({"CC(C)(C)N(C)C(=N)NC(=N)N(C)c1ccccc1", "CN(C)C(=N)NS(=O)(=O)c1cccc(N)c1", "CC=NNC(=O)NC(=N)N(C)C"});
}

TEST_F(SNImineAndGuanidineGroupsTest, HydrazoneNitrogensOnGuanidineAreYlideneaminoPrefixes)
{
    // A nitrogen beyond a guanidine nitrogen that carries an ylidene group or two hydroxy groups
    // is a compound amino prefix, enclosed and numbered with the others.
    const Case cases[] = {
        {"NC(=N)NN=Cc1ccccc1", "1-(benzylideneamino)guanidine"},
        {"NC(=N)NN=C(C)C", "1-((propan-2-ylidene)amino)guanidine"},
        {"NC(=N)N/N=C/c1ccccc1", "(<i>E</i>)-1-(benzylideneamino)guanidine"},
        {"CNC(=N)NN=Cc1ccccc1", "1-(benzylideneamino)-3-methylguanidine"},
        {"ON(O)NC(=N)NN=Cc1ccccc1", "1-(benzylideneamino)-3-(dihydroxyamino)guanidine"},
        {"ON(O)NC(=N)NN=CC1=CC=C(O)C=C1", "1-(dihydroxyamino)-3-((4-hydroxybenzylidene)amino)guanidine"},
        {"ON(O)NC(=N)NN=Cc1ccncc1", "1-(dihydroxyamino)-3-(((pyridin-4-yl)methylene)amino)guanidine"},
        {"ON(O)NC(=N)NN=CC1=CC=C(C=C1)[N+]([O-])=O", "1-(dihydroxyamino)-3-((4-nitrobenzylidene)amino)guanidine"},
    };
    Expect(cases);
    ExpectReadBack(
        {"NC(=N)NN=C(C)C", "CNC(=N)NN=Cc1ccccc1", "ON(O)NC(=N)NN=CC1=CC=C(O)C=C1", "ON(O)NC(=N)NN=Cc1ccncc1"});
    // A ketone on the ylidene carbon's side is an oxo prefix of its group; a bare amino group
    // there is an amino prefix (NCI 1879).
    const Case more[] = {
        {"NC(=N)NN=CC(C)=O", "1-((2-oxopropylidene)amino)guanidine"},
        {"NNC(=N)N", "1-aminoguanidine"},
        {"c1ccccc1NC(=N)NN", "1-amino-3-phenylguanidine"},
        {"NNC(NN)=NN", "1,2,3-triaminoguanidine"},
    };
    Expect(more);
    ExpectReadBack({"NC(=N)NN=CC(C)=O", "NNC(=N)N", "c1ccccc1NC(=N)NN", "NNC(NN)=NN"});
}

TEST_F(SNImineAndGuanidineGroupsTest, HydroxyGroupsOnUreaAndGuanidineNitrogensAreHydroxyPrefixes)
{
    // Numbered with the other prefixes: the nitrogen with more groups is 1, then the one whose
    // group sorts first; the imino nitrogen is 2.
    const Case cases[] = {
        {"NC(=O)NO", "hydroxyurea"},
        {"NC(=S)NO", "hydroxythiourea"},
        {"CNC(=O)NO", "1-hydroxy-3-methylurea"},
        {"NC(=O)N(C)O", "1-hydroxy-1-methylurea"},
        {"CN(C)C(=O)N(O)c1ccccc1", "1-hydroxy-3,3-dimethyl-1-phenylurea"},
        {"ONC(=O)NO", "1,3-dihydroxyurea"},
        {"NC(=N)NO", "1-hydroxyguanidine"},
        {"NC(=NO)N", "2-hydroxyguanidine"},
        {"NC(=NO)NN=CCSc1ccc(Cl)cc1", "1-((2-((4-chlorophenyl)sulfanyl)ethylidene)amino)-2-hydroxyguanidine"},
    };
    ExpectNamesReadBack(cases);
    // The guanidine's own C=N descriptor stands in front where it is the one stereo element;
    // beside a hydrazone's C=N, which its word cites, at the locant of the imino nitrogen.
    EXPECT_EQ(Name("N/C(=N/O)NC"), "(<i>Z</i>)-2-hydroxy-1-methylguanidine");
    const Case beside[] = {
        {"N/C(=N/O)N/N=C\\CSc1ccc(Cl)cc1",
         "(2<i>Z</i>)-1-((<i>Z</i>)-(2-((4-chlorophenyl)sulfanyl)ethylidene)amino)-2-hydroxyguanidine"},
        {"N/C(=N\\O)N/N=C\\CSc1ccc(Cl)cc1",
         "(2<i>E</i>)-1-((<i>Z</i>)-(2-((4-chlorophenyl)sulfanyl)ethylidene)amino)-2-hydroxyguanidine"},
        {"N/C(=N/C)N/N=C/C", "(2<i>Z</i>)-1-((<i>E</i>)-ethylideneamino)-2-methylguanidine"},
        // Centres and a C=C of a prefix beside it.
        {"N/C(=N/O)NC[C@H](C)[C@@H](C)O",
         "(2<i>Z</i>)-2-hydroxy-1-((2<i>S</i>,3<i>R</i>)-3-hydroxy-2-methylbutyl)guanidine"},
        {"C/C=C/CN/C(N)=N/C", "(2<i>E</i>)-1-((<i>E</i>)-but-2-en-1-yl)-2-methylguanidine"},
    };
    ExpectNamesReadBack(beside);
}

TEST_F(SNImineAndGuanidineGroupsTest, SubstitutedIminesBesideSeniorGroupsAreIminoPrefixes)
{
    // The nitrogen's group stands before "imino"; a leading italic descriptor needs no marks.
    const Case cases[] = {
        {"OC(=O)CC=NC", "3-(methylimino)propanoic acid"},
        {"Oc1ccccc1C=Nc1ccccc1", "2-((phenylimino)methyl)phenol"},
        {"OCCN=CC1=C(O)C=CC=C1", "2-(((2-hydroxyethyl)imino)methyl)phenol"},
        {"OC(=O)c1ccc(cc1)C=Nc1ccc(Cl)cc1", "4-(((4-chlorophenyl)imino)methyl)benzoic acid"},
        {"NC(=O)c1ccc(cc1)C=NC(C)(C)C", "4-((<i>tert</i>-butylimino)methyl)benzamide"},
        {"CC(=O)C(=NC)C", "3-(methylimino)butan-2-one"},
        {"CN=C1SSC(=O)N1C", "4-methyl-5-(methylimino)-1,2,4-dithiazolidin-3-one"},
        {"OC(=O)c1ccc(cc1)/C(C)=N/C", "(<i>E</i>)-4-(1-(methylimino)ethyl)benzoic acid"},
        {"ClN=C1C=C(Br)C(=O)C(=C1)Br", "2,6-dibromo-4-(chloroimino)cyclohexa-2,5-dien-1-one"},
        {"OC(=O)CC=NCl", "3-(chloroimino)propanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, IminesAndRingOximesOnAUreasGroupsArePrefixes)
{
    // Imines and oximes rank below the urea-type parents: an imine's C=N-C on either side of a
    // group, and a ring carbon's hydroxyimino group.
    const Case cases[] = {
        {"NC(=O)Nc1ccc(C=Nc2ccccc2O)cc1", "(4-(((2-hydroxyphenyl)imino)methyl)phenyl)urea"},
        {"NC(=S)NN=Cc1ccc(N=CC2CCCCC2=O)cc1", "1-(4-(((2-oxocyclohexyl)methylene)amino)benzylidene)thiosemicarbazide"},
        {"NC(=O)NC1CCCCC1=NO", "(2-(hydroxyimino)cyclohexyl)urea"},
        {"N=C(NC1CCCCC1=NO)NC1CCCCC1=NO", "1,3-bis(2-(hydroxyimino)cyclohexyl)guanidine"},
        // An oxime ether's oxygen on the group, and the groups of an isothiourea's S-ester.
        {"CCC(C)=NOc1cc(C=NNC(N)=S)ccc1O", "1-(3-(((butan-2-ylidene)amino)oxy)-4-hydroxybenzylidene)thiosemicarbazide"},
        {"CN=C(NC)Sc1ccc(C=Nc2ccccc2O)cc1", "2-(4-(((2-hydroxyphenyl)imino)methyl)phenyl)-1,3-dimethylisothiourea"},
        {"CN=C(NC)SC1CCCCC1=NO", "2-(2-(hydroxyimino)cyclohexyl)-1,3-dimethylisothiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, IsocyanatesArePrefixes)
{
    // The group's carbon never joins the parent chain, not even where the other chain is one
    // carbon long as well.
    const Case cases[] = {
        {"O=C=Nc1ccccc1", "isocyanatobenzene"},
        {"CN=C=O", "isocyanatomethane"},
        {"ClCN=C=O", "chloro(isocyanato)methane"},
        {"O=C=NCCCCCCN=C=O", "1,6-diisocyanatohexane"},
        {"CC1=CC=C(C=C1N=C=O)N=C=O", "2,4-diisocyanato-1-methylbenzene"},
        {"OC(=O)c1ccc(N=C=O)cc1", "4-isocyanatobenzoic acid"},
        // Nitroso nitrogens, which have two neighbours too, are untouched.
        {"O=NN1CCCCC1", "1-nitrosopiperidine"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, HydrazonesOfSeniorCarbonylCompoundsAreHydrazinylidenePrefixes)
{
    // The nitrogen on the parent is 1, the far one 2 and carries the groups.
    const Case cases[] = {
        {"CC(=NNC1=CC=CC=C1)C(O)=O", "2-(2-phenylhydrazinylidene)propanoic acid"},
        {"CC(=NN)C(O)=O", "2-hydrazinylidenepropanoic acid"},
        {"CC(=NN(C)C)C(O)=O", "2-(2,2-dimethylhydrazinylidene)propanoic acid"},
        {"CC(=O)C=NNC1=CC=CC=C1", "1-(2-phenylhydrazinylidene)propan-2-one"},
        {"CC(=O)C(=NNC1=CC=CC=C1)C(N)=O", "3-oxo-2-(2-phenylhydrazinylidene)butanamide"},
        {"CCOC(=O)C(=NNC1=CC=CC=C1)C(=O)OCC", "diethyl (2-phenylhydrazinylidene)propanedioate"},
        {"OCCCCC=NNC1=C(C=C(C=C1)[N+]([O-])=O)[N+]([O-])=O", "5-(2-(2,4-dinitrophenyl)hydrazinylidene)pentan-1-ol"},
        {"OC[CH](O)[CH](O)[CH](O)C(C=NNC1=CC=CC=C1)=NNC2=CC=CC=C2",
         "5,6-bis(2-phenylhydrazinylidene)hexane-1,2,3,4-tetraol"},
        {"OC(=O)CC(C)=NN=C(C)C", "3-(2-(propan-2-ylidene)hydrazinylidene)butanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, AzinesAreHydrazinesWithTwoYlideneGroups)
{
    const Case cases[] = {
        {"C1=CC=C(C=C1)C=NN=CC2=CC=CC=C2", "1,2-dibenzylidenehydrazine"},
        {"CC(C)=NN=C(C)C", "1,2-bis(propan-2-ylidene)hydrazine"},
        {"CC=NN=Cc1ccccc1", "1-benzylidene-2-ethylidenehydrazine"},
        {"CC(=NN=C(C)C1=CC=C(Cl)C=C1)C2=CC=C(Cl)C=C2", "1,2-bis(1-(4-chlorophenyl)ethylidene)hydrazine"},
    };
    Expect(cases);
    // Two C=N descriptors take the nitrogens' locants where the ylidene groups are alike; two
    // unlike groups would need the numbering that orders them.
    EXPECT_EQ(Name("c1ccccc1/C=N/N=C/c1ccccc1"), "(1<i>E</i>,2<i>E</i>)-1,2-dibenzylidenehydrazine");
    EXPECT_EQ(Name("C/C=N/N=C/c1ccccc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNImineAndGuanidineGroupsTest, RingsOnADoubleBondAreYlidenePrefixes)
{
    // The ring position of the free valence is saturated, as a ketone's would be.
    const Case cases[] = {
        {"C1CCCCC1=CC(=O)O", "2-cyclohexylideneethanoic acid"},
        {"OC(=O)C=C1CCNCC1", "2-(piperidin-4-ylidene)ethanoic acid"},
        {"OC(=O)C=C1CCOCC1", "2-(oxan-4-ylidene)ethanoic acid"},
        {"O=C1CCCC1=C1CCCCC1", "2-cyclohexylidenecyclopentan-1-one"},
        {"OC(=O)C(C#N)=C1CCCCC1", "2-cyano-2-cyclohexylideneethanoic acid"},
        {"NC(=O)C=C1CCCC(C)C1", "2-(3-methylcyclohexylidene)ethanamide"},
        {"OC(=O)/C=C1/CCCC(C)C1", "(<i>Z</i>)-2-(3-methylcyclohexylidene)ethanoic acid"},
        {"OC(=O)C=C1c2ccccc2-c2ccccc21", "2-(9<i>H</i>-fluoren-9-ylidene)ethanoic acid"},
        {"OC(=O)C=C1C=CC(=O)C=C1", "2-(4-oxocyclohexa-2,5-dien-1-ylidene)ethanoic acid"},
        {"O=C1NC(=O)C(=C2CCCCC2)C(=O)N1", "5-cyclohexylidene-1,3-diazinane-2,4,6-trione"},
        {"OC1CCC(CC1)=C1CCCC1", "4-cyclopentylidenecyclohexan-1-ol"},
        {"C1CCOCC1=C1CCCCC1", "3-cyclohexylideneoxane"},
        {"CC(=O)C=C1CCOCC1", "1-(oxan-4-ylidene)propan-2-one"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, IminesAndHydrazonesOnRingCarbons)
{
    // Beside a senior group the ring position is saturated as an ylidene's is; without one a
    // hydrazone's ring is an ylidene group of hydrazine.
    const Case cases[] = {
        {"O=C1Nc2ccccc2C1=NN", "3-hydrazinylideneindolin-2-one"},
        {"O=C1Nc2ccccc2C1=NNc1ccccc1", "3-(2-phenylhydrazinylidene)indolin-2-one"},
        {"O=C1Nc2ccccc2C1=Nc1ccccc1", "3-(phenylimino)indolin-2-one"},
        {"O=C1C=CC(=NC)C=C1", "4-(methylimino)cyclohexa-2,5-dien-1-one"},
        {"OC(=O)c1ccc2c(c1)C(=N)CC2", "3-imino-2,3-dihydro-1<i>H</i>-indene-5-carboxylic acid"},
        {"OC1CCC(=NNc2ccccc2)CC1", "4-(2-phenylhydrazinylidene)cyclohexan-1-ol"},
        {"NN=C1CCCCC1", "cyclohexylidenehydrazine"},
        {"c1ccccc1NN=C1CCCCC1", "1-cyclohexylidene-2-phenylhydrazine"},
        {"OC(=O)CN1C(=N)SC2=C1C=CC=C2", "2-(2-imino-2,3-dihydro-1,3-benzothiazol-3-yl)ethanoic acid"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, AGroupOnTheImineNitrogenOfAnAmidineTakesAPrimedLocant)
{
    const Case cases[] = {
        {"CC(=NC)N", "<i>N</i>'-methylethanimidamide"},
        {"CC(=NC(C)C)N", "<i>N</i>'-(propan-2-yl)ethanimidamide"},
        {"c1ccccc1C(=Nc1ccccc1)N", "<i>N</i>'-phenylbenzenecarboximidamide"},
        {"Clc1ccc(cc1)C(=NC)N", "4-chloro-<i>N</i>'-methylbenzene-1-carboximidamide"},
        // A group with groups of its own is enclosed, on either nitrogen.
        {"CC(=N)NCc1ccccc1", "<i>N</i>-(phenylmethyl)ethanimidamide"},
        {"NC(=NCc1ccccc1)CC(C)=O", "3-oxo-<i>N</i>'-(phenylmethyl)butanimidamide"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, TwoBareAmidinesTakeTheDiamidesNumbering)
{
    // The diamide copy chooses the parent and cites the amino nitrogens' groups.
    const Case cases[] = {
        {"NC(=N)C(=N)N", "ethanediimidamide"},
        {"NC(=N)CCCCC(N)=N", "hexanediimidamide"},
        {"NC(=N)c1ccc(cc1)C(N)=N", "benzene-1,4-dicarboximidamide"},
        {"CCCCCNC(=N)C(=N)NCCCCC", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-dipentylethanediimidamide"},
    };
    Expect(cases);
    ExpectReadBack({"NC(=N)CCCCC(N)=N", "NC(=N)c1ccc(cc1)C(N)=N", "CCCCCNC(=N)C(=N)NCCCCC"});
    // Beside an amide, which outranks them, the diamide copy cannot stand for them: the amide
    // names the molecule, the amidines its prefixes.
    EXPECT_EQ(Name("NC(=N)CC(=N)NCC(N)=O"), "2-((2-carbamimidoyl-1-iminoethyl)amino)ethanamide");
    // An ethanimidoyl group on the amino nitrogen is no carbamimidoyl group: its methyl stands
    // where a carbamimidoyl carbon has its amino nitrogen.
    const Case ethanimidoyl[] = {
        {"CC(=N)NCCNC(=O)c1ccccc1", "<i>N</i>-(2-((1-iminoethyl)amino)ethyl)benzamide"},
        {"CC(=N)NCCC(N)=O", "3-((1-iminoethyl)amino)propanamide"},
    };
    Expect(ethanimidoyl);
    ExpectReadBack({"CC(=N)NCCNC(=O)c1ccccc1", "CC(=N)Nc1ccc(NC(C)=O)cc1"});
    ExpectReadBack({"NC(=N)CC(=N)NCC(N)=O"});
    // Nitro groups are the diamide copy's prefixes too.
    ExpectReadBack({"N=C(Nc1nc2ccc([N+](=O)[O-])cc2s1)C(=N)Nc1nc2ccc([N+](=O)[O-])cc2s1"});
    // Two bonded amidine carbons between the nitrogens of two amides are their link.
    const Case diimidoyl[] = {
        {"CC(=O)NC(=N)C(=N)NC(C)=O", "<i>N</i>,<i>N</i>'-ethanediimidoyldiacetamide"},
        {"N#CCC(=O)NC(=N)C(=N)NC(=O)CC#N", "<i>N</i>,<i>N</i>'-ethanediimidoylbis(2-cyanoethanamide)"},
    };
    Expect(diimidoyl);
    ExpectReadBack(
        {"CC(=O)NC(=N)C(=N)NC(C)=O", "N#CCC(=O)NC(=N)C(=N)NC(=O)CC#N", "C[C@H](O)C(=O)NC(=N)C(=N)NC(=O)[C@@H](C)O"});
}

TEST_F(SNImineAndGuanidineGroupsTest, AnAmideNGroupWithGroupsOfItsOwnIsEnclosed)
{
    const Case cases[] = {
        {"CC(=O)NCC1CCCCC1", "<i>N</i>-(cyclohexylmethyl)acetamide"},
        {"CC(=O)N(C)CC1CCCCC1", "<i>N</i>-(cyclohexylmethyl)-<i>N</i>-methylacetamide"},
        {"OCC(=O)NCc1ccccc1", "<i>N</i>-benzyl-2-hydroxyethanamide"},
        {"CC(=O)OCC1CCCCC1", "cyclohexylmethyl acetate"},
    };
    Expect(cases);
}

TEST_F(SNImineAndGuanidineGroupsTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"NC(=N)NC#N",
                    "N#CN=C(N)N",
                    "ClN=C1C=C(Br)C(=O)C(=C1)Br",
                    "O=C1Nc2ccccc2C1=Nc1ccccc1",
                    "O=C1C=CC(=NC)C=C1",
                    "OC(=O)c1ccc2c(c1)C(=N)CC2",
                    "NN=C1CCCCC1",
                    "c1ccccc1NN=C1CCCCC1",
                    "OC(=O)CN1C(=N)SC2=C1C=CC=C2",
                    "C1CCCCC1=CC(=O)O",
                    "OC(=O)C=C1CCNCC1",
                    "OC(=O)C=C1CCOCC1",
                    "O=C1CCCC1=C1CCCC1",
                    "OC(=O)C=C1C=CC(=O)C=C1",
                    "O=C1NC(=O)C(=C2CCCCC2)C(=O)N1",
                    "OC1CCC(CC1)=C1CCCCC1",
                    "C1=CC=C(C=C1)C=NN=CC2=CC=CC=C2",
                    "CC(C)=NN=C(C)C",
                    "CC=NN=Cc1ccccc1",
                    "O=C=Nc1ccccc1",
                    "CN=C=O",
                    "O=C=NCCCCCCN=C=O",
                    "CC1=CC=C(C=C1N=C=O)N=C=O",
                    "OC(=O)c1ccc(N=C=O)cc1",
                    "OC(=O)CC=NC",
                    "Oc1ccccc1C=Nc1ccccc1",
                    "OCCN=CC1=C(O)C=CC=C1",
                    "OC(=O)c1ccc(cc1)C=Nc1ccc(Cl)cc1",
                    "NC(=O)c1ccc(cc1)C=NC(C)(C)C",
                    "CC(=O)C(=NC)C",
                    "CN=C1SSC(=O)N1C",
                    "O=C(Nc1ccccn1)Nc1ccccc1",
                    "NC(=S)Nc1ccccn1",
                    "N=C(N)Nc1ccccn1",
                    "O=C(Nc1ccncc1)Nc1ccncc1",
                    "CN(C)C(=O)Nc1ccc2ncccc2c1",
                    "NC(=O)Nc1nc2ccccc2[nH]1",
                    "O=C(NC1=NCCS1)Nc1ccccc1",
                    "Cc1ccccc1NC(=N)Nc1ccccc1C",
                    "Cc1ccc(NC(=S)Nc2ccc(C)cc2)cc1",
                    "CC(C)(C)NC(=O)NC(C)(C)C",
                    "Cc1ccc(N(c2ccc(C)cc2)C(=O)c2ccccc2C(=O)O)cc1"});
}

}  // namespace
