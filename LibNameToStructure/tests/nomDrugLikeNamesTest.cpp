// Names of the kind the structure namer writes for drug-like molecules: esters of partly
// hydrogenated ring acids, aryloxy groups with ring locants, the old N-group words, ring acyls
// and superscript bridgeheads.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class DrugLikeNamesTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(DrugLikeNamesTest, EsterGroupGoesOnTheOxygenOfAHydroParentsAcid)
{
    // The hydro prefix before the anion is no hydrogen ion, and the indicated hydrogen between
    // the groups and the anion still lets the groups build it: the ester group never lands on
    // the ring nitrogen.
    const Case cases[] = {
        {"ethyl 1,4-dihydroquinoline-3-carboxylate", "CCOC(=O)C1=CNc2ccccc2C1"},
        {"ethyl 4-oxo-1,4-dihydroquinoline-3-carboxylate", "CCOC(=O)C1=CNc2ccccc2C1=O"},
        {"ethyl 2-(3-methoxyphenyl)-7-(methylsulfanyl)-4-oxo-1,4-dihydroquinoline-3-carboxylate",
         "CCOC(=O)C1=C(Nc2cc(SC)ccc2C1=O)c3cccc(OC)c3"},
        {"ethyl 1,2,3,4-tetrahydroquinoline-3-carboxylate", "CCOC(=O)C1Cc2ccccc2NC1"},
        {"methyl 1,2,3,4-tetrahydroisoquinoline-3-carboxylate", "COC(=O)C1Cc2ccccc2CN1"},
        {"ethyl 2-oxo-1,2-dihydropyridine-3-carboxylate", "CCOC(=O)C1=CC=CNC1=O"},
        {"ethyl 4-oxo-4H-chromene-3-carboxylate", "CCOC(=O)C1=COc2ccccc2C1=O"},
        {"sodium 1,4-dihydroquinoline-3-carboxylate", "[Na+].[O-]C(=O)C1=CNc2ccccc2C1"},
        {"sodium hydrogen sulfate", "[Na+].OS([O-])(=O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, YlOnARingNitrogenThatAHydroPrefixSaturates)
{
    // The hydro prefix names the nitrogen, so the free valence takes its hydrogen's place.
    const Case cases[] = {
        {"2-(1,2,3,4-tetrahydroisoquinolin-2-yl)ethanol", "OCCN1CCc2ccccc2C1"},
        {"2-(1,2,3,4-tetrahydroquinolin-1-yl)ethanol", "OCCN1CCCc2ccccc21"},
        {"phenyl(1,2,3,4-tetrahydroisoquinolin-2-yl)methanone", "O=C(c1ccccc1)N1CCc2ccccc2C1"},
        {"2-(4,5,6,7-tetrahydrothieno[3,2-c]pyridin-5-yl)ethanol", "OCCN1CCc2sccc2C1"},
        {"(1-(4,6-dimethylpyridin-2-yl)-4-methyl-4,5,6,7-tetrahydro-1H-[1,2,3]triazolo[4,5-c]pyridin-5-yl)"
         "(phenyl)methanone",
         "CC1N(CCc2c1nnn2c3cc(C)cc(C)n3)C(=O)c4ccccc4"},
        {"2-(4,5,6,7-tetrahydro-1H-imidazo[4,5-c]pyridin-5-yl)ethanol", "OCCN1CCc2[nH]cnc2C1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Added hydrogen written with the yl frees the yl's own atom the same way.
    const Case added[] = {
        {"2-(3,4-dihydroisoquinolin-2(1H)-yl)ethanol", "OCCN1CCc2ccccc2C1"},
        {"2-(3,4-dihydroquinolin-1(2H)-yl)ethanol", "OCCN1CCCc2ccccc21"},
        {"(3,4-dihydroisoquinolin-2(1H)-yl)(phenyl)methanone", "O=C(c1ccccc1)N1CCc2ccccc2C1"},
        {"2-(4-oxoquinazolin-3(4H)-yl)acetic acid", "OC(=O)CN1C=Nc2ccccc2C1=O"},
    };
    Check(std::begin(added), std::end(added));
    // A nitrogen the hydro prefix leaves aromatic has no hydrogen to give up.
    EXPECT_EQ(Smiles("2-(3,4-dihydroquinolin-1-yl)ethanol")[0], '!');
}

TEST_F(DrugLikeNamesTest, NineAndTenMemberedRingsThatStateTheirHeteroatoms)
{
    const Case cases[] = {
        {"1,4,7-triazonane", "C1CNCCNCCN1"},
        {"azonan-2-one", "O=C1CCCCCCCN1"},
        {"1,4,7-trioxecane", "C1COCCOCCCO1"},
        {"5-(4-aminobutyl)-2-((1H-indol-3-yl)methyl)-7-((naphthalen-1-yl)methyl)-1,4,7-thiadiazonane-3,6-dione",
         "NCCCCC1NC(=O)C(Cc2c[nH]c3ccccc23)SCCN(Cc2cccc3ccccc32)C1=O"},
        // The chain stems that end in the same letters still read as chains.
        {"nonan-2-one", "CCCCCCCC(C)=O"},
        {"2-phenoxyethyl nonanoate", "CCCCCCCCC(=O)OCCOc1ccccc1"},
        {"cyclodecanone", "O=C1CCCCCCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, NaphthyridineAsTheBaseOfAFusionName)
{
    // The bracketed pair names the isomer; the letter counts on its own numbering.
    const Case cases[] = {
        {"benzo[b][1,6]naphthyridine", "c1ccc2nc3ccncc3cc2c1"},
        {"benzo[b][1,8]naphthyridine", "c1ccc2nc3ncccc3cc2c1"},
        {"2-(4-methoxybenzene-1-sulfonyl)-1,2,3,4-tetrahydrobenzo[b][1,6]naphthyridine-10-carboxylic acid",
         "COc1ccc(cc1)S(=O)(=O)N2CCc3nc4ccccc4c(C(=O)O)c3C2"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("benzo[b]naphthyridine")[0], '!');
}

TEST_F(DrugLikeNamesTest, AzepineAndIndolizineFusionPrefixes)
{
    const Case cases[] = {
        {"1,2,3,4,5,10-hexahydroazepino[3,4-b]indole", "C1CNCc2[nH]c3ccccc3c2C1"},
        {"N-(2-(5-aminopentyl)-3-oxo-1,2,3,4,5,10-hexahydroazepino[3,4-b]indol-4-yl)-2-phenylethanamide",
         "NCCCCCN1Cc2[nH]c3ccccc3c2CC(NC(=O)Cc2ccccc2)C1=O"},
        {"4-ethyl-4-hydroxy-1,12-dihydro-4H-pyrano[3',4':6,7]indolizino[1,2-b]quinoline-3,14-dione",
         "CCC1(O)C(=O)OCc2c1cc1-c3nc4ccccc4cc3Cn1c2=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, IsoindoleAndIsoindoline)
{
    const Case cases[] = {
        {"2H-isoindole", "c1ccc2c[nH]cc2c1"},
        {"isoindoline-1,3-dione", "O=C1NC(=O)c2ccccc21"},
        {"5,6-bis(phenylamino)isoindoline-1,3-dione", "O=C1NC(=O)c2cc(Nc3ccccc3)c(Nc3ccccc3)cc21"},
        {"2-(1,3-dioxoisoindolin-2-yl)acetic acid", "OC(=O)CN1C(=O)c2ccccc2C1=O"},
        {"2-(1,3-dioxo-1,3-dihydro-2H-isoindol-2-yl)acetic acid", "OC(=O)CN1C(=O)c2ccccc2C1=O"},
        {"isoindolin-1-one", "O=C1NCc2ccccc21"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, AzolePrefixThatNumbersItsOwnFusionAtoms)
{
    // The primed pair names the azole's own atoms; its default pair (4,5) would put the
    // heteroatoms the other way round.
    const Case cases[] = {
        {"thiazolo[5',4':4,5]thieno[3,2-d]pyrimidine", "c1ncc2sc3ncsc3c2n1"},
        {"thiazolo[4',5':4,5]thieno[3,2-d]pyrimidine", "c1ncc2sc3scnc3c2n1"},
        {"oxazolo[5',4':4,5]thieno[3,2-d]pyrimidine", "c1ncc2sc3ncoc3c2n1"},
        {"N-(3-bromophenyl)thiazolo[5',4':4,5]thieno[3,2-d]pyrimidin-5-amine", "Brc1cccc(Nc2ncnc3c2sc2ncsc23)c1"},
        {"thiazolo[5,4-b]pyridine", "c1cnc2scnc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, AcylaminoGroupsOfCarboxamideAndSulfonamideEndings)
{
    // Bonded by their nitrogen; the parent takes the carbonyl or sulfonyl.
    const Case cases[] = {
        {"4-(2,3-dihydrobenzo[b][1,4]dioxine-2-carboxamido)benzoic acid", "O=C(O)c1ccc(NC(=O)C2COc3ccccc3O2)cc1"},
        {"4-(cyclohexanecarboxamido)benzoic acid", "OC(=O)c1ccc(NC(=O)C2CCCCC2)cc1"},
        {"N-(4-(pyridine-3-carboxamido)phenyl)acetamide", "CC(=O)Nc1ccc(NC(=O)c2cccnc2)cc1"},
        {"2-(piperidine-1-carbothioamido)benzoic acid", "OC(=O)c1ccccc1NC(=S)N1CCCCC1"},
        {"4-(benzenesulfonamido)benzoic acid", "OC(=O)c1ccc(NS(=O)(=O)c2ccccc2)cc1"},
        {"4-(methanesulfonamido)phenol", "CS(=O)(=O)Nc1ccc(O)cc1"},
        {"methanesulfonyl chloride", "CS(Cl)(=O)=O"},
        // A chain's amide ending as the group: the stem's last carbon is the acyl carbon.
        {"4-pentanamidobenzamide", "NC(=O)c1ccc(NC(=O)CCCC)cc1"},
        {"3-butanamidopropanoic acid", "OC(=O)CCNC(=O)CCC"},
        {"4-(2,2-dimethylpropanamido)benzoic acid", "OC(=O)c1ccc(NC(=O)C(C)(C)C)cc1"},
        {"4-(prop-2-enamido)benzoic acid", "OC(=O)c1ccc(NC(=O)C=C)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, AFusedSystemThatNeedsItsIndicatedHydrogenAndHasNone)
{
    // One saturated position per odd system is the usual reading (indene, pyran); a system the
    // bond solver could only finish by saturating many atoms fails instead of giving them.
    const Case cases[] = {
        {"indene", "C1C=Cc2ccccc12"},
        {"pyran", "C1C=CC=CO1"},
        {"1H-pyrano[3',4':6,7]indolizino[1,2-b]quinoline", "C1OC=Cc2cc3n(cc21)cc1cc2ccccc2nc13"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("pyrano[3',4':6,7]indolizino[1,2-b]quinoline")[0], '!');
}

TEST_F(DrugLikeNamesTest, LocantBeforeAChainGroupNamesTheAnionOfItsWord)
{
    // The 2 of "2-propylpentanoate" is the acid chain's; the propyl stays a straight chain.
    const Case cases[] = {
        {"sodium 2-propylpentanoate", "[Na+].CCCC(CCC)C([O-])=O"},
        {"diethyl 2-heptylpropanedioate", "CCCCCCCC(C(=O)OCC)C(=O)OCC"},
        {"ethyl 2-heptylpropanoate", "CCCCCCCC(C)C(=O)OCC"},
        {"diethyl 2-heptylbutanedioate", "CCCCCCCC(CC(=O)OCC)C(=O)OCC"},
        {"ethyl 2-ethylhexanoate", "CCCCC(CC)C(=O)OCC"},
        {"ethyl 3-cyclopentylpropanoate", "CCOC(=O)CCC1CCCC1"},
        {"quinolin-8-yl 4-cyclohexylbutanoate", "O=C(CCCC1CCCCC1)Oc1cccc2cccnc12"},
        // A group word of its own still takes the old locant of its free valence.
        {"2-butyl acetate", "CCC(C)OC(C)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, ChainsOfMoreThanTwentyCarbons)
{
    const Case cases[] = {
        {"henicosa-1,20-dien-11-one", "C=CCCCCCCCCC(=O)CCCCCCCCC=C"},
        {"heneicosane", "CCCCCCCCCCCCCCCCCCCCC"},
        {"docosa-4,7,10,13,16,19-hexaenoic acid", "CCC=CCC=CCC=CCC=CCC=CCC=CCCC(=O)O"},
        {"hentriacontan-16-one", "CCCCCCCCCCCCCCCC(=O)CCCCCCCCCCCCCCC"},
        {"hexacosyl acetate", "CCCCCCCCCCCCCCCCCCCCCCCCCCOC(C)=O"},
        {"tetracontane", "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, SeveralEsterGroupWordsShareTheAnionsSites)
{
    // Each word takes one oxygen; none lands on the parent's carbons.
    const Case cases[] = {
        {"ethyl methyl phthalate", "CCOC(=O)c1ccccc1C(=O)OC"},
        {"cyclohexyl ethyl phthalate", "CCOC(=O)c1ccccc1C(=O)OC1CCCCC1"},
        {"ethyl phenyl phthalate", "CCOC(=O)c1ccccc1C(=O)Oc1ccccc1"},
        {"cyclohexyl methyl succinate", "COC(=O)CCC(=O)OC1CCCCC1"},
        {"ethyl methyl propanedioate", "CCOC(=O)CC(=O)OC"},
        // A group word with words of its own is one ester word too, in either order.
        {"butyl 1-butoxy-1-oxopropan-2-yl hexanedioate", "CCCCOC(=O)CCCCC(=O)OC(C)C(=O)OCCCC"},
        {"1-butoxy-1-oxopropan-2-yl butyl hexanedioate", "CCCCOC(=O)CCCCC(=O)OC(C)C(=O)OCCCC"},
        {"ethyl 2-methylpropyl hexanedioate", "CCOC(=O)CCCCC(=O)OCC(C)C"},
        {"methyl 2-ethoxy-2-oxoethyl hexanedioate", "COC(=O)CCCCC(=O)OCC(=O)OCC"},
        // Its located descriptor stays on its own atom.
        {"butyl (2S)-1-butoxy-1-oxopropan-2-yl hexanedioate", "CCCCOC(=O)CCCCC(=O)O[C@@H](C)C(=O)OCCCC"},
        {"(2S)-1-butoxy-1-oxopropan-2-yl butyl hexanedioate", "CCCCOC(=O)CCCCC(=O)O[C@@H](C)C(=O)OCCCC"},
        // Groups written in the anion's own word stay its substituents.
        {"isopropyl methyl(phenyl)carbamate", "CC(C)OC(=O)N(C)c1ccccc1"},
        {"diethyl methyl propane-1,1,3-tricarboxylate", "CCOC(=O)C(CCC(=O)OC)C(=O)OCC"},
        {"ethyl methyl carbonate", "CCOC(=O)OC"},
        {"sodium methyl sulfate", "[Na+].COS([O-])(=O)=O"},
        {"benzyl benzoate", "O=C(OCc1ccccc1)c1ccccc1"},
        {"trimethyl borate", "COB(OC)OC"},
        {"tris(2-chlorophenyl) borate", "Clc1ccccc1OB(Oc1ccccc1Cl)Oc1ccccc1Cl"},
        {"triethyl phosphite", "CCOP(OCC)OCC"},
    };
    Check(std::begin(cases), std::end(cases));
    // More words than sites: merged into one another they made a propyl ester.
    EXPECT_EQ(Smiles("ethyl methyl butanoate")[0], '!');
}

TEST_F(DrugLikeNamesTest, ThioamideEndings)
{
    const Case cases[] = {
        {"pyridine-4-carbothioamide", "NC(=S)c1ccncc1"},
        {"N-phenylbenzene-1-carbothioamide", "S=C(Nc1ccccc1)c1ccccc1"},
        {"piperidine-1-carbothioamide", "NC(=S)N1CCCCC1"},
        {"ethanethioamide", "CC(N)=S"},
        {"N-methylethanethioamide", "CNC(C)=S"},
        // A counted ending in brackets is the counted ending itself.
        {"ethanebis(thioamide)", "NC(=S)C(N)=S"},
        {"pyridine-2,6-bis(carbothioamide)", "NC(=S)c1cccc(n1)C(N)=S"},
        {"benzene-1,3,5-tris(carbothioamide)", "NC(=S)c1cc(cc(c1)C(N)=S)C(N)=S"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, AcenaphthyleneAndPhenanthridineKeepTheirRetainedNumbering)
{
    const Case cases[] = {
        {"acenaphthylene", "C1=Cc2cccc3cccc1c23"},
        {"5-nitro-1,2-dihydroacenaphthylene", "[O-][N+](=O)c1ccc2CCc3cccc1c23"},
        {"3-bromo-1,2-dihydroacenaphthylene", "BrC1=C2CCC3=CC=CC(=C23)C=C1"},
        {"acenaphthylene-1,2-dione", "O=C1C(=O)c2cccc3cccc1c23"},
        // Phenanthridine likewise: nitrogen 5, the fusions 4a, 6a, 10a, 10b.
        {"6-methylphenanthridine", "Cc1nc2ccccc2c2ccccc12"},
        {"2-bromophenanthridine", "Brc1ccc2ncc3ccccc3c2c1"},
        {"phenanthridin-6(5H)-one", "O=C1Nc2ccccc2-c2ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, ChromaneThianthreneChryseneAndSemicarbazidesKeepTheirNumbering)
{
    const Case cases[] = {
        // Chromane is the saturated pyran ring of chromene, oxygen 1; isochromane has it at 2.
        {"chromane", "C1COc2ccccc2C1"},
        {"2-(3,4-dihydroxyphenyl)chromane-3,5,7-triol", "OC1Cc2c(O)cc(O)cc2OC1c1ccc(O)c(O)c1"},
        {"chroman-4-one", "O=C1CCOc2ccccc12"},
        {"isochromane-1,3-dione", "O=C1Cc2ccccc2C(=O)O1"},
        {"thianthrene", "c1ccc2c(c1)Sc1ccccc1S2"},
        // Chrysene: 4 and 5 face each other across the bay.
        {"chrysene", "c1ccc2c(c1)ccc1c3ccccc3ccc21"},
        {"5-methylchrysene", "Cc1cc2ccccc2c2ccc3ccccc3c12"},
        // Semicarbazide: N1 the hydrazine end, N4 the amide nitrogen.
        {"semicarbazide", "NNC(N)=O"},
        {"4-phenylsemicarbazide", "NNC(=O)Nc1ccccc1"},
        {"1-methylthiosemicarbazide", "CNNC(N)=S"},
        {"platinum(II) chloride", "[Pt+2].[Cl-].[Cl-]"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, EpoxyBridgesAcrossARingSystem)
{
    const Case cases[] = {
        {"1,4-dihydro-1,4-epoxynaphthalene", "C1=CC2OC1c1ccccc21"},
        {"1,2,3,4-tetrahydro-1,4-epoxynaphthalene", "C1CC2OC1c1ccccc21"},
        {"2-phenylhexahydro-2H-4,7-epoxy[1,3]dioxolo[4,5-c]oxepin-8-ol", "OC1C2COC(O2)C2OC(OC12)c1ccccc1"},
        // The sulfur and the unsaturated two-carbon bridges, one bond on each of its carbons.
        {"1,4-dihydro-1,4-epithionaphthalene", "C1=CC2SC1c1ccccc21"},
        {"9,10-dihydro-9,10-ethenoanthracene", "C1=CC2c3ccccc3C1c1ccccc12"},
        {"6,7,8,9-tetrahydro-5H-5,9-ethenobenzo[7]annulene", "C1=CC2CCCC1c1ccccc12"},
        // The benzeno bridge on its ring's atoms 1 and 2 (triptycene).
        {"9,10-dihydro-9,10-[1,2]benzenoanthracene", "C1=CC=C2C(=C1)C1c3ccccc3C2c2ccccc12"},
    };
    Check(std::begin(cases), std::end(cases));
    // A benzeno bridge on other atoms of its ring is not read.
    EXPECT_EQ(Smiles("9,10-dihydro-9,10-[1,3]benzenoanthracene")[0], '!');
}

// A two-bond group with a pair of locants for each copy bridges the two atoms on any parent:
// epoxides of chains and single rings, the oxetane of "1,3-epoxy", the methylenedioxy ring.
TEST_F(DrugLikeNamesTest, LocatedBridgesOnChainsAndSingleRings)
{
    const Case cases[] = {
        {"1,2-epoxypropane", "CC1CO1"},
        {"1,2-epoxyethane", "C1CO1"},
        {"epoxyethane", "C1CO1"},
        {"epithioethane", "C1CS1"},
        {"2,3-epiminobutane", "CC1NC1C"},
        {"2,3-epoxypropyl acetate", "CC(=O)OCC1CO1"},
        {"2,3-epoxypropan-1-ol", "OCC1CO1"},
        {"1-chloro-2,3-epoxypropane", "ClCC1CO1"},
        {"1,2:3,4-diepoxybutane", "C1OC1C1CO1"},
        {"1,3-epoxypropane", "C1COC1"},
        {"2,3-epithiobutane", "CC1SC1C"},
        {"1,2-epoxycyclohexane", "C1CCC2OC2C1"},
        {"1,4-epoxycyclohexane", "C1CC2CCC1O2"},
        {"9,10-epoxyoctadecanoic acid", "CCCCCCCCC1OC1CCCCCCCC(=O)O"},
        {"1,2-(methylenedioxy)benzene", "c1ccc2OCOc2c1"},
        {"3,4-methylenedioxytoluene", "Cc1ccc2OCOc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
    // On aromatic atoms the bridge wants the hydro prefixes; a bridge on one atom names no ring.
    // Without locants a longer chain leaves the pair open.
    for (const char* name : {"1,4-methanobenzene", "1,4-epoxybenzene", "1,1-epoxyethane", "epoxypropane"})
        EXPECT_EQ(Smiles(name)[0], '!') << name;
}

TEST_F(DrugLikeNamesTest, AryloxyGroupsCarryRingLocants)
{
    const Case cases[] = {
        {"3-(4-chlorophenoxy)propane-1,2-diol", "OCC(O)COc1ccc(Cl)cc1"},
        {"2-(4-chlorophenoxy)acetic acid", "OC(=O)COc1ccc(Cl)cc1"},
        {"2-(2,4-dichlorophenoxy)propanoic acid", "CC(Oc1ccc(Cl)cc1Cl)C(=O)O"},
        {"2-(4-chlorobenzyloxy)ethanol", "OCCOCc1ccc(Cl)cc1"},
        {"phenoxyacetic acid", "OC(=O)COc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(DrugLikeNamesTest, OldNitrogenGroupWordsAndRingAcyls)
{
    const Case cases[] = {
        {"4-morpholinopyridine", "C1COCCN1c1ccncc1"},
        {"4-(3-methylmorpholino)pyridine", "CC1COCCN1c1ccncc1"},
        {"1-morpholinoethan-1-one", "CC(=O)N1CCOCC1"},
        {"1-piperidinobutan-1-one", "CCCC(=O)N1CCCCC1"},
        {"3-imino-3-methoxypropyl benzoate", "COC(=N)CCOC(=O)c1ccccc1"},
        {"2-imino-1,3-thiazolidin-4-one", "N=C1NC(=O)CS1"},
        {"2,2'-iminodiethanol", "OCCNCCO"},
        {"1-(bis(isopentyloxy)methoxy)-3-methylbutane", "CC(C)CCOC(OCCC(C)C)OCCC(C)C"},
        {"1-naphthoyl chloride", "ClC(=O)c1cccc2ccccc12"},
        {"methyl 1-methyl-4-(2-naphthoyl)-1H-pyrrole-2-carboxylate", "COC(=O)c1cc(cn1C)C(=O)c1ccc2ccccc2c1"},
    };
    Check(std::begin(cases), std::end(cases));
    // Other rings still have no "oyl" form: their acyl group is "...carbonyl".
    EXPECT_EQ(Smiles("cyclohexanoyl chloride")[0], '!');
}

TEST_F(DrugLikeNamesTest, SuperscriptBridgeheadsOfAVonBaeyerDescriptor)
{
    const Case cases[] = {
        {"tricyclo[3.3.1.1<sup>3,7</sup>]decane", "C1C2CC3CC1CC(C2)C3"},
        {"2-(tricyclo[3.3.1.1<sup>3,7</sup>]decan-1-yl)ethan-1-ol", "OCCC12CC3CC(CC(C3)C1)C2"},
        {"tricyclo[3.3.1.1^{3,7}]decane", "C1C2CC3CC1CC(C2)C3"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace

namespace {

class SteroidSkeletonTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(SteroidSkeletonTest, CyclopentaPhenanthreneKeepsTheSteroidNumbering)
{
    // All seventeen atoms are numbered without letters: 10 and 13 are the ring-fusion carbons
    // that carry the angular methyls, 17 is on the five-membered ring.
    const Case cases[] = {
        {"17H-cyclopenta[a]phenanthrene", "C1C=Cc2c1ccc1c2ccc2ccccc21"},
        {"10,13-dimethylhexadecahydro-1H-cyclopenta[a]phenanthrene", "CC12CCCCC1CCC1C2CCC2(C)CCCC12"},
        {"17-hydroxy-10,13-dimethylhexadecahydro-3H-cyclopenta[a]phenanthren-3-one",
         "CC12CCC(=O)CC1CCC1C2CCC2(C)C(O)CCC12"},
        {"17-hydroxy-13-methyl-1,2,6,7,8,9,10,11,12,13,14,15,16,17-tetradecahydro-3H-cyclopenta[a]phenanthren-3-one",
         "CC12CCC3C(CCC4=CC(=O)CCC34)C1CCC2O"},
        {"17-ethynyl-3-methoxy-13-methyl-7,8,9,11,12,13,14,15,16,17-decahydro-6H-cyclopenta[a]phenanthren-17-ol",
         "COc1ccc2c(c1)CCC1C2CCC2(C)C(O)(C#C)CCC12"},
        {"1-(3-hydroxy-3,10,13-trimethylhexadecahydro-1H-cyclopenta[a]phenanthren-17-yl)ethan-1-one",
         "CC(=O)C1CCC2C3CCC4CC(C)(O)CCC4(C)C3CCC12C"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(SteroidSkeletonTest, HydroPrefixWithoutLocantsSkipsAtomsThatHaveNoDoubleBondToLose)
{
    // The two ketones take one double bond between them; the fourteen hydrogens saturate the
    // rest, and none is counted on the methyl-bearing fusion carbons 10 and 13 or on a ring
    // nitrogen at a fusion.
    const Case cases[] = {
        {"10,13-dimethyltetradecahydro-2H-cyclopenta[a]phenanthrene-3,17-dione", "CC12CCC3C(CCC4CC(=O)CCC43C)C1CCC2=O"},
        {"tetrahydropyridazino[1,2-a]pyridazine-1,4,6,9-tetraone", "O=C1CCC(=O)N2N1C(=O)CCC2=O"},
        {"2,3,7,8-tetramethyltetrahydropyridazino[1,2-a]pyridazine-1,4,6,9-tetraone",
         "CC1C(C)C(=O)N2N(C1=O)C(=O)C(C)C(C)C2=O"},
        {"1,3,7-trimethylhexahydro-1H-purine-2,6-dione", "CN1CNC2C1C(=O)N(C)C(=O)N2C"},
        {"dihydronaphthalene-1,4-dione", "O=C1CCC(=O)c2ccccc21"},
        {"tetrahydrofuran", "C1CCOC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
