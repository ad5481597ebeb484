// Salts, charged groups and the name pieces drug-like molecules reach: retained bridged stems,
// fusion components numbered from their senior heteroatom, hyphens before locant-led parents.

#include "snTestKit.h"

namespace {

class SNSaltsAndChargedGroupsTest : public snkit::AssembledNames { };

TEST_F(SNSaltsAndChargedGroupsTest, AdamantaneKeepsItsRetainedStemInEveryForm)
{
    const snkit::NameCase cases[] = {
        {"C1C2CC3CC1CC(C2)C3", "adamantane"},
        {"NC12CC3CC(CC(C3)C1)C2", "adamantan-1-amine"},
        {"O=C1C2CC3CC1CC(C2)C3", "adamantan-2-one"},
        {"CC12CC3CC(CC(C3)(C1)C(=O)O)C2", "3-methyladamantane-1-carboxylic acid"},
        {"CC(=O)NC12CC3CC(CC(C3)C1)C2", "<i>N</i>-(adamantan-1-yl)acetamide"},
        {"C12C3C4C1C5C2C3C45", "cubane"},
        {"OC(=O)C12C3C4C1C5C2C3C45", "cubane-1-carboxylic acid"},
        {"C12C3C1C4C2C34", "prismane"},
        // Another von Baeyer system keeps its descriptor.
        {"C1CC2CCC1C2", "bicyclo[2.2.1]heptane"},
        {"C1CN2CCC1CC2", "1-azabicyclo[2.2.2]octane"},
    };
    Expect(cases);
}

TEST_F(SNSaltsAndChargedGroupsTest, AdamantaneWithRetainedNamesOffIsTheVonBaeyerName)
{
    StructName::Instance()->Config().useTrivialNames = false;
    EXPECT_EQ(Name("C1C2CC3CC1CC(C2)C3"), "tricyclo[3.3.1.1<sup>3,7</sup>]decane");
}

// A fusion component's own numbering starts at its senior heteroatom, then keeps the
// heteroatoms low: the N-S-N ring is a 1,2,5-thiadiazole, the S-N-N one a 1,2,3-thiadiazole.
TEST_F(SNSaltsAndChargedGroupsTest, FusionComponentsAreNumberedFromTheirSeniorHeteroatom)
{
    const snkit::NameCase cases[] = {
        {"c1ccc2nsnc2c1", "benzo[<i>c</i>][1,2,5]thiadiazole"},
        {"c1ccc2nonc2c1[N+](=O)[O-]", "4-nitrobenzo[<i>c</i>][1,2,5]oxadiazole"},
        {"c1ccc2snnc2c1", "benzo[<i>d</i>][1,2,3]thiadiazole"},
        {"c1ccc2c(c1)nc1scnn21", "benzo[4,5]imidazo[2,1-<i>b</i>][1,3,4]thiadiazole"},
    };
    Expect(cases);
    // The fusion-name style writes the benzo name, the senior sulfur cited first.
    StructureToName_GetConfig()->fusionNameStyle = true;
    EXPECT_EQ(Name("c1ccc2nsnc2c1"), "2,1,3-benzothiadiazole");
    EXPECT_EQ(Name("c1ccc2snnc2c1"), "1,2,3-benzothiadiazole");
    StructureToName_GetConfig()->fusionNameStyle = false;
}

TEST_F(SNSaltsAndChargedGroupsTest, PrefixesBeforeALocantLedParentTakeAHyphen)
{
    const snkit::NameCase cases[] = {
        {"CNc1ccc2[nH]c3cnc(NCc4ccccc4)cc3c2c1",
         "<i>N</i><sup>3</sup>-benzyl-<i>N</i><sup>6</sup>-methyl-9<i>H</i>-pyrido[3,4-<i>b</i>]indole-3,6-diamine"},
        {"CNC(=O)c1ccc2[nH]ccc2c1", "<i>N</i>-methyl-1<i>H</i>-indole-5-carboxamide"},
    };
    Expect(cases);
}

// Cations are senior to every neutral group: a protonated or quaternary amine keeps the aminium
// suffix and the alcohol, ketone, nitrile, acid or amine beside it becomes a prefix.
TEST_F(SNSaltsAndChargedGroupsTest, AminiumCationsCiteSeniorNeutralGroupsAsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"OCC[NH3+]", "2-hydroxyethan-1-aminium"},
        {"C[NH+](C)CCCO", "3-hydroxy-<i>N</i>,<i>N</i>-dimethylpropan-1-aminium"},
        {"C[NH+](C)CCC(=O)c1ccccc1", "<i>N</i>,<i>N</i>-dimethyl-3-oxo-3-phenylpropan-1-aminium"},
        {"C[NH+](C)CCCC#N", "3-cyano-<i>N</i>,<i>N</i>-dimethylpropan-1-aminium"},
        {"NCCC[NH3+]", "3-aminopropan-1-aminium"},
        {"C[NH+](C)CCOc1ccc(cc1)C(=O)O", "2-(4-carboxyphenoxy)-<i>N</i>,<i>N</i>-dimethylethan-1-aminium"},
        {"CC(=O)NCC[NH3+]", "2-acetamidoethan-1-aminium"},
        // The longer chain on the nitrogen is the parent.
        {"CCC(C)(C)[NH2+]CC(O)COc1ccccc1C#N", "<i>N</i>-(3-(2-cyanophenoxy)-2-hydroxypropyl)-2-methylbutan-2-aminium"},
        // With counter-ions the cation is named the same way.
        {"[Cl-].C[NH+](C)CCCO", "3-hydroxy-<i>N</i>,<i>N</i>-dimethylpropan-1-aminium chloride"},
        // The amine's own name still gives the cation where the amine is the suffix.
        {"C[NH+](C)CCc1ccccc1", "<i>N</i>,<i>N</i>-dimethyl-2-phenylethan-1-aminium"},
        // Several centres of a lone cation, beside a senior neutral group.
        {"[NH3+]CCC(=O)CC[NH3+]", "3-oxopentane-1,5-diaminium"},
        {"[NH3+]c1cccc2C(=O)c3cccc([NH3+])c3C(=O)c12", "9,10-dioxo-9,10-dihydroanthracene-1,8-diaminium"},
    };
    Expect(cases);
}

TEST_F(SNSaltsAndChargedGroupsTest, RingCationsCiteTheOtherGroupsAsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"OCC[NH+]1CCOCC1", "4-(2-hydroxyethyl)morpholin-4-ium"},
        {"C[NH+]1CCCC1COc1cccnc1", "1-methyl-2-(((pyridin-3-yl)oxy)methyl)pyrrolidin-1-ium"},
        {"C[NH+]1CCC(CC1)C(=O)c1ccccc1", "4-benzoyl-1-methylpiperidin-1-ium"},
        {"OC(=O)c1cc[n+](C)cc1", "4-carboxy-1-methylpyridin-1-ium"},
        {"Nc1cc[n+](C)cc1", "4-amino-1-methylpyridin-1-ium"},
        {"OCC[NH+]1CC[NH+](C)CC1", "1-(2-hydroxyethyl)-4-methylpiperazine-1,4-diium"},
        {"[Cl-].OCC[NH+]1CCOCC1", "4-(2-hydroxyethyl)morpholin-4-ium chloride"},
    };
    Expect(cases);
}

TEST_F(SNSaltsAndChargedGroupsTest, MancudePyranCationsArePyrylium)
{
    const snkit::NameCase cases[] = {
        {"c1cc[o+]cc1", "pyrylium"},
        {"c1cc[s+]cc1", "thiopyrylium"},
        {"Cc1cc(SCC(=O)c2ccccc2)cc(C)[o+]1", "2,6-dimethyl-4-((2-oxo-2-phenylethyl)sulfanyl)pyrylium"},
        {"COc1ccc(cc1)C(=O)CSc1cc[o+]cc1", "4-((2-(4-methoxyphenyl)-2-oxoethyl)sulfanyl)pyrylium"},
        {"F[B-](F)(F)F.c1cc[o+]cc1", "pyrylium tetrafluoroborate"},
    };
    Expect(cases);
    ExpectReadBack({"Cc1cc(SCC(=O)c2ccccc2)cc(C)[o+]1", "O=C(CSc1cc[o+]cc1)c1cccc(c1)[N+]([O-])=O"});
    // Without an added hydron "ium" would misstate the cation: a hydro or fused parent. (A
    // saturated ring's sulfur of three single bonds has its added group: "1-methylthian-1-ium",
    // in snOniumCationsTest.cpp.)
    const std::string oxygen =
        snkit::Failure("This structure cannot be named yet: a charged oxygen atom in this position");
    for (const char* smiles : {"C1CC=[O+]CC1", "c1ccc2[o+]cccc2c1"})
        EXPECT_EQ(Name(smiles), oxygen) << smiles;
}

// Beside a cation an ester is a prefix: acyloxy on the alcohol side, alkoxy and oxo where the
// acyl carbon ends the parent chain, alkoxycarbonyl on a ring. An anhydride stays refused.
TEST_F(SNSaltsAndChargedGroupsTest, EstersBesideACationAreItsPrefixes)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OCC[N+](C)(C)C", "2-(acetyloxy)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
        {"C[NH+](C)CCOC(=O)c1ccccc1", "2-(benzoyloxy)-<i>N</i>,<i>N</i>-dimethylethan-1-aminium"},
        {"COC(=O)CC[NH3+]", "3-methoxy-3-oxopropan-1-aminium"},
        {"COC(=O)c1ccc(C[NH3+])cc1", "(4-(methoxycarbonyl)phenyl)methanaminium"},
        {"CCOC(=O)C1CC[NH+](C)CC1", "4-(ethoxycarbonyl)-1-methylpiperidin-1-ium"},
        {"C[n+]1ccc(cc1)C(=O)OCc1ccccc1", "4-((benzyloxy)carbonyl)-1-methylpyridin-1-ium"},
        {"CCC(C)C(C(=O)OC1CC[N+](C)(C)CC1)c1ccccc1", "1,1-dimethyl-4-((3-methyl-2-phenylpentanoyl)oxy)piperidin-1-ium"},
        // The acyl group's own hydroxy or amino group is a prefix inside its word.
        {"CC(O)C(=O)OCC[N+](C)(C)C", "2-((2-hydroxypropanoyl)oxy)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
        // So is its second acid group, which the cation outranks: a carboxy prefix.
        {"OC(=O)CC(=O)OCC[N+](C)(C)C",
         "2-((2-carboxyethanoyl)oxy)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
    };
    Expect(cases);
    // Refused: an anhydride.
    EXPECT_EQ(Name("CC(=O)OC(=O)CC[NH3+]").rfind("%Failure%", 0), 0u);
}

// Several amine nitrogens with groups on them: each group's locant is N with the locant of the
// nitrogen's parent atom as a superscript; the groups count for the lowest locants and for the
// alphabetical tie-break like any prefix.
TEST_F(SNSaltsAndChargedGroupsTest, GroupsOnSeveralAmineNitrogensTakeSuperscriptLocants)
{
    const snkit::NameCase cases[] = {
        {"CN(C)c1cc2ncnc(Nc3cccc(Br)c3)c2cc1N",
         "<i>N</i><sup>4</sup>-(3-bromophenyl)-<i>N</i><sup>7</sup>,<i>N</i><sup>7</sup>-dimethylquinazoline-4,6,7-"
         "triamine"},
        {"CNc1ccc(N)cc1", "<i>N</i><sup>1</sup>-methylbenzene-1,4-diamine"},
        {"CN(C)CCCCNC", "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-trimethylbutane-1,4-diamine"},
        // The N-prefix's locant 1 is lower than the chlorine's 4 would be.
        {"CNc1cc(N)ccc1Cl", "6-chloro-<i>N</i><sup>1</sup>-methylbenzene-1,3-diamine"},
        // A tie goes to the prefix cited first.
        {"Cc1cc(NC)cc(NCC)c1", "<i>N</i><sup>1</sup>-ethyl-<i>N</i><sup>3</sup>,5-dimethylbenzene-1,3-diamine"},
        {"Nc1cc2ncnc(Nc3cccc(Br)c3)c2cc1[N+](=O)[O-]",
         "<i>N</i><sup>4</sup>-(3-bromophenyl)-6-nitroquinazoline-4,7-diamine"},
    };
    Expect(cases);
}

// Alike rings whose groups differ are told apart by the ordinary rules; alike units of a
// symmetric molecule are left to the multiplicative name.
TEST_F(SNSaltsAndChargedGroupsTest, AlikeRingsWithDifferentGroupsChooseTheBetterParent)
{
    const snkit::NameCase cases[] = {
        {"OCC1OC(OC2C(CO)OC(O)C(O)C2O)C(O)C(O)C1O",
         "6-(hydroxymethyl)-5-((3,4,5-trihydroxy-6-(hydroxymethyl)oxan-2-yl)oxy)oxane-2,3,4-triol"},
        {"Oc1ccc(Cc2ccc(O)cc2C)cc1", "4-(4-hydroxybenzyl)-3-methylphenol"},
        {"Oc1ccc(OCc2ccc(O)cc2)cc1", "4-((4-hydroxybenzyl)oxy)phenol"},
    };
    Expect(cases);
    EXPECT_EQ(Name("c1ccccc1OCCOCCOc1ccccc1"), "1,1'-(oxybis(ethane-2,1-diyloxy))dibenzene");
}

// A bridged ring's cationic nitrogen keeps its replacement prefix; the cation ending follows.
TEST_F(SNSaltsAndChargedGroupsTest, BridgedRingCationsTakeTheIumEnding)
{
    const snkit::NameCase cases[] = {
        {"C1C[NH+]2CCC1CC2", "1-azabicyclo[2.2.2]octan-1-ium"},
        {"C[N+]1(C)C2CCC1CCC2", "8,8-dimethyl-8-azabicyclo[3.2.1]octan-8-ium"},
        {"CC(=O)OC1C[NH+]2CCC1CC2", "3-(acetyloxy)-1-azabicyclo[2.2.2]octan-1-ium"},
        {"[Cl-].C[NH+]1C2CCC1CCC2", "8-methyl-8-azabicyclo[3.2.1]octan-8-ium chloride"},
        {"C[NH+]1C2CCC1CC(OC(=O)c1c[nH]c3ccccc13)C2",
         "3-((1<i>H</i>-indole-3-carbonyl)oxy)-8-methyl-8-azabicyclo[3.2.1]octan-8-ium"},
    };
    Expect(cases);
}

// A cation named as drawn keeps its descriptors beside its counter-ions, which change none.
TEST_F(SNSaltsAndChargedGroupsTest, SaltsOfCationsWithDescriptorsCiteThem)
{
    const snkit::NameCase cases[] = {
        {"[Cl-].C[C@H](c1ccccc1)[NH3+]", "(<i>R</i>)-1-phenylethan-1-aminium chloride"},
        {"[Cl-].C[C@@H](O)C[N+](C)(C)C",
         "(<i>R</i>)-2-hydroxy-<i>N</i>,<i>N</i>,<i>N</i>-trimethylpropan-1-aminium chloride"},
        {"[I-].C[n+]1ccccc1[C@@H](C)O", "(<i>R</i>)-2-(1-hydroxyethyl)-1-methylpyridin-1-ium iodide"},
        {"[Br-].CC\\C(=C(/c1ccccc1)\\c2ccc(OCC[N+](C)(C)C(C)C)cc2)\\c3ccccc3",
         "(<i>Z</i>)-<i>N</i>-(2-(4-(1,2-diphenylbut-1-en-1-yl)phenoxy)ethyl)-<i>N</i>,<i>N</"
         "i>-dimethylpropan-2-aminium "
         "bromide"},
    };
    Expect(cases);
}

// Ring nitrogens drawn N+-O- are named as the ring compound and the oxide term, on the locants
// of that compound's own numbering.
TEST_F(SNSaltsAndChargedGroupsTest, RingNitrogenOxidesTakeTheOxideTerm)
{
    const snkit::NameCase cases[] = {
        {"[O-][n+]1ccccc1", "pyridine 1-oxide"},
        {"[O-][n+]1ccc2ccccc2c1", "isoquinoline 2-oxide"},
        {"Cc1ccc2[n+]([O-])cccc2c1", "6-methylquinoline 1-oxide"},
        {"C[N+]1([O-])CCOCC1", "4-methylmorpholine 4-oxide"},
        {"Cc1cc[n+]([O-])cc1[N+](=O)[O-]", "4-methyl-3-nitropyridine 1-oxide"},
        {"Nc1c(C#N)[n+]([O-])c2cc(Cl)ccc2[n+]1[O-]", "3-amino-7-chloroquinoxaline-2-carbonitrile 1,4-dioxide"},
        // Beside another ring nitrogen the oxide takes the lower locant the numbering leaves.
        {"[O-][n+]1cccnc1", "pyrimidine 1-oxide"},
        // The oxide term follows an acid's class word.
        {"OC(=O)c1cccc[n+]1[O-]", "picolinic acid 1-oxide"},
    };
    Expect(cases);
    // Where the oxidised ring is a substituent, its oxygen is the ring's oxido prefix.
    EXPECT_EQ(Name("[O-][n+]1ccccc1CO"), "(1-oxidopyridin-1-ium-2-yl)methanol");
}

// A salt of one organic cation and one anion of several atoms: each ion's own name, balanced
// charges without multipliers.
TEST_F(SNSaltsAndChargedGroupsTest, SaltsOfAnOrganicCationAndAnAnion)
{
    const snkit::NameCase cases[] = {
        {"CC[NH3+].CC(=O)[O-]", "ethanaminium acetate"},
        {"[O-]S(=O)(=O)C.C[NH3+]", "methanaminium methanesulfonate"},
        {"[O-]Cl(=O)(=O)=O.C[NH+](C)C", "<i>N</i>,<i>N</i>-dimethylmethanaminium perchlorate"},
        {"C[n+]1ccccc1.Cc1ccc(cc1)S(=O)(=O)[O-]", "1-methylpyridin-1-ium 4-methylbenzene-1-sulfonate"},
        {"[O-]S(=O)(=O)[O-].C[NH3+].C[NH3+]", "methanaminium sulfate"},
        // Metal cations and lone halides keep their own roads.
        {"[Na+].CC(=O)[O-]", "sodium acetate"},
        {"[Cl-].C[NH3+]", "methanaminium chloride"},
    };
    Expect(cases);
}

// A nitro group drawn N+(=O)O- is a prefix wherever it stands, and a lone sulfonate anion is
// named without counter-ions as a lone carboxylate is.
TEST_F(SNSaltsAndChargedGroupsTest, NitroGroupsAndLoneAnionsBesideEstersAndSalts)
{
    const snkit::NameCase cases[] = {
        {"[O-][N+](=O)c1ccc(cc1)C(=O)OC", "methyl 4-nitrobenzoate"},
        {"[O-][N+](=O)c1ccc(cc1)C(=O)Oc2ccccc2", "phenyl 4-nitrobenzoate"},
        {"[O-][N+](=O)c1ccc(cc1)C(=O)[O-].[Na+]", "sodium 4-nitrobenzoate"},
        {"Cc1ccc(cc1)S(=O)(=O)[O-]", "4-methylbenzene-1-sulfonate"},
        {"CS(=O)(=O)[O-]", "methanesulfonate"},
    };
    Expect(cases);
}

// A nitro group is no cation: an amide beside one keeps the amide's name rather than turning
// into a ketone with an amino prefix.
TEST_F(SNSaltsAndChargedGroupsTest, ChargedGroupsThatAreNoCationLeaveTheAmideItsName)
{
    const std::string amide = Name("Oc1ccc(cc1NC(=O)Cc2ccc(F)cc2)[N+](=O)[O-]");
    EXPECT_TRUE(amide.size() > 5 && amide.compare(amide.size() - 5, 5, "amide") == 0) << amide;
    // A cation outside the parent needs a charged prefix: the name must not drop its charge
    // ("(pyrrolidin-1-yl)ethyl"). A monocycle's is written; an ammonio prefix is not.
    EXPECT_EQ(Name("C[NH+]1CCN(CC1)CC[NH+]1CCCC1"), "1-methyl-4-(2-(pyrrolidin-1-ium-1-yl)ethyl)piperazin-1-ium");
    EXPECT_EQ(Name("C[n+]1ccccc1CC[NH3+]").rfind("%Failure%", 0), 0u);
    // Both cations in the parent: a ring assembly keeps them in its ending.
    EXPECT_EQ(Name("C[NH+]1CCCCC1C1CCCC[NH+]1C"), "1,1'-dimethyl-[2,2'-bipiperidine]-1,1'-diium");
}

TEST_F(SNSaltsAndChargedGroupsTest, NamesReadBackToTheirStructures)
{
    ExpectReadBack({"C1C2CC3CC1CC(C2)C3",
                    "NC12CC3CC(CC(C3)C1)C2",
                    "CC12CC3CC(CC(C3)(C1)C(=O)O)C2",
                    "c1ccc2nsnc2c1",
                    "c1ccc2nonc2c1[N+](=O)[O-]",
                    "c1ccc2c(c1)nc1scnn21",
                    "CNc1ccc2[nH]c3cnc(NCc4ccccc4)cc3c2c1",
                    "OCC[NH3+]",
                    "C[NH+](C)CCCO",
                    "C[NH+](C)CCC(=O)c1ccccc1",
                    "C[NH+](C)CCCC#N",
                    "NCCC[NH3+]",
                    "CC(=O)NCC[NH3+]",
                    "[Cl-].C[NH+](C)CCCO",
                    "OCC[NH+]1CCOCC1",
                    "C[NH+]1CCCC1COc1cccnc1",
                    "C[NH+]1CCC(CC1)C(=O)c1ccccc1",
                    "OC(=O)c1cc[n+](C)cc1",
                    "OCC[NH+]1CC[NH+](C)CC1",
                    "[O-][n+]1ccccc1",
                    "C[N+]1([O-])CCOCC1",
                    "Cc1cc[n+]([O-])cc1[N+](=O)[O-]",
                    "Nc1c(C#N)[n+]([O-])c2cc(Cl)ccc2[n+]1[O-]",
                    "[O-][N+](=O)c1ccc(cc1)C(=O)Oc2ccccc2",
                    "[O-][N+](=O)c1ccc(cc1)C(=O)[O-].[Na+]",
                    "Cc1ccc(cc1)S(=O)(=O)[O-]"});
}

}  // namespace
