// Words the structure namer writes, typed by hand: salt ratios, small molecules, peroxyanhydrides,
// the allo amino acids, descriptors around thio esters and ester group words, composite bridges,
// carbonic, arsenic and phosphorus acid derivatives, ammonio and iminio groups, alcoholates.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <iterator>
#include <string>

namespace {

class NamerWordsTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(NamerWordsTest, SaltsTakeTheRatioTheirWordsGive)
{
    const Case cases[] = {
        {"pyridine compound with phosphoric acid (3:1)", "c1ccncc1.c1ccncc1.c1ccncc1.OP(O)(O)=O"},
        // One base for each proton the anion gave up.
        {"pyridine phosphate", "c1ccncc1.c1ccncc1.c1ccncc1.OP(O)(O)=O"},
        {"pyridine sulfate", "c1ccncc1.c1ccncc1.OS(O)(=O)=O"},
        {"pyridine dihydrogen phosphate", "c1ccncc1.OP(O)(O)=O"},
        {"guanidine carbonate", "NC(N)=N.NC(N)=N.OC(O)=O"},
        {"guanidine hydrogen carbonate", "NC(N)=N.OC(O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerWordsTest, SmallMoleculesAndIonsByTheirWholeNames)
{
    const Case cases[] = {
        {"dihydrogen", "[HH]"},
        {"dioxygen", "O=O"},
        {"dichlorine", "ClCl"},
        {"diiodine", "II"},
        {"sulfur monoxide", "O=S"},
        {"chlorine fluoride", "FCl"},
        {"iodine chloride", "ClI"},
        {"hydrogen cation", "[H+]"},
        {"hydrogen azide", "N=[N+]=[N-]"},
        {"nitrosyl hydride", "N=O"},
        {"thionitrosyl hydride", "N=S"},
        {"fulminate", "[C-]#[N+][O-]"},
        {"fulminic acid", "[C-]#[N+]O"},
        {"peroxide", "[O-][O-]"},
        // The anion, not hydrogen peroxide.
        {"hydroperoxide", "O[O-]"},
        {"hydrogen peroxide", "OO"},
        {"phenylarsonic acid", "O[As](O)(=O)c1ccccc1"},
        {"arsonic acid", "O[AsH](O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerWordsTest, PeroxyanhydridesJoinTheirAcidsThroughTwoOxygens)
{
    const Case cases[] = {
        {"benzoic peroxyanhydride", "O=C(OOC(=O)c1ccccc1)c1ccccc1"},
        {"4-chlorobenzoic peroxyanhydride", "Clc1ccc(cc1)C(=O)OOC(=O)c1ccc(Cl)cc1"},
        {"acetic benzoic peroxyanhydride", "CC(=O)OOC(=O)c1ccccc1"},
        {"acetic peroxyanhydride", "CC(=O)OOC(C)=O"},
        // The plain anhydride keeps its one oxygen.
        {"acetic benzoic anhydride", "CC(=O)OC(=O)c1ccccc1"},
        // The O-O-H group as a prefix is one word, not "hydro" before "peroxy".
        {"4-hydroperoxycyclohexane-1-carboxylic acid", "OOC1CCC(C(=O)O)CC1"},
        {"methyl 4-hydroperoxycyclohexane-1-carboxylate", "OOC1CCC(C(=O)OC)CC1"},
        {"3-hydroperoxypropanoic acid", "OOCCC(=O)O"},
        // Arsonic and phosphonic acid groups as prefixes.
        {"4'-arsono-[1,1'-biphenyl]-4-sulfonic acid", "O[As](O)(=O)c1ccc(cc1)-c1ccc(cc1)S(O)(=O)=O"},
        {"4-phosphonobenzoic acid", "OP(O)(=O)c1ccc(cc1)C(=O)O"},
        // The N of an imine between a carbon chain and a CH= group.
        {"2,2'-(ethane-1,2-diylbis(azanylylidenemethanylylidene))diphenol", "Oc1ccccc1C=NCCN=Cc1ccccc1O"},
        {"2-((methylazanylylidene)methyl)phenol", "CN=Cc1ccccc1O"},
        // A yl-ylidene piece before a ring piece joins it by its single bond, its double bond
        // facing the azine's hydrazine.
        {"2,2'-(hydrazine-1,2-diylidenebis(methanylylidene-4,1-phenylene))dipyridine",
         "n1ccccc1-c1ccc(C=NN=Cc2ccc(cc2)-c2ccccn2)cc1"},
        {"2,2'-(hydrazine-1,2-diylidenebis((E)-methanylylidene(4-chloro-1,3-phenylene)))dipyridine",
         "Clc1ccc(cc1-c1ccccn1)/C=N/N=C/c1ccc(Cl)c(c1)-c1ccccn1"},
        // The oxide of an azoxy prefix at its locant.
        {"1-(4-(1-oxido-2-phenyldiazen-1-ium-1-yl)phenyl)ethan-1-one", "CC(=O)c1ccc([N+]([O-])=Nc2ccccc2)cc1"},
        {"1,1'-([1,1'-biphenyl]-4,4'-diyl)bis(2-phenyldiazene) 1,2'-dioxide",
         "[O-][N+](=Nc1ccccc1)c1ccc(-c2ccc(N=[N+]([O-])c3ccccc3)cc2)cc1"},
        // The class word and the peroxy link read as before.
        {"2-phenylpropan-2-yl hydroperoxide", "OOC(C)(C)c1ccccc1"},
        {"4,4'-peroxybis(4-oxobutanoic acid)", "OC(=O)CCC(=O)OOC(=O)CCC(O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerWordsTest, AlloAcidsTurnTheSecondCentre)
{
    const Case cases[] = {
        {"L-allothreonine", "C[C@H](O)[C@H](N)C(O)=O"},    {"allothreonine", "C[C@H](O)[C@H](N)C(O)=O"},
        {"D-allothreonine", "C[C@@H](O)[C@@H](N)C(O)=O"},  {"L-threonine", "C[C@@H](O)[C@H](N)C(O)=O"},
        {"L-alloisoleucine", "CC[C@@H](C)[C@H](N)C(O)=O"}, {"D-alloisoleucine", "CC[C@H](C)[C@@H](N)C(O)=O"},
        {"L-isoleucine", "CC[C@H](C)[C@H](N)C(O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerWordsTest, DescriptorsBesideThioEsterLocantsAndEsterGroupWords)
{
    const Case cases[] = {
        // The "S-" after the configuration is the sulfur the group sits on, not a second descriptor.
        {"(R)-S-(2-bromopropyl) ethanethioate", "CC(=O)SC[C@@H](C)Br"},
        {"(S)-S-(2-bromopropyl) ethanethioate", "CC(=O)SC[C@H](C)Br"},
        {"(R)-S-(3-amino-2-bromo-3-oxopropyl) ethanethioate", "CC(=O)SC[C@H](Br)C(N)=O"},
        {"(R)-O-(2-bromopropyl) ethanethioate", "CC(=S)OC[C@@H](C)Br"},
        {"(R)-2-bromopropyl acetate", "CC(=O)OC[C@@H](C)Br"},
        {"methyl (R,Z)-12-hydroxyoctadec-9-enoate", "CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OC"},
        {"methyl (S,Z)-12-hydroxyoctadec-9-enoate", "CCCCCC[C@H](O)C/C=C\\CCCCCCCC(=O)OC"},
        {"methyl (Z)-octadec-9-enoate", "CCCCCCCC/C=C\\CCCCCCCC(=O)OC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerWordsTest, EnclosedCompositeBridges)
{
    const Case cases[] = {
        {"1,4-dihydro-1,4-(epoxymethano)naphthalene", "C1=CC2OCC1c1ccccc12"},
        {"1,4-dihydro-1,4-epoxymethanonaphthalene", "C1=CC2OCC1c1ccccc12"},
        {"1,4-dihydro-1,4-(epoxyethano)naphthalene", "C1=CC2OCCC1c1ccccc12"},
        // The oxygen goes on the first locant cited.
        {"1,4b-dimethyl-7-(propan-2-yl)dodecahydro-2H-4a,1-(epoxymethano)phenanthren-12-one",
         "CC(C)C1CCC2(C)C(CCC3C4(C)CCCC32OC4=O)C1"},
        // So in the oxygen-sulfur bridge, whose sulfur link ends it.
        {"2-methyl-1,4-dihydro-1,4-(epoxythio)naphthalene", "CC1=CC2SOC1c1ccccc12"},
        {"3-methyl-1,4-dihydro-1,4-(epoxythio)naphthalene", "CC1=CC2OSC1c1ccccc12"},
        // Unbracketed, "thio" is the ring's replacement prefix, no bridge piece.
        {"1,3-dioxooctahydro-4,7-epoxythiopyrano[3,4-c]pyrrole", "O=C1NC(=O)C2C1C1CSC2O1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A group in brackets after locants is no bridge.
    EXPECT_EQ(Smiles("1-(methoxy)naphthalene"), Expected("COc1cccc2ccccc12"));
}

// Indicated hydrogen before a bonding number stays the ring's, hydro prefixes before it too.
TEST_F(NamerWordsTest, IndicatedHydrogenBeforeALambdaRing)
{
    const Case cases[] = {
        {"2,5-dihydro-1H-1lambda6-thiophene-1,1-dione", "O=S1(=O)CC=CC1"},
        {"1,1-dioxo-2,3-dihydro-1H-1lambda6-thiophen-3-amine", "NC1CS(=O)(=O)C=C1"},
        {"dimethyl N,N'-(1,1-dioxo-2,5-dihydro-1H-1lambda6-thiophene-3,4-diyl)dicarbamate",
         "COC(=O)NC1=C(NC(=O)OC)CS(=O)(=O)C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamerWordsTest, CarbonicAndPnictogenAcidDerivatives)
{
    const Case cases[] = {
        {"thiocarbohydrazide", "NNC(=S)NN"},
        {"carbonothioic dihydrazide", "NNC(=S)NN"},
        {"biguanide", "NC(=N)NC(=N)N"},
        {"imidodicarbonimidic diamide", "NC(=N)NC(=N)N"},
        {"2-methylisourea", "COC(N)=N"},
        {"O-ethyl S-hydrogen carbonodithioate", "CCOC(S)=S"},
        {"pyrylium", "c1cc[o+]cc1"},
        // A replacement prefix takes the cation's ring oxygen with its charge.
        {"thiopyrylium", "c1cc[s+]cc1"},
        {"2,4,6-triphenylthiopyrylium", "c1ccc(cc1)-c1cc(-c2ccccc2)[s+]c(-c2ccccc2)c1"},
        {"sodium thioacetate", "CC([S-])=O.[Na+]"},
        {"isoselenocyanatobenzene", "[Se]=C=Nc1ccccc1"},
        {"1-isoselenocyanatohexane", "CCCCCCN=C=[Se]"},
        {"dimethylarsinic acid", "C[As](C)(O)=O"},
        // The groups of the anion's own word go on its centre, the ester words on its oxygens;
        // a phosphinate of one group keeps its P-H.
        {"diethyl phenylarsonate", "CCO[As](=O)(OCC)c1ccccc1"},
        {"ethyl phenylphosphinate", "CCO[PH](=O)c1ccccc1"},
        {"diethyl phenylphosphonate", "CCOP(=O)(OCC)c1ccccc1"},
        // The phosphonite, without the oxo atom, keeps its P-H where no group takes it.
        {"diethyl phenylphosphonite", "CCOP(OCC)c1ccccc1"},
        {"dimethyl phosphonite", "CO[PH]OC"},
        // The boronate's boron takes the group of its word; a hydrogen ester keeps one B-OH.
        {"diethyl phenylboronate", "CCOB(OCC)c1ccccc1"},
        {"3-chlorophenyl propan-2-yl propylboronate", "CCCB(OC(C)C)Oc1cccc(Cl)c1"},
        {"methyl hydrogen ethenylboronate", "COB(O)C=C"},
        {"bis(4-nitrophenyl) phenylboronate", "O=[N+]([O-])c1ccc(OB(Oc2ccc([N+](=O)[O-])cc2)c2ccccc2)cc1"},
        {"diisopropyl (2-hydroxyethyl)boronate", "OCCB(OC(C)C)OC(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Silyl ether chains by replacement and counted cyclo groups: the replacement prefix keeps its
// vowel before the nine-carbon stem (no six- and nine-membered ring stems), and a count before a
// whole cyclo word is no von Baeyer descriptor.
TEST_F(NamerWordsTest, ReplacementNonanesAndCountedCycloWords)
{
    const Case cases[] = {
        {"2,4,6,8-tetraoxanonane", "COCOCOCOC"},
        {"3-oxanonan-1-ol", "OCCOCCCCCC"},
        {"5-silanonane", "CCCC[SiH2]CCCC"},
        {"2,2,3,3,7,7,8,8-octamethyl-4,6-dioxa-3,7-disilanonane", "CC(C)(C)[Si](C)(C)OCO[Si](C)(C)C(C)(C)C"},
        {"(2,4,6,8-tetraoxanonan-5-yl)benzene", "COCOC(OCOC)c1ccccc1"},
        {"1,4,7-trioxonane", "C1COCCOCCO1"},
        {"tetracyclopropoxysilane", "C1CC1O[Si](OC1CC1)(OC1CC1)OC1CC1"},
        {"tricyclopropoxy(methyl)silane", "C[Si](OC1CC1)(OC1CC1)OC1CC1"},
        {"tricyclo[3.3.1.1~3,7~]decane", "C1C2CC3CC1CC(C2)C3"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A sulfonyl or sulfinyl word that begins its word links the counted copies after it, also where
// the copies carry an acid ending of their own; after the space the ester groups stay apart.
TEST_F(NamerWordsTest, LeadingSulfonylLinksCopiesWithAcidEndings)
{
    const Case cases[] = {
        {"4,4'-sulfonyldibenzoic acid", "OC(=O)c1ccc(cc1)S(=O)(=O)c1ccc(cc1)C(O)=O"},
        {"dimethyl 4,4'-sulfonyldibenzoate", "COC(=O)c1ccc(cc1)S(=O)(=O)c1ccc(cc1)C(=O)OC"},
        {"2,2'-sulfonyldiethanenitrile", "N#CCS(=O)(=O)CC#N"},
        {"4,4'-sulfinyldibenzoic acid", "OC(=O)c1ccc(cc1)S(=O)c1ccc(cc1)C(O)=O"},
        {"2,2'-sulfinyldiethanenitrile", "N#CCS(=O)CC#N"},
        {"1,1'-sulfonyldibenzene", "O=S(=O)(c1ccccc1)c1ccccc1"},
        {"methanesulfonyl chloride", "CS(Cl)(=O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The charged amino group of inner salts takes the groups of its own brackets.
TEST_F(NamerWordsTest, AmmonioGroupsOfInnerSalts)
{
    const Case cases[] = {
        {"2-ammonioethanoate", "[NH3+]CC([O-])=O"},
        {"4-ammoniobenzoate", "[NH3+]c1ccc(cc1)C([O-])=O"},
        {"2-(trimethylammonio)ethanoate", "C[N+](C)(C)CC([O-])=O"},
        {"3-[ethyl(dimethyl)ammonio]propanoate", "CC[N+](C)(C)CCC([O-])=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Its doubly bonded twin on the quinoid ring of the dyes.
TEST_F(NamerWordsTest, IminioGroupsOfInnerSalts)
{
    const Case cases[] = {
        {"4-(dimethyliminio)cyclohexa-2,5-dien-1-one", "C[N+](C)=C1C=CC(=O)C=C1"},
        {"4-((4-(diethyliminio)cyclohexa-2,5-dien-1-ylidene)(phenyl)methyl)benzene-1-sulfonate",
         "CC[N+](CC)=C1C=CC(C=C1)=C(c1ccccc1)c1ccc(cc1)S([O-])(=O)=O"},
        {"4-(ethyl(methyl)iminio)cyclohexa-2,5-dien-1-one", "CC[N+](C)=C1C=CC(=O)C=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Cubane numbered as its von Baeyer name, so that 1 and 4 are opposite corners; the sulfinic
// hydrazide beside the sulfonic one.
TEST_F(NamerWordsTest, CubaneParentAndSulfinicHydrazide)
{
    const Case cases[] = {
        {"cubane-1-carboxylic acid", "OC(=O)C12C3C4C1C1C2C3C41"},
        {"cubane-1,4-dicarboxylic acid", "OC(=O)C12C3C4C1C1C2C3C41C(O)=O"},
        {"benzenesulfinohydrazide", "NNS(=O)c1ccccc1"},
        {"N'-methylbenzenesulfinohydrazide", "CNNS(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The chalcogen analogues of thiophene, and the cations of urea and guanidine: uronium is
// protonated on its oxygen (2), the thio prefix keeping that charge on its sulfur, guanidinium on
// its imino nitrogen 2.
TEST_F(NamerWordsTest, SelenophenesAndCarbonAmideCations)
{
    const Case cases[] = {
        {"selenophene", "c1cc[se]c1"},
        {"2-methylselenophene", "Cc1ccc[se]1"},
        {"selenophene-2-carboxylic acid", "OC(=O)c1ccc[se]1"},
        {"tellurophene", "c1cc[te]c1"},
        {"uronium", "[OH+]=C(N)N"},
        {"1,1,3,3-tetramethyluronium", "CN(C)C(=[OH+])N(C)C"},
        {"thiouronium", "[SH+]=C(N)N"},
        {"guanidinium", "NC(=[NH2+])N"},
        {"1,1-dimethylguanidinium", "CN(C)C(N)=[NH2+]"},
        {"2-methylguanidinium", "C[NH+]=C(N)N"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A sulfoxide of two unlike groups: the second group goes on the sulfur, whose doubly bonded
// oxygen is no hydroxy of an acid (the name had been refused).
TEST_F(NamerWordsTest, SulfoxidesOfUnlikeGroups)
{
    const Case cases[] = {
        {"methyl phenyl sulfoxide", "CS(=O)c1ccccc1"},
        {"ethyl methyl sulfoxide", "CCS(C)=O"},
        {"benzyl phenyl sulfoxide", "O=S(Cc1ccccc1)c1ccccc1"},
        {"dimethyl sulfoxide", "CS(C)=O"},
        {"ethyl methyl sulfone", "CCS(C)(=O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
    // The hydroxy of an acid still takes no group named without a locant.
    EXPECT_EQ(Smiles("diphenylphosphonic acid").substr(0, 1), "!");
}

// The prefix forms of thiophene and its analogues that keep the "ene" ending before the "o";
// a neutral base between an acid and the salt word is the salt's cation; a fractional count with
// no whole reading is refused by its own message.
TEST_F(NamerWordsTest, PhenoPrefixesBaseSaltsAndFractionalHydrates)
{
    const Case cases[] = {
        {"[1]benzothiopheno[3,2-b]pyridine", "c1ccc2c(c1)sc1cccnc12"},
        {"thiopheno[3,2-b]pyridine", "c1cnc2ccsc2c1"},
        {"selenopheno[2,3-b]pyridine", "c1cnc2[se]ccc2c1"},
        {"acetic acid, ammonia salt", "CC([O-])=O.[NH4+]"},
        {"acetic acid, pyridine salt", "CC([O-])=O.c1cc[nH+]cc1"},
        {"sulfuric acid, ammonia salt (1:2)", "[O-]S([O-])(=O)=O.[NH4+].[NH4+]"},
        {"ammonia", "N"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"ethanol hemisulfate", "calcium chloride sesquisulfate"})
        EXPECT_EQ(Smiles(name).rfind("!Fractional multipliers cannot be depicted", 0), 0u) << name;
    // Without an acid before it the base word is no cation.
    EXPECT_EQ(Smiles("ethanol, ammonia salt").substr(0, 1), "!");
}

// The anions of alcohols and phenols by their suffix, alone and in salts.
TEST_F(NamerWordsTest, AlcoholateSuffixes)
{
    const Case cases[] = {
        {"ethanolate", "CC[O-]"},
        {"propan-2-olate", "CC(C)[O-]"},
        {"ethane-1,2-bis(olate)", "[O-]CC[O-]"},
        {"2-hydroxypropan-1-olate", "CC(O)C[O-]"},
        {"ethanethiolate", "CC[S-]"},
        {"phenolate", "[O-]c1ccccc1"},
        {"4-chlorophenolate", "[O-]c1ccc(Cl)cc1"},
        {"sodium ethanolate", "CC[O-].[Na+]"},
        {"potassium 2-methylpropan-2-olate", "CC(C)(C)[O-].[K+]"},
        {"sodium phenolate", "[O-]c1ccccc1.[Na+]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The NH2- anion, and an amine's anion by the groups on its nitrogen before "azanide", alone and
// beside a metal, as the namer writes them.
TEST_F(NamerWordsTest, AzanideAnions)
{
    const Case cases[] = {
        {"sodium azanide", "[NH2-].[Na+]"},
        {"lithium diisopropylazanide", "CC(C)[N-]C(C)C.[Li+]"},
        {"lithium di(propan-2-yl)azanide", "CC(C)[N-]C(C)C.[Li+]"},
        {"lithium bis(trimethylsilyl)azanide", "C[Si](C)(C)[N-][Si](C)(C)C.[Li+]"},
        {"lithium phenylazanide", "[NH-]c1ccccc1.[Li+]"},
        {"magnesium bis(diisopropylazanide)", "CC(C)[N-]C(C)C.CC(C)[N-]C(C)C.[Mg+2]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The "ide" ending: the atom at its locant gives up a hydron, a ring nitrogen's beside a metal
// ("piperidin-1-ide"), a chain carbon's; after a sugar it stays the glycoside ending.
TEST_F(NamerWordsTest, IdeEndingsOnRingsAndChains)
{
    const Case cases[] = {
        {"potassium piperidin-1-ide", "[N-]1CCCCC1.[K+]"},
        {"lithium pyrrolidin-1-ide", "[N-]1CCCC1.[Li+]"},
        {"sodium morpholin-4-ide", "[N-]1CCOCC1.[Na+]"},
        {"sodium 1H-imidazol-1-ide", "[n-]1ccnc1.[Na+]"},
        {"sodium imidazol-1-ide", "[n-]1ccnc1.[Na+]"},
        {"sodium 1H-1,2,4-triazol-1-ide", "[n-]1cncn1.[Na+]"},
        {"sodium 1H-indol-1-ide", "[n-]1ccc2ccccc12.[Na+]"},
        {"potassium 9H-carbazol-9-ide", "[n-]1c2ccccc2c2ccccc12.[K+]"},
        {"potassium 2,5-dioxopyrrolidin-1-ide", "O=C1CCC(=O)[N-]1.[K+]"},
        {"potassium 1,3-dioxoisoindolin-2-ide", "O=C1[N-]C(=O)c2ccccc12.[K+]"},
        {"lithium butan-1-ide", "[CH2-]CCC.[Li+]"},
        {"lithium cyclopenta-2,4-dien-1-ide", "[CH-]1C=CC=C1.[Li+]"},
        // On a hydride of one atom the ending takes one hydron, not every hydrogen.
        {"phosphanide", "[PH2-]"},
        {"sodium arsanide", "[AsH2-].[Na+]"},
        {"boranide", "[BH2-]"},
        {"stannanide", "[SnH3-]"},
        {"methyl beta-D-glucopyranoside", "CO[C@@H]1O[C@H](CO)[C@@H](O)[C@H](O)[C@H]1O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Lone ions and metals: HS- in one word, "hydrogen sulfide" in two (also as a component after
// "compound with", a ratio and a hydrate), the hydride words of the chalcogen anions, the ate
// words of gallium, selenium, chromium and the hexafluoro anions, and an alkali or
// alkaline-earth metal's word alone as the metal.
TEST_F(NamerWordsTest, LoneIonsAndMetalWords)
{
    const Case cases[] = {
        {"hydrogensulfide", "[SH-]"},
        {"sulfanide", "[SH-]"},
        {"hydrogenselenide", "[SeH-]"},
        {"tellanide", "[TeH-]"},
        {"sodium hydrogensulfide", "[SH-].[Na+]"},
        {"hydrogen sulfide", "S"},
        {"methanol compound with hydrogen sulfide", "CO.S"},
        {"ethanol compound with hydrogen sulfide (1:1) hydrate", "CCO.S.O"},
        {"tetrahydrogallate", "[GaH4-]"},
        {"lithium tetrahydrogallate", "[GaH4-].[Li+]"},
        {"sodium selenate", "[O-][Se]([O-])(=O)=O.[Na+].[Na+]"},
        {"sodium chromate", "[O-][Cr]([O-])(=O)=O.[Na+].[Na+]"},
        // One anion of two centres, not two chromates.
        {"potassium dichromate", "[O-][Cr](=O)(=O)O[Cr](=O)(=O)[O-].[K+].[K+]"},
        {"potassium hexafluoroarsenate", "F[As-](F)(F)(F)(F)F.[K+]"},
        {"hexafluoroantimonate", "F[Sb-](F)(F)(F)(F)F"},
        {"sodium", "[Na]"},
        {"calcium", "[Ca]"},
        {"lithium", "[Li]"},
        {"sodium chloride", "[Na+].[Cl-]"},
        // On a carbon the metal keeps its bond, as lithium does ("butyllithium").
        {"phenylsodium", "[Na]c1ccccc1"},
        {"calcium chloride", "[Ca+2].[Cl-].[Cl-]"},
        {"4-morpholinoaniline", "Nc1ccc(cc1)N1CCOCC1"},
        {"morpholino(phenyl)methanone", "O=C(N1CCOCC1)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Retained rings as fusion prefixes, and the sulfur pyran and chromene as whole prefix words: the
// locants of the fusion descriptor are those of the parent ring.
TEST_F(NamerWordsTest, RetainedRingFusionPrefixes)
{
    const Case cases[] = {
        {"1-methyl-4-oxo-1,4-dihydrochromeno[4,3-b]pyrrole-2-carboxylic acid", "Cn1c(C(=O)O)cc2C(=O)Oc3ccccc3-c12"},
        {"8-methoxy-2-phenylchromeno[2,3-c]pyrazol-3(2H)-one", "COc1cccc2cc3c(=O)n(-c4ccccc4)nc3oc12"},
        {"4-fluoro-7,8,9,10-tetrahydroisoindolo[2,1-a]quinazolin-11(5H)-one", "Fc1cccc2N3C(=NCc12)C1=C(CCCC1)C3=O"},
        {"4-hydroxy-3,6,9-trimethyl-3,3a,4,5,9a,9b-hexahydroazuleno[4,5-b]furan-2,7-dione",
         "CC1C2C(O)CC(C)=C3C(C2OC1=O)C(C)=CC3=O"},
        {"3-phenyl-2H-thiopyrano[2,3-b]pyridin-2-one", "O=C1Sc2ncccc2C=C1c1ccccc1"},
        {"4-(2-chlorophenyl)-2-oxo-1,5-dihydro-2H-thiochromeno[4,3-b]pyridine-3-carbonitrile",
         "Clc1ccccc1C1=C(C#N)C(=O)NC2=C1CSc1ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The saturated 1,2-azoles by their "iso" names, as ring words and groups.
TEST_F(NamerWordsTest, IsoxazolidineAndIsothiazolidine)
{
    const Case cases[] = {
        {"4,4-dimethylisoxazolidin-3-one", "CC1(C)CONC1=O"},
        {"(2-phenylisoxazolidin-3-yl)(phenyl)methanone", "O=C(C1CCON1c1ccccc1)c1ccccc1"},
        {"isothiazolidine", "C1CNSC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Group words written into an ester's anion word are the anion's substituents: "4-morpholino"
// is at 4 of the benzoate, never the group's own nitrogen with the group on the first free site.
TEST_F(NamerWordsTest, GroupsWrittenIntoAnEstersAnionWord)
{
    const Case cases[] = {
        {"ethyl 3-amino-4-morpholinobenzoate", "CCOC(=O)c1ccc(N2CCOCC2)c(N)c1"},
        {"methyl 4-morpholinobenzoate", "COC(=O)c1ccc(cc1)N1CCOCC1"},
        {"ethyl 4-morpholinobutanoate", "CCOC(=O)CCCN1CCOCC1"},
        // Written apart, the group is an ester of its own.
        {"ethyl 2-methylpropyl hexanedioate", "CCOC(=O)CCCCC(=O)OCC(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Acylamino groups named from their amides: the chain's or the retained ring's amide with the
// group's bond on its nitrogen.
TEST_F(NamerWordsTest, AcylaminoGroupsFromAmideNames)
{
    const Case cases[] = {
        {"4-pentanamidobenzamide", "CCCCC(=O)Nc1ccc(cc1)C(N)=O"},
        {"2-(hept-5-ynamido)-3-phenylpropanoic acid", "CC#CCCCC(=O)NC(Cc1ccccc1)C(O)=O"},
        {"2-(1-(1-naphthamido)cyclohexyl)ethanoic acid", "OC(=O)CC1(CCCCC1)NC(=O)c1cccc2ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
    // Alone the group word leaves its bond unnamed.
    EXPECT_EQ(Smiles("2-methylpropanamido").substr(0, 1), "!");
}

// A replacement prefix ending in a consonant before a ring stem with a vowel, whatever suffix
// comes after the stem's locant.
TEST_F(NamerWordsTest, ReplacementPrefixesBeforeSulfurSuffixes)
{
    const Case cases[] = {
        {"1,3-diazinane-2-thione", "S=C1NCCCN1"},
        {"5-(4-methoxyphenyl)-1-phenyl-1,3,5-triazinane-2-thione", "COc1ccc(cc1)N1CNC(=S)N(C1)c1ccccc1"},
        {"1,3-diazepane-2-thione", "S=C1NCCCCN1"},
        {"1,3-diazinane-2-thiol", "SC1NCCCN1"},
        // The benzo fusion renames the stem: the prefix still runs into its "epine".
        {"1,4-benzodiazepine", "N1C=CN=Cc2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The annulene word elides its "e" before a vowel, as in fusion names on it.
TEST_F(NamerWordsTest, AnnulenBeforeAVowel)
{
    const Case cases[] = {
        {"6,7,8,9-tetrahydro-5H-benzo[7]annulen-5-one", "O=C1CCCCc2ccccc12"},
        {"10,11-dihydro-5H-dibenzo[a,d][7]annulen-5-one", "O=C1c2ccccc2CCc2ccccc12"},
        {"1-(10,11-dihydro-5H-dibenzo[a,d][7]annulen-5-yl)-1H-imidazole", "C1Cc2ccccc2C(n2ccnc2)c2ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Polyspiro descriptors whose superscripts a plain copy of the name runs into the segment's
// count: the number that fits no chain is read as the count and the spiro atom's locant.
TEST_F(NamerWordsTest, PolyspiroSuperscriptsRunIntoTheirCounts)
{
    const Case cases[] = {
        {"dispiro[5.1.58.36]hexadecane", "C1CCCCC12CC3(CCC2)CCCCC3"},
        {"dispiro[5.1.5^{8}.3^{6}]hexadecane", "C1CCCCC12CC3(CCC2)CCCCC3"},
        {"dispiro[4.2.48.25]tetradecane", "C1CCCC12CCC3(CC2)CCCC3"},
        {"14-hydroxy-14-azadispiro[5.1.58.26]pentadec-12-ene-7,15-dione 7-oxime", "ON=C1C2(CCCCC2)C(=O)N(O)C11CCCC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A run-together number that ends in no spiro atom's locant is still refused.
    EXPECT_EQ(Smiles("dispiro[5.1.57.36]hexadecane").substr(0, 1), "!");
}

// A ring nitrogen's group where a hydro prefix without locants saturates the whole ring system:
// the nitrogen holds the hydrogen the free valence replaces.
TEST_F(NamerWordsTest, GroupsOnANitrogenOfAPerhydroRing)
{
    const Case cases[] = {
        {"1-(octahydropyrrolo[1,2-a]pyrazin-2-yl)propan-1-one", "CCC(=O)N1CCN2CCCC2C1"},
        {"2-(octahydropyrrolo[1,2-a]pyrazin-2-yl)ethan-1-ol", "OCCN1CCN2CCCC2C1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Eight hydrogens leave isoquinoline a double bond: its 2-yl needs the added hydrogen.
    EXPECT_EQ(Smiles("octahydroisoquinolin-2-yl").substr(0, 1), "!");
}

// "thiol" as the replacement and the ring stem of a five-membered ring with a suffix of its own,
// beside the "thiol" suffix of a parent.
TEST_F(NamerWordsTest, DithiolAndOxathiolRings)
{
    const Case cases[] = {
        {"4,5-dimethyl-1,3-dithiol-2-one", "CC1=C(C)SC(=O)S1"},
        {"2-(4,5-dimethyl-2H-1,3-dithiol-2-ylidene)-3-methoxy-3-oxopropanoic acid", "COC(=O)C(=C1SC(C)=C(C)S1)C(O)=O"},
        {"6-methoxy-2H-benzo[d][1,3]oxathiol-2-one", "COc1ccc2SC(=O)Oc2c1"},
        // A benzo prefix's fusion letter before the ring's locants.
        {"2,2'-bi(2H-benzo[d][1,3]dithiol-2-ylidene)", "C1(Sc2ccccc2S1)=C1Sc2ccccc2S1"},
        {"5-chloro-2H-benzo[d][1,3]dithiol-2-one", "O=C1Sc2ccc(Cl)cc2S1"},
        {"(2H-benzo[d][1,3]dithiol-2-yl)methanol", "OCC1Sc2ccccc2S1"},
        // Another fusion prefix, its own locants before the letter.
        {"4,4-dimethyl-4,5-dihydro-1H-naphtho[2,1-c][1,2]dithiol-1-imine", "CC1(C)Cc2ccccc2-c2c1ssc2=N"},
        {"1H-naphtho[2,1-c][1,2]dithiol-1-ol", "OC1SSc2ccc3ccccc3c21"},
        {"4-chlorobenzene-1,3-dithiol", "Sc1ccc(Cl)c(S)c1"},
        {"1,2-dithiol-3-one", "O=C1C=CSS1"},
        {"benzene-1,3-dithiol", "Sc1cccc(S)c1"},
        {"2-methylpropane-1,3-dithiol", "CC(CS)CS"},
        {"propane-1,2-dithiol-3-ol", "OCC(S)CS"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A compound locant of a von Baeyer double bond joins the locant's atom to the bracketed one.
TEST_F(NamerWordsTest, CompoundLocantsOfDoubleBonds)
{
    const Case cases[] = {
        {"bicyclo[4.2.0]octa-1(6),2,4-triene", "C1Cc2ccccc12"},
        {"2,5-dimethoxybicyclo[4.2.0]octa-1(6),2,4-triene-7,8-dione", "COc1ccc(OC)c2C(=O)C(=O)c12"},
        {"bicyclo[4.4.0]dec-1(6)-ene", "C1CCC2=C(C1)CCCC2"},
        {"bicyclo[3.3.1]non-1(8)-ene", "C1CC2CCC=C(C1)C2"},
        // Between two rings of an assembly the ends are primed.
        {"[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-diene", "C1CCC(CC1)=C1CCC(CC1)=C1CCCCC1"},
        {"[1,1':4',1''-tercyclohexane]-1(1')-ene", "C1CCC(CC1)=C1CCC(CC1)C1CCCCC1"},
        {"[4,3':4',4''-teroxane]-3'(4),4'(4'')-diene", "C1COCCC1=C1CCOCC1=C1CCOCC1"},
        {"[1,1':4',1''-tercyclohexane]-1(1'),1''(4')-dien-4-ol", "OC1CCC(CC1)=C1CCC(CC1)=C1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Composite bridges with an imino piece: the first locant takes the first piece.
TEST_F(NamerWordsTest, CompositeBridgesWithAnIminoPiece)
{
    const Case cases[] = {
        {"1,4-dihydro-1,4-(epiminomethano)naphthalene", "C1NC2C=CC1c1ccccc21"},
        {"1,4-dihydro-1,4-(epiminoethano)naphthalene", "C1CNC2C=CC1c1ccccc21"},
        {"10-oxooctahydro-1H-8a,4-(epiminomethano)quinoline", "O=C1NC23CCCCC2C1CCN3"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Three or more endings with a locant written twice: the ring atom named twice takes the
// hydrogens that the indicated hydrogen and hydro prefixes give it.
TEST_F(NamerWordsTest, GemEndingsBesideOthersOnHydroRings)
{
    const Case cases[] = {
        {"1H-indene-1,1,2-tricarbonitrile", "N#CC1=Cc2ccccc2C1(C#N)C#N"},
        {"2,3-dihydro-1H-indene-1,1,2-tricarbonitrile", "N#CC1Cc2ccccc2C1(C#N)C#N"},
        {"3,4-dihydro-2H-pyran-3,3,5-tricarbonitrile", "N#CC1=COCC(C1)(C#N)C#N"},
        {"cyclohexane-1,1,2-tricarbonitrile", "N#CC1CCCCC1(C#N)C#N"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A fusion letter alone before a ring named by its heteroatoms ("[d]oxazole") is no locant of
// those heteroatoms: they take the ring's default places.
TEST_F(NamerWordsTest, FusionLetterBeforeAHeteroatomRing)
{
    const Case cases[] = {
        {"2-ethyl-8H-cyclohepta[d]oxazol-8-one", "CCc1nc2C=CC=CC(=O)c2o1"},
        {"5,6-dihydro-4H-cyclopenta[d]thiazol-2-amine", "Nc1nc2CCCc2s1"},
        {"4,5,6,7-tetrahydrobenzo[d]thiazole", "C1CCc2scnc2C1"},
        {"thiazolo[5,4-d][1,3]thiazole", "c1nc2scnc2s1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A group on a fusion carbon that a hydro prefix names takes that atom's added hydrogen; without
// the prefix the fusion carbon has none to give.
TEST_F(NamerWordsTest, GroupsOnFusionCarbonsNamedByHydroPrefixes)
{
    const Case cases[] = {
        {"1-(5,7-dichloro-2,3,4,4a-tetrahydro-1H-xanthen-4a-yl)piperidine", "Clc1cc(Cl)c2OC3(CCCCC3=Cc2c1)N1CCCCC1"},
        {"4a-methyl-2,3,4,4a-tetrahydro-1H-xanthene", "CC12CCCCC1=Cc1ccccc1O2"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("1-(naphthalen-4a-yl)piperidine").substr(0, 1), "!");
}

// A hydro prefix before a ring that bears a carbonyl suffix counts the ring's hydrogens, even
// when the carbonyl word follows in the same group.
TEST_F(NamerWordsTest, HydroPrefixesOnRingCarbonylGroups)
{
    const Case cases[] = {
        {"3-((2,6-dioxo-1,2,3,6-tetrahydropyrimidine-4-carbonyl)amino)propanoic acid",
         "OC(=O)CCNC(=O)C1=CC(=O)NC(=O)N1"},
        {"1,2,3,6-tetrahydropyrimidine-4-carbonyl chloride", "ClC(=O)C1=CCNCN1"},
        {"1,2,5,6-tetrahydropyrimidine-4-carbonyl chloride", "ClC(=O)C1=NCNCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Counted endings on fusion carbons of a hydro parent: every locant after the parent, not only
// the first, may need the hydro words settled before the ending takes the atom.
TEST_F(NamerWordsTest, CountedEndingsOnHydroFusionCarbons)
{
    const Case cases[] = {
        {"decahydrocyclobuta[1,2-c:3,4-c']dipyrrole-3a,6a-dicarboxylic acid", "OC(=O)C12CNCC1C1(C(O)=O)CNCC21"},
        {"diethyl 2,5-diethyl-3b,6b-dihydroxy-1,4-dioxodecahydrocyclobuta[1,2-c:3,4-c']dipyrrole-3a,6a-dicarboxylate",
         "CCOC(=O)C12CN(CC)C(=O)C1(O)C1(C(=O)OCC)CN(CC)C(=O)C21O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Counts of compound groups past four, as the namer writes them for ring esters and many-armed
// cores ("Long unknown: hexakis" before).
TEST_F(NamerWordsTest, KisCountsPastFour)
{
    const Case cases[] = {
        {"1,2,3,4,5-pentakis(bromomethyl)benzene", "BrCc1cc(CBr)c(CBr)c(CBr)c1CBr"},
        {"hexakis(bromomethyl)benzene", "BrCc1c(CBr)c(CBr)c(CBr)c(CBr)c1CBr"},
        {"1,2,3,4,5,6,7,8-octakis(bromomethyl)naphthalene", "BrCc1c(CBr)c(CBr)c2c(CBr)c(CBr)c(CBr)c(CBr)c2c1CBr"},
        {"1,2,3,4,5,6,7,8,9,10-decakis(chloromethyl)anthracene",
         "ClCc1c(CCl)c(CCl)c2c(CCl)c3c(CCl)c(CCl)c(CCl)c(CCl)c3c(CCl)c2c1CCl"},
        {"triphenylene-2,3,6,7,10,11-hexayl hexakis(4-nitrobenzoate)",
         "O=C(Oc1cc2c3cc(OC(=O)c4ccc(cc4)[N+](=O)[O-])c(OC(=O)c4ccc(cc4)[N+](=O)[O-])cc3c3cc(OC(=O)c4ccc(cc4)"
         "[N+](=O)[O-])c(OC(=O)c4ccc(cc4)[N+](=O)[O-])cc3c2cc1OC(=O)c1ccc(cc1)[N+](=O)[O-])c1ccc(cc1)[N+](=O)[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Mancude monocycles of twenty-five to forty atoms as fusion components: the ring of a cyclic
// peptide closed through a proline ("Unexpected "in" found before "yl"" before).
TEST_F(NamerWordsTest, MancudeRingsOfTwentyFiveAtomsAndMoreAsComponents)
{
    const Case cases[] = {
        {"hexacosahydro-1H-pyrrolo[2,1-i][1,4,7,10,13,16,19,22]octaazacyclopentacosine",
         "C12CNCCNCCNCCCNCCNCCNCCNCCN1CCC2"},
        {"3-(hexacosahydro-1H-pyrrolo[2,1-i][1,4,7,10,13,16,19,22]octaazacyclopentacosin-22-yl)propanamide",
         "NC(=O)CCC1CN2CCCC2CNCCNCCNCCCNCCNCCNCCN1"},
        {"2H-[1]oxacyclotriacontine", "O1CC=CC=CC=CC=CC=CC=CC=CC=CC=CC=CC=CC=CC=CC=C1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A name of many components runs past a thousand characters; it is read whole, and a text past
// the reader's bound is refused as a whole rather than read cut short.
TEST_F(NamerWordsTest, LongNamesOfManyComponentsReadWhole)
{
    const std::string component = "2-(2-(2-(2-hydroxyethoxy)ethoxy)ethoxy)ethan-1-ol";
    std::string name = component + " compound with " + component;
    std::string smiles = "OCCOCCOCCOCCO.OCCOCCOCCOCCO";
    for (int copies = 2; copies < 20; ++copies) {
        name += " and " + component;
        smiles += ".OCCOCCOCCOCCO";
    }
    ASSERT_GT(name.size(), 1024u);
    EXPECT_EQ(Smiles(name), Expected(smiles));
    while (name.size() <= 8191)
        name += " and " + component;
    EXPECT_EQ(Smiles(name), "!Parse error: Name longer than 8191 characters");
}

// A one-atom sulfanyl group right before a hydro word is a group on the parent, not the sulfur
// that links copies of it ("thiodiethanol"): the hydro word's count is its hydrogens. The
// heteroatom locant of a lettered fusion position ("N4a") is read as "N4" is.
TEST_F(NamerWordsTest, GroupsBeforeAHydroWordAndLetteredNitrogenLocants)
{
    const Case cases[] = {
        {"6-sulfanyldecahydronaphthalene-2-carboxylic acid", "OC(=O)C1CCC2CC(S)CCC2C1"},
        {"2-sulfanyldecahydronaphthalene-1-carbonitrile", "SC1CCC2CCCCC2C1C#N"},
        {"2-sulfanyloctahydronaphthalen-1(2H)-one", "O=C1C(S)CCC2CCCCC12"},
        {"6-sulfanyloctahydronaphthalene-1(2H)-thione", "S=C1CCCC2CC(S)CCC12"},
        {"2-sulfanyldecahydroquinoline", "SC1CCC2CCCCC2N1"},
        {"6-sulfanyloctahydro-1H-indene-1-carboxylic acid", "O=C(O)C1CCC2CCC(S)CC21"},
        {"2-(4-sulfanyloctahydro-1H-indol-7-yl)ethanoic acid", "O=C(O)CC1CCC(S)C2CCNC12"},
        // With a group before it the sulfanyl was read right already.
        {"2-methyl-3-sulfanyldecahydronaphthalene", "SC1CC2CCCCC2CC1C"},
        {"2-selanyldecahydronaphthalene", "[SeH]C1CCC2CCCCC2C1"},
        // The linking reading stays where copies follow.
        {"2,2'-thiodiethanol", "OCCSCCO"},
        {"N8a-methyldecahydroquinoline-4,8a-diamine", "CNC12CCCCC1C(N)CCN2"},
        {"N3a,N3a-dimethyloctahydro-1H-indene-3a,5-diamine", "CN(C)C12CCCC1CCC(N)C2"},
        {"N4a,N4a-dimethyl-1,4,4a,5,6,7,8,8a-octahydronaphthalene-2,4a-diamine", "CN(C)C12CC=C(N)CC1CCCC2"},
        // A parent stored in one Kekule form takes the ketone's added hydrogen and the hydro word
        // as aromatic parents do.
        {"octahydroazulen-1(2H)-one", "O=C1CCC2CCCCCC12"},
        {"8-sulfanyloctahydroazulen-5(1H)-one", "O=C1CCC(S)C2CCCC2C1"},
        {"octahydroazulen-4(1H)-imine", "N=C1CCCCC2CCCC12"},
        // So does a hydro position that takes two of an ending's groups.
        {"1,5,6,7,8,8a-hexahydroazulene-1,1-dicarbonitrile", "N#CC1(C#N)C=CC2=CCCCCC12"},
        {"1,2-dihydroazulene-1,1-dicarboxylic acid", "OC(=O)C1(C(O)=O)CC=C2C=CC=CC=C12"},
    };
    Check(std::begin(cases), std::end(cases));
    // An aromatic fusion atom takes no amine: the lettered locant is read and the name refused.
    EXPECT_EQ(Smiles("N4a-methylnaphthalene-1,4a-diamine")[0], '!');
}

// The imines and ylidenes of a quinone form or of a ring with hydro words take their double bonds
// on an aromatic ring as ring ketones do: the ring's alternating form is judged once every copy is
// in place. A single imine or ylidene that leaves the ring no alternating form is still refused,
// never read with a guessed hydrogen.
TEST_F(NamerWordsTest, RingIminesAndYlidenesBesideTheirPartnersOrHydroWords)
{
    const Case cases[] = {
        {"naphthalene-1,4-diimine", "N=C1C=CC(=N)c2ccccc12"},
        {"anthracene-9,10-diimine", "N=C1c2ccccc2C(=N)c2ccccc12"},
        {"1,4-dihydronaphthalene-2,3-diimine", "N=C1Cc2ccccc2CC1=N"},
        {"octahydronaphthalene-1,7-diimine", "N=C1CCC2CCCC(=N)C2C1"},
        {"7,8-dihydroquinoline-5,6-diimine", "N=C1CCc2ncccc2C1=N"},
        {"1,3,4,5,6,7-hexahydroquinoline-2,8-diimine", "N=C1CCC2=C(N1)C(=N)CCC2"},
        {"cyclohexane-1,4-diimine", "N=C1CCC(=N)CC1"},
        // Counted ylidene groups of a bridge the same way.
        {"1,1'-(naphthalene-1,4-diylidene)dihydrazine", "NN=C1C=CC(=NN)c2ccccc12"},
        {"1,1'-(3,4-dihydronaphthalene-1,2-diylidene)dihydrazine", "NN=C1CCc2ccccc2C1=NN"},
        {"1,1'-(octahydronaphthalene-2,3-diylidene)dihydrazine", "NN=C1CC2CCCCC2CC1=NN"},
        {"2,2'-(naphthalene-1,4-diylidene)dipropanedinitrile", "N#CC(C#N)=C1C=CC(=C(C#N)C#N)c2ccccc12"},
        // Two fusion carbons opened by the hydro word each take their copy of a counted yl.
        {"decahydronaphthalene-4a,8a-diyldimethanol", "OCC12CCCCC1(CO)CCCC2"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"naphthalen-1-imine", "naphthalene-1,3-diimine", "hydrazinylidenebenzene",
                             "1,1'-(naphthalene-1,3-diylidene)dihydrazine", "(naphthalen-2-ylidene)methane",
                             "5,6,7,8-tetrahydronaphthalen-1-imine", "(5,6,7,8-tetrahydronaphthalen-1-ylidene)methane"})
        EXPECT_EQ(Smiles(name)[0], '!') << name;
}

}  // namespace
