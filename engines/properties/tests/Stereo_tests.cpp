// Sphere codes, R/S and E/Z of hand-made molecules with hand-written 3D coordinates.

#include "Basefunc.h"
#include "TypedMoleculeBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace PropertyEngine::testing {
namespace {

struct V {
    double x, y, z;
};

// Unit directions of a regular tetrahedron: up, then three below at 0, 120 and 240 degrees.
constexpr std::array<V, 4> kTetra = {
    {{0, 0, 1}, {0.943, 0, -0.333}, {-0.471, 0.816, -0.333}, {-0.471, -0.816, -0.333}}};

void Place(CBaseFunc& m, int16_t a, V p)
{
    m.Atom(a).X = p.x;
    m.Atom(a).Y = p.y;
    m.Atom(a).Z = p.z;
}

V Along(V from, V d, double len) { return {from.x + len * d.x, from.y + len * d.y, from.z + len * d.z}; }

class StereoTest : public TypedMoleculeTest {
protected:
    void SetUp() override
    {
        TypedMoleculeTest::SetUp();
        m = NewMolecule();
    }
    void TearDown() override
    {
        Basefunc::Dispose_array_for_cycle();
        m->Destroy();
        TypedMoleculeTest::TearDown();
    }
    // Puts the atoms bonded to `centre` at the tetrahedral directions in the order given.
    void Tetrahedron(int16_t centre, std::vector<int16_t> const& around, double len = 1.5)
    {
        V const c{m->Atom(centre).X, m->Atom(centre).Y, m->Atom(centre).Z};
        for (size_t i = 0; i < around.size(); ++i)
            Place(*m, around[i], Along(c, kTetra[i], len));
    }
    // CHFClBr with H up and Br, Cl, F at 0, 120 and 240 degrees below (R); swap exchanges Cl
    // and F (S). Returns the carbon.
    int16_t AddChfclbr(bool swap)
    {
        int16_t const c = AddTyped(*m, "C3 H F CL BR", {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
        Place(*m, c, {0, 0, 0});
        int16_t const h = c + 1, f = c + 2, cl = c + 3, br = c + 4;
        Tetrahedron(c, swap ? std::vector<int16_t>{h, br, f, cl} : std::vector<int16_t>{h, br, cl, f});
        return c;
    }
    // But-2-ene C1H3-C2H=C3H-C4H3 in the xy plane, C4 at height c4y (negative: E).
    int16_t AddButene(double c4y)
    {
        int16_t const a =
            AddTyped(*m, "C3 C2 C2 C3 H H H H H H H H",
                     {{1, 2}, {2, 3, 2}, {3, 4}, {2, 5}, {3, 6}, {1, 7}, {1, 8}, {1, 9}, {4, 10}, {4, 11}, {4, 12}});
        auto at = [&](int i) { return static_cast<int16_t>(a + i - 1); };
        Place(*m, at(2), {0, 0, 0});
        Place(*m, at(3), {1.34, 0, 0});
        Place(*m, at(1), {-0.67, 1.16, 0});
        Place(*m, at(5), {-0.67, -1.16, 0});
        Place(*m, at(4), {2.01, c4y, 0});
        Place(*m, at(6), {2.01, -c4y, 0});
        for (int methyl : {1, 4}) {
            V const c{m->Atom(at(methyl)).X, m->Atom(at(methyl)).Y, m->Atom(at(methyl)).Z};
            int const h = methyl == 1 ? 7 : 10;
            Place(*m, at(h), Along(c, {0, 0, 1}, 1.0));
            Place(*m, at(h + 1), Along(c, {0.8, 0.3, -0.5}, 1.0));
            Place(*m, at(h + 2), Along(c, {-0.8, 0.3, -0.5}, 1.0));
        }
        return a;
    }
    std::unique_ptr<CMolUnit> m;
};

TEST_F(StereoTest, AtomCodesShareTriplesPerElementAndWeighAromaticBonds)
{
    // O=C(O)C with an aromatic bond from the carbonyl carbon to a fifth atom.
    int16_t const c = AddTyped(*m, "C2 O2 O3 C3 CAR", {{1, 2, 2}, {1, 3, 1}, {1, 4, 1}, {1, 5, 4}});
    CBaseFunc::AtomCode code{};
    m->Atom(c).Chirality = 3;
    m->Code_of_atom(c, code, 1);
    std::vector<int16_t> const expected = {8, 20, 10, 6, 25, 0};
    EXPECT_EQ(std::vector<int16_t>(code.begin() + 1, code.begin() + 7), expected);
    EXPECT_EQ(code[22], 3);
    EXPECT_EQ(code[23], 0);

    // Every neighbour marked: nothing but the stereo entry.
    for (int16_t a = c + 1; a <= c + 4; ++a)
        m->Atom(a).Mark = 1;
    m->Code_of_atom(c, code, 0);
    for (size_t i = 1; i <= 24; ++i)
        EXPECT_EQ(code[i], 0) << i;
}

TEST_F(StereoTest, SphereCodesGrowOutwardAndEndEmpty)
{
    // C1-C2-C3(=O4)
    int16_t const c = AddTyped(*m, "C3 C3 C2 O2", {{1, 2, 1}, {2, 3, 1}, {3, 4, 2}});
    Basefunc::New_array_for_cycle();
    auto& t = *Basefunc::Code_complet_j;
    auto clear = [&] {
        for (int16_t a = c; a <= c + 3; ++a)
            m->Atom(a).Mark = 0;
    };
    int16_t count = 0;
    clear();
    m->Chirality_indication_of_atoms(1, c, t, count, 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ((std::vector<int16_t>{t[1][1], t[1][2], t[1][3], t[2][1]}), (std::vector<int16_t>{6, 10, 0, 0}));

    clear();
    m->Chirality_indication_of_atoms(3, c, t, count, 0);  // the code of C3 counts only O4
    EXPECT_EQ(count, 3);
    EXPECT_EQ((std::vector<int16_t>{t[1][1], t[1][2], t[1][3]}), (std::vector<int16_t>{8, 10, 10}));

    clear();
    m->Chirality_indication_of_atoms(6, c, t, count, 0);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(t[1][1], 0);
    auto& u = *Basefunc::Code_complet_k;
    for (auto& row : u)
        row.fill(0);
    EXPECT_EQ(Basefunc::Codecomparison(t, u), 0);
}

TEST_F(StereoTest, CodeComparisonAndOrdering)
{
    Basefunc::SphereCodeTable a{}, b{};
    a[1][1] = b[1][1] = 6;
    a[3][1] = 9;  // beyond the first row empty in both: not compared
    EXPECT_EQ(Basefunc::Codecomparison(a, b), 0);
    b[1][24] = 1;
    EXPECT_EQ(Basefunc::Codecomparison(a, b), 2);
    EXPECT_EQ(Basefunc::Codecomparison(b, a), 1);

    Basefunc::SphereCodeTable rows{};
    rows[1][1] = 1;
    rows[2][1] = 8;
    rows[3][1] = 6;
    rows[3][2] = 30;
    Basefunc::Code_ordering(3, rows);
    EXPECT_EQ((std::vector<int16_t>{rows[1][1], rows[2][1], rows[3][1]}), (std::vector<int16_t>{8, 6, 1}));
}

// CHFClBr with H up and Br, Cl, F at 0, 120 and 240 degrees below: seen from opposite H they
// run clockwise, R; Cl and F exchanged, S.
TEST_F(StereoTest, BromochlorofluoromethaneFromCoordinates)
{
    struct Case {
        bool swap;
        int16_t expected;
    };
    for (Case const& k : {Case{false, 2}, Case{true, 3}}) {
        m->Destroy();
        m->Create();
        int16_t const c = AddChfclbr(k.swap);
        Basefunc::New_array_for_cycle();
        EXPECT_EQ(m->Chirality_assignment_rs(1, c, 0), k.expected);
        EXPECT_EQ(m->Chirality_assignment_rs_for_smiles(1, c, 0), k.expected);
        m->Chirality_centers(0);
        EXPECT_EQ(m->Atom(c).Chirality, k.expected);
        EXPECT_FALSE(Basefunc::Code_complet_j);
    }
}

// L-alanine with all its hydrogens: N > COOH > CH3 > H, S.
TEST_F(StereoTest, LAlanineIsS)
{
    // 1 CA, 2 N, 3 C(OOH), 4 =O, 5 OH, 6 CH3, 7 H on CA, 8 9 on N, 10 on O5, 11-13 on C6.
    int16_t const a = AddTyped(
        *m, "C3 N3 C2 O2 O3 C3 H H H H H H H",
        {{1, 2}, {1, 3}, {1, 6}, {1, 7}, {3, 4, 2}, {3, 5}, {2, 8}, {2, 9}, {5, 10}, {6, 11}, {6, 12}, {6, 13}});
    auto at = [&](int i) { return static_cast<int16_t>(a + i - 1); };
    Place(*m, at(1), {0, 0, 0});
    Tetrahedron(at(1), {at(7), at(2), at(6), at(3)});  // H up; N, CH3, COOH below
    Place(*m, at(8), Along({m->Atom(at(2)).X, m->Atom(at(2)).Y, m->Atom(at(2)).Z}, kTetra[1], 1.0));
    Place(*m, at(9), Along({m->Atom(at(2)).X, m->Atom(at(2)).Y, m->Atom(at(2)).Z}, kTetra[0], 1.0));
    V const c3{m->Atom(at(3)).X, m->Atom(at(3)).Y, m->Atom(at(3)).Z};
    Place(*m, at(4), Along(c3, {0, 0, -1}, 1.2));
    Place(*m, at(5), Along(c3, {-0.7, -0.7, 0}, 1.3));
    Place(*m, at(10), Along(c3, {-1.2, -1.2, 0.3}, 1.3));
    V const c6{m->Atom(at(6)).X, m->Atom(at(6)).Y, m->Atom(at(6)).Z};
    Place(*m, at(11), Along(c6, {0, 0, -1}, 1.0));
    Place(*m, at(12), Along(c6, {-1, 0, 0.3}, 1.0));
    Place(*m, at(13), Along(c6, {0, 1, 0.3}, 1.0));

    m->Chirality_centers(1);
    for (int i = 1; i <= 13; ++i)
        EXPECT_EQ(m->Atom(at(i)).Chirality, i == 1 ? 3 : 0) << "atom " << i;
}

// CHF(CHFCl)2 with one CHFCl of each configuration: the middle carbon ties until the
// neighbours' descriptors enter the codes in the second pass. This engine ranks an S neighbour
// above an R one there, where the CIP rules would put R first.
TEST_F(StereoTest, CentreDecidedByItsNeighboursConfigurations)
{
    std::vector<int16_t> middle;
    for (bool swapFirst : {false, true}) {
        m->Destroy();
        m->Create();
        int16_t const a = AddTyped(*m, "C3 H F C3 C3 H F CL H F CL",
                                   {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {4, 6}, {4, 7}, {4, 8}, {5, 9}, {5, 10}, {5, 11}});
        auto at = [&](int i) { return static_cast<int16_t>(a + i - 1); };
        Place(*m, at(1), {0, 0, 0});
        Tetrahedron(at(1), {at(2), at(3), at(4), at(5)});
        // Each outer carbon's H, F, Cl point where the other three tetrahedral directions point;
        // F and Cl exchanged on the second carbon.
        auto outer = [&](int carbon, int h, int f, int cl, bool swap) {
            V const c{m->Atom(at(carbon)).X, m->Atom(at(carbon)).Y, m->Atom(at(carbon)).Z};
            V const back{-c.x / 1.5, -c.y / 1.5, -c.z / 1.5};
            // Directions of a tetrahedron whose first corner points back to the middle carbon.
            V const ux = std::abs(back.z) < 0.9 ? V{0, 0, 1} : V{1, 0, 0};
            V e1{back.y * ux.z - back.z * ux.y, back.z * ux.x - back.x * ux.z, back.x * ux.y - back.y * ux.x};
            double const l1 = std::sqrt(e1.x * e1.x + e1.y * e1.y + e1.z * e1.z);
            e1 = {e1.x / l1, e1.y / l1, e1.z / l1};
            V const e2{back.y * e1.z - back.z * e1.y, back.z * e1.x - back.x * e1.z, back.x * e1.y - back.y * e1.x};
            auto dir = [&](double angle) {
                double const cs = std::cos(angle), sn = std::sin(angle);
                return V{-back.x / 3 + 0.943 * (cs * e1.x + sn * e2.x), -back.y / 3 + 0.943 * (cs * e1.y + sn * e2.y),
                         -back.z / 3 + 0.943 * (cs * e1.z + sn * e2.z)};
            };
            Place(*m, at(h), Along(c, dir(0), 1.1));
            Place(*m, at(swap ? cl : f), Along(c, dir(2.094), 1.4));
            Place(*m, at(swap ? f : cl), Along(c, dir(4.189), 1.8));
        };
        outer(4, 6, 7, 8, swapFirst);
        outer(5, 9, 10, 11, !swapFirst);
        Basefunc::New_array_for_cycle();
        EXPECT_EQ(m->Chirality_assignment_rs(1, at(1), 0), 1);
        m->Chirality_centers(1);
        int16_t const ca = m->Atom(at(4)).Chirality, cb = m->Atom(at(5)).Chirality;
        EXPECT_TRUE((ca == 2 && cb == 3) || (ca == 3 && cb == 2)) << ca << " " << cb;
        middle.push_back(m->Atom(at(1)).Chirality);
    }
    // Exchanging the two configurations inverts the middle carbon's descriptor.
    EXPECT_TRUE((middle == std::vector<int16_t>{2, 3}) || (middle == std::vector<int16_t>{3, 2}));
}

TEST_F(StereoTest, CentresThatGetNoSense)
{
    // CH2ClBr: two hydrogens cannot be told apart.
    int16_t const c = AddTyped(*m, "C3 H H CL BR", {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
    Place(*m, c, {0, 0, 0});
    Tetrahedron(c, {int16_t(c + 1), int16_t(c + 2), int16_t(c + 3), int16_t(c + 4)});
    Basefunc::New_array_for_cycle();
    EXPECT_EQ(m->Chirality_assignment_rs(1, c, 0), 1);
    EXPECT_EQ(m->Chirality_assignment_rs_for_smiles(1, c, 0), 0);
    EXPECT_EQ(m->Tetrahedral_chirality_for_smiles(1, 0, c, 0), 0);
    m->Chirality_centers(0);
    EXPECT_EQ(m->Atom(c).Chirality, 0);

    // CHFClBr drawn flat: the triple product is exactly 0, undecided; no candidate either.
    m->Destroy();
    m->Create();
    int16_t const d = AddTyped(*m, "C3 H F CL BR", {{1, 2}, {1, 3}, {1, 4}, {1, 5}});
    Place(*m, d + 1, {0, 1, 0});
    Place(*m, d + 2, {1, 0, 0});
    Place(*m, d + 3, {0, -1, 0});
    Place(*m, d + 4, {-1, 0, 0});
    Basefunc::New_array_for_cycle();
    EXPECT_EQ(m->Chirality_assignment_rs(1, d, 0), 1);
    EXPECT_EQ(m->Chirality_assignment_rs_for_smiles(1, d, 0), 0);
    m->Chirality_centers(0);
    EXPECT_EQ(m->Atom(d).Chirality, 0);
}

// C1H3-C2H=C3H-C4H3 in the xy plane; the methyls on opposite sides give E, on one side Z.
TEST_F(StereoTest, ButeneEAndZ)
{
    struct Case {
        double c4y;
        int16_t expected;
    };
    for (Case const& k : {Case{-1.16, 6}, Case{1.16, 7}}) {
        m->Destroy();
        m->Create();
        int16_t const a = AddButene(k.c4y);
        auto at = [&](int i) { return static_cast<int16_t>(a + i - 1); };
        m->Chirality_centers(0);
        for (int i = 1; i <= 12; ++i)
            EXPECT_EQ(m->Atom(at(i)).Chirality, (i == 2 || i == 3) ? k.expected : 0) << "atom " << i;
    }
}

TEST_F(StereoTest, DoubleBondsWithoutEOrZ)
{
    // Cyclopentene: the double bond lies in the ring.
    int16_t const r = AddTyped(*m, "C2 C2 C3 C3 C3", Ring({2, 1, 1, 1, 1}));
    for (int i = 0; i < 5; ++i)
        Place(*m, static_cast<int16_t>(r + i), {std::cos(i * 1.2566), std::sin(i * 1.2566), 0});
    // Propene: two hydrogens at the terminal end.
    int16_t const p = AddTyped(*m, "C2 C2 C3 H H H", {{1, 2, 2}, {2, 3}, {1, 4}, {1, 5}, {2, 6}});
    Place(*m, p, {10, 0, 0});
    Place(*m, p + 1, {11.34, 0, 0});
    Place(*m, p + 2, {12, 1.16, 0});
    Place(*m, p + 3, {9.33, 1.16, 0});
    Place(*m, p + 4, {9.33, -1.16, 0});
    Place(*m, p + 5, {12, -1.16, 0});
    m->Chirality_centers(0);
    for (int16_t i = 1; i <= m->NumberOfAtoms; ++i)
        EXPECT_EQ(m->Atom(i).Chirality, 0) << "atom " << i;
}

// N-C(centre)-C and C(O)O written as a SMILES centre with a chirality mark: the marks become R/S.
TEST_F(StereoTest, SmilesMarksBecomeRS)
{
    struct Case {
        char const* name;
        bool centreFirst;
        bool explicitH;
        int16_t mark, expected;
    };
    for (Case const& k :
         {Case{"N[C@@H](C)C(O)O", false, false, 2, 3}, Case{"N[C@H](C)C(O)O", false, false, 3, 2},
          Case{"hydrogen listed last", false, true, 2, 3}, Case{"centre first, @@", true, false, 2, 2}}) {
        m->Destroy();
        m->Create();
        int16_t centre = 0;
        if (k.centreFirst) {
            // 1 centre, 2 N, 3 C, 4 C, 5 O, 6 O
            int16_t const a = AddTyped(*m, "C3 N3 C3 C3 O3 O3", {{1, 2}, {1, 3}, {1, 4}, {4, 5}, {4, 6}});
            centre = a;
        } else {
            // 1 N, 2 centre, 3 C, 4 C, 5 O, 6 O (7 H)
            int16_t const a = AddTyped(*m, k.explicitH ? "N3 C3 C3 C3 O3 O3 H" : "N3 C3 C3 C3 O3 O3",
                                       k.explicitH ? std::vector<Link>{{2, 1}, {2, 3}, {2, 4}, {4, 5}, {4, 6}, {2, 7}}
                                                   : std::vector<Link>{{2, 1}, {2, 3}, {2, 4}, {4, 5}, {4, 6}});
            centre = static_cast<int16_t>(a + 1);
        }
        m->Atom(centre).Chirality = k.mark;
        m->Transformation_from_smiles_to_rs(1);
        EXPECT_EQ(m->Atom(centre).Chirality, k.expected) << k.name;
    }
}

// Model coordinates of a mark, read back with the preceding atom as the first neighbour.
TEST_F(StereoTest, SmilesMarkFromCoordinates)
{
    for (int16_t mark : {int16_t{2}, int16_t{3}}) {
        m->Destroy();
        m->Create();
        // 1 F, 2 centre, 3 Cl, 4 Br, 5 I; the writer comes from F.
        int16_t const a = AddTyped(*m, "F C3 CL BR I", {{2, 3}, {2, 4}, {2, 1}, {2, 5}});
        int16_t const c = a + 1;
        Place(*m, c, {0, 0, 0});
        Place(*m, a, {0, 0, 1});
        V const A{1, -0.5, -0.1}, B{-1, -0.5, -0.1}, C{0, 1, -0.1};
        Place(*m, a + 2, mark == 2 ? A : B);
        Place(*m, a + 3, mark == 2 ? B : A);
        Place(*m, a + 4, C);
        EXPECT_EQ(m->Tetrahedral_chirality_for_smiles(1, a, c, 0), mark);
        // Without a preceding atom the list order (Cl first) stands.
        EXPECT_NE(m->Tetrahedral_chirality_for_smiles(1, 0, c, 0), 0);
    }
}

// Mirroring turns R into S and keeps E; exchanging two branches inverts one centre; turning a
// double-bond end exchanges E and Z.
TEST_F(StereoTest, InversionsByMovingAtoms)
{
    int16_t const c = AddChfclbr(false);
    int16_t const b = AddButene(-1.16);
    m->Inversion_of_all_chiral_centre_rs_type(1);
    EXPECT_EQ(m->Atom(c).Chirality, 3);
    m->Inversion_of_all_chiral_centre_rs_type(2);
    EXPECT_EQ(m->Atom(b + 1).Chirality, 6);

    V const h{m->Atom(c + 1).X, m->Atom(c + 1).Y, m->Atom(c + 1).Z};
    m->Inversion_chiral_centre_rs_type(1, c);
    EXPECT_EQ(m->Atom(c).Chirality, 2);
    // The two smallest branches in list order (H, F) changed places about the axis through Cl.
    EXPECT_NEAR(m->Atom(c + 2).X, h.x, 0.01);  // the hand-written directions are rounded
    EXPECT_NEAR(m->Atom(c + 2).Y, h.y, 0.01);  // the hand-written directions are rounded
    EXPECT_NEAR(m->Atom(c + 2).Z, h.z, 0.01);  // the hand-written directions are rounded

    m->Inversion_chiral_centre_ze_type(2, static_cast<int16_t>(b + 1));
    EXPECT_EQ(m->Atom(b + 1).Chirality, 7);
    EXPECT_EQ(m->Atom(b + 2).Chirality, 7);
    EXPECT_EQ(m->Atom(c).Chirality, 2);  // the other molecule is not perceived again
}

// Spiropentane: every neighbour shares a ring with one other; with equal branches the first two
// listed (one ring) are turned over, the other ring stays.
TEST_F(StereoTest, SpiroCentreTurnsOneRing)
{
    int16_t const c = AddTyped(*m, "C3 C3 C3 C3 C3", {{1, 2}, {1, 3}, {2, 3}, {1, 4}, {1, 5}, {4, 5}});
    std::vector<V> const at = {{0, 0, 0}, {-0.75, 0, 1.3}, {0.75, 0, 1.3}, {0, -0.75, -1.3}, {0, 0.75, -1.3}};
    for (int i = 0; i < 5; ++i)
        Place(*m, static_cast<int16_t>(c + i), at[static_cast<size_t>(i)]);
    m->Inversion_chiral_centre_rs_type(1, c);
    std::vector<int> const expected = {0, 2, 1, 3, 4};  // where each atom's place came from
    for (int i = 0; i < 5; ++i) {
        V const want = at[static_cast<size_t>(expected[static_cast<size_t>(i)])];
        AtomRecord const& r = m->Atom(c + i);
        EXPECT_NEAR(r.X, want.x, 1e-9) << i;
        EXPECT_NEAR(r.Y, want.y, 1e-9) << i;
        EXPECT_NEAR(r.Z, want.z, 1e-9) << i;
    }
}

TEST_F(StereoTest, RingCentreWithThreeNeighboursDoesNotMove)
{
    // Methylaziridine nitrogen: two of its three neighbours lie in the ring.
    int16_t const n = AddTyped(*m, "N3 C3 C3 C3", {{1, 2}, {2, 3}, {3, 1}, {1, 4}});
    Place(*m, n, {0, 0, 0});
    Place(*m, n + 1, {1.2, 0.7, 0});
    Place(*m, n + 2, {1.2, -0.7, 0});
    Place(*m, n + 3, {-0.8, 0, 1.0});
    std::vector<double> before;
    for (int16_t a = n; a <= n + 3; ++a)
        before.insert(before.end(), {m->Atom(a).X, m->Atom(a).Y, m->Atom(a).Z});
    m->Inversion_chiral_centre_rs_type(1, n);
    std::vector<double> after;
    for (int16_t a = n; a <= n + 3; ++a)
        after.insert(after.end(), {m->Atom(a).X, m->Atom(a).Y, m->Atom(a).Z});
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace PropertyEngine::testing
