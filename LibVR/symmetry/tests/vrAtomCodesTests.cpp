#include "vrAtomCodes.h"

#include "qkCodeNamesMap.h"
#include "vrCanonicalTestSupport.h"
#include "vrErr.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrSmilesTestMolecule.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

std::vector<unsigned long> Codes(const vrMolecule& mol, unsigned modes = 0)
{
    std::vector<unsigned long> codes;
    vrCreateAtomCodes_32(mol, modes, codes);
    return codes;
}

unsigned long ChargeField(unsigned long code) { return (code >> 18) & 0x3F; }

TEST(AtomCodes, MethaneAndItsExplicitHydrogens)
{
    EXPECT_EQ(0x06000800ul, Codes(*MolFromLine("C"))[0]);

    // Explicit hydrogens get no code of their own, do not count as connections of the carbon,
    // but still count as its hydrogens.
    auto mol = MolFromLine("[CH4]");
    ASSERT_EQ(5, mol->GetNA());
    const auto codes = Codes(*mol);
    EXPECT_EQ(0x06000800ul, codes[0]);
    for (int h = 1; h < 5; ++h)
        EXPECT_EQ(0ul, codes[static_cast<size_t>(h)]);

    // Given subsets take the hydrogens in, but a hydrogen bond never counts as a connection,
    // not even of the hydrogen.
    vrSet atoms(5), bonds(4);
    atoms.Fill(5);
    bonds.Fill(4);
    std::vector<unsigned long> all;
    vrCreateAtomCodes_32(*mol, 0, all, &atoms, &bonds);
    EXPECT_EQ(0x06000800ul, all[0]);
    EXPECT_EQ(0x01000000ul, all[1]);
}

TEST(AtomCodes, ChargeFieldIsClampedAndKeepsTheVariableCharges)
{
    const struct {
        int charge;
        unsigned long field;
    } cases[] = {{1, 0x01}, {-1, 0x3F}, {15, 0x0F}, {20, 0x0F}, {-15, 0x31}, {-20, 0x31}, {4095, 0x30}, {4094, 0}};
    for (const auto& c : cases) {
        auto mol = MolFromLine("C");
        mol->GetAtom(0)->SetCharge(c.charge);
        mol->Modified();
        EXPECT_EQ(c.field, ChargeField(Codes(*mol)[0])) << c.charge;
        EXPECT_EQ(0ul, ChargeField(Codes(*mol, vrEquivalence::kCharge)[0])) << c.charge;
    }
}

TEST(AtomCodes, ModesSwitchFieldsOff)
{
    vrEnsureElementTable();  // mass differences read the element masses
    auto mol = MolFromLine("CC(=O)[O-]");
    mol->GetAtom(0)->SetMassNumber(13);
    mol->GetAtom(1)->SetRadical(vrRadical::Doublet);
    mol->Modified();
    const auto plain = Codes(*mol);
    EXPECT_EQ(0x06002600ul | (1ul << 4) | (3ul << 1), plain[0]);  // one connection, 3 H, 13C
    EXPECT_EQ(0x06016000ul, plain[1]);  // three connections, doublet
    EXPECT_EQ(0x08FC2000ul, plain[3]);  // oxide: charge -1

    // "AllAtomTypes" leaves the connectivity only.
    const auto types = Codes(*mol, vrEquivalence::kAllAtomTypes);
    EXPECT_EQ(0x2000ul, types[0]);
    EXPECT_EQ(0x6000ul, types[1]);
    // Bond types stop the hydrogen count; 0x100 leaves connectivity and hydrogens out.
    EXPECT_EQ(0x06002000ul | (1ul << 4) | (3ul << 1), Codes(*mol, vrEquivalence::kBondType)[0]);
    EXPECT_EQ(0x06000000ul | (1ul << 4) | (3ul << 1), Codes(*mol, vrEquivalence::kNoConnectivity)[0]);
    EXPECT_EQ(0x06002600ul, Codes(*mol, vrEquivalence::kIsotopy)[0]);
    EXPECT_EQ(0x06006000ul, Codes(*mol, vrEquivalence::kRadical)[1]);
    // Flags above bit 23 change nothing.
    EXPECT_EQ(plain, Codes(*mol, 0xFF000000u));

    // An abundance alone fills the isotope kind only.
    mol->GetAtom(0)->SetIsotope(2u << 16);
    mol->Modified();
    EXPECT_EQ(0x06002600ul | (2ul << 1), Codes(*mol)[0]);
}

TEST(AtomCodes, TautomericModeFailsWithoutTautomerRegions)
{
    auto mol = MolFromLine("CC");
    EXPECT_EQ(2210, CatchVrErr([&] { Codes(*mol, vrEquivalence::kTautomeric); }).code);
    std::vector<int> implicitH, totalH;
    EXPECT_EQ(2210, CatchVrErr([&] { vrCountHydrogens(*mol, implicitH, totalH, vrCountH::kTautomericRemoval); }).code);
}

TEST(AtomCodes, EquivalenceModeNames)
{
    const auto& map = vrEquivalenceModesMap();
    EXPECT_EQ("Reduced", map.GetText(0x41e));
    EXPECT_EQ("ReactionCenters", map.GetText(0x20000));
    EXPECT_EQ("None", map.GetText(0));
}

TEST(BondCodes, OrderMasks)
{
    auto mol = MolFromLine("CC=CC#C");
    mol->GetBond(0)->SetCode(vrBondCodes::Any);
    vrQueryBond* query = mol->ConvertToQueryBond(2);
    query->SetCode(vrBondCodes::List);
    query->SetFlexType(vrMakeSet(1, 2));
    mol->Modified();
    std::vector<unsigned char> codes;
    vrCreateBondCodes_8(*mol, codes);
    EXPECT_EQ((std::vector<unsigned char>{0xFF, 0x04, 0x06, 0x08}), codes);

    vrSet some(4);
    some.SetMem(1);
    vrCreateBondCodes_8(*mol, codes, kBondCodeOwnOrder, &some);
    EXPECT_EQ((std::vector<unsigned char>{0, 0x04, 0, 0}), codes);
}

TEST(BondCodes, CyclicallyAlternatingBondsCountAsDelocalized)
{
    AromaticityPerceptionInstalled installed;
    auto mol = MolFromLine("CC1=CC=CC=C1C=C");
    std::vector<unsigned char> single, own;
    vrCreateBondCodes_8(*mol, single, kBondCodeSingleOrAlternating);
    vrCreateBondCodes_8(*mol, own, kBondCodeOwnOrAlternating);
    for (int b = 0; b < mol->GetNB(); ++b) {
        const vrBond* bond = mol->GetBond(b);
        const bool ring =
            bond->GetAtom1() >= 1 && bond->GetAtom1() <= 6 && bond->GetAtom2() >= 1 && bond->GetAtom2() <= 6;
        EXPECT_EQ(ring ? 0x40 : 0x02, single[static_cast<size_t>(b)]) << b;
        EXPECT_EQ(ring ? 0x40 : 1 << bond->GetCode(), own[static_cast<size_t>(b)]) << b;
    }
}

TEST(CanonicalAtomTypes, PackElementMassRadicalAndCharge)
{
    vrEnsureElementTable();
    auto mol = MolFromLine("[NH4+]");
    mol->GetAtom(0)->SetMassNumber(15);
    mol->GetAtom(0)->SetRadical(vrRadical::Doublet);
    std::vector<long> types, shortTypes;
    vrMakeCanonicalAtomTypes(*mol, &types, &shortTypes);
    EXPECT_EQ(7 | (1 << 8), shortTypes[0]);
    EXPECT_EQ(7 | (1 << 8) | (1 << 16) | (1 << 18), types[0]);
    mol->GetAtom(0)->SetCharge(-1);
    vrMakeCanonicalAtomTypes(*mol, &types, nullptr);
    EXPECT_EQ(7 | (1 << 8) | (1 << 16) | (0x1F << 18), types[0]);
}

TEST(CountHydrogens, ExplicitImplicitAndCharge)
{
    // Ammonium: the charge took the valence to 4; counting its effect away leaves ammonia.
    auto mol = MolFromLine("[NH4+].C[H]");
    std::vector<int> implicitH, totalH;
    vrSet with = vrCountHydrogens(*mol, implicitH, totalH, 0);
    EXPECT_EQ(0, implicitH[0]);
    EXPECT_EQ(4, totalH[0]);
    EXPECT_EQ(3, implicitH[5]);
    EXPECT_EQ(4, totalH[5]);
    EXPECT_TRUE(with.IsMem(0));
    EXPECT_TRUE(with.IsMem(5));
    EXPECT_FALSE(with.IsMem(1));

    vrCountHydrogens(*mol, implicitH, totalH, vrCountH::kNoExplicit);
    EXPECT_EQ(0, totalH[0]);
    EXPECT_EQ(3, totalH[5]);
    with = vrCountHydrogens(*mol, implicitH, totalH, vrCountH::kNoImplicit | vrCountH::kNoExplicit);
    EXPECT_TRUE(with.IsEmpty());
}

TEST(CountHydrogens, ChargeChangesTheImplicitCount)
{
    // A carbanion carries one hydrogen fewer than the neutral carbon: adding for the charge
    // puts it back, removing leaves the count alone.
    auto mol = MolFromLine("[CH3-]");
    mol->GetAtom(0)->SetCharge(-1);
    std::vector<int> implicitH, totalH;
    vrCountHydrogens(*mol, implicitH, totalH, 0);
    const int plain = totalH[0];
    vrCountHydrogens(*mol, implicitH, totalH, vrCountH::kChargeAdds);
    EXPECT_EQ(plain + 1, totalH[0]);
    vrCountHydrogens(*mol, implicitH, totalH, vrCountH::kChargeRemoves);
    EXPECT_EQ(plain, totalH[0]);
}

}  // namespace

// Butane to but-1-ene, mapped atom by atom: the end that reacts is the reaction centre.
TEST(AtomCodes, CentreAtomsOfAReactionComponentCarryTheCentreBit)
{
    CodePerceptionsInstalled installed;
    vrReaction rxn;
    vrMolecule* butane = rxn.AddComponentUsingComponentMask(MolFromLine("CCCC").release(), 0x01, kTakeOwnership);
    vrMolecule* butene = rxn.AddComponentUsingComponentMask(MolFromLine("C=CCC").release(), 0x02, kTakeOwnership);
    for (int i = 0; i < 4; ++i)
        rxn.AddAtomMapping({butane, i}, {butene, i});
    // Codes never start a perception of centres: before it, no atom has the bit.
    for (unsigned long code : Codes(*butane))
        EXPECT_EQ(0ul, code & 1);
    rxn.PerceiveReactionCentersAsNeeded(0, 0, nullptr);
    const auto codes = Codes(*butane);
    EXPECT_EQ((std::vector<unsigned long>{1, 1, 0, 0}),
              (std::vector<unsigned long>{codes[0] & 1, codes[1] & 1, codes[2] & 1, codes[3] & 1}));
    for (unsigned long code : Codes(*butane, vrEquivalence::kReactionCenters))
        EXPECT_EQ(0ul, code & 1);
    EXPECT_EQ(1ul, Codes(*butane, vrEquivalence::kReactionCenters | vrEquivalence::kReactionCentersButAnyAtom)[0] & 1);
    // The symmetry tells the reacting end from the other.
    const vrSymmetry symmetry(*butane, 0, nullptr, nullptr, 0, static_cast<const vrSetArray*>(nullptr), nullptr);
    ASSERT_TRUE(symmetry.Perceive());
    EXPECT_NE(symmetry.BondsOrbitNumber(0), symmetry.BondsOrbitNumber(2));
    const vrSymmetry blind(*butane, vrEquivalence::kReactionCenters, nullptr, nullptr, 0,
                           static_cast<const vrSetArray*>(nullptr), nullptr);
    ASSERT_TRUE(blind.Perceive());
    EXPECT_EQ(blind.BondsOrbitNumber(0), blind.BondsOrbitNumber(2));
    // A free molecule has no centre.
    for (unsigned long code : Codes(*MolFromLine("CCCC")))
        EXPECT_EQ(0ul, code & 1);
}
