#include "MoleculeBuilder.h"
#include "Wm111.h"
#include "Wm159.h"
#include "Wm22.h"
#include "Wm44.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace PropertyEngine;
using namespace PropertyEngine::testing;

struct GeoAtom {
    int16_t element;
    double x, y, z;
};

constexpr double kPi = 3.141592653;

class AtomTypingGeometry : public ::testing::Test {
protected:
    void SetUp() override
    {
        Wm159::Atominfsetup();
        Wm22::Number_of_cycles = 0;
        Wm22::Hydrogens = 0;
        m_ = NewMolecule();
    }

    CBaseFunc& M() { return *m_; }
    AtomRecord& A(int i) { return m_->Atom(i); }
    int16_t Code(int i) { return A(i).Hybridization; }

    // Appends atoms to molecule 1.
    int16_t Add(std::vector<GeoAtom> const& atoms)
    {
        int16_t const first = static_cast<int16_t>(M().NumberOfAtoms + 1);
        M().Newatom(static_cast<int16_t>(atoms.size()));
        int16_t i = first;
        for (GeoAtom const& g : atoms) {
            AtomRecord& r = A(i++);
            r.Element = r.TypeElement = g.element;
            r.X = g.x;
            r.Y = g.y;
            r.Z = g.z;
        }
        // Every call extends the one molecule of the test.
        M().NumberOfMolecules = 1;
        (*M().MoleculeEnds)[1] = M().NumberOfAtoms;
        return first;
    }
    void Link(int a, int b, int16_t order = 1)
    {
        Bond(M(), static_cast<int16_t>(a), static_cast<int16_t>(b), order, order);
    }

    // A planar ring of n atoms of one element, radius r, in the xy plane; atoms first..first+n-1.
    int16_t Ring(int n, int16_t element, double r = 1.40)
    {
        std::vector<GeoAtom> atoms;
        for (int i = 0; i < n; ++i)
            atoms.push_back({element, r * std::cos(2 * kPi * i / n), r * std::sin(2 * kPi * i / n), 0.0});
        int16_t const first = Add(atoms);
        for (int i = 0; i < n; ++i)
            Link(first + i, first + (i + 1) % n);
        return first;
    }

    // A centre at the origin with four neighbours (element, distance) at the corners of a
    // tetrahedron, bonded in that order.
    int16_t Tetrahedron(int16_t centre, std::vector<std::pair<int16_t, double>> const& neighbours)
    {
        static constexpr double corner[4][3] = {{1, 1, 1}, {-1, -1, 1}, {1, -1, -1}, {-1, 1, -1}};
        std::vector<GeoAtom> atoms{{centre, 0, 0, 0}};
        for (size_t i = 0; i < 4; ++i) {
            double const r = neighbours[i].second / std::sqrt(3.0);
            atoms.push_back({neighbours[i].first, r * corner[i][0], r * corner[i][1], r * corner[i][2]});
        }
        int16_t const c = Add(atoms);
        for (int i = 1; i <= 4; ++i)
            Link(c, c + i);
        return c;
    }

    // The typing driver's planar-cycle pass over molecule 1, typing from geometry.
    void Planar_cycles()
    {
        for (int i = 1; i <= M().NumberOfAtoms; ++i)
            A(i).Mark = 0;
        Wm22::Number_of_cycles = 0;
        for (int i = 1; i <= M().NumberOfAtoms && Wm22::Number_of_cycles < 100; ++i) {
            AtomRecord const& r = A(i);
            int const c = r.Hybridization, e = r.TypeElement;
            bool const code = c == 0 || c == 2 || c == 6 || c == 7 || c == 13;
            bool const element = e == 5 || e == 6 || e == 7 || e == 8 || e == 15 || e == 16;
            if (!r.Mark && (r.NeighbourCount == 2 || r.NeighbourCount == 3) && code && element)
                Wm111::Determination_of_planar_cycles(M(), 1, static_cast<int16_t>(i));
        }
        Wm111::Test_of_planar_cycles(M(), 1);
    }

    std::unique_ptr<CMolUnit> m_;
};

TEST_F(AtomTypingGeometry, BondOrderFromCovalentRadii)
{
    struct Case {
        int16_t e1, e2;
        double d;
        int16_t order;
    } const cases[] = {
        {6, 6, 1.54, 1},  {6, 6, 1.39, 2},  {6, 6, 1.20, 3},  {7, 6, 1.16, 3},  // either order
        {6, 8, 1.21, 2},  {8, 6, 1.43, 1},  {8, 8, 0.90, 2},  // no triple outside C and N
        {16, 8, 1.44, 2}, {6, 16, 1.78, 1}, {15, 8, 1.48, 2}, {6, 17, 1.00, 1},
        {1, 6, 0.50, 1},  // halogens and hydrogen stay single
        {2, 6, 0.50, 1},  // no radius for a double bond: never double
    };
    for (Case const& c : cases)
        EXPECT_EQ(Wm44::Type_of_the_bond(c.e1, c.e2, c.d), c.order) << c.e1 << "-" << c.e2 << " at " << c.d;
    EXPECT_EQ(Wm44::Bond_type(6, 8, 1.21), 2);
    // A distance on a threshold takes the higher order.
    double const t12 = 1.338 + (1.520 - 1.338) * 0.9 / 2, t23 = 1.212 + (1.338 - 1.212) * 0.9 / 2;
    EXPECT_EQ(Wm44::Type_of_the_bond(6, 6, t12), 2);
    EXPECT_EQ(Wm44::Type_of_the_bond(6, 6, t12 + 1e-9), 1);
    EXPECT_EQ(Wm44::Type_of_the_bond(6, 6, t23), 3);
    // The lone-pair entry has no radii: double only at distance 0; numbers outside the table too.
    EXPECT_EQ(Wm44::Type_of_the_bond(0, 8, 0.0), 2);
    EXPECT_EQ(Wm44::Type_of_the_bond(0, 8, 0.1), 1);
    EXPECT_EQ(Wm44::Type_of_the_bond(8, 200, 0.1), 1);
}

TEST_F(AtomTypingGeometry, BondOrderWithElectronegativityCorrection)
{
    // S-O: plain threshold 1.645, shortened by 0.9 * 0.08 only when oxygen ends up first.
    EXPECT_EQ(Wm44::Type_of_the_bond_from_covalent_radii(8, 16, 1.60), 2);
    EXPECT_EQ(Wm44::Type_of_the_bond_from_covalent_radii(16, 8, 1.60), 1);
    EXPECT_EQ(Wm44::Type_of_the_bond_from_covalent_radii(16, 8, 1.55), 2);
    // C-N in the second period: shortened by 0.4 * 0.08, still symmetric.
    EXPECT_EQ(Wm44::Type_of_the_bond_from_covalent_radii(6, 7, 1.16), 3);
    EXPECT_EQ(Wm44::Type_of_the_bond_from_covalent_radii(7, 6, 1.36), 1);
    EXPECT_EQ(Wm44::Type_of_the_bond(7, 6, 1.36), 2);
    // The always-single lists differ: zinc is not in this one, rubidium is.
    EXPECT_EQ(Wm44::Type_of_the_bond(30, 8, 0.0), 1);
    EXPECT_EQ(Wm44::Type_of_the_bond_from_covalent_radii(37, 8, 0.0), 1);
}

TEST_F(AtomTypingGeometry, PlanarBenzeneWithoutHydrogensIsOneAromaticRing)
{
    int16_t const c = Ring(6, 6);
    EXPECT_FALSE(Wm111::Atom_in_planar_cycle(M(), c));
    Planar_cycles();
    ASSERT_EQ(Wm22::Number_of_cycles, 1);
    EXPECT_EQ(Wm22::Number_of_atoms_in_cycle[1], 6);
    EXPECT_TRUE(Wm22::Cycle_is_aromatic[1]);
    EXPECT_EQ(Wm22::Atoms_in_cycle[1][1], c);
    for (int i = c; i < c + 6; ++i) {
        EXPECT_EQ(Code(i), 9);
        EXPECT_TRUE(A(i).Mark);
        EXPECT_TRUE(Wm111::Atom_in_planar_cycle(M(), static_cast<int16_t>(i)));
    }
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(c).AtomType, 5);  // CAR
}

TEST_F(AtomTypingGeometry, PuckeredRingIsNotRecorded)
{
    // Chair cyclohexane: alternate atoms half an Angstrom above and below the mean plane.
    int16_t const c = Ring(6, 6, 1.45);
    for (int i = 0; i < 6; ++i)
        A(c + i).Z = (i % 2 == 0) ? 0.25 : -0.25;
    Planar_cycles();
    EXPECT_EQ(Wm22::Number_of_cycles, 0);
    EXPECT_EQ(Code(c), 0);
}

TEST_F(AtomTypingGeometry, HeteroRingsBySizeAndMembers)
{
    // Pyridine (no hydrogens listed): the ring nitrogen is sp2 and the ring aromatic.
    int16_t const py = Ring(6, 6);
    A(py).TypeElement = 7;
    Planar_cycles();
    ASSERT_EQ(Wm22::Number_of_cycles, 1);
    EXPECT_TRUE(Wm22::Cycle_is_aromatic[1]);
    EXPECT_EQ(Code(py), 9);
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(py).AtomType, 11);  // NAR
}

TEST_F(AtomTypingGeometry, FiveRingsAreNotAromatic)
{
    // Furan: the oxygen is sp3 and the ring stays non-aromatic.
    int16_t const f = Ring(5, 6, 1.20);
    A(f).TypeElement = 8;
    Planar_cycles();
    ASSERT_EQ(Wm22::Number_of_cycles, 1);
    EXPECT_EQ(Wm22::Number_of_atoms_in_cycle[1], 5);
    EXPECT_FALSE(Wm22::Cycle_is_aromatic[1]);
    EXPECT_EQ(Code(f), 3);
    EXPECT_EQ(Code(f + 1), 2);
}

TEST_F(AtomTypingGeometry, RingsWithThreeConnectedNitrogenAreNotAromatic)
{
    // Pyrrole with its N-H, and a six-membered ring with an N-methyl (a pyridinium-like ring):
    // the nitrogen is planar trigonal and the ring not aromatic.
    struct Case {
        int size;
        double radius;
        int16_t substituent;
    } const cases[] = {{5, 1.20, 1}, {6, 1.40, 6}};
    for (Case const& k : cases) {
        SetUp();
        int16_t const r = Ring(k.size, 6, k.radius);
        A(r).TypeElement = 7;
        int16_t const x = Add({{k.substituent, k.radius + 1.0, 0.0, 0.0}});
        Link(r, x);
        Planar_cycles();
        ASSERT_EQ(Wm22::Number_of_cycles, 1) << k.size;
        EXPECT_FALSE(Wm22::Cycle_is_aromatic[1]) << k.size;
        EXPECT_EQ(Code(r), 7) << k.size;
    }
}

TEST_F(AtomTypingGeometry, QuinoneRingIsConjugatedOnlyWhenHydrogensAreListed)
{
    for (bool hydrogens : {true, false}) {
        SetUp();
        int16_t const c = Ring(6, 6);
        int16_t const o1 = Add({{8, 2.62, 0.0, 0.0}});
        int16_t const o4 = Add({{8, -2.62, 0.0, 0.0}});
        Link(c, o1, 2);
        Link(c + 3, o4, 2);
        A(c).Hybridization = A(c + 3).Hybridization = 2;  // three-connected: set by the single-atom step
        Wm22::Hydrogens = hydrogens ? 4 : 0;
        Planar_cycles();
        ASSERT_EQ(Wm22::Number_of_cycles, 1);
        EXPECT_TRUE(Wm22::Cycle_is_aromatic[1]);
        for (int i = c; i < c + 6; ++i)
            EXPECT_EQ(Code(i), hydrogens ? 2 : 9) << "hydrogens " << hydrogens;
        EXPECT_EQ(Code(o1), hydrogens ? 2 : 0);
    }
}

TEST_F(AtomTypingGeometry, FusedRingsAreFoundFromTheFirstUnmarkedAtom)
{
    // Naphthalene skeleton: two hexagons sharing the bond 1-2.
    double const s = 1.40, h = s * std::sqrt(3.0) / 2;
    int16_t const a = Add({{6, 0, s / 2, 0},
                           {6, 0, -s / 2, 0},
                           {6, h, -s, 0},
                           {6, 2 * h, -s / 2, 0},
                           {6, 2 * h, s / 2, 0},
                           {6, h, s, 0},
                           {6, -h, -s, 0},
                           {6, -2 * h, -s / 2, 0},
                           {6, -2 * h, s / 2, 0},
                           {6, -h, s, 0}});
    for (auto [x, y] :
         {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 0}, {1, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 0}})
        Link(a + x, a + y);
    A(a).Hybridization = A(a + 1).Hybridization = 2;
    Planar_cycles();
    ASSERT_EQ(Wm22::Number_of_cycles, 2);
    EXPECT_TRUE(Wm22::Cycle_is_aromatic[1]);
    EXPECT_TRUE(Wm22::Cycle_is_aromatic[2]);
    EXPECT_EQ(Wm22::Atoms_in_cycle[2][1], a + 6);
}

TEST_F(AtomTypingGeometry, LargePlanarRingIsAromaticMidSizedIsNot)
{
    int16_t const c = Ring(12, 6, 2.9);
    Planar_cycles();
    ASSERT_EQ(Wm22::Number_of_cycles, 1);
    EXPECT_EQ(Wm22::Number_of_atoms_in_cycle[1], 12);
    EXPECT_TRUE(Wm22::Cycle_is_aromatic[1]);
    EXPECT_EQ(Code(c), 9);
    SetUp();
    Ring(8, 6, 1.85);
    Planar_cycles();
    ASSERT_EQ(Wm22::Number_of_cycles, 1);
    EXPECT_FALSE(Wm22::Cycle_is_aromatic[1]);
}

// Neighbours of a centre at the origin, each at distance r, at the given angle to each other
// (a trigonal pyramid; 120 degrees gives a plane).
std::vector<GeoAtom> Pyramid(int16_t element, double r, double angle)
{
    double const sin2 = (1 - std::cos(angle * kPi / 180)) / 1.5;
    double const sa = std::sqrt(sin2), ca = std::sqrt(std::max(0.0, 1 - sin2));
    std::vector<GeoAtom> out;
    for (int k = 0; k < 3; ++k)
        out.push_back({element, r * sa * std::cos(2 * kPi * k / 3), r * sa * std::sin(2 * kPi * k / 3), -r * ca});
    return out;
}

TEST_F(AtomTypingGeometry, DimethylSulfoneAndSulfoxide)
{
    int16_t const s = Tetrahedron(16, {{8, 1.44}, {8, 1.44}, {6, 1.78}, {6, 1.78}});  // dimethyl sulfone
    EXPECT_EQ(Wm111::Sulphur_hybridization(M(), 1, s, 0), 11);
    EXPECT_EQ(Wm111::Oxygen_hybridization(M(), 1, static_cast<int16_t>(s + 1), 0), 2);
    A(s).Hybridization = Wm111::Sulphur_hybridization(M(), 1, s, 0);
    for (int i = s + 1; i <= s + 2; ++i)
        A(i).Hybridization = Wm111::Oxygen_hybridization(M(), 1, static_cast<int16_t>(i), 0);
    A(s + 3).Hybridization = A(s + 4).Hybridization = 3;
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(s).AtomType, 22);  // SO2
    EXPECT_EQ(A(s + 1).AtomType, 8);  // O2
    EXPECT_EQ(A(s + 3).AtomType, 1);  // C3

    // Three neighbours: a sulfoxide unless two bonds are judged double.
    SetUp();
    auto three = Pyramid(6, 1.78, 100);
    three[0] = {8, three[0].x * 1.44 / 1.78, three[0].y * 1.44 / 1.78, three[0].z * 1.44 / 1.78};
    three.insert(three.begin(), GeoAtom{16, 0, 0, 0});
    int16_t const so = Add(three);
    for (int i = 1; i <= 3; ++i)
        Link(so, so + i);
    EXPECT_EQ(Wm111::Sulphur_hybridization(M(), 1, so, 0), 10);
    A(so + 2).TypeElement = 8;
    A(so + 2).X *= 1.44 / 1.78, A(so + 2).Y *= 1.44 / 1.78, A(so + 2).Z *= 1.44 / 1.78;
    EXPECT_EQ(Wm111::Sulphur_hybridization(M(), 1, so, 0), 11);
}

TEST_F(AtomTypingGeometry, TerminalOxygenFollowsItsNeighbour)
{
    // A C-O distance too long for a double bond: the neighbour's code and the hydrogens decide.
    struct Case {
        int16_t carbonCode;
        int32_t hydrogens;
        int16_t code;
    } const cases[] = {{2, 0, 2}, {3, 5, 4}, {3, 0, 3}, {16, 0, 2}};
    int16_t const c = Add({{6, 0, 0, 0}, {8, 1.43, 0, 0}});
    Link(c, c + 1);
    for (Case const& k : cases) {
        A(c).Hybridization = k.carbonCode;
        EXPECT_EQ(Wm111::Oxygen_hybridization(M(), 1, static_cast<int16_t>(c + 1), k.hydrogens), k.code)
            << k.carbonCode;
    }
    // A terminal sulphur is sp2 as soon as hydrogens are listed.
    A(c + 1).TypeElement = 16;
    A(c + 1).X = 1.82;
    A(c).Hybridization = 3;
    EXPECT_EQ(Wm111::Sulphur_hybridization(M(), 1, static_cast<int16_t>(c + 1), 0), 3);
    EXPECT_EQ(Wm111::Sulphur_hybridization(M(), 1, static_cast<int16_t>(c + 1), 2), 2);
}

TEST_F(AtomTypingGeometry, OxygenByNeighbourCount)
{
    auto three = Pyramid(6, 1.45, 110);
    three.insert(three.begin(), GeoAtom{8, 0, 0, 0});
    int16_t const o = Add(three);
    for (int i = 1; i <= 3; ++i)
        Link(o, o + i);
    EXPECT_EQ(Wm111::Oxygen_hybridization(M(), 1, o, 0), 5);
}

TEST_F(AtomTypingGeometry, PhosphorusFromBondsAndAngles)
{
    // Three neighbours at a given mutual angle, optionally a fourth terminal oxygen on top.
    auto build = [&](int16_t element, double r, double angle, double oxygen) {
        SetUp();
        auto atoms = Pyramid(element, r, angle);
        atoms.insert(atoms.begin(), GeoAtom{15, 0, 0, 0});
        if (oxygen > 0)
            atoms.push_back({8, 0, 0, oxygen});
        int16_t const p = Add(atoms);
        for (int i = 1; i < static_cast<int>(atoms.size()); ++i)
            Link(p, p + i);
        return p;
    };
    int16_t p = build(17, 2.04, 100, 0);  // PCl3, pyramidal
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 3);
    p = build(17, 2.04, 120, 0);  // planar trihalide
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 2);
    p = build(6, 1.84, 103, 1.48);  // trimethylphosphine oxide
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 13);
    p = build(6, 1.84, 103, 0);  // three methyls, all terminal here: pyramidal
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 3);

    // Triarylphosphine: two or more non-terminal neighbours decide whatever the angles.
    p = build(6, 1.84, 120, 0);
    int16_t const ring = Add({{6, 0, 0, 5}, {6, 0, 0, 6}});
    Link(p + 1, ring);
    Link(p + 2, ring + 1);
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 3);

    // Four-connected, no double bond, two terminal oxygens.
    int16_t const q = Tetrahedron(15, {{8, 1.75}, {8, 1.75}, {6, 1.84}, {6, 1.84}});
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, q), 8);
    A(q + 2).X = 0, A(q + 2).Y = 0, A(q + 2).Z = -1.75;  // 125 degrees to the first neighbour
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, q), 2);
}

TEST_F(AtomTypingGeometry, PhosphorusByNeighbourCount)
{
    int16_t const p = Add({{15, 0, 0, 0}, {8, 1.48, 0, 0}});
    Link(p, p + 1);
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 17);
    A(p + 1).X = 1.80;
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, p), 3);
    int16_t const five =
        Add({{15, 0, 0, 0}, {9, 1.6, 0, 0}, {9, -1.6, 0, 0}, {9, 0, 1.6, 0}, {9, 0, -1.6, 0}, {9, 0, 0, 1.6}});
    for (int i = 1; i <= 5; ++i)
        Link(five, five + i);
    EXPECT_EQ(Wm111::Phosphorus_hybridization(M(), 1, five), 2);
}

TEST_F(AtomTypingGeometry, TwoConnectedCarbonFromNeighboursAndPlanarity)
{
    // u = a = w bent at 150 degrees, each outer carbon with one substituent.
    int16_t const a =
        Add({{6, 0, 0, 0}, {6, -1.30, 0.35, 0}, {6, 1.30, 0.35, 0}, {6, -2.0, 1.45, 0}, {6, 2.0, 1.45, 0}});
    Link(a, a + 1);
    Link(a, a + 2);
    Link(a + 1, a + 3);
    Link(a + 2, a + 4);
    A(a + 1).Hybridization = A(a + 2).Hybridization = 3;
    Wm111::Mar_4(M(), 1, a);
    EXPECT_EQ(Code(a), 3);
    A(a + 1).Hybridization = A(a + 2).Hybridization = 2;
    Wm111::Mar_4(M(), 1, a);
    EXPECT_EQ(Code(a), 2);
    // The check passes everything from 173 degrees up, so only the +90 side of the plane fails it.
    A(a + 3).X = -1.30, A(a + 3).Y = 0.35, A(a + 3).Z = 1.50;
    ASSERT_NEAR(M().Torsionanglebertweenatoms(a + 2, a, a + 1, a + 3), 270.0, 1e-6);
    Wm111::Mar_4(M(), 1, a);
    EXPECT_EQ(Code(a), 2);
    A(a + 3).Z = -1.50;
    Wm111::Mar_4(M(), 1, a);
    EXPECT_EQ(Code(a), 3);
}

TEST_F(AtomTypingGeometry, AtomTypeFromElementAndCode)
{
    struct Case {
        int16_t element, code, before, after;
    } const cases[] = {
        {1, 7, 0, 4},     {5, 0, 0, 38},  {6, 1, 0, 7},    {6, 2, 0, 6},   {6, 3, 0, 1},   {6, 9, 0, 5},
        {6, 16, 0, 40},   {6, 7, 99, 99}, {7, 5, 0, 12},   {7, 6, 0, 13},  {7, 7, 0, 13},  {7, 12, 0, 37},
        {7, 15, 0, 44},   {7, 8, 99, 99}, {8, 9, 0, 8},    {8, 4, 0, 42},  {8, 1, 99, 99}, {15, 13, 0, 43},
        {15, 17, 99, 99}, {16, 9, 0, 20}, {16, 10, 0, 21}, {17, 0, 0, 24}, {53, 0, 0, 26}, {82, 0, 0, 50},
        {3, 2, 0, 15},    {0, 0, 0, 15},  {92, 3, 0, 15},
    };
    std::vector<GeoAtom> atoms;
    for (Case const& c : cases)
        atoms.push_back({c.element, 0, 0, 0});
    atoms.push_back({7, 0, 0, 0});  // a lone-pair pseudo atom keeps its type
    int16_t const first = Add(atoms);
    for (size_t i = 0; i < std::size(cases); ++i) {
        A(first + static_cast<int>(i)).Hybridization = cases[i].code;
        A(first + static_cast<int>(i)).AtomType = cases[i].before;
    }
    int16_t const lp = static_cast<int16_t>(first + std::size(cases));
    A(lp).AtomType = 34;
    A(lp).Hybridization = 3;
    Wm111::Assignment_of_atom_type(M(), 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(A(first + static_cast<int>(i)).AtomType, cases[i].after)
            << "element " << cases[i].element << " code " << cases[i].code;
    EXPECT_EQ(A(lp).AtomType, 34);
}

TEST_F(AtomTypingGeometry, ControlRepairsThioneAndAmidinium)
{
    // C2 carbon (1) with a terminal S3 (2), two NPL3 nitrogens (3 nearer, 4) and a carbon (5);
    // hydrogens 6 to 8 keep the sulphur the only terminal neighbour.
    int16_t const c = Add({{6, 0, 0, 0},
                           {16, 0, 0, 1.8},
                           {7, 1.30, 0, 0},
                           {7, -0.7, 1.2, 0},
                           {6, -0.7, -1.3, 0},
                           {1, 2.3, 0, 0},
                           {1, -1.2, 2.1, 0},
                           {1, -1.2, -2.2, 0}});
    for (int i = 1; i <= 4; ++i)
        Link(c, c + i);
    for (int i = 2; i <= 4; ++i)
        Link(c + i, c + i + 3);
    int16_t const types[] = {6, 19, 13, 13, 1, 4, 4, 4};
    for (int i = 0; i < 8; ++i)
        A(c + i).AtomType = types[i];
    Wm111::Contol_of_assignation_of_types_and_bonds(M(), 1);
    EXPECT_EQ(A(c + 1).AtomType, 20);
    EXPECT_EQ(A(c).BondOrders[1], 2);
    EXPECT_EQ(A(c + 1).BondOrders[1], 2);
    // Exactly one carbon neighbour: the nearer nitrogen takes the double bond and the charge.
    EXPECT_EQ(A(c + 2).AtomType, 37);
    EXPECT_EQ(A(c).BondOrders[2], 2);
    EXPECT_EQ(A(c + 2).BondOrders[1], 2);
    EXPECT_EQ(A(c + 3).AtomType, 13);
}

TEST_F(AtomTypingGeometry, ControlAmidiniumTieGoesToTheSecondNitrogen)
{
    int16_t const c = Add({{6, 0, 0, 0}, {7, 1.30, 0, 0}, {7, -1.30, 0, 0}, {6, 0, 1.5, 0}});
    for (int i = 1; i <= 3; ++i)
        Link(c, c + i);
    A(c).AtomType = 6;
    A(c + 1).AtomType = A(c + 2).AtomType = 13;
    Wm111::Contol_of_assignation_of_types_and_bonds(M(), 1);
    EXPECT_EQ(A(c + 1).AtomType, 13);
    EXPECT_EQ(A(c + 2).AtomType, 37);
    EXPECT_EQ(A(c).BondOrders[2], 2);
}

TEST_F(AtomTypingGeometry, ControlTerminalSp2Nitrogen)
{
    // N2 (1) on a C2 carbon (2) with a varying number of double bonds to carbons 3 and 4.
    for (int doubles : {0, 1, 2}) {
        SetUp();
        int16_t const n = Add({{7, 0, 0, 0}, {6, 1.3, 0, 0}, {6, 2.0, 1.1, 0}, {6, 2.0, -1.1, 0}});
        Link(n, n + 1);
        Link(n + 1, n + 2, doubles >= 1 ? 2 : 1);
        Link(n + 1, n + 3, doubles >= 2 ? 2 : 1);
        A(n).AtomType = 9;
        A(n + 1).AtomType = 6;
        A(n + 2).AtomType = A(n + 3).AtomType = 1;
        Wm111::Contol_of_assignation_of_types_and_bonds(M(), 1);
        EXPECT_EQ(A(n).AtomType, doubles == 1 ? 3 : 9) << doubles;
        EXPECT_EQ(A(n).BondOrders[1], doubles == 0 ? 2 : 1) << doubles;
        EXPECT_EQ(A(n + 1).BondOrders[1], doubles == 0 ? 2 : 1) << doubles;
    }
}

TEST_F(AtomTypingGeometry, ControlTerminalSpNitrogen)
{
    struct Case {
        int16_t neighbourElement;
        double angle;  // at the neighbour, between N and the next atom
        int16_t otherBond;
        int16_t nitrogenType, neighbourType, bond;
    } const cases[] = {
        {6, 178, 1, 10, 7, 3},  // nitrile completed
        {7, 178, 1, 10, 44, 3},  // linear nitrogen cation
        {6, 178, 3, 3, 6, 1},   {6, 178, 2, 10, 6, 1}, {6, 150, 1, 3, 6, 1},
    };
    for (Case const& k : cases) {
        SetUp();
        double const r = k.angle * kPi / 180;
        int16_t const n =
            Add({{7, 1.16, 0, 0}, {k.neighbourElement, 0, 0, 0}, {6, 1.46 * std::cos(r), 1.46 * std::sin(r), 0}});
        Link(n, n + 1);
        Link(n + 1, n + 2, k.otherBond);
        A(n).AtomType = 10;
        A(n + 1).AtomType = 6;
        A(n + 2).AtomType = 1;
        Wm111::Contol_of_assignation_of_types_and_bonds(M(), 1);
        EXPECT_EQ(A(n).AtomType, k.nitrogenType) << k.angle << " " << k.otherBond;
        EXPECT_EQ(A(n + 1).AtomType, k.neighbourType) << k.angle << " " << k.otherBond;
        EXPECT_EQ(A(n).BondOrders[1], k.bond) << k.angle << " " << k.otherBond;
    }
}

}  // namespace

namespace {

// A point at distance r from the origin in the xy plane, at the given direction in degrees.
GeoAtom Polar(int16_t element, double r, double degrees)
{
    double const t = degrees * kPi / 180;
    return {element, r * std::cos(t), r * std::sin(t), 0.0};
}

TEST_F(AtomTypingGeometry, TwoConnectedNitrogenByItsAngle)
{
    struct Case {
        double angle;
        int16_t code;
    } const cases[] = {{175, 1}, {161, 1}, {159, 2}, {120, 2}, {101, 2}, {99, 3}};
    for (Case const& k : cases) {
        SetUp();
        int16_t const n = Add({{7, 0, 0, 0}, Polar(6, 1.3, 0), Polar(6, 1.3, k.angle)});
        Link(n, n + 1);
        Link(n, n + 2);
        A(n + 1).Hybridization = A(n + 2).Hybridization = 3;
        Wm111::Assignation_of_hybridization(M(), 1, 0);
        EXPECT_EQ(Code(n), k.code) << k.angle;
    }
}

TEST_F(AtomTypingGeometry, AcetonitrileNitrogenFollowsItsLinearCarbon)
{
    int16_t const c = Add({{6, -1.46, 0, 0}, {6, 0, 0, 0}, {7, 1.16, 0, 0}});
    Link(c, c + 1);
    Link(c + 1, c + 2);
    A(c).Hybridization = 3;
    A(c + 1).Hybridization = 1;
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(c + 2), 1);
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(c + 1).AtomType, 7);  // C1
    EXPECT_EQ(A(c + 2).AtomType, 10);  // N1
}

TEST_F(AtomTypingGeometry, NitrobenzeneNitrogenIsPlanarWithSp2Oxygens)
{
    // Ring carbons 1..6, the nitro nitrogen 7 on carbon 1, oxygens 8 and 9.
    int16_t const c = Ring(6, 6);
    int16_t const n = Add({{7, 2.87, 0, 0}, {8, 3.48, 1.07, 0}, {8, 3.48, -1.07, 0}});
    Link(c, n);
    Link(n, n + 1);
    Link(n, n + 2);
    A(c).Hybridization = 2;
    Planar_cycles();
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(n), 7);
    EXPECT_EQ(Code(n + 1), 2);
    EXPECT_EQ(Code(n + 2), 2);
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(c).AtomType, 5);  // CAR
    EXPECT_EQ(A(n).AtomType, 13);  // NPL3
    EXPECT_EQ(A(n + 1).AtomType, 8);  // O2
}

TEST_F(AtomTypingGeometry, NitrateLongestBondCarriesTheCharge)
{
    // N 1; terminal O 2 (longest), terminal O 3, ester O 4 with its carbon 5.
    int16_t const n =
        Add({Polar(7, 0, 0), Polar(8, 1.30, 0), Polar(8, 1.21, 120), Polar(8, 1.25, 240), {6, -1.3, -2.3, 0}});
    for (int i = 1; i <= 3; ++i)
        Link(n, n + i);
    Link(n + 3, n + 4);
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(n), 7);
    EXPECT_EQ(Code(n + 1), 4);
    EXPECT_EQ(Code(n + 2), 2);
    EXPECT_EQ(Code(n + 3), 3);
}

TEST_F(AtomTypingGeometry, AceticAcidAndAcetate)
{
    // Acid with hydrogens listed: C=O sp2, O-H sp3.
    int16_t const c =
        Add({{6, -1.50, 0, 0}, {6, 0, 0, 0}, {8, 0.60, 1.05, 0}, {8, 0.70, -1.17, 0}, {1, 1.66, -1.05, 0}});
    Link(c, c + 1);
    Link(c + 1, c + 2);
    Link(c + 1, c + 3);
    Link(c + 3, c + 4);
    EXPECT_EQ(Wm111::Oxygen_hybridization(M(), 1, static_cast<int16_t>(c + 2), 1), 2);
    EXPECT_EQ(Wm111::Oxygen_hybridization(M(), 1, static_cast<int16_t>(c + 3), 1), 3);
    A(c).Hybridization = 3;
    A(c + 1).Hybridization = 2;
    Wm111::Assignation_of_hybridization(M(), 1, 1);
    EXPECT_EQ(Code(c + 2), 2);
    EXPECT_EQ(Code(c + 3), 3);
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(c).AtomType, 1);  // C3
    EXPECT_EQ(A(c + 1).AtomType, 6);  // C2
    EXPECT_EQ(A(c + 2).AtomType, 8);  // O2
    EXPECT_EQ(A(c + 3).AtomType, 2);  // O3

    // Carboxylate with equal C-O bonds: the second oxygen takes the charge when hydrogens are
    // listed; the terminal methyl becomes sp3.
    for (int16_t hydrogens : {3, 0}) {
        SetUp();
        int16_t const k = Add({{6, 0, 0, 0}, Polar(8, 1.26, 60), Polar(8, 1.26, -60), Polar(6, 1.50, 180)});
        for (int i = 1; i <= 3; ++i)
            Link(k, k + i);
        A(k).Hybridization = 2;
        Wm111::Assignation_of_hybridization(M(), 1, hydrogens);
        EXPECT_EQ(Code(k + 1), 2);
        EXPECT_EQ(Code(k + 2), hydrogens ? 4 : 3);
        EXPECT_EQ(Code(k + 3), 3);
    }
}

TEST_F(AtomTypingGeometry, AmideNitrogenAndNitroOnACarbonyl)
{
    // Carbonyl carbon 1 (code 2) with terminal O 2, methyl 3 and nitrogen 4 with hydrogens 5, 6.
    int16_t const c = Add({{6, 0, 0, 0},
                           Polar(8, 1.23, 90),
                           Polar(6, 1.50, 210),
                           Polar(7, 1.34, -30),
                           {1, 2.0, -0.2, 0},
                           {1, 1.0, -1.6, 0}});
    Link(c, c + 1);
    Link(c, c + 2);
    Link(c, c + 3);
    Link(c + 3, c + 4);
    Link(c + 3, c + 5);
    A(c).Hybridization = 2;
    A(c + 3).Hybridization = 3;
    Wm111::Assignation_of_hybridization(M(), 1, 2);
    EXPECT_EQ(Code(c + 3), 5);
    Wm111::Assignment_of_atom_type(M(), 1);
    EXPECT_EQ(A(c + 3).AtomType, 12);  // NAM

    // The same carbonyl with a nitro group: the amide rule lets it go, the nitro rule types it.
    A(c + 4).TypeElement = A(c + 5).TypeElement = 8;
    A(c + 3).Hybridization = 0;
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(c + 3), 7);
    EXPECT_EQ(Code(c + 4), 2);
}

TEST_F(AtomTypingGeometry, GuanidiniumShortestBondIsTheDoubleOne)
{
    // Carbon 1 with three planar nitrogens 2 (shortest), 3 and 4; nitrogens 3 and 4 carry two
    // substituents each, nitrogen 4 pyramidal (mean angle below 115).
    int16_t const c = Add({{6, 0, 0, 0}, Polar(7, 1.30, 90), Polar(7, 1.36, 210), Polar(7, 1.36, 330)});
    for (int i = 1; i <= 3; ++i)
        Link(c, c + i);
    GeoAtom const n3 = Polar(7, 1.36, 210), n4 = Polar(7, 1.36, 330);
    // Nitrogen 4's substituents stand at right angles to its bonds.
    int16_t const s = Add({{6, n3.x - 1.0, n3.y + 0.9, 0},
                           {6, n3.x, n3.y - 1.4, 0},
                           {6, n4.x, n4.y, 1.47},
                           {6, n4.x + 0.735, n4.y + 1.273, 0}});
    for (int i = 1; i <= 3; ++i)
        A(c + i).Hybridization = 6;
    Link(c + 2, s);
    Link(c + 2, s + 1);
    Link(c + 3, s + 2);
    Link(c + 3, s + 3);
    A(c).Hybridization = 2;
    ASSERT_GE(Wm111::Average_of_three_bonds_angles(M(), 1, static_cast<int16_t>(c + 2)), 115);
    ASSERT_LE(Wm111::Average_of_three_bonds_angles(M(), 1, static_cast<int16_t>(c + 2)), 125);
    ASSERT_LT(Wm111::Average_of_three_bonds_angles(M(), 1, static_cast<int16_t>(c + 3)), 115);
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(c + 1), 2);  // terminal nitrogen on the shortest bond
    EXPECT_EQ(Code(c + 2), 7);
    EXPECT_EQ(Code(c + 3), 3);
}

TEST_F(AtomTypingGeometry, SulfoneOxygensAndPhosphateOxygens)
{
    int16_t const s = Tetrahedron(16, {{8, 1.44}, {8, 1.44}, {6, 1.78}, {6, 1.78}});  // dimethyl sulfone
    A(s).Hybridization = 11;
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(s + 1), 2);
    EXPECT_EQ(Code(s + 2), 2);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(A(s + i).Mark);

    // Sulfate-like centre without carbons: the two shortest bonds are the double ones.
    SetUp();
    int16_t const q = Tetrahedron(16, {{8, 1.57}, {8, 1.43}, {8, 1.45}, {8, 1.57}});
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(q + 1), 4);
    EXPECT_EQ(Code(q + 2), 2);
    EXPECT_EQ(Code(q + 3), 2);
    EXPECT_EQ(Code(q + 4), 4);

    // A phosphorus of code 8 with two terminal oxygens makes both sp2.
    SetUp();
    int16_t const p = Add({{15, 0, 0, 0}, Polar(8, 1.5, 0), Polar(8, 1.5, 120), Polar(6, 1.8, 240)});
    for (int i = 1; i <= 3; ++i)
        Link(p, p + i);
    A(p).Hybridization = 8;
    Wm111::Assignation_of_hybridization(M(), 1, 0);
    EXPECT_EQ(Code(p + 1), 2);
    EXPECT_EQ(Code(p + 2), 2);
}

TEST_F(AtomTypingGeometry, RingNitrogenOxide)
{
    // A pyridine N-oxide: the ring nitrogen takes the positive charge only inside a planar ring.
    for (bool planar : {true, false}) {
        SetUp();
        int16_t const r = Ring(6, 6);
        A(r).TypeElement = 7;
        int16_t const o = Add({{8, 2.68, 0, 0}});
        Link(r, o);
        if (planar) {
            Planar_cycles();
            A(r).Hybridization = 2;
        }
        Wm111::Assignation_of_hybridization(M(), 1, 0);
        EXPECT_EQ(Code(r), planar ? 12 : 0) << planar;
        EXPECT_EQ(Code(o), planar ? 4 : 0) << planar;
    }
}

}  // namespace

namespace {

class BondPerception : public AtomTypingGeometry {
protected:
    // Atoms on a line along x, each bonded to the next, with the given codes.
    int16_t Chain(std::vector<std::pair<int16_t, int16_t>> const& elementAndCode, std::vector<double> const& lengths)
    {
        std::vector<GeoAtom> atoms;
        double x = 0;
        for (size_t i = 0; i < elementAndCode.size(); ++i) {
            atoms.push_back({elementAndCode[i].first, x, 0, 0});
            if (i < lengths.size())
                x += lengths[i];
        }
        int16_t const first = Add(atoms);
        for (size_t i = 0; i < elementAndCode.size(); ++i) {
            A(first + static_cast<int>(i)).Hybridization = elementAndCode[i].second;
            if (i + 1 < elementAndCode.size())
                Link(first + static_cast<int>(i), first + static_cast<int>(i) + 1);
        }
        return first;
    }

    // The typing driver's bond step: marks and bond codes cleared, undecided bonds made single.
    void Perceive()
    {
        for (int i = 1; i <= M().NumberOfAtoms; ++i) {
            A(i).Mark = 0;
            for (int k = 1; k <= A(i).NeighbourCount; ++k)
                A(i).BondOrders[static_cast<size_t>(k)] = 0;
        }
        Wm111::Determination_bonds_of_sp1_sp2_sp3(M(), 1);
        for (int i = 1; i <= M().NumberOfAtoms; ++i)
            for (int k = 1; k <= A(i).NeighbourCount; ++k)
                if (A(i).BondOrders[static_cast<size_t>(k)] == 0)
                    A(i).BondOrders[static_cast<size_t>(k)] = 1;
    }

    int16_t Order(int x, int y)
    {
        for (int k = 1; k <= A(x).NeighbourCount; ++k)
            if (A(x).Neighbours[static_cast<size_t>(k)] == y)
                return A(x).BondOrders[static_cast<size_t>(k)];
        return -1;
    }
};

TEST_F(BondPerception, EthyleneWithHydrogens)
{
    int16_t const c = Chain({{6, 2}, {6, 2}}, {1.34});
    int16_t const h = Add({{1, -0.6, 0.9, 0}, {1, -0.6, -0.9, 0}, {1, 1.9, 0.9, 0}, {1, 1.9, -0.9, 0}});
    Link(c, h);
    Link(c, h + 1);
    Link(c + 1, h + 2);
    Link(c + 1, h + 3);
    Perceive();
    EXPECT_EQ(Order(c, c + 1), 2);
    EXPECT_EQ(Order(c + 1, c), 2);
    EXPECT_EQ(Order(c, h), 1);
    EXPECT_EQ(Order(h + 3, c + 1), 1);
}

TEST_F(BondPerception, ConjugatedChainsAlternate)
{
    int16_t const b = Chain({{6, 2}, {6, 2}, {6, 2}, {6, 2}}, {1.34, 1.47, 1.34});  // butadiene
    Perceive();
    EXPECT_EQ(Order(b, b + 1), 2);
    EXPECT_EQ(Order(b + 1, b + 2), 1);
    EXPECT_EQ(Order(b + 2, b + 3), 2);
    EXPECT_EQ(Order(b + 3, b + 2), 2);

    SetUp();
    int16_t const a = Chain({{6, 2}, {6, 2}, {6, 2}, {8, 2}}, {1.34, 1.47, 1.22});  // acrolein
    Perceive();
    EXPECT_EQ(Order(a, a + 1), 2);
    EXPECT_EQ(Order(a + 1, a + 2), 1);
    EXPECT_EQ(Order(a + 2, a + 3), 2);
}

TEST_F(BondPerception, TripleBondsBetweenLinearAtoms)
{
    int16_t const n = Chain({{6, 3}, {6, 1}, {7, 1}}, {1.46, 1.16});  // acetonitrile
    Perceive();
    EXPECT_EQ(Order(n, n + 1), 1);
    EXPECT_EQ(Order(n + 1, n + 2), 3);
    EXPECT_EQ(Order(n + 2, n + 1), 3);

    SetUp();
    int16_t const d = Chain({{6, 1}, {6, 1}, {6, 1}, {6, 1}}, {1.20, 1.38, 1.20});  // butadiyne
    Perceive();
    EXPECT_EQ(Order(d, d + 1), 3);
    EXPECT_EQ(Order(d + 1, d + 2), 1);
    EXPECT_EQ(Order(d + 2, d + 3), 3);

    // A carbonyl carbon on an sp carbon: no rule decides their bond.
    SetUp();
    int16_t const k = Chain({{6, 1}, {6, 1}, {6, 2}, {8, 2}}, {1.20, 1.44, 1.22});
    Perceive();
    EXPECT_EQ(Order(k + 1, k + 2), 1);
    EXPECT_EQ(Order(k + 2, k + 3), 2);
}

TEST_F(BondPerception, SpecialCentresTakeTwoDoubleBonds)
{
    // Sulfone: S code 11 with two sp2 oxygens and two methyls.
    int16_t const s =
        Add({{16, 0, 0, 0}, Polar(8, 1.44, 0), Polar(8, 1.44, 120), Polar(6, 1.78, 200), Polar(6, 1.78, 300)});
    for (int i = 1; i <= 4; ++i)
        Link(s, s + i);
    int16_t const codes[] = {11, 2, 2, 3, 3};
    for (int i = 0; i < 5; ++i)
        A(s + i).Hybridization = codes[i];
    Perceive();
    EXPECT_EQ(Order(s, s + 1), 2);
    EXPECT_EQ(Order(s + 2, s), 2);
    EXPECT_EQ(Order(s, s + 3), 1);

    // Nitro nitrogen (code 7) on an sp3 carbon: both N-O double, the C-N single.
    SetUp();
    int16_t const n = Add({{7, 0, 0, 0}, Polar(8, 1.22, 60), Polar(8, 1.22, -60), Polar(6, 1.48, 180)});
    for (int i = 1; i <= 3; ++i)
        Link(n, n + i);
    int16_t const nitro[] = {7, 2, 2, 3};
    for (int i = 0; i < 4; ++i)
        A(n + i).Hybridization = nitro[i];
    Perceive();
    EXPECT_EQ(Order(n, n + 1), 2);
    EXPECT_EQ(Order(n, n + 2), 2);
    EXPECT_EQ(Order(n, n + 3), 1);

    // Allene: the centre's two bonds double.
    SetUp();
    int16_t const a = Chain({{6, 2}, {6, 16}, {6, 2}}, {1.31, 1.31});
    Perceive();
    EXPECT_EQ(Order(a, a + 1), 2);
    EXPECT_EQ(Order(a + 2, a + 1), 2);
}

TEST_F(BondPerception, AromaticRingStaysSingle)
{
    int16_t const c = Ring(6, 6);
    for (int i = 0; i < 6; ++i)
        A(c + i).Hybridization = 9;
    Perceive();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Order(c + i, c + (i + 1) % 6), 1);
}

}  // namespace
