// Acid derivatives of further kinds: amides multiplied on their nitrogens whose unit is a ring's
// carboxamide or a word with locants (di and marks); acyl prefixes whose acid holds a free acid
// group besides, a carboxy prefix of the acyl group; an amide beside a senior ester whose
// nitrogen holds a ring's nitrogen; amides multiplied from the acid side on a ring group or with
// N-substituted units; amides and carbamates multiplied on nitrogens joined by two methylene
// groups of one ring, or by a group with oxo, ether or amine prefixes, or by a fused ring whose
// name holds a benzo prefix's fusion letters; a carbamate whose ester group holds a sulfide or an
// imino group on a ring carbon.

#include "snTestKit.h"

#include <string>
#include <utility>

namespace {

using Case = snkit::NameCase;

class SNEstersAmidesRoundEightTest : public snkit::AssembledNames { };

const char* const kRoundEightAcidRefusal =
    "This structure cannot be named yet: an ester, anhydride, amide or acid halide in this arrangement";
const char* const kNoSeniorDerivative = "This structure cannot be named yet: several esters or amides of which none "
                                        "names the molecule with the others as its prefixes";

TEST_F(SNEstersAmidesRoundEightTest, MultipliedAmideUnitsWithLocantsOrARingTakeDiAndMarks)
{
    const Case cases[] = {
        {"O=C(NCCNC(=O)C1CCCCC1)C1CCCCC1", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)di(cyclohexanecarboxamide)"},
        {"O=C(Nc1ccc(NC(=O)c2ccco2)cc1)c1ccco1", "<i>N</i>,<i>N</i>'-(1,4-phenylene)di(furan-2-carboxamide)"},
        {"Clc1cc(NC(=O)C2CCCO2)ccc1NC(=O)C1CCCO1",
         "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        {"Cc1ccc(NC(=O)C2CCCC2)c(NC(=O)C2CCCC2)c1",
         "<i>N</i>,<i>N</i>'-(4-methyl-1,2-phenylene)di(cyclopentanecarboxamide)"},
        {"O=C(Nc1cc2ccccc2cc1NC(=O)c1cccs1)c1cccs1",
         "<i>N</i>,<i>N</i>'-(naphthalene-2,3-diyl)di(thiophene-2-carboxamide)"},
        {"CC=CC(=O)Nc1ccc(NC(=O)C=CC)cc1", "<i>N</i>,<i>N</i>'-(1,4-phenylene)di(but-2-enamide)"},
        // The units' descriptors at primed locants on a link alike from each nitrogen.
        {"O=C(Nc1ccc(NC(=O)[C@H]2CCCO2)cc1)[C@@H]1CCCO1",
         "(2<i>R</i>,2'<i>S</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)di(oxolane-2-carboxamide)"},
        {"C/C=C/C(=O)Nc1ccc(NC(=O)/C=C\\C)cc1",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)di(but-2-enamide)"},
    };
    ExpectNamesReadBack(cases);
    // Plain words and units with descriptors of their own stay as they were.
    EXPECT_EQ(Name("Cc1ccc(NC(=O)c2ccccc2)c(NC(=O)c2ccccc2)c1"),
              "<i>N</i>,<i>N</i>'-(4-methyl-1,2-phenylene)dibenzamide");
    EXPECT_EQ(Name("C/C=C/C(=O)Nc1ccc(NC(=O)/C=C/C)cc1"),
              "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>E</i>)-but-2-enamide)");
}

TEST_F(SNEstersAmidesRoundEightTest, UnitsThatDifferByDescriptorsOnALinkUnlikeFromEachEnd)
{
    // (The secondary amides' units take their nitrogens' primes: SNStereoRoundNineTest.)
    // Tertiary amides of that kind are named through one of them, each descriptor at its word.
    const Case substituted[] = {
        {"C/C=C/C(=O)N(C)c1ccc(N(C)C(=O)/C=C\\C)c(Cl)c1",
         "(<i>Z</i>)-<i>N</i>-(4-(((<i>E</i>)-but-2-enoyl)(methyl)amino)-2-chlorophenyl)-<i>N</i>-methylbut-2-enamide"},
        // The N-prefixes' names, locants and all, decide before the descriptors: "2-chlorophenyl"
        // before "3-chlorophenyl" picks the parent amide.
        {"C/C=C\\C(=O)N(C)c1ccc(N(C)C(=O)/C=C/C)c(Cl)c1",
         "(<i>E</i>)-<i>N</i>-(4-(((<i>Z</i>)-but-2-enoyl)(methyl)amino)-2-chlorophenyl)-<i>N</i>-methylbut-2-enamide"},
        {"C/C=C/C(=O)N([C@H](C)CC)c1ccc(N([C@@H](C)CC)C(=O)/C=C/C)c(Cl)c1",
         "(<i>E</i>)-<i>N</i>-(4-(((<i>E</i>)-but-2-enoyl)((<i>R</i>)-<i>sec</i>-butyl)amino)-2-chlorophenyl)-<i>N</"
         "i>-((<i>S</i>)-<i>sec</i>-butyl)but-2-enamide"},
    };
    ExpectNamesReadBack(substituted);
    // On a link alike from each end either unit may be the unprimed one.
    const Case cases[] = {
        {"C/C=C/C(=O)N(C)c1ccc(N(C)C(=O)/C=C\\C)cc1",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-methylbut-2-enamide)"},
        {"C/C=C/C(=O)N([C@H](C)CC)c1ccc(N([C@@H](C)CC)C(=O)/C=C/C)cc1",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-"
         "phenylene)bis((<i>E</i>)-but-2-enamide)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, AFreeAcidInsideAnAcylPrefixIsItsCarboxyPrefix)
{
    const Case cases[] = {
        {"OC(=O)CCC(=O)Nc1sccc1C(=O)O", "2-((3-carboxypropanoyl)amino)thiophene-3-carboxylic acid"},
        {"OC(=O)CC(=O)c1ccccc1C(=O)O", "2-(2-carboxyethanoyl)benzoic acid"},
        {"OC(=O)C1CCCCC1C(=O)Nc1ccccc1C(=O)O", "2-((2-carboxycyclohexane-1-carbonyl)amino)benzoic acid"},
        // The acid's own halogens keep their words; the carboxy prefix keeps its place among them.
        {"Clc1ccccc1C(CC(=O)Nc1ccccc1C(=O)O)C(=O)O", "2-((3-carboxy-3-(2-chlorophenyl)propanoyl)amino)benzoic acid"},
        {"OC(=O)CC(Cl)C(=O)Nc1ccccc1C(=O)O", "2-((3-carboxy-2-chloropropanoyl)amino)benzoic acid"},
        // A centre of the acyl group takes the molecule's own descriptor.
        {"OC(=O)[C@@H](O)CC(=O)Nc1ccccc1C(=O)O", "(<i>S</i>)-2-((3-carboxy-3-hydroxypropanoyl)amino)benzoic acid"},
        {"OC(=O)[C@H](O)CC(=O)Nc1ccccc1C(=O)O", "(<i>R</i>)-2-((3-carboxy-3-hydroxypropanoyl)amino)benzoic acid"},
        // The stand-in keeps the acyl group's own descriptors.
        {"OC(=O)/C=C\\C(=O)Nc1ccccc1C(=O)O", "(<i>Z</i>)-2-((3-carboxyprop-2-enoyl)amino)benzoic acid"},
        {"Cc1c(C)c(NC(=O)/C=C/C(=O)O)c(C)c(C)c1NC(=O)/C=C\\C(=O)O",
         "(<i>Z</i>)-4-((4-(((<i>E</i>)-3-carboxyprop-2-enoyl)amino)-2,3,5,6-tetramethylphenyl)amino)-4-oxobut-2-enoic "
         "acid"},
        // Two esters: the acid copy holds both acids, the senior ring acid's ester names the
        // molecule.
        {"COC(=O)CCC(=O)Nc1scc(C)c1C(=O)OC",
         "methyl 2-((4-methoxy-4-oxobutanoyl)amino)-4-methylthiophene-3-carboxylate"},
    };
    ExpectNamesReadBack(cases);
    // A carboxy prefix that would stand elsewhere among the halogens than its stand-in: refused
    // (a hydrazide beside the free acid is its prefix: HydrazidesBesideASeniorGroupAreItsPrefixes).
    EXPECT_EQ(Name("OC(=O)CC(Cl)(Br)C(=O)Nc1ccccc1C(=O)O"),
              snkit::Refused("an acyl group holding a free acid group it takes no carboxy prefix for"));
}

TEST_F(SNEstersAmidesRoundEightTest, AnAmideOnARingsNitrogenBesideASeniorEsterIsItsAminoAndOxoPrefixes)
{
    const Case cases[] = {
        {"CCOC(=O)CC(=O)NN1CCCCC1", "ethyl 3-oxo-3-((piperidin-1-yl)amino)propanoate"},
        {"CCOC(=O)CC(=O)NN1c2ccccc2CCc2ccccc21",
         "ethyl 3-((10,11-dihydro-5<i>H</i>-dibenzo[<i>b</i>,<i>f</i>]azepin-5-yl)amino)-3-oxopropanoate"},
    };
    ExpectNamesReadBack(cases);
    // An imide's nitrogen there: the ring's oxo groups are prefixes of its group.
    const Case imide[] = {
        {"COC(=O)CCC(=O)NN1C(=O)c2ccccc2C1=O", "methyl 4-((1,3-dioxoisoindolin-2-yl)amino)-4-oxobutanoate"},
    };
    ExpectNamesReadBack(imide);
}

TEST_F(SNEstersAmidesRoundEightTest, AmidesMultipliedFromTheAcidSideOnARingGroupOrWithNSubstitutedUnits)
{
    const Case cases[] = {
        {"NC(=O)Cc1ccc(CC(N)=O)cc1", "2,2'-(1,4-phenylene)diacetamide"},
        {"NC(=O)CCc1cccc(CCC(N)=O)c1", "3,3'-(1,3-phenylene)dipropanamide"},
        {"NC(=O)CC1(CC(N)=O)CCCCC1", "2,2'-(cyclohexane-1,1-diyl)diacetamide"},
        {"NC(=O)Cc1cc(CC(N)=O)cc(CC(N)=O)c1", "2,2',2''-(benzene-1,3,5-triyl)triacetamide"},
        {"NC(=O)CN1CCN(CC(N)=O)CC1", "2,2'-(piperazine-1,4-diyl)diacetamide"},
        // A ring group unlike from each end: the units are alike by their names.
        {"NC(=O)Cc1ccc(CC(N)=O)cc1Cl", "2,2'-(2-chloro-1,4-phenylene)diacetamide"},
        {"CNC(=O)Cc1ccc(CC(=O)NC)cc1Cl", "2,2'-(2-chloro-1,4-phenylene)bis(<i>N</i>-methylacetamide)"},
        // N-substituted units on a linking atom.
        {"CNC(=O)CSCC(=O)NC", "2,2'-sulfanediylbis(<i>N</i>-methylacetamide)"},
        {"O=C(CCSCCC(=O)Nc1ccccc1)Nc1ccccc1", "3,3'-sulfanediylbis(<i>N</i>-phenylpropanamide)"},
        {"CN(C)C(=O)COCC(=O)N(C)C", "2,2'-oxybis(<i>N</i>,<i>N</i>-dimethylacetamide)"},
    };
    ExpectNamesReadBack(cases);
    // Units that differ, chains of unlike lengths, and a senior group on the ring keep their
    // other names.
    EXPECT_EQ(Name("CNC(=O)Cc1ccc(CC(=O)NCC)cc1Cl"),
              "2-(2-chloro-4-(2-(ethylamino)-2-oxoethyl)phenyl)-<i>N</i>-methylethanamide");
    EXPECT_EQ(Name("NC(=O)CCc1ccc(CC(N)=O)cc1"), "3-(4-(2-amino-2-oxoethyl)phenyl)propanamide");
    EXPECT_EQ(Name("NC(=O)Cc1ccc(CC(N)=O)c(C(=O)O)c1"), "2,5-bis(2-amino-2-oxoethyl)benzoic acid");
}

TEST_F(SNEstersAmidesRoundEightTest, NitrogensOnTwoMethylenesOfOneRingTakeItsBisMethyleneGroup)
{
    // As the esters of that polyol do ("(1,4-phenylene)bis(methylene) diacetate").
    const Case cases[] = {
        {"CC(=O)NCc1ccc(CNC(C)=O)cc1", "<i>N</i>,<i>N</i>'-((1,4-phenylene)bis(methylene))diacetamide"},
        {"CC(=O)NCC1CCC(CNC(C)=O)CC1", "<i>N</i>,<i>N</i>'-((cyclohexane-1,4-diyl)bis(methylene))diacetamide"},
        {"CC(=O)N(C)Cc1ccc(CN(C)C(C)=O)cc1",
         "<i>N</i>,<i>N</i>'-((1,4-phenylene)bis(methylene))bis(<i>N</i>-methylacetamide)"},
        {"O=C(NCc1ccc(CNC(=O)C2CCCC2)cc1)C1CCCC1",
         "<i>N</i>,<i>N</i>'-((1,4-phenylene)bis(methylene))di(cyclopentanecarboxamide)"},
        {"COC(=O)NCc1cccc(CNC(=O)OC)c1", "dimethyl <i>N</i>,<i>N</i>'-((1,3-phenylene)bis(methylene))dicarbamate"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CC(=O)OCc1ccc(COC(C)=O)cc1"), "(1,4-phenylene)bis(methylene) diacetate");
}

TEST_F(SNEstersAmidesRoundEightTest, ALinkingRingGroupWithOxoPrefixes)
{
    const Case cases[] = {
        {"O=C1CCC(NC(C)=O)CC1NC(C)=O", "<i>N</i>,<i>N</i>'-(4-oxocyclohexane-1,3-diyl)diacetamide"},
        {"CC(=O)Nc1ccc2C(=O)c3ccc(NC(C)=O)cc3C(=O)c2c1",
         "<i>N</i>,<i>N</i>'-(9,10-dioxo-9,10-dihydroanthracene-2,7-diyl)diacetamide"},
        {"CC(=O)Nc1ccc2c(c1)C(=O)c1cc(NC(C)=O)ccc1-2",
         "<i>N</i>,<i>N</i>'-(9-oxo-9<i>H</i>-fluorene-2,7-diyl)diacetamide"},
    };
    ExpectNamesReadBack(cases);
    // A ring sulfone's group links acetamides multiplied on the amide road (read back on the
    // program's road, whose reader takes the lambda's markup).
    EXPECT_EQ(
        Name("CC(=O)NC1CS(=O)(=O)CC1NC(C)=O"),
        "<i>N</i>,<i>N</i>'-(1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolane-3,4-diyl)diacetamide");
    // So it links carbamates, whose polyol word holds the lambda's markup (a space in its tag).
    EXPECT_EQ(Name("COC(=O)NC1CS(=O)(=O)CC1NC(=O)OC"),
              "dimethyl <i>N</i>,<i>N</i>'-(1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolane-3,4-diyl)"
              "dicarbamate");
    // With descriptors the linking group's word cites them, for carbamates as for amides.
    const Case withDescriptors[] = {
        {"COC(=O)N[C@H]1CS(=O)(=O)C[C@H]1NC(=O)OC",
         "dimethyl <i>N</i>,<i>N</i>'-((3<i>R</i>,4<i>S</i>)-1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-"
         "thiolane-3,4-diyl)dicarbamate"},
        {"COC(=O)N[C@@H]1CCCC[C@H]1NC(=O)OC",
         "dimethyl <i>N</i>,<i>N</i>'-((1<i>R</i>,2<i>R</i>)-cyclohexane-1,2-diyl)dicarbamate"},
        {"CCOC(=O)N[C@@H](C)[C@H](C)NC(=O)OCC",
         "diethyl <i>N</i>,<i>N</i>'-((2<i>S</i>,3<i>S</i>)-butane-2,3-diyl)dicarbamate"},
    };
    Expect(withDescriptors);
    ExpectReadBack({"COC(=O)N[C@@H]1CCCC[C@H]1NC(=O)OC", "CCOC(=O)N[C@@H](C)[C@H](C)NC(=O)OCC"});
}

TEST_F(SNEstersAmidesRoundEightTest, ALinkingGroupWithEtherOrAminePrefixes)
{
    const Case cases[] = {
        {"CC(=O)Nc1ccc(OC)c(NC(C)=O)c1", "<i>N</i>,<i>N</i>'-(4-methoxy-1,3-phenylene)diacetamide"},
        {"CC(=O)Nc1ccc(N(C)C)c(NC(C)=O)c1", "<i>N</i>,<i>N</i>'-(4-(dimethylamino)-1,3-phenylene)diacetamide"},
        {"CC(=O)NC(OC)NC(C)=O", "<i>N</i>,<i>N</i>'-(methoxymethylene)diacetamide"},
        {"CN(C)c1ccc(cc1)C(NC(=O)c1cccnc1)NC(=O)c1cccnc1",
         "<i>N</i>,<i>N</i>'-((4-(dimethylamino)phenyl)methylene)di(pyridine-3-carboxamide)"},
        {"CC(=O)NCc1ccc(OC)c(CNC(C)=O)c1", "<i>N</i>,<i>N</i>'-((4-methoxy-1,3-phenylene)bis(methylene))diacetamide"},
        // An ether or amine inside the chain between the nitrogens: the chains about it are
        // multiplied in the link.
        {"CC(=O)NCCOCCNC(C)=O", "<i>N</i>,<i>N</i>'-(oxybis(ethane-2,1-diyl))diacetamide"},
        {"CC(=O)NCCN(C)CCNC(C)=O", "<i>N</i>,<i>N</i>'-((methylazanediyl)bis(ethane-2,1-diyl))diacetamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, ALinkingFusedRingWhoseNameHoldsFusionLettersAlone)
{
    const Case cases[] = {
        {"CC(=O)Nc1ccc2nsnc2c1NC(C)=O", "<i>N</i>,<i>N</i>'-(benzo[<i>c</i>][1,2,5]thiadiazole-4,5-diyl)diacetamide"},
        {"CC(=O)Nc1ccc2c(c1)oc1cc(NC(C)=O)ccc12",
         "<i>N</i>,<i>N</i>'-(dibenzo[<i>b</i>,<i>d</i>]furan-3,7-diyl)diacetamide"},
        {"CC(=O)Nc1ccc2sc3ccc(NC(C)=O)cc3c2c1",
         "<i>N</i>,<i>N</i>'-(dibenzo[<i>b</i>,<i>d</i>]thiophene-2,8-diyl)diacetamide"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CC(=O)Oc1ccc2nsnc2c1OC(C)=O"), "benzo[<i>c</i>][1,2,5]thiadiazole-4,5-diyl diacetate");
}

TEST_F(SNEstersAmidesRoundEightTest, ACarbamatesEsterGroupMayHoldAnOpenChainSulfideOrARingImine)
{
    const Case cases[] = {
        {"Clc1ccc(NC(=O)OCCN2CCSC2=NC)cc1Cl", "2-(2-(methylimino)thiazolidin-3-yl)ethyl (3,4-dichlorophenyl)carbamate"},
        {"CNC(=O)OCC1CCCCC1=NC", "(2-(methylimino)cyclohexyl)methyl methylcarbamate"},
        {"O=C(Nc1ccccc1)OCCSc1ccccc1", "2-(phenylsulfanyl)ethyl phenylcarbamate"},
        {"CN(C)C(=O)OCCSCC", "2-(ethylsulfanyl)ethyl dimethylcarbamate"},
        {"S(CCOC(=O)Nc1ccccc1)c1nc(SC)nc(C)c1",
         "2-((6-methyl-2-(methylsulfanyl)pyrimidin-4-yl)sulfanyl)ethyl phenylcarbamate"},
    };
    ExpectNamesReadBack(cases);
    // Groups the walk does not know are the ester group's prefixes where its acetate is named as
    // that ester: an oxime, an N-hydroxy ring, sulfonamides and a sulfonylurea.
    const Case beyondTheWalk[] = {
        {"CNC(=O)OCC1CCCCC1=NO", "(2-(hydroxyimino)cyclohexyl)methyl methylcarbamate"},
        {"CC1(C)CC(OC(=O)NC)CC(C)(C)N1O", "1-hydroxy-2,2,6,6-tetramethylpiperidin-4-yl methylcarbamate"},
        {"NC(=O)Oc1ccc(S(N)(=O)=O)cc1", "4-sulfamoylphenyl carbamate"},
        {"CC(=O)NS(=O)(=O)c1ccc(OC(N)=O)cc1", "4-(acetylsulfamoyl)phenyl carbamate"},
        {"NC(=O)NS(=O)(=O)c1cc(Cl)c(OC(N)=O)cc1F", "4-(carbamoylsulfamoyl)-2-chloro-5-fluorophenyl carbamate"},
    };
    ExpectNamesReadBack(beyondTheWalk);
    // Where the acetate names another parent (a cation outranks the ester), the carbamate stays refused.
    EXPECT_EQ(Name("CNC(=O)OC1CCC[N+](C)(C)C1").rfind("%Failure%", 0), 0U);
}

TEST_F(SNEstersAmidesRoundEightTest, HalogensOfAMethanesulfonamideTakeTheirLocantBesideNPrefixes)
{
    // Alone, the carbon's halogens need no locant; beside the nitrogen's groups they are cited
    // at 1, in one alphabetical order with them.
    const Case cases[] = {
        {"ClCS(=O)(=O)N", "chloromethanesulfonamide"},
        {"FC(F)(F)S(=O)(=O)Nc1ccccc1", "1,1,1-trifluoro-<i>N</i>-phenylmethanesulfonamide"},
        {"FC(F)(F)S(=O)(=O)N(C)c1ccccc1", "1,1,1-trifluoro-<i>N</i>-methyl-<i>N</i>-phenylmethanesulfonamide"},
        {"CNS(=O)(=O)CCl", "1-chloro-<i>N</i>-methylmethanesulfonamide"},
        {"ClC(Cl)S(=O)(=O)NC", "1,1-dichloro-<i>N</i>-methylmethanesulfonamide"},
        {"BrC(Cl)(F)S(=O)(=O)NC", "1-bromo-1-chloro-1-fluoro-<i>N</i>-methylmethanesulfonamide"},
        {"CC1=NC=C(C=C1)NS(=O)(=O)CCl", "1-chloro-<i>N</i>-(6-methylpyridin-3-yl)methanesulfonamide"},
        {"FC(F)(F)S(=O)(=O)NS(=O)(=O)C(F)(F)F",
         "1,1,1-trifluoro-<i>N</i>-(trifluoromethanesulfonyl)methanesulfonamide"},
    };
    Expect(cases);
    ExpectReadBack({"FC(F)(F)S(=O)(=O)Nc1ccccc1", "FC(F)(F)S(=O)(=O)N(C)c1ccccc1", "ClC(Cl)S(=O)(=O)NC",
                    "BrC(Cl)(F)S(=O)(=O)NC", "CC1=NC=C(C=C1)NS(=O)(=O)CCl", "FC(F)(F)S(=O)(=O)NS(=O)(=O)C(F)(F)F"});
}

TEST_F(SNEstersAmidesRoundEightTest, EstersOnAlikeParentsOfAPolyacidTakeTheAssemblysChoice)
{
    // Each ester may name the molecule on a parent of its own kind, the others its alkoxy-oxo or
    // alkoxycarbonyl prefixes: the parent is chosen by its prefixes as any parent is, and the
    // name stands where the ester that names it gives the same.
    const Case cases[] = {
        {"S(CC(=O)OC)c1c(ccc(c1)SCC(=O)OC)C#N",
         "methyl 2-((2-cyano-5-((2-methoxy-2-oxoethyl)sulfanyl)phenyl)sulfanyl)ethanoate"},
        {"FC(F)(F)c1nc(c(cc1C(=O)OCC)C#N)N2CCC(CC2)C(=O)OCC",
         "ethyl 5-cyano-6-(4-(ethoxycarbonyl)piperidin-1-yl)-2-(trifluoromethyl)pyridine-3-carboxylate"},
        {"N1(C(COC1=O)C(=O)OC)C2CCN(CC2)C(=O)c3ncc(cc3)C(=O)OC",
         "methyl 6-(4-(4-(methoxycarbonyl)-2-oxooxazolidin-3-yl)piperidine-1-carbonyl)pyridine-3-carboxylate"},
        // One of them alone names the molecule, as before.
        {"S(CC(=O)OC)c1ccc(cc1)SCC(=O)OC", "methyl 2-((4-((2-methoxy-2-oxoethyl)sulfanyl)phenyl)sulfanyl)ethanoate"},
    };
    Expect(cases);
    ExpectReadBack({"S(CC(=O)OC)c1c(ccc(c1)SCC(=O)OC)C#N", "FC(F)(F)c1nc(c(cc1C(=O)OCC)C#N)N2CCC(CC2)C(=O)OCC",
                    "N1(C(COC1=O)C(=O)OC)C2CCN(CC2)C(=O)c3ncc(cc3)C(=O)OC"});
}

// Several carbamates beside a free acid, which outranks them, are its amino prefixes, as one is;
// without a senior group one whose nitrogen's groups hold the others, by the most groups there,
// names the molecule with them as (alkoxycarbonyl)amino prefixes. Where a tie leaves the choice,
// or nothing joins them, the refusal says so.
TEST_F(SNEstersAmidesRoundEightTest, SeveralCarbamatesBesideASeniorAcidAreItsPrefixes)
{
    const Case cases[] = {
        {"CC(C)(C)OC(=O)NCCCC(NC(=O)OC(C)(C)C)C(=O)O", "2,5-bis((<i>tert</i>-butoxycarbonyl)amino)pentanoic acid"},
        {"OC(=O)c1cc(NC(=O)OC)cc(NC(=O)OCC)c1", "3-((ethoxycarbonyl)amino)-5-((methoxycarbonyl)amino)benzoic acid"},
        {"CC(C)(C)OC(=O)NCCN(C(=O)OC(C)(C)C)CC(=O)O",
         "2-((<i>tert</i>-butoxycarbonyl)(2-((<i>tert</i>-butoxycarbonyl)amino)ethyl)amino)ethanoic "
         "acid"},
        // Two on one nitrogen are its bis(alkoxycarbonyl)amino prefix.
        {"OC(=O)C(CCN(C(=O)OC(C)(C)C)C(=O)OC(C)(C)C)NC(=O)OC(C)(C)C",
         "4-(bis(<i>tert</i>-butoxycarbonyl)amino)-2-((<i>tert</i>-butoxycarbonyl)amino)butanoic acid"},
        // An ether in the ester group is its alkoxy prefix; so beside the acid's anion.
        {"COc1ccc(OC(=O)N(CC(=O)O)Cc2ccccc2)cc1", "<i>N</i>-benzyl-<i>N</i>-((4-methoxyphenoxy)carbonyl)glycine"},
        {"COc1ccc(OC(=O)N(CC(=O)[O-])Cc2ccccc2)cc1", "<i>N</i>-benzyl-<i>N</i>-((4-methoxyphenoxy)carbonyl)glycinate"},
    };
    ExpectNamesReadBack(cases);
    // Where it is the molecule's only carbamate nitrogen, the parent finder refuses the pair as
    // an imidodicarbonic acid derivative.
    EXPECT_EQ(Name("OC(=O)c1ccc(cc1)CN(C(=O)OC)C(=O)OC"),
              snkit::Failure("Unable to name 2-imidodicarbonic acid derivatives; failed"));
    const Case held[] = {
        {"CC(C)(C)OC(=O)N(C)CCNC(=O)OC(C)(C)C",
         "<i>tert</i>-butyl (2-((<i>tert</i>-butoxycarbonyl)amino)ethyl)(methyl)carbamate"},
        {"CC(C)(C)OC(=O)NCCN(C)C(=O)OC", "methyl (2-((<i>tert</i>-butoxycarbonyl)amino)ethyl)(methyl)carbamate"},
        {"CC(C)(C)OC(=O)N(CCNC(=O)OC(C)(C)C)CCNC(=O)OC(C)(C)C",
         "<i>tert</i>-butyl bis(2-((<i>tert</i>-butoxycarbonyl)amino)ethyl)carbamate"},
        {"C[C@@H](CN(C)C(=O)OC(C)(C)C)NC(=O)OC(C)(C)C",
         "<i>tert</i>-butyl (<i>S</i>)-(2-((<i>tert</i>-butoxycarbonyl)amino)propyl)(methyl)carbamate"},
    };
    ExpectNamesReadBack(held);
    // Two alike carbamates on one nitrogen: either is the carbamate, the other its alkoxycarbonyl
    // group, and the pair outranks a lone carbamate elsewhere. Unlike ester groups there tie.
    const Case oneNitrogen[] = {
        {"CN(C(=O)OCC)C(=O)OCC", "ethyl (ethoxycarbonyl)(methyl)carbamate"},
        {"C[C@@H]([C@@H]1OC1(C)C)N(C(=O)OC(C)(C)C)C(=O)OC(C)(C)C",
         "<i>tert</i>-butyl (<i>tert</i>-butoxycarbonyl)((<i>S</i>)-1-((<i>S</i>)-3,3-dimethyloxiran-2-yl)ethyl)"
         "carbamate"},
        {"CC(C)(C)OC(=O)NCCCN(C(=O)OC(C)(C)C)C(=O)OC(C)(C)C",
         "<i>tert</i>-butyl (<i>tert</i>-butoxycarbonyl)(3-((<i>tert</i>-butoxycarbonyl)amino)propyl)carbamate"},
    };
    ExpectNamesReadBack(oneNitrogen);
    EXPECT_EQ(Name("CN(C(=O)OCC)C(=O)OC"),
              snkit::Failure("This structure cannot be named yet: several carbamates "
                             "that no one linking group or polyol joins"));
}

// Carbamates that no linking group or polyol joins: each that holds the others, on its nitrogen's
// side or in its ester group, may name the molecule; the most groups on its nitrogen decide, then
// the first name in alphanumerical order (the flat molecule's, for stereoisomers). Alike units of
// a symmetric molecule call for a multiplied name, on a diacyl group too; it is refused where its
// link is not named.
TEST_F(SNEstersAmidesRoundEightTest, OneOfSeveralCarbamatesHoldsTheOthersAsPrefixes)
{
    const Case cases[] = {
        {"N(C(COC(=O)Nc1c(c(ccc1)C)C)CC)C(=O)OCCC", "2-((propoxycarbonyl)amino)butyl (2,3-dimethylphenyl)carbamate"},
        {"CCCOC(=O)N[C@@H](CC)COC(=O)Nc1cccc(C)c1C",
         "(<i>S</i>)-2-((propoxycarbonyl)amino)butyl (2,3-dimethylphenyl)carbamate"},
        {"CCCOC(=O)N[C@H](CC)COC(=O)Nc1cccc(C)c1C",
         "(<i>R</i>)-2-((propoxycarbonyl)amino)butyl (2,3-dimethylphenyl)carbamate"},
        // On the nitrogen's side as a (carbamoyl)oxy prefix: the carbamate with a group on its
        // nitrogen outranks the bare one.
        {"CCCOC(=O)NCCOC(N)=O", "propyl (2-(carbamoyloxy)ethyl)carbamate"},
        // Two groups on the nitrogen outrank one.
        {"CC(C)(C)OC(=O)NCCOC(=O)N(C)C", "2-((<i>tert</i>-butoxycarbonyl)amino)ethyl dimethylcarbamate"},
        // Letters first: "ethyl" before "methyl", the locant not counted.
        {"CCOC(=O)NCCC(C)OC(=O)NCC", "4-((ethoxycarbonyl)amino)butan-2-yl ethylcarbamate"},
        {"COC(=O)NC(C)CNC(=O)OCC", "ethyl (2-((methoxycarbonyl)amino)propyl)carbamate"},
        // Halves alike but for their descriptors (a meso link) are not the multiplied acid's.
        {"COC(=O)N[C@@H]1CCCC[C@@H]1NC(=O)OCC",
         "ethyl ((1<i>S</i>,2<i>R</i>)-2-((methoxycarbonyl)amino)cyclohexyl)carbamate"},
    };
    ExpectNamesReadBack(cases);
    // Unlike ester groups on the alike halves of one multiplied acid: a word each, in
    // alphanumerical order, before the multiplied acid's word.
    const Case unlikeEsters[] = {
        {"COC(=O)NCCNC(=O)OCC", "ethyl methyl <i>N</i>,<i>N</i>'-(ethane-1,2-diyl)dicarbamate"},
        {"CCOC(=O)NCCNC(=O)OC(C)(C)C", "<i>tert</i>-butyl ethyl <i>N</i>,<i>N</i>'-(ethane-1,2-diyl)dicarbamate"},
        {"COC(=O)Nc1ccc(NC(=O)OCC)cc1", "ethyl methyl <i>N</i>,<i>N</i>'-(1,4-phenylene)dicarbamate"},
        {"COC(=O)N[C@@H](C)[C@H](C)NC(=O)OCC",
         "ethyl methyl <i>N</i>,<i>N</i>'-((2<i>S</i>,3<i>S</i>)-butane-2,3-diyl)dicarbamate"},
    };
    ExpectNamesReadBack(unlikeEsters);
    // Alike acylcarbamates: the diacyl group joins their nitrogens.
    const Case acylLinked[] = {
        {"CCOC(=O)NC(=O)CC(=O)NC(=O)OCC", "diethyl <i>N</i>,<i>N</i>'-(1,3-dioxopropane-1,3-diyl)dicarbamate"},
        {"N(c1c(cccc1)OC)C=C(C(=O)NC(=O)OCC)C(=O)NC(=O)OCC",
         "diethyl <i>N</i>,<i>N</i>'-(2-(((2-methoxyphenyl)amino)methylene)-1,3-dioxopropane-1,3-diyl)dicarbamate"},
        {"CCOC(=O)NC(=O)c1ccc(cc1)C(=O)NC(=O)OCC", "diethyl <i>N</i>,<i>N</i>'-(benzene-1,4-dicarbonyl)dicarbamate"},
    };
    ExpectNamesReadBack(acylLinked);
    for (const char* smiles : {"CCOC(=O)NCC(=O)NCCNC(=O)CNC(=O)OCC", "CCOC(=O)NC(C)C(=O)NCCNC(=O)C(C)NC(=O)OCC"})
        EXPECT_EQ(Name(smiles),
                  snkit::Refused("alike carbamates that call for a multiplied name whose linking group "
                                 "is not named here"))
            << smiles;
    // Repeated units take a whole-molecule form this road does not write.
    for (const char* smiles : {"CCOC(=O)NC.CCOC(=O)NC", "CCOC(=O)NCCOC(=O)NC.CCOC(=O)NCCOC(=O)NC"})
        EXPECT_EQ(Name(smiles), snkit::Refused("counted or repeated units in this form")) << smiles;
}

// Imides beside other amides: alike ones whose nitrogens one group joins are the multiplied unit
// with its N-acyl prefix; one beside amides its nitrogen's group holds names the molecule, its
// nitrogen holding the most groups; the rules choose among the others.
TEST_F(SNEstersAmidesRoundEightTest, ImidesMultipliedOrBesideAmidesTheyHold)
{
    const Case cases[] = {
        {"N(c1c(cccc1)N(C(=O)C)C(=O)C)(C(=O)C)C(=O)C",
         "<i>N</i>,<i>N</i>'-(1,2-phenylene)bis(<i>N</i>-acetylacetamide)"},
        {"CC(=O)N(C(C)=O)CCN(C(C)=O)C(C)=O", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(<i>N</i>-acetylacetamide)"},
        {"CC(=O)N(C(=O)CC)c1ccccc1N(C(C)=O)C(=O)CC",
         "<i>N</i>,<i>N</i>'-(1,2-phenylene)bis(<i>N</i>-acetylpropanamide)"},
        {"CC(=O)N(C(C)=O)c1ccc(NC(C)=O)cc1", "<i>N</i>-(4-acetamidophenyl)-<i>N</i>-acetylacetamide"},
        {"CC(=O)N(C(=O)CC)c1ccc(NC(C)=O)cc1", "<i>N</i>-(4-acetamidophenyl)-<i>N</i>-acetylpropanamide"},
        // Unlike imides: the longer chain; an imide beside a tertiary amide: as many prefixes,
        // the first in alphanumerical order ("acetyl" before "(diacetylamino)phenyl").
        {"CC(=O)N(C(C)=O)c1ccc(cc1)N(C(=O)CC)C(=O)CC",
         "<i>N</i>-(4-(diacetylamino)phenyl)-<i>N</i>-propanoylpropanamide"},
        {"CC(=O)N(C(C)=O)c1ccc(N(C)C(C)=O)cc1", "<i>N</i>-acetyl-<i>N</i>-(4-(acetyl(methyl)amino)phenyl)acetamide"},
    };
    ExpectNamesReadBack(cases);
}

// A ring acid's ester outranks a chain acid's whose acyl group holds a nitrooxy prefix: the
// other ester is its acyloxy prefix. Between chain acids the nitrooxy group is left to the rules
// of chains with prefixes.
TEST_F(SNEstersAmidesRoundEightTest, RingAcidEsterOverANitrooxyAcylGroup)
{
    const Case cases[] = {
        {"O=[N+]([O-])OCCCC(=O)Oc1ccccc1C(=O)OC", "methyl 2-((4-(nitrooxy)butanoyl)oxy)benzoate"},
        {"C=C1C=C(SS1)C2=CC=C(C=C2)OC(=O)C3=CC=CC=C3OC(=O)CCCO[N+](=O)[O-]",
         "4-(3-methylene-3<i>H</i>-1,2-dithiol-5-yl)phenyl 2-((4-(nitrooxy)butanoyl)oxy)benzoate"},
        {"O=[N+]([O-])OCCCC(=O)OCCC(=O)OC", "3-methoxy-3-oxopropyl 4-(nitrooxy)butanoate"},
    };
    ExpectNamesReadBack(cases);
}

// A carbamoyl word's group with prefixes of its own is enclosed even where it cites no locant:
// "ethyl chloromethylcarbamate" reads as a chloro and a methyl group on the nitrogen.
TEST_F(SNEstersAmidesRoundEightTest, CarbamoylGroupsWithPrefixesAreEnclosed)
{
    const Case cases[] = {
        {"CCOC(=O)NCC#N", "ethyl (cyanomethyl)carbamate"},
        {"CCOC(=O)NCCl", "ethyl (chloromethyl)carbamate"},
        {"CCOC(=O)NCOC", "ethyl (methoxymethyl)carbamate"},
        {"ClC(=O)N(C)CC#N", "(cyanomethyl)(methyl)carbamoyl chloride"},
        // A retained group word is no group with prefixes.
        {"CCOC(=O)NCc1ccccc1", "ethyl benzylcarbamate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, AnAcylureasCarbamoylGroupMayHoldHydroxyGroups)
{
    // The amide is senior to the alcohol: the hydroxy groups are prefixes of the far nitrogen's
    // group, descriptors and all.
    const Case cases[] = {
        {"CC(=O)NC(=O)NCCO", "<i>N</i>-((2-hydroxyethyl)carbamoyl)acetamide"},
        {"CC(=O)NC(=O)N(CCO)CCO", "<i>N</i>-(bis(2-hydroxyethyl)carbamoyl)acetamide"},
        {"OCCNC(=O)NC(=O)c1ccccc1", "<i>N</i>-((2-hydroxyethyl)carbamoyl)benzamide"},
        {"CC(=C)C(=O)NC(=O)N[C@@H]1C[C@@H]([C@H](C1)O)CO",
         "<i>N</i>-(((1<i>R</i>,3<i>S</i>,4<i>R</i>)-3-hydroxy-4-(hydroxymethyl)cyclopentyl)carbamoyl)-2-"
         "methylprop-2-enamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, AnImidesNitrogenBesideASeniorEsterIsItsDiacylaminoPrefix)
{
    const Case cases[] = {
        {"CCOC(=O)c1ccccc1N(C(C)=O)C(C)=O", "ethyl 2-(diacetylamino)benzoate"},
        {"CCOC(=O)CN(C(C)=O)C(C)=O", "ethyl <i>N</i>,<i>N</i>-diacetylglycinate"},
        {"CCOC(=O)c1ccccc1N(C(C)=O)C(=O)c1ccccc1", "ethyl 2-(acetyl(benzoyl)amino)benzoate"},
        {"s2c1nc(cc(c1c(c2C(=O)OCC)N(C(=O)C)C(=O)C)C)C",
         "ethyl 3-(diacetylamino)-4,6-dimethylthieno[2,3-<i>b</i>]pyridine-2-carboxylate"},
    };
    ExpectNamesReadBack(cases);
}

// An acylcarbamate beside a senior carboxylic ester or acid: the carbamate is the amide's
// alkoxycarbonyl N-prefix, a chain's amino and oxo prefixes or a carbamoyl prefix's group; alone
// the carbamate ester names the molecule, its acyl group a prefix.
TEST_F(SNEstersAmidesRoundEightTest, AnAcylcarbamateBesideASeniorEsterOrAcidIsItsPrefix)
{
    const Case cases[] = {
        {"CCOC(=O)NC(=O)c1ccc(cc1)C(=O)OC", "methyl 4-((ethoxycarbonyl)carbamoyl)benzoate"},
        {"CCOC(=O)NC(=O)C(=CNC)C(=O)OCC", "ethyl 2-((ethoxycarbonyl)carbamoyl)-3-(methylamino)prop-2-enoate"},
        {"CCOC(=O)NC(=O)CC(=O)OC", "methyl 3-((ethoxycarbonyl)amino)-3-oxopropanoate"},
        {"CCOC(=O)NC(=O)CCC(=O)O", "4-((ethoxycarbonyl)amino)-4-oxobutanoic acid"},
        {"CC(C)(C)OC(=O)NC(=O)c1ccccc1C(=O)O", "2-((<i>tert</i>-butoxycarbonyl)carbamoyl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
    EXPECT_EQ(Name("CCOC(=O)NC(=O)c1ccccc1"), "ethyl benzoylcarbamate");
}

// An acylurea in a senior ester's alcohol part: a carbamoylamino and an oxo prefix of its group;
// so in the acid part, where the acid copy's chain holds the amide's carbon.
TEST_F(SNEstersAmidesRoundEightTest, AnAcylureaInAnEstersAlcoholPartIsItsCarbamoylaminoPrefix)
{
    const Case cases[] = {
        {"CC(=O)OCC(=O)NC(=O)N", "2-(carbamoylamino)-2-oxoethyl acetate"},
        {"COc1ccc2c(CC(=O)OCC(=O)NC(=O)N)coc2c1",
         "2-(carbamoylamino)-2-oxoethyl 2-(6-methoxy-1-benzofuran-3-yl)ethanoate"},
        {"NC(=O)NC(=O)CCC(=O)OC", "methyl 4-(carbamoylamino)-4-oxobutanoate"},
        {"CNC(=O)NC(=O)CCC(=O)OC", "methyl 4-((methylcarbamoyl)amino)-4-oxobutanoate"},
        {"CNC(=S)NC(=O)CCC(=O)OC", "methyl 4-((methylcarbamothioyl)amino)-4-oxobutanoate"},
    };
    ExpectNamesReadBack(cases);
}

// The labels an acid's stem cites end the ester's, salt's and amide's word as they end the acyl
// word of a halide (a label inside an amido prefix of an acid: ALabelledAcetylGroupOnAPrefixsNitrogenIsAnAcetylWord).
TEST_F(SNEstersAmidesRoundEightTest, LabelsOfTheAcidsStemEndTheDerivativesWord)
{
    const Case cases[] = {
        {"[2H]C([2H])([2H])C(=O)OC", "methyl acetate-2,2,2-<i>d</i><sub>3</sub>"},
        {"[2H]C([2H])([2H])C(=O)N", "acetamide-2,2,2-<i>d</i><sub>3</sub>"},
        {"[3H]C([3H])([3H])C(=O)NC", "<i>N</i>-methylacetamide-2,2,2-<i>t</i><sub>3</sub>"},
        {"[3H]c1cc([N+](=O)[O-])c([N+](=O)[O-])c([3H])c1C(=O)Nc1ccccc1C",
         "3,4-dinitro-<i>N</i>-(<i>o</i>-tolyl)benzamide-2,6-<i>t</i><sub>2</sub>"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, ASulfonylNPrefixCitesItsRingsIndicatedHydrogen)
{
    const Case cases[] = {
        {"CC(=O)NS(=O)(=O)c1c[nH]cn1", "<i>N</i>-(1<i>H</i>-imidazole-4-sulfonyl)acetamide"},
        {"CC(=O)NS(=O)(=O)c1ccc2[nH]ccc2c1", "<i>N</i>-(1<i>H</i>-indole-5-sulfonyl)acetamide"},
        {"CCN(C(=O)Cc1c(C)cc(C)cc1C)S(=O)(=O)c1c(C)nn(C)c1Cl",
         "<i>N</i>-(5-chloro-1,3-dimethyl-1<i>H</i>-pyrazole-4-sulfonyl)-<i>N</i>-ethyl-2-mesitylethanamide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, RefusalsSayWhichArrangementStopsTheDerivative)
{
    const std::pair<const char*, const char*> cases[] = {
        // Acyl thiosemicarbazones on one link whose C=N configurations differ.
        {"CCCC[C@@H](CC)C(=O)NC(=S)N/N=C\\c1ccc(-c2ccc(/C=N/NC(=S)NC(=O)[C@@H](CC)CCCC)cc2)cc1",
         "several esters or amides of which none names the molecule with the others as its prefixes"},
        // Nitrate esters whose polyol group holds an amide, which the esters outrank.
        {"CC(=O)NC(CO[N+](=O)[O-])CO[N+](=O)[O-]",
         "a nitrooxy group beside an ester, amide or acid salt that is neither its carboxylate nor a counter-ion"},
        // The atom on an amide's or ester's link that stops its word.
        {"CC(=O)N[n+]1ccccc1", "an amide nitrogen bonded to a charged nitrogen"},
        {"CC(=O)N=P(OC)(OC)OC", "an amide nitrogen doubly bonded to phosphorus"},
        {"N#CP(=O)([O-])ONC(=O)c1ccccc1.[K+]", "an amide nitrogen bonded to oxygen"},
        // Three acyl groups on one nitrogen whose acids tie but for their prefixes.
        {"CC(=O)N(C(C)=O)C(=O)CCl", "a nitrogen holding three acyl groups"},
        {"CC(=C)C(=O)O[N+]1(C(=O)CCC1=O)S(=O)(=O)O", "an acyloxy group on a charged nitrogen"},
        // A lone carbamate's nitrogen beside a phosphinic acid where the ester group is no
        // organyl group that prefix could name.
        {"O=C(NC(C)P(=O)(O)c1ccccc1)OCC#N", "a carbamate beside a free phosphorus or sulfur acid that outranks it"},
        // An acylurea whose far nitrogen is a ring's, beside a senior ester.
        {"COC(=O)CCC(=O)NC(=O)N1CCCC1",
         "an amide beside a senior ester or salt whose nitrogen holds a group no prefix names here"},
    };
    for (const auto& [smiles, stop] : cases)
        EXPECT_EQ(Name(smiles), snkit::Failure(std::string("This structure cannot be named yet: ") + stop)) << smiles;
}

// A carbamic acid with groups on its nitrogen gives its acyl word ("phenylcarbamoyl"), so that
// an amide beside a senior group is its carbamoyl prefix where the amide is named as an acyl group
// of its copy.
TEST_F(SNEstersAmidesRoundEightTest, SubstitutedCarbamicAcidsGiveTheirAcylWord)
{
    const Case cases[] = {
        {"N(c1c(cc(cc1)C(=O)O)OC)C(=O)c2nccnc2C(=O)O",
         "3-((4-carboxy-2-methoxyphenyl)carbamoyl)pyrazine-2-carboxylic acid"},
        {"n1(nc(cc1)C(=O)Nc2ccc(cc2)C(=O)C)C(=O)OC",
         "methyl 3-((4-acetylphenyl)carbamoyl)-1<i>H</i>-pyrazole-1-carboxylate"},
        // Bare carbamic acid gives "carbamoyl" on the amide's nitrogen.
        {"NC(=O)NC(=O)/C=C/C(=O)Nc1ncc(Cl)s1",
         "(<i>E</i>)-<i>N</i><sup>1</sup>-carbamoyl-<i>N</i><sup>4</sup>-(5-chlorothiazol-2-yl)but-2-enediamide"},
        // The acyl group's centre stays in its word.
        {"C[C@@H](NC(=O)NC(=O)N1c2ccccc2C[C@H]1C(N)=O)c1cccc2ccccc12",
         "(<i>S</i>)-1-((((<i>R</i>)-1-(naphthalen-1-yl)ethyl)carbamoyl)carbamoyl)indoline-2-carboxamide"},
    };
    ExpectNamesReadBack(cases);
}

// A multiplied-amide copy with one centre in an acyl prefix cites it in front of its whole name,
// so the prefix's word cannot: whether that copy has prefixes is then asked of it drawn flat, and
// the molecule keeps the name of its own road.
TEST_F(SNEstersAmidesRoundEightTest, APrefixQuestionOfACopyDoesNotStopTheMolecule)
{
    const Case cases[] = {
        {"O=C(N[C@@H]1CCSC1=O)c1cccc(C(=O)N[C@@H]2CCSC2=O)c1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>-bis((<i>R</i>)-2-oxothiolan-3-yl)benzene-1,3-dicarboxamide"},
        {"O=C(N[C@H]1CCSC1=O)c1cccc(C(=O)N[C@@H]2CCSC2=O)c1",
         "<i>N</i><sup>1</sup>-((<i>R</i>)-2-oxothiolan-3-yl)-<i>N</i><sup>3</sup>-((<i>S</"
         "i>)-2-oxothiolan-3-yl)benzene-1,3-dicarboxamide"},
        {"O=C(N[C@@H]1CCCC1=O)c1cccc(C(=O)N[C@@H]2CCCC2=O)c1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>-bis((<i>R</i>)-2-oxocyclopentyl)benzene-1,3-dicarboxamide"},
        {"O=C(N[C@@H]1CCSC1=O)c1cccc(C(=O)N[C@H](C)CC)c1",
         "<i>N</i><sup>1</sup>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i><sup>3</sup>-((<i>R</"
         "i>)-2-oxothiolan-3-yl)benzene-1,3-dicarboxamide"},
    };
    ExpectNamesReadBack(cases);
}

// Groups inside acyl prefixes and beside them: a hydrazide, semicarbazide or diacylhydrazine
// beside a senior acid, ester or amide is that group's prefix; a free acid inside an acyl prefix
// of a cation is its carboxy prefix; a thioester or a keto amide inside an acyl prefix is the
// acid's own prefix; a labelled acetyl group on a prefix's nitrogen is cited as an acetyl word.
TEST_F(SNEstersAmidesRoundEightTest, HydrazidesBesideASeniorGroupAreItsPrefixes)
{
    const Case cases[] = {
        // A semicarbazide's acyl group holding the acid: the acid names the molecule.
        {"OC(=O)C1CCCCC1C(=O)NNC(=O)N", "2-(2-carbamoylhydrazine-1-carbonyl)cyclohexane-1-carboxylic acid"},
        {"O=C(NNC(=O)C1CCCCC1C(=O)O)Nc1ccccc1",
         "2-(2-(phenylcarbamoyl)hydrazine-1-carbonyl)cyclohexane-1-carboxylic acid"},
        {"O=C(NNC(=O)[C@@H]1CCCC[C@H]1C(=O)O)Nc1ccccc1",
         "(1<i>R</i>,2<i>R</i>)-2-(2-(phenylcarbamoyl)hydrazine-1-carbonyl)cyclohexane-1-carboxylic acid"},
        // A diacylhydrazine beside an acid, an ester or an amide.
        {"OC(=O)CCC(=O)NNC(=O)c1ccccc1", "4-(2-benzoylhydrazinyl)-4-oxobutanoic acid"},
        {"COC(=O)CCC(=O)NNC(=O)c1ccccc1", "methyl 4-(2-benzoylhydrazinyl)-4-oxobutanoate"},
        {"NC(=O)CCC(=O)NNC(=O)c1ccccc1", "4-(2-benzoylhydrazinyl)-4-oxobutanamide"},
        // Alone it names the molecule.
        {"CCCCCC(=O)NNC(=O)CCCC", "<i>N</i>'-pentanoylhexanohydrazide"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, GroupsInsideAnAcylPrefixAreTheAcidsPrefixes)
{
    const Case cases[] = {
        // The cation outranks the acid of its acyl prefix: a carboxy prefix.
        {"C[N+]1=NOC(=NC(=O)NCC(=O)O)C1",
         "5-(((carboxymethyl)carbamoyl)imino)-3-methyl-4,5-dihydro-1,2,3-oxadiazol-3-ium"},
        {"C[C@H](Cc1ccccc1)[N+]1=NO/C(=N/C(=O)NCC(=O)O)C1",
         "(<i>R</i>,<i>E</i>)-5-(((carboxymethyl)carbamoyl)imino)-3-(1-phenylpropan-2-yl)-4,5-dihydro-1,2,3-"
         "oxadiazol-3-ium"},
        // A thioester, on its sulfide sulfur.
        {"CC(=O)SCC(=O)Nc1ccc(C(=O)O)cc1", "4-((2-(acetylsulfanyl)ethanoyl)amino)benzoic acid"},
        {"COC(=O)Cn1/c(=N/C(=O)CSC(C)=O)sc2ccccc21",
         "methyl (<i>Z</i>)-2-(2-((2-(acetylsulfanyl)ethanoyl)imino)-2,3-dihydro-1,3-benzothiazol-3-yl)ethanoate"},
        // A ketone beside an amide's carbon (in a peptide, the acyl group on its first nitrogen).
        {"CC(=O)C(=O)NC(C)C(=O)NCC(=O)O", "<i>N</i>-(2-oxopropanoyl)-<i>DL</i>-alanylglycine"},
        // An isocyanate, its isocyanato prefix; beside a carbamic acid too, which names the
        // molecule (not "hydroxy(...amino)methanone").
        {"O=C=NCCCNC(=O)OCCOC(C)=O", "2-(((3-isocyanatopropyl)carbamoyl)oxy)ethyl acetate"},
        {"O=C=NCCCNC(=O)O", "(3-isocyanatopropyl)carbamic acid"},
        {"OC(=O)NCCCN=C=S", "(3-isothiocyanatopropyl)carbamic acid"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNEstersAmidesRoundEightTest, ALabelledAcetylGroupOnAPrefixsNitrogenIsAnAcetylWord)
{
    const Case cases[] = {
        {"[3H]C([3H])([3H])C(=O)NCC(=O)O", "2-((acetyl-2,2,2-<i>t</i><sub>3</sub>)amino)ethanoic acid"},
        {"[2H]C([2H])([2H])C(=O)NCCC(=O)OC", "methyl 3-((acetyl-2,2,2-<i>d</i><sub>3</sub>)amino)propanoate"},
        {"[3H]C([3H])([3H])C(=O)N[C@@H](C(=O)OCC)[C@H](C)c1ccccc1",
         "ethyl (2<i>R</i>,3<i>R</i>)-2-((acetyl-2,2,2-<i>t</i><sub>3</sub>)amino)-3-phenylbutanoate"},
        // The amide's own labels stay at its word.
        {"[3H]C([3H])([3H])C(=O)Nc1ccccc1", "<i>N</i>-phenylacetamide-2,2,2-<i>t</i><sub>3</sub>"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
