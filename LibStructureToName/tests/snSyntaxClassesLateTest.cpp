// The words of the acid halide and pseudohalide classes, the aldehyde's prefix root, the chalcogen
// imine and hydroxylamine words and locants, the amide class word and the hetero ester root.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"

#include <memory>
#include <string>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

using LateSyntaxPtr = std::unique_ptr<SNFunctionalNameSyntax>;

const SNFGAcid& LateAcid(int kind)
{
    static std::map<int, LateSyntaxPtr> made;
    LateSyntaxPtr& p = made[kind];
    if (!p)
        p.reset(GetFunctionalGroupImplementation(molecularBaseType(kind)));
    return dynamic_cast<const SNFGAcid&>(*p);
}

class SNSyntaxClassesLateTest : public snkit::Engine { };

struct HalideWordCase {
    const char* smiles;
    SNFunctionalGroupMatches matches;
    int kind;
    const char* first;
    const char* second;
};

TEST_F(SNSyntaxClassesLateTest, HalideAndPseudohalideWords)
{
    const HalideWordCase cases[] = {
        // Three arms on the carbon: "yl"; the halogens by name, counted, in text order.
        {"CC(=O)Cl", {SNFunctionalGroupMatch(1, 0, Set({2, 3}))}, 53, "yl", "chloride"},
        {"O=C(Cl)Cl", {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3}))}, 53, "yl", "dichloride"},
        {"O=C(Br)Cl", {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3}))}, 53, "yl", "bromide chloride"},
        // Two matches: the first match's chlorine counts once per match.
        {"O=C(Cl)CC(=O)Cl",
         {SNFunctionalGroupMatch(1, 3, Set({0, 2})), SNFunctionalGroupMatch(4, 3, Set({5, 6}))},
         53,
         "yl",
         "dichloride"},
        // Two arms and no hydrogen: "ic"; with a hydrogen: "yl".
        {"ClC#N", {SNFunctionalGroupMatch(1, -1, Set({0, 2}))}, 53, "ic", "chloride"},
        {"O=CCl", {SNFunctionalGroupMatch(1, -1, Set({0, 2}))}, 53, "yl", "chloride"},
        // Pseudohalides: every match's arms read three atoms deep.
        {"CC(=O)N=[N+]=[N-]", {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4, 5}))}, 54, "yl", "azide"},
        {"CC(=O)C#N", {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4}))}, 54, "yl", "cyanide"},
        {"CC(=O)[N+]#[C-]", {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4}))}, 54, "yl", "isocyanide"},
        {"CC(=O)N=C=S", {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4, 5}))}, 54, "yl", "isothiocyanate"},
        {"N#CC(=O)CC(=O)N=C=O",
         {SNFunctionalGroupMatch(2, 4, Set({0, 1, 3})), SNFunctionalGroupMatch(5, 4, Set({6, 7, 8, 9}))},
         54,
         "yl",
         "cyanide isocyanate"},
        {"O=C(N=[N+]=[N-])N=[N+]=[N-]",
         {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3, 4, 5, 6, 7}))},
         54,
         "yl",
         "diazide"},
        // A nitrogen arm going on to an atom of another element counts nothing.
        {"CC(=O)N=C=[Si]", {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4, 5}))}, 54, "yl", ""},
        // A sulfonyl and a phosphoryl centre.
        {"O=S(=O)(N=[N+]=[N-])N=[N+]=[N-]",
         {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3, 4, 5, 6, 7, 8}))},
         56,
         "yl",
         "diazide"},
        {"CS(=O)(=O)Cl", {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4}))}, 55, "yl", "chloride"},
        {"O=P(Cl)(Cl)Cl", {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3, 4}))}, 61, "yl", "trichloride"},
        // Nitrosyl and nitryl halides.
        {"O=NCl", {SNFunctionalGroupMatch(1, -1, Set({0, 2}))}, 59, "osyl", "chloride"},
        {"O=[N+]([O-])Cl", {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3}))}, 59, "yl", "chloride"},
    };
    for (const HalideWordCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFGAcid& syntax = LateAcid(c.kind);
        EXPECT_EQ(syntax.GetSuffixFirstWord(named, c.matches), c.first) << c.smiles;
        EXPECT_EQ(syntax.GetSuffixSecondWord(named, c.matches), c.second) << c.smiles;
    }
    auto amine = Smiles("C[N+](C)(C)Cl");
    SNNamedObject quaternary(*amine, amine.get(), nullptr);
    EXPECT_EQ(
        ThrownCode([&] { LateAcid(59).GetSuffixFirstWord(quaternary, {SNFunctionalGroupMatch(1, -1, Set({4}))}); }),
        1183);
    EXPECT_EQ(LateAcid(54).GetSuffixSecondWord(quaternary, {}), "");
}

TEST_F(SNSyntaxClassesLateTest, HalideRootsAndReplacements)
{
    bool useYl = true;
    auto chloride = Smiles("O=C(Cl)Cl");
    SNNamedObject carbonyl(*chloride, chloride.get(), nullptr);
    const SNFunctionalGroupMatches group{SNFunctionalGroupMatch(1, -1, Set({0, 2, 3}))};
    EXPECT_EQ(LateAcid(53).GetSubstituentRootName(carbonyl, group, useYl), "chlorocarbon");
    EXPECT_TRUE(useYl);
    auto azide = Smiles("CC(=O)N=[N+]=[N-]");
    SNNamedObject acyl(*azide, azide.get(), nullptr);
    EXPECT_EQ(LateAcid(54).GetSubstituentRootName(acyl, {SNFunctionalGroupMatch(1, 0, Set({2, 3, 4, 5}))}, useYl), "");
    // A thiocarbonyl carbonic halide links its stem with "o"; the oxygen form takes none.
    auto thio = Smiles("S=C(Cl)Cl");
    SNNamedObject thiocarbonyl(*thio, thio.get(), nullptr);
    EXPECT_EQ(LateAcid(57).GetReplacements(thiocarbonyl, group), "o");
    EXPECT_EQ(LateAcid(57).GetReplacements(carbonyl, group), "");
    EXPECT_EQ(LateAcid(57).GetSuffixFirstWord(carbonyl, group), "ic");
}

TEST_F(SNSyntaxClassesLateTest, AldehydeRootOfItsPrefix)
{
    auto mol = Smiles("CCC=O");
    SNNamedObject root(*mol, mol.get(), nullptr);
    const SNFGAcid& aldehyde = LateAcid(baseTypeAldehyde);
    bool useYl = true;
    // Not a substituent: always formyl.
    EXPECT_EQ(aldehyde.GetSubstituentRootName(root, {SNFunctionalGroupMatch(2, 1, Set({3}))}, useYl), "form");
    // A formyl cut at its carbon: nothing beyond the group.
    auto formyl = Smiles("C=O");
    const SNNamedObjectSubstituent cho(&root, *formyl, Set({0}), Set({1}), {}, {}, {2, 3}, {});
    EXPECT_EQ(aldehyde.GetSubstituentRootName(cho, {SNFunctionalGroupMatch(0, 0, Set({1}))}, useYl), "form");
    // The carbon carries another atom of the part: carbonyl.
    auto acyl = Smiles("CC=O");
    const SNNamedObjectSubstituent link(&root, *acyl, Set({1}), Set({0}), {}, {}, {1, 2, 3}, {});
    EXPECT_EQ(aldehyde.GetSubstituentRootName(link, {SNFunctionalGroupMatch(1, 1, Set({2}))}, useYl), "carbon");
    // ... unless that atom is a labelled hydrogen.
    auto deuterio = Smiles("[2H]C=O");
    const SNNamedObjectSubstituent labelled(&root, *deuterio, Set({1}), Set({1}), {}, {}, {0, 2, 3}, {});
    EXPECT_EQ(aldehyde.GetSubstituentRootName(labelled, {SNFunctionalGroupMatch(1, 1, Set({2}))}, useYl), "form");
    // The attachment is not the aldehyde carbon.
    const SNNamedObjectSubstituent ethyl(&root, *acyl, Set({0}), Set({0}), {}, {}, {1, 2, 3}, {});
    EXPECT_EQ(aldehyde.GetSubstituentRootName(ethyl, {SNFunctionalGroupMatch(1, 0, Set({2}))}, useYl), "form");
}

TEST_F(SNSyntaxClassesLateTest, ChalcogenImineWords)
{
    LateSyntaxPtr imine(GetFunctionalGroupImplementation(baseTypeChalcogenImine));
    struct Case {
        const char* smiles;
        std::initializer_list<int> members;
        const char* prefix;
        const char* suffix;
    } cases[] = {
        {"CS(=O)=N", {1, 2, 3}, "sulfinylimino", "sulfinylimine"},
        {"CS(=O)=[N-]", {1, 2, 3}, "sulfinylimino", "sulfinyliminide"},
        {"CS(=O)=[NH2+]", {1, 2, 3}, "sulfinylimino", "sulfinyliminium"},
        // The first chalcogen is bound to no nitrogen: the second is the centre.
        {"O=[Se](C)=N", {0, 1, 3}, "seleninylimino", "seleninylimine"},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(1, 0, Set(c.members))};
        EXPECT_EQ(imine->GetSubstituentName(named, matches), c.prefix) << c.smiles;
        EXPECT_EQ(imine->GetSubstituentBaseName(named, matches), c.prefix) << c.smiles;
        EXPECT_EQ(imine->GetParentSuffixName(named, matches), c.suffix) << c.smiles;
    }
    auto charged = Smiles("CS(=O)(=[N-])[N-]C");
    SNNamedObject twice(*charged, charged.get(), nullptr);
    EXPECT_EQ(ThrownCode([&] {
                  imine->GetParentSuffixName(twice, {SNFunctionalGroupMatch(1, 0, Set({1, 2, 3, 4}))});
              }),
              1013);
}

TEST_F(SNSyntaxClassesLateTest, HydroxylamineSuffixAndLocants)
{
    LateSyntaxPtr amine(GetFunctionalGroupImplementation(baseTypeHydroxylAmine));
    LateSyntaxPtr ammonium(GetFunctionalGroupImplementation(baseTypeHydroxylAmmonium));
    auto oxygen = Smiles("CNOC");
    SNNamedObject named(*oxygen, oxygen.get(), nullptr);
    const SNFunctionalGroupMatches group{SNFunctionalGroupMatch(1, -1, Set({1, 2}))};
    EXPECT_EQ(amine->GetParentSuffixName(named, group), "hydroxylamine");
    auto sulfur = Smiles("CNSC");
    SNNamedObject thio(*sulfur, sulfur.get(), nullptr);
    EXPECT_EQ(amine->GetParentSuffixName(thio, group), "thiohydroxylamine");
    EXPECT_EQ(ammonium->GetParentSuffixName(thio, group), "thiohydroxylammonium");

    auto carbon = Smiles("C");
    const SNNamedObjectSubstituent onOxygen(&named, *carbon, Set({0}), Set({2}), {}, {}, {3}, {});
    const SNNamedObjectSubstituent onNitrogen(&named, *carbon, Set({0}), Set({1}), {}, {}, {0}, {});
    std::map<int, SNLocant> locants;
    EXPECT_EQ(amine->GetLocant(named, nullptr, {&onOxygen, &onNitrogen}, locants, false), "<i>N</i>,<i>O</i>");
    EXPECT_EQ(amine->GetLocant(named, nullptr, {&onNitrogen, &onNitrogen}, locants, false), "<i>N</i>,<i>N</i>");
    EXPECT_EQ(amine->GetLocant(named, nullptr, {}, locants, false), "");
}

TEST_F(SNSyntaxClassesLateTest, AmideClassWordAndEsterRoot)
{
    const struct {
        const char* smiles;
        int central;
        std::initializer_list<int> members;
        const char* word;
    } cases[] = {
        {"CC(=O)N", 1, {2, 3}, "amide"},
        {"CC(N)(N)=O", 1, {2, 3, 4}, "diamide"},
        {"CC(=O)NN", 1, {2, 3, 4}, "hydrazide"},
        {"NNC(=O)NN", 2, {0, 1, 3, 4, 5}, "dihydrazide"},
        // An amino arm beside a hydrazino arm: the amide word wins.
        {"NC(=O)NN", 1, {0, 2, 3, 4}, "amide"},
        // An imino nitrogen is no amide arm.
        {"CC(=N)O", 1, {2, 3}, "amide"},
    };
    const auto* amide = dynamic_cast<const SNFGAmide*>(&LateAcid(baseTypeCarboxylicAmide));
    ASSERT_NE(amide, nullptr);
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(c.central, -1, Set(c.members))};
        EXPECT_EQ(ThrownCode([&] { amide->GetClassWord(named, matches); }), 1170) << c.smiles;
        named.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(baseTypeCarboxylicAmide, matches));
        // The word reads the principal group, whatever matches it is given.
        EXPECT_EQ(amide->GetClassWord(named, {}), c.word) << c.smiles;
        named.GetParentBaseChain().ClearPrincipalGroup();
    }
    // The base root: amido on an amide or amidine centre, hydrazido on a hydrazide, 1199 for
    // two nitrogens apart on a carbonyl.
    const struct {
        const char* smiles;
        int central;
        std::initializer_list<int> members;
        const char* root;
        // After a retained stem: the analogue infix leads ("acetimidamido").
        const char* suffix;
    } roots[] = {
        {"CC(=O)N", 1, {2, 3}, "amido", "amido"},
        {"CC(=N)N", 1, {2, 3}, "amido", "imidamido"},
        {"CC(=O)NN", 1, {2, 3, 4}, "hydrazido", "hydrazido"},
        {"NC(=O)N", 1, {0, 2, 3}, nullptr, nullptr},
    };
    for (const auto& r : roots) {
        auto mol = Smiles(r.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(r.central, -1, Set(r.members))};
        named.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(baseTypeCarboxylicAmide, matches));
        if (r.root) {
            EXPECT_EQ(amide->GetBaseSubstituentRootName(named, {}), r.root) << r.smiles;
            EXPECT_EQ(amide->GetTrivialNameAsSubstituentSuffix(named, "acet"), r.suffix) << r.smiles;
        } else {
            EXPECT_EQ(ThrownCode([&] { amide->GetBaseSubstituentRootName(named, {}); }), 1199) << r.smiles;
        }
        named.GetParentBaseChain().ClearPrincipalGroup();
    }
    // The suffix words: the class word replaces the ending on carbon and chalcogen centres and
    // follows it on the others; a carbon amide is "carbonic diamide" unless its centre is
    // triply bonded.
    const struct {
        const char* smiles;
        int kind;
        int central;
        std::initializer_list<int> members;
        const char* first;
        const char* second;
    } words[] = {
        {"c1ccccc1C(=O)N", 74, 6, {7, 8}, "amide", ""},
        {"CS(=O)(=O)N", 75, 1, {2, 3, 4}, "amide", ""},
        {"CP(=O)(N)N", 78, 1, {2, 3, 4}, "ic", "diamide"},
        {"NC(N)=O", 76, 1, {0, 2, 3}, "ic", "diamide"},
        {"N#CN", 76, 1, {0, 2}, "amide", ""},
    };
    for (const auto& w : words) {
        auto mol = Smiles(w.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(w.central, -1, Set(w.members))};
        named.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(molecularBaseType(w.kind), matches));
        EXPECT_EQ(LateAcid(w.kind).GetSuffixFirstWord(named, matches), w.first) << w.smiles;
        EXPECT_EQ(LateAcid(w.kind).GetSuffixSecondWord(named, matches), w.second) << w.smiles;
        named.GetParentBaseChain().ClearPrincipalGroup();
    }
    auto mol = Smiles("COP(=O)(OC)OC");
    SNNamedObject named(*mol, mol.get(), nullptr);
    EXPECT_EQ(LateAcid(baseTypePhosphorusEster).GetBaseSubstituentRootName(named, {}), "yl");
    for (int kind : {43, 45, 46, 48, 6, 9})
        EXPECT_EQ(ThrownCode([&] { LateAcid(kind).GetBaseSubstituentRootName(named, {}); }), 1177) << kind;
}

// ---- Retained carbon-centred amide parents ----

struct AmideParentCase {
    const char* smiles;
    int central;
    std::initializer_list<int> members;
    const char* principal;
    const char* substituent;
    // Atom and locant pairs the parent fixes; the other numbered atoms carry none.
    std::initializer_list<std::pair<int, int>> locants;
};

TEST_F(SNSyntaxClassesLateTest, AmideTrivialParents)
{
    const AmideParentCase cases[] = {
        {"NC(N)=O", 1, {0, 2, 3}, "urea", "ureido", {{1, 2}}},
        {"NC(=N)O", 1, {0, 2, 3}, "isourea", "isoureido", {{3, 2}}},
        {"NC(N)=[OH+]", 1, {0, 2, 3}, "uronium", "uronio", {{3, 2}}},
        {"NC(N)=S", 1, {0, 2, 3}, "thiourea", "thioureido", {{1, 2}}},
        {"NC(=N)S", 1, {0, 2, 3}, "isothiourea", "isothioureido", {{3, 2}}},
        {"NC(N)=N", 1, {0, 2, 3}, "guanidine", "guanidino", {{3, 2}}},
        {"NNC(N)=O", 2, {0, 1, 3, 4}, "semicarbazide", "semicarbazido", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"NNC(=N)O", 2, {0, 1, 3, 4}, "isosemicarbazide", "isosemicarbazido", {{0, 1}, {1, 2}, {2, 3}, {3, 4}}},
        {"N=NC=NN", 2, {0, 1, 2, 3, 4}, "formazan", "formazano", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
        {"NNC(=O)NN", 2, {0, 1, 3, 4, 5}, "carbonohydrazide", "carbonohydrazido", {{2, 3}}},
        {"NNC(=S)NN", 2, {0, 1, 3, 4, 5}, "thiocarbonohydrazide", "thiocarbonohydrazido", {{2, 3}}},
        {"N=NC(=O)NN", 2, {0, 1, 3, 4, 5}, "carbazone", "carbazono", {{0, 5}, {1, 4}, {2, 3}, {4, 2}, {5, 1}}},
        {"N=NC(=[Se])NN",
         2,
         {0, 1, 3, 4, 5},
         "selenocarbazone",
         "selenocarbazono",
         {{0, 5}, {1, 4}, {2, 3}, {4, 2}, {5, 1}}},
        {"N=NC(=O)N=N", 2, {0, 1, 3, 4, 5}, "carbodiazone", "carbodiazono", {{2, 3}}},
    };
    const auto& amide = dynamic_cast<const SNFGAmide&>(LateAcid(baseTypeCarbonAmide));
    for (const AmideParentCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(c.central, -1, Set(c.members))};
        bool nameBaseChain = true;
        SNFixedLocants* fixed = nullptr;
        // No principal group on the parent: the prefix word.
        EXPECT_EQ(amide.GetAmideTrivialName(named, matches, nameBaseChain, &fixed), c.substituent) << c.smiles;
        EXPECT_FALSE(nameBaseChain);
        ASSERT_NE(fixed, nullptr) << c.smiles;
        std::unique_ptr<SNFixedLocants> owned(fixed);
        std::map<int, std::string> got;
        for (const auto& [atom, locant] : fixed->GetFixedAtomLocants())
            got[atom] = locant.Get();
        std::map<int, std::string> want;
        for (const auto& [atom, locant] : c.locants)
            want[atom] = std::to_string(locant);
        EXPECT_EQ(got, want) << c.smiles;
        named.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(baseTypeCarbonAmide, matches));
        EXPECT_EQ(amide.GetTrivialName(named, matches, nameBaseChain), c.principal) << c.smiles;
        named.GetParentBaseChain().ClearPrincipalGroup();
    }
    // Guanidine cations: one charge is guanidinium; a negative charge, or two, refuse.
    for (const auto& [smiles, code] :
         {std::pair<const char*, int>{"NC(N)=[NH2+]", -1}, {"NC(N)=[N-]", 1013}, {"[NH3+]C(N)=[NH2+]", 1013}}) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(1, -1, Set({0, 2, 3}))};
        named.GetParentBaseChain().AddPrincipalGroup(new SNFunctionalGroup(baseTypeGuanidinium, matches));
        bool nameBaseChain = true;
        EXPECT_EQ(ThrownCode([&] { amide.GetTrivialName(named, matches, nameBaseChain); }), code) << smiles;
        if (code == -1) {
            EXPECT_EQ(amide.GetTrivialName(named, matches, nameBaseChain), "guanidinium");
        }
        named.GetParentBaseChain().ClearPrincipalGroup();
    }
    // A centre other than carbon has no retained parent and no fallback.
    auto phosphoric = Smiles("NP(N)(N)=O");
    SNNamedObject named(*phosphoric, phosphoric.get(), nullptr);
    bool nameBaseChain = true;
    EXPECT_EQ(amide.GetTrivialName(named, {SNFunctionalGroupMatch(1, -1, Set({0, 2, 3, 4}))}, nameBaseChain), "");
    EXPECT_TRUE(nameBaseChain);
    EXPECT_FALSE(amide.NameBaseGroupAsSubstituent(named));
}

TEST_F(SNSyntaxClassesLateTest, NitrileTrivialNames)
{
    const SNFGAcid& nitrile = LateAcid(baseTypeCarboxylicNitrile);
    const SNFunctionalGroupMatches group{SNFunctionalGroupMatch(0, 0, Set({1}))};
    for (const auto& [smiles, word] :
         {std::pair<const char*, const char*>{"C#N", "hydrogen cyanide"}, {"[C-]#N", "cyanide"}}) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        bool nameBaseChain = true;
        EXPECT_EQ(nitrile.GetTrivialName(named, group, nameBaseChain), word) << smiles;
        EXPECT_FALSE(nameBaseChain);
    }
    auto cation = Smiles("[C+]#N");
    SNNamedObject named(*cation, cation.get(), nullptr);
    bool nameBaseChain = true;
    EXPECT_EQ(ThrownCode([&] { nitrile.GetTrivialName(named, group, nameBaseChain); }), 1013);
}

// ---- Where the ester groups sit ----

// A molecule named on the given atoms as its parent, with an ester group of the given kind as
// its principal group.
class SNLateEsterParent : public SNNamedObject {
public:
    SNLateEsterParent(const vrMolecule& mol, vrSet parentAtoms, molecularBaseType kind, SNFunctionalGroupMatches group)
        : SNNamedObject(mol, &mol, nullptr)
        , m_parentAtoms(std::move(parentAtoms))
        , m_kind(kind)
        , m_group(std::move(group))
    {
    }

protected:
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = MakeParentHydride(this, m_parentAtoms, baseTypeNone);
        parent->AddPrincipalGroup(new SNFunctionalGroup(m_kind, m_group));
        return parent;
    }

private:
    vrSet m_parentAtoms;
    molecularBaseType m_kind;
    SNFunctionalGroupMatches m_group;
};

class SNSyntaxEsterLocantsLateTest : public snkit::AssembledNames { };

TEST_F(SNSyntaxEsterLocantsLateTest, EsterGroupLocants)
{
    // The locant of every ester group the parent's group carries, asked of the syntax of a kind.
    auto locant = [](SNLateEsterParent& named, int kind) {
        named.Initialize();
        const SNParentHydride& parent = named.GetParentBaseChain();
        const auto* group = dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup());
        group->FindSubstituents(parent);
        std::vector<const SNNamedObjectSubstituent*> cited;
        for (const SNParentSubstituent* substituent : group->GetSubstituents())
            cited.push_back(dynamic_cast<const SNNamedObjectSubstituent*>(substituent));
        std::map<int, SNLocant> locants;
        return LateAcid(kind).GetLocant(named, group, cited, locants, false);
    };
    // A thioester: the chalcogens differ, so the letter says which carries the methyl.
    auto thio = Smiles("CC(=O)SC");
    SNLateEsterParent thioester(*thio, Set({0, 1}), baseTypeCarboxylicEster,
                                {SNFunctionalGroupMatch(1, 1, Set({2, 3}))});
    EXPECT_EQ(locant(thioester, baseTypeCarboxylicEster), "<i>S</i>");
    auto oxo = Smiles("CC(=S)OC");
    SNLateEsterParent onOxygen(*oxo, Set({0, 1}), baseTypeCarboxylicEster, {SNFunctionalGroupMatch(1, 1, Set({2, 3}))});
    EXPECT_EQ(locant(onOxygen, baseTypeCarboxylicEster), "<i>O</i>");
    // One kind of group, one on each acid group: nothing to cite; two kinds likewise.
    auto diethyl = Smiles("CCOC(=O)CCC(=O)OCC");
    const SNFunctionalGroupMatches diacid{SNFunctionalGroupMatch(3, 3, Set({2, 4})),
                                          SNFunctionalGroupMatch(7, 7, Set({8, 9}))};
    SNLateEsterParent butanedioate(*diethyl, Set({3, 5, 6, 7}), baseTypeCarboxylicEster, diacid);
    EXPECT_EQ(locant(butanedioate, baseTypeCarboxylicEster), "");
    auto mixedAlkyls = Smiles("COC(=O)CCC(=O)OCC");
    SNLateEsterParent ethylMethyl(
        *mixedAlkyls, Set({2, 4, 5, 6}), baseTypeCarboxylicEster,
        {SNFunctionalGroupMatch(2, 2, Set({1, 3})), SNFunctionalGroupMatch(6, 6, Set({7, 8}))});
    EXPECT_EQ(locant(ethylMethyl, baseTypeCarboxylicEster), "");
    // The carbon ester's words cite only for a mixed analogue.
    SNLateEsterParent thioAgain(*thio, Set({0, 1}), baseTypeCarboxylicEster,
                                {SNFunctionalGroupMatch(1, 1, Set({2, 3}))});
    EXPECT_EQ(locant(thioAgain, baseTypeCarbonEster), "<i>S</i>");
    SNLateEsterParent plain(*diethyl, Set({3, 5, 6, 7}), baseTypeCarboxylicEster, diacid);
    EXPECT_EQ(locant(plain, baseTypeCarbonEster), "");
    std::map<int, SNLocant> none;
    EXPECT_EQ(LateAcid(baseTypeCarboxylicEster).GetLocant(thioester, nullptr, {}, none, false), "");
}

// ---- Retained acid names ----

class SNSyntaxAcidNamesLateTest : public snkit::AssembledNames { };

TEST_F(SNSyntaxAcidNamesLateTest, AcidTrivialNameRefusesThiolAndPeroxyCentres)
{
    const SNFGAcid& acid = LateAcid(baseTypeCarboxylicAcid);
    const struct {
        const char* smiles;
        std::initializer_list<int> members;
        const char* name;
    } cases[] = {
        {"CC(=O)O", {2, 3}, "acetic acid"},
        // A thiol sulfur, a peroxy chain or an O-S link on the centre: not the retained acid.
        {"CC(=O)S", {2, 3}, ""},
        {"CC(=O)OO", {2, 3, 4}, ""},
        {"CC(=O)OS", {2, 3, 4}, ""},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        const SNFunctionalGroupMatches matches{SNFunctionalGroupMatch(1, 1, Set(c.members))};
        SNLateEsterParent named(*mol, Set({0, 1}), baseTypeCarboxylicAcid, matches);
        named.Initialize();
        bool nameBaseChain = true;
        EXPECT_EQ(acid.GetTrivialName(named, matches, nameBaseChain), c.name) << c.smiles;
        EXPECT_EQ(nameBaseChain, std::string(c.name).empty()) << c.smiles;
    }
}

}  // namespace
