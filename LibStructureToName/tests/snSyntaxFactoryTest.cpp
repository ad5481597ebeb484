// The syntax factory's class for every group kind and the constant answers of those classes,
// the ranking of acid matches, the acid stems and endings by central element, and the words of
// the one-atom group kinds.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_structname.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

using SyntaxPtr = std::unique_ptr<SNFunctionalNameSyntax>;

SyntaxPtr MakeSyntax(int kind) { return SyntaxPtr(GetFunctionalGroupImplementation(molecularBaseType(kind))); }

template <class T>
bool IsA(const SNFunctionalNameSyntax& syntax)
{
    return dynamic_cast<const T*>(&syntax) != nullptr;
}

class SNSyntaxFactoryTest : public snkit::Engine { };

TEST_F(SNSyntaxFactoryTest, EveryKindGetsTheClassOfItsLine)
{
    struct Row {
        int first;
        int last;
        const char* what;
        std::function<bool(const SNFunctionalNameSyntax&)> is;
        int ester;  // -1: the class has no ester kind field
    };
    const int own = 0;
    const Row rows[] = {
        {1, 1, "ion", IsA<SNFGIon>, -1},
        {18, 18, "ion", IsA<SNFGIon>, -1},
        {2, 4, "carboxylate", IsA<SNFGCarboxylicAcidAnion>, own},
        {5, 5, "chalcogen anion", IsA<SNFGChalcogenAcidAnion>, own},
        {6, 6, "carbon anion", IsA<SNFGCarbonAcidAnion>, own},
        {7, 7, "hetero anion", IsA<SNFGHeteroAcidAnion>, own},
        {8, 8, "nitrogen anion", IsA<SNFGNitrogenAcidAnion>, own},
        {9, 14, "hetero anion", IsA<SNFGHeteroAcidAnion>, own},
        {15, 15, "amine oxide", IsA<SNFGAmineOxide>, -1},
        {16, 16, "imine oxide", IsA<SNFGImineOxide>, -1},
        {17, 17, "alcoholate", IsA<SNFGAlcoholate>, -1},
        {19, 20, "carbon amide", IsA<SNFGCarbonAmide>, 109},
        {21, 21, "diazonium", IsA<SNFGDiazonium>, -1},
        {22, 22, "ammonium", IsA<SNFGAmmonium>, -1},
        {23, 23, "hydroxylammonium", IsA<SNFGHydroxylAmmonium>, -1},
        {24, 24, "iminium", IsA<SNFGIminium>, -1},
        {25, 25, "amino acid", IsA<SNFGAminoAcid>, 40},
        {26, 28, "carboxylic acid", IsA<SNFGCarboxylicAcid>, 40},
        {29, 29, "halogen acid", IsA<SNFGHalogenAcid>, 43},
        {30, 30, "chalcogen acid", IsA<SNFGChalcogenAcid>, 44},
        {31, 31, "carbon acid", IsA<SNFGCarbonAcid>, 45},
        {32, 32, "nitrogen acid", IsA<SNFGNitrogenAcid>, 46},
        {33, 38, "hetero acid", IsA<SNFGHeteroAcid>, 109},
        {39, 39, "anhydride", IsA<SNFGAnhydride>, -1},
        {40, 42, "ester", IsA<SNFGCarboxylicEster>, own},
        {43, 43, "halogen ester", IsA<SNFGHalogenEster>, own},
        {44, 44, "chalcogen ester", IsA<SNFGChalcogenEster>, own},
        {45, 45, "carbon ester", IsA<SNFGCarbonEster>, own},
        {46, 46, "nitrogen ester", IsA<SNFGNitrogenEster>, own},
        {47, 52, "hetero ester", IsA<SNFGHeteroEster>, own},
        {53, 53, "acid halide", IsA<SNFGCarboxylicAcidHalide>, 109},
        {54, 54, "pseudohalide", IsA<SNFGPseudoHalide>, 109},
        {55, 55, "chalcogen acid halide", IsA<SNFGChalcogenAcidHalide>, 109},
        {56, 56, "hetero pseudohalide", IsA<SNFGHeteroPseudoHalide>, 109},
        {57, 57, "carbon acid halide", IsA<SNFGCarbonAcidHalide>, 45},
        {58, 58, "carbon pseudohalide", IsA<SNFGCarbonPseudoHalide>, 109},
        {59, 59, "nitrogen acid halide", IsA<SNFGNitrogenAcidHalide>, 46},
        {73, 73, "formazan", IsA<SNFGFormazan>, 109},
        {74, 74, "amide", IsA<SNFGAmide>, 109},
        {75, 75, "chalcogen amide", IsA<SNFGChalcogenAmide>, 109},
        {76, 76, "carbon amide", IsA<SNFGCarbonAmide>, 109},
        {77, 83, "hetero amide", IsA<SNFGHeteroAmide>, 109},
        {84, 84, "hydrazide", IsA<SNFGAmide>, 109},
        {86, 86, "nitrile", IsA<SNFGCarboxylicNitrile>, 109},
        {87, 87, "aldehyde", IsA<SNFGAldehyde>, 109},
        {88, 88, "oxime", IsA<SNFGOxime>, -1},
        {89, 89, "ketone", IsA<SNFGKetone>, -1},
        {90, 90, "heteroatom oxide", IsA<SNFGHeteroatomOxide>, -1},
        {91, 91, "oxime", IsA<SNFGOxime>, -1},
        {92, 92, "alcohol", IsA<SNFGAlcohol>, -1},
        {93, 93, "peroxide", IsA<SNFGPeroxide>, -1},
        {94, 94, "amine", IsA<SNFGAmine>, -1},
        {95, 95, "hydroxylamine", IsA<SNFGHydroxylAmine>, -1},
        {96, 96, "imine", IsA<SNFGImine>, -1},
        {97, 97, "chalcogen imine", IsA<SNFGChalcogenImine>, -1},
        {99, 99, "peroxide", IsA<SNFGPeroxide>, -1},
        {100, 100, "phosphorane", IsA<SNFGPhosphorane>, -1},
    };
    for (const Row& row : rows)
        for (int kind = row.first; kind <= row.last; ++kind) {
            const SyntaxPtr syntax = MakeSyntax(kind);
            EXPECT_TRUE(row.is(*syntax)) << kind << " " << row.what;
            EXPECT_EQ(syntax->GetBaseType(), kind);
            const auto* acid = dynamic_cast<const SNFGAcid*>(syntax.get());
            EXPECT_EQ(acid != nullptr, row.ester != -1) << kind;
            if (acid) {
                EXPECT_EQ(acid->GetEsterType(), row.ester == own ? kind : row.ester) << kind;
            }
        }
    // The pseudohalides of the other elements are the even kinds, their acid halides the odd.
    for (int kind = 60; kind <= 72; ++kind) {
        const SyntaxPtr syntax = MakeSyntax(kind);
        EXPECT_EQ(IsA<SNFGHeteroPseudoHalide>(*syntax), kind % 2 == 0) << kind;
        EXPECT_EQ(IsA<SNFGHeteroAcidHalide>(*syntax), kind % 2 == 1) << kind;
    }
    // Imides, ethers and the parent kinds get the plain root, which stores "none".
    for (int kind : {0, -4, 85, 98, 101, 105, 109, 250}) {
        const SyntaxPtr syntax = MakeSyntax(kind);
        EXPECT_EQ(typeid(*syntax), typeid(SNFunctionalNameSyntax)) << kind;
        EXPECT_EQ(syntax->GetBaseType(), baseTypeNone) << kind;
    }
}

TEST_F(SNSyntaxFactoryTest, ConstantAnswersOfTheClasses)
{
    // Anions are esters of their own kind; the acids and the amino acid are not.
    for (int kind = 2; kind <= 14; ++kind) {
        EXPECT_TRUE(MakeSyntax(kind)->IsEster()) << kind;
        EXPECT_TRUE(MakeSyntax(kind)->IsAcid()) << kind;
    }
    for (int kind = 25; kind <= 38; ++kind)
        EXPECT_FALSE(MakeSyntax(kind)->IsEster()) << kind;
    // Esters write their words apart; every other kind joins with "-" and nothing.
    for (int kind : {2, 40, 44, 47}) {
        EXPECT_EQ(MakeSyntax(kind)->GetSubstituentSeparator(), " ") << kind;
        EXPECT_EQ(MakeSyntax(kind)->GetFunctionalNameSeparator(), " ") << kind;
        EXPECT_TRUE(MakeSyntax(kind)->SubstituentNamesOutFront()) << kind;
    }
    for (int kind : {26, 30, 53, 74, 92}) {
        EXPECT_EQ(MakeSyntax(kind)->GetSubstituentSeparator(), "-") << kind;
        EXPECT_EQ(MakeSyntax(kind)->GetFunctionalNameSeparator(), "") << kind;
    }
    // The carbon acid kinds name no chain of their own.
    for (int kind : {6, 19, 31, 45, 57, 58, 76})
        EXPECT_FALSE(MakeSyntax(kind)->NameBaseChain()) << kind;
    EXPECT_TRUE(MakeSyntax(26)->NameBaseChain());
    // Hydrogens of a chalcogen cited as substituents: chalcogen and hetero esters only.
    EXPECT_TRUE(MakeSyntax(44)->UseHydrogenSubstituents());
    EXPECT_TRUE(MakeSyntax(5)->UseHydrogenSubstituents());
    EXPECT_FALSE(MakeSyntax(40)->UseHydrogenSubstituents());
    // Charges a group of the kind may carry.
    EXPECT_TRUE(MakeSyntax(22)->AllowedCharge(7, 1));
    EXPECT_FALSE(MakeSyntax(23)->AllowedCharge(7, 1));
    EXPECT_TRUE(MakeSyntax(23)->AllowedCharge(7, 0));
    EXPECT_TRUE(MakeSyntax(17)->AllowedCharge(16, -1));
    EXPECT_FALSE(MakeSyntax(17)->AllowedCharge(7, -1));
    EXPECT_TRUE(MakeSyntax(2)->AllowedCharge(8, -1));
    EXPECT_FALSE(MakeSyntax(26)->AllowedCharge(8, -1));
    EXPECT_TRUE(MakeSyntax(15)->AllowedCharge(7, 1));
    EXPECT_TRUE(MakeSyntax(15)->AllowedCharge(8, -1));
    // Chains: the acid centre stays out of them, except in formazans; no chains through
    // anhydrides or hydroxylamines.
    EXPECT_TRUE(MakeSyntax(74)->ExcludeBaseAtomFromChain());
    EXPECT_FALSE(MakeSyntax(73)->ExcludeBaseAtomFromChain());
    EXPECT_TRUE(MakeSyntax(73)->AllowFunctionalAtomChainConnections());
    EXPECT_FALSE(MakeSyntax(26)->AllowFunctionalAtomChainConnections());
    auto mol = Smiles("CCO");
    SNNamedObject named(*mol, mol.get(), nullptr);
    for (int kind : {39, 73, 95, 23})
        EXPECT_FALSE(MakeSyntax(kind)->UsesBaseChains(named, {})) << kind;
    for (int kind : {17, 21, 47})
        EXPECT_TRUE(MakeSyntax(kind)->AlwaysUseKisPrefixes(named)) << kind;
    EXPECT_FALSE(MakeSyntax(92)->AlwaysUseKisPrefixes(named));
    // Retained-name tables: amides read the acids' table; the chalcogen and hetero lines none.
    for (int kind : {26, 25, 53, 54, 40, 2, 87, 86, 74, 73})
        EXPECT_EQ(MakeSyntax(kind)->GetTrivialNameType(), 0) << kind;
    for (int kind : {30, 33, 55, 61, 44, 47, 56, 76, 75, 77, 94})
        EXPECT_EQ(MakeSyntax(kind)->GetTrivialNameType(), 8) << kind;
    // Fixed words of the acid family.
    const auto acid = [](int kind) {
        static std::map<int, SyntaxPtr> made;
        SyntaxPtr& p = made[kind];
        if (!p)
            p = MakeSyntax(kind);
        return dynamic_cast<const SNFGAcid*>(p.get());
    };
    const SNFunctionalGroupMatches none;
    EXPECT_EQ(acid(26)->GetMultiplierPrefix(named, none), "oxyl");
    EXPECT_EQ(acid(2)->GetMultiplierPrefix(named, none), "oxyl");
    EXPECT_EQ(acid(53)->GetMultiplierPrefix(named, none), "on");
    EXPECT_EQ(acid(87)->GetMultiplierPrefix(named, none), "");
    EXPECT_EQ(acid(57)->GetSuffixFirstWord(named, none), "ic");
    EXPECT_EQ(acid(40)->GetSuffixSecondWord(named, none), "");
    EXPECT_EQ(acid(30)->GetSuffixSecondWord(named, none), "acid");
    EXPECT_FALSE(acid(74)->UsePositionalLocants());
    EXPECT_TRUE(acid(26)->UsePositionalLocants());
    EXPECT_TRUE(acid(87)->ElideTrailingVowel());
    bool useYl = true;
    EXPECT_EQ(acid(2)->GetSubstituentRootName(named, none, useYl), "carboxylato");
    EXPECT_EQ(ThrownCode([&] { acid(40)->GetSubstituentRootName(named, none, useYl); }), 1179);
    EXPECT_EQ(ThrownCode([&] { acid(86)->GetSubstituentRootName(named, none, useYl); }), 1176);
    EXPECT_EQ(ThrownCode([&] { acid(26)->GetBaseSubstituentRootName(named, none); }), 1177);
    const auto* amide = dynamic_cast<const SNFGAmide*>(MakeSyntax(74).get());
    ASSERT_NE(amide, nullptr);
}

TEST_F(SNSyntaxFactoryTest, OneAtomGroupWords)
{
    auto peroxide = Smiles("CCOO");
    SNNamedObject hydroperoxide(*peroxide, peroxide.get(), nullptr);
    const SyntaxPtr peroxy = MakeSyntax(baseTypeHydroperoxide);
    EXPECT_EQ(peroxy->GetSubstituentName(hydroperoxide, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))}), "hydroperoxy");
    EXPECT_EQ(peroxy->GetParentSuffixName(hydroperoxide, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))}), "hydroperoxide");
    auto dialkyl = Smiles("CCOOC");
    SNNamedObject ether(*dialkyl, dialkyl.get(), nullptr);
    EXPECT_EQ(peroxy->GetSubstituentName(ether, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))}), "peroxy");

    auto thiolate = Smiles("CC[S-]");
    SNNamedObject anion(*thiolate, thiolate.get(), nullptr);
    const SyntaxPtr alcoholate = MakeSyntax(baseTypeAlcoholate);
    const SNFunctionalGroupMatches sulfur{SNFunctionalGroupMatch(2, 1, Set({2}))};
    EXPECT_EQ(alcoholate->GetParentSuffixName(anion, sulfur), "thiolate");
    EXPECT_EQ(alcoholate->GetSubstituentName(anion, sulfur), "sulfido");
    EXPECT_EQ(ThrownCode([&] { alcoholate->GetSubstituentBaseName(anion, sulfur); }), 1013);

    auto oxide = Smiles("C[N+](C)(C)[O-]");
    SNNamedObject amineOxide(*oxide, oxide.get(), nullptr);
    const SyntaxPtr amine = MakeSyntax(baseTypeAmineOxide);
    const SNFunctionalGroupMatches oneAtom{SNFunctionalGroupMatch(1, 1, Set({4}))};
    const SNFunctionalGroupMatches group{SNFunctionalGroupMatch(1, 1, Set({1, 4}))};
    EXPECT_TRUE(amine->UseSpaceSeparator(oneAtom));
    EXPECT_FALSE(amine->UseSpaceSeparator(group));
    EXPECT_EQ(amine->GetParentSuffixName(amineOxide, oneAtom), "oxide");
    EXPECT_EQ(amine->GetParentSuffixName(amineOxide, group), "amine oxide");
    EXPECT_EQ(amine->GetParentSuffixName(amineOxide, {group[0], group[0]}), "amine dioxide");
    EXPECT_FALSE(MakeSyntax(baseTypeHeteroatomOxide)->UseSpaceSeparator(oneAtom));
    EXPECT_EQ(MakeSyntax(baseTypeHeteroatomOxide)->GetParentSuffixName(amineOxide, oneAtom), "oxide");

    auto nitrone = Smiles("CC=[N+](C)[O-]");
    SNNamedObject imine(*nitrone, nitrone.get(), nullptr);
    EXPECT_EQ(MakeSyntax(baseTypeImineOxide)->GetParentSuffixName(imine, {SNFunctionalGroupMatch(1, 1, Set({2, 4}))}),
              "imine oxide");

    // One =O and one -OH on phosphorus: phosphoryl; two =O or no single chalcogen: phosphoranyl.
    const SyntaxPtr phosphorane = MakeSyntax(baseTypePhosphorane);
    const SNFunctionalGroupMatches phosphorus{SNFunctionalGroupMatch(1, 0, Set({1}))};
    for (const auto& [smiles, word] : {std::pair<const char*, const char*>{"CP(=O)(O)C", "phosphoryl"},
                                       {"CP(=O)(C)C", "phosphoranyl"},
                                       {"CP(=O)(=O)C", "phosphoranyl"}}) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(phosphorane->GetSubstituentName(named, phosphorus), word) << smiles;
        EXPECT_EQ(phosphorane->GetParentSuffixName(named, phosphorus), "phosphorane") << smiles;
    }
    auto mol = Smiles("CCO");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(MakeSyntax(baseTypeIminium)->GetParentSuffixName(named, oneAtom), "iminium");
    EXPECT_EQ(MakeSyntax(baseTypeDiazonium)->GetParentSuffixName(named, oneAtom), "diazonium");
    EXPECT_EQ(MakeSyntax(baseTypeKetoneOxime)->GetSubstituentName(named, oneAtom), "hydroxyimino");
    EXPECT_EQ(MakeSyntax(baseTypeHydroxylAmine)->GetParentSuffixName(named, {SNFunctionalGroupMatch(1, 1, Set({2}))}),
              "hydroxylamine");
    // Kinds whose words are not written refuse rather than borrow a neighbour's; a chalcogen
    // imine without a chalcogen on a nitrogen has no centre to name.
    EXPECT_EQ(ThrownCode([&] { MakeSyntax(baseTypeChalcogenImine)->GetParentSuffixName(named, oneAtom); }), 1170);
    EXPECT_EQ(ThrownCode([&] { MakeSyntax(baseTypeCarboxylicAmide)->GetParentSuffixName(named, oneAtom); }), 1170);
}

// ---- Ranking ----

SNQueryMatch RankerMatch(int central, std::initializer_list<int> atoms)
{
    return SNQueryMatch(central, Set(atoms), vrSet(), {}, {}, {}, {});
}

TEST_F(SNSyntaxFactoryTest, AcidRankerCountsAndOrder)
{
    // Two alike carboxylic acids stay one group.
    auto diacid = Smiles("OC(=O)CCC(=O)O");
    const SyntaxPtr acid = MakeSyntax(baseTypeCarboxylicAcid);
    const auto alike = acid->GetRankedMatches(*diacid, {RankerMatch(1, {0, 2}), RankerMatch(5, {6, 7})});
    ASSERT_EQ(alike.size(), 1u);
    EXPECT_EQ(alike[0].size(), 2u);
    // A free acid before its ester, an acid before an amide-like arm.
    auto mixed = Smiles("OC(=O)CCC(=O)OC");
    const auto ranked = acid->GetRankedMatches(*mixed, {RankerMatch(5, {6, 7}), RankerMatch(1, {0, 2})});
    ASSERT_EQ(ranked.size(), 2u);
    EXPECT_EQ(ranked[0][0].firstAtom, 1);

    // No centre: a carbon match with no counts that cannot carry a suffix.
    const AcidRanker empty(*diacid, -1, Set({0}), nullptr, true);
    EXPECT_EQ(empty.centralElement, 6);
    EXPECT_EQ(empty.hydroxyChalcogens + empty.oxoChalcogens, 0);
    EXPECT_FALSE(empty.IsSuffix());

    // Nitric acid drawn with N+ and O-: the O- counts as an oxo oxygen.
    auto nitric = Smiles("O[N+](=O)[O-]");
    const AcidRanker nitrate(*nitric, 1, Set({0, 2, 3}), nullptr, true);
    EXPECT_EQ(nitrate.anionicChalcogens, 0);
    EXPECT_EQ(nitrate.oxoChalcogens, 2);
    EXPECT_EQ(nitrate.hydroxyChalcogens, 1);
    EXPECT_EQ(nitrate.oxygenCount, 3);

    // Disulfuric acid: the other sulfur is linked through an oxygen bridge.
    auto disulfuric = Smiles("OS(=O)(=O)OS(=O)(=O)O");
    const AcidRanker pyro(*disulfuric, 1, Set({0, 2, 3, 4, 6, 7, 8, 5}), nullptr, true);
    EXPECT_EQ(pyro.linkedCentralAtoms, Set({5}));
    EXPECT_EQ(pyro.oxygenBridges, 1);
    EXPECT_EQ(pyro.substitutedChalcogens, 1);

    // Halogens, pseudohalides, nitrogens.
    auto halides = Smiles("FC(=O)CC(Cl)=O");
    const AcidRanker fluoride(*halides, 1, Set({0, 2}), nullptr, true);
    const AcidRanker chloride(*halides, 4, Set({5, 6}), nullptr, true);
    EXPECT_EQ(fluoride.halogenWeight, 512);
    EXPECT_TRUE(fluoride < chloride);
    auto azide = Smiles("CC(=O)N=[N+]=[N-]");
    const AcidRanker acylAzide(*azide, 1, Set({2, 3, 4, 5}), nullptr, true);
    EXPECT_EQ(acylAzide.pseudohalides, 1);
    EXPECT_EQ(acylAzide.pseudohalideWeight, 262144);
    auto hydrazide = Smiles("CC(=O)NN");
    const AcidRanker hydrazino(*hydrazide, 1, Set({2, 3, 4}), nullptr, true);
    EXPECT_EQ(hydrazino.hydrazinoNitrogens, 1);
    EXPECT_EQ(hydrazino.aminoNitrogens, 0);
}

// ---- Acid stems and endings ----

struct AcidCase {
    const char* smiles;
    int kind;
    int central;
    std::initializer_list<int> atoms;
    const char* stem;
    const char* ending;
};

TEST_F(SNSyntaxFactoryTest, AcidNamesByCentralElement)
{
    const AcidCase cases[] = {
        {"CC(=O)O", 26, 1, {2, 3}, "", "ic"},
        {"CC(=O)[O-]", 2, 1, {2, 3}, "", "ate"},
        {"OC(=O)O", 31, 1, {0, 2, 3}, "carbon", "ic"},
        {"NC(=O)O", 31, 1, {0, 2, 3}, "carbam", "ic"},
        {"N#CO", 31, 1, {0, 2}, "cyan", "ic"},
        {"CS(=O)(=O)O", 30, 1, {2, 3, 4}, "sulfon", "ic"},
        {"CS(=O)(=O)[O-]", 5, 1, {2, 3, 4}, "sulfon", "ate"},
        {"CS(=O)O", 30, 1, {2, 3}, "sulfin", "ic"},
        {"CSO", 30, 1, {2}, "sulfen", "ic"},
        {"OS(=O)(=O)O", 30, 1, {0, 2, 3, 4}, "sulfur", "ic"},
        {"NS(=O)(=O)O", 30, 1, {0, 2, 3, 4}, "sulfam", "ic"},
        // An amino arm beside an imino nitrogen keeps "sulfur" before its infixes.
        {"NS(=O)(=N)O", 30, 1, {0, 2, 3, 4}, "sulfur", "ic"},
        {"O[Se](=O)(=O)O", 30, 1, {0, 2, 3, 4}, "selen", "ic"},
        {"OS(=O)O", 30, 1, {0, 2, 3}, "sulfur", "ous"},
        {"OS(=O)(=O)OS(=O)(=O)O", 30, 1, {0, 2, 3, 4, 5, 6, 7, 8}, "disulfur", "ic"},
        {"COS(=O)(=O)OS(=O)(=O)OC", 44, 2, {1, 3, 4, 5, 6, 7, 8, 9}, "disulfur", "ate"},
        {"OS(=O)(=O)S(=O)(=O)O", 30, 1, {0, 2, 3, 4, 5, 6, 7}, "dithion", "ic"},
        {"OP(=O)(O)OP(=O)(O)O", 33, 1, {0, 2, 3, 4, 5, 6, 7, 8}, "diphosphor", "ic"},
        {"CCOP(=O)(OCC)OP(=O)(OCC)OCC", 47, 3, {2, 4, 5, 8, 9, 10, 13, 14}, "diphosphor", "ate"},
        {"OP(=O)(O)OP(=O)(O)OP(=O)(O)O", 33, 1, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "triphosphor", "ic"},
        // A pseudohalide or a halogen on a carbon acid leaves its stem "carbon".
        {"N#CC(=O)O", 31, 2, {0, 1, 3, 4}, "carbon", "ic"},
        {"OCl", 29, 1, {0}, "hypochlor", "ous"},
        {"OCl=O", 29, 1, {0, 2}, "chlor", "ous"},
        {"OCl(=O)=O", 29, 1, {0, 2, 3}, "chlor", "ic"},
        {"OCl(=O)(=O)=O", 29, 1, {0, 2, 3, 4}, "perchlor", "ic"},
        // Iodine alone takes a row for five hydroxy arms beside its oxo oxygen.
        {"OI(O)(O)(O)(O)=O", 29, 1, {0, 2, 3, 4, 5, 6}, "orthoperiod", "ic"},
        {"O[N+](=O)[O-]", 32, 1, {0, 2, 3}, "nitr", "ic"},
        {"ON=O", 32, 1, {0, 2}, "nitr", "ous"},
        // The ester and anion classes of the nitrogen acids end in "ate" and "ite".
        {"CO[N+](=O)[O-]", 46, 2, {1, 3, 4}, "nitr", "ate"},
        {"CON=O", 46, 2, {1, 3}, "nitr", "ite"},
        {"[O-][N+](=O)[O-]", 8, 1, {0, 2, 3}, "nitr", "ate"},
        {"[O-]N=O", 8, 1, {0, 2}, "nitr", "ite"},
        {"CP(=O)(O)O", 33, 1, {2, 3, 4}, "phosphon", "ic"},
        {"OP(=O)(O)O", 33, 1, {0, 2, 3, 4}, "phosphor", "ic"},
        {"CP(C)(=O)O", 33, 1, {3, 4}, "phosphin", "ic"},
        {"CB(O)O", 37, 1, {2, 3}, "boron", "ic"},
        {"OB(O)O", 37, 1, {0, 2, 3}, "bor", "ic"},
        {"O[Si](O)(O)O", 36, 1, {0, 2, 3, 4}, "silic", "ic"},
        {"O[Cr](=O)(=O)O", 38, 1, {0, 2, 3, 4}, "chrom", "ic"},
        {"O[Mn](=O)(=O)=O", 38, 1, {0, 2, 3, 4}, "permangan", "ic"},
        {"O[Ti](=O)O", 38, 1, {0, 2, 3}, "titan", "ic"},
        {"O[Re](=O)(=O)=O", 38, 1, {0, 2, 3, 4}, "perrhen", "ic"},
    };
    for (const AcidCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SyntaxPtr syntax = MakeSyntax(c.kind);
        const auto* acid = dynamic_cast<const SNFGAcid*>(syntax.get());
        ASSERT_NE(acid, nullptr) << c.smiles;
        std::string stem = "x";
        std::string ending = "y";
        const std::string word =
            acid->GetAcidName(named, {SNFunctionalGroupMatch(c.central, -1, Set(c.atoms))}, stem, ending);
        EXPECT_EQ(stem, c.stem) << c.smiles;
        EXPECT_EQ(ending, c.ending) << c.smiles;
        EXPECT_EQ(word, stem + ending) << c.smiles;
    }
    // Patterns the table has no row for.
    const AcidCase refused[] = {
        {"C[Si](O)(O)C", 36, 1, {2, 3}, "1070", ""},
        {"O[Zn]O", 38, 1, {0, 2}, "1183", ""},
        // Four single bonds on a charged nitrogen: no nitrogen acid row.
        {"O[N+](O)(O)O", 32, 1, {0, 2, 3, 4}, "1183", ""},
        {"CS(O)(O)(O)C", 30, 1, {2, 3, 4}, "1183", ""},
        {"N#COCl", 72, 3, {2}, "1173", ""},
        // A metal bonded beyond the acid's own arms is an organometallic compound.
        {"C[Ti](=O)(O)O", 38, 1, {2, 3, 4}, "1039", ""},
        {"C[Re](=O)(=O)(=O)O", 38, 1, {2, 3, 4, 5}, "1039", ""},
        // Two ester groups beside two acid hydrogens: which centre holds which is not told.
        {"CCOP(=O)(O)OP(=O)(O)OCC", 47, 3, {2, 4, 5, 6, 7, 8, 9, 10}, "1213", ""},
    };
    for (const AcidCase& c : refused) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SyntaxPtr syntax = MakeSyntax(c.kind);
        const auto* acid = dynamic_cast<const SNFGAcid*>(syntax.get());
        std::string stem, ending;
        EXPECT_EQ(ThrownCode([&] {
                      acid->GetAcidName(named, {SNFunctionalGroupMatch(c.central, -1, Set(c.atoms))}, stem, ending);
                  }),
                  std::stoi(c.stem))
            << c.smiles;
    }
    // A polynuclear acid with a thio arm has no name here.
    auto thio = Smiles("OS(=O)(=O)OS(=O)(=S)O");
    SNNamedObject named(*thio, thio.get(), nullptr);
    const SyntaxPtr chalcogen = MakeSyntax(baseTypeChalcogenAcid);
    std::string stem, ending;
    EXPECT_EQ(ThrownCode([&] {
                  static_cast<const SNFGAcid*>(chalcogen.get())
                      ->GetAcidName(named, {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3, 4, 5, 6, 7, 8}))}, stem,
                                    ending);
              }),
              1211);
    // A group atom away from the centre must hang on one partner for its bond to be judged.
    auto ring = Smiles("C1OP(C)(=O)O1");
    SNNamedObject ringNamed(*ring, ring.get(), nullptr);
    const SyntaxPtr hetero = MakeSyntax(baseTypePhosphorusAcid);
    bool useYl = true;
    EXPECT_EQ(ThrownCode([&] {
                  static_cast<const SNFGAcid*>(hetero.get())
                      ->GetSubstituentRootName(ringNamed, {SNFunctionalGroupMatch(2, -1, Set({0, 1, 4, 5}))}, useYl);
              }),
              1187);
}

TEST_F(SNSyntaxFactoryTest, BridgeWordsAndFormsThatStayEmpty)
{
    static_assert(std::is_abstract_v<SNFGImineOrIminium>, "the imine family's base is never made");
    // An imine as the base of a substituent: "imino", and "azeno" as a bridge of a bridged
    // fused system.
    auto parentMol = Smiles("CC=NC");
    SNNamedObject parent(*parentMol, parentMol.get(), nullptr);
    auto nitrogen = Smiles("N");
    const SNNamedObjectSubstituent plain(&parent, *nitrogen, Set({0}), Set({1}), {-1, -1, 0, -1}, {}, {2}, {});
    const SNNamedObjectBridge bridge(nitrogen.get(), &parent, Set({0}), Set({1, 3}), {2}, {}, {-1, -1, 0, -1}, {}, 1,
                                     &parent.GetParentBaseChain());
    const SyntaxPtr imine = MakeSyntax(baseTypeImine);
    const SNFunctionalGroupMatches one{SNFunctionalGroupMatch(-1, -1, Set({0}))};
    EXPECT_EQ(imine->GetSubstituentBaseName(plain, one), "imino");
    EXPECT_EQ(imine->GetSubstituentBaseName(bridge, one), "azeno");

    // Hydroxylamines are named from their own parent word, never as a multiplied amine (the
    // amine's rule would give "diethylamine" here).
    auto hydroxylamine = Smiles("CCN(O)CC");
    const snkit::PrincipalGroupProbe diethyl(*hydroxylamine, Set({2, 3}), baseTypeHydroxylAmine,
                                             {SNFunctionalGroupMatch(2, -1, Set({2, 3}))});
    bool flag = true;
    EXPECT_EQ(
        MakeSyntax(baseTypeHydroxylAmine)->GetSymmetryName(diethyl, {SNFunctionalGroupMatch(2, -1, Set({2, 3}))}, flag),
        "");
    EXPECT_TRUE(flag);
    // Only an ion cites locants of its own.
    std::string locants = "kept";
    EXPECT_FALSE(MakeSyntax(baseTypeAmine)->GetFunctionalLocants(parent, locants));
    EXPECT_EQ(locants, "kept");
}

TEST_F(SNSyntaxFactoryTest, HeteroAcidSuffixesAndPrefixes)
{
    auto sulfonic = Smiles("CS(=O)(=O)O");
    SNNamedObject named(*sulfonic, sulfonic.get(), nullptr);
    const SNFunctionalGroupMatches sulfo{SNFunctionalGroupMatch(1, 0, Set({2, 3, 4}))};
    const snkit::PrincipalGroupProbe acid(*sulfonic, Set({0}), baseTypeChalcogenAcid, sulfo);
    const snkit::PrincipalGroupProbe anion(*sulfonic, Set({0}), baseTypeChalcogenAcidAnion, sulfo);
    EXPECT_EQ(MakeSyntax(baseTypeChalcogenAcid)->GetParentSuffixName(acid, sulfo), "sulfonic acid");
    EXPECT_EQ(MakeSyntax(baseTypeChalcogenAcid)->GetSubstituentName(named, sulfo), "sulfo");
    EXPECT_EQ(MakeSyntax(baseTypeChalcogenAcidAnion)->GetParentSuffixName(anion, sulfo), "sulfonate");
    EXPECT_EQ(MakeSyntax(baseTypeChalcogenAcidAnion)->GetSubstituentName(anion, sulfo), "sulfonato");

    auto phosphonic = Smiles("CP(=O)(O)O");
    SNNamedObject phosphorus(*phosphonic, phosphonic.get(), nullptr);
    const SNFunctionalGroupMatches phosphono{SNFunctionalGroupMatch(1, 0, Set({2, 3, 4}))};
    EXPECT_EQ(MakeSyntax(baseTypePhosphorusAcid)->GetParentSuffixName(phosphorus, phosphono), "phosphonic acid");
    EXPECT_EQ(MakeSyntax(baseTypePhosphorusAcid)->GetSubstituentName(phosphorus, phosphono), "phosphono");

    auto boronic = Smiles("CB(O)O");
    SNNamedObject boron(*boronic, boronic.get(), nullptr);
    const SNFunctionalGroupMatches borono{SNFunctionalGroupMatch(1, 0, Set({2, 3}))};
    EXPECT_EQ(MakeSyntax(baseTypeBoronAcid)->GetParentSuffixName(boron, borono), "boronic acid");
    EXPECT_EQ(MakeSyntax(baseTypeBoronAcid)->GetSubstituentName(boron, borono), "borono");
}

}  // namespace

// ---- Joining the acid words ----

namespace {

// An acid kind whose words are set by the test, so the joining rules can be seen on their own.
class SNWordsAcid : public SNFGAcid {
public:
    explicit SNWordsAcid(molecularBaseType kind)
        : SNFGAcid(kind, baseTypeNone)
    {
    }
    bool IsFunctionalAnalog(const vrMolecule&, const SNFunctionalGroupMatches&) const override { return true; }
    std::string GetAnalogPrefix(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return stem; }
    std::string GetAnalogInfix(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return infix; }
    std::string GetAnalogPositions(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return positions;
    }
    std::string GetReplacements(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return replacements;
    }
    std::string GetSuffixFirstWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return first;
    }
    std::string GetSuffixSecondWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return second;
    }
    std::string GetSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&,
                                       bool& useYl) const override
    {
        useYl = yl;
        return root;
    }
    std::string GetBaseSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return root;
    }

    std::string stem, infix, positions, replacements, first, second, root;
    bool yl = true;
};

struct JoinCase {
    const char* smiles;
    int central;
    std::initializer_list<int> atoms;
    const char* stem;
    const char* infix;
    const char* positions;
    const char* replacements;
    const char* first;
    const char* second;
    const char* suffix;
};

}  // namespace

TEST_F(SNSyntaxFactoryTest, AcidSuffixJoinsStemInfixAndWords)
{
    const JoinCase cases[] = {
        // A consonant stem takes "o" before the infix; the replacement word follows the stem.
        {"CS(=O)(=O)O", 1, {2, 3, 4}, "sulf", "peroxo", "", "on", "ic", "acid", "sulfonoperoxoic acid"},
        // Around chromium and silicon the infix leads and no replacement word is added.
        {"O[Cr](=O)(=O)O", 1, {0, 2, 3, 4}, "chrom", "peroxo", "", "on", "ic", "acid", "peroxochromic acid"},
        // A halogen centre: the infix leads only when the group holds no other atom of it.
        {"OCl(=O)(=O)=O", 1, {0, 2, 3, 4}, "perchlor", "peroxo", "", "", "ic", "acid", "peroxoperchloric acid"},
        {"ClCl(=O)(=O)=O", 1, {0, 2, 3, 4}, "perchlor", "peroxo", "", "", "ic", "acid", "perchloroperoxoic acid"},
        // A closing mark of the infix is written after the first word.
        {"CS(=O)(=O)O", 1, {2, 3, 4}, "sulf", "(thio)", "", "on", "ate", "", "sulfono(thioate)"},
        // Positions stand between the first and the second word.
        {"CP(=O)(O)O", 1, {2, 3, 4}, "phosph", "thio", "O", "on", "ic", "acid", "phosphonothioic O-acid"},
        // "carbo" and "carbono" before "yl" are carbonyl; "nitr" on a nitrogen of valence 3 nitrosyl.
        {"CC(=O)Cl", 1, {2, 3}, "carbo", "", "", "", "yl", "chloride", "carbonyl chloride"},
        {"CC(=O)Cl", 1, {2, 3}, "carbono", "", "", "", "yl", "chloride", "carbonyl chloride"},
        {"ON=O", 1, {0, 2}, "nitr", "", "", "", "yl", "chloride", "nitrosyl chloride"},
        {"O[N+](=O)[O-]", 1, {0, 2, 3}, "nitr", "", "", "", "yl", "chloride", "nitryl chloride"},
        // A cyano stem takes the infix in front.
        {"CC(=O)Cl", 1, {2, 3}, "cyan", "seleno", "", "", "ate", "", "selenocyanate"},
    };
    for (const JoinCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNWordsAcid acid(baseTypeHeteroAcid);
        acid.stem = c.stem;
        acid.infix = c.infix;
        acid.positions = c.positions;
        acid.replacements = c.replacements;
        acid.first = c.first;
        acid.second = c.second;
        EXPECT_EQ(acid.GetParentSuffixName(named, {SNFunctionalGroupMatch(c.central, -1, Set(c.atoms))}), c.suffix)
            << c.smiles << " " << c.stem << " " << c.infix;
    }
}

// The whole parent suffix of the carbon acid analogues and the polynuclear acids, from the acid
// words, the replacement infix and the class's endings.
TEST_F(SNSyntaxFactoryTest, SuffixesOfCarbonAcidAnaloguesAndPolynuclearAcids)
{
    const struct {
        const char* smiles;
        int kind;
        int central;
        std::initializer_list<int> atoms;
        const char* suffix;
    } cases[] = {
        {"N#CC(=O)O", 31, 2, {0, 1, 3, 4}, "carbonocyanidic acid"},
        {"N#CC(=O)OCC", 45, 2, {0, 1, 3, 4}, "carbonocyanidate"},
        {"N#CC(=O)[O-]", 6, 2, {0, 1, 3, 4}, "carbonocyanidate"},
        {"ClC(=O)O", 31, 1, {0, 2, 3}, "carbonochloridic acid"},
        {"ClC(=O)OCC", 45, 1, {0, 2, 3}, "carbonochloridate"},
        {"CCOP(=O)(OCC)OP(=O)(OCC)OCC", 47, 3, {2, 4, 5, 8, 9, 10, 13, 14}, "diphosphate"},
        {"OP(=O)(O)OP(=O)(O)OP(=O)(O)O", 47, 1, {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, "triphosphate"},
        {"OS(=O)(=O)OS(=O)(=O)O", 44, 1, {0, 2, 3, 4, 5, 6, 7, 8}, "disulfate"},
        {"OS(=O)(=O)S(=O)(=O)O", 44, 1, {0, 2, 3, 4, 5, 6, 7}, "dithionate"},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SyntaxPtr syntax = MakeSyntax(c.kind);
        const auto* acid = dynamic_cast<const SNFGAcid*>(syntax.get());
        ASSERT_NE(acid, nullptr) << c.smiles;
        EXPECT_EQ(acid->GetParentSuffixName(named, {SNFunctionalGroupMatch(c.central, -1, Set(c.atoms))}), c.suffix)
            << c.smiles << " " << c.kind;
    }
}

TEST_F(SNSyntaxFactoryTest, AcidPrefixAndBaseNameJoins)
{
    auto mol = Smiles("CC(=O)O");
    SNNamedObject named(*mol, mol.get(), nullptr);
    const SNFunctionalGroupMatches group{SNFunctionalGroupMatch(1, 0, Set({2, 3}))};
    SNWordsAcid acid(baseTypeHeteroAcid);
    const struct {
        const char* root;
        const char* infix;
        bool yl;
        const char* prefix;
    } prefixes[] = {
        {"carboxy", "peroxo", true, "carboperoxy"},
        {"carboxylato", "peroxo", true, "carboperoxylato"},
        {"carboxy", "", true, "carboxy"},
        {"carbam", "", true, "carbamoyl"},
        {"phosphon", "thio", true, "phosphonothioyl"},
        {"sulfo", "", false, "sulfo"},
        {"sulfon", "peroxo", false, "sulfonoperoxo"},
    };
    for (const auto& p : prefixes) {
        acid.root = p.root;
        acid.infix = p.infix;
        acid.yl = p.yl;
        EXPECT_EQ(acid.GetSubstituentName(named, group), p.prefix) << p.root << " " << p.infix;
    }
    // The base name: "carbo" before "yl " takes "n"; a consonant stem an "o" before a consonant.
    acid.infix = "";
    acid.stem = "carbo";
    acid.root = "yl ";
    EXPECT_EQ(acid.GetSubstituentBaseName(named, group), "carbonyl ");
    acid.stem = "sulf";
    acid.replacements = "on";
    acid.root = "yl";
    EXPECT_EQ(acid.GetSubstituentBaseName(named, group), "sulfonyl");
    acid.infix = "(thio)";
    EXPECT_EQ(acid.GetSubstituentBaseName(named, group), "sulfon(thioyl)");
}

TEST_F(SNSyntaxFactoryTest, GroupRecordWithoutMatches)
{
    SNFunctionalGroup group(baseTypeCarboxylicAcid, {});
    EXPECT_EQ(group.GetAtomCount(), 0);
    EXPECT_EQ(group.GetMemberAtoms().Size(), 0);
    EXPECT_FALSE(group.HasSubstituents());
    EXPECT_EQ(group.GetMultiplicitySubstituentAtomCount(), 0);
    EXPECT_FALSE(group.IsSubstituentAtom(0));
    EXPECT_EQ(group.GetSubstituentAtomsAsParentAtomNumbers().Count(), 0);
    // The record takes its kind's shared syntax object and its chain flag.
    EXPECT_EQ(group.GetSyntax(), StructName::Instance()->GetFunctionalGroupImpl(baseTypeCarboxylicAcid));
    EXPECT_TRUE(group.NameBaseChain());
    SNFunctionalGroup carbonic(baseTypeCarbonAcid, {});
    EXPECT_FALSE(carbonic.NameBaseChain());
}

// ---- Diazonium cations and alcoholate anions named by their syntax ----

namespace {

class SNChargedGroupNamesTest : public snkit::AssembledNames { };

}  // namespace

TEST_F(SNChargedGroupNamesTest, DiazoniumSuffixAndSalts)
{
    // The suffix joins the hydride's name without elision; several take "bis"; a halide follows
    // as the anion word.
    const snkit::NameCase cases[] = {
        {"c1ccc(cc1)[N+]#N", "benzenediazonium"},
        {"Cc1ccc(cc1)[N+]#N", "4-methylbenzenediazonium"},
        {"CC[N+]#N", "ethanediazonium"},
        {"c1ccc2ccccc2c1[N+]#N", "naphthalene-1-diazonium"},
        {"N#[N+]c1ccc(cc1)[N+]#N", "benzene-1,4-bis(diazonium)"},
        {"Nc1ccc(cc1)[N+]#N", "4-aminobenzenediazonium"},
        {"c1ccc(cc1)[N+]#N.[Cl-]", "benzenediazonium chloride"},
        {"c1ccc(cc1)[N+]#N.F[B-](F)(F)F", "benzenediazonium tetrafluoroborate"},
    };
    Expect(cases);
    ExpectReadBack({"c1ccc(cc1)[N+]#N", "Cc1ccc(cc1)[N+]#N", "N#[N+]c1ccc(cc1)[N+]#N", "c1ccncc1[N+]#N",
                    "c1ccc(cc1)[N+]#N.[Cl-]", "OC(=O)c1ccc(cc1)[N+]#N"});
}

TEST_F(SNSyntaxFactoryTest, OximeLocantsOfABridgingSubstituent)
{
    // A methylene joining three oxime oxygens: O, O' and O''.
    auto mol = Smiles("CC(C)=NOCON=C(C)C");
    SNNamedObject named(*mol, mol.get(), nullptr);
    auto link = Smiles("C");
    const SNNamedObjectSubstituent bridge(&named, *link, Set({0}), Set({4, 6, 9}), {}, {}, {5}, {});
    const SNNamedObjectSubstituent plain(&named, *link, Set({0}), Set({4}), {}, {}, {5}, {});
    const SyntaxPtr oxime = MakeSyntax(baseTypeKetoneOxime);
    std::map<int, SNLocant> locants;
    EXPECT_EQ(oxime->GetLocant(named, nullptr, {&bridge}, locants, false), "<i>O</i>,<i>O</i>',<i>O</i>''");
    EXPECT_EQ(oxime->GetLocant(named, nullptr, {&plain}, locants, false), "");
    EXPECT_EQ(oxime->GetLocant(named, nullptr, {}, locants, false), "");
    EXPECT_EQ(MakeSyntax(baseTypeKetone)->GetLocant(named, nullptr, {&bridge}, locants, false), "");
}

TEST_F(SNChargedGroupNamesTest, AlcoholateAnionsAndTheirSalts)
{
    // The anion is the principal group; several take "bis" as the syntax asks; metal salts
    // cite the cation first.
    const snkit::NameCase cases[] = {
        {"CC[O-]", "ethanolate"},
        {"CC(C)[O-]", "propan-2-olate"},
        {"[O-]CC[O-]", "ethane-1,2-bis(olate)"},
        {"CC(O)C[O-]", "2-hydroxypropan-1-olate"},
        {"Clc1ccc([O-])cc1", "4-chlorophenolate"},
        {"CC[O-].[Na+]", "sodium ethanolate"},
        {"CC(C)(C)[O-].[K+]", "potassium 2-methylpropan-2-olate"},
        {"[O-]c1ccccc1.[Na+]", "sodium phenolate"},
        {"OC(=O)c1ccccc1[O-].[Na+]", "sodium 2-carboxyphenolate"},
    };
    Expect(cases);
    ExpectReadBack(
        {"CC[O-]", "[O-]CC[O-]", "[O-]c1ccccc1", "CC[O-].[Na+]", "C[O-].C[O-].[Mg+2]", "OC(=O)c1ccccc1[O-].[Na+]"});
    // Thiolates from the alcoholate with oxygen for their sulfur.
    const snkit::NameCase thiolates[] = {
        {"CC[S-]", "ethanethiolate"},
        {"[S-]c1ccccc1.[Na+]", "sodium benzenethiolate"},
        {"CC(C)[S-].[K+]", "potassium propane-2-thiolate"},
        {"Nc1ccc([S-])cc1", "4-aminobenzene-1-thiolate"},
    };
    Expect(thiolates);
    ExpectReadBack({"CC[S-].[Na+]", "[S-]c1ccccc1", "Nc1ccc([S-])cc1"});
    // A carboxylate or nitro group beside it is no alcoholate of this road.
    EXPECT_EQ(Name("[O-]c1ccc(cc1)[N+](=O)[O-].[Na+]").rfind("%Failure%", 0), 0u);
}

TEST_F(SNChargedGroupNamesTest, AmineAndImineOxidesTakeTheirSyntaxWord)
{
    const snkit::NameCase cases[] = {
        {"CC[N+](C)(C)[O-]", "<i>N</i>,<i>N</i>-dimethylethanamine oxide"},
        {"CCCC[N+]([O-])=C", "<i>N</i>-butylmethanimine oxide"},
        {"CC(C)=[N+]([O-])C", "<i>N</i>-methylpropan-2-imine oxide"},
    };
    Expect(cases);
    ExpectReadBack({"CCCC[N+]([O-])=C", "CC(C)=[N+]([O-])C", "c1ccccc1C=[N+]([O-])C(C)(C)C"});
}
