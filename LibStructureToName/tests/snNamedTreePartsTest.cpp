// The named-object tree and its parts: what a whole molecule refuses to answer, the number maps of
// a part of a parent (in both constructor orders), parts and substituents that stand for a known
// name, bridges with their property word, the objects of the fragments of a bridged fused
// parent, and the whole-structure names of symmetric amines.

#include "snTestKit.h"

#include "sn_fgSyntax.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydrideBridgedRing.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

class SNNamedTreePartsTest : public snkit::AssembledNames { };

TEST_F(SNNamedTreePartsTest, AWholeMoleculeHasNoAttachmentAtoms)
{
    auto mol = Smiles("CCN");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_EQ(ThrownCode([&] { root.GetAttachmentAtoms(); }), 1024);
    EXPECT_FALSE(root.IsSubset());
    EXPECT_EQ(root.GetBridgeProperties(), 0);
    EXPECT_EQ(root.GetOrigBondNumber(1), 1);
    // Naming never asks it: the whole molecule is named as before.
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "ethanamine");
}

TEST_F(SNNamedTreePartsTest, APartTranslatesItsNumbers)
{
    // Propan-1-ol (C0 C1 C2 O3) with an ethyl part cut at its first two carbons: part atom 0 is
    // parent atom 1, part atom 1 parent atom 0, and the part's one bond is parent bond 0.
    auto mol = Smiles("CCCO");
    SNNamedObject root(*mol, mol.get(), nullptr);
    auto ethyl = Smiles("CC");
    const std::vector<int> parentToSubAtoms{1, 0, -1, -1}, parentToSubBonds{0, -1, -1};
    const std::vector<int> subToParentAtoms{1, 0}, subToParentBonds{0};
    SNNamedObjectSubset part(ethyl.get(), &root, Set({0}), Set({2}), parentToSubAtoms, parentToSubBonds,
                             subToParentAtoms, subToParentBonds);
    EXPECT_TRUE(part.IsSubset());
    EXPECT_FALSE(part.IsSubstituent());
    EXPECT_EQ(part.GetParent(), &root);
    EXPECT_EQ(part.GetAttachmentAtoms(), Set({0}));
    EXPECT_EQ(part.GetParentAttachmentAtoms(), Set({2}));
    EXPECT_EQ(part.GetMapFromParentToSubAtoms(), parentToSubAtoms);
    EXPECT_EQ(part.GetMapFromParentToSubBonds(), parentToSubBonds);
    EXPECT_EQ(part.GetMapFromSubToParentAtoms(), subToParentAtoms);
    EXPECT_EQ(part.GetMapFromSubToParentBonds(), subToParentBonds);
    EXPECT_EQ(part.GetSubAtomNumber(0), 1);
    EXPECT_EQ(part.GetSubBondNumber(0), 0);
    EXPECT_EQ(part.GetParentAtomNumber(0), 1);
    EXPECT_EQ(part.GetParentBondNumber(0), 0);
    EXPECT_EQ(part.GetOrigAtomNumber(1), 0);
    EXPECT_EQ(part.GetOrigBondNumber(0), 0);
    // The parent atom its attachment atom is bonded to, that atom's element and the bond.
    EXPECT_EQ(part.GetCorrespondingParentBase(0), 2);
    EXPECT_EQ(part.GetParentBaseAtomType(0), 6);
    EXPECT_EQ(part.GetBaseBondOrder(0), 1);
    EXPECT_EQ(part.GetBondOrderToParent(0, 2), 1);
    EXPECT_EQ(part.GetBondOrderToParent(0, 3), -1);
    // Its second atom is bonded to no parent attachment atom.
    EXPECT_EQ(ThrownCode([&] { part.GetCorrespondingParentBase(1); }), -1);
    // A propane has no spiro atoms: none, on every call.
    EXPECT_EQ(part.GetParentSpiroAtoms().Count(), 0);
    EXPECT_EQ(part.GetParentSpiroAtoms().Count(), 0);
}

TEST_F(SNNamedTreePartsTest, NumbersClimbTheWholeTree)
{
    // Butane C0-C1-C2-C3 with a propyl on C0 (butane atoms 1, 2, 3; its bonds 0 and 1 butane
    // bonds 1 and 2) and, below it, an ethyl on the propyl's first atom (the propyl's atoms 1
    // and 2): the ethyl's atoms and bond climb both maps to butane atoms 2, 3 and bond 2.
    auto mol = Smiles("CCCC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    auto propane = Smiles("CCC");
    SNNamedObjectSubstituent propyl(propane.get(), &root, Set({0}), Set({0}), {1, 2, 3}, {1, 2}, {-1, 0, 1, 2},
                                    {-1, 0, 1});
    auto ethane = Smiles("CC");
    SNNamedObjectSubstituent ethyl(ethane.get(), &propyl, Set({0}), Set({0}), {1, 2}, {1}, {-1, 0, 1}, {-1, 0});
    EXPECT_EQ(propyl.GetSubstitutentDepth(), 1);
    EXPECT_EQ(ethyl.GetSubstitutentDepth(), 2);
    EXPECT_EQ(ethyl.GetOrigAtomNumber(0), 2);
    EXPECT_EQ(ethyl.GetOrigAtomNumber(1), 3);
    EXPECT_EQ(ethyl.GetOrigBondNumber(0), 2);
    EXPECT_EQ(&ethyl.GetOrigMolecule(), &root.GetMolecule());
    // The substituent's constructor in the subset builders' order keeps the maps in their
    // meaning: parent-to-part first in the stored maps.
    EXPECT_EQ(propyl.GetMapFromParentToSubAtoms(), (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(propyl.GetMapFromSubToParentAtoms(), (std::vector<int>{1, 2, 3}));
}

TEST_F(SNNamedTreePartsTest, PartsKnownByTheirName)
{
    auto mol = Smiles("CCO");
    SNNamedObject root(*mol, mol.get(), nullptr);
    SNNamedObjectSubset known("thing", &root, 1);
    EXPECT_TRUE(known.IsInitialized());
    EXPECT_FALSE(known.HasTrivialName());
    EXPECT_EQ(known.GetParentAttachmentAtoms(), Set({1}));
    EXPECT_EQ(known.GetAttachmentAtoms().Count(), 0);
    EXPECT_EQ(known.GetStructureName(false, nullptr, nullptr, nullptr), "thing");

    SNNamedObjectSubstituent named(&root, 2, "sortkey", "(word)");
    EXPECT_EQ(named.GetSubstitutentDepth(), 1);
    EXPECT_EQ(named.GetParentAttachmentAtoms(), Set({2}));
    EXPECT_EQ(named.GetStructureName(), "(word)");
    EXPECT_EQ(named.GetAlphabetizationName(), "sortkey");

    // Thirty levels of known names, then the limit.
    std::vector<std::unique_ptr<SNNamedObjectSubstituent>> chain;
    const SNNamedObject* parent = &root;
    for (int depth = 1; depth <= 30; ++depth) {
        chain.push_back(std::make_unique<SNNamedObjectSubstituent>(parent, 0, "methyl", "methyl"));
        parent = chain.back().get();
    }
    EXPECT_EQ(parent->GetSubstitutentDepth(), 30);
    EXPECT_EQ(ThrownCode([&] { SNNamedObjectSubstituent(parent, 0, "methyl", "methyl"); }), 1025);
}

TEST_F(SNNamedTreePartsTest, BridgesCarryTheirPropertiesAndTheBridgedChain)
{
    // The oxygen (atom 3) bridging atoms 2 and 6 of 7-oxabicyclo[2.2.1]heptane as a bridge.
    auto mol = Smiles("C1CC(O2)CCC12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    ASSERT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr).rfind("%", 0), std::string::npos);
    auto oxygen = Smiles("O");
    const int properties = 1 << 2;
    SNNamedObjectBridge bridge(oxygen.get(), &root, Set({0}), Set({2, 6}), {3}, {}, {-1, -1, -1, 0, -1, -1, -1}, {},
                               properties, &root.GetParentBaseChain());
    EXPECT_EQ(bridge.GetBridgeProperties(), properties);
    EXPECT_EQ(bridge.GetBridgedBaseChain(), &root.GetParentBaseChain());
    EXPECT_TRUE(bridge.IsSubstituent());
    EXPECT_TRUE(bridge.IsSubset());
    EXPECT_EQ(bridge.GetBondOrderToParent(0, 2), 1);
    EXPECT_EQ(bridge.GetBondOrderToParent(0, 6), 1);
    EXPECT_EQ(bridge.GetBondOrderToParent(0, 4), -1);
    // A nitrogen in the oxygen's place, as a bridge and as a plain substituent on two atoms.
    auto nitrogen = Smiles("N");
    const SNFunctionalGroupMatches amine{SNFunctionalGroupMatch(0, 0, Set({0}))};
    std::unique_ptr<SNFunctionalNameSyntax> syntax(GetFunctionalGroupImplementation(baseTypeAmine));
    SNNamedObjectBridge imine(nitrogen.get(), &root, Set({0}), Set({2, 6}), {3}, {}, {-1, -1, -1, 0, -1, -1, -1}, {},
                              properties, &root.GetParentBaseChain());
    EXPECT_EQ(syntax->GetSubstituentBaseName(imine, amine), "imine");
    SNNamedObjectSubstituent azanediyl(nitrogen.get(), &root, Set({0}), Set({2, 6}), {3}, {},
                                       {-1, -1, -1, 0, -1, -1, -1}, {});
    EXPECT_EQ(syntax->GetSubstituentBaseName(azanediyl, amine), "azanediyl");
    // Bonded by a double bond to one bridgehead and a single bond to the other: "azeno".
    auto unsaturated = Smiles("C1CC(=N2)CCC12");
    SNNamedObject across(*unsaturated, unsaturated.get(), nullptr);
    SNNamedObjectBridge azeno(nitrogen.get(), &across, Set({0}), Set({2, 6}), {3}, {}, {-1, -1, -1, 0, -1, -1, -1}, {},
                              properties, &across.GetParentBaseChain());
    EXPECT_EQ(syntax->GetSubstituentBaseName(azeno, amine), "azeno");
    // A substituent is no bridge.
    auto carbon = Smiles("C");
    SNNamedObjectSubstituent methyl(carbon.get(), &root, Set({0}), Set({1}), {0}, {}, {0, -1, -1, -1, -1, -1, -1}, {});
    EXPECT_EQ(methyl.GetBridgeProperties(), 0);
}

// The symmetric name the principal group's syntax gives a whole molecule, after the molecule
// was named (its base chain and principal group chosen); the flag must come back untouched.
std::string SymmetryName(const std::string& smiles, molecularBaseType* kind = nullptr)
{
    auto mol = Smiles(smiles);
    SNNamedObject root(*mol, mol.get(), nullptr);
    root.GetStructureName(false, nullptr, nullptr, nullptr);
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(root.GetParentBaseChain().GetPrincipalGroup());
    if (kind)
        *kind = root.GetBaseType();
    if (!group)
        return "(no principal group)";
    bool handled = true;
    const std::string name = group->GetSyntax()->GetSymmetryName(root, group->GetFunctionalMatches(), handled);
    EXPECT_TRUE(handled) << smiles;
    return name;
}

TEST_F(SNNamedTreePartsTest, SymmetricAminesAndAmmoniumNames)
{
    const snkit::NameCase cases[] = {
        {"CCN(CC)CC", "triethylamine"},
        // Hydrogen is no group.
        {"CCNCC", "diethylamine"},
        {"CC(C)(C)N(C(C)(C)C)C(C)(C)C", "tri-<i>tert</i>-butylamine"},
        {"C[N+](C)(C)C", "tetramethylammonium"},
        // Groups with groups of their own are enclosed.
        {"ClCCN(CCCl)CCCl", "tris(2-chloroethyl)amine"},
        // Unlike sizes, alike sizes with unlike names, a single group.
        {"CCN(C)CC", ""},
        {"CCCNC(C)C", ""},
        {"CCN", ""},
        // The amine is not the principal group: an alcohol names the structure.
        {"OCCN(CCO)CCO", ""},
    };
    for (const snkit::NameCase& c : cases)
        EXPECT_EQ(SymmetryName(c.smiles), c.name) << c.smiles;
    molecularBaseType kind = baseTypeNone;
    SymmetryName("CCN(CC)CC", &kind);
    EXPECT_EQ(kind, baseTypeAmine);
    // The reader takes every such name back to its structure.
    NameToStruct reader;
    ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    for (const snkit::NameCase& c : cases) {
        std::string name = c.name;
        if (name.empty())
            continue;
        for (const char* tag : {"<i>", "</i>"})
            for (size_t at = name.find(tag); at != std::string::npos; at = name.find(tag))
                name.erase(at, std::strlen(tag));
        std::string cleaned, message;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> read(reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
        ASSERT_TRUE(read) << name << ": " << message;
        auto mine = Smiles(c.smiles);
        EXPECT_EQ(vrGetSmilesForMolecule_Priv(read.get(), nullptr, kvrSmilesCanonical),
                  vrGetSmilesForMolecule_Priv(mine.get(), nullptr, kvrSmilesCanonical))
            << name;
    }
}

TEST_F(SNNamedTreePartsTest, TheGroupRecordTakesTheSymmetricName)
{
    // Triethylamine named as N,N-diethylethanamine: its amine group has the two ethyls on the
    // nitrogen as substituents until the symmetric name cites them.
    auto mol = Smiles("CCN(CC)CC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "<i>N</i>,<i>N</i>-diethylethanamine");
    auto* group = const_cast<SNFunctionalGroup*>(
        dynamic_cast<const SNFunctionalGroup*>(root.GetParentBaseChain().GetPrincipalGroup()));
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->HasSubstituents());
    bool handled = true;
    EXPECT_EQ(group->GetSymmetryName(root, handled), "triethylamine");
    EXPECT_TRUE(handled);
    EXPECT_FALSE(group->HasSubstituents());
    EXPECT_FALSE(group->NameBaseChain());
    EXPECT_EQ(group->GetBaseName(root), "triethylamine");

    // No symmetric name: the group keeps its substituents and its base name.
    auto unlike = Smiles("CCN(C)CC");
    SNNamedObject other(*unlike, unlike.get(), nullptr);
    other.GetStructureName(false, nullptr, nullptr, nullptr);
    auto* plain = const_cast<SNFunctionalGroup*>(
        dynamic_cast<const SNFunctionalGroup*>(other.GetParentBaseChain().GetPrincipalGroup()));
    ASSERT_TRUE(plain);
    const std::string before = plain->GetBaseName(other);
    EXPECT_EQ(plain->GetSymmetryName(other, handled), "");
    EXPECT_TRUE(plain->HasSubstituents());
    EXPECT_EQ(plain->GetBaseName(other), before);
}

TEST_F(SNNamedTreePartsTest, SymmetricNamesAreForWholeStructuresOnly)
{
    // A diethylamino group cut from a molecule is a substituent: no whole-structure name.
    auto mol = Smiles("CCN(CC)CC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    root.GetStructureName(false, nullptr, nullptr, nullptr);
    const auto* group = dynamic_cast<const SNFunctionalGroup*>(root.GetParentBaseChain().GetPrincipalGroup());
    ASSERT_TRUE(group);
    auto cut = Smiles("CCNCC");
    SNNamedObjectSubstituent amino(cut.get(), &root, Set({2}), Set({1}), {3, 4, 2, 5, 6}, {}, {}, {});
    bool handled = false;
    EXPECT_EQ(group->GetSyntax()->GetSymmetryName(amino, group->GetFunctionalMatches(), handled), "");
    EXPECT_FALSE(handled);
    // Two matches are not one symmetric centre.
    SNFunctionalGroupMatches twice = group->GetFunctionalMatches();
    twice.push_back(twice.front());
    EXPECT_EQ(group->GetSyntax()->GetSymmetryName(root, twice, handled), "");
}

using BridgedFused = SNParentHydrideBridgedFusedRing;

// The fragments of the first candidate's bridges of a bridged fused molecule (drawn with
// localized bonds, as the engine prepares it), after naming it.
std::vector<BridgedFused::BFRS_BRIDGE> FragmentsOf(SNNamedObject& root, std::string& name)
{
    name = root.GetStructureName(false, nullptr, nullptr, nullptr);
    const auto* parent = dynamic_cast<const BridgedFused*>(&root.GetParentBaseChain());
    std::vector<BridgedFused::BFRS_BRIDGE> fragments;
    if (!parent || parent->GetCandidates().empty())
        return fragments;
    for (const auto& bridge : parent->GetCandidates().front().bridges)
        fragments.insert(fragments.end(), bridge.fragments.begin(), bridge.fragments.end());
    return fragments;
}

TEST_F(SNNamedTreePartsTest, BridgeFragmentsHaveTheirOwnMoleculesAndObjects)
{
    struct Case {
        const char* smiles;
        const char* name;
        int element;  // of the one fragment
        int atoms;
        bool ring;
    } cases[] = {
        {"C1CC2CC1C1=CC=CC=C12", "1,2,3,4-tetrahydro-1,4-methanonaphthalene", 6, 1, false},
        {"C1=CC2OC1C1=CC=CC=C12", "1,4-dihydro-1,4-epoxynaphthalene", 8, 1, false},
        {"C1CC2C3=CC=CC=C3C1C1=CC=CC=C21", "9,10-dihydro-9,10-ethanoanthracene", 6, 2, false},
        {"C1=CC=C2C(=C1)C1C3=CC=CC=C3C2C2=CC=CC=C21", "9,10-dihydro-9,10-[1,2]benzenoanthracene", 6, 6, true},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        std::string name;
        const auto fragments = FragmentsOf(root, name);
        EXPECT_EQ(name, c.name) << c.smiles;
        ASSERT_EQ(fragments.size(), 1u) << c.smiles;
        const auto& f = fragments.front();
        ASSERT_TRUE(f.molecule && f.namedObject) << c.smiles;
        EXPECT_EQ(f.molecule->GetNA(), c.atoms) << c.smiles;
        EXPECT_EQ(f.molecule->GetAtom(0)->GetElement(), c.element) << c.smiles;
        EXPECT_EQ(f.ring, c.ring) << c.smiles;
        // The maps pair the fragment's atoms with the molecule's both ways.
        for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a))
            EXPECT_EQ(f.fragmentToAtom[static_cast<size_t>(f.atomToFragment[static_cast<size_t>(a)])], a) << c.smiles;
        // Its object is a bridge of the named molecule: bonded to the two bridgeheads, with the
        // fragment's property word and the bridged parent.
        const auto* bridge = dynamic_cast<const SNNamedObjectBridge*>(f.namedObject.get());
        ASSERT_TRUE(bridge) << c.smiles;
        EXPECT_EQ(bridge->GetParent(), &root);
        EXPECT_EQ(bridge->GetBridgeProperties(), f.kind);
        EXPECT_EQ(bridge->GetBridgedBaseChain(), &root.GetParentBaseChain());
        EXPECT_EQ(bridge->GetParentAttachmentAtoms(), f.attachmentAtoms);
        EXPECT_EQ(bridge->GetParentAttachmentAtoms().Count(), 2) << c.smiles;
        const vrSet& own = bridge->GetAttachmentAtoms();
        for (int a = own.NextMem(-1); a >= 0; a = own.NextMem(a))
            EXPECT_EQ(bridge->GetBaseBondOrder(a), 1) << c.smiles;
    }
    ExpectReadBack({"C1CC2CC1c1ccccc12", "C1CC2c3ccccc3C1c1ccccc21"});

    // A composite bridge, O then C=O in citation order ("epoxymethano"): each fragment has its
    // own one-atom molecule and object, bonded to one bridgehead and to the other fragment.
    const char* const lactone = "CC(C)C1CCC2(C)C(CCC3C4(C)CCCC23OC4=O)C1";
    auto mol = Smiles(lactone);
    SNNamedObject root(*mol, mol.get(), nullptr);
    std::string name;
    const auto fragments = FragmentsOf(root, name);
    EXPECT_EQ(name, "7-isopropyl-1,4b-dimethyldodecahydro-2<i>H</i>-4a,1-(epoxymethano)phenanthren-12-one");
    ASSERT_EQ(fragments.size(), 2u);
    const int elements[] = {8, 6};
    for (size_t i = 0; i < fragments.size(); ++i) {
        const auto& f = fragments[i];
        EXPECT_EQ(f.position, static_cast<int>(i));
        ASSERT_TRUE(f.molecule && f.namedObject);
        EXPECT_EQ(f.molecule->GetNA(), 1);
        EXPECT_EQ(f.molecule->GetAtom(0)->GetElement(), elements[i]);
        EXPECT_EQ(f.attachmentAtoms.Count(), 2);
        EXPECT_TRUE(f.attachmentAtoms.Intersects(fragments[1 - i].atoms));
    }
    ExpectReadBack({lactone});
}

}  // namespace
