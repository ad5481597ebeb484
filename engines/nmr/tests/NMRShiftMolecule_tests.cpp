/*
 * Tests ring detection, bond classes, nitro conversion and chair recognition on molecules
 * assembled atom by atom, without a file or key data. Built collects atoms and symmetric bonds;
 * its Classify step sorts the neighbors and then runs ClassifyMolecule, after which the tests read
 * the results through operator[]. The nitro tests call ConvertNitro directly instead, so their
 * neighbor lists keep the order in which the bonds were added. The current setting is shared
 * engine state, which the fixture puts at 7 and the chair test changes to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "NMRShiftMolecule.h"
#include "NMRTestKit.h"

namespace {

// Atom type codes. The double-bond classes expected below equal 200 plus the partner's code: 207
// for carbon, 213 for oxygen.
constexpr int C = 7, N = 10, Nplus = 11, O = 13, Ominus = 15, S = 23;

struct Built {
    NMRMolType molecule;

    // Returns the index that Bond, Ring and operator[] take. Tests in which geometry plays no part
    // leave the coordinates at 5000.
    int Atom(int type, double x = 5000.0, double y = 5000.0, int hydrogens = 0)
    {
        const int index = molecule.NewAtom();
        NMRAtomType& atom = *molecule.atoms[index];
        atom.atomType = type;
        atom.x = x;
        atom.y = y;
        atom.hCount = hydrogens;
        return index;
    }
    // Both ends record the bond, and each neighbor shares its position with its order, so the two
    // lists must grow together.
    void Bond(int a, int b, int order)
    {
        molecule.atoms[a]->neighbors.push_back(b);
        molecule.atoms[a]->bondOrders.push_back(order);
        molecule.atoms[b]->neighbors.push_back(a);
        molecule.atoms[b]->bondOrders.push_back(order);
    }
    // Bond i joins atom i to atom i + 1, and the last bond closes the ring. Orders repeat when the
    // list is shorter than the ring: {2, 1} alternates double and single bonds, {1} makes them all
    // single.
    void Ring(const std::vector<int>& atoms, const std::vector<int>& orders)
    {
        for (size_t i = 0; i < atoms.size(); ++i)
            Bond(atoms[i], atoms[(i + 1) % atoms.size()], orders[i % orders.size()]);
    }
    void Classify()
    {
        molecule.SortAtomNeighbors();
        ClassifyMolecule(&molecule);
    }
    const NMRAtomType& operator[](int i) const { return *molecule.atoms[i]; }
};

class NMRShiftMoleculeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        nmrtest::ResetEngine();
        Spinquill::ResourceManager::GetInstance().currentSettings = 7;
    }
    void TearDown() override { nmrtest::ResetEngine(); }
};

// A chair drawing of a six-membered ring (a tilted projection of the 3D chair).
const double kChair[6][2] = {{1.5, 0.6}, {0.75, -0.21}, {-0.75, 0.99}, {-1.5, -0.6}, {-0.75, 0.21}, {0.75, -0.99}};

}  // namespace

TEST_F(NMRShiftMoleculeTest, BenzeneAndFiveRings)
{
    Built benzene;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(benzene.Atom(C, i, i % 2));
    benzene.Ring(ring, {2, 1});
    benzene.Classify();
    EXPECT_EQ(benzene.molecule.nRings, 1);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(benzene[i].bondClass, 400);
        EXPECT_EQ(benzene[i].ringCount, 1);
        EXPECT_EQ(benzene[i].minRing, 6);
        // The drawn 2 and 1 are both replaced by 4, so the result no longer depends on which bonds
        // were drawn double.
        EXPECT_EQ(benzene[i].bondOrders, (std::vector<int>{4, 4}));
        EXPECT_EQ(benzene[i].chair, 0);
    }

    // The hetero atom has only single bonds here, yet it must reach class 400 together with the
    // carbons of the two double bonds.
    for (int hetero : {N, O, S}) {
        Built five;
        std::vector<int> atoms;
        for (int type : {hetero, C, C, C, C})
            atoms.push_back(five.Atom(type));
        five.Ring(atoms, {1, 2, 1, 2, 1});
        five.Classify();
        EXPECT_EQ(five[0].bondClass, 400) << hetero;
        EXPECT_EQ(five[2].bondClass, 400) << hetero;
    }
    // With one saturated carbon the ring stays as drawn.
    Built dihydro;
    std::vector<int> atoms;
    for (int type : {N, C, C, C, C})
        atoms.push_back(dihydro.Atom(type));
    dihydro.Ring(atoms, {1, 2, 1, 1, 1});
    dihydro.Classify();
    EXPECT_EQ(dihydro[0].bondClass, 100);
    EXPECT_EQ(dihydro[1].bondClass, 207);
}

TEST_F(NMRShiftMoleculeTest, NonAromaticRings)
{
    Built ketone;
    std::vector<int> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(ketone.Atom(C));
    ketone.Ring(ring, {1});
    const int oxygen = ketone.Atom(O);
    ketone.Bond(ring[0], oxygen, 2);
    ketone.Classify();
    EXPECT_EQ(ketone[ring[0]].bondClass, 213);
    // A carbon beside the carbonyl has only single bonds of its own and stays at 100.
    EXPECT_EQ(ketone[ring[1]].bondClass, 100);
    EXPECT_EQ(ketone[oxygen].minRing, 0);

    Built cyclooctatetraene;
    std::vector<int> eight;
    for (int i = 0; i < 8; ++i)
        eight.push_back(cyclooctatetraene.Atom(C));
    cyclooctatetraene.Ring(eight, {2, 1});
    cyclooctatetraene.Classify();
    // Alternating double bonds alone don't make a ring aromatic: the same {2, 1} pattern as
    // benzene, on eight atoms, keeps class 207.
    EXPECT_EQ(cyclooctatetraene[0].bondClass, 207);
    EXPECT_EQ(cyclooctatetraene[0].minRing, 8);

    Built chain;
    // The two arguments may be evaluated in either order, which is harmless because both atoms are
    // identical carbons.
    chain.Bond(chain.Atom(C), chain.Atom(C), 1);
    // An atom without bonds, at index 2, must pass through classification and get the class of a
    // singly bonded one.
    chain.Atom(O);
    chain.Classify();
    EXPECT_EQ(chain.molecule.nRings, 0);
    EXPECT_EQ(chain[0].ringCount, 0);
    EXPECT_EQ(chain[2].bondClass, 100);
}

TEST_F(NMRShiftMoleculeTest, NitroGroupsAreNeutralised)
{
    Built nitro;
    const int carbon = nitro.Atom(C), nitrogen = nitro.Atom(Nplus), oxo = nitro.Atom(O), oxide = nitro.Atom(Ominus);
    nitro.Bond(carbon, nitrogen, 1);
    nitro.Bond(nitrogen, oxo, 2);
    nitro.Bond(nitrogen, oxide, 1);
    nitro.molecule.ConvertNitro();
    EXPECT_EQ(nitro[nitrogen].atomType, N);
    EXPECT_EQ(nitro[oxide].atomType, O);
    // The entries follow the order of the Bond calls: carbon, oxo, oxide. Only the last changes,
    // from 1 to 2, and the oxide's own list must change with it.
    EXPECT_EQ(nitro[nitrogen].bondOrders, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(nitro[oxide].bondOrders, (std::vector<int>{2}));

    // A pyridine N-oxide has one oxygen only.
    Built oxideRing;
    std::vector<int> ring;
    ring.push_back(oxideRing.Atom(Nplus));
    for (int i = 0; i < 5; ++i)
        ring.push_back(oxideRing.Atom(C));
    oxideRing.Ring(ring, {2, 1});
    const int o = oxideRing.Atom(Ominus);
    oxideRing.Bond(ring[0], o, 1);
    oxideRing.molecule.ConvertNitro();
    EXPECT_EQ(oxideRing[ring[0]].atomType, Nplus);
    EXPECT_EQ(oxideRing[o].atomType, Ominus);
}

TEST_F(NMRShiftMoleculeTest, ChairsAndTheirHydrogens)
{
    // A regular hexagon is no chair.
    Built hexagon;
    std::vector<int> ring;
    // Corners lie 60 degrees apart on a unit circle. The bonds and hydrogen counts match the chair
    // below, so only the coordinates tell the two rings apart.
    for (int i = 0; i < 6; ++i)
        ring.push_back(hexagon.Atom(C, std::cos(i * std::numbers::pi / 3), std::sin(i * std::numbers::pi / 3), 2));
    hexagon.Ring(ring, {1});
    hexagon.Classify();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(hexagon[i].chair, 0);

    // Drawn as a chair in 1H mode: every CH2 gets an equatorial and an axial hydrogen.
    auto& resources = Spinquill::ResourceManager::GetInstance();
    resources.currentSettings = 1;
    Built chair;
    ring.clear();
    ProtonType* last = nullptr;
    for (int i = 0; i < 6; ++i) {
        ring.push_back(chair.Atom(C, kChair[i][0], kChair[i][1], 2));
        // Each proton is created from the previous one, and every carbon starts with a single
        // proton although its hydrogen count is 2. Classification has to supply the second.
        last = resources.NewProton(last, false);
        last->atom = i;
        chair.molecule.atoms[i]->proton = last;
    }
    chair.Ring(ring, {1});
    chair.Classify();
    for (int i = 0; i < 6; ++i) {
        const NMRAtomType& atom = chair[i];
        EXPECT_EQ(atom.chair, 1);
        ASSERT_NE(atom.proton, nullptr);
        ASSERT_NE(atom.proton->nextProton, nullptr);
        EXPECT_EQ(atom.proton->kind, 7) << i;
        // The added proton must follow directly behind the first and belong to the same carbon,
        // not to the next one in the ring.
        EXPECT_EQ(atom.proton->nextProton->atom, i);
        EXPECT_EQ(atom.proton->nextProton->kind, 6) << i;
        // Kind 6 is the axial hydrogen, as it sits at the atom's axialX; kind 7 is therefore the
        // equatorial one.
        EXPECT_EQ(atom.proton->nextProton->position[0], atom.axialX);
    }
    // Axial directions alternate up and down the ring.
    for (int i = 0; i < 6; ++i) {
        const double up = chair[i].axialY - chair[i].y;
        const double next = chair[(i + 1) % 6].axialY - chair[(i + 1) % 6].y;
        // The product is negative only if the two offsets point in opposite directions; a zero
        // offset fails too. The check also wraps from atom 5 to atom 0, which works out because
        // the ring has an even number of atoms.
        EXPECT_LT(up * next, 0) << i;
    }
}
