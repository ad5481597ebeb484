// Phosphorus and arsenic acid groups under a senior carboxylic acid or ester, named by the general
// assembly: the acid syntax gives each group's word ("phosphono", "arsono", "...phosphoryl",
// "...phosphorothioyl") and the prefix takes its place among the others.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_principalGroup.h"

#include <memory>

namespace {

class SNHeteroAcidPrefixArmsTest : public snkit::Engine { };

// Which centres the assembly takes as prefixes: an open-chain centre with one oxo or thioxo atom
// and hydroxy, alkoxy, alkylsulfanyl, amino or carbon arms, beside a free carboxylic acid (any such
// group) or a carboxylic ester (ester groups only, which it outranks). The centre is atom 0.
TEST_F(SNHeteroAcidPrefixArmsTest, CentresTheAssemblyTakesAsPrefixes)
{
    const struct {
        const char* smiles;
        int arms;  // 0: not a prefix
    } cases[] = {
        {"P(=O)(O)(O)CCC(=O)O", 3},
        {"P(=O)(OCC)(OCC)CCC(=O)OC", 3},
        {"P(=S)(OC)(OC)SC(CC(=O)OCC)C(=O)OCC", 4},
        {"P(=O)(C)(O)CCC(=O)O", 2},
        {"[As](=O)(O)(O)c1ccc(C(=O)O)cc1", 3},
        // Amide nitrogens with carbon groups are arms too; one on an acyl carbon or on a nitrogen is not.
        {"P(=O)(N)(O)CCC(=O)O", 3},
        {"P(=O)(N(C)C)(N(C)C)Oc1ccc(C(=O)O)cc1", 4},
        {"P(=O)(N(C)C)(N(C)C)OCC(=O)OC", 4},
        {"P(=O)(NC(C)=O)(O)CCC(=O)O", 0},
        // So is a hydrazide nitrogen whose second nitrogen holds carbon or ylidene groups only.
        {"P(=O)(NN)(O)CCC(=O)O", 3},
        {"P(=O)(NN=C(C)C)(OCCC(=O)O)OCCC(=O)O", 4},
        {"P(=O)(NNC(C)=O)(O)CCC(=O)O", 0},
        // A phosphorus amide ranks below a carboxamide; an amide ester does not.
        {"P(=O)(N(C)C)(N(C)C)c1ccc(C(N)=O)cc1", 3},
        {"P(=O)(N(C)C)(C)CCC(N)=O", 2},
        {"P(=O)(N(C)C)(OC)CCC(N)=O", 0},
        // A ring's own C=N beside the ester oxygen makes no acyl group.
        {"P(=O)(OC)(OC)Oc1cccc(C(=O)O)n1", 4},
        // A free acid group outranks a carboxylic ester; an ester group an amide or acid halide.
        {"P(=O)(O)(O)CCC(=O)OC", 0},
        {"P(=O)(OCC)(OCC)CCC(N)=O", 0},
        {"P(=O)(OCC)(OCC)CCC(Cl)=O", 0},
        // A lactone is a ring parent, no carboxylic ester.
        {"P(=O)(OCC)(OCC)CC1CCOC1=O", 0},
        // A halogen on the centre, the acid's halide, is a "chloro" arm.
        {"P(=O)(Cl)(O)CCC(=O)O", 3},
        {"P(=O)(Cl)(OCC)OCCC(=O)OC", 4},
        // An acyl group on the centre or an ester oxygen, a hydrogen on the centre, a ring centre and a charged arm
        // are other classes.
        {"P(=O)(O)(O)C(=O)CC(=O)O", 0},
        {"P(=O)(O)(OC(C)=O)CCC(=O)O", 0},
        {"P(=O)(O)CCC(=O)O", 0},
        {"P1(=O)(O)CCC(C(=O)O)C1", 0},
        {"P(=O)([O-])(O)CCC(=O)O", 0},
        // Antimony's "stibono" our reader does not read.
        {"[Sb](=O)(O)(O)c1ccc(C(=O)O)cc1", 0},
        // A phosphite and its like, three arms without an oxo group.
        {"P(OC)(OC)OCCC(=O)O", 3},
        {"P(O)(OCCC(=O)O)OCCC(=O)O", 3},
        {"P(C)(OC)c1ccc(C(=O)O)cc1", 1},
        {"P(C)(C)CCC(=O)O", 0},
    };
    for (const auto& c : cases) {
        const auto mol = snkit::Smiles(c.smiles);
        EXPECT_EQ(SNHeteroAcidPrefixArms(*mol, 0).Count(), c.arms) << c.smiles;
    }
}

// The acyl roots the prefixes are built on: a match of the oxo or thioxo atom alone gives the
// root with "yl"; a single-bonded arm in the match clears "yl" and takes the "o" root, which
// phosphorus has only for its "phosphor" and "phosphon" stems (error 1204 for "phosphin").
TEST_F(SNHeteroAcidPrefixArmsTest, AcylRootsOfTheAcidSyntax)
{
    const struct {
        const char* smiles;
        std::initializer_list<int> group;  // the centre is atom 1
        int kind;
        const char* word;  // empty: error 1204
    } cases[] = {
        {"CP(=O)(OC)OC", {2}, baseTypePhosphorusAcid, "phosphoryl"},
        {"CP(=S)(OC)OC", {2}, baseTypePhosphorusAcid, "phosphorothioyl"},
        {"C[As](=O)(O)O", {2, 3, 4}, baseTypeArsenicAcid, "arsono"},
        {"CP(O)C", {2}, baseTypePhosphorusAcid, ""},
    };
    for (const auto& c : cases) {
        const auto mol = snkit::Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const std::unique_ptr<SNFunctionalNameSyntax> syntax(
            GetFunctionalGroupImplementation(molecularBaseType(c.kind)));
        const SNFunctionalGroupMatches match{SNFunctionalGroupMatch(1, -1, snkit::Set(c.group))};
        if (*c.word)
            EXPECT_EQ(syntax->GetSubstituentName(named, match), c.word) << c.smiles;
        else
            EXPECT_EQ(snkit::ThrownCode([&] { syntax->GetSubstituentName(named, match); }), 1204) << c.smiles;
    }
}

class SNHeteroAcidPrefixesTest : public snkit::AssembledNames { };

// The groups' words come from the acid syntax: the bare acid group keeps its hydroxy groups
// ("phosphono", "arsono"), any other keeps only its oxo atom, the other arms its own prefixes in
// alphanumerical order ("ethoxy(methyl)phosphoryl").
TEST_F(SNHeteroAcidPrefixesTest, WordsOfTheAcidSyntax)
{
    const snkit::NameCase cases[] = {
        {"O=[As](O)(O)c1ccc(C(=O)O)cc1", "4-arsonobenzoic acid"},
        {"CCOP(=O)(CC)CCC(=O)O", "3-(ethoxy(ethyl)phosphoryl)propanoic acid"},
        {"CCOP(=O)(OC)CCC(=O)O", "3-(ethoxy(methoxy)phosphoryl)propanoic acid"},
        {"CCSP(=O)(OCC)CCC(=O)O", "3-(ethoxy(ethylsulfanyl)phosphoryl)propanoic acid"},
        {"OP(=S)(O)CCC(=O)O", "3-(dihydroxyphosphorothioyl)propanoic acid"},
        {"OC(=O)CCCCOP(=O)(OCC)OCC", "5-((diethoxyphosphoryl)oxy)pentanoic acid"},
        {"OC(=O)c1ccc(CP(=O)(OCC)OCC)cc1", "4-((diethoxyphosphoryl)methyl)benzoic acid"},
    };
    ExpectNamesReadBack(cases);
}

// Unlike phosphorus groups on one parent, and prefixes whose words sort between a group's word
// and another's: the assembly orders them all.
TEST_F(SNHeteroAcidPrefixesTest, PrefixesInTheirOrder)
{
    const snkit::NameCase cases[] = {
        {"OC(=O)C(CP(=O)(O)O)COP(=O)(O)O", "3-phosphono-2-((phosphonooxy)methyl)propanoic acid"},
        {"OP(=O)(O)CC(CC)C(=O)O", "2-(phosphonomethyl)butanoic acid"},
        {"CCOP(=O)(OCC)CC(O)C(=O)OC", "methyl 3-(diethoxyphosphoryl)-2-hydroxypropanoate"},
        {"O=C(O)C(O)(OP(=O)(O)O)C(O)C(O)C(O)CO", "2,3,4,5,6-pentahydroxy-2-(phosphonooxy)hexanoic acid"},
        {"O=C(O)CCOP(OCCC(=O)O)OCCC(=O)O", "3-((bis(2-carboxyethoxy)phosphanyl)oxy)propanoic acid"},
        {"CCOC(=O)CCOP(OC)OC", "ethyl 3-((dimethoxyphosphanyl)oxy)propanoate"},
    };
    ExpectNamesReadBack(cases);
}

// A configuration at the group's centre (a phosphinate ester's phosphorus) stands before its word;
// the acid's P(=O)OH centre has none.
TEST_F(SNHeteroAcidPrefixesTest, ConfigurationOfTheGroupsCentre)
{
    const snkit::NameCase cases[] = {
        {"CO[P@@](C)(=O)[C@H](NC(=O)OCc1ccccc1)c1ccccc1",
         "benzyl ((<i>S</i>)-((<i>R</i>)-methoxy(methyl)phosphoryl)(phenyl)methyl)carbamate"},
        {"CO[P@](C)(=O)[C@@H](NC(=O)OCc1ccccc1)c1ccccc1",
         "benzyl ((<i>R</i>)-((<i>S</i>)-methoxy(methyl)phosphoryl)(phenyl)methyl)carbamate"},
        {"CC(=O)[C@@H](CCCCCC(=O)O)C[P@](C)(=O)O",
         "(<i>R</i>)-7-((hydroxy(methyl)phosphoryl)methyl)-8-oxononanoic acid"},
        // Beside another centre of the parent the group's word cites its own.
        {"N[C@@H](CC[P@](C)(=O)OC)C(=O)O", "(<i>S</i>)-2-amino-4-((<i>R</i>)-methoxy(methyl)phosphoryl)butanoic acid"},
        // With the parent's centre left unset the bare descriptor still belongs to the group.
        {"OC(=O)C(N)CC[P@](C)(=O)OC", "2-amino-4-((<i>R</i>)-methoxy(methyl)phosphoryl)butanoic acid"},
    };
    ExpectNamesReadBack(cases);
}

class SNPhosphorylArmWordsTest : public snkit::AssembledNames { };

TEST_F(SNPhosphorylArmWordsTest, HalideAndHydrazinylArmsNameTheirWords)
{
    // The acid's halide and a hydrazide nitrogen are arms of the phosphoryl prefix; an
    // isocyanato group is a prefix of an ester group.
    const snkit::NameCase cases[] = {
        {"P(=O)(Cl)(O)CCC(=O)O", "3-(chloro(hydroxy)phosphoryl)propanoic acid"},
        {"ClP(=O)(Cl)OCCC(=O)O", "3-((dichlorophosphoryl)oxy)propanoic acid"},
        {"P(=O)(Cl)(OCC)OCCC(=O)OC", "methyl 3-((chloro(ethoxy)phosphoryl)oxy)propanoate"},
        {"P(=O)(NN)(O)CCC(=O)O", "3-(hydrazinyl(hydroxy)phosphoryl)propanoic acid"},
        {"CC(=NNP(=O)(OCCCC(=O)O)OCCCC(=O)O)c1ccc(Cl)cc1",
         "4-(((3-carboxypropoxy)(2-(1-(4-chlorophenyl)ethylidene)hydrazinyl)phosphoryl)oxy)butanoic acid"},
        {"O=C=Nc1ccc(OP(Oc2ccc(N=C=O)c(Cl)c2)Oc2ccc(N=C=O)c(Cl)c2)cc1Cl",
         "tris(3-chloro-4-isocyanatophenyl) phosphite"},
        // A cation outranks the acid and its esters: their phosphoryl prefixes; its inner salt
        // with the acid's anion stays the ester's name.
        {"C[N+]1(C)CCCC(OP(=O)(O)O)C1", "1,1-dimethyl-3-(phosphonooxy)piperidin-1-ium"},
        {"C[N+](C)(C)CCOP(=O)(OC)OC",
         "2-((dimethoxyphosphoryl)oxy)-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
        {"C[N+](C)(C)CCOP(=O)([O-])O", "2-(trimethylammonio)ethyl hydrogen phosphate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
