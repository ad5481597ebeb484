// The steps of the full name and its prefix: a prefix rebuilt on request, and the parent's
// indicated hydrogen placed before the prefix locants are read; racemic and relative centres
// named through one enantiomer.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include "vrAtom.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

class SNFullAssemblyStepsTest : public snkit::AssembledNames { };

TEST_F(SNFullAssemblyStepsTest, ARefreshRebuildsACachedPrefix)
{
    auto mol = Smiles("CCCCl");
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.SetNoNamePrefix(true);
    EXPECT_EQ(named.GetNamePrefix(), "");
    EXPECT_EQ(named.GetForwardLocants(), "");
    // The switched-off prefix is cached until another step asks for it again; the request
    // rebuilds it even with the switch still on (the parent is no oxime).
    named.RequestPrefixRefresh();
    EXPECT_EQ(named.GetNamePrefix(), "chloro");
    EXPECT_EQ(named.GetForwardLocants(), "1-");
    // The request is used up by that build: the cache answers from now on.
    named.SetNoNamePrefix(false);
    EXPECT_EQ(named.GetNamePrefix(), "chloro");
}

TEST_F(SNFullAssemblyStepsTest, APrefixAskedFirstReadsTheLocantsOfTheNamedParent)
{
    // Indicated hydrogen moves the numbering of these rings; the prefix asked before the base
    // name must cite the locants the finished name uses.
    for (const char* smiles : {"ClC1=CC=CC2=C1CC=C2", "CC1=CC=CC2=C1C=CC2", "ClC1=CCC=C1"}) {
        auto mol = Smiles(smiles);
        SNNamedObject prefixFirst(*mol, mol.get(), nullptr);
        const std::string locants = prefixFirst.GetForwardLocants();
        SNNamedObject plain(*mol, mol.get(), nullptr);
        const std::string name = plain.GetStructureName(false, nullptr, nullptr, nullptr);
        ASSERT_EQ(name.rfind("%", 0), std::string::npos) << smiles;
        EXPECT_EQ(locants, plain.GetForwardLocants()) << smiles;
        EXPECT_EQ(prefixFirst.GetStructureName(false, nullptr, nullptr, nullptr), name) << smiles;
    }
}

// The molecule with the given atoms marked racemic (4) or relative (3), each in its group.
std::unique_ptr<vrMolecule> Grouped(const char* smiles, std::initializer_list<std::tuple<int, int, int>> marks)
{
    auto mol = Smiles(smiles);
    for (const auto& [atom, kind, group] : marks) {
        mol->GetAtom(atom)->SetEnhancedStereoType(kind);
        mol->GetAtom(atom)->SetEnhancedStereoGroup(group);
    }
    return mol;
}

std::string NameOf(const vrMolecule& mol)
{
    SNNamedObject named(mol, &mol, nullptr);
    return named.GetStructureName(false, nullptr, nullptr, nullptr);
}

TEST_F(SNFullAssemblyStepsTest, RacemicAndRelativeCentresNameTheSmallerEnantiomer)
{
    // Either hand drawn gives the same name, that of the smaller text.
    EXPECT_EQ(NameOf(*Smiles("C[C@H](Cl)CC")), "(<i>S</i>)-2-chlorobutane");
    for (const char* smiles : {"C[C@H](Cl)CC", "C[C@@H](Cl)CC"}) {
        EXPECT_EQ(NameOf(*Grouped(smiles, {{1, 4, 1}})), "<i>rac</i>-(<i>R</i>)-2-chlorobutane") << smiles;
        EXPECT_EQ(NameOf(*Grouped(smiles, {{1, 3, 1}})), "<i>rel</i>-(<i>R</i>)-2-chlorobutane") << smiles;
    }
    EXPECT_EQ(NameOf(*Grouped("C[C@H](Cl)[C@H](Cl)C", {{1, 3, 2}, {3, 3, 2}})),
              NameOf(*Grouped("C[C@@H](Cl)[C@@H](Cl)C", {{1, 3, 2}, {3, 3, 2}})));
    // The engine's own entry takes the same road.
    EXPECT_EQ(StructureToName_GetName(*Grouped("C[C@H](Cl)CC", {{1, 4, 1}})), "<i>rac</i>-(<i>R</i>)-2-chlorobutane");
    // A marked atom that is no centre leaves the name as it is.
    EXPECT_EQ(NameOf(*Grouped("CCCCl", {{1, 4, 1}})), "1-chloropropane");
    // Without markup the prefix is plain.
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(NameOf(*Grouped("C[C@H](Cl)CC", {{1, 4, 1}})), "rac-(R)-2-chlorobutane");
}

TEST_F(SNFullAssemblyStepsTest, MixedCentresAreRefused)
{
    const char* const two = "C[C@H](Cl)[C@H](Br)C";
    EXPECT_EQ(ThrownCode([&] { NameOf(*Grouped(two, {{1, 4, 1}})); }), 1227);  // one stays absolute
    EXPECT_EQ(ThrownCode([&] { NameOf(*Grouped(two, {{1, 4, 1}, {3, 3, 1}})); }), 1228);
    EXPECT_EQ(ThrownCode([&] { NameOf(*Grouped(two, {{1, 4, 1}, {3, 4, 2}})); }), 1229);
}

// Exposes the prefix step that cites descriptors after the words in front of a name.
class SNWordsAndStereo : public SNNamedObject {
public:
    using SNNamedObject::CiteStereoAfterWordsInFront;
    using SNNamedObject::SNNamedObject;
};

TEST_F(SNFullAssemblyStepsTest, DescriptorsOfTheRestStandAfterTheWordsInFront)
{
    // Ethyl (2R)-2-chloropropanoate: the word stands for the ester oxygen (atom 2), the centre is
    // atom 4.
    auto ester = Smiles("CCOC(=O)[C@H](Cl)C");
    auto atom = Smiles("C");
    auto wordOn = [&](int onParent) {
        return std::make_unique<SNParentSubstituent>(*atom, Set({0}), Set({onParent}), std::vector<int>{0},
                                                     std::vector<int>{}, std::vector<int>{0}, std::vector<int>{});
    };
    using Groups = std::vector<SNParentHydride::SNSubstituentsByName>;
    const auto ethyl = wordOn(2);
    const Groups words = {{{"ethyl", {ethyl.get()}}}};
    {
        SNWordsAndStereo named(*ester, ester.get(), nullptr);
        const std::string all = named.GetStereoMarkers();
        ASSERT_EQ(all, "(<i>R</i>)-");
        std::string prefix = "ethyl ";
        vrSet keptAtoms, keptBonds;
        ASSERT_TRUE(named.CiteStereoAfterWordsInFront(words, prefix, keptAtoms, keptBonds));
        EXPECT_EQ(prefix, "ethyl (<i>R</i>)-");
        // The step leaves the object's own sets as they were; what it keeps is everything but the
        // word's atom and bonds, which the full name then leaves out.
        EXPECT_EQ(named.GetIgnoredStereoAtoms().Count(), 0);
        EXPECT_FALSE(keptAtoms.IsMem(2));
        EXPECT_TRUE(keptAtoms.IsMem(5));
        EXPECT_FALSE(keptBonds.IsMem(1));
        named.SetIgnoredStereo(keptAtoms, keptBonds);
        EXPECT_EQ(named.GetStereoMarkers(), "");
    }
    {
        // A centre on the atom a word stands on is not cited after the words: it stays with the
        // descriptors in front of the whole name.
        const auto onCentre = wordOn(5);
        SNWordsAndStereo named(*ester, ester.get(), nullptr);
        std::string prefix;
        vrSet keptAtoms, keptBonds;
        ASSERT_TRUE(named.CiteStereoAfterWordsInFront({{{"methyl", {onCentre.get()}}}}, prefix, keptAtoms, keptBonds));
        EXPECT_EQ(prefix, "");
        named.SetIgnoredStereo(keptAtoms, keptBonds);
        EXPECT_EQ(named.GetStereoMarkers(), "(<i>R</i>)-");
    }
    // Without words, or without descriptors, the step does nothing.
    auto flat = Smiles("CCOC(=O)C(Cl)C");
    for (const auto& [mol, groups] : {std::pair{ester.get(), Groups{}}, std::pair{flat.get(), words}}) {
        SNWordsAndStereo named(*mol, mol, nullptr);
        std::string prefix = "x";
        vrSet keptAtoms, keptBonds;
        EXPECT_FALSE(named.CiteStereoAfterWordsInFront(groups, prefix, keptAtoms, keptBonds));
        EXPECT_EQ(prefix, "x");
        EXPECT_EQ(keptAtoms.Count(), 0);
    }
}

TEST_F(SNFullAssemblyStepsTest, OnlyHeteroatomOxidesFormTheOxideTerm)
{
    // Ordinary prefixes, an oxo prefix on phosphorus among them, stay prefixes: the oxide run
    // names only substituents of the heteroatom oxide kind, and only for a whole molecule.
    for (const char* smiles : {"CCCCl", "CC(=O)CC", "O=S1CCCC1"}) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const std::string name = named.GetStructureName(false, nullptr, nullptr, nullptr);
        EXPECT_EQ(named.GetOxideTerm(), "") << smiles;
        EXPECT_EQ(name.find("oxide"), std::string::npos) << smiles << ": " << name;
    }
}

// A whole molecule whose parent is given a principal group of the kind asked for, on the atoms
// asked for: the kinds the whole-molecule road refuses can be looked at step by step.
class SNForcedPrincipalGroup : public SNNamedObject {
public:
    SNForcedPrincipalGroup(const vrMolecule& mol, molecularBaseType kind, const vrSet& atoms)
        : SNNamedObject(mol, &mol, nullptr)
        , m_kind(kind)
        , m_atoms(atoms)
    {
    }
    using SNNamedObject::EnclosesSubstitutedParent;
    using SNNamedObject::IsAmideNitrogenSubstituent;
    using SNNamedObject::SplitHydrazideYlideneEntries;

protected:
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = SNNamedObject::ChooseBaseChain();
        const int centre = m_atoms.NextMem(-1);
        parent->AddPrincipalGroup(new SNFunctionalGroup(m_kind, {SNFunctionalGroupMatch(centre, centre, m_atoms)}));
        return parent;
    }

private:
    molecularBaseType m_kind;
    vrSet m_atoms;
};

TEST_F(SNFullAssemblyStepsTest, AChalcogenImineWithSubstitutedParentIsEnclosed)
{
    // The substituted parent of a chalcogen imine is enclosed: the base name closes the mark,
    // the full name opens it; without substituents there is no mark.
    struct Case {
        const char* smiles;
        molecularBaseType kind;
        bool enclosed;
    };
    const Case cases[] = {
        {"ClC1=CC=CC=C1", baseTypeChalcogenImine, true},
        {"C1=CC=CC=C1", baseTypeChalcogenImine, false},
        // An amide is enclosed only as a substituent named through its nitrogen.
        {"ClC1=CC=CC=C1", baseTypeChalcogenAmide, false},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNForcedPrincipalGroup named(*mol, c.kind, Set({mol->GetNA() - 1}));
        named.Initialize();
        ASSERT_EQ(named.GetBaseType(), c.kind) << c.smiles;
        EXPECT_FALSE(named.IsAmideNitrogenSubstituent()) << c.smiles;
        EXPECT_EQ(named.EnclosesSubstitutedParent(true), c.enclosed) << c.smiles;
        EXPECT_EQ(named.EnclosesSubstitutedParent(false), c.enclosed) << c.smiles;
    }
}

TEST_F(SNFullAssemblyStepsTest, HydrazideYlidenesSplitOnlyOnTheirOwnDescriptors)
{
    // Ylidene groups on the nitrogens of a hydrazide, (E) and (Z) about their bonds. The bond to
    // the parent is cited by the parent ("(E)", "(Z)" with their locants), so the two ylidenes
    // carry alike markers of their own and stay one multiplied entry.
    for (const char* smiles : {"C/C=N/C(=O)C(=O)/N=C\\C", "C/C=N/C(=O)C(=O)/N=C/C"}) {
        auto mol = Smiles(smiles);
        vrSet nitrogens;
        for (int a = 0; a < mol->GetNA(); ++a)
            if (mol->GetAtom(a)->GetElement() == 7)
                nitrogens.SetMem(a);
        SNForcedPrincipalGroup named(*mol, baseTypeCarboxylicHydrazide, nitrogens);
        named.Initialize();
        SNParentHydride& parent = named.GetParentBaseChain();
        parent.FindSubstituents();
        dynamic_cast<const SNFunctionalGroup*>(parent.GetPrincipalGroup())->FindSubstituents(parent);
        std::vector<SNParentHydride::SNSubstituentsByName> ordinary, bridging, outFront;
        parent.LoadSubstituentsByAlphabeticalCitationName(ordinary, bridging, outFront);
        const auto before = ordinary;
        named.SplitHydrazideYlideneEntries(ordinary);
        EXPECT_EQ(ordinary, before) << smiles;
        bool ylidenes = false;
        for (const auto& group : ordinary)
            ylidenes = ylidenes || (group.count("ethylidene") && group.at("ethylidene").size() == 2);
        EXPECT_TRUE(ylidenes) << smiles;
    }
}

}  // namespace
