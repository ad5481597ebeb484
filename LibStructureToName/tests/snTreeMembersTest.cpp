// The named object's own questions about its tree: the stereo elements its parent hydride
// records, the flags its base name leaves, the isotope descriptor of its base name and the
// peptide mark of its base-group search.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"
#include "sn_structutils.h"

#include "vrAdj.h"
#include "vrRingInfo.h"
#include "vrStereoCIP.h"

#include <map>
#include <memory>
#include <string>

namespace {

using snkit::Smiles;

class SNTreeMembersTest : public snkit::Engine { };

// The first double bond of the molecule, -1 for none.
int TreeMembersFirstDoubleBond(const vrMolecule& mol)
{
    for (int b = 0; b < mol.GetNB(); ++b)
        if (mol.GetBond(b)->GetCode() == vrBondCodes::Double)
            return b;
    return -1;
}

TEST_F(SNTreeMembersTest, StereoElementsOfTheParentHydride)
{
    // One specified centre, and beside it one drawn without its configuration.
    auto mol = Smiles("C[C@H](O)CC(C)CC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    root.Initialize();
    EXPECT_TRUE(root.AtomHasStereo(1));
    EXPECT_EQ(root.GetAtomStereo(1), vrCIPAtomTypes::S);
    EXPECT_FALSE(root.AtomHasPotentialStereo(1));
    EXPECT_FALSE(root.AtomHasStereo(4));
    EXPECT_TRUE(root.AtomHasPotentialStereo(4));
    EXPECT_EQ(root.GetAtomStereo(4), vrCIPAtomTypes::None);
    EXPECT_EQ(root.GetAtomStereo(0), vrCIPAtomTypes::None);
    EXPECT_EQ(root.GetStereoAtoms().size(), 1U);
    EXPECT_EQ(root.GetPotentialStereoAtoms().Count(), 1);
    EXPECT_FALSE(root.AtomHasPotentialStereo(-1));

    // No E or Z on a double bond of a ring of seven atoms or fewer; one of eight takes it, and
    // an open chain's double bond drawn without its configuration is a potential one.
    struct TreeMembersBondCase {
        const char* smiles;
        bool stereo;
        bool potential;
    };
    const TreeMembersBondCase bonds[] = {
        {"C/C=C/CC", true, false},
        {"CC=CCC", false, true},
        {"C1CCC=CCC1", false, false},
        {"C1CCC/C=C/CC1", true, false},
    };
    for (const TreeMembersBondCase& c : bonds) {
        auto ring = Smiles(c.smiles);
        SNNamedObject object(*ring, ring.get(), nullptr);
        object.Initialize();
        const int bond = TreeMembersFirstDoubleBond(*ring);
        ASSERT_GE(bond, 0) << c.smiles;
        EXPECT_EQ(object.BondHasStereo(bond), c.stereo) << c.smiles;
        EXPECT_EQ(object.BondHasPotentialStereo(bond), c.potential) << c.smiles;
        EXPECT_EQ(object.GetBondStereo(bond) == vrCIPBondTypes::E, c.stereo) << c.smiles;
    }
}

TEST_F(SNTreeMembersTest, BondDescriptorsHandedToTheConstructorCount)
{
    // A flat double bond whose configuration the caller knows.
    auto mol = Smiles("CC=CCC");
    const int bond = TreeMembersFirstDoubleBond(*mol);
    ASSERT_GE(bond, 0);
    const std::map<int, vrCIPBondType> known{{bond, vrCIPBondTypes::Z}};
    SNNamedObject root(*mol, mol.get(), &known);
    EXPECT_TRUE(root.BondHasStereo(bond));
    EXPECT_EQ(root.GetBondStereo(bond), vrCIPBondTypes::Z);
    root.Initialize();
    EXPECT_TRUE(root.BondHasStereo(bond));
    EXPECT_EQ(root.GetBondStereo(bond), vrCIPBondTypes::Z);
    EXPECT_EQ(root.GetBondStereo(0), vrCIPBondTypes::None);
    // A new attempt forgets them.
    root.Destroy(true);
    EXPECT_FALSE(root.BondHasStereo(bond));
}

TEST_F(SNTreeMembersTest, TheObjectsCopyKeepsWhatTheMoleculePerceived)
{
    // The rings and stereo the molecule has perceived come with the object's copy; a molecule
    // that perceived nothing gives a copy that perceives for itself, to the same answers.
    auto mol = Smiles("C[C@H](O)C1CCCCC1");
    auto fresh = Smiles("C[C@H](O)C1CCCCC1");
    mol->GetRingInfo(0);
    mol->GetStereo();
    SNNamedObject perceived(*mol, mol.get(), nullptr);
    SNNamedObject unperceived(*fresh, fresh.get(), nullptr);
    ASSERT_NE(nullptr, perceived.GetMolecule().GetAdjInfo()->PeekRingInfo());
    EXPECT_EQ(nullptr, unperceived.GetMolecule().GetAdjInfo()->PeekRingInfo());
    EXPECT_EQ(perceived.GetStructureName(false, nullptr, nullptr, nullptr),
              unperceived.GetStructureName(false, nullptr, nullptr, nullptr));
    EXPECT_TRUE(perceived.GetMolecule().GetRingInfo(0)->RingAtoms() == vrGetRingInfo(*mol)->RingAtoms());
}

TEST_F(SNTreeMembersTest, SubstituentsRecordStereoOnlyWhereTheyCiteIt)
{
    // A lone centre is cited in front of the whole name: the substituent that holds it records
    // nothing, its parent does.
    auto lone = Smiles("c1ccccc1[C@H](C)CC");
    SNNamedObject root(*lone, lone.get(), nullptr);
    EXPECT_FALSE(root.GetStructureName(false, nullptr, nullptr, nullptr).empty());
    EXPECT_TRUE(root.AtomHasStereo(6));
    const SNParentHydride& ring = root.GetParentBaseChain();
    ASSERT_EQ(ring.GetSubstituents().size(), 1U);
    const auto* butyl = dynamic_cast<const SNNamedObjectSubstituent*>(ring.GetSubstituents().begin()->second.front());
    ASSERT_NE(butyl, nullptr);
    EXPECT_TRUE(butyl->GetStereoAtoms().empty());

    // With two centres each substituent cites its own, at its own atom numbers.
    auto two = Smiles("C[C@H](CC)c1ccc(cc1)[C@@H](C)CC");
    SNNamedObject both(*two, two.get(), nullptr);
    EXPECT_FALSE(both.GetStructureName(false, nullptr, nullptr, nullptr).empty());
    const SNParentHydride& benzene = both.GetParentBaseChain();
    int recorded = 0;
    for (const auto& [atom, list] : benzene.GetSubstituents())
        for (const SNParentSubstituent* s : list) {
            const auto* sub = dynamic_cast<const SNNamedObjectSubstituent*>(s);
            ASSERT_NE(sub, nullptr);
            for (const auto& [centre, code] : sub->GetStereoAtoms()) {
                ++recorded;
                EXPECT_TRUE(sub->AtomHasStereo(centre));
                const int orig = sub->GetSubToMoleculeAtoms()[static_cast<size_t>(centre)];
                EXPECT_EQ(code, both.GetAtomStereo(orig));
            }
        }
    EXPECT_EQ(recorded, 2);
}

TEST_F(SNTreeMembersTest, IgnoredStereoAtomsOfTheSubtreeInParentNumbers)
{
    auto mol = Smiles("c1ccccc1[C@H](C)CC");
    SNNamedObject root(*mol, mol.get(), nullptr);
    EXPECT_FALSE(root.GetStructureName(false, nullptr, nullptr, nullptr).empty());
    EXPECT_EQ(root.GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers().Count(), 0);
    const SNParentHydride& ring = root.GetParentBaseChain();
    ASSERT_EQ(ring.GetSubstituents().size(), 1U);
    // The butan-2-yl group leaves its centre to another part of the name; the parent finds it
    // under its own number, beside its own ignored atom.
    auto* butyl = const_cast<SNNamedObjectSubstituent*>(
        dynamic_cast<const SNNamedObjectSubstituent*>(ring.GetSubstituents().begin()->second.front()));
    ASSERT_NE(butyl, nullptr);
    const int centre = 6;
    int own = -1;
    for (size_t a = 0; a < butyl->GetSubToMoleculeAtoms().size(); ++a)
        if (butyl->GetSubToMoleculeAtoms()[a] == centre)
            own = static_cast<int>(a);
    ASSERT_GE(own, 0);
    butyl->SetIgnoredStereo(snkit::Set({own}), vrSet());
    root.SetIgnoredStereo(snkit::Set({0}), vrSet());
    const vrSet ignored = root.GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers();
    EXPECT_EQ(ignored.Count(), 2);
    EXPECT_TRUE(ignored.IsMem(centre));
    EXPECT_TRUE(ignored.IsMem(0));
}

TEST_F(SNTreeMembersTest, RetainedNamesKeepTheirOwnStereoElements)
{
    // Chalcone's retained name stands for every atom: its object answers the E of its double
    // bond, which the name states.
    auto mol = Smiles("O=C(/C=C/C1=CC=CC=C1)C1=CC=CC=C1");
    SNNamedObject chalcone(*mol, mol.get(), nullptr);
    const std::string name = chalcone.GetStructureName(false, nullptr, nullptr, nullptr);
    ASSERT_TRUE(chalcone.HasTrivialName()) << name;
    chalcone.GetStereoMarkers();
    int bond = -1;
    for (int b = 0; b < mol->GetNB() && bond < 0; ++b)
        if (mol->GetBond(b)->GetCode() == vrBondCodes::Double &&
            mol->GetAtom(mol->GetBond(b)->GetAtom1())->GetElement() == 6 &&
            mol->GetAtom(mol->GetBond(b)->GetAtom2())->GetElement() == 6)
            bond = b;
    ASSERT_GE(bond, 0);
    EXPECT_TRUE(chalcone.BondHasStereo(bond));
    EXPECT_EQ(chalcone.GetBondStereo(bond), vrCIPBondTypes::E);
    EXPECT_EQ(chalcone.GetStereoBonds().size(), 1U);
    // A new attempt forgets them.
    chalcone.Destroy(true);
    EXPECT_FALSE(chalcone.BondHasStereo(bond));
}

TEST_F(SNTreeMembersTest, HantzschWidmanNamesAreMarked)
{
    struct TreeMembersRingCase {
        const char* smiles;
        bool hantzschWidman;
    };
    const TreeMembersRingCase cases[] = {
        {"C1CNCSC1", true},  // 1,3-thiazinane
        {"C1COCOC1", true},  // 1,3-dioxane
        {"c1ccncc1", false},  // pyridine, a retained stem
        {"C1CCNCC1", false},  // piperidine
        {"C1CCCCC1", false},  // cyclohexane
        {"C1CCOC1CC", true},  // 2-ethyloxolane
    };
    for (const TreeMembersRingCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        EXPECT_FALSE(root.HasHantzschWidmanName()) << c.smiles;
        const std::string name = root.GetStructureName(false, nullptr, nullptr, nullptr);
        EXPECT_EQ(root.HasHantzschWidmanName(), c.hantzschWidman) << c.smiles << " " << name;
        // A new attempt starts unmarked.
        root.Destroy(true);
        EXPECT_FALSE(root.HasHantzschWidmanName()) << c.smiles;
    }
}

// A molecule named on its carbon atoms as the parent, whatever the labels on them.
class TreeMembersCarbonParent : public SNNamedObject {
public:
    explicit TreeMembersCarbonParent(const vrMolecule& mol)
        : SNNamedObject(mol, &mol, nullptr)
    {
    }

protected:
    SNParentHydride* ChooseBaseChain() override
    {
        vrSet carbons;
        for (int a = 0; a < GetMolecule().GetNA(); ++a)
            if (GetMolecule().GetAtom(a)->GetElement() == 6)
                carbons.SetMem(a);
        return MakeParentHydride(this, carbons, baseTypeNone);
    }
};

// The isotope descriptor of the base name: what it leaves empty, the molecule it names from its
// unlabelled form and the hydrogen words that form may not be.
TEST_F(SNTreeMembersTest, BaseNameIsotopeDescriptor)
{
    struct TreeMembersIsotopeCase {
        const char* smiles;
        const char* why;
    };
    // Nothing cited: no label; a carboxylic acid whose group takes a retained name (its labels
    // are the group's); an aldehyde whose only label is the aldehyde hydrogen.
    const TreeMembersIsotopeCase empty[] = {
        {"CCO", "no labelled atom"},
        {"[13CH3]C(=O)O", "acetic acid"},
        {"CCCCC([2H])=O", "the aldehyde hydrogen"},
    };
    for (const TreeMembersIsotopeCase& c : empty) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        // Asked once the base name is formed, as its final assembly asks.
        EXPECT_FALSE(root.GetBaseName("-", "-").empty()) << c.why;
        EXPECT_EQ(root.GetBaseNameIsotopeDescriptor(), "") << c.why;
        // Empty is asked again, and stays so.
        EXPECT_EQ(root.GetBaseNameIsotopeDescriptor(), "") << c.why;
        EXPECT_FALSE(root.HasTrivialName()) << c.why;
    }

    // The labelled atoms are those of the outermost molecule, in the object's own numbers.
    auto acid = Smiles("[13CH3]C(=O)O");
    SNNamedObject labelledAcid(*acid, acid.get(), nullptr);
    EXPECT_EQ(labelledAcid.GetLabelledAtoms().Count(), 1);
    EXPECT_TRUE(labelledAcid.GetLabelledAtoms().IsMem(0));

    // Unlabelled, the molecule is the hydrogen word of a lone atom: not named with isotopes.
    for (const char* smiles : {"[2H]Cl", "[2H]S"}) {
        auto mol = Smiles(smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        EXPECT_EQ(snkit::ThrownCode([&] { root.GetBaseNameIsotopeDescriptor(); }), 1033) << smiles;
    }

    // A labelled hydrogen on a molecule whose unlabelled form has a retained name over every atom:
    // the object stands for that name from then on.
    auto labelled = Smiles("[2H]CC(C)(C)C");
    TreeMembersCarbonParent root(*labelled);
    root.Initialize();
    ASSERT_FALSE(root.HasTrivialName());
    try {
        root.GetBaseNameIsotopeDescriptor();
    } catch (const SNException&) {
        // The descriptor's locants need a numbering the general assembly does not give yet.
    }
    EXPECT_TRUE(root.HasTrivialName());
    EXPECT_EQ(root.GetBaseName("-", "-"), "neopentane");
    EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), "neopentane");
    EXPECT_EQ(root.GetNumAtoms(), labelled->GetNA());
}

}  // namespace

namespace {

class SNOximeSymmetryNameTest : public snkit::AssembledNames { };

// A whole molecule whose principal group is an oxime takes the oxime syntax's name, formed from
// its aldehyde or ketone; the oxime road of the engine gives the same names.
TEST_F(SNOximeSymmetryNameTest, OximesAreNamedFromTheirCarbonylCompound)
{
    const snkit::NameCase cases[] = {
        {"CC(C)=NO", "propan-2-one oxime"},
        {"CC(=NO)C(C)=NO", "butane-2,3-dione dioxime"},
        {"CC(C)=NOC", "propan-2-one <i>O</i>-methyl oxime"},
        {"CCCC=NO", "butyraldehyde oxime"},
        {"O/N=C/C1=CC=CC=C1", "(<i>E</i>)-benzaldehyde oxime"},
        // A retained ketone name gives way to the systematic one.
        {"CC(=NO)C1=CC=CC=C1", "1-phenylethan-1-one oxime"},
    };
    for (const snkit::NameCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        try {
            EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), c.name) << c.smiles;
        } catch (const SNException& e) {
            ADD_FAILURE() << c.smiles << " " << e.m_code << " " << e.m_text;
        }
        EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
    // Two oximes, one O-substituted: the O mark cites its carbon's locant. The engine's oxime
    // road, which comes first, names the bare oxime and cites the other as a prefix.
    auto mixed = Smiles("CC(=NOC)C(C)=NO");
    SNNamedObject mixedRoot(*mixed, mixed.get(), nullptr);
    EXPECT_EQ(mixedRoot.GetStructureName(false, nullptr, nullptr, nullptr),
              "butane-2,3-dione <i>O</i><sup>2</sup>-methyl dioxime");
    EXPECT_EQ(Name("CC(=NOC)C(C)=NO"), "3-(methoxyimino)butan-2-one oxime");
}

}  // namespace

namespace {

class SNPeptideMarkTest : public snkit::Engine { };

// The base-group search raises the object's peptide mark. Its peptide chains and the peptide
// bonds the engine asks about before naming are two tests: a ring amino acid's chain is one, a
// primary amide of an amino acid holds the other.
TEST_F(SNPeptideMarkTest, TheBaseGroupSearchRaisesThePeptideMark)
{
    struct PeptideMarkCase {
        const char* smiles;
        bool search;
        bool bonds;
    };
    const PeptideMarkCase cases[] = {
        {"CN1CCCC1C(=O)O", true, false},
        {"NCC(N)=O", false, true},
        {"CCO", false, false},
    };
    for (const PeptideMarkCase& c : cases) {
        auto mol = Smiles(c.smiles);
        EXPECT_EQ(SNArePeptidesFound(*mol), c.bonds) << c.smiles;
        SNNamedObject root(*mol, mol.get(), nullptr);
        bool peptides = false;
        SNNamedObjectFinder::IdentifyBaseGroup(&root, peptides, false);
        EXPECT_EQ(peptides, c.search) << c.smiles;
        // Once raised the mark stays; otherwise the object answers from its peptide bonds.
        EXPECT_EQ(root.ArePeptidesFound(), c.search || c.bonds) << c.smiles;
    }
}

}  // namespace

namespace {

class SNBridgedFusedAssemblyTest : public snkit::Engine { };

// Two bridged fused components joined by a bond: the parent is numbered along its chain of
// components, each numbered as its own parent, so every numbering covers both.
TEST_F(SNBridgedFusedAssemblyTest, AnAssemblyIsNumberedAlongItsComponents)
{
    auto mol = Smiles("C1CC2C3=CC=CC=C3C1C1=CC(=CC=C12)C1=CC2=C(C=C1)C1CCC2C2=CC=CC=C12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    vrSet ringAtoms;
    for (int a = 0; a < mol->GetNA(); ++a)
        if (vrIsAtomInRing(*mol, a))
            ringAtoms.SetMem(a);
    const std::unique_ptr<SNParentHydride> parent(MakeParentHydride(&root, ringAtoms, baseTypeNone));
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->GetBaseType(), baseTypeBridgedFusedRing);
    ASSERT_TRUE(parent->IsRingAssembly());
    EXPECT_EQ(parent->GetNumRingBlocks(), 2);
    const SNNumberingChoices& choices = parent->GetNumberingChoices();
    ASSERT_FALSE(choices.empty());
    for (const SNHydrideNumberingChoice& choice : choices)
        EXPECT_EQ(static_cast<int>(choice.GetAtomOrder().size()), ringAtoms.Count());
}

}  // namespace
