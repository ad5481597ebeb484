// The bridge between atom-bond tables and core molecules, and the clean-up through it.

#include "AbtBridge.h"
#include "AtomBondTable.h"
#include "SdgStyles.h"
#include "qkPeriodicTable.h"
#include "sdgModes.h"
#include "vrMolecule.h"
#include "vrStartup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace {

class AbtBridge : public ::testing::Test {
protected:
    static void SetUpTestSuite() { vrInstallCoreServices(); }
};

AtomTabEntry Atom(int element, double x, double y, int hydrogens = 0)
{
    AtomTabEntry atom;
    atom.element = static_cast<std::int16_t>(element);
    atom.symbol = element == 6 ? "C" : "";
    atom.position[0] = x;
    atom.position[1] = y;
    atom.hydrogens = static_cast<std::int16_t>(hydrogens);
    return atom;
}

void AddBond(AtomBondTable& table, int begin, int end, int order = 1, int display = 1)
{
    BondTabEntry bond;
    bond.begin = static_cast<std::int16_t>(begin);
    bond.end = static_cast<std::int16_t>(end);
    bond.order = static_cast<std::uint8_t>(order);
    bond.display = static_cast<std::uint8_t>(display);
    for (const int atom : {begin, end})
        if (atom >= 0 && atom < static_cast<int>(table.atoms.size()))
            table.atoms[static_cast<std::size_t>(atom)].bonds.push_back(static_cast<int>(table.bonds.size()));
    table.bonds.push_back(bond);
}

// Two carbons joined by one bond of the order and display.
AtomBondTable Pair(int order, int display)
{
    AtomBondTable table;
    table.atoms = {Atom(6, 0, 0, 3), Atom(6, 30, 0, 3)};
    AddBond(table, 0, 1, order, display);
    return table;
}

// A closed ring of n carbons on a circle, squashed and tilted so that no bond has the length.
AtomBondTable SkewedRing(int n, bool alternate)
{
    AtomBondTable table;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        table.atoms.push_back(Atom(6, 100 + 41 * std::cos(a) + 13 * std::sin(a), 80 + 17 * std::sin(a), 1));
    }
    for (int i = 0; i < n; ++i)
        AddBond(table, i, (i + 1) % n, alternate && i % 2 == 0 ? 2 : 1, alternate && i % 2 == 0 ? 2 : 1);
    return table;
}

double Length(const AtomBondTable& table, const BondTabEntry& bond)
{
    const AtomTabEntry& a = table.atoms[static_cast<std::size_t>(bond.begin)];
    const AtomTabEntry& b = table.atoms[static_cast<std::size_t>(bond.end)];
    return std::hypot(a.position[0] - b.position[0], a.position[1] - b.position[1]);
}

// The angle at the middle atom, in degrees.
double Angle(const AtomBondTable& table, int a, int middle, int c)
{
    const double* p = table.atoms[static_cast<std::size_t>(a)].position;
    const double* m = table.atoms[static_cast<std::size_t>(middle)].position;
    const double* q = table.atoms[static_cast<std::size_t>(c)].position;
    const double a1 = std::atan2(p[1] - m[1], p[0] - m[0]);
    const double a2 = std::atan2(q[1] - m[1], q[0] - m[0]);
    double d = std::abs(a1 - a2) * 180 / std::numbers::pi;
    return d > 180 ? 360 - d : d;
}

struct BondCase {
    int order;
    int display;
    vrBondCode code;
    vrGStereoCode stereo;
    bool reversed;
};

TEST_F(AbtBridge, EveryDisplayChoiceGoesThroughTheCoreAndBack)
{
    using namespace vrGStereo;
    const std::vector<BondCase> cases = {
        {1, 1, 1, NoStereo, false},
        {1, 2, 1, LineDash, false},
        {1, 3, 1, RectangHash, false},
        {1, 4, 1, Down, false},
        {1, 5, 1, Down, true},
        {1, 6, 1, RectangSolid, false},
        {1, 7, 1, Up, false},
        {1, 8, 1, Up, true},
        {1, 9, 1, Either, false},
        {1, 10, 1, WedgeHollow, false},
        {1, 11, 1, WedgeHollow, true},
        {1, 12, 5, NoStereo, false},
        {1, 13, 5, NoStereo, true},
        {1, 14, 1, NoStereo, false},
        {1, 15, 1, NoStereo, false},
        {1, 16, 1, NoStereo, false},
        {1, 17, 1, NoStereo, false},
        {2, 2, 2, NoStereo, false},
        {2, 0x20 | 2, 2, Either, false},
        {2, 0x40, 6, NoStereo, false},
        {2, 0x04 | 1, 6, NoStereo, false},
        {2, 0x44, 6, NoStereo, false},
        {3, 1, 3, NoStereo, false},
        {4, 1, 4, NoStereo, false},
    };
    for (const BondCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "order " << c.order << " display " << c.display);
        AtomBondTable table = Pair(c.order, c.display);
        vrMolecule molecule;
        Abt2vrMol(table, molecule);
        ASSERT_EQ(molecule.GetNB(), 1);
        const vrBond* bond = molecule.GetBond(0);
        EXPECT_EQ(bond->GetCode(), c.code);
        EXPECT_EQ(bond->GetGStereo(), c.stereo);
        EXPECT_EQ(bond->GetAtom1(), c.reversed ? 1 : 0);

        double scale = 1.0;
        VrMol2Abt(molecule, table, nullptr, true, scale);
        EXPECT_EQ(table.bonds[0].order, c.order);
        EXPECT_EQ(table.bonds[0].display, c.display);
        EXPECT_EQ(table.bonds[0].begin, 0);
        EXPECT_EQ(table.bonds[0].end, 1);
    }
}

TEST_F(AbtBridge, DoubleBondSidesFollowThePlacementsAndSwapOnAReversedBond)
{
    // Side 1, chosen explicitly: the placement carries the side and the chosen bit.
    AtomBondTable table = Pair(2, 0x08 | 1);
    SdgStyles styles;
    vrMolecule molecule;
    Abt2vrMol(table, molecule, &styles);
    ASSERT_EQ(styles.dbPlacements.size(), 1u);
    EXPECT_EQ(styles.dbPlacements[0], 0x08 | 1);

    // The layout moved the line to side 0; a bond the core turned round shows it on side 1.
    styles.dbPlacements[0] = 0;
    double scale = 1.0;
    VrMol2Abt(molecule, table, &styles, true, scale);
    EXPECT_EQ(table.bonds[0].display, 0);
    molecule.GetBond(0)->SetAtom1(1);
    molecule.GetBond(0)->SetAtom2(0);
    VrMol2Abt(molecule, table, &styles, true, scale);
    EXPECT_EQ(table.bonds[0].display, 1);
    EXPECT_EQ(table.bonds[0].begin, 0);

    // Aromatic and tautomeric bytes survive whole whatever the placement says.
    table = Pair(2, 0x44);
    molecule.Empty();
    Abt2vrMol(table, molecule, &styles);
    styles.dbPlacements[0] = 1;
    VrMol2Abt(molecule, table, &styles, true, scale);
    EXPECT_EQ(table.bonds[0].display, 0x44);
}

TEST_F(AbtBridge, FreshEntriesTakeTheCoresOwnChoices)
{
    // A carbon with four bonds of four kinds to an oxygen and three more carbons.
    vrMolecule molecule;
    molecule.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
    molecule.AddAtom(vrMolecule::MakeAtom(8, 1, 2, 3));
    for (int i = 2; i < 5; ++i)
        molecule.AddAtom(vrMolecule::MakeAtom(6, i, 0, 0));
    molecule.AddBond(vrMolecule::MakeBond(1, 0, vrBondCodes::Any));
    vrBond* up = vrMolecule::MakeBond(0, 2, vrBondCodes::Single);
    up->SetGStereo(vrGStereo::Up);
    molecule.AddBond(up);
    molecule.AddBond(vrMolecule::MakeBond(0, 3, vrBondCodes::Dative));
    vrBond* bold = vrMolecule::MakeBond(0, 4, vrBondCodes::Single);
    bold->SetGStereo(vrGStereo::RectangSolid);
    molecule.AddBond(bold);
    molecule.Modified();

    AtomBondTable table;
    double scale = 2.0;
    VrMol2Abt(molecule, table, nullptr, false, scale);
    ASSERT_EQ(table.atoms.size(), 5u);
    ASSERT_EQ(table.bonds.size(), 4u);
    EXPECT_EQ(table.atoms[1].element, 8);
    EXPECT_EQ(table.atoms[1].symbol, "O");
    // Any other scale multiplies, then y and z are turned round.
    EXPECT_DOUBLE_EQ(table.atoms[1].position[0], 2.0);
    EXPECT_DOUBLE_EQ(table.atoms[1].position[1], -4.0);
    EXPECT_DOUBLE_EQ(table.atoms[1].position[2], -6.0);
    EXPECT_EQ(table.atoms[0].bonds, (std::vector<int>{0, 1, 2, 3}));
    const std::vector<std::pair<int, int>> orderAndDisplay = {{1, 14}, {1, 7}, {1, 12}, {1, 6}};
    for (std::size_t i = 0; i < orderAndDisplay.size(); ++i) {
        EXPECT_EQ(table.bonds[i].order, orderAndDisplay[i].first) << i;
        EXPECT_EQ(table.bonds[i].display, orderAndDisplay[i].second) << i;
    }
    EXPECT_EQ(table.bonds[0].begin, 1);

    // A bold bond the core reports as a wedge stays bold.
    molecule.GetBond(3)->SetGStereo(vrGStereo::Up);
    VrMol2Abt(molecule, table, nullptr, true, scale);
    EXPECT_EQ(table.bonds[3].display, 6);
}

TEST_F(AbtBridge, AtomsArriveWithTheirElementsChargesAndHydrogens)
{
    AtomBondTable table;
    table.atoms = {Atom(6, 1.25, 2.5, 0), Atom(0, 40, 0), Atom(113, 80, 0), Atom(6, 120, 0)};
    table.atoms[1].symbol = "R1";
    table.atoms[2].symbol = "Xx";
    table.atoms[0].charge = 1;
    table.atoms[0].hydrogens = 3;
    table.atoms[0].isotope = 13;
    table.atoms[0].radicals = 2;
    table.atoms[3].hydrogens = -5;  // a lone carbon's count, marked
    AddBond(table, 1, 2);
    AddBond(table, -1, 2);  // to the outside: not in the core

    vrMolecule molecule;
    Abt2vrMol(table, molecule);
    ASSERT_EQ(molecule.GetNA(), 4);
    ASSERT_EQ(molecule.GetNB(), 1);
    const vrAtom* carbon = molecule.GetAtom(0);
    EXPECT_EQ(carbon->GetCharge(), 1);
    EXPECT_EQ(carbon->GetMassNumber(), 13);
    EXPECT_EQ(carbon->GetRadical(), vrRadical::Triplet);
    EXPECT_DOUBLE_EQ(carbon->GetPos().y, -2.5);
    for (const int pseudo : {1, 2}) {
        EXPECT_EQ(molecule.GetAtom(pseudo)->GetElement(), vrGenericTypes::AnyAtomOrH);
        EXPECT_EQ(molecule.GetAtom(pseudo)->GetLabel(), table.atoms[static_cast<std::size_t>(pseudo)].symbol);
    }

    AtomBondTable back;
    double scale = 1.0;
    VrMol2Abt(molecule, back, nullptr, false, scale);
    // Scale 1 copies the coordinates exactly.
    EXPECT_EQ(back.atoms[0].position[0], 1.25);
    EXPECT_EQ(back.atoms[0].position[1], 2.5);
    EXPECT_EQ(back.atoms[0].radicals, 2);
    // The charged carbon's count of 3 is the table's own, stored as -4 (the page would count a
    // charged carbon's hydrogens as if it were neutral); the lone one has 4, stored as -5.
    EXPECT_EQ(back.atoms[0].hydrogens, -4);
    EXPECT_EQ(back.atoms[3].hydrogens, -5);
    EXPECT_EQ(back.atoms[1].element, vrGenericTypes::AnyAtomOrH);
    EXPECT_EQ(back.atoms[1].symbol, qk::qkPeriodicTable::m_pActiveTable->GetSymbol(vrGenericTypes::AnyAtomOrH));

    vrMolecule empty;
    Abt2vrMol(AtomBondTable(), empty);
    EXPECT_EQ(empty.GetNA(), 0);
    EXPECT_EQ(empty.GetNB(), 0);
}

TEST_F(AbtBridge, CleanUpMakesRegularRingsAndChainsAtTheDocumentsLength)
{
    AtomBondTable ring = SkewedRing(6, true);
    ASSERT_TRUE(SDGCleanUp(ring, kDeNovo, nullptr, nullptr, 30, 120));
    ASSERT_EQ(ring.bonds.size(), 6u);
    for (const BondTabEntry& bond : ring.bonds)
        EXPECT_NEAR(Length(ring, bond), 30.0, 0.05);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(Angle(ring, (i + 5) % 6, i, (i + 1) % 6), 120.0, 0.1);
    // The ring keeps its Kekule bonds.
    int doubles = 0;
    for (const BondTabEntry& bond : ring.bonds)
        doubles += bond.order == 2;
    EXPECT_EQ(doubles, 3);

    // A bent chloro alcohol with a wedge drawn from its second atom: the chain is zig-zag at the angle
    // and the wedge keeps its narrow end.
    AtomBondTable chain;
    chain.atoms = {Atom(6, 0, 0, 3),   Atom(6, 5, 20, 2), Atom(6, 9, 31, 1),
                   Atom(6, 12, 70, 2), Atom(17, 50, 71),  Atom(8, 0, 40, 1)};
    AddBond(chain, 0, 1);
    AddBond(chain, 1, 2);
    AddBond(chain, 3, 2);
    AddBond(chain, 3, 4);
    AddBond(chain, 5, 2, 1, 8);  // narrow end at the centre, atom 2
    ASSERT_TRUE(SDGCleanUp(chain, kDeNovo, nullptr, nullptr, 30, 120));
    for (const BondTabEntry& bond : chain.bonds)
        EXPECT_NEAR(Length(chain, bond), 30.0, 0.05);
    EXPECT_NEAR(Angle(chain, 0, 1, 2), 120.0, 0.5);
    EXPECT_NEAR(Angle(chain, 2, 3, 4), 120.0, 0.5);
    // A fresh layout may mirror the centre: the wedge then turns into a hash, its narrow end
    // still on the centre and the entry's atom order kept.
    EXPECT_TRUE(chain.bonds[4].display == 8 || chain.bonds[4].display == 5) << int(chain.bonds[4].display);
    EXPECT_EQ(chain.bonds[4].begin, 5);
    EXPECT_EQ(chain.bonds[2].begin, 3);
    EXPECT_EQ(chain.atoms[5].element, 8);
}

TEST_F(AbtBridge, CleanUpKeepsBondsToTheOutsideAndRefusesBondsToMissingAtoms)
{
    AtomBondTable table;
    table.atoms = {Atom(6, 0, 0, 2), Atom(6, 3, 1, 2), Atom(6, 7, 2, 3)};
    AddBond(table, -1, 0);
    AddBond(table, 0, 1, 2, 2);
    AddBond(table, 1, 2);
    ASSERT_TRUE(SDGCleanUp(table, kDeNovo, nullptr, nullptr, 30, 120));
    ASSERT_EQ(table.bonds.size(), 3u);
    EXPECT_EQ(table.bonds[0].begin, -1);
    EXPECT_EQ(table.bonds[0].end, 0);
    EXPECT_EQ(table.bonds[1].order, 2);
    EXPECT_EQ(table.bonds[2].order, 1);
    EXPECT_NEAR(Length(table, table.bonds[2]), 30.0, 0.05);
    EXPECT_EQ(table.atoms[0].bonds, (std::vector<int>{1, 0}));

    AtomBondTable bad = Pair(1, 1);
    AddBond(bad, 1, 7);
    const AtomBondTable before = bad;
    EXPECT_FALSE(SDGCleanUp(bad, kDeNovo, nullptr, nullptr, 30, 120));
    EXPECT_EQ(bad.atoms[1].position[0], before.atoms[1].position[0]);
    EXPECT_EQ(bad.bonds.size(), before.bonds.size());
    // The conversion itself leaves such a bond out.
    vrMolecule molecule;
    Abt2vrMol(bad, molecule);
    EXPECT_EQ(molecule.GetNB(), 1);
}

TEST(ConvertSTLToVrSet, HoldsExactlyTheMembers)
{
    const vrSet set = ConvertSTLToVrSet({0, 3, 70});
    EXPECT_EQ(set.Count(), 3);
    EXPECT_TRUE(set.IsMem(70));
    EXPECT_FALSE(set.IsMem(1));
    EXPECT_TRUE(ConvertSTLToVrSet({}).IsEmpty());
}

}  // namespace
