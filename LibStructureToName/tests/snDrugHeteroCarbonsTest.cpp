// Carbons and nitrogens with several heteroatoms as drug-like molecules carry them: diacyl
// hydrazines whose two acids' parents tie on the ring and chain criteria, amino groups with two
// carbon groups on ring nitrogens, amidines on ring nitrogens, oximes on rings with multiple
// bonds beside a senior group, amidines with groups on both nitrogens whose imino group is a
// hydroxy, alkoxy or ring nitrogen group, imino prefixes whose nitrogen sits on a ring nitrogen,
// alkoxyamino, alkoxyimino and nitroimino prefixes, formamidoximes on amino prefixes, imines on
// fused rings, aminals beside a senior group, an amide or an imine; sulfonyl groups on carbonyl
// and hydrazone carbons, and the refusals that name the group a carbon or nitrogen makes.

#include "snTestKit.h"

#include <string>
#include <utility>

namespace {

using Case = snkit::NameCase;

using snkit::Refused;

class SNDrugHeteroCarbonsTest : public snkit::AssembledNames { };

TEST_F(SNDrugHeteroCarbonsTest, DiacylHydrazinesOfTiedParentsAreChosenByTheirPrefixes)
{
    // Two chains: the longer one, then more multiple bonds. Two ring systems of one kind: more
    // heteroatoms, then more multiple bonds. On one parent word: more prefixes, then the lower
    // locants, then the prefix first in alphanumerical order.
    const Case cases[] = {
        {"Clc1cc(ccc1)NCC(=O)NNC(=O)CC", "<i>N</i>'-(2-((3-chlorophenyl)amino)ethanoyl)propanohydrazide"},
        {"N(NC(=O)C=Cc1ccc(cc1)OC)C(=O)COc2ccc(cc2)CCC",
         "3-(4-methoxyphenyl)-<i>N</i>'-(2-(4-propylphenoxy)ethanoyl)prop-2-enohydrazide"},
        {"Brc1cc(c(cc1)OCC(=O)NNC(=O)COc2ccccc2)C",
         "2-(4-bromo-2-methylphenoxy)-<i>N</i>'-(2-phenoxyethanoyl)ethanohydrazide"},
        {"N(NC(=O)Cc1ccccc1)C(=O)Cc2ccccc2", "2-phenyl-<i>N</i>'-(2-phenylethanoyl)ethanohydrazide"},
        // The bare acetohydrazide is the same parent as a substituted ethanohydrazide.
        {"OCC(=O)NNC(=O)C", "<i>N</i>'-acetyl-2-hydroxyethanohydrazide"},
        {"ClCC(=O)NNC(=O)C", "<i>N</i>'-acetyl-2-chloroethanohydrazide"},
        {"Cc1ccc(cc1)C(=O)NNC(=O)c1ccccc1", "<i>N</i>'-benzoyl-4-methylbenzohydrazide"},
        {"N(NC(=O)c1ccc(cc1)C(C)(C)C)C(=O)c2c(cccc2)C",
         "<i>N</i>'-(4-<i>tert</i>-butylbenzoyl)-2-methylbenzohydrazide"},
        {"N(NC(=O)c1ccc(cc1)C)C(=O)c2cc(ccc2)C", "3-methyl-<i>N</i>'-(4-methylbenzoyl)benzohydrazide"},
        {"Clc1cc(c(cc1)O)C(=O)NNC(=O)C2CCCC=C2",
         "5-chloro-<i>N</i>'-(cyclohex-2-ene-1-carbonyl)-2-hydroxybenzohydrazide"},
        {"s1nnc(c1C(=O)NNC(=O)c2sc(nc2C)-c3ccccc3)C",
         "4-methyl-<i>N</i>'-(4-methyl-2-phenylthiazole-5-carbonyl)-1,2,3-thiadiazole-5-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, DiacylHydrazineOnTheSeniorParentCitesOtherHydrazideUnitsAsPrefixes)
{
    // A ring over the others' chains, or the longest chain; their units are prefixes.
    const Case cases[] = {
        {"CC(=O)NNc1ccc(C(=O)NNC(=O)C)cc1", "<i>N</i>'-acetyl-4-(2-acetylhydrazinyl)benzohydrazide"},
        {"O=C(CNCC(=O)NNC(=O)CCc1ccccc1)NN=Cc1ccccc1O",
         "<i>N</i>'-(2-((2-(2-(2-hydroxybenzylidene)hydrazinyl)-2-oxoethyl)amino)ethanoyl)-3-"
         "phenylpropanohydrazide"},
        // An acyl group on a ring's N-amino nitrogen is an amide, which outranks the hydrazide.
        {"CC(=O)NNC(=O)c1ccc(CC(=O)NN2CCCCC2)cc1",
         "2-(4-(2-acetylhydrazine-1-carbonyl)phenyl)-<i>N</i>-(piperidin-1-yl)ethanamide"},
    };
    ExpectNamesReadBack(cases);
    // Another unit on the parent itself makes it a dihydrazide, not written here; nor is a ring
    // beside another ring's unit weighed.
    for (const char* smiles : {"CC=NNC(=O)C(CC)CC(=O)NNC(C)=O", "CC(=O)NNC(=O)c1ccc(NNC(=O)c2ccccc2)cc1"})
        EXPECT_EQ(Name(smiles).find("<i>N</i>'-acetyl"), std::string::npos) << smiles;
}

TEST_F(SNDrugHeteroCarbonsTest, DiacylHydrazinesWhoseHydrazideHasNoPrefixesTakeTheNPrimeAcylInFront)
{
    // A ring parent met whole in the hydrazide's name, led by indicated hydrogen or not.
    const Case cases[] = {
        {"Fc1cc(ccc1)C(=O)NNC(=O)C3c2c(cccc2)Oc4c3cccc4",
         "<i>N</i>'-(3-fluorobenzoyl)-9<i>H</i>-xanthene-9-carbohydrazide"},
        {"Clc1ccc(cc1)C(=O)NNC(=O)c3cc2nonc2cc3",
         "<i>N</i>'-(4-chlorobenzoyl)benzo[<i>c</i>][1,2,5]oxadiazole-5-carbohydrazide"},
        {"N(NC(=O)Cc1cc(c(cc1)OC)OC)C(=O)C2CCCC=C2",
         "<i>N</i>'-(2-(3,4-dimethoxyphenyl)ethanoyl)cyclohex-2-ene-1-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
    // Two ring systems with as many heteroatoms of unlike kinds are not compared here.
    EXPECT_EQ(Name("Cc1ncc(s1)C(=O)NNC(=O)c1cnco1"), Refused("a hydrazide carbon in this position"));
}

TEST_F(SNDrugHeteroCarbonsTest, AminoGroupsWithTwoCarbonGroupsOnRingNitrogens)
{
    // Beside a senior group a substituted amino prefix of the ring; alone the ring's amine with
    // its N-groups.
    const Case cases[] = {
        {"CN(C)N1C(=O)CCC1=O", "1-(dimethylamino)pyrrolidine-2,5-dione"},
        {"n1(c(nc2c1cccc2)CC)C3CC(=O)N(C3=O)N(C)C",
         "1-(dimethylamino)-3-(2-ethyl-1<i>H</i>-benzimidazol-1-yl)pyrrolidine-2,5-dione"},
        {"CCN(CC)n1ccnc1C(=O)O", "1-(diethylamino)-1<i>H</i>-imidazole-2-carboxylic acid"},
        {"CN(C)N1CCCCC1", "<i>N</i>,<i>N</i>-dimethylpiperidin-1-amine"},
        {"CN(C)N1CCN(C)CC1", "<i>N</i>,<i>N</i>,4-trimethylpiperazin-1-amine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AmidinesOnRingNitrogensAreTheRingsCarboximidamides)
{
    // Named from the ring's carboxamide copy; a carbon, hydroxy or alkoxy group on the imino
    // nitrogen is its N'-prefix, and a drawn C=N takes its descriptor.
    const Case cases[] = {
        {"NC(=N)N1CCCCC1", "piperidine-1-carboximidamide"},
        {"N1(CC(OC(C1)C)C)C(=N)N", "2,6-dimethylmorpholine-4-carboximidamide"},
        {"NC(=N)N1CCc2ccccc2C1", "1,2,3,4-tetrahydroisoquinoline-2-carboximidamide"},
        {"N1(CCOCC1)C(=Nc2ccccc2)N", "<i>N</i>'-phenylmorpholine-4-carboximidamide"},
        {"N/C(=N\\c1ccccc1)N1CCOCC1", "(<i>E</i>)-<i>N</i>'-phenylmorpholine-4-carboximidamide"},
        {"NC(=NO)N1CCCCC1", "<i>N</i>'-hydroxypiperidine-1-carboximidamide"},
        {"NC(=NOC)N1CCOCC1", "<i>N</i>'-methoxymorpholine-4-carboximidamide"},
    };
    ExpectNamesReadBack(cases);
    // Beside a senior acid it would be the ring's carbamimidoyl prefix, not written yet.
    EXPECT_EQ(Name("NC(=N)N1CCC(CC1)C(=O)O"), Refused("an amidine or guanidine carbon in this position"));
}

TEST_F(SNDrugHeteroCarbonsTest, TwoAlikeAmidoximesAreMultipliedUnits)
{
    // Each unit's N'-group is cited inside it, and each unit's C=N letter where both are alike.
    const Case cases[] = {
        {"NC(=NO)c1ccc(Cc2ccc(C(N)=NO)cc2)cc1", "4,4'-methylenebis(<i>N</i>'-hydroxybenzene-1-carboximidamide)"},
        {"NC(=NO)c1ccc(OCCOc2ccc(C(N)=NO)cc2)cc1",
         "4,4'-(ethane-1,2-diylbis(oxy))bis(<i>N</i>'-hydroxybenzene-1-carboximidamide)"},
        {"N/C(=N/O)c1ccc(Cc2ccc(/C(N)=N\\O)cc2)cc1",
         "4,4'-methylenebis((<i>E</i>)-<i>N</i>'-hydroxybenzene-1-carboximidamide)"},
        {"N/C(=N\\O)c1ccc(Nc2ccc(/C(N)=N/O)cc2)cc1",
         "4,4'-azanediylbis((<i>Z</i>)-<i>N</i>'-hydroxybenzene-1-carboximidamide)"},
    };
    ExpectNamesReadBack(cases);
    // An E unit beside a Z one is left to the other roads.
    EXPECT_EQ(Name("N/C(=N/O)c1ccc(Cc2ccc(/C(N)=N/O)cc2)cc1").rfind("%Failure%", 0), 0U);
}

TEST_F(SNDrugHeteroCarbonsTest, OximesOnRingsWithMultipleBondsBesideASeniorGroupAreHydroxyiminoPrefixes)
{
    // The ring position is saturated as an oxo prefix's is; alone the oxime keeps its own name.
    const Case cases[] = {
        {"OC(=O)c1ccc2C(=NO)CCc2c1", "1-(hydroxyimino)-2,3-dihydro-1<i>H</i>-indene-5-carboxylic acid"},
        {"S(C)C1=C(C(=O)NC1=NO)C(=O)OCC",
         "ethyl 5-(hydroxyimino)-4-(methylsulfanyl)-2-oxo-2,5-dihydro-1<i>H</i>-pyrrole-3-carboxylate"},
        {"COC(=O)c1ccc(CN2C(=O)C(=NO)c3ccccc32)o1",
         "methyl 5-((3-(hydroxyimino)-2-oxoindolin-1-yl)methyl)furan-2-carboxylate"},
        {"N#CC(=C1C=CC(=NO)C(Cl)=C1)c1ccc(Cl)cc1",
         "2-(3-chloro-4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)-2-(4-chlorophenyl)ethanenitrile"},
        {"COC(=O)c1ccc(CN2C(=O)/C(=N/O)c3ccccc32)o1",
         "methyl (<i>E</i>)-5-((3-(hydroxyimino)-2-oxoindolin-1-yl)methyl)furan-2-carboxylate"},
        {"ON=C1CCc2ccccc12", "2,3-dihydro-1<i>H</i>-inden-1-one oxime"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AmidinesWithAHeteroatomGroupOnTheIminoNitrogenAndGroupsOnTheAmino)
{
    // The imino nitrogen's hydroxy, alkoxy or ring group is its N'-prefix, cited with the amino
    // nitrogen's N-groups in one order.
    const Case cases[] = {
        {"CC(=NO)NC", "<i>N</i>'-hydroxy-<i>N</i>-methylethanimidamide"},
        {"CC(=NOC)N(C)C", "<i>N</i>'-methoxy-<i>N</i>,<i>N</i>-dimethylethanimidamide"},
        {"CN(C)C=NN1CCCCC1", "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(piperidin-1-yl)methanimidamide"},
        {"s1c3c(cc1-c2ccccc2)C(=O)N(C(=N3)C)N=CN(C)C",
         "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(2-methyl-4-oxo-6-phenyl-3,4-dihydrothieno[2,3-<i>d</i>]pyrimidin-3-yl)"
         "methanimidamide"},
        {"Cc1nc2sc(-c3ccccc3)cc2c(=O)n1/N=C/N(C)C",
         "(<i>E</i>)-<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(2-methyl-4-oxo-6-phenyl-3,4-dihydrothieno[2,3-<i>d</i>]"
         "pyrimidin-3-yl)methanimidamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AmidinesWithGroupsOnBothNitrogensJoinTheAmideCopysPrefixes)
{
    // The copy's own prefixes and locants stay; the nitrogens' groups are cited among them.
    const Case cases[] = {
        {"Fc1ccc(cc1)C(c2ccccc2)C(=NO)NCCc3ccncc3",
         "2-(4-fluorophenyl)-<i>N</i>'-hydroxy-2-phenyl-<i>N</i>-(2-(pyridin-4-yl)ethyl)ethanimidamide"},
        {"ON=C(NC)C(C)Cl", "2-chloro-<i>N</i>'-hydroxy-<i>N</i>-methylpropanimidamide"},
        {"CN(C)C(=NO)C1CCC(C)CC1", "<i>N</i>'-hydroxy-<i>N</i>,<i>N</i>,4-trimethylcyclohexane-1-carboximidamide"},
        {"CN(C)C(=NO)c1ccc2ccccc2c1", "<i>N</i>'-hydroxy-<i>N</i>,<i>N</i>-dimethylnaphthalene-2-carboximidamide"},
        {"CNC(=NO)c1ccncc1Cl", "3-chloro-<i>N</i>'-hydroxy-<i>N</i>-methylpyridine-4-carboximidamide"},
        // A benzene parent's copy with prefixes, "4-chlorobenzamide", as benzene's carboxamide.
        {"CN(C)C(=NC)c1ccc(Cl)cc1", "4-chloro-<i>N</i>,<i>N</i>,<i>N</i>'-trimethylbenzene-1-carboximidamide"},
        {"CC(CCCN(C)C)NC(=Nc1ccnc2cc(Cl)ccc12)c1ccc(Cl)cc1",
         "4-chloro-<i>N</i>'-(7-chloroquinolin-4-yl)-<i>N</i>-(5-(dimethylamino)pentan-2-yl)benzene-1-carboximidamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, IminoPrefixesOnRingNitrogensCiteTheRingsGroup)
{
    // A hydrazone C=N-N whose far nitrogen is a ring's, beside a senior group: the ring's group
    // before "imino", on a ring carbon or a chain carbon of the parent.
    const Case cases[] = {
        {"N1(CCN(CC1)Cc2c(cc(cc2)C)C)N=C4c3c(cccc3)NC4=O",
         "3-((4-(2,4-dimethylbenzyl)piperazin-1-yl)imino)indolin-2-one"},
        {"O=C1CCCC1=NN1CCCC1", "2-((pyrrolidin-1-yl)imino)cyclopentan-1-one"},
        {"OC(=O)C1CCC(CC1)=NN1CCOCC1", "4-(morpholinoimino)cyclohexane-1-carboxylic acid"},
        {"OC(=O)c1ccc(cc1)C=NN1CCOCC1", "4-((morpholinoimino)methyl)benzoic acid"},
        {"OC(=O)c1ccc2c(c1)CCC2=NN1CCCCC1", "1-((piperidin-1-yl)imino)-2,3-dihydro-1<i>H</i>-indene-5-carboxylic acid"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group the ring's amine with an ylidene N-group is not written yet.
    EXPECT_EQ(Name("N1(CCCCC1)N=C1CCCCC1"), Refused("a hydrazine or hydrazone nitrogen here"));
}

TEST_F(SNDrugHeteroCarbonsTest, AlkoxyaminesBesideASeniorGroupAreAlkoxyaminoPrefixes)
{
    // The alkoxy group is the amino group's own prefix; alone the molecule is a hydroxylamine.
    const Case cases[] = {
        {"CONc1ccc(cc1)C(=O)O", "4-(methoxyamino)benzoic acid"},
        {"c1ccccc1CONC(C)C(=O)O", "<i>N</i>-(benzyloxy)-<i>DL</i>-alanine"},
        {"Brc1ccc(cc1)N2C(C(=O)N(C2=O)C)NOC(C)C",
         "1-(4-bromophenyl)-5-(isopropoxyamino)-3-methylimidazolidine-2,4-dione"},
        {"CONc1ccccc1", "<i>O</i>-methyl-<i>N</i>-phenylhydroxylamine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, OximeEthersBesideASeniorGroupAreAlkoxyiminoPrefixes)
{
    // On a chain or ring carbon, a ring with multiple bonds among them; alone the oxime ether
    // keeps its O-alkyl oxime name.
    const Case cases[] = {
        {"CON=C1CCC(CC1)C#N", "4-(methoxyimino)cyclohexane-1-carbonitrile"},
        {"CON=C(C)c1ccc(cc1)C(=O)O", "4-(1-(methoxyimino)ethyl)benzoic acid"},
        {"c1ccccc1CON=CC(=O)O", "2-((benzyloxy)imino)ethanoic acid"},
        {"N(=C2C1C(C1(C)C)C(=C2C)C#N)OC", "4-(methoxyimino)-3,6,6-trimethylbicyclo[3.1.0]hex-2-ene-2-carbonitrile"},
        {"CON=C1CCc2cc(ccc12)C(=O)O", "1-(methoxyimino)-2,3-dihydro-1<i>H</i>-indene-5-carboxylic acid"},
        {"CON=C1CCCCC1", "cyclohexanone <i>O</i>-methyl oxime"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, FormamidoximesBesideASeniorGroupAreHydroxyiminomethylAminoPrefixes)
{
    // Beside an acid or ester the amino prefix with its (hydroxyimino)methyl group; where nothing
    // outranks the amidine (a nitrile) it is the parent.
    const Case cases[] = {
        {"N(c1c(cccc1)C(=O)OC)C=NO", "methyl 2-(((hydroxyimino)methyl)amino)benzoate"},
        {"ON=CNc1ccc(cc1)C(=O)O", "4-(((hydroxyimino)methyl)amino)benzoic acid"},
        {"COC(=O)c1ccccc1N/C=N/O", "methyl (<i>E</i>)-2-(((hydroxyimino)methyl)amino)benzoate"},
        {"ON=CNC1CCC(CC1)C#N", "<i>N</i>-(4-cyanocyclohexyl)-<i>N</i>'-hydroxymethanimidamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, IminesOnFusedRingsTakeTheAddedHydrogenTheirKetonesTake)
{
    // As the ring's ketone is named: added hydrogen, hydro prefixes, N-groups of the imine.
    const Case cases[] = {
        {"N=C1C=Cc2ccccc2C1", "naphthalen-2(1<i>H</i>)-imine"},
        {"N=C1CCc2ccccc12", "2,3-dihydro-1<i>H</i>-inden-1-imine"},
        {"CN=C1C=CNc2ccccc12", "<i>N</i>-methylquinolin-4(1<i>H</i>)-imine"},
        {"CC1(C)Cc2ccccc2C(=Nc2ccc(Br)cc2)N1",
         "<i>N</i>-(4-bromophenyl)-3,3-dimethyl-3,4-dihydroisoquinolin-1(2<i>H</i>)-imine"},
        {"s1c3c(c2c1CCCC2)C(=N)N(C=N3)Cc4occc4",
         "3-((furan-2-yl)methyl)-5,6,7,8-tetrahydrobenzo[4,5]thieno[2,3-<i>d</i>]pyrimidin-4(3<i>H</i>)-imine"},
        // A hydrazinylidene group is a prefix whose position takes added hydrogen, as beside a
        // ketone (it was counted as a second imine, the ring left without it).
        {"N=C1c2ccccc2C(=NN)c2ccccc12", "10-hydrazinylideneanthracen-9(10<i>H</i>)-imine"},
        {"N=C1c2ccccc2C(=NNc2ccccc2)c2ccccc12", "10-(2-phenylhydrazinylidene)anthracen-9(10<i>H</i>)-imine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, NitroGroupsOnImineNitrogens)
{
    // Beside a senior group a nitroimino prefix; as the principal imine its N-nitro group.
    const Case cases[] = {
        {"[N+](=O)([O-])N=C1N(CN(CN1)CC(=O)O)C", "2-(3-methyl-4-(nitroimino)-1,3,5-triazinan-1-yl)ethanoic acid"},
        {"OC(=O)C1CCC(CC1)=N[N+](=O)[O-]", "4-(nitroimino)cyclohexane-1-carboxylic acid"},
        {"[O-][N+](=O)N=C(C)c1ccc(cc1)C(=O)O", "4-(1-(nitroimino)ethyl)benzoic acid"},
        {"[O-][N+](=O)N=C1NCCN1", "<i>N</i>-nitroimidazolidin-2-imine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, TwoAminoGroupsOnOneCarbonBesideASeniorGroupAreItsPrefixes)
{
    const Case cases[] = {
        {"N(Cc1occc1)C(=C(C(=O)OCC)C(=O)OCC)N", "diethyl (amino(((furan-2-yl)methyl)amino)methylene)propanedioate"},
        {"NC(N)c1ccc(cc1)C(=O)O", "4-(diaminomethyl)benzoic acid"},
        {"CN(C)C(N(C)C)C(=O)O", "2,2-bis(dimethylamino)ethanoic acid"},
        {"NC(N)=CC(=O)OC", "methyl 3,3-diaminoprop-2-enoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AminalCarbonsArePrefixesOfTheirAmideImineOrSeniorGroup)
{
    // Each nitrogen is an amine, an amide's nitrogen or an ylideneamino nitrogen; the carbon is
    // cited in a prefix of the amide, the imine or the senior group.
    const Case cases[] = {
        // Alike imines drawn flat are one multiplied parent, as their E,E isomer is.
        {"C(=NC(N=Cc1ccccc1)c1ccccc1)c1ccccc1", "<i>N</i>,<i>N</i>'-(phenylmethylene)bis(1-phenylmethanimine)"},
        {"COC(=O)c1ccccc1NC(NC(=O)c1cccs1)C(=O)c1ccccc1",
         "methyl 2-((2-oxo-2-phenyl-1-(thiophene-2-carboxamido)ethyl)amino)benzoate"},
        {"CC(NC(C)=O)NC", "<i>N</i>-(1-(methylamino)ethyl)acetamide"},
        {"CC(N=C1CCCCC1)NC(=O)C", "<i>N</i>-(1-(cyclohexylideneamino)ethyl)acetamide"},
        {"OC(=O)c1ccccc1C(NC(=O)C)NC(=O)OC", "2-(acetamido((methoxycarbonyl)amino)methyl)benzoic acid"},
        {"C(=N\\C(/N=C/c1ccccc1)c1ccccc1)\\c1ccccc1",
         "(<i>Z</i>)-<i>N</i>-(((<i>E</i>)-benzylideneamino)(phenyl)methyl)-1-phenylmethanimine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AminesAloneOnOneCarbonAreItsDiamine)
{
    // Without a senior group the two amines are the parent's suffixes; a methanediamine cites its
    // carbon's locant for a group joined through a heteroatom. Beside a senior group, or with a
    // ylidenehydrazinyl nitrogen, the carbon is a prefix as above.
    const Case cases[] = {
        {"CNCNC", "<i>N</i>,<i>N</i>'-dimethylmethanediamine"},
        {"NC(N)C", "ethane-1,1-diamine"},
        {"NC(N)Sc1ccccc1", "1-(phenylsulfanyl)methanediamine"},
        {"S(C(N)N)c1c2c(nc(c1CC)C)ccc(c2)N", "1-((6-amino-3-ethyl-2-methylquinolin-4-yl)sulfanyl)methanediamine"},
        {"NC1(N)OCCO1", "1,3-dioxolane-2,2-diamine"},
        {"OC(=O)c1ccc(SC(N)N)cc1", "4-((diaminomethyl)sulfanyl)benzoic acid"},
        {"CCOC(=O)NC1(NCc2ccccc2)Oc3ccccc3O1",
         "ethyl (2-(benzylamino)-2<i>H</i>-benzo[<i>d</i>][1,3]dioxol-2-yl)carbamate"},
        {"CCOC(=O)NC(C(Cl)(Cl)Cl)N(N=C)c1ccccc1",
         "ethyl (2,2,2-trichloro-1-(2-methylene-1-phenylhydrazinyl)ethyl)carbamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, SulfonylGroupsOnCarbonylAndHydrazoneCarbonsArePrefixes)
{
    // A sulfinyl or sulfonyl link makes no thio acid of the carbon it sits on.
    const Case cases[] = {
        {"CC(=O)S(=O)(=O)c1ccccc1", "1-(benzenesulfonyl)ethan-1-one"},
        {"O=C(c1ccccc1)S(=O)(=O)C", "(methanesulfonyl)(phenyl)methanone"},
        {"CC(=O)S(=O)C", "1-(methanesulfinyl)ethan-1-one"},
        {"C(=O)(C(F)(F)F)S(=O)(=O)C(F)(F)F", "2,2,2-trifluoro-1-(trifluoromethanesulfonyl)ethan-1-one"},
        {"CC(=O)C(=NNc1ccc(Br)cc1)S(=O)(=O)c1ccc(C)cc1",
         "1-(2-(4-bromophenyl)hydrazinylidene)-1-(4-methylbenzene-1-sulfonyl)propan-2-one"},
        {"OC(=O)CC(=NNc1ccccc1)S(=O)(=O)C", "3-(methanesulfonyl)-3-(2-phenylhydrazinylidene)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
    // On a nitrile carbon it makes the acid's cyanide, or a carbamoyl or acid halide carbon there.
    EXPECT_EQ(Name("N#CS(=O)c1ccccc1").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("NC(=O)S(=O)(=O)c1ccccc1").rfind("%Failure%", 0), 0u);
    EXPECT_EQ(Name("ClC(=O)S(=O)(=O)c1ccccc1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNDrugHeteroCarbonsTest, SulfonylHydrazinesBesideGroupsSeniorToHydrazidesAreTheirPrefixes)
{
    // The sulfonic acid's acyl word on its nitrogen, the unit's hydrazinyl or hydrazinylidene
    // word after it; without a senior group the sulfonohydrazide keeps its own name.
    const Case cases[] = {
        {"COC(=O)c1cc(C=NNS(=O)(=O)c2ccc(C)cc2)cn1C",
         "methyl 1-methyl-4-((2-(4-methylbenzene-1-sulfonyl)hydrazinylidene)methyl)-1<i>H</i>-pyrrole-2-carboxylate"},
        {"COC(=O)c1cc(/C=N/NS(=O)(=O)c2ccc(C)cc2)cn1C",
         "methyl (<i>E</i>)-1-methyl-4-((2-(4-methylbenzene-1-sulfonyl)hydrazinylidene)methyl)-1<i>H</i>-pyrrole-2-"
         "carboxylate"},
        {"CC(=NNS(=O)(=O)c1ccccc1C)c1ccc(NC(=O)c2ccco2)cc1",
         "<i>N</i>-(4-(1-(2-(2-methylbenzene-1-sulfonyl)hydrazinylidene)ethyl)phenyl)furan-2-carboxamide"},
        {"OC(=O)c1ccc(NNS(=O)(=O)c2ccccc2)cc1", "4-(2-(benzenesulfonyl)hydrazinyl)benzoic acid"},
        {"OC(=O)c1ccc(NN(C)S(=O)(=O)C)cc1", "4-(2-(methanesulfonyl)-2-methylhydrazinyl)benzoic acid"},
        {"CC(C)=NNS(=O)(=O)c1ccc(C)cc1", "4-methyl-<i>N</i>'-(propan-2-ylidene)benzene-1-sulfonohydrazide"},
        // On the parent's side the sulfonyl group is the acyl group of the unit's sulfonic acid.
        {"CC(=O)Nc1ccc(S(=O)(=O)NN=C(C)C)cc1",
         "<i>N</i>-(4-(2-(propan-2-ylidene)hydrazine-1-sulfonyl)phenyl)acetamide"},
        {"OC(=O)c1ccc(S(=O)(=O)NN(C)C)cc1", "4-(2,2-dimethylhydrazine-1-sulfonyl)benzoic acid"},
        {"OC(=O)c1ccc(S(=O)(=O)NN)cc1", "4-(hydrazinylsulfonyl)benzoic acid"},
        // An acyl group on the far end is the unit's too, on either side of it.
        {"COC(=O)c1ccc(S(=O)(=O)NNC(=O)c2ccc(Cl)cc2)n1C",
         "methyl 5-(2-(4-chlorobenzoyl)hydrazine-1-sulfonyl)-1-methyl-1<i>H</i>-pyrrole-2-carboxylate"},
        {"CC(=O)Nc1ccc(S(=O)(=O)NNC(=O)c2cccc3ccccc23)cc1",
         "<i>N</i>-(4-(2-(1-naphthoyl)hydrazine-1-sulfonyl)phenyl)acetamide"},
        {"COC(=O)c1ccc(C(=O)NNS(=O)(=O)c2ccccc2)cc1", "methyl 4-(2-(benzenesulfonyl)hydrazine-1-carbonyl)benzoate"},
        {"OC(=O)c1ccc(C(=O)NN(C)S(=O)(=O)C)cc1", "4-(2-(methanesulfonyl)-2-methylhydrazine-1-carbonyl)benzoic acid"},
        {"OC(=O)CCC(=O)NNS(=O)(=O)c1ccc(C)cc1", "4-(2-(4-methylbenzene-1-sulfonyl)hydrazinyl)-4-oxobutanoic acid"},
        // Without a senior group the carbohydrazide names the unit.
        {"CC(=O)NNS(=O)(=O)c1ccccc1", "<i>N</i>'-(benzenesulfonyl)acetohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, SemicarbazidesBesideAnAcidOrEsterAreHydrazineCarbonylPrefixes)
{
    // The carbamoyl or carbamothioyl group is the far nitrogen's; beside an amide only the
    // semicarbazide keeps its own name.
    const Case cases[] = {
        {"OC(=O)c1ccc(C(=O)NNC(=O)N)cc1", "4-(2-carbamoylhydrazine-1-carbonyl)benzoic acid"},
        {"COC(=O)c1ccc(C(=O)NNC(=S)N)cc1", "methyl 4-(2-carbamothioylhydrazine-1-carbonyl)benzoate"},
        {"OC(=O)c1ccccc1C(=O)NNC(=S)NC", "2-(2-(methylcarbamothioyl)hydrazine-1-carbonyl)benzoic acid"},
        {"CCOC(=O)c1ccc(C(=O)NNC(=O)N(C)C)s1",
         "ethyl 5-(2-(dimethylcarbamoyl)hydrazine-1-carbonyl)thiophene-2-carboxylate"},
        {"NC(=O)c1ccc(C(=O)NNC(=S)N)cc1", "1-(4-carbamoylbenzoyl)thiosemicarbazide"},
        {"NC(=O)c1ccc(C(=O)NNC(=O)N)cc1", "1-(4-carbamoylbenzoyl)semicarbazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, HydrazonothioateEstersCiteTheHydrazonesGroupsAsTheirHydrazideDoes)
{
    // N on the carbon, N' beyond it; the C=N's descriptor after the ester's word, as for the
    // hydrazones.
    const Case cases[] = {
        {"CCSC(=NNc1ccc(C)cc1)C(C)=O", "ethyl <i>N</i>'-(4-methylphenyl)-2-oxopropanehydrazonothioate"},
        {"CCS/C(=N\\Nc1ccc(C)cc1)C(C)=O", "ethyl (<i>Z</i>)-<i>N</i>'-(4-methylphenyl)-2-oxopropanehydrazonothioate"},
        {"CSC(=NN(C)C)c1ccccc1", "methyl <i>N</i>',<i>N</i>'-dimethylbenzenecarbohydrazonothioate"},
        {"CSC(=NNc1ccc(Cl)cc1)C1CC1", "methyl <i>N</i>'-(4-chlorophenyl)cyclopropanecarbohydrazonothioate"},
        {"CCSC=NN", "ethyl methanehydrazonothioate"},
        // Carbonohydrazonodithioic acid's esters: the ester outranks an acyl group's hydrazide.
        {"Clc1c(ccc(c1)C(=O)NN=C(SC)SC)Cl", "dimethyl <i>N</i>'-(3,4-dichlorobenzoyl)carbonohydrazonodithioate"},
        {"CSC(SCC)=NNc1ccccc1", "ethyl methyl <i>N</i>'-phenylcarbonohydrazonodithioate"},
        {"CSC(SC)=NN(C)C(=O)C", "dimethyl <i>N</i>'-acetyl-<i>N</i>'-methylcarbonohydrazonodithioate"},
        // The acyl group's own prefixes and a ring's N-N bond (a pyrazole's).
        {"CSC(=NNC(=O)c1ccc(O)cc1)SC", "dimethyl <i>N</i>'-(4-hydroxybenzoyl)carbonohydrazonodithioate"},
        {"CSC(=NNC(=O)c1ccc(N)cc1)SC", "dimethyl <i>N</i>'-(4-aminobenzoyl)carbonohydrazonodithioate"},
        {"CSC(=NNC(=O)c1ccc(C(C)=O)cc1)SC", "dimethyl <i>N</i>'-(4-acetylbenzoyl)carbonohydrazonodithioate"},
        {"CSC(=NNC(=O)c1ccc(C#N)cc1)SC", "dimethyl <i>N</i>'-(4-cyanobenzoyl)carbonohydrazonodithioate"},
        {"CSC(=NNC(=O)c1ccc([N+](=O)[O-])cc1)SC", "dimethyl <i>N</i>'-(4-nitrobenzoyl)carbonohydrazonodithioate"},
        {"CSC(=NNC(=O)c1cnn(C)c1)SC",
         "dimethyl <i>N</i>'-(1-methyl-1<i>H</i>-pyrazole-4-carbonyl)carbonohydrazonodithioate"},
    };
    ExpectNamesReadBack(cases);
    // A senior ester or acid, an acyl group on N' and a second hydrazine unit are other roads'.
    for (const char* smiles : {"CSC(=NNc1ccccc1)C(=O)OC", "CCSC(=NNC(=O)C)C", "CCSC(=NNc1ccccc1)CC(=O)NN",
                               "CSC(SC)=NNC(=O)c1ccc(C(=O)OC)cc1", "CSC(SC)=NNC(=O)c1ccc(C(=O)O)cc1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0U) << smiles;
}

TEST_F(SNDrugHeteroCarbonsTest, HydraziniumCationsNumberTheirChargedNitrogenOne)
{
    // A label on either nitrogen follows the ending with that nitrogen's locant.
    const Case cases[] = {
        {"C[N+](C)(C)NC", "1,1,1,2-tetramethylhydrazin-1-ium"},
        {"C[NH+](C)N", "1,1-dimethylhydrazin-1-ium"},
        {"C[15N+](C)(C)N", "1,1,1-trimethylhydrazin-1-ium-1-<sup>15</sup><i>N</i>"},
        {"CCCCC(C)CC1([16N+](C)(C)N)CCCCC1",
         "1,1-dimethyl-1-(1-(2-methylhexyl)cyclohexyl)hydrazin-1-ium-1-<sup>16</sup><i>N</i>"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AnAcylGroupOnARingAssemblysHydrazideStandsBeforeTheWholeParent)
{
    const Case cases[] = {
        {"CC(=O)NNC(=O)c1ccc(-c2ccccc2)cc1", "<i>N</i>'-acetyl-[1,1'-biphenyl]-4-carbohydrazide"},
        {"N1(CCCCC1)C(=O)C(=O)NNC(=O)c2ccc(cc2)-c3ccccc3",
         "<i>N</i>'-(2-oxo-2-(piperidin-1-yl)ethanoyl)-[1,1'-biphenyl]-4-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, OximesBesideACarbohydrazideAreHydroxyiminoPrefixesOfItsYlidene)
{
    const Case cases[] = {
        {"O=C(NN=C(C=NO)c1ccccc1)c1ccco1", "<i>N</i>'-(2-(hydroxyimino)-1-phenylethylidene)furan-2-carbohydrazide"},
        {"N(N=C1C=CC(=NO)C=C1)C(=O)c2c(cccc2)O",
         "2-hydroxy-<i>N</i>'-(4-(hydroxyimino)cyclohexa-2,5-dien-1-ylidene)benzohydrazide"},
        // Both C=N bonds keep their descriptors, the hydrazone's in front.
        {"O=C(N/N=C(/C=N/O)c1ccccc1)c1ccco1",
         "(<i>E</i>)-<i>N</i>'-((<i>E</i>)-2-(hydroxyimino)-1-phenylethylidene)furan-2-carbohydrazide"},
        {"O=C(N/N=C(\\C=N/O)c1ccccc1)c1ccco1",
         "(<i>Z</i>)-<i>N</i>'-((<i>Z</i>)-2-(hydroxyimino)-1-phenylethylidene)furan-2-carbohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

// An amidrazone is named by its "hydrazonamide" suffix from the amide copy, the amino nitrogen's
// groups with N locants, the hydrazone's outer nitrogen's with N' ones; the C=N keeps its
// descriptor.
TEST_F(SNDrugHeteroCarbonsTest, AmidrazonesTakeTheHydrazonamideSuffix)
{
    const Case cases[] = {
        {"CC(=NNc1nc2ccccc2s1)Nc1ccc(C)cc1",
         "<i>N</i>'-(1,3-benzothiazol-2-yl)-<i>N</i>-(<i>p</i>-tolyl)ethanehydrazonamide"},
        {"C/C(=N\\Nc1nc2ccccc2s1)Nc1ccc(C)cc1",
         "(<i>E</i>)-<i>N</i>'-(1,3-benzothiazol-2-yl)-<i>N</i>-(<i>p</i>-tolyl)ethanehydrazonamide"},
        {"NC(=NN)c1ccccc1", "benzenecarbohydrazonamide"},
        {"CC(=NN(C)C)NC", "<i>N</i>,<i>N</i>',<i>N</i>'-trimethylethanehydrazonamide"},
        {"NC(=NNC)c1ccc2ccccc2c1", "<i>N</i>'-methylnaphthalene-2-carbohydrazonamide"},
        // The copy's own prefixes join the nitrogens' groups in one order.
        {"ClCC(=NNc1ccccc1)N", "2-chloro-<i>N</i>'-phenylethanehydrazonamide"},
        {"C[C@H](Cl)C(=NNC)N", "(<i>S</i>)-2-chloro-<i>N</i>'-methylpropanehydrazonamide"},
    };
    ExpectNamesReadBack(cases);
}

// Two alike amidrazones on one link at their amino nitrogens are multiplied units: each unit has
// its N and N', so the second unit's amino nitrogen is N''; the C=N letter, the same on both,
// stands inside the unit.
TEST_F(SNDrugHeteroCarbonsTest, AmidrazonesJoinedAtTheirAminoNitrogensAreMultipliedUnits)
{
    const Case cases[] = {
        {"CC(=NNc1nc2ccccc2s1)Nc1ccc(NC(C)=NNc2nc3ccccc3s2)cc1",
         "<i>N</i>,<i>N</i>''-(1,4-phenylene)bis(<i>N</i>'-(1,3-benzothiazol-2-yl)ethanehydrazonamide)"},
        {"CC(=NN)Nc1ccc(NC(C)=NN)cc1", "<i>N</i>,<i>N</i>''-(1,4-phenylene)diethanehydrazonamide"},
        {"CC(=NN(C)C)NCCNC(C)=NN(C)C",
         "<i>N</i>,<i>N</i>''-(ethane-1,2-diyl)bis(<i>N</i>',<i>N</i>'-dimethylethanehydrazonamide)"},
        {"C/C(NCCN/C(C)=N/Nc2ccccc2)=N\\Nc1ccccc1",
         "<i>N</i>,<i>N</i>''-(ethane-1,2-diyl)bis((<i>E</i>)-<i>N</i>'-phenylethanehydrazonamide)"},
    };
    ExpectNamesReadBack(cases);
    // Unlike letters have no one place in the unit's name.
    EXPECT_NE(Name("C/C(NCCN/C(C)=N\\Nc2ccccc2)=N\\Nc1ccccc1").find("Failure"), std::string::npos);
}

// An amidine or guanidine on an amine beside a free acid, which outranks it: the amine's
// iminoalkyl or carbamimidoyl group, its imino nitrogen's group cited there.
TEST_F(SNDrugHeteroCarbonsTest, AmidinesOnAnAmineBesideAnAcidAreItsIminoalkylGroup)
{
    const Case cases[] = {
        {"CC(=N)NCCC(=O)O", "3-((1-iminoethyl)amino)propanoic acid"},
        {"CC(=NC)NCCC(=O)O", "3-((1-(methylimino)ethyl)amino)propanoic acid"},
        {"O=C(O)CCCNC(=Nc1ccnc2cc(Cl)ccc12)c1ccc(Cl)cc1",
         "4-(((4-chlorophenyl)((7-chloroquinolin-4-yl)imino)methyl)amino)butanoic acid"},
        {"CN(C)C(=N)NCCC(=O)O", "3-(((dimethylamino)(imino)methyl)amino)propanoic acid"},
    };
    ExpectNamesReadBack(cases);
    // A ring nitrogen's carbamimidoyl group is not of this form.
    EXPECT_EQ(Name("NC(=N)N1CCC(CC1)C(=O)O"), Refused("an amidine or guanidine carbon in this position"));
}

TEST_F(SNDrugHeteroCarbonsTest, AmidrazonesOnAnAmineBesideASeniorGroupAreItsHydrazinylideneAlkylGroup)
{
    // The acid, the amide or a ring cation outranks the hydrazonamide, whose carbon is then an
    // alkyl group on the amine with its hydrazone as a hydrazinylidene prefix.
    const Case cases[] = {
        {"CC(=NN)NCCCC(=O)O", "4-((1-hydrazinylideneethyl)amino)butanoic acid"},
        {"CC(=NNc1ccccc1)NCCCC(=O)O", "4-((1-(2-phenylhydrazinylidene)ethyl)amino)butanoic acid"},
        {"C/C(=N/Nc1nc2ccccc2s1)NCCCC(=O)O",
         "(<i>Z</i>)-4-((1-(2-(1,3-benzothiazol-2-yl)hydrazinylidene)ethyl)amino)butanoic acid"},
        {"CC(=NNc1nc2ccccc2s1)Nc1cc[n+](C)c2ccccc12",
         "4-((1-(2-(1,3-benzothiazol-2-yl)hydrazinylidene)ethyl)amino)-1-methylquinolin-1-ium"},
        {"CC(=NNc1ccccc1)Nc1cc(C)[o+]c(C)c1.[Cl-]",
         "2,6-dimethyl-4-((1-(2-phenylhydrazinylidene)ethyl)amino)pyrylium chloride"},
        {"CC(=NNc1nc2ccccc2s1)NCCCC(=O)NC(C)=NNc1nc2ccccc2s1",
         "<i>N</i>-(1-(2-(1,3-benzothiazol-2-yl)hydrazinylidene)ethyl)-4-((1-(2-(1,3-benzothiazol-2-yl)"
         "hydrazinylidene)ethyl)amino)butanamide"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group the amidrazone is the parent, as before.
    EXPECT_EQ(Name("CC(=NNc1ccccc1)NCCC"), "<i>N</i>'-phenyl-<i>N</i>-propylethanehydrazonamide");
}

TEST_F(SNDrugHeteroCarbonsTest, HydrazidesBesideARingOxygenOrSulfurCationAreItsPrefixes)
{
    // A pyrylium, thiopyrylium or phenoxazinium cation outranks the hydrazide, as a pyridinium
    // does: the hydrazinecarbonyl prefix on its ring, hydrazinyl and oxo on a chain.
    const Case cases[] = {
        {"Cc1cc(C(=O)NN)cc(C)[o+]1", "4-(hydrazinecarbonyl)-2,6-dimethylpyrylium"},
        {"Cc1cc(C(=O)NN=CC)cc(C)[s+]1", "4-(2-ethylidenehydrazine-1-carbonyl)-2,6-dimethylthiopyrylium"},
        {"Cc1cc(CCC(=O)NNC)cc(C)[o+]1", "2,6-dimethyl-4-(3-(2-methylhydrazinyl)-3-oxopropyl)pyrylium"},
        {"Nc1cc2[o+]c3cc(C(=O)NN=Cc4ccc(Cl)cc4Cl)ccc3nc2c2ccccc12",
         "5-amino-9-(2-(2,4-dichlorobenzylidene)hydrazine-1-carbonyl)benzo[<i>a</i>]phenoxazin-7-ium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, AHydrazideOnAQuaternaryNitrogenIsAPrefixOfTheCation)
{
    // The ammonium outranks the hydrazide: its oxo carbon is the cation's methanaminium with a
    // hydrazinyl prefix, or with more parents on the nitrogen a hydrazinecarbonyl N-prefix; on a
    // ring's cation nitrogen it is the ring's hydrazinecarbonyl prefix.
    const Case cases[] = {
        {"C[N+](C)(C)C(=O)NN", "1-hydrazinyl-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-oxomethanaminium"},
        {"C[N+](C)(C)C(=O)NN=Cc1ccccc1",
         "1-(2-benzylidenehydrazinyl)-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-oxomethanaminium"},
        {"C[N+](C)(C)C(=O)NNC(=O)C", "1-(2-acetylhydrazinyl)-<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-oxomethanaminium"},
        {"C[N+](C)(C(=O)NN)C1CCOCC1", "<i>N</i>-(hydrazinecarbonyl)-<i>N</i>,<i>N</i>-dimethyloxan-4-aminium"},
        {"C[N+]1(C(=O)NN)CCCCC1", "1-(hydrazinecarbonyl)-1-methylpiperidin-1-ium"},
        {"C[N+]1(C(=O)NNC(C)=O)CCOCC1", "4-(2-acetylhydrazine-1-carbonyl)-4-methylmorpholin-4-ium"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNDrugHeteroCarbonsTest, RefusalsNameTheGroupThatHasNoPrefix)
{
    const std::pair<const char*, const char*> cases[] = {
        // An amidrazone beside a senior acid has no prefix here.
        {"OC(=O)CC(=NNc1ccccc1)N", "an amidrazone (hydrazonamide) carbon in this position"},
        {"CNC(=O)N1CCN(C(=O)NCC)CC1", "a urea carbon in this position"},
        // Beside the acid that outranks the sulfonamide (without it the sulfonamide takes the
        // ylidene group).
        {"C(=NS(=O)(=O)c1ccccc1)(N1CCCC1)C(=O)O", "a sulfonyl group on an imine or amidine nitrogen here"},
        {"CC(C)SN=Cc1ccccc1", "a sulfenamide, sulfinamide or sulfinylamine nitrogen here"},
        {"C[N+](C)=C(C)c1ccc(cc1)C(=O)O", "an iminium nitrogen outside a ring here"},
        // A sulfonimidamide's sulfur on an amino prefix (a sulfoximine's is named there).
        {"CS(=O)(N)=NCC(=O)O", "a sulfoximine, sulfilimine or sulfonimidoyl sulfur in this position"},
        {"COC(=O)c1ccc(S(=O)(=O)NN(C(C)=O)C(=O)C)cc1", "a sulfonyl or sulfinyl group on a hydrazine in this position"},
        {"CCCCS(=O)S(=O)CCCC", "a sulfinyl or sulfonyl group bound to sulfur in this position"},
    };
    for (const auto& [smiles, why] : cases)
        EXPECT_EQ(Name(smiles), Refused(why)) << smiles;
}

}  // namespace
