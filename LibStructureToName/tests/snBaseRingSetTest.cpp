// The base ring set each kind of ring parent answers for a numbering: the rings over which the
// indicated hydrogen of a spiro union or a bridged fused system is counted.

#include "snTestKit.h"

#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideRing.h"
#include "sn_parentHydrideSpiro.h"

#include "vrRingInfo.h"

#include <memory>
#include <set>
#include <string>

namespace {

using snkit::AllAtoms;
using snkit::Smiles;

class SNBaseRingSetTest : public snkit::AssembledNames { };

// A named object without stereo centres; it may suppress indicated hydrogen, as a saturated
// name's object does.
class Owner : public SNParentOwner {
public:
    explicit Owner(const vrMolecule& mol, bool noIndicatedHydrogen = false)
        : SNParentOwner(mol)
        , suppress(noIndicatedHydrogen)
    {
    }
    void GetStereoChemicalInfo(const SNParentHydride&, SNStereoAtomMap&, SNStereoBondMap&, vrSet&,
                               vrSet&) const override
    {
    }
    bool SuppressesIndicatedHydrogen() const override { return suppress; }

private:
    bool suppress;
};

// The parent made for the given atoms of a molecule (all of them by default), its kind detected.
struct Parent {
    explicit Parent(const char* smiles, bool noIndicatedHydrogen = false)
        : mol(Smiles(smiles))
        , owner(*mol, noIndicatedHydrogen)
        , parent(MakeParentHydride(&owner, AllAtoms(*mol), baseTypeNone))
    {
    }
    const SNHydrideNumberingChoice& First() const { return parent->GetNumberingChoices().front(); }
    std::unique_ptr<vrMolecule> mol;
    Owner owner;
    std::unique_ptr<SNParentHydride> parent;
};

// The rings (kept ones of the ring perception) of the block that holds the atom.
vrSet BlockRings(const vrMolecule& mol, int atom)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    return info->GetRBlocksRings(info->GetAtomsRBlock(atom), vrRingInfo::kSSSRAndExtended);
}

TEST_F(SNBaseRingSetTest, WithoutANumberingOnlyAFusedSystemHasRings)
{
    // A chain has none; every ring parent but the fused one answers a numbering only.
    struct Case {
        const char* smiles;
        molecularBaseType kind;
    } const cases[] = {
        {"CCCCCC", baseTypeHydrocarbon},
        {"C1=CC=NC=C1", baseTypeHeteroMonocycle},
        {"C1CCC2(CC1)CCCC2", baseTypeSpiro},
        {"C1=CC2CC1C1=CC=CC=C12", baseTypeBridgedFusedRing},
    };
    for (const Case& c : cases) {
        const Parent made(c.smiles);
        ASSERT_NE(made.parent, nullptr) << c.smiles;
        EXPECT_EQ(made.parent->GetBaseType(), c.kind) << c.smiles;
        EXPECT_EQ(made.parent->GetBaseRingSet(nullptr), nullptr) << c.smiles;
    }
    const Parent hexane("CCCCCC");
    EXPECT_EQ(hexane.parent->GetBaseRingSet(&hexane.First()), nullptr);
}

TEST_F(SNBaseRingSetTest, AMonocycleHasItsRingOnlyWhileItCitesIndicatedHydrogen)
{
    // Carbocycles outside a benzene assembly cite none: benzene, cyclohexane, cyclohexene.
    for (const char* smiles : {"c1ccccc1", "C1CCCCC1", "C1=CCCCC1"}) {
        const Parent made(smiles);
        ASSERT_NE(dynamic_cast<const SNParentHydrideMonocycle*>(made.parent.get()), nullptr) << smiles;
        EXPECT_FALSE(made.parent->UseIndicatedHydrogen()) << smiles;
        EXPECT_EQ(made.parent->GetBaseRingSet(&made.First()), nullptr) << smiles;
    }
    // 2H-pyran: its one ring, kept.
    const Parent pyran("C1C=CC=CO1");
    const vrSet* ring = pyran.parent->GetBaseRingSet(&pyran.First());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(*ring == BlockRings(*pyran.mol, 0));
    EXPECT_EQ(ring->Count(), 1);
    EXPECT_EQ(pyran.parent->GetBaseRingSet(&pyran.First()), ring);
    // The same ring in an object whose name cites no indicated hydrogen (a saturated name's).
    const Parent suppressed("C1C=CC=CO1", true);
    EXPECT_EQ(suppressed.parent->GetBaseRingSet(&suppressed.First()), nullptr);
    // Biphenyl, a benzene assembly, cites it over both rings.
    const Parent biphenyl("C1=CC=C(C=C1)C1=CC=CC=C1");
    ASSERT_TRUE(biphenyl.parent->IsBenzeneAssembly());
    const vrSet* both = biphenyl.parent->GetBaseRingSet(&biphenyl.First());
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Count(), 2);
}

TEST_F(SNBaseRingSetTest, AFusedSystemHasTheRingsOfItsBlockWhateverTheNumbering)
{
    // Indene, naphthalene, 4H-quinolizine; and indene in an object that cites no indicated
    // hydrogen, whose fused system is the same.
    struct Case {
        const char* smiles;
        bool noIndicatedHydrogen;
        int rings;
    } const cases[] = {
        {"C1C=Cc2ccccc12", false, 2},
        {"c1ccc2ccccc2c1", false, 2},
        {"C1C=CN2C=CC=CC2=C1", false, 2},
        {"C1C=Cc2ccccc12", true, 2},
    };
    for (const Case& c : cases) {
        const Parent made(c.smiles, c.noIndicatedHydrogen);
        ASSERT_EQ(made.parent->GetBaseType(), baseTypeFusedRing) << c.smiles;
        const vrSet* rings = made.parent->GetBaseRingSet(nullptr);
        ASSERT_NE(rings, nullptr) << c.smiles;
        EXPECT_TRUE(*rings == BlockRings(*made.mol, 0)) << c.smiles;
        EXPECT_EQ(rings->Count(), c.rings) << c.smiles;
        for (const SNHydrideNumberingChoice& choice : made.parent->GetNumberingChoices())
            EXPECT_EQ(made.parent->GetBaseRingSet(&choice), rings) << c.smiles;
    }
    // The naphthalene of 2-cyclohexylnaphthalene: its own block's rings, not the cyclohexane.
    const std::unique_ptr<vrMolecule> mol = Smiles("C1CCC(CC1)c1ccc2ccccc2c1");
    const Owner owner(*mol);
    vrSet naphthalene;
    naphthalene.FillRange(6, mol->GetNA() - 1);
    const std::unique_ptr<SNParentHydride> fused(MakeParentHydride(&owner, naphthalene, baseTypeNone));
    ASSERT_EQ(fused->GetBaseType(), baseTypeFusedRing);
    const vrSet* rings = fused->GetBaseRingSet(nullptr);
    ASSERT_NE(rings, nullptr);
    EXPECT_TRUE(*rings == BlockRings(*mol, 6));
}

TEST_F(SNBaseRingSetTest, ASpiroUnionKeepsTheRingsOfItsComponentsPerNumbering)
{
    // Spiro[cyclohexane-1,1'-indene]: the cyclohexane cites no indicated hydrogen, the indene
    // gives its two rings, in the molecule's ring numbers.
    const std::unique_ptr<vrMolecule> mol = Smiles("C1CCC2(CC1)C=Cc1ccccc12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    const std::unique_ptr<SNParentHydride> made(MakeParentHydride(&root, AllAtoms(*mol), baseTypeNone));
    const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(made.get());
    ASSERT_NE(spiro, nullptr);
    ASSERT_TRUE(spiro->HasComponents());
    const SNNumberingChoices& choices = spiro->GetNumberingChoices();
    ASSERT_FALSE(choices.empty());
    std::set<const vrSet*> kept;
    for (const SNHydrideNumberingChoice& choice : choices) {
        const vrSet* rings = spiro->GetBaseRingSet(&choice);
        ASSERT_NE(rings, nullptr);
        EXPECT_TRUE(*rings == BlockRings(*mol, 7));
        // Asked again, the numbering's own entry answers.
        EXPECT_EQ(spiro->GetBaseRingSet(&choice), rings);
        kept.insert(rings);
    }
    // One entry per numbering.
    EXPECT_EQ(kept.size(), choices.size());
    // Spiro[4.5]decane has no components: an empty set.
    const Parent decane("C1CCC2(CC1)CCCC2");
    const vrSet* none = decane.parent->GetBaseRingSet(&decane.First());
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Count(), 0);
    EXPECT_FALSE(decane.parent->UseIndicatedHydrogen());
}

TEST_F(SNBaseRingSetTest, ABridgedFusedAssemblyHasNoOneBaseRingSet)
{
    // Two 1,4-dihydro-1,4-methanonaphthalene blocks joined by a bond.
    const Parent assembly("C1=CC2CC1c1cc(ccc12)-c1ccc2C3CC(C=C3)c2c1");
    ASSERT_EQ(assembly.parent->GetBaseType(), baseTypeBridgedFusedRing);
    ASSERT_TRUE(assembly.parent->IsRingAssembly());
    ASSERT_EQ(assembly.parent->GetNumRingBlocks(), 2);
    EXPECT_EQ(snkit::ThrownCode([&] { assembly.parent->GetBaseRingSet(&assembly.First()); }), 1015);
    // One such block numbered as a component of an assembly still has its fused system.
    Parent component("C1=CC2CC1C1=CC=CC=C12");
    auto* bridged = dynamic_cast<SNParentHydrideBridgedFusedRing*>(component.parent.get());
    ASSERT_NE(bridged, nullptr);
    const SNHydrideNumberingChoice first = component.First();
    bridged->SetIsRingAssembly(true);
    const bool held = bridged->HoldBaseRings();
    const vrSet* rings = bridged->GetBaseRingSet(&first);
    ASSERT_NE(rings, nullptr);
    EXPECT_EQ(rings->Count(), 2);
    if (held)
        bridged->ReleaseBaseRings();
}

TEST_F(SNBaseRingSetTest, ABridgedFusedSpiroComponentPlacesItsOwnHydrogen)
{
    // 1,4-Dihydro-1,4-methanonaphthalene spiro-joined at its bridge to cyclohexane: its block
    // named alone, as a part of the whole that holds the spiro atom.
    const std::unique_ptr<vrMolecule> mol = Smiles("C1CCC2(CC1)C1C=CC2C2=CC=CC=C12");
    SNNamedObject root(*mol, mol.get(), nullptr);
    const vrRingInfo* info = vrGetRingInfo(*mol);
    const vrSet block = info->GetRBlocksAtoms(info->GetAtomsRBlock(6));
    std::vector<int> toSub, toSubBonds, toMol, toMolBonds;
    const std::unique_ptr<vrMolecule> sub = SNNamedObject::PrepareRingFusionMolecule(
        *mol, block, false, false, &toSub, &toSubBonds, &toMol, &toMolBonds, nullptr);
    ASSERT_NE(sub, nullptr);
    const SNNamedObjectSubset part(sub.get(), &root, snkit::Set({toSub[3]}), snkit::Set({2, 4}), toSub, toSubBonds,
                                   toMol, toMolBonds);
    ASSERT_EQ(part.GetParentSpiroAtoms().Count(), 1);
    const std::unique_ptr<SNParentHydride> made(MakeParentHydride(&part, AllAtoms(part.GetMolecule()), baseTypeNone));
    auto* bridged = dynamic_cast<SNParentHydrideBridgedFusedRing*>(made.get());
    ASSERT_NE(bridged, nullptr);
    SNHydrideNumberingChoice first = bridged->GetNumberingChoices().front();
    first.AssignIndicatedHydrogens(bridged);
    // Its two bridgeheads take hydro prefixes ("1,4-dihydro"), as in the name of the system alone.
    std::set<std::string> hydro;
    const vrSet& atoms = first.GetHydroAtoms();
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        hydro.insert(first.GetAtomLocant(*bridged, a).Get());
    EXPECT_EQ(hydro, (std::set<std::string>{"1", "4"}));
    EXPECT_EQ(first.GetPrefixIndicatedHydrogenAtoms().Count(), 0);
}

}  // namespace
