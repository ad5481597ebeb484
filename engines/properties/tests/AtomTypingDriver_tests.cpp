// Typing whole molecules from element numbers and 3D coordinates: which atoms the distances
// bond, the hybridization each atom gets from its geometry, the atom and bond types that follow,
// and Kekulé bonds round an aromatic ring.

#include "MoleculeBuilder.h"
#include "MolfileText.h"
#include "Tab.h"
#include "Wm159.h"
#include "Wm214.h"
#include "Wm22.h"
#include "Wm24.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;

struct At3 {
    int16_t element;
    double x, y, z;
};

class AtomTypingDriver : public EngineTables {
protected:
    void SetUp() override
    {
        EngineTables::SetUp();
        Wm22::Number_of_cycles = 0;
        Wm22::Hydrogens = 0;
    }

    CBaseFunc& M() { return *m; }
    AtomRecord& A(int i) { return m->Atom(i); }

    // One molecule of the atoms given, with no bonds yet.
    int16_t Molecule(std::vector<At3> const& atoms)
    {
        int16_t const first = static_cast<int16_t>(M().NumberOfAtoms + 1);
        M().Newatom(static_cast<int16_t>(atoms.size()));
        int16_t i = first;
        for (At3 const& a : atoms) {
            AtomRecord& r = A(i++);
            r.Element = r.TypeElement = a.element;
            r.X = a.x;
            r.Y = a.y;
            r.Z = a.z;
        }
        ++M().NumberOfMolecules;
        (*M().MoleculeEnds)[static_cast<size_t>(M().NumberOfMolecules)] = M().NumberOfAtoms;
        return first;
    }
    std::vector<int16_t> NeighboursOf(int atom)
    {
        std::vector<int16_t> list;
        for (int s = 1; s <= A(atom).NeighbourCount; ++s)
            list.push_back(A(atom).Neighbours[static_cast<size_t>(s)]);
        return list;
    }
    int16_t BondType(int a, int b)
    {
        for (int s = 1; s <= A(a).NeighbourCount; ++s)
            if (A(a).Neighbours[static_cast<size_t>(s)] == b)
                return A(a).BondOrders[static_cast<size_t>(s)];
        return -1;
    }
    void Type(int16_t molecule) { Wm24::Determination_of_valence_matrix_and_of_molecule(M(), molecule); }

    // Planar hexagon of radius r in the xy plane, with hydrogens 1.09 further out when asked.
    static std::vector<At3> Hexagon(int16_t element, double r, bool hydrogens)
    {
        std::vector<At3> atoms;
        for (int i = 0; i < 6; ++i) {
            const double a = std::numbers::pi / 3 * i;
            atoms.push_back({element, r * std::cos(a), r * std::sin(a), 0});
        }
        if (hydrogens)
            for (int i = 0; i < 6; ++i) {
                const double a = std::numbers::pi / 3 * i;
                atoms.push_back({1, (r + 1.09) * std::cos(a), (r + 1.09) * std::sin(a), 0});
            }
        return atoms;
    }
};

TEST_F(AtomTypingDriver, DistancesBondAtomsWithinTheirRadiiUpToEachElementsMostNeighbours)
{
    // H2 at 0.74 is never bonded; C-H at 1.09 is (limit 1.15 x 1.111); the carbon's fifth
    // hydrogen, as close as the others, finds it full.
    const double t = 1.09 / std::sqrt(3.0);
    const int16_t c = Molecule({{6, 0, 0, 0},
                                {1, t, t, t},
                                {1, -t, -t, t},
                                {1, t, -t, -t},
                                {1, -t, t, -t},
                                {1, 0, 0, -1.09},
                                {1, 5, 0, 0},
                                {1, 5.74, 0, 0},
                                {6, 0, 3.6, 0}});
    Wm24::Arrays_resetting(M(), 1);
    Wm24::Determination_of_valence_matrix(M(), 1);
    EXPECT_EQ(NeighboursOf(c), (std::vector<int16_t>{2, 3, 4, 5}));
    EXPECT_EQ(A(c + 5).NeighbourCount, 0);
    EXPECT_EQ(A(c + 6).NeighbourCount, 0);  // H-H
    EXPECT_EQ(A(c + 8).NeighbourCount, 0);  // 3.6 apart
    EXPECT_EQ(BondType(c, c + 1), 0);  // the matrix sets no bond types
}

TEST_F(AtomTypingDriver, AnAlkaliMetalBondedElsewhereMovesOntoItsNearestOxygen)
{
    // Na 2.3 from a carbon, oxygens at 2.9 and 3.1: it leaves the carbon for the nearer oxygen.
    const int16_t c =
        Molecule({{6, 0, 0, 0}, {11, 2.3, 0, 0}, {8, 2.3, 3.1, 0}, {8, 2.3, -2.9, 0}, {11, 8, 8, 8}, {8, 8, 11.0, 8}});
    Wm24::Arrays_resetting(M(), 1);
    Wm24::Determination_of_valence_matrix(M(), 1);
    EXPECT_EQ(A(c).NeighbourCount, 0);
    EXPECT_EQ(NeighboursOf(c + 3), (std::vector<int16_t>{static_cast<int16_t>(c + 1)}));
    EXPECT_EQ(A(c + 1).Neighbours[1], c + 3);
    EXPECT_EQ(A(c + 1).NeighbourCount, 1);
    EXPECT_EQ(A(c + 2).NeighbourCount, 0);
    EXPECT_EQ(A(c + 4).NeighbourCount, 0);  // a metal with no neighbour stays unbonded

    Wm24::Bond_change(M(), c + 1, c + 3, 28, 42, -1);
    EXPECT_EQ(A(c + 1).AtomType, 28);
    EXPECT_EQ(BondType(c + 3, c + 1), 0);
    Wm24::Bond_change(M(), c + 1, c + 3, 28, 42, 1);
    EXPECT_EQ(BondType(c + 3, c + 1), 1);
    EXPECT_EQ(BondType(c + 1, c + 3), 1);
    Wm24::Bond_change(M(), c, c + 2, 1, 2, 2);  // not neighbours: the types alone
    EXPECT_EQ(A(c).AtomType, 1);
    EXPECT_EQ(A(c + 2).AtomType, 2);
}

TEST_F(AtomTypingDriver, SmallMoleculesWithTheirHydrogensGetTheTypesAChemistNames)
{
    // Ethane: two C3 carbons, six hydrogens, every bond single.
    const int16_t ethane = Molecule({{6, 0, 0, 0},
                                     {6, 1.54, 0, 0},
                                     {1, -0.36, 1.03, 0},
                                     {1, -0.36, -0.51, 0.89},
                                     {1, -0.36, -0.51, -0.89},
                                     {1, 1.90, -1.03, 0},
                                     {1, 1.90, 0.51, 0.89},
                                     {1, 1.90, 0.51, -0.89}});
    Type(1);
    EXPECT_EQ(Wm22::Hydrogens, 6);
    EXPECT_EQ(A(ethane).AtomType, 1);
    EXPECT_EQ(A(ethane + 1).AtomType, 1);
    EXPECT_EQ(A(ethane + 2).AtomType, 4);
    EXPECT_EQ(A(ethane).TypeValue, 7);  // the carbon types' colour
    EXPECT_EQ(BondType(ethane, ethane + 1), 1);
    for (int i = ethane; i < ethane + 8; ++i)
        for (int s = 1; s <= A(i).NeighbourCount; ++s)
            EXPECT_NE(A(i).BondOrders[static_cast<size_t>(s)], 0) << i;

    // Acetonitrile: the nitrile carbon and nitrogen are linear, joined by a triple bond.
    const int16_t nitrile = Molecule({{6, 0, 0, 0},
                                      {6, 1.46, 0, 0},
                                      {7, 2.62, 0, 0},
                                      {1, -0.36, 1.03, 0},
                                      {1, -0.36, -0.51, 0.89},
                                      {1, -0.36, -0.51, -0.89}});
    Type(2);
    EXPECT_EQ(A(nitrile).AtomType, 1);  // C3
    EXPECT_EQ(A(nitrile + 1).Hybridization, 1);
    EXPECT_EQ(A(nitrile + 1).AtomType, 7);  // C1
    EXPECT_EQ(A(nitrile + 2).AtomType, 10);  // N1
    EXPECT_EQ(BondType(nitrile + 1, nitrile + 2), 3);
    EXPECT_EQ(BondType(nitrile, nitrile + 1), 1);

    // Formaldehyde: a trigonal C2 with a double bond to its O2.
    const int16_t carbonyl = Molecule({{6, 0, 0, 0}, {8, 1.21, 0, 0}, {1, -0.55, 0.94, 0}, {1, -0.55, -0.94, 0}});
    Type(3);
    EXPECT_EQ(A(carbonyl).AtomType, 6);
    EXPECT_EQ(A(carbonyl + 1).AtomType, 8);
    EXPECT_EQ(BondType(carbonyl, carbonyl + 1), 2);
}

TEST_F(AtomTypingDriver, PlanarBenzeneIsAromaticAndWalksToAlternatingBonds)
{
    const int16_t c = Molecule(Hexagon(6, 1.39, true));
    Type(1);
    for (int i = c; i < c + 6; ++i) {
        EXPECT_EQ(A(i).Hybridization, 9) << i;
        EXPECT_EQ(A(i).AtomType, 5) << i;  // CAR
    }
    EXPECT_EQ(A(c + 6).AtomType, 4);

    Wm24::Assignment_ofaromatic_bonds(M(), 1);
    for (int i = c; i < c + 6; ++i)
        EXPECT_EQ(BondType(i, c + (i - c + 1) % 6), 5) << i;
    EXPECT_EQ(BondType(c, c + 6), 1);  // to a hydrogen: kept

    Wm22::Number_of_cycles = 0;
    Wm24::Aromatic_to_double(M(), 1);
    ASSERT_GE(Wm22::Number_of_cycles, 1);
    for (int i = c; i < c + 6; ++i) {
        int doubles = 0;
        for (int s = 1; s <= A(i).NeighbourCount; ++s)
            doubles += A(i).BondOrders[static_cast<size_t>(s)] == 2;
        EXPECT_EQ(doubles, 1) << i;
    }
    // Walked again, its bonds are no longer aromatic and stay as they are.
    std::vector<int16_t> before;
    for (int i = c; i < c + 6; ++i)
        before.push_back(BondType(i, c + (i - c + 1) % 6));
    Wm24::Aromatic_to_double(M(), 1);
    for (int i = c; i < c + 6; ++i)
        EXPECT_EQ(BondType(i, c + (i - c + 1) % 6), before[static_cast<size_t>(i - c)]);
    EXPECT_FALSE(Wm24::Atom_in_cycle(1, 0, c));
}

TEST_F(AtomTypingDriver, TwoAndThreeConnectedNitrogenFollowTheirAngles)
{
    struct Case {
        const char* what;
        double angle;  // at the nitrogen between its two carbons, 1.47 away
        bool hydrogens;
        int16_t code;
    };
    // Single bonds by length: the trigonal window gives 3 (both single), the bent one 3, and a
    // wide angle 2 with hydrogens listed.
    const Case cases[] = {
        {"trigonal at 115", 115.0, true, 3},
        {"bent at 114.9", 114.9, true, 3},
        {"wide at 140 with hydrogens", 140.0, true, 2},
        {"linear at 180 with hydrogens", 180.0, true, 15},
    };
    for (const Case& c : cases) {
        const double a = c.angle * std::numbers::pi / 180;
        const int16_t n = Molecule({{7, 0, 0, 0}, {6, 1.47, 0, 0}, {6, 1.47 * std::cos(a), 1.47 * std::sin(a), 0}});
        Wm24::Arrays_resetting(M(), M().NumberOfMolecules);
        Wm24::Determination_of_valence_matrix(M(), M().NumberOfMolecules);
        Wm22::Hydrogens = c.hydrogens ? 1 : 0;
        Wm24::Determination_of_hybridization(M(), M().NumberOfMolecules, n);
        EXPECT_EQ(A(n).Hybridization, c.code) << c.what;
    }

    // Three-connected and planar next to a carbonyl carbon: an amide nitrogen.
    const auto at = [](int16_t element, double degrees, double length) {
        const double a = degrees * std::numbers::pi / 180;
        return At3{element, length * std::cos(a), length * std::sin(a), 0};
    };
    const At3 oxygen{8, 1.34 + 1.23 * 0.5, 1.23 * std::sqrt(3.0) / 2, 0};
    const int16_t amide = Molecule({{7, 0, 0, 0}, at(6, 0, 1.34), at(6, 120, 1.47), at(6, 240, 1.47), oxygen});
    Wm24::Arrays_resetting(M(), M().NumberOfMolecules);
    Wm24::Determination_of_valence_matrix(M(), M().NumberOfMolecules);
    ASSERT_EQ(A(amide).NeighbourCount, 3);
    Wm22::Hydrogens = 0;
    Wm24::Determination_of_hybridization(M(), M().NumberOfMolecules, amide);
    EXPECT_EQ(A(amide).Hybridization, 5);

    const int16_t ammonium = Molecule({{7, 0, 0, 0},
                                       {6, 0.87, 0.87, 0.87},
                                       {6, -0.87, -0.87, 0.87},
                                       {6, 0.87, -0.87, -0.87},
                                       {6, -0.87, 0.87, -0.87}});
    Wm24::Arrays_resetting(M(), M().NumberOfMolecules);
    Wm24::Determination_of_valence_matrix(M(), M().NumberOfMolecules);
    Wm24::Determination_of_hybridization(M(), M().NumberOfMolecules, ammonium);
    EXPECT_EQ(A(ammonium).Hybridization, 4);
}

TEST_F(AtomTypingDriver, GivenTypesGiveElementsCodesAndBondTypes)
{
    const int16_t c = AddMolecule(M(), {{0, 1}, {0, 4}, {0, 5}});
    EXPECT_EQ(Wm24::Hybridization(M(), 1, c), 3);
    EXPECT_EQ(Wm24::Hybridization(M(), 1, c + 1), 0);
    EXPECT_EQ(Wm24::Hybridization(M(), 1, c + 2), 9);
    Bond(M(), c, c + 1, 0, 0);
    Wm24::Atoms_numbers_and_hybridization_to_ia_and_aromatic_to_double(M(), 1);
    EXPECT_EQ(A(c).TypeElement, 6);
    EXPECT_EQ(A(c + 1).TypeElement, 1);
    EXPECT_EQ(A(c).Hybridization, 3);
    EXPECT_EQ(BondType(c, c + 1), 0);  // bonds untouched
    Wm24::Determination_of_molecule_from_mm2_entry(M(), 1);
    EXPECT_EQ(A(c).AtomType, 1);
    EXPECT_EQ(BondType(c, c + 1), 1);
    EXPECT_EQ(BondType(c + 1, c), 1);
}

}  // namespace
