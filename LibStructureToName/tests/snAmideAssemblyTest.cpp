// Carboxamides named by the full-name assembly itself: the groups on the amide nitrogens take
// N-locants, the retained acid words are those the older roads write, and the molecules the
// assembly would name otherwise are handed back to them.

#include "snTestKit.h"

#include "sn_principalGroup.h"

#include <string>
#include <tuple>
#include <utility>

namespace {

using snkit::Smiles;

class SNAmideAssemblyTest : public snkit::AssembledNames { };

std::string AssembledCarboxamide(const char* smiles)
{
    auto mol = Smiles(smiles);
    std::string name;
    if (!SNNameAmideByAssembly(*mol, name))
        return "(not a carboxamide)";
    return name;
}

struct NameCase {
    const char* smiles;
    const char* name;
};

// The assembly's name of each carboxamide, and the program's the same where it names one.
template <size_t N>
void ExpectCarboxamideNames(const NameCase (&cases)[N])
{
    for (const NameCase& c : cases) {
        EXPECT_EQ(AssembledCarboxamide(c.smiles), c.name) << c.smiles;
        if (c.name[0] != '(') {
            EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
        }
    }
}

TEST_F(SNAmideAssemblyTest, TheGroupsOnTheNitrogenTakeNLocants)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    const Case cases[] = {
        {"CC(=O)N", "acetamide"},
        // The retained word keeps the groups on its nitrogen; a prefix on the acid's carbons
        // makes the name systematic, as the older roads write it.
        {"CNC(C)=O", "<i>N</i>-methylacetamide"},
        {"CN(C)C(=O)C1=CC=CC=C1", "<i>N</i>,<i>N</i>-dimethylbenzamide"},
        {"CCN(CC)C(=O)CCl", "2-chloro-<i>N</i>,<i>N</i>-diethylethanamide"},
        {"CN(C)C(=O)C1=CC2=CC=CC=C2C=C1", "<i>N</i>,<i>N</i>-dimethyl-2-naphthamide"},
        // Other retained acid words are not amide words: propanamide, not propionamide; and
        // no retained word that would count its own prefix twice ("2-methylmethacrylamide").
        {"CCN(CC)C(=O)CC", "<i>N</i>,<i>N</i>-diethylpropanamide"},
        {"CC(=C)C(=O)NCO", "<i>N</i>-(hydroxymethyl)-2-methylprop-2-enamide"},
        {"O=C(NC1=CC=CC=C1)C2=CC=NC=C2", "<i>N</i>-phenylpyridine-4-carboxamide"},
        {"CCCCCCCCCCCCCCCC(N)=O", "hexadecanamide"},
        {"O=C(NCC1=CC=CC=C1)C2CCCCC2", "<i>N</i>-benzylcyclohexanecarboxamide"},
        // A prefix led by an italic descriptor stands enclosed after the N-locant, and several
        // enclosed ones take bis.
        {"CC(=O)NC1=C(C)C=CC=C1", "<i>N</i>-(<i>o</i>-tolyl)acetamide"},
        {"CCC(C)N(C(C)CC)C(=O)C(C)Br", "2-bromo-<i>N</i>,<i>N</i>-bis(<i>sec</i>-butyl)propanamide"},
        {"NC(=O)CC(N)=O", "propanediamide"},
        // A descriptor of the acid part stands in front of the whole name.
        {"O=C(/C=C/C1=CC=CC=C1)NC2=CC=CC=C2", "(<i>E</i>)-<i>N</i>,3-diphenylprop-2-enamide"},
        // A lactone is a ketone of its heterocycle, junior to the amide.
        {"CC(=O)NC1CCOC1=O", "<i>N</i>-(2-oxooxolan-3-yl)acetamide"},
        // An amino acid's amide is the amino acid class's; an ester, a free acid and a sulfonic
        // acid are senior beside it, and are not tried.
        {"NCC(=O)N", "(not a carboxamide)"},
        {"CCOC(=O)C1=CC=C(NC(C)=O)C=C1", "(not a carboxamide)"},
        {"OC(=O)CCC(N)=O", "(not a carboxamide)"},
        {"O=C(NC1=CC=C(C=C1)S(=O)(=O)O)C2=CC=CC=C2", "(not a carboxamide)"},
        // An imide is the amide of one acid with the other's acyl group on its nitrogen; an amide
        // on a ring nitrogen is another class.
        {"CC(=O)NC(C)=O", "<i>N</i>-acetylacetamide"},
        {"CC(=O)N1CCCCC1", "(not a carboxamide)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssembledCarboxamide(c.smiles), c.name) << c.smiles;
}

// The carboxamide is senior to the hydroxylamine, hydrazine or sulfonamide its nitrogen makes
// with a hydroxy, alkoxy, ring-nitrogen or sulfonyl group: that group is an N-prefix of the amide,
// a sulfonyl group its sulfonic acid's acyl prefix.
TEST_F(SNAmideAssemblyTest, HeteroatomGroupsOnTheNitrogenAreItsPrefixes)
{
    const NameCase cases[] = {
        {"ONC(=O)C1=CC=CC=C1", "<i>N</i>-hydroxybenzamide"},
        {"CON(C)C(=O)C1=CC=CC=C1", "<i>N</i>-methoxy-<i>N</i>-methylbenzamide"},
        {"O=C(NOCC1=CC=CC=C1)CC", "<i>N</i>-(benzyloxy)propanamide"},
        {"C[C@@H](O)CN(O)C(=O)C1=CC=CC=C1", "(<i>R</i>)-<i>N</i>-hydroxy-<i>N</i>-(2-hydroxypropyl)benzamide"},
        {"CC(=O)NN1C=NN=C1", "<i>N</i>-(4<i>H</i>-1,2,4-triazol-4-yl)acetamide"},
        {"CC(OC1=CC=C(Cl)C=C1Cl)C(=O)NN1CCOCC1", "2-(2,4-dichlorophenoxy)-<i>N</i>-morpholinopropanamide"},
        {"O=C1CCC(=O)N1NC(=O)C12CC3CC(CC(C3)C1)C2", "<i>N</i>-(2,5-dioxopyrrolidin-1-yl)adamantane-1-carboxamide"},
        {"CC(=O)N(C)S(=O)(=O)C1=CC=C(C)C=C1", "<i>N</i>-methyl-<i>N</i>-(4-methylbenzene-1-sulfonyl)acetamide"},
        {"CCCS(=O)(=O)N(CC(F)(F)F)C(=O)C1=CC=CC(N(C)C)=C1",
         "3-(dimethylamino)-<i>N</i>-(propane-1-sulfonyl)-<i>N</i>-(2,2,2-trifluoroethyl)benzamide"},
        {"C[C@@H](O)C(=O)NS(=O)(=O)C1=CC=C(Cl)C=C1",
         "(<i>R</i>)-<i>N</i>-(4-chlorobenzene-1-sulfonyl)-2-hydroxypropanamide"},
        // A carboxylic acyl group on the oxygen is its acyloxy prefix there: the ester of the
        // hydroxamic acid is named from the amide, as the acid's esters are not filed beside it.
        {"CC(=O)NOC(=O)C1=CC=CC=C1", "<i>N</i>-(benzoyloxy)acetamide"},
        {"CC(=O)NOC=O", "<i>N</i>-(formyloxy)acetamide"},
        {"CC(=O)N(C1=CC=CC=C1)OC(=O)C1=CC=CC=C1", "<i>N</i>-(benzoyloxy)-<i>N</i>-phenylacetamide"},
        {"O=C(NOC(=O)C1=C(C)ON=C1C1=CC=CC=C1)C1=CC=CC=C1",
         "<i>N</i>-((5-methyl-3-phenylisoxazole-4-carbonyl)oxy)benzamide"},
        {"O=C(NOC(=O)[C@@H](C)CC)[C@H](C)CC",
         "(<i>R</i>)-2-methyl-<i>N</i>-(((<i>S</i>)-2-methylbutanoyl)oxy)butanamide"},
        // A carbamoyl or alkoxycarbonyl group there makes a carbamate or carbonate; an open-chain
        // nitrogen a hydrazide, and a sulfamoyl group on the nitrogen a sulfuric diamide: other
        // classes.
        {"CC(=O)NOC(=O)OC", "(not a carboxamide)"},
        {"CC(=O)NOC(=O)N", "(not a carboxamide)"},
        {"CC(=O)NNC", "(not a carboxamide)"},
        {"CC(=O)NS(=O)(=O)N(C)C", "(not a carboxamide)"},
    };
    ExpectCarboxamideNames(cases);
    // A lone descriptor of the acyloxy group stands in front of the name, as the one of the acid.
    EXPECT_EQ(StructureToName_GetName(*Smiles("COC1=CC=C(N/C(C)=C/C(=O)ONC(=O)C2=CC=C(C)C=C2)C=C1")),
              "(<i>E</i>)-<i>N</i>-((3-((4-methoxyphenyl)amino)but-2-enoyl)oxy)-4-methylbenzamide");
    // An amino acid's hydroxamic acid, drawn with its descriptor, takes the systematic name too.
    std::string name;
    auto alanine = Smiles("C[C@H](N)C(=O)NO");
    ASSERT_TRUE(SNNameOneAmideByAssembly(*alanine, name, true));
    EXPECT_EQ(name, "(<i>S</i>)-2-amino-<i>N</i>-hydroxypropanamide");
    EXPECT_EQ(StructureToName_GetName(*alanine), name);
}

TEST_F(SNAmideAssemblyTest, SulfonamidesAreFiledAsTheirOwnKind)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    // On a benzene ring with other prefixes the sulfonamide cites its locant; alone it does not.
    const Case cases[] = {
        {"CNS(=O)(=O)C1=CC=C(C)C=C1", "<i>N</i>,4-dimethylbenzene-1-sulfonamide"},
        {"O=S(=O)(NC1=CC=CC=C1)C1=CC=CC=C1", "<i>N</i>-phenylbenzenesulfonamide"},
        {"CC1=CC=C(NS(=O)(=O)C2=CC=C(C)C=C2)C=C1", "4-methyl-<i>N</i>-(<i>p</i>-tolyl)benzene-1-sulfonamide"},
        {"NC1=CC=C(C=C1)S(N)(=O)=O", "4-aminobenzene-1-sulfonamide"},
        // An aldehyde ranks below the amide: a formyl prefix on the nitrogen's group.
        {"O=S(=O)(NC1=CC=C(C=O)C=C1)C1=CC=CC=C1", "<i>N</i>-(4-formylphenyl)benzenesulfonamide"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        std::string name;
        ASSERT_TRUE(SNNameAmideByAssembly(*mol, name, nullptr, nullptr, false, false, baseTypeChalcogenAmide))
            << c.smiles;
        EXPECT_EQ(name, c.name) << c.smiles;
    }
    // A carboxamide is senior: the molecule is not tried as a sulfonamide.
    auto both = Smiles("NC(=O)C1=CC=C(C=C1)S(N)(=O)=O");
    std::string name;
    EXPECT_FALSE(SNNameAmideByAssembly(*both, name, nullptr, nullptr, false, false, baseTypeChalcogenAmide));
    EXPECT_TRUE(SNNameAmideByAssembly(*both, name));
    EXPECT_EQ(name, "4-sulfamoylbenzamide");
}

TEST_F(SNAmideAssemblyTest, SulfonamidesOffTheParentAreItsPrefixes)
{
    // Two sulfonamides, one of them on the other's ring through its nitrogen: the parent is chosen
    // by the seniority criteria (a ring over a chain, a heterocycle over benzene, more prefixes),
    // the other group is a sulfonylamino or sulfamoyl prefix.
    for (const auto& [smiles, expected] :
         {std::pair{"CS(=O)(=O)NC1=CC=C(C=C1)S(N)(=O)=O", "4-((methanesulfonyl)amino)benzene-1-sulfonamide"},
          std::pair{"O=S(=O)(NC1=CC=C(C=C1)S(=O)(=O)NC1=NC=CC=C1)C1=CN=CC=C1",
                    "<i>N</i>-(4-((pyridin-2-yl)sulfamoyl)phenyl)pyridine-3-sulfonamide"},
          std::pair{"CC1=CC=C(C=C1)S(=O)(=O)NC1=CC=C(C=C1)S(N)(=O)=O",
                    "4-methyl-<i>N</i>-(4-sulfamoylphenyl)benzene-1-sulfonamide"},
          std::pair{"CNS(=O)(=O)CC1=CC=CC(CNS(=O)(=O)C2=CC=CC3=NSN=C23)=C1",
                    "<i>N</i>-(3-((methylsulfamoyl)methyl)benzyl)benzo[<i>c</i>][1,2,5]thiadiazole-4-sulfonamide"}}) {
        EXPECT_EQ(StructureToName_GetName(*Smiles(smiles)), expected) << smiles;
    }
}

TEST_F(SNAmideAssemblyTest, HydrazidesTakeTheAcidsConnectingVowelOnAChain)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    // A chain hydrazide of one group takes the acid's "o", several do not; retained acid words
    // are those of the carboxamides.
    const Case cases[] = {
        {"CCCC(=O)NN", "butanohydrazide"},
        {"NNC(=O)CCC1=CC=CC=C1", "3-phenylpropanohydrazide"},
        {"NNC(=O)CC(=O)NN", "propanedihydrazide"},
        {"O=C(NNC1=CC=CC=C1)C1=CC=CC=C1", "<i>N</i>'-phenylbenzohydrazide"},
        {"CC(=O)NNC", "<i>N</i>'-methylacetohydrazide"},
        {"NNC(=O)C1CCCCC1", "cyclohexanecarbohydrazide"},
        // An amino acid's hydrazide whose amino group bears a group has no amino acid's name.
        {"CN(C)CC(=O)NN", "2-(dimethylamino)ethanohydrazide"},
        // Each unit of a multiplied hydrazide of two carbons takes acetic acid's word.
        {"NNC(=O)CSCC(=O)NN", "2,2'-sulfanediyldi(acetohydrazide)"},
        {"C1=CC=C2C(=C1)C=CC=C2NCC(=O)NN=C1CCCCC1",
         "<i>N</i>'-cyclohexylidene-2-((naphthalen-1-yl)amino)ethanohydrazide"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        std::string name;
        ASSERT_TRUE(SNNameAmideByAssembly(*mol, name, nullptr, nullptr, false, false, baseTypeCarboxylicHydrazide))
            << c.smiles;
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(StructureToName_GetName(*mol), c.name) << c.smiles;
    }
    // An ylidene on the outer nitrogen is its prefix; an acyl group there makes another class.
    std::string name;
    auto hydrazone = Smiles("CC(=O)NN=C1CCCCC1");
    ASSERT_TRUE(SNNameAmideByAssembly(*hydrazone, name, nullptr, nullptr, false, false, baseTypeCarboxylicHydrazide));
    EXPECT_EQ(name, "<i>N</i>'-cyclohexylideneacetohydrazide");
    auto diacyl = Smiles("CC(=O)NNC(=O)C1=CC=CC=C1");
    EXPECT_FALSE(SNNameAmideByAssembly(*diacyl, name, nullptr, nullptr, false, false, baseTypeCarboxylicHydrazide));
}

TEST_F(SNAmideAssemblyTest, AmidesOfOneGroupOrAllOnTheParentTakeTheAssemblyRoad)
{
    std::string name;
    for (const auto& [smiles, expected, stereo] :
         {std::tuple{"CC(=O)NC1=CC=C(Cl)C=C1", "<i>N</i>-(4-chlorophenyl)acetamide", false},
          std::tuple{"NC(=O)CCCCC(N)=O", "hexanediamide", false},
          // Groups on the units of a multiplied parent are all on the parent.
          std::tuple{"NC(=O)CCN(CCC(N)=O)CCC(N)=O", "3,3',3''-nitrilotripropanamide", false},
          // Units of one or two carbons take the retained words of formic and acetic acid,
          // whether the link is on their nitrogens or their carbons; a unit with a prefix of
          // its own keeps its systematic name, as a lone chain does.
          std::tuple{"NC(=O)CSCC(N)=O", "2,2'-sulfanediyldiacetamide", false},
          std::tuple{"O=CNCCNC=O", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)diformamide", false},
          std::tuple{"CC(=O)NCCNC(C)=O", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)diacetamide", false},
          std::tuple{"NC(=O)CC12CC3CC(C1)CC(CC(N)=O)(C3)C2", "2,2'-(adamantane-1,3-diyl)diacetamide", false},
          std::tuple{"CNC(=O)CSCC(=O)NC", "2,2'-sulfanediylbis(<i>N</i>-methylacetamide)", false},
          std::tuple{"ClCC(=O)NCCNC(=O)CCl", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(2-chloroethanamide)", false},
          std::tuple{"CC[C@@H](Br)C(=O)NC1=CC=CC=C1C", "(<i>R</i>)-2-bromo-<i>N</i>-(<i>o</i>-tolyl)butanamide", true},
          // The amide of a residue whose nitrogen holds a sulfonyl group, with descriptors, as drawn
          // flat: no peptide names it.
          std::tuple{"C[C@H](C(=O)NC1=CC=CC(Br)=C1)N(C1=CC=CC=C1)S(C)(=O)=O",
                     "(<i>R</i>)-<i>N</i>-(3-bromophenyl)-2-((methanesulfonyl)(phenyl)amino)propanamide", true},
          // Two groups on a benzene ring take the linking syllable as on any other ring.
          std::tuple{"CNC(=O)C1=CC=CC(=C1)C(N)=O", "<i>N</i><sup>1</sup>-methylbenzene-1,3-dicarboxamide", false},
          std::tuple{"NC(=O)C1=CC=CC=C1C(N)=O", "benzene-1,2-dicarboxamide", false},
          // Several groups on one parent with descriptors: the assembly cites them at their words.
          std::tuple{"O=C(N[C@@H]1CCSC1=O)C1=CC=CC(=C1)C(=O)N[C@@H]1CCSC1=O",
                     "<i>N</i><sup>1</sup>,<i>N</i><sup>3</sup>-bis((<i>R</i>)-2-oxothiolan-3-yl)benzene-1,3-"
                     "dicarboxamide",
                     true},
          std::tuple{"NC(=O)NC(=O)/C=C/C(=O)NC1=NC=C(Cl)S1",
                     "(<i>E</i>)-<i>N</i><sup>1</sup>-carbamoyl-<i>N</i><sup>4</sup>-(5-chlorothiazol-2-yl)but-2-"
                     "enediamide",
                     true}}) {
        auto amide = Smiles(smiles);
        ASSERT_TRUE(SNNameOneAmideByAssembly(*amide, name, stereo)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*amide), expected);
    }
    // Handed back to the older roads: several groups with descriptors (the older roads cite unlike
    // descriptors of the nitrogens' groups by locant).
    auto mol = Smiles("CC[C@H](C)NC(=O)/C=C\\CC(=O)N[C@H](C)CC");
    EXPECT_FALSE(SNNameOneAmideByAssembly(*mol, name, true));
    EXPECT_TRUE(name.empty());
    auto unlike = Smiles("O=C(N[C@H]1CCSC1=O)C1=CC=CC(=C1)C(=O)N[C@@H]1CCSC1=O");
    EXPECT_FALSE(SNNameOneAmideByAssembly(*unlike, name, true));
    EXPECT_EQ(StructureToName_GetName(*unlike),
              "<i>N</i><sup>1</sup>-((<i>R</i>)-2-oxothiolan-3-yl)-<i>N</i><sup>3</sup>-((<i>S</i>)-2-oxothiolan-3-yl)"
              "benzene-1,3-dicarboxamide");
    // Alike units multiplied with their descriptors keep the multiplicative markers.
    auto units = Smiles("C/C=C/C(=O)NC1=CC=C(NC(=O)/C=C/C)C=C1");
    EXPECT_FALSE(SNNameOneAmideByAssembly(*units, name, true));
    // The copies named for the thio and imino analogues keep their amide names.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CC(C)NC(=N)C(=N)NC(C)C")),
              "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-bis(propan-2-yl)ethanediimidamide");
}

TEST_F(SNAmideAssemblyTest, AlikeAmidesDrawnFlatAreOneMultipliedParent)
{
    // The units' C=C drawn without descriptors take a geometry from the drawing alone, which the
    // name does not cite: the halves are alike, and the groups of every unit count as on the
    // parent. With descriptors, alike halves are multiplied and unlike ones are not.
    const NameCase cases[] = {
        {"NC(=O)C=Cc1ccc(C=CC(N)=O)cc1", "3,3'-(1,4-phenylene)di(prop-2-enamide)"},
        {"O=C(NN)C=Cc1ccc(C=CC(=O)NN)cc1", "3,3'-(1,4-phenylene)di(prop-2-enohydrazide)"},
        {"O=S(=O)(C=Cc1ccccc1)NCCNS(=O)(=O)C=Cc1ccccc1",
         "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)bis(2-phenylethene-1-sulfonamide)"},
        {"NC(=O)/C=C/c1ccc(/C=C/C(N)=O)cc1", "(2<i>E</i>,2'<i>E</i>)-3,3'-(1,4-phenylene)di(prop-2-enamide)"},
        {"NC(=O)/C=C/c1ccc(/C=C\\C(N)=O)cc1",
         "(<i>Z</i>)-3-(4-((<i>E</i>)-3-amino-3-oxoprop-1-en-1-yl)phenyl)prop-2-enamide"},
    };
    for (const NameCase& c : cases)
        EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
    ExpectReadBack({"NC(=O)C=Cc1ccc(C=CC(N)=O)cc1", "O=C(NN)C=Cc1ccc(C=CC(=O)NN)cc1",
                    "O=S(=O)(C=Cc1ccccc1)NCCNS(=O)(=O)C=Cc1ccccc1", "NC(=O)/C=C/c1ccc(/C=C/C(N)=O)cc1"});
}

// Formamides whose N-prefix copy would keep every atom asked for their own name again without
// end, until the stack ran out: the copy is not made, and the molecule is named or refused.
TEST_F(SNAmideAssemblyTest, AFormamideCopyOfTheWholeMoleculeIsNotNamedAgain)
{
    EXPECT_EQ(StructureToName_GetName(*Smiles("CN(C=O)C(N(C)C=O)C(C)(C)N(C)C=O")),
              "<i>N</i>,<i>N</i>',<i>N</i>''-(2-methylpropane-1,1,2-triyl)tris(<i>N</i>-methylformamide)");
    EXPECT_EQ(StructureToName_GetName(*Smiles("O=CNCC(=O)C1C(NC=O)C1NC=O")),
              snkit::Refused("alike amides whose multiplied parent may outrank the parent of the others"));
    ExpectReadBack({"CN(C=O)C(N(C)C=O)C(C)(C)N(C)C=O"});
}

TEST_F(SNAmideAssemblyTest, AlikeAmidesArePrefixesOfAParentSeniorToTheirMultipliedOne)
{
    // The parent carries as many amides as the alike units would and is a longer chain: the
    // units are its prefixes, whichever the descriptors.
    const snkit::NameCase named[] = {
        {"CNC(=O)CNC(=O)CCCCC(=O)NCC(=O)NC",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>6</sup>-bis(2-(methylamino)-2-oxoethyl)hexanediamide"},
        {"CNC(=O)C(c1ccccc1)NC(=O)C(O)C(O)C(=O)NC(c1ccccc1)C(=O)NC",
         "2,3-dihydroxy-<i>N</i><sup>1</sup>,<i>N</i><sup>4</"
         "sup>-bis(2-(methylamino)-2-oxo-1-phenylethyl)butanediamide"},
        {"CNC(=O)[C@H](C1=CC=C(C=C1)F)NC(=O)[C@@H]([C@@H]([C@H]([C@H](C(=O)N[C@@H](C2=CC=C(C=C2)F)C(=O)NC)"
         "OCC3=CC=CC=C3)O)O)OCC4=CC=CC=C4",
         "(2<i>R</i>,3<i>R</i>,4<i>R</i>,5<i>R</i>)-2,5-bis(benzyloxy)-<i>N</i><sup>1</sup>,<i>N</i><sup>6</sup>-"
         "bis((<i>S</i>)-1-(4-fluorophenyl)-2-(methylamino)-2-oxoethyl)-3,4-dihydroxyhexanediamide"},
    };
    ExpectNamesReadBack(named);
    // Units of a longer chain or on a ring, or more of them than the parent's amides, are the
    // senior parent multiplied: named from their acid copy's multiplicative name where it has one,
    // else not named with them as prefixes.
    const snkit::NameCase multiplied[] = {
        {"CNC(=O)CCCCCNC(=O)CCC(=O)NCCCCCC(=O)NC",
         "6,6'-((1,4-dioxobutane-1,4-diyl)bis(azanediyl))bis(<i>N</i>-methylhexanamide)"},
        {"CNC(=O)c1ccc(NC(=O)CCCCC(=O)Nc2ccc(C(=O)NC)cc2)cc1",
         "4,4'-((1,6-dioxohexane-1,6-diyl)bis(azanediyl))bis(<i>N</i>-methylbenzamide)"},
    };
    ExpectNamesReadBack(multiplied);
    const std::string outrank = snkit::Failure("This structure cannot be named yet: alike amides whose multiplied "
                                               "parent may outrank the parent of the others");
    const std::pair<const char*, const std::string*> refused[] = {
        {"CSCC[C@H](NC(=O)c1cccc(O)c1O)C(=O)NCC(C)(CNC(=O)[C@H](CCSC)NC(=O)c1cccc(O)c1O)"
         "CNC(=O)[C@@H](CCSC)NC(=O)c1cccc(O)c1O",
         &outrank},
        // The units' formamide copies cite a descriptor before their N-prefixes: no unit word, and
        // the refusal is the road's own.
        {"C[C@@H](CO)NC(=O)c1cccc(NC(=O)CCCCC(=O)Nc2cccc(C(=O)N[C@@H](C)CO)c2)c1", &outrank},
    };
    for (const auto& [smiles, text] : refused)
        EXPECT_EQ(Name(smiles), *text) << smiles;
    // Two acetamides that the groups on their nitrogens alone set apart: one name whichever
    // the drawing's atom order.
    for (const char* smiles : {"CC(=O)NCCCN(C)CCCCNC(C)=O", "CC(=O)NCCCCN(C)CCCNC(C)=O", "O=C(C)NCCCCN(C)CCCNC(C)=O"})
        EXPECT_EQ(Name(smiles), "<i>N</i>-(3-((4-acetamidobutyl)(methyl)amino)propyl)acetamide") << smiles;
}

TEST_F(SNAmideAssemblyTest, RingSulfursAndLactonesLeaveTheCarboxamideSenior)
{
    // A thiazole's sulfur and a benzimidazol-2-yl sulfide are no thio acids, and a lactone is a
    // ketone of its ring: the assembly names the carboxamide, as the older roads did.
    std::string name;
    for (const auto& [smiles, expected] :
         {std::pair{"O=C(NC1=CC=C(F)C=C1)CC2=NC(C3=CC=C(O)C=C3)=CS2",
                    "<i>N</i>-(4-fluorophenyl)-2-(4-(4-hydroxyphenyl)thiazol-2-yl)ethanamide"},
          std::pair{"O=C(NC1CCCCC1)CSC(N2CC)=NC3=C2C=CC=C3",
                    "<i>N</i>-cyclohexyl-2-((1-ethyl-1<i>H</i>-benzimidazol-2-yl)sulfanyl)ethanamide"},
          std::pair{"NC(=O)C1=CC2=CC=CC=C2OC1=O", "2-oxo-2<i>H</i>-chromene-3-carboxamide"}}) {
        auto amide = Smiles(smiles);
        ASSERT_TRUE(SNNameOneAmideByAssembly(*amide, name, false)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*amide), expected);
    }
    // A sulfonamide beside a carboxamide is not tried: the carboxamide on the thiazol-2-yl
    // nitrogen names the molecule.
    auto beside = Smiles("O=C(NC1=NC=CS1)CN(S(C2=CC=CC=C2)(=O)=O)C");
    ASSERT_TRUE(SNNameOneAmideByAssembly(*beside, name, false));
    EXPECT_EQ(name, "2-((benzenesulfonyl)(methyl)amino)-<i>N</i>-(thiazol-2-yl)ethanamide");
    EXPECT_EQ(StructureToName_GetName(*beside), name);
}

TEST_F(SNAmideAssemblyTest, HeteroarylAmidesAreFiledByTheRingBondOfTheirCarbon)
{
    // The nitrogen's ring carbon bears its heteroatom on a ring bond, aromatic or not: a plain
    // carboxamide, which the assembly names as the older roads did. A chain carbon's heteroatom
    // on a double bond (an amidine's, a thioacyl group's) still makes another class.
    const NameCase cases[] = {
        {"CC(=O)NC1=NC=CS1", "<i>N</i>-(thiazol-2-yl)acetamide"},
        {"CC(=O)NC1=CC=CC=N1", "<i>N</i>-(pyridin-2-yl)acetamide"},
        {"CC1=NN=C(NC(=O)C2=CC=CC=C2)S1", "<i>N</i>-(5-methyl-1,3,4-thiadiazol-2-yl)benzamide"},
        {"CCCCCC1=CC=C(C=C1)C(=O)NC2=NCCS2", "<i>N</i>-(4,5-dihydrothiazol-2-yl)-4-pentylbenzamide"},
        {"CC1SC(NC(=O)C2=CC=CO2)=NC1=O", "<i>N</i>-(5-methyl-4-oxo-4,5-dihydrothiazol-2-yl)furan-2-carboxamide"},
        {"CC(=O)NC(C)=N", "(not a carboxamide)"},
        {"CC(=O)NC(C)=S", "(not a carboxamide)"},
    };
    ExpectCarboxamideNames(cases);
}

TEST_F(SNAmideAssemblyTest, AmidesOfAminoAcidsWithGroupsOnTheAminoNitrogenAreFiled)
{
    // An amino acid's amide whose amino group bears a group has no amino-acid name: the finder
    // files the amide, where it took its oxo group for a ketone. A bare amino group, a proline
    // ring and a stereocentre on the amino group's carbon keep the amino-acid class or the older
    // roads.
    const NameCase cases[] = {
        {"CN(C)CC(=O)NC1=CC=CC=C1", "2-(dimethylamino)-<i>N</i>-phenylethanamide"},
        {"CN(S(=O)(=O)C1=CC=CC=C1)CC(=O)NC1=CC=CC=C1", "2-((benzenesulfonyl)(methyl)amino)-<i>N</i>-phenylethanamide"},
        {"O=C(CN1CCCC1)NC1=CC=CC=C1", "<i>N</i>-phenyl-2-(pyrrolidin-1-yl)ethanamide"},
        {"CC(N)C(=O)NC1=CC=CC=C1", "(not a carboxamide)"},
        {"O=C(C1CCCN1)NC1=CC=CC=C1", "(not a carboxamide)"},
        {"C[C@H](N(C)C)C(=O)NC1=CC=CC=C1", "(not a carboxamide)"},
    };
    ExpectCarboxamideNames(cases);
}

TEST_F(SNAmideAssemblyTest, NitrogensOfGroupsOnOneParentAtomAreToldApartByPrimes)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    // The order of the groups gives the lowest locants to the substituents together, then to the
    // one cited first; a hydrazide counts two nitrogens a group.
    const Case cases[] = {
        {"O=C(NC1=CC=CC=C1)C1(CC1)C(=O)NC", "<i>N</i>-methyl-<i>N</i>'-phenylcyclopropane-1,1-dicarboxamide"},
        {"CNC(=O)C1(CC1)C(=O)NC", "<i>N</i>,<i>N</i>'-dimethylcyclopropane-1,1-dicarboxamide"},
        {"CN(C)C(=O)C1(CC1)C(=O)NC1=CC=CC=C1",
         "<i>N</i>,<i>N</i>-dimethyl-<i>N</i>'-phenylcyclopropane-1,1-dicarboxamide"},
        {"C1=CC=CC=C1N(C)C(=O)C1(CC1)C(=O)NC",
         "<i>N</i>,<i>N</i>'-dimethyl-<i>N</i>-phenylcyclopropane-1,1-dicarboxamide"},
        {"CNC(=O)C(C(=O)NC)C(=O)NCC", "<i>N</i>-ethyl-<i>N</i>',<i>N</i>''-dimethylmethanetricarboxamide"},
        {"CNC(=S)C1(CC1)C(=S)NC", "<i>N</i>,<i>N</i>'-dimethylcyclopropane-1,1-bis(carbothioamide)"},
        {"CNNC(=O)C1(CC1)C(=O)NNC1=CC=CC=C1", "<i>N</i>'-methyl-<i>N</i>'''-phenylcyclopropane-1,1-dicarbohydrazide"},
        // A group alone on its atom keeps its plain N-locant.
        {"O=C(NC)C1(CC1)C(N)=O", "<i>N</i>-methylcyclopropane-1,1-dicarboxamide"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
    // Beside a group elsewhere the nitrogens would need primed superscript locants the reader does
    // not take: the assembly hands the molecule back.
    std::string name;
    auto beside = Smiles("CNC(=O)C1(CCC(CC1)C(N)=O)C(=O)NC1=CC=CC=C1");
    EXPECT_FALSE(SNNameOneAmideByAssembly(*beside, name, false));
    EXPECT_TRUE(name.empty());
}

}  // namespace

namespace {

// Ureas, thioureas and amidines beside a carboxamide, which outranks them, are prefixes the
// assembly writes itself: on the amide's parent, on its nitrogen, or as the link of alike units.
TEST_F(SNAmideAssemblyTest, UreaThioureaAndAmidineCarbonsBesideACarboxamide)
{
    const std::pair<const char*, const char*> cases[] = {
        {"COC1=CC=C(C=CC(=O)NC(=S)N2CCOCC2)C=C1",
         "3-(4-methoxyphenyl)-<i>N</i>-(morpholine-4-carbothioyl)prop-2-enamide"},
        {"NC(=O)C1CCN(CC1)C(=S)NCC=C", "1-((prop-2-en-1-yl)carbamothioyl)piperidine-4-carboxamide"},
        {"CC(=O)NC1=CC=C(C=C1)C(N)=NO", "<i>N</i>-(4-(amino(hydroxyimino)methyl)phenyl)acetamide"},
    };
    for (const auto& [smiles, expected] : cases) {
        auto mol = Smiles(smiles);
        std::string name;
        ASSERT_TRUE(SNNameOneAmideByAssembly(*mol, name, false)) << smiles;
        EXPECT_EQ(name, expected) << smiles;
        EXPECT_EQ(StructureToName_GetName(*mol), expected) << smiles;
    }
    // Alike ureas on ring nitrogens linked at their open nitrogens: named, where the guard refused.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CN1C(NC(=O)N2CCOCC2)C(NC(=O)N2CCOCC2)N(C)C1=O")),
              "<i>N</i>,<i>N</i>'-(1,3-dimethyl-2-oxoimidazolidine-4,5-diyl)di(morpholine-4-carboxamide)");
    // A urea on a ring nitrogen whose ring holds the carboxamide stays the ring's prefix: its
    // dicarboxamide word with N-locants is not read back yet.
    auto ring = Smiles("CN(C)C(=O)N1CCC(CC1)C(=O)NCC1=CC=CS1");
    std::string name;
    EXPECT_FALSE(SNNameOneAmideByAssembly(*ring, name, false));
    EXPECT_EQ(StructureToName_GetName(*ring),
              "1-(dimethylcarbamoyl)-<i>N</i>-((thiophen-2-yl)methyl)piperidine-4-carboxamide");
}

}  // namespace
