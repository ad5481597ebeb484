// Audit of the syntax classes, the named object's own answers and its counts against the rules
// they follow: every kind's class and flags read off one table, so that a class answering off
// its line shows at once.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"

#include "vrSymmetry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

namespace {

using snkit::Smiles;

using AuditSyntaxPtr = std::unique_ptr<SNFunctionalNameSyntax>;

std::string AuditClassName(const SNFunctionalNameSyntax& syntax)
{
    int status = 0;
    char* text = abi::__cxa_demangle(typeid(syntax).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : typeid(syntax).name();
    std::free(text);
    return name;
}

// The class each kind is made as, and the ester kind it stores (-1: none, no acid family).
struct AuditKindLine {
    int kind;
    const char* cls;
    int ester;
};

std::string AuditExpectedClass(int kind, int& ester)
{
    static const AuditKindLine lines[] = {
        {1, "Ion", -1},
        {18, "Ion", -1},
        {5, "ChalcogenAcidAnion", 5},
        {6, "CarbonAcidAnion", 6},
        {8, "NitrogenAcidAnion", 8},
        {15, "AmineOxide", -1},
        {16, "ImineOxide", -1},
        {17, "Alcoholate", -1},
        {19, "CarbonAmide", 109},
        {20, "CarbonAmide", 109},
        {76, "CarbonAmide", 109},
        {21, "Diazonium", -1},
        {22, "Ammonium", -1},
        {23, "HydroxylAmmonium", -1},
        {24, "Iminium", -1},
        {25, "AminoAcid", 40},
        {29, "HalogenAcid", 43},
        {30, "ChalcogenAcid", 44},
        {31, "CarbonAcid", 45},
        {32, "NitrogenAcid", 46},
        {39, "Anhydride", -1},
        {43, "HalogenEster", 43},
        {44, "ChalcogenEster", 44},
        {45, "CarbonEster", 45},
        {46, "NitrogenEster", 46},
        {53, "CarboxylicAcidHalide", 109},
        {54, "PseudoHalide", 109},
        {55, "ChalcogenAcidHalide", 109},
        {56, "HeteroPseudoHalide", 109},
        {57, "CarbonAcidHalide", 45},
        {58, "CarbonPseudoHalide", 109},
        {59, "NitrogenAcidHalide", 46},
        {73, "Formazan", 109},
        {74, "Amide", 109},
        {84, "Amide", 109},
        {75, "ChalcogenAmide", 109},
        {86, "CarboxylicNitrile", 109},
        {87, "Aldehyde", 109},
        {88, "Oxime", -1},
        {91, "Oxime", -1},
        {89, "Ketone", -1},
        {90, "HeteroatomOxide", -1},
        {92, "Alcohol", -1},
        {93, "Peroxide", -1},
        {99, "Peroxide", -1},
        {94, "Amine", -1},
        {95, "HydroxylAmine", -1},
        {96, "Imine", -1},
        {97, "ChalcogenImine", -1},
        {100, "Phosphorane", -1},
    };
    for (const AuditKindLine& line : lines)
        if (line.kind == kind) {
            ester = line.ester;
            return line.cls;
        }
    ester = kind;
    if (kind >= 2 && kind <= 4)
        return "CarboxylicAcidAnion";
    if (kind == 7 || (kind >= 9 && kind <= 14))
        return "HeteroAcidAnion";
    if (kind >= 40 && kind <= 42)
        return "CarboxylicEster";
    if (kind >= 47 && kind <= 52)
        return "HeteroEster";
    ester = kind >= 26 && kind <= 28 ? 40 : 109;
    if (kind >= 26 && kind <= 28)
        return "CarboxylicAcid";
    if (kind >= 33 && kind <= 38)
        return "HeteroAcid";
    if (kind >= 60 && kind <= 72)
        return kind % 2 == 0 ? "HeteroPseudoHalide" : "HeteroAcidHalide";
    if (kind >= 77 && kind <= 83)
        return "HeteroAmide";
    ester = -1;
    return "";
}

bool AuditIn(const std::string& cls, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        if (cls == n)
            return true;
    return false;
}

class SNPartsAuditSyntaxTest : public snkit::Engine { };
TEST_F(SNPartsAuditSyntaxTest, EveryKindAnswersTheFlagsOfItsClassLine)
{
    auto mol = Smiles("CCO");
    SNNamedObject named(*mol, mol.get(), nullptr);
    const std::set<std::string> acidFamily = {"AminoAcid",
                                              "CarboxylicAcid",
                                              "CarboxylicAcidHalide",
                                              "PseudoHalide",
                                              "HeteroPseudoHalide",
                                              "CarbonPseudoHalide",
                                              "ChalcogenAcidHalide",
                                              "HeteroAcidHalide",
                                              "CarbonAcidHalide",
                                              "NitrogenAcidHalide",
                                              "ChalcogenAcid",
                                              "HeteroAcid",
                                              "CarbonAcid",
                                              "HalogenAcid",
                                              "NitrogenAcid",
                                              "CarboxylicEster",
                                              "CarboxylicAcidAnion",
                                              "ChalcogenEster",
                                              "ChalcogenAcidAnion",
                                              "HeteroEster",
                                              "CarbonEster",
                                              "CarbonAcidAnion",
                                              "HalogenEster",
                                              "NitrogenEster",
                                              "HeteroAcidAnion",
                                              "NitrogenAcidAnion",
                                              "Aldehyde",
                                              "CarboxylicNitrile",
                                              "Amide",
                                              "CarbonAmide",
                                              "ChalcogenAmide",
                                              "Formazan",
                                              "HeteroAmide"};
    const auto heteroEster = {"HeteroEster",   "CarbonEster",     "CarbonAcidAnion",  "HalogenEster",
                              "NitrogenEster", "HeteroAcidAnion", "NitrogenAcidAnion"};
    const auto esterFamily = {"CarboxylicEster", "CarboxylicAcidAnion", "ChalcogenEster",   "ChalcogenAcidAnion",
                              "HeteroEster",     "CarbonEster",         "CarbonAcidAnion",  "HalogenEster",
                              "NitrogenEster",   "HeteroAcidAnion",     "NitrogenAcidAnion"};
    const auto amineFamily = {"Amine", "AmineOxide", "Ammonium", "HydroxylAmine", "HydroxylAmmonium"};
    const auto amideFamily = {"Amide", "CarbonAmide", "ChalcogenAmide", "Formazan", "HeteroAmide"};
    for (int kind = -2; kind <= 110; ++kind) {
        const AuditSyntaxPtr syntax(GetFunctionalGroupImplementation(molecularBaseType(kind)));
        int ester = -1;
        const std::string cls = AuditExpectedClass(kind, ester);
        const std::string made = AuditClassName(*syntax);
        if (cls.empty()) {
            EXPECT_EQ(made, "SNFunctionalNameSyntax") << kind;
            EXPECT_EQ(syntax->GetBaseType(), baseTypeNone) << kind;
            continue;
        }
        ASSERT_EQ(made, "SNFG" + cls) << kind;
        EXPECT_EQ(syntax->GetBaseType(), kind) << kind;
        const bool acid = acidFamily.count(cls) > 0;
        const auto* acidSyntax = dynamic_cast<const SNFGAcid*>(syntax.get());
        ASSERT_EQ(acidSyntax != nullptr, acid) << kind;
        if (acid) {
            EXPECT_EQ(int(acidSyntax->GetEsterType()), ester) << kind;
            EXPECT_TRUE(acidSyntax->UseHalogenInfixes()) << kind;
            EXPECT_EQ(acidSyntax->ElideTrailingVowel(), cls == "Aldehyde") << kind;
            EXPECT_EQ(acidSyntax->UsePositionalLocants(), !AuditIn(cls, amideFamily)) << kind;
            EXPECT_FALSE(acidSyntax->AlwaysHasAnalogPrefix()) << kind;
        }
        EXPECT_EQ(syntax->IsEster(), acid && kind == ester) << kind;
        EXPECT_EQ(syntax->IsAcid(), acid) << kind;
        EXPECT_EQ(syntax->IsIon(), cls == "Ion") << kind;
        EXPECT_EQ(syntax->UseMultipliers(), cls != "Ion") << kind;
        EXPECT_EQ(syntax->AllowsEmptySet(), cls == "Ion") << kind;
        EXPECT_EQ(syntax->NameBaseChain(),
                  !AuditIn(cls,
                           {"CarbonAcid", "CarbonEster", "CarbonAcidAnion", "CarbonAcidHalide", "CarbonPseudoHalide",
                            "CarbonAmide"}))
            << kind;
        EXPECT_EQ(syntax->PrioritizeBaseChains(), !AuditIn(cls, amineFamily)) << kind;
        EXPECT_EQ(syntax->UseHydrogenSubstituents(),
                  AuditIn(cls, heteroEster) || AuditIn(cls, {"ChalcogenEster", "ChalcogenAcidAnion"}))
            << kind;
        EXPECT_EQ(syntax->SubstituentNamesOutFront(), AuditIn(cls, esterFamily)) << kind;
        EXPECT_EQ(syntax->ExcludeBaseAtomFromChain(), acid && cls != "Formazan") << kind;
        EXPECT_EQ(syntax->AllowFunctionalAtomChainConnections(),
                  AuditIn(cls, heteroEster) ||
                      AuditIn(cls,
                              {"ChalcogenAcid", "HeteroAcid", "CarbonAcid", "HalogenAcid", "NitrogenAcid",
                               "ChalcogenAcidHalide", "HeteroAcidHalide", "CarbonAcidHalide", "NitrogenAcidHalide",
                               "ChalcogenEster", "ChalcogenAcidAnion", "CarbonAmide", "ChalcogenAmide", "HeteroAmide",
                               "Formazan"}))
            << kind;
        EXPECT_EQ(syntax->AlwaysUseKisPrefixes(named),
                  AuditIn(cls, heteroEster) || AuditIn(cls, {"Alcoholate", "Diazonium"}))
            << kind;
        if (AuditIn(cls, {"Anhydride", "HydroxylAmine", "HydroxylAmmonium", "Formazan"})) {
            EXPECT_FALSE(syntax->UsesBaseChains(named, {})) << kind;
        }
        EXPECT_EQ(syntax->GetTrivialNameType(),
                  AuditIn(cls,
                          {"CarboxylicAcid", "AminoAcid", "CarboxylicAcidHalide", "PseudoHalide", "CarboxylicEster",
                           "CarboxylicAcidAnion", "Aldehyde", "CarboxylicNitrile", "Amide", "Formazan"})
                      ? 0
                      : 8)
            << kind;
        // The two hooks change nothing in any class.
        molecularBaseType recast = molecularBaseType(kind);
        SNQueryMatch match(0, snkit::Set({1}), vrSet(), {}, {}, {}, {});
        EXPECT_FALSE(syntax->ReconfigureAsNonPrincipalMatch(*mol, snkit::Set({0, 1}), vrSet(), recast, match)) << kind;
        EXPECT_EQ(recast, kind) << kind;
        EXPECT_EQ(match.firstAtom, 0) << kind;
        const bool esterWords = AuditIn(cls, esterFamily);
        EXPECT_EQ(syntax->GetSubstituentSeparator(), esterWords ? " " : "-") << kind;
        EXPECT_EQ(syntax->GetFunctionalNameSeparator(), esterWords ? " " : "") << kind;
        // Charges: anions a negative chalcogen, cations a positive nitrogen, oxides either.
        const bool anion = AuditIn(
            cls,
            {"CarboxylicAcidAnion", "ChalcogenAcidAnion", "CarbonAcidAnion", "HeteroAcidAnion", "NitrogenAcidAnion"});
        const bool oxide = AuditIn(cls, {"AmineOxide", "ImineOxide"});
        const bool cation = AuditIn(cls, {"Ammonium", "Iminium", "Diazonium"});
        const bool olate = cls == "Alcoholate";
        for (int element : {6, 7, 8, 16, 34, 52}) {
            const bool chalcogen = element == 8 || element == 16 || element == 34 || element == 52;
            EXPECT_EQ(syntax->AllowedCharge(element, -1), (anion || oxide || olate) && chalcogen)
                << kind << " " << element;
            EXPECT_EQ(syntax->AllowedCharge(element, 1), (oxide || cation) && element == 7) << kind << " " << element;
            EXPECT_EQ(syntax->AllowedCharge(element, 0), !(anion || oxide || cation || olate))
                << kind << " " << element;
        }
    }
}

class SNPartsAuditNamedTest : public snkit::Engine { };

// An acid word whose stem already names the replacing chalcogen ("thioxophosphanyl") switches
// the object's analogue infix off, so that the suffix does not cite the chalcogen twice
// ("thioxophosphothioanyl chloride" was written).
TEST_F(SNPartsAuditNamedTest, AcidWordsNamingTheirChalcogenTakeNoInfix)
{
    struct AuditSuffixCase {
        const char* smiles;
        int kind;
        const char* suffix;
        bool infixAfter;
    };
    const AuditSuffixCase cases[] = {
        {"ClP=S", 63, "thioxophosphanyl chloride", false},
        {"NP=[Se]", 33, "selenoxophosphanyl acid", false},
        {"NP=O", 33, "oxophosphanyl acid", false},
        // Another acid word keeps the infix.
        {"CC(=O)S", 33, "thioic <i>S</i>-acid", true},
    };
    for (const AuditSuffixCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const AuditSyntaxPtr syntax(GetFunctionalGroupImplementation(molecularBaseType(c.kind)));
        const auto* acid = dynamic_cast<const SNFGAcid*>(syntax.get());
        ASSERT_NE(acid, nullptr) << c.smiles;
        const bool carbon = c.smiles[1] == 'C';
        const SNFunctionalGroupMatches matches = {
            SNFunctionalGroupMatch(1, -1, carbon ? snkit::Set({2, 3}) : snkit::Set({0, 2}))};
        EXPECT_TRUE(named.UseAnalogInfix()) << c.smiles;
        EXPECT_EQ(acid->GetParentSuffixName(named, matches), c.suffix) << c.smiles;
        EXPECT_EQ(named.UseAnalogInfix(), c.infixAfter) << c.smiles;
        // The flag holds for the object's later words, and a reset for a new attempt clears it.
        if (!c.infixAfter) {
            EXPECT_EQ(acid->GetParentSuffixName(named, matches), c.suffix) << c.smiles;
            named.Destroy(true);
            EXPECT_TRUE(named.UseAnalogInfix()) << c.smiles;
        }
    }
}

TEST_F(SNPartsAuditNamedTest, StereoBlindSymmetryTopLevelObjectAndSetMarkers)
{
    // The two fluorines differ only by the configuration of their double bonds.
    auto mol = Smiles("F/C=C/CC/C=C\\F");
    SNNamedObject root(*mol, mol.get(), nullptr);
    const vrSymmetry& blind = root.GetSymmetryIgnoringStereo();
    EXPECT_EQ(&blind, &root.GetSymmetryIgnoringStereo());
    EXPECT_EQ(blind.AtomsOrbitNumber(0), blind.AtomsOrbitNumber(7));
    const vrSymmetry aware(*mol, 0, nullptr, nullptr, vrSymCanVers::kDefaultVersion,
                           static_cast<const vrSetArray*>(nullptr), static_cast<const vrSetArray*>(nullptr));
    aware.Perceive();
    EXPECT_NE(aware.AtomsOrbitNumber(0), aware.AtomsOrbitNumber(7));
    // The molecule's own percept sees the configurations too.
    const vrSymmetry* own = root.GetSymmetry();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->AtomsOrbitNumber(0), own->AtomsOrbitNumber(7));
    // A new attempt perceives it again.
    root.Destroy(true);
    EXPECT_EQ(root.GetSymmetryIgnoringStereo().AtomsOrbitNumber(0),
              root.GetSymmetryIgnoringStereo().AtomsOrbitNumber(7));

    // An object that stands for a known name is named already, by no retained name of its own.
    SNNamedObject known(std::string("cyclohexyl"));
    EXPECT_TRUE(known.IsInitialized());
    EXPECT_FALSE(known.HasTrivialName());
    EXPECT_EQ(known.GetStructureName(false, nullptr, nullptr, nullptr), "cyclohexyl");
    EXPECT_EQ(known.GetNumAtoms(), 0);

    // The whole molecule is its own top level; a part answers its outermost parent's.
    EXPECT_EQ(root.GetTopLevelBaseGroup(), &root);
    auto carbon = Smiles("C");
    SNNamedObjectSubstituent methyl(carbon.get(), &root, snkit::Set({0}), snkit::Set({1}), {0}, {},
                                    {0, -1, -1, -1, -1, -1, -1, -1}, {});
    EXPECT_EQ(methyl.GetTopLevelBaseGroup(), &root);

    // Markers set by a caller stand until cleared; then they are formed again.
    auto chiral = Smiles("C[C@H](O)CC");
    SNNamedObject alcohol(*chiral, chiral.get(), nullptr);
    const std::string formed = alcohol.GetStereoMarkers();
    EXPECT_EQ(formed, "(<i>S</i>)-");
    alcohol.SetStereoMarkers("(<i>R</i>)-");
    EXPECT_EQ(alcohol.GetStereoMarkers(), "(<i>R</i>)-");
    alcohol.ClearStereoMarkers();
    EXPECT_EQ(alcohol.GetStereoMarkers(), formed);
    // One stereocentre alone is cited in front of the whole name, not by the substituents.
    EXPECT_FALSE(alcohol.EmbedStereochemistry());
    auto two = Smiles("C[C@H](O)C[C@@H](C)Cl");
    SNNamedObject both(*two, two.get(), nullptr);
    EXPECT_TRUE(both.EmbedStereochemistry());
    auto methylCarbon = Smiles("C");
    SNNamedObjectSubstituent part(methylCarbon.get(), &both, snkit::Set({0}), snkit::Set({1}), {0}, {},
                                  {0, -1, -1, -1, -1, -1, -1, -1}, {});
    EXPECT_FALSE(part.EmbedStereochemistry());
    EXPECT_TRUE(part.GetTopLevelBaseGroup()->EmbedStereochemistry());
}

// The atoms a name accounts for: explicit plain hydrogens on the parent that no substituent
// holds count too (such a structure was refused for one atom short), labelled ones do not.
TEST_F(SNPartsAuditNamedTest, CountsAccountForPlainHydrogensAndFreeValences)
{
    struct AuditCountCase {
        const char* smiles;
        int plainHydrogens;
        int freeValences;
    };
    const AuditCountCase cases[] = {
        {"[H]C(Cl)(Cl)Cl", 1, 1},
        {"ClC(Cl)Cl", 0, 1},
        {"C", 0, 4},
        {"ClC(Cl)(Cl)Cl", 0, 0},
        {"[H]C([H])([H])C(=O)O", 3, 6},
        {"ClC1=CC=CC=C1", 0, 5},
        {"ClC(Cl)=C(Cl)Cl", 0, 0},
    };
    for (const AuditCountCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        EXPECT_FALSE(root.GetStructureName(false, nullptr, nullptr, nullptr).empty()) << c.smiles;
        EXPECT_EQ(root.CountSimpleHydrogens(), c.plainHydrogens) << c.smiles;
        EXPECT_EQ(root.GetAtomCount(), mol->GetNA()) << c.smiles;
        // A whole molecule counts the hydrogens its parent keeps, as a substituent does.
        EXPECT_EQ(root.GetMaxPossibleFreeValencesCount() - root.GetSubValencesCount(), c.freeValences) << c.smiles;
        EXPECT_EQ(root.GetActualFreeValencesCount(), c.freeValences) << c.smiles;
        EXPECT_EQ(root.HasFreeValences(), c.freeValences != 0) << c.smiles;
        EXPECT_FALSE(root.IsPrincipalAtom(-1)) << c.smiles;
        EXPECT_FALSE(root.IsMemberAtom(-1)) << c.smiles;
        EXPECT_FALSE(root.IsMemberBond(-1)) << c.smiles;
    }
    // Before a base chain is chosen the object answers for the empty default chain: no atoms,
    // and no atom has a locant.
    auto ethanol = Smiles("CCO");
    SNNamedObject unnamed(*ethanol, ethanol.get(), nullptr);
    EXPECT_EQ(unnamed.GetNumAtoms(), 0);
    EXPECT_EQ(unnamed.GetAtoms().Count(), 0);
    EXPECT_TRUE(unnamed.GetAtomLocant(0).IsEmpty());
    unnamed.Initialize();
    EXPECT_EQ(unnamed.GetAtomLocant(0).Get(), "2");
    // A labelled hydrogen is a substituent of its own, not a plain one.
    auto labelled = Smiles("[2H]C(Cl)(Cl)Cl");
    SNNamedObject deuterated(*labelled, labelled.get(), nullptr);
    deuterated.Initialize();
    EXPECT_EQ(deuterated.CountSimpleHydrogens(), 0);
}

// The words of the one-atom groups by element and charge: ketones and their chalcogen
// analogues, alcohols with the substituent base of each charge, alcoholates, phosphoranes.
TEST_F(SNPartsAuditNamedTest, OneAtomGroupWordsByElementAndCharge)
{
    struct AuditWordCase {
        const char* smiles;
        int kind;
        int atom;
        const char* prefix;
        const char* suffix;
        const char* base;  // a number: the error thrown
    };
    const AuditWordCase cases[] = {
        {"CC(=O)C", 89, 2, "oxo", "one", "oxo"},
        {"CC(=S)C", 89, 2, "thioxo", "thione", "thioxo"},
        {"CC(=[Se])C", 89, 2, "selenoxo", "selenone", "selenoxo"},
        {"CCO", 92, 2, "hydroxy", "ol", "oxy"},
        {"CCS", 92, 2, "mercapto", "thiol", "thio"},
        {"CC[SeH]", 92, 2, "hydroseleno", "selenol", "selanyl"},
        {"CC[TeH]", 92, 2, "hydrotelluro", "tellurol", "tellanyl"},
        {"CC[OH2+]", 92, 2, "hydroxy", "ol", "oxonio"},
        {"CC[SH2+]", 92, 2, "mercapto", "thiol", "sulfonio"},
        {"CC[O+2]", 92, 2, "hydroxy", "ol", "1013"},
        {"CC[O-]", 17, 2, "oxido", "olate", "1013"},
        {"CC[Se-]", 17, 2, "selenido", "selenolate", "1013"},
        {"CP(C)C", 100, 1, "phosphoranyl", "phosphorane", "phosphoranyl"},
        {"C[Bi](C)C", 100, 1, "bismuthoranyl", "bismuth", "bismuthoranyl"},
    };
    const auto word = [](const std::function<std::string()>& call) {
        try {
            return call();
        } catch (const SNException& e) {
            return std::to_string(e.m_code);
        }
    };
    for (const AuditWordCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const AuditSyntaxPtr syntax(GetFunctionalGroupImplementation(molecularBaseType(c.kind)));
        const SNFunctionalGroupMatches one = {SNFunctionalGroupMatch(c.atom, 1, snkit::Set({c.atom}))};
        EXPECT_EQ(word([&] { return syntax->GetSubstituentName(named, one); }), c.prefix) << c.smiles;
        EXPECT_EQ(word([&] { return syntax->GetParentSuffixName(named, one); }), c.suffix) << c.smiles;
        EXPECT_EQ(word([&] { return syntax->GetSubstituentBaseName(named, one); }), c.base) << c.smiles;
        // A group of two atoms is no one-atom group.
        const SNFunctionalGroupMatches two = {SNFunctionalGroupMatch(c.atom, 1, snkit::Set({0, c.atom}))};
        const std::string refused = c.kind == 89 || c.kind == 100 ? "1172" : "1165";
        EXPECT_EQ(word([&] { return syntax->GetSubstituentName(named, two); }), refused) << c.smiles;
    }
    // The alkyl base names an oxygen group shortens (methoxy, propoxy, phenoxy).
    auto ethanol = Smiles("CCO");
    SNNamedObject named(*ethanol, ethanol.get(), nullptr);
    const AuditSyntaxPtr alcohol(GetFunctionalGroupImplementation(baseTypeAlcohol));
    const std::pair<const char*, const char*> bases[] = {{"2-methylbutyl", "2-methylbut"},
                                                         {"methyl", "meth"},
                                                         {"propyl", "prop"},
                                                         {"isopropyl", "isoprop"},
                                                         {"phenyl", "phen"},
                                                         {"cyclohexyl", "cyclohexyl"},
                                                         // Kept whole: acetyloxy is the preferred prefix.
                                                         {"acetyl", "acetyl"}};
    for (const auto& [before, after] : bases) {
        std::string base = before;
        alcohol->AlterBaseName(base, named, {SNFunctionalGroupMatch(2, 1, snkit::Set({2}))});
        EXPECT_EQ(base, after) << before;
    }
    // A sulfur group shortens nothing.
    auto thiol = Smiles("CCS");
    SNNamedObject sulfur(*thiol, thiol.get(), nullptr);
    std::string methyl = "methyl";
    alcohol->AlterBaseName(methyl, sulfur, {SNFunctionalGroupMatch(2, 1, snkit::Set({2}))});
    EXPECT_EQ(methyl, "methyl");
}

}  // namespace
