// Sulfur groups of drug-like molecules: chain sulfonamides named by the full assembly, whose
// sulfur stands beside the chain as a ring's does.

#include "snTestKit.h"

namespace {

class SNDrugSulfurTest : public snkit::AssembledNames { };

// The sulfur of a sulfonamide is never a chain atom: the chain it sits on is the parent, as a
// ring is, and the groups of the nitrogen take N-locants whatever they hold (a sulfide with a
// ring beyond it, which the older road refused).
TEST_F(SNDrugSulfurTest, ChainSulfonamidesTakeTheirChainAsParent)
{
    const snkit::NameCase cases[] = {
        {"CCS(=O)(=O)NCCSCc1ccccc1", "<i>N</i>-(2-(benzylsulfanyl)ethyl)ethanesulfonamide"},
        {"Clc1c(c(ccc1)Cl)CSCCNS(=O)(=O)CC", "<i>N</i>-(2-((2,6-dichlorobenzyl)sulfanyl)ethyl)ethanesulfonamide"},
        {"S(=O)(=O)(Nc1c(cccc1)Sc2ccccc2)CC", "<i>N</i>-(2-(phenylsulfanyl)phenyl)ethanesulfonamide"},
        {"S(=O)(=O)(NCCC(C)(C)C)Cc1ccccc1", "<i>N</i>-(3,3-dimethylbutyl)-1-phenylmethanesulfonamide"},
        {"S(=O)(=O)(NCCSCc1occc1)Cc2ccccc2",
         "<i>N</i>-(2-(((furan-2-yl)methyl)sulfanyl)ethyl)-1-phenylmethanesulfonamide"},
        // Already named so, by the older road: the same words.
        {"CCS(=O)(=O)NCCOCc1ccccc1", "<i>N</i>-(2-(benzyloxy)ethyl)ethanesulfonamide"},
        {"CCCS(=O)(=O)NC", "<i>N</i>-methylpropane-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// A saturated ring's nitrogen on the sulfonamide's nitrogen is an N-group, not the far end of a
// hydrazide; an aromatic ring's C=N beside the nitrogen is no amidine.
TEST_F(SNDrugSulfurTest, RingNitrogensAndHeteroarylGroupsOnTheSulfonamideNitrogen)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(NN1CCOCC1)c2ccc(cc2)OCCCC", "4-butoxy-<i>N</i>-morpholinobenzene-1-sulfonamide"},
        {"Brc1c(sc(c1)Cl)S(=O)(=O)NN2CCOCC2", "3-bromo-5-chloro-<i>N</i>-morpholinothiophene-2-sulfonamide"},
        {"S(=O)(=O)(Nc1n[nH]c(c1)C(C)(C)C)Cc2ccccc2",
         "<i>N</i>-(5-<i>tert</i>-butyl-1<i>H</i>-pyrazol-3-yl)-1-phenylmethanesulfonamide"},
        {"Clc1cnc(cc1)NS(=O)(=O)Cc2ccccc2", "<i>N</i>-(5-chloropyridin-2-yl)-1-phenylmethanesulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfamoyl group on a ring nitrogen beside a senior carbon acid group is that ring's prefix:
// the groups of an open-chain nitrogen before "sulfamoyl", another ring's nitrogen as its yl
// group before "sulfonyl".
TEST_F(SNDrugSulfurTest, SulfamoylPrefixesOnRingNitrogens)
{
    const snkit::NameCase cases[] = {
        {"CCN(CC)S(=O)(=O)N1CCC(CC1)C(=O)N", "1-(diethylsulfamoyl)piperidine-4-carboxamide"},
        {"Clc1c(cccc1)CNC(=O)C2CCN(CC2)S(=O)(=O)N(CC)CC",
         "<i>N</i>-(2-chlorobenzyl)-1-(diethylsulfamoyl)piperidine-4-carboxamide"},
        {"S(=O)(=O)(N1CCC(CC1)C(=O)NCc2cc(ccc2)OC)N3CCCCC3",
         "<i>N</i>-(3-methoxybenzyl)-1-((piperidin-1-yl)sulfonyl)piperidine-4-carboxamide"},
        {"S(=O)(=O)(N1CCC(CC1)C)N2CCC(CC2)C(=O)O", "1-((4-methylpiperidin-1-yl)sulfonyl)piperidine-4-carboxylic acid"},
        {"CN(C)S(=O)(=O)N1CCC(CC1)C(=O)OCC", "ethyl 1-(dimethylsulfamoyl)piperidine-4-carboxylate"},
    };
    ExpectNamesReadBack(cases);
    // Without a senior group the sulfuric diamide has no name yet.
    EXPECT_EQ(
        Name("CN(C)S(=O)(=O)N1CCCCC1"),
        snkit::Failure("This structure cannot be named yet: a nitrogen that is neither amino, imino nor cyano here"));
}

// A sulfonyl group on a carbohydrazide's outer nitrogen is the acyl prefix of its sulfonic acid,
// the carbon acid's hydrazide the principal group.
TEST_F(SNDrugSulfurTest, SulfonylGroupsOnTheOuterNitrogenOfCarbohydrazides)
{
    const snkit::NameCase cases[] = {
        {"CS(=O)(=O)NNC(=O)C", "<i>N</i>'-(methanesulfonyl)acetohydrazide"},
        {"Cc1ccc(cc1)S(=O)(=O)NNC(=O)c1ccccc1", "<i>N</i>'-(4-methylbenzene-1-sulfonyl)benzohydrazide"},
        {"Clc1ccc(cc1)S(=O)(=O)NNC(=O)c2nccnc2N",
         "3-amino-<i>N</i>'-(4-chlorobenzene-1-sulfonyl)pyrazine-2-carbohydrazide"},
        {"S(=O)(=O)(NNC(=O)CC)c1cc2c(cc1)cccc2", "<i>N</i>'-(naphthalene-2-sulfonyl)propanohydrazide"},
        {"FC(F)(F)c1cc(ccc1)S(=O)(=O)NNC(=O)c2ccc(cc2)N(C)C",
         "4-(dimethylamino)-<i>N</i>'-(3-(trifluoromethyl)benzene-1-sulfonyl)benzohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfonyl group between the parent's carbon and a ring nitrogen is that ring's yl group before
// "sulfonyl", as beside a ring nitrogen of the parent.
TEST_F(SNDrugSulfurTest, SulfonylPrefixesHoldingARingNitrogen)
{
    const snkit::NameCase cases[] = {
        {"C1CCN(CC1)S(=O)(=O)c1ccc(cc1)C(=O)O", "4-((piperidin-1-yl)sulfonyl)benzoic acid"},
        {"OC(=O)c1ccc(S(=O)(=O)N2CCCC2)cc1", "4-((pyrrolidin-1-yl)sulfonyl)benzoic acid"},
        {"S(=O)(=O)(N1CCC(CC1)C)c2ccc(cc2)NS(=O)(=O)C",
         "<i>N</i>-(4-((4-methylpiperidin-1-yl)sulfonyl)phenyl)methanesulfonamide"},
        {"S(=O)(=O)(N1CCOCC1)c3c2c(c(ccc2)N)ccc3", "5-(morpholinosulfonyl)naphthalen-1-amine"},
        {"S(=O)(=O)(n1cnc2c1cccc2)c3ccc(cc3)C(=O)O", "4-((1<i>H</i>-benzimidazol-1-yl)sulfonyl)benzoic acid"},
        {"S(=O)(=O)(N1CCCc2c1cccc2)c3csc(c3)C(=O)Nc4ccccc4",
         "<i>N</i>-phenyl-4-((1,2,3,4-tetrahydroquinolin-1-yl)sulfonyl)thiophene-2-carboxamide"},
    };
    ExpectNamesReadBack(cases);
    // The tetrahydroisoquinoline, of more ring atoms, is the parent; the other ring's sulfonyl
    // group sits on its nitrogen.
    const snkit::NameCase senior[] = {
        {"S(=O)(=O)(N2CCc1c(cccc1)C2)c4c3nsnc3ccc4",
         "2-(benzo[<i>c</i>][1,2,5]thiadiazole-4-sulfonyl)-1,2,3,4-tetrahydroisoquinoline"},
    };
    ExpectNamesReadBack(senior);
    // A sulfonic acid in the acyl group on the far side is a sulfo prefix of the acyl word, which
    // the carboxylic acid outranks.
    const snkit::NameCase acyl[] = {
        {"COC(=O)C(CC(=O)Nc1ccc(cc1)S(=O)(=O)c2ccc(cc2)C(=O)O)S(=O)(=O)O",
         "4-(4-((4-methoxy-4-oxo-3-sulfobutanoyl)amino)benzene-1-sulfonyl)benzoic acid"},
    };
    ExpectNamesReadBack(acyl);
}

// An ylidene on the sulfonamide's nitrogen takes its N-locant; an amidine's carbon there makes
// another class, which outranks the sulfonamide.
TEST_F(SNDrugSulfurTest, YlidenesOnTheSulfonamideNitrogen)
{
    const snkit::NameCase cases[] = {
        {"Fc1ccc(cc1)S(=O)(=O)N=C2C=CC(=O)C=C2",
         "4-fluoro-<i>N</i>-(4-oxocyclohexa-2,5-dien-1-ylidene)benzene-1-sulfonamide"},
        {"CC(C)=NS(=O)(=O)c1ccccc1", "<i>N</i>-(propan-2-ylidene)benzenesulfonamide"},
        {"c1ccccc1C=NS(=O)(=O)c1ccc(C)cc1", "<i>N</i>-benzylidene-4-methylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("S(=O)(=O)(N=CN(C)C)c1c(c(c(c(c1C)C)C)C)C"),
              "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(pentamethylbenzene-1-sulfonyl)methanimidamide");
}

// An ether oxygen on the sulfonamide's nitrogen is an alkoxy N-group.
TEST_F(SNDrugSulfurTest, AlkoxyGroupsOnTheSulfonamideNitrogen)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(NOCc1ccc(cc1)OC)c2ccc(cc2)OC", "4-methoxy-<i>N</i>-((4-methoxybenzyl)oxy)benzene-1-sulfonamide"},
        {"CCCS(=O)(=O)NOC", "<i>N</i>-methoxypropane-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfide inside the group on the sulfonamide's nitrogen is that group's sulfanyl prefix, on a
// ring or a chain (a thioester there outranks the sulfonamide: its ester is named).
TEST_F(SNDrugSulfurTest, SulfanylGroupsInsideTheNitrogenGroup)
{
    const snkit::NameCase cases[] = {
        {"Clc1c(ccc(c1)S(=O)(=O)Nc2n[nH]c(n2)SC)Cl",
         "3,4-dichloro-<i>N</i>-(5-(methylsulfanyl)-1<i>H</i>-1,2,4-triazol-3-yl)benzene-1-sulfonamide"},
        {"S(=O)(=O)(Nc1n[nH]c(n1)SCc2ccccc2)c3ccc(cc3)OC",
         "<i>N</i>-(5-(benzylsulfanyl)-1<i>H</i>-1,2,4-triazol-3-yl)-4-methoxybenzene-1-sulfonamide"},
        {"S(=O)(=O)(NCCSc1n(c(nn1)-c2ccccc2)C)c3ccccc3",
         "<i>N</i>-(2-((4-methyl-5-phenyl-4<i>H</i>-1,2,4-triazol-3-yl)sulfanyl)ethyl)benzenesulfonamide"},
        {"CSc1nnc(NS(=O)(=O)c2ccccc2)s1", "<i>N</i>-(5-(methylsulfanyl)-1,3,4-thiadiazol-2-yl)benzenesulfonamide"},
    };
    ExpectNamesReadBack(cases);
}

// A ring sulfone of a benzo name with a locant of its own takes its bonding number in that
// locant's place, with oxo prefixes, where the whole name needs them: beside a suffix of several
// words or on a substituent ring. One word with no suffix keeps the oxide term.
TEST_F(SNDrugSulfurTest, RingSulfonesOfBenzoNamesWithTheirOwnLocant)
{
    const snkit::NameCase cases[] = {
        {"s1(c2c(c(c1)C(=O)O)cccc2)(=O)=O",
         "1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-benzothiophene-3-carboxylic acid"},
        {"Clc1c(s(c2c1cccc2)(=O)=O)C(=O)OC",
         "methyl 3-chloro-1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-benzothiophene-2-carboxylate"},
        {"S3(=O)(=O)Cc1c(ccc(c1)NC(=O)c2sccc2)C3",
         "<i>N</i>-(2,2-dioxo-1,3-dihydro-2<font "
         "face=\"Symbol\">l</font><sup>6</sup>-benzothiophen-5-yl)thiophene-2-carboxamide"},
        {"s1(c2c(cc1)ccc(c2)NS(=O)(=O)c3ccc(cc3)OCCCC)(=O)=O",
         "4-butoxy-<i>N</i>-(1,1-dioxo-1<font "
         "face=\"Symbol\">l</font><sup>6</sup>-benzothiophen-6-yl)benzene-1-sulfonamide"},
        {"O=S1(=O)C(Br)=Cc2ccccc21", "2-bromo-1-benzothiophene 1,1-dioxide"},
    };
    // The markup of the bonding number is no text the reader takes; the reader's own test reads
    // these names written plain.
    Expect(cases);
}

// The groups on a sulfuric diamide's nitrogens may hold groups the diamide outranks, named as
// prefixes inside their words; an acyl group there is an amide of a senior acid.
TEST_F(SNDrugSulfurTest, SulfuricDiamidesWithJuniorGroupsOnTheirNitrogens)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(N(C)C)Nc1c(cccc1)OCC", "<i>N</i>'-(2-ethoxyphenyl)-<i>N</i>,<i>N</i>-dimethylsulfuric diamide"},
        {"CN(C)S(=O)(=O)NCCO", "<i>N</i>'-(2-hydroxyethyl)-<i>N</i>,<i>N</i>-dimethylsulfuric diamide"},
        {"CN(C)S(=O)(=O)Nc1ccc(cc1)[N+](=O)[O-]",
         "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(4-nitrophenyl)sulfuric diamide"},
        {"CCNS(=O)(=O)NCC", "<i>N</i>,<i>N</i>'-diethylsulfuric diamide"},
        // An ylidene group is its nitrogen's only group, its C=N descriptor in its word.
        {"O=S(=O)(N=C1CCCCC1)N=C1CCCCC1", "<i>N</i>,<i>N</i>'-dicyclohexylidenesulfuric diamide"},
        {"S(=O)(=O)(N=C1N(C(=O)N(C1)C)C)N=C2N(C(=O)N(C2)C)C",
         "<i>N</i>,<i>N</i>'-bis(1,3-dimethyl-2-oxoimidazolidin-4-ylidene)sulfuric diamide"},
        {"S(=O)(=O)(/N=C(/C)CC)N", "(<i>Z</i>)-<i>N</i>-(butan-2-ylidene)sulfuric diamide"},
        {"S(=O)(=O)(/N=C(/C)CC)/N=C(/C)CC", "<i>N</i>,<i>N</i>'-bis((<i>Z</i>)-butan-2-ylidene)sulfuric diamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CN(C)S(=O)(=O)NC(=O)C").rfind("%Failure%", 0), 0u);
}

// A sulfilimine or sulfoximine sulfur double bonded to a sulfonamide's nitrogen is its N-prefix,
// two carbon groups and the oxo group of the sulfoximine before "sulfanylidene" with the
// sulfur's bonding number; a sulfoximine of its own is the oxo sulfane. A sulfur with any other
// group on it stays refused.
TEST_F(SNDrugSulfurTest, SulfanylideneGroupsOnASulfonamideNitrogen)
{
    const snkit::NameCase cases[] = {
        {"CS(=NS(=O)(=O)c1ccccc1)c1ccccc1",
         "<i>N</i>-(methyl(phenyl)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)benzenesulfonamide"},
        {"Clc1ccc(cc1)S(=O)(=O)N=S(C)c2ccccc2",
         "4-chloro-<i>N</i>-(methyl(phenyl)-<font "
         "face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)benzene-1-sulfonamide"},
        {"S(=NS(=O)(=O)c1ccc(cc1)C)(=O)(C)C",
         "<i>N</i>-(dimethyl(oxo)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)-4-methylbenzene-1-sulfonamide"},
        {"Clc1ccc(cc1)S(=NS(=O)(=O)c2c(noc2C)C)(=O)C",
         "<i>N</i>-((4-chlorophenyl)(methyl)(oxo)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)-3,5-dimethylisoxazole-4-sulfonamide"},
        // A sulfoximine of its own, its NH an imino prefix of the oxo sulfane.
        {"Clc1ccc(cc1)S(=N)(=O)c2sccc2",
         "(4-chlorophenyl)(imino)(thiophen-2-yl)-<font face=\"Symbol\">l</font><sup>6</sup>-sulfanone"},
        {"CS(=N)(=O)C", "imino(dimethyl)-<font face=\"Symbol\">l</font><sup>6</sup>-sulfanone"},
        // The ylide drawing is the same molecule.
        {"C[S+](C)[N-]S(=O)(=O)c1ccccc1",
         "<i>N</i>-(dimethyl-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)benzenesulfonamide"},
        // Groups the sulfonamide outranks on the sulfonyl half (an acyl group on its ring
        // nitrogen) are numbered by the half's cation copy, as the amide numbers them.
        {"S(=NS(=O)(=O)c1cc2c(cc1)N(CC2)C(=O)C)(=O)(C)c3ccc(cc3)C",
         "1-acetyl-<i>N</i>-(methyl(oxo)(<i>p</i>-tolyl)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)indoline-5-sulfonamide"},
    };
    // The markup of the bonding number is no text the reader takes; the reader's own test reads
    // these names written plain.
    Expect(cases);
    for (const char* refused :
         {"CS(=NS(=O)(=O)c1ccccc1)N(C)C", "CS(=NS(=O)(=O)c1ccccc1)(=NC)C", "OCCS(=N)(=O)c1ccccc1"})
        EXPECT_EQ(Name(refused).rfind("%Failure%", 0), 0u) << refused;
}

// Hydroxy and amino groups on the sulfur's arms rank below the sulfonamide: the arm's prefixes. The
// sulfur's configuration beside further stereo elements is cited in its own word, with its S=N
// bond's; beside a centre drawn without configuration it stays refused.
TEST_F(SNDrugSulfurTest, SulfanylideneArmsWithJuniorGroupsAndTheirDescriptors)
{
    const snkit::NameCase cases[] = {
        {"CS(=NS(=O)(=O)c1ccccc1)(=O)CCO",
         "<i>N</i>-((2-hydroxyethyl)(methyl)(oxo)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)benzenesulfonamide"},
        {"Cc1ccc(S(=O)(=O)N=S(CCN)c2ccccc2)cc1",
         "<i>N</i>-((2-aminoethyl)(phenyl)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)-4-"
         "methylbenzene-1-sulfonamide"},
        {"Cc1ccc(S(=O)(=O)N=[S@](C[C@@H](O)CC)c2ccccc2)cc1",
         "<i>N</i>-((<i>R</i>)-((<i>S</i>)-2-hydroxybutyl)(phenyl)-<font "
         "face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)-4-methylbenzene-1-sulfonamide"},
        // The S=N of the pyramidal sulfur has no E or Z, though the SMILES marks one.
        {"Cc1ccc(S(=O)(=O)/N=[S@](/C[C@]23CC[C@@H](C[C@H]2O)C3(C)C)c2ccccc2)cc1",
         "<i>N</i>-((<i>R</i>)-(((1<i>S</i>,2<i>R</i>,4<i>S</i>)-2-hydroxy-7,7-dimethylbicyclo[2.2.1]"
         "heptan-1-yl)methyl)(phenyl)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)-4-"
         "methylbenzene-1-sulfonamide"},
        // A lone centre keeps its place in front.
        {"Cc1ccc(S(=O)(=O)N=[S@](CC)c2ccccc2)cc1",
         "(<i>R</i>)-<i>N</i>-(ethyl(phenyl)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)-4-"
         "methylbenzene-1-sulfonamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("Cc1ccc(S(=O)(=O)N=[S@](CC(C)CC)c2ccccc2)cc1").rfind("%Failure%", 0), 0u);
}

// A sulfur on the parent's carbon that holds an amino group (a sulfenamide) or a nitroso group:
// the group before "sulfanyl", a compound prefix, beside any senior group.
TEST_F(SNDrugSulfurTest, AminoAndNitrosoGroupsOnASulfanylPrefix)
{
    const snkit::NameCase cases[] = {
        {"N#Cc1ccc(SN)cc1", "4-(aminosulfanyl)benzonitrile"},
        {"N#Cc1ccc(SN(C)C)cc1", "4-((dimethylamino)sulfanyl)benzonitrile"},
        {"N#Cc1cc(SNc2ncns2)ccc1Oc1ccc(F)cc1C1CC1",
         "2-(2-cyclopropyl-4-fluorophenoxy)-5-(((1,2,4-thiadiazol-5-yl)amino)sulfanyl)benzonitrile"},
        {"O=NSCCCS", "3-(nitrososulfanyl)propane-1-thiol"},
        {"O=NSCCC(=O)O", "3-(nitrososulfanyl)propanoic acid"},
        {"CCSN=O", "(nitrososulfanyl)ethane"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfonamide nitrogen double bonded to a carbon that holds a ring nitrogen or a hydrazine
// nitrogen, which no amidine suffix takes: the carbon's ylidene group is the N-prefix. An open-chain
// amine there makes the amidine, which outranks the sulfonamide.
TEST_F(SNDrugSulfurTest, YlideneGroupsWithRingNitrogensOnASulfonamideNitrogen)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(N=C(N2C(=O)c1c(cccc1)C2=O)c3ccccc3)c4ccccc4",
         "<i>N</i>-((1,3-dioxoisoindolin-2-yl)(phenyl)methylene)benzenesulfonamide"},
        {"O=S(=O)(N=C(N1CCCC1)c1ccccc1)c1ccccc1", "<i>N</i>-(phenyl(pyrrolidin-1-yl)methylene)benzenesulfonamide"},
        {"Clc1ccc(cc1)S(=O)(=O)N=C(NNC)c2ccccc2",
         "4-chloro-<i>N</i>-((2-methylhydrazinyl)(phenyl)methylene)benzene-1-sulfonamide"},
        // The sulfonamide outranks a hydrazide there: its acylhydrazinyl prefix.
        {"Clc1ccc(cc1)S(=O)(=O)N=C(NNC(=O)CC(C)C)c2ccccc2",
         "4-chloro-<i>N</i>-((2-(3-methylbutanoyl)hydrazinyl)(phenyl)methylene)benzene-1-sulfonamide"},
        {"O=S(=O)(N=C(N(C)C)c1ccccc1)c1ccccc1",
         "<i>N</i>'-(benzenesulfonyl)-<i>N</i>,<i>N</i>-dimethylbenzenecarboximidamide"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfilimine or sulfoximine sulfur on a carboxamide's nitrogen is its N-prefix, the sulfur's
// configuration in its word.
TEST_F(SNDrugSulfurTest, SulfanylideneGroupsOnACarboxamideNitrogen)
{
    const snkit::NameCase cases[] = {
        {"Cc1onc(-c2c(F)cccc2Cl)c1C(=O)N=S(C)(C)=O",
         "3-(2-chloro-6-fluorophenyl)-<i>N</i>-(dimethyl(oxo)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)-5-methylisoxazole-4-carboxamide"},
        {"CC(=O)N=S(C)C", "<i>N</i>-(dimethyl-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)acetamide"},
        {"O=C(N=[S@](=O)(C)c1ccccc1)[C@H](C)CC",
         "(<i>R</i>)-2-methyl-<i>N</i>-((<i>S</i>)-methyl(oxo)(phenyl)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)butanamide"},
    };
    ExpectNamesReadBack(cases);
}

// Refusals that say what stops the name: a disulfonic acid with an acyl anhydride link on each
// sulfonyl group is a polyanhydride, and a sulfonate salt's imidate anions have no anion word.
TEST_F(SNDrugSulfurTest, PolyanhydridesAndImidateAnionsBesideSulfonatesAreRefused)
{
    EXPECT_EQ(Name("CC(=O)OS(=O)(=O)c1cccc(S(=O)(=O)OC(C)=O)c1"),
              snkit::Failure("Unable to name polyanhydrides in this release; failed"));
    EXPECT_EQ(Name("CC(=O)OS(=O)(=O)c1ccccc1"), "acetic benzenesulfonic anhydride");
    EXPECT_EQ(Name("C=C(Br)C([O-])=Nc1ccc(N=Nc2cc3c(S(=O)(=O)O)cc(S(=O)(=O)[O-])cc3cc2S(=O)(=O)O)c(N=C(N)[O-])c1."
                   "[Na+].[Na+].[Na+]"),
              snkit::Failure("This structure cannot be named yet: an imidate anion beside a sulfonic acid group"));
}

// A sulfine is the ylidene group on the oxo sulfane, its groups' sulfonyl and ether links its
// prefixes; beside a group that outranks it, it is that group's prefix.
TEST_F(SNDrugSulfurTest, SulfinesAreYlideneSulfanones)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(c1ccccc1)C(=S=O)c2c(cc(c(c2)C)OC)C",
         "((benzenesulfonyl)(4-methoxy-2,5-dimethylphenyl)methylene)-<font "
         "face=\"Symbol\">l</font><sup>4</sup>-sulfanone"},
        {"O=S=C(c1ccccc1)c1ccccc1", "(diphenylmethylene)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanone"},
        {"O=S=C1CCCCC1", "cyclohexylidene-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanone"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfilimine or sulfoximine sulfur on the nitrogen of an amino prefix: its groups before the
// sulfanylidene word, then "amino"; its configuration as the rest of the name cites it.
TEST_F(SNDrugSulfurTest, SulfanylideneAminoPrefixes)
{
    const snkit::NameCase cases[] = {
        {"CS(=NCCC(=O)O)c1ccccc1",
         "3-((methyl(phenyl)-<font face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)amino)propanoic acid"},
        {"CS(=O)(=NCCC(=O)O)c1ccccc1",
         "3-((methyl(oxo)(phenyl)-<font face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)amino)propanoic acid"},
        {"C[S@@](=O)(=N/C=C(/C#N)S(=O)(=O)c1ccccn1)c1ccc(Cl)cc1",
         "(<i>S</i>,<i>Z</i>)-3-(((4-chlorophenyl)(methyl)(oxo)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)amino)-2-(pyridine-2-sulfonyl)prop-2-enenitrile"},
        // In an ester the lone descriptors stand before the acid's word, whose markup holds a space.
        {"COC(=O)/C(C#N)=C/N=[S@](C)(=O)c1ccc(Cl)cc1",
         "methyl (<i>R</i>,<i>E</i>)-3-(((4-chlorophenyl)(methyl)(oxo)-<font "
         "face=\"Symbol\">l</font><sup>6</sup>-sulfanylidene)amino)-2-cyanoprop-2-enoate"},
        // Beside further elements the sulfur's descriptor is the prefix's own; its S=N bond,
        // marked in the SMILES, has no E or Z.
        {"COC(=O)/C(C#N)=C\\N=[S@](/C)c1ccc(Cl)cc1",
         "methyl (2<i>Z</i>)-3-(((<i>R</i>)-(4-chlorophenyl)(methyl)-<font "
         "face=\"Symbol\">l</font><sup>4</sup>-sulfanylidene)amino)-2-cyanoprop-2-enoate"},
    };
    ExpectNamesReadBack(cases);
}

// A ring nitrogen on the NH of a sulfamoyl group beside a senior group: the ring's yl group before
// "sulfamoyl", as an open-chain nitrogen's groups are; a second group on that NH stays refused.
TEST_F(SNDrugSulfurTest, RingNitrogensOnTheNitrogenOfASulfamoylPrefix)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(NN1CCOCC1)c2c(cccc2)C(=O)OC", "methyl 2-(morpholinosulfamoyl)benzoate"},
        {"S(=O)(=O)(NN1CCN(CC1)C)c2ccc(cc2)NC(=O)C", "<i>N</i>-(4-((4-methylpiperazin-1-yl)sulfamoyl)phenyl)acetamide"},
        {"COC(=O)c1ccccc1S(=O)(=O)Nn1cnnc1", "methyl 2-((4<i>H</i>-1,2,4-triazol-4-yl)sulfamoyl)benzoate"},
        {"OC(=O)c1ccc(cc1)S(=O)(=O)NN1CCOCC1", "4-(morpholinosulfamoyl)benzoic acid"},
        {"CCOC(=O)CCS(=O)(=O)NN1CCOCC1", "ethyl 3-(morpholinosulfamoyl)propanoate"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("COC(=O)c1ccccc1S(=O)(=O)N(C)N1CCOCC1").rfind("%Failure%", 0), 0u);
}

// A sulfonyl group on an amidine's imino nitrogen: the amidine, of a carbon acid, outranks the
// sulfonamide, and the sulfonyl group is its N'-prefix, enclosed as an acyl group on any nitrogen.
TEST_F(SNDrugSulfurTest, SulfonylGroupsOnAnAmidinesIminoNitrogen)
{
    const snkit::NameCase cases[] = {
        {"CN(C)C=NS(=O)(=O)c1ccccc1", "<i>N</i>'-(benzenesulfonyl)-<i>N</i>,<i>N</i>-dimethylmethanimidamide"},
        {"CN(C)C=NS(=O)(=O)C", "<i>N</i>'-(methanesulfonyl)-<i>N</i>,<i>N</i>-dimethylmethanimidamide"},
        {"CN(C)C(C)=NS(=O)(=O)c1ccc(C)cc1",
         "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-(4-methylbenzene-1-sulfonyl)ethanimidamide"},
        {"S(=O)(=O)(N=C(N(CCC#N)CCC#N)c1ccccc1)c2ccccc2",
         "<i>N</i>'-(benzenesulfonyl)-<i>N</i>,<i>N</i>-bis(2-cyanoethyl)benzenecarboximidamide"},
    };
    ExpectNamesReadBack(cases);
}

// On the amino nitrogen NH of an amidine C(=NH) the sulfonyl group is its N-prefix, the
// amidine named from its amide copy.
TEST_F(SNDrugSulfurTest, SulfonylGroupsOnAnAmidinesAminoNitrogen)
{
    const snkit::NameCase cases[] = {
        {"N=C(C)NS(C)(=O)=O", "<i>N</i>-(methanesulfonyl)ethanimidamide"},
        {"Clc1ccc(cc1)S(=O)(=O)NC(=N)CN2CCOCC2", "<i>N</i>-(4-chlorobenzene-1-sulfonyl)-2-morpholinoethanimidamide"},
        {"N=C(NS(=O)(=O)c1ccccc1)c1ccccc1", "<i>N</i>-(benzenesulfonyl)benzenecarboximidamide"},
    };
    ExpectNamesReadBack(cases);
    // A second group on that nitrogen, or an N-substituted imino nitrogen, is another shape.
    for (const char* smiles : {"N=C(C)N(C)S(C)(=O)=O", "CN=C(C)NS(C)(=O)=O"})
        EXPECT_EQ(Name(smiles).find("<i>N</i>-(methanesulfonyl)ethanimidamide"), std::string::npos) << smiles;
}

// A partly hydrogenated ring sulfone or sulfoxide of one heteroatom as a substituent keeps the
// ring's own name, its hydro prefixes and indicated hydrogen before the sulfur's bonding number;
// with a second ring heteroatom it stays refused.
TEST_F(SNDrugSulfurTest, HydroPrefixesOnRingSulfonesAsSubstituents)
{
    const snkit::NameCase cases[] = {
        {"S1(=O)(=O)CC(C=C1)NC(=O)OCC",
         "ethyl (1,1-dioxo-2,3-dihydro-1<font face=\"Symbol\">l</font><sup>6</sup>-thiophen-3-yl)carbamate"},
        {"S1(=O)(=O)CCC(=C1)Nc2ccc(cc2)C(=O)OCC",
         "ethyl 4-((1,1-dioxo-4,5-dihydro-1<font face=\"Symbol\">l</font><sup>6</sup>-thiophen-3-yl)amino)benzoate"},
        {"CC(=O)NC1=CCS(=O)(=O)C1",
         "<i>N</i>-(1,1-dioxo-2,5-dihydro-1<font face=\"Symbol\">l</font><sup>6</sup>-thiophen-3-yl)acetamide"},
        {"CC(=O)NC1CS(=O)(=O)C=C1C",
         "<i>N</i>-(4-methyl-1,1-dioxo-2,3-dihydro-1<font "
         "face=\"Symbol\">l</font><sup>6</sup>-thiophen-3-yl)acetamide"},
        {"CC(=O)NC1CS(=O)(=O)CC=C1",
         "<i>N</i>-(1,1-dioxo-3,6-dihydro-2<i>H</i>-1<font "
         "face=\"Symbol\">l</font><sup>6</sup>-thiopyran-3-yl)acetamide"},
        {"CC(=O)NC1CCS(=O)C=C1",
         "<i>N</i>-(1-oxo-3,4-dihydro-2<i>H</i>-1<font face=\"Symbol\">l</font><sup>4</sup>-thiopyran-4-yl)acetamide"},
        // As the parent the ring keeps its oxide names.
        {"O=S1(=O)C=CCC1", "2,3-dihydrothiophene 1,1-dioxide"},
    };
    // The markup of the bonding number is no text the reader takes; the naming runs read these
    // names back written plain.
    Expect(cases);
    EXPECT_EQ(Name("CC(=O)NC1CN=CS1(=O)=O").rfind("%Failure%", 0), 0u);
}

// A sulfinyl group between a carbon and a ring nitrogen is the ring's sulfinyl prefix, as a
// sulfonyl group is, its sulfur's descriptor cited in front.
TEST_F(SNDrugSulfurTest, SulfinylGroupsOnRingNitrogens)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(N1CCOCC1)c1ccccc1", "4-(benzenesulfinyl)morpholine"},
        {"O=S(N1CCCCC1)CC", "1-(ethanesulfinyl)piperidine"},
        {"O=[S@](N1CCOCC1)c1ccccc1", "(<i>S</i>)-4-(benzenesulfinyl)morpholine"},
    };
    ExpectNamesReadBack(cases);
}

// A sulfonyl group between two ring nitrogens: the senior ring is the parent, the other ring's yl
// group before "sulfonyl" its prefix.
TEST_F(SNDrugSulfurTest, SulfonylGroupsBetweenTwoRingNitrogens)
{
    const snkit::NameCase cases[] = {
        {"S(=O)(=O)(n1cncc1)N2CCOCC2", "4-((1<i>H</i>-imidazol-1-yl)sulfonyl)morpholine"},
        {"S(=O)(=O)(N1CCCC1)N2CCOCC2", "4-((pyrrolidin-1-yl)sulfonyl)morpholine"},
        {"S(=O)(=O)(N1CCCC1)N2CCN(C)CC2", "1-methyl-4-((pyrrolidin-1-yl)sulfonyl)piperazine"},
        // Alike rings stay one multiplied name.
        {"S(=O)(=O)(N1CCCC1)N1CCCC1", "1,1'-sulfonyldipyrrolidine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
