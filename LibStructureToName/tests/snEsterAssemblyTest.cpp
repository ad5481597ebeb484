// Esters named by the full-name assembly itself: the groups on the ester oxygens are the words in
// front, their locants come from the ester's own syntax, and the descriptors of the rest stand
// after them.

#include "snTestKit.h"

#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>

namespace {

using snkit::Smiles;

class SNEsterAssemblyTest : public snkit::AssembledNames { };

std::string AssembledEster(const char* smiles)
{
    auto mol = Smiles(smiles);
    std::string name;
    if (!SNNameEsterByAssembly(*mol, name))
        return "(not an ester)";
    return name;
}

struct OneEsterCase {
    const char* smiles;
    const char* name;
};

// Each molecule named by the one-ester assembly and by the whole engine alike.
void ExpectOneEsterAssemblyNames(std::initializer_list<OneEsterCase> cases)
{
    std::string name;
    for (const OneEsterCase& c : cases) {
        auto mol = Smiles(c.smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*mol, name)) << c.smiles;
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(StructureToName_GetName(*mol), c.name) << c.smiles;
    }
}

TEST_F(SNEsterAssemblyTest, TheWordsInFrontCiteTheEsterLocants)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    const Case cases[] = {
        {"CCOC(=O)C", "ethyl acetate"},
        {"CC(C)OC(=O)CC", "isopropyl propionate"},
        // A word with locants of its own is not enclosed; behind a multiplier it is, after bis.
        {"ClCCOC(=O)C", "2-chloroethyl acetate"},
        {"C=CCOC(=O)CCCCCCCCC(=O)OCC=C", "bis(prop-2-en-1-yl) decanedioate"},
        // Different words on the groups of one acid say where they stand, unless the acid's
        // symmetry exchanges the groups.
        {"CCOC(=O)C(C)CCC(=O)OC", "1-ethyl 5-methyl 2-methylpentanedioate"},
        {"CCOC(=O)C(O)CC(=O)OC", "1-ethyl 4-methyl 2-hydroxybutanedioate"},
        {"CCOC(=O)C1=CC=C(Cl)C=C1C(=O)OC", "1-ethyl 2-methyl 4-chlorobenzene-1,2-dicarboxylate"},
        {"CCOC(=O)CC(C)CC(=O)OC", "ethyl methyl 3-methylpentanedioate"},
        {"CCOC(=O)C1=C(C=CC=C1)C(=O)OC2CCCCC2", "cyclohexyl ethyl phthalate"},
        {"CCOC(=O)CC(C(=O)OC)CC(=O)OCC", "1,3-diethyl 2-methyl propane-1,2,3-tricarboxylate"},
        // The prefix after the words stands at the start of its word; both hydrogens of the
        // propanedioate replaced, it needs no locant.
        {"CCOC(=O)C(=CC1=CC=CC=C1)C(=O)OCC", "diethyl benzylidenepropanedioate"},
        {"CCOC(=O)C(Br)C(=O)OCC", "diethyl 2-bromopropanedioate"},
        // Every hydrogen of the acid replaced by one halogen: no locants, the word still in front.
        {"CCOC(=O)C(F)(F)C(F)(F)C(F)(F)F", "ethyl perfluorobutanoate"},
        // The descriptors of the acid stand after the words; a centre inside a word stays in front
        // of it.
        {"C[C@H](Cl)C(=O)OCC", "ethyl (<i>S</i>)-2-chloropropanoate"},
        {"C[C@H](OC(=O)C)CC", "(<i>S</i>)-<i>sec</i>-butyl acetate"},
        // After a word with descriptors of its own, the acid's two cite their locants: unlocated
        // they would be read as the word's.
        {"CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OC[C@H](C)O",
         "(<i>S</i>)-2-hydroxypropyl (9<i>Z</i>,12<i>R</i>)-12-hydroxyoctadec-9-enoate"},
        {"CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OC", "methyl (<i>R</i>,<i>Z</i>)-12-hydroxyoctadec-9-enoate"},
        // An amino acid's ester takes the amino acid's word; a free acid is senior to the ester.
        {"CCOC(=O)CN", "ethyl glycinate"},
        {"OC(=O)CCC(=O)OC", "(not an ester)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssembledEster(c.smiles), c.name) << c.smiles;
}

// Exposes the locant the principal group's record gives an atom of the group.
class SNGroupAtomLocants : public SNNamedObject {
public:
    using SNNamedObject::SNNamedObject;
    SNLocant GroupAtomLocant(int atom)
    {
        const SNParentHydride& parent = GetParentBaseChain();
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        if (!group)
            return {};
        group->FindSubstituents(parent);
        return group->GetAtomLocant(*this, atom);
    }
};

TEST_F(SNEsterAssemblyTest, TheOxygensOfAnEsterGroupHaveOLocants)
{
    const SNEsterGroupsFiled filed;
    {
        // 1-ethyl 5-methyl 3-methylpentanedioate: the ethyl word on O2, the methyl word on O11.
        auto mol = Smiles("CCOC(=O)CC(C)CC(=O)OC");
        SNGroupAtomLocants named(*mol, mol.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        EXPECT_EQ(named.GroupAtomLocant(2).Get(), "1");
        EXPECT_EQ(named.GroupAtomLocant(11).Get(), "5");
    }
    {
        // One word on one group needs no locant; the oxo oxygen stands for no word either.
        auto mol = Smiles("CCOC(=O)C");
        SNGroupAtomLocants named(*mol, mol.get(), nullptr);
        named.GetStructureName(false, nullptr, nullptr, nullptr);
        EXPECT_TRUE(named.GroupAtomLocant(2).IsEmpty());
        EXPECT_TRUE(named.GroupAtomLocant(4).IsEmpty());
    }
}

TEST_F(SNEsterAssemblyTest, EstersOfOneGroupOrOneWordTakeTheAssemblyRoad)
{
    std::string name;
    // Unlike words on one acid: located where the acid tells its groups apart.
    for (const auto& [smiles, expected] :
         {std::pair{"CCOC(=O)C1=CC=CC=C1", "ethyl benzoate"}, std::pair{"CCOC(=O)CCCCC(=O)OCC", "diethyl adipate"},
          std::pair{"CCOC(=O)C1=C(C=CC=C1)C(=O)OC2CCCCC2", "cyclohexyl ethyl phthalate"},
          std::pair{"CCOC(=O)C(C)CCC(=O)OC", "1-ethyl 5-methyl 2-methylpentanedioate"},
          // An amino acid's ester whose amino group bears a group has no amino-acid name: the
          // finder files the ester, where it took its oxo group for a ketone.
          std::pair{"O=S(=O)(NCC(=O)OCC)C1=CC=CC=C1", "ethyl 2-((benzenesulfonyl)amino)ethanoate"}}) {
        auto ester = Smiles(smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*ester, name)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*ester), expected);
    }
    // An amide beside the ester whose NH sits on a ring nitrogen: its amino prefix names the ring
    // as its group, on the ring too its acylamino prefix.
    ExpectOneEsterAssemblyNames({
        {"COC(=O)CCC(=O)NN1C(=O)C2=CC=CC=C2C1=O", "methyl 4-((1,3-dioxoisoindolin-2-yl)amino)-4-oxobutanoate"},
        {"CCOC(=O)CC(=O)NN1CCOCC1", "ethyl 3-(morpholinoamino)-3-oxopropanoate"},
        {"COC(=O)C1=CN(NC(=O)C2=CC=CN=C2Cl)C(=O)C2=CC=CC=C12",
         "methyl 2-((2-chloropyridine-3-carbonyl)amino)-1-oxo-1,2-dihydroisoquinoline-4-carboxylate"},
    });
    // An O-acyl oxime: the acid's ester, the ylideneamino group its word; with the C=N
    // descriptor at that word.
    ExpectOneEsterAssemblyNames({
        {"CC(C)=NOC(C)=O", "(propan-2-ylidene)amino acetate"},
        {"CC(=O)ON=C(C)C1=CC=CC=C1", "(1-phenylethylidene)amino acetate"},
        {"C1CCCCC1=NOC(=O)C1=CC=CC=C1", "cyclohexylideneamino benzoate"},
        // An amidoxime's: its amino group is a prefix of the ylidene.
        {"NC(=NOC(C)=O)C1CCCCC1", "(amino(cyclohexyl)methylene)amino acetate"},
        {"CN(C)C(=NOC(C)=O)C1=CC=CC=C1", "((dimethylamino)(phenyl)methylene)amino acetate"},
        // An imidate's, and an oxime of an unsaturated ring's.
        {"CCOC(C)=NOC(C)=O", "(1-ethoxyethylidene)amino acetate"},
        {"CC1=CC(=NOC(C)=O)CC(C)(C)C1", "(3,5,5-trimethylcyclohex-2-en-1-ylidene)amino acetate"},
    });
    // An N-hydroxy ring's ester: the ring nitrogen's 1-yl group is the word, substituted rings
    // and several ring nitrogens too.
    ExpectOneEsterAssemblyNames({
        {"CC(=O)ON1C(C)(C)CCCC1(C)C", "2,2,6,6-tetramethylpiperidin-1-yl acetate"},
        {"CC(=O)ON1CCCCC1", "piperidin-1-yl acetate"},
        {"O=C(ON1C(C)(C)CC(O)CC1(C)C)C1=CC=CC=C1", "4-hydroxy-2,2,6,6-tetramethylpiperidin-1-yl benzoate"},
        {"CC(=O)ON1C(=O)CCC1=O", "2,5-dioxopyrrolidin-1-yl acetate"},
    });
    {
        auto stereo = Smiles("CC(C)(C)/C(C)=N/OC(=O)C1=CC=CC=C1");
        ASSERT_TRUE(SNNameOneEsterByAssembly(*stereo, name, true));
        EXPECT_EQ(name, "(<i>E</i>)-(3,3-dimethylbutan-2-ylidene)amino benzoate");
        EXPECT_EQ(StructureToName_GetName(*stereo), name);
    }
    // Carbamates on an open-chain amine or carbon beside the ester, which outranks them: its
    // alkoxycarbonyl and carbamoyl prefixes; carbonates and ring-nitrogen thioureas likewise.
    ExpectOneEsterAssemblyNames({
        {"CC(=O)OCCOC(=O)NC1=CC=CC=C1", "2-((phenylcarbamoyl)oxy)ethyl acetate"},
        // A carbonate diester beside it: its (alkoxycarbonyl)oxy prefix.
        {"COC(=O)C(C)OC(=O)OCC", "methyl 2-((ethoxycarbonyl)oxy)propanoate"},
        // So does a thiourea of one ring nitrogen on an amine of the ester's parent: its amido prefix.
        {"S=C(N1CCCCC1)NC1=CC=CC=C1C(=O)OC", "methyl 2-(piperidine-1-carbothioamido)benzoate"},
        // A carbamate on a ring nitrogen, carbamic acid's ester, ranks below the carboxylic ester
        // too: the ring's alkoxycarbonyl prefix, not another parent's carboxylate ("ethyl
        // 4-(1-methoxy-1-oxopropan-2-yl)piperazine-1-carboxylate").
        {"CCOC(=O)N1CCN(CC1)C(C)C(=O)OC", "methyl 2-(4-(ethoxycarbonyl)piperazin-1-yl)propanoate"},
        {"S=C1CCC(C(=O)OC)N1C(=O)OC", "methyl 1-(methoxycarbonyl)-5-thioxopyrrolidine-2-carboxylate"},
        {"COC(=O)CC1C(=O)OCN1C(=O)OCC1=CC=CC=C1", "methyl 2-(3-((benzyloxy)carbonyl)-5-oxooxazolidin-4-yl)ethanoate"},
    });
    // Alone the carbamate is the ring's carboxylate.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CCOC(=O)N1CCOCC1")), "ethyl morpholine-4-carboxylate");
    // With a descriptor, the acid's after the words.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CCOC(=O)N1CCN(CC1)[C@H](C)C(=O)OC")),
              "methyl (<i>R</i>)-2-(4-(ethoxycarbonyl)piperazin-1-yl)propanoate");
    // The oxime's carbonate is another acid's ester.
    EXPECT_FALSE(SNNameOneEsterByAssembly(*Smiles("CCOC(=O)ON=C(C)C"), name));
    // Esters the assembly refuses (a peroxy ester, an ester beside an anhydride) keep the older
    // roads.
    for (const char* smiles : {"CC(C)(C)OOC(=O)C1=CC=CC=C1", "CC(=O)OC(=O)CC(=O)OC"}) {
        auto mol = Smiles(smiles);
        EXPECT_FALSE(SNNameOneEsterByAssembly(*mol, name)) << smiles;
    }
    // With descriptors in the words in front or in the acid: the acid is named as drawn flat,
    // its descriptors added ("acetyl", not the "ethanoyl" of a copy named systematically), and
    // a retained word that states the configuration cites it no more ("cinnamate").
    for (const auto& [smiles, expected] :
         {std::pair{"C[C@H](OC(=O)C)CC", "(<i>S</i>)-<i>sec</i>-butyl acetate"},
          std::pair{"C/C(=C\\C1=CC=CC=C1)OC(=O)C1=CC=CC=C1", "(<i>E</i>)-1-phenylprop-1-en-2-yl benzoate"},
          std::pair{"C[C@H](Cl)C(=O)OCC", "ethyl (<i>S</i>)-2-chloropropanoate"},
          std::pair{"CC(=O)[C@H](CCCCCCCCCCCC)C(=O)OCC", "ethyl (<i>S</i>)-2-acetyltetradecanoate"},
          std::pair{"CCCCCC[C@@H](C)OC(=O)/C=C/C1=CC=CC=C1", "(<i>R</i>)-octan-2-yl cinnamate"},
          std::pair{"CCCCCC[C@@H](O)C/C=C\\CCCCCCCC(=O)OC", "methyl (<i>R</i>,<i>Z</i>)-12-hydroxyoctadec-9-enoate"}}) {
        auto ester = Smiles(smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*ester, name, true)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*ester), expected);
    }
    // A name that leaves a descriptor out is handed back: "oleate" states no configuration here,
    // and the older road cites it.
    auto oleate = Smiles("CCCCCCCC/C=C\\CCCCCCCC(=O)OCCC1=CC=CC=C1");
    EXPECT_FALSE(SNNameOneEsterByAssembly(*oleate, name, true));
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(StructureToName_GetName(*Smiles("CC(=O)OCCOC(=O)C")), "ethane-1,2-diyl diacetate");
    // A polyol's esters, their descriptors in the alcohol, by the assembly too.
    auto polyol = Smiles("C[C@@H](OC(C)=O)COC(C)=O");
    ASSERT_TRUE(SNNameOneEsterByAssembly(*polyol, name, true));
    EXPECT_EQ(name, "(<i>R</i>)-propane-1,2-diyl diacetate");
    EXPECT_EQ(StructureToName_GetName(*polyol), "(<i>R</i>)-propane-1,2-diyl diacetate");
    // With descriptors, unlike words keep the older road.
    auto unlike = Smiles("CCCC[C@@H](CC)COC(=O)CC(CC(=O)OC[C@@H](CC)CCCC)C(=O)OC[C@@H](CC)CCCC");
    EXPECT_FALSE(SNNameOneEsterByAssembly(*unlike, name, true));
    // The ester of a residue whose nitrogen holds a group (acyl, sulfonyl, carbamoyl,
    // alkoxycarbonyl, aryl, alkyl) has no amino acid's word on this road: named as drawn flat,
    // with the centre's descriptor. A free amino group leaves it to the amino acid's word. The
    // engine names most of them before, under the amino acid's retained name.
    for (const auto& [smiles, roadName, engineName] :
         {std::tuple{"COC(=O)[C@H](NC(=O)C1=NOC(C)=C1)C(C)C",
                     "methyl (<i>R</i>)-3-methyl-2-((5-methylisoxazole-3-carbonyl)amino)butanoate",
                     "methyl <i>N</i>-(5-methylisoxazole-3-carbonyl)-<i>D</i>-valinate"},
          std::tuple{"COC(=O)[C@H](C(C)C)NC(=O)NC1=CC=CC=C1",
                     "methyl (<i>S</i>)-3-methyl-2-((phenylcarbamoyl)amino)butanoate",
                     "methyl <i>N</i>-(phenylcarbamoyl)-<i>L</i>-valinate"},
          std::tuple{"COC(=O)[C@@H](C)NC(=O)OC(C)(C)C",
                     "methyl (<i>R</i>)-2-((<i>tert</i>-butoxycarbonyl)amino)propanoate",
                     "methyl <i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>D</i>-alaninate"},
          std::tuple{"COC(=O)[C@@H](C)NC1=CC=CC(Br)=C1", "methyl (<i>R</i>)-2-((3-bromophenyl)amino)propanoate",
                     "methyl <i>N</i>-(3-bromophenyl)-<i>D</i>-alaninate"},
          std::tuple{"COC(=O)[C@@H](C)NC", "methyl (<i>R</i>)-2-(methylamino)propanoate",
                     "methyl <i>N</i>-methyl-<i>D</i>-alaninate"},
          std::tuple{"CC(C)(C)OC(=O)NC(C)C(=O)OC", "methyl 2-((<i>tert</i>-butoxycarbonyl)amino)propanoate",
                     "methyl <i>N</i>-(<i>tert</i>-butoxycarbonyl)-<i>DL</i>-alaninate"},
          std::tuple{"CNCC(=O)OCC", "ethyl 2-(methylamino)ethanoate", "ethyl <i>N</i>-methylglycinate"}}) {
        auto ester = Smiles(smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*ester, name, std::string(smiles).find('@') != std::string::npos))
            << smiles;
        EXPECT_EQ(name, roadName);
        EXPECT_EQ(StructureToName_GetName(*ester), engineName) << smiles;
    }
    for (const auto& [smiles, expected] :
         {std::pair{"CSCC[C@@H](NS(=O)(=O)C1=CC=C(C)C=C1)C(=O)OC(C)C",
                    "isopropyl (<i>R</i>)-2-((4-methylbenzene-1-sulfonyl)amino)-4-(methylsulfanyl)butanoate"},
          // Residue esters off the parent stay filed: alkoxy-oxo and acyl prefixes of its ester.
          std::pair{"CCOC(=O)[C@@H](CC1=CC=CC(C(=O)OC)=C1)NC(=O)C1=CC=CC=C1",
                    "methyl (<i>R</i>)-3-(2-benzamido-3-ethoxy-3-oxopropyl)benzoate"},
          std::pair{"CC(C)(C)OC(=O)N[C@@H](CCC(=O)OCC1=CC=CC=C1)C(=O)N[C@@H](CCCCNC(=O)OCC1=CC=CC=C1)C(=O)OCCl",
                    "chloromethyl (<i>S</i>)-2-(((<i>S</i>)-5-(benzyloxy)-2-((<i>tert</i>-butoxycarbonyl)amino)-5-"
                    "oxopentanoyl)amino)-6-(((benzyloxy)carbonyl)amino)hexanoate"},
          // The descriptor belongs to the acid: after the words, not before the first one.
          std::pair{
              "COC(=O)C[C@H](NC1(C2=CC=CC=C2)C2=CC=CC=C2C2=CC=CC=C12)C(=O)OC(C)(C)C",
              "1-<i>tert</i>-butyl 4-methyl (<i>S</i>)-2-((9-phenyl-9<i>H</i>-fluoren-9-yl)amino)butanedioate"}}) {
        auto ester = Smiles(smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*ester, name, true)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*ester), expected);
    }
    // One stereo element inside a prefix the assembly names from a copy that does not carry it
    // (an acylamino group), or whose word would cite it a second time (a carbothioamido group):
    // the flat name, the lone descriptor in front of the acid's word.
    for (const auto& [smiles, expected] :
         {std::pair{"CCOC(=O)C1=C(NC(=O)[C@H](CC)C2=CC=CC=C2)C2=CC=CC=C2N1",
                    "ethyl (<i>R</i>)-3-((2-phenylbutanoyl)amino)-1<i>H</i>-indole-2-carboxylate"},
          std::pair{"COC(=O)C1=CC=CC=C1NC(=S)N1CCN(C2=CC=C(OC)C=C2)[C@H](C)C1",
                    "methyl (<i>R</i>)-2-(4-(4-methoxyphenyl)-3-methylpiperazine-1-carbothioamido)benzoate"}}) {
        auto ester = Smiles(smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*ester, name, true)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*ester), expected);
    }
}

// An ester of an amino acid whose amino group is bare takes the amino acid's word with the ester
// ending, its configuration word in front; the words in front cite their own descriptors.
TEST_F(SNEsterAssemblyTest, AminoAcidEstersTakeTheAminoAcidsWord)
{
    std::string name;
    for (const auto& [smiles, expected] : {
             std::pair{"COC(=O)[C@@H](C)N", "methyl <i>D</i>-alaninate"},
             std::pair{"COC(=O)[C@H](N)C(C)C", "methyl <i>D</i>-valinate"},
             std::pair{"N[C@@H](CC1=CC=CC=C1)C(=O)OCC", "ethyl <i>L</i>-phenylalaninate"},
             // Drawn without its configuration, the alpha centre is the DL word's; glycine has none.
             std::pair{"CC(N)C(=O)OC", "methyl <i>DL</i>-alaninate"},
             std::pair{"NCC(=O)OCC", "ethyl glycinate"},
             // A word ending in "an", the ring acid, the second centre of threonine.
             std::pair{"N[C@@H](CC1=CNC2=C1C=CC=C2)C(=O)OC", "methyl <i>L</i>-tryptophanate"},
             std::pair{"N1CCC[C@H]1C(=O)OC(C)(C)C", "<i>tert</i>-butyl <i>L</i>-prolinate"},
             std::pair{"N[C@@H]([C@H](C)O)C(=O)OCC1=CC=CC=C1", "benzyl <i>L</i>-allothreoninate"},
             // Both acid groups of aspartic and glutamic acid esterified: the acid's own word.
             std::pair{"N[C@@H](CCC(=O)OCC)C(=O)OCC", "diethyl <i>L</i>-glutamate"},
             std::pair{"CC[C@@H](C)OC(=O)[C@@H](N)C", "(<i>R</i>)-<i>sec</i>-butyl <i>L</i>-alaninate"},
         }) {
        auto ester = Smiles(smiles);
        ASSERT_TRUE(SNNameOneEsterByAssembly(*ester, name, true)) << smiles;
        EXPECT_EQ(name, expected);
        EXPECT_EQ(StructureToName_GetName(*ester), expected);
    }
    // A group on the nitrogen is cited on the amino acid's word with its locant.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CC(=O)N[C@@H](C)C(=O)OC")), "methyl <i>N</i>-acetyl-<i>L</i>-alaninate");
    // The units of a polyol's ester take the word where it needs no configuration word (glycine);
    // the others are named systematically, as esters all the same.
    for (const auto& [smiles, expected] : {
             std::pair{"NCC(=O)OC1=CC=C(OC(=O)CN)C=C1", "1,4-phenylene diglycinate"},
             std::pair{"CC(N)C(=O)OCCOC(=O)C(C)N", "ethane-1,2-diyl bis(2-aminopropanoate)"},
             // An ester in the alcohol part keeps the amino acid's word with its descriptor.
             std::pair{"N[C@@H](C)C(=O)OCC(=O)OCC", "2-ethoxy-2-oxoethyl <i>L</i>-alaninate"},
         })
        EXPECT_EQ(StructureToName_GetName(*Smiles(smiles)), expected) << smiles;
}

// A polyol's esters of alike acids: the acids are the units of a multiplied parent, each with
// its own ester group, and the alcohol part is one word on all their oxygens.
TEST_F(SNEsterAssemblyTest, APolyolIsOneWordOnEveryEsterOxygen)
{
    ExpectOneEsterAssemblyNames({
        {"CC(=O)OCCOC(C)=O", "ethane-1,2-diyl diacetate"},
        {"CC(=O)OCC(COC(C)=O)OC(C)=O", "propane-1,2,3-triyl triacetate"},
        // Acids numbered each from its own acid carbon; a word with prefixes takes "bis".
        {"CCC(CC)C(=O)OCCCCOC(=O)C(CC)CC", "butane-1,4-diyl bis(2-ethylbutanoate)"},
        // Alike ring units the finder multiplies about a centre: the word is the multiplied link.
        {"CC(=O)OC1=CC=C(C=C1)C(=O)C1=CC=C(OC(C)=O)C=C1", "carbonylbis(4,1-phenylene) diacetate"},
        {"CC(=O)OC1=CC=C(C=C1)OC1=CC=C(OC(C)=O)C=C1", "oxybis(4,1-phenylene) diacetate"},
        // Ring acids, whose units the whole molecule would see as alike rings.
        {"O=C(OCOC(=O)C1=CC=CC=C1)C1=CC=CC=C1", "methylene dibenzoate"},
        {"CC(=O)OC1=CC=CC(OC(C)=O)=C1", "1,3-phenylene diacetate"},
        // Three or more free valences on benzene: its own name, the free valences lowest before
        // the prefixes.
        {"CC(=O)OC1=CC(=C(OC(C)=O)C=C1)OC(C)=O", "benzene-1,2,4-triyl triacetate"},
        {"CC(=O)OC1=CC(Cl)=C(OC(C)=O)C=C1OC(C)=O", "5-chlorobenzene-1,2,4-triyl triacetate"},
        {"CC(=O)OC1=CC(OC(C)=O)=C(C(C)=O)C(OC(C)=O)=C1", "2-acetylbenzene-1,3,5-triyl triacetate"},
        {"O=C(OC1=CC(OC(=O)C2=CC=CC=C2)=CC(OC(=O)C2=CC=CC=C2)=C1)C1=CC=CC=C1", "benzene-1,3,5-triyl tribenzoate"},
        // Two esters on one carbon of the polyol.
        {"CCC(OC(=O)CC)OC(=O)CC", "propane-1,1-diyl dipropionate"},
        // The polyol's own groups are its prefixes.
        {"CC(=O)OCC(CO)OC(C)=O", "3-hydroxypropane-1,2-diyl diacetate"},
    });
    std::string name;
    // Unlike acids, an acid on two of the polyol's oxygens, and a second alcohol part are other
    // forms: the older roads name them.
    for (const char* smiles : {"CC(=O)OCCOC(=O)CC", "O=C1OCCOC(=O)C1", "CC(=O)OCCOC(=O)CCC(=O)OC"}) {
        auto mol = Smiles(smiles);
        EXPECT_FALSE(SNNamePolyolEsterByAssembly(*mol, name)) << smiles;
    }
    // Alike chain units about a ring centre, the centre's descriptors in the word.
    auto ringCentre = Smiles("CC(=O)OC[C@@H]1[C@H](COC(C)=O)[C@@H](C)C=C[C@H]1C");
    ASSERT_TRUE(SNNameOneEsterByAssembly(*ringCentre, name, true));
    EXPECT_EQ(name,
              "((1<i>R</i>,2<i>S</i>,3<i>R</i>,6<i>S</i>)-3,6-dimethylcyclohex-4-ene-1,2-diyl)bis(methylene) "
              "diacetate");
    EXPECT_EQ(StructureToName_GetName(*ringCentre), name);
}

// An open-chain polyol that no one multivalent word names: of its alike esters one names the
// molecule, the others are acyloxy prefixes of its word.
TEST_F(SNEsterAssemblyTest, AnOpenChainPolyolWithoutOneWordNamesOneOfItsAlikeEsters)
{
    const std::initializer_list<OneEsterCase> cases = {
        // An ether, an amine between the oxygens; a carbon of four arms.
        {"CC(=O)OCCOCCOC(C)=O", "2-(2-(acetyloxy)ethoxy)ethyl acetate"},
        {"CC(=O)OCCN(CCOC(C)=O)CCOC(C)=O", "2-(bis(2-(acetyloxy)ethyl)amino)ethyl acetate"},
        {"CC(=O)OCC(COC(C)=O)(COC(C)=O)COC(C)=O", "3-(acetyloxy)-2,2-bis((acetyloxy)methyl)propyl acetate"},
        {"CC(O)C(=O)OCCOCCOC(=O)C(C)O", "2-(2-((2-hydroxypropanoyl)oxy)ethoxy)ethyl 2-hydroxypropanoate"},
    };
    // The polyol's multiplied name has no word for them.
    std::string name;
    for (const OneEsterCase& c : cases)
        EXPECT_ANY_THROW(SNNamePolyolEsterByAssembly(*Smiles(c.smiles), name)) << c.smiles;
    ExpectOneEsterAssemblyNames(cases);
    // Unlike acids would make the choice of ester matter: the older road names those.
    EXPECT_FALSE(SNNameOneEsterByAssembly(*Smiles("CCC(=O)OCCOCCOC(=O)CCl"), name));
}

// An open-chain polyol whose ester links no one chain joins, across an amide's nitrogen and acyl
// carbon: one ester names the molecule, the others its acyloxy prefixes (NCI 3156 the last row).
TEST_F(SNEsterAssemblyTest, AlikeEstersAcrossAnAmideNameOneOfThem)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OCCN(C)C(=O)C(C)OC(C)=O", "1-((2-(acetyloxy)ethyl)(methyl)amino)-1-oxopropan-2-yl acetate"},
        {"CC(=O)OCCN(C)C(=O)[C@@H](C)OC(C)=O",
         "(<i>R</i>)-1-((2-(acetyloxy)ethyl)(methyl)amino)-1-oxopropan-2-yl acetate"},
        {"CCCCCCCCCCCC(=O)OCCN(CCOC(=O)CCCCCCCCCCC)C(=O)C(C)OC(=O)CCCCCCCCCCC",
         "1-(bis(2-(dodecanoyloxy)ethyl)amino)-1-oxopropan-2-yl dodecanoate"},
    };
    ExpectNamesReadBack(cases);
}

// A polyol whose alike esters sit on several ring systems, which the older road refuses: the
// ring system holding the most of them is the word in front, the others acyloxy prefixes of it.
TEST_F(SNEsterAssemblyTest, APolyolOnSeveralRingSystemsIsWordedOnTheOneWithMostEsters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"CC(=O)Oc1ccc(C2CCc3cc(OC(C)=O)c(OC(C)=O)cc3C2)cc1",
         "6-(4-(acetyloxy)phenyl)-5,6,7,8-tetrahydronaphthalene-2,3-diyl diacetate"},
        {"CC(=O)Oc1ccc(CC2c3cc(OC(C)=O)c(OC(C)=O)cc3CC3c4cc(OC(C)=O)c(OC(C)=O)cc4CCN23)cc1",
         "8-(4-(acetyloxy)benzyl)-5,8,13,13a-tetrahydro-6<i>H</i>-isoquino[3,2-<i>a</i>]isoquinoline-2,3,10,11-"
         "tetrayl tetraacetate"},
        // Where the older road names the molecule, its name stands.
        {"CC(=O)Oc1ccc(Cc2ccc(OC(C)=O)cc2)cc1OC(C)=O", "4-((4-(acetyloxy)phenyl)methyl)-1,2-phenylene diacetate"},
        // A benzene ring whose every hydrogen is replaced cites its prefixes without locants: the
        // older road's word.
        {"CC(=O)OC1=C([N+](=O)[O-])C(OC(C)=O)=C([N+](=O)[O-])C(OC(C)=O)=C1[N+](=O)[O-]",
         "trinitrobenzene-1,3,5-triyl triacetate"},
    };
    for (const auto& [smiles, name] : cases)
        EXPECT_EQ(StructureToName_GetName(*Smiles(smiles)), name) << smiles;
    // Two ring systems holding as many esters each: neither is the word.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CC(=O)Oc1ccc(Cc2ccc(OC(C)=O)c(OC(C)=O)c2)cc1OC(C)=O")).rfind("%", 0),
              0u);
}

// A ring polyol whose alike esters sit on one ring system and beside it, where the older road's
// polyol word would reorder its prefixes: the ring system holding the most esters is the word in
// front, covering all of them, the others its acyloxy prefixes, in place of the older road's one
// ester off the ring ("(3,4,6-tris(acetyloxy)-5-(...)oxan-2-yl)methyl acetate").
TEST_F(SNEsterAssemblyTest, ARingPolyolsWordCoversTheEstersOfItsRingSystem)
{
    const snkit::NameCase cases[] = {
        // The free valences take the lowest locants, before the prefixes.
        {"CC(=O)OCC1OC(OC(C)=O)C(NC(=O)OCc2ccccc2)C(OC(C)=O)C1OC(C)=O",
         "6-((acetyloxy)methyl)-3-(((benzyloxy)carbonyl)amino)oxane-2,4,5-triyl triacetate"},
        {"CC(=O)OC[C@H]1O[C@@H](OC(C)=O)[C@H](NC(=O)OCc2ccccc2)[C@@H](OC(C)=O)[C@@H]1OC(C)=O",
         "(2<i>S</i>,3<i>R</i>,4<i>R</i>,5<i>S</i>,6<i>R</i>)-6-((acetyloxy)methyl)-3-(((benzyloxy)carbonyl)amino)"
         "oxane-2,4,5-triyl triacetate"},
        // The ester off the ring on a chain of the ring nitrogen; on a side chain beside a sulfonate.
        {"CC(=O)OCCCN1C(=O)CC(OC(C)=O)C1OC(C)=O", "1-(3-(acetyloxy)propyl)-5-oxopyrrolidine-2,3-diyl diacetate"},
        {"CC(C)(C)C(=O)OCC(OS(=O)(=O)C(F)(F)F)C1OC(OC(=O)C(C)(C)C)C(OC(=O)C(C)(C)C)C1OC(=O)C(C)(C)C",
         "5-(2-((2,2-dimethylpropanoyl)oxy)-1-((trifluoromethanesulfonyl)oxy)ethyl)oxolane-2,3,4-triyl "
         "tripivalate"},
        // A second sugar ring holding fewer esters is a prefix with its own.
        {"CC(=O)OCC1OC(OC2C(COC(C)=O)OC(Sc3ccccc3)C(OC(C)=O)C2OC(C)=O)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl)-6-((4,5-bis(acetyloxy)-2-((acetyloxy)methyl)-6-(phenylsulfanyl)oxan-3-yl)oxy)"
         "oxane-3,4,5-triyl triacetate"},
        // An amide beside the esters is an acylamino prefix of the word that holds it, here of an
        // aminosugar's ring.
        {"CC(=O)N[C@@H]1[C@@H](OC(C)=O)[C@H](OC(C)=O)[C@@H](COC(C)=O)O[C@H]1OC(C)=O",
         "(2<i>S</i>,3<i>R</i>,4<i>R</i>,5<i>S</i>,6<i>R</i>)-3-acetamido-6-((acetyloxy)methyl)oxane-2,4,5-triyl "
         "triacetate"},
        // Labels on the polyol are cited by the words of their atoms.
        {"CC(=O)O[13CH2]C1OC(Sc2cc(Cl)ccc2Cl)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl-<sup>13</sup><i>C</i>)-6-((2,5-dichlorophenyl)sulfanyl)oxane-3,4,5-triyl "
         "triacetate"},
        {"CC(=O)OC([2H])([2H])C1OC(Sc2cc(Cl)ccc2Cl)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl-<i>d</i><sub>2</sub>)-6-((2,5-dichlorophenyl)sulfanyl)oxane-3,4,5-triyl "
         "triacetate"},
        // Where the older road's polyol word keeps its prefixes' order, its name stands (the
        // assembly would write "(o-tolyl)oxy"); of one ester on the ring and one off it, neither
        // part holding more, the ring's names the ester: rings are senior to chains.
        {"CC(=O)OCC1OC(Oc2ccccc2C)C(OC(C)=O)C(OC(C)=O)C1OC(C)=O",
         "2-((acetyloxy)methyl)-6-(2-methylphenoxy)oxane-3,4,5-triyl triacetate"},
        {"CC(=O)OCC1OC(n2ccc(=O)[nH]c2=O)CC1OC(C)=O",
         "2-((acetyloxy)methyl)-5-(2,4-dioxo-1,2,3,4-tetrahydropyrimidin-1-yl)oxolan-3-yl acetate"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);
    // Labels on the acids would stand in the multiplied acid word, which the reader does not take.
    EXPECT_EQ(Name("[13CH3]C(=O)OCC1OC(Sc2cc(Cl)ccc2Cl)C(O[13C](C)=O)C(O[13C](C)=O)C1O[13C](C)=O").rfind("%", 0), 0u);
}

// Esters the parent does not carry, none in the alcohol part of another: alkoxy-oxo prefixes of
// the parent's ester; alike units are not multiplied, one is the other's prefix.
TEST_F(SNEsterAssemblyTest, EstersOffTheParentAreItsPrefixes)
{
    ExpectOneEsterAssemblyNames({
        {"CCOC(=O)CSCCC(=O)OC", "methyl 3-((2-ethoxy-2-oxoethyl)sulfanyl)propanoate"},
        {"COC(=O)CCSCCC(=O)OC", "methyl 3-((3-methoxy-3-oxopropyl)sulfanyl)propanoate"},
        // Refused by the older roads, whose prefixes had no word for these groups.
        {"CCOC(=O)C(NS(=O)(=O)C1=CC=CC=C1C(=O)OC)C(=O)OCC",
         "diethyl 2-((2-(methoxycarbonyl)benzene-1-sulfonyl)amino)propanedioate"},
        {"COC(=O)C(C)(C)NC(=O)C1=NC=C(C=C1)C(=O)OC",
         "methyl 6-((1-methoxy-2-methyl-1-oxopropan-2-yl)carbamoyl)pyridine-3-carboxylate"},
        // An ester in another's alcohol part (an acyloxy prefix), where one acid stands out: its
        // esters are the parent's, named on a second pass without multiplied units.
        {"CCOC(=O)COC(=O)C1=CC=CC=C1C(=O)OC", "2-ethoxy-2-oxoethyl methyl phthalate"},
        {"CCCCCCC(CC=CCCCCCCCC(=O)OC)OC(C)=O", "methyl 12-(acetyloxy)octadec-9-enoate"},
    });
}

// An ester in another's alcohol part where the older road finds none to name the molecule: the
// assembly's parent carries the senior acid's ester, the others are its prefixes. Where the older
// road names such a molecule, its name stands.
TEST_F(SNEsterAssemblyTest, NestedEstersTheOlderRoadRefusesTakeTheAssembly)
{
    struct Case {
        const char* smiles;
        const char* name;
    };
    const Case cases[] = {
        // Ring acids alike but for a prefix: the substituted one is senior.
        {"CCOC(=O)c1ccc(C(=O)COC(=O)c2ccccc2)cc1", "ethyl 4-(2-(benzoyloxy)ethanoyl)benzoate"},
        // A heteroring acid is senior to a benzoic acid.
        {"CCOC(=O)c1c(C)[nH]c(C(=O)COC(=O)c2ccccc2NC(=O)c2ccco2)c1C",
         "ethyl 5-(2-((2-(furan-2-carboxamido)benzoyl)oxy)ethanoyl)-2,4-dimethyl-1<i>H</i>-pyrrole-3-carboxylate"},
        {"COC(=O)C1=C(SC=C1C2=CC=CC=C2Cl)NC(=O)COC(=O)C3=CC=C(C=C3)N4C=NN=N4",
         "methyl "
         "4-(2-chlorophenyl)-2-((2-((4-(1<i>H</i>-tetrazol-1-yl)benzoyl)oxy)ethanoyl)amino)thiophene-3-carboxylate"},
        // The older road's lactyl lactate.
        {"CCCCCCCCOC(=O)C(C)OC(=O)C(C)O", "octyl 2-((2-hydroxypropanoyl)oxy)propanoate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StructureToName_GetName(*Smiles(c.smiles)), c.name) << c.smiles;
}

}  // namespace
