/*
 * Checks walks round a single ring and the enumeration of simple paths through a molecule. A walk
 * takes a ring, a sense and a choice of atoms or bonds, and keeps a list of items with a current
 * position that moves, reversals and rotations must keep in step. The variant with angles also
 * carries a vector and an angle for each edge. Paths are drawn one at a time after a length has
 * been set, and each must appear once whatever the atom numbering.
 */
#include "vrRingTestSupport.h"

#include "vrDerivedTestSupport.h"
#include "vrPathEnumerator.h"
#include "vrRingTransit.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <set>
#include <stdexcept>

namespace {

// A unit square with its corners numbered counterclockwise from the origin. Bond i joins atoms i
// and i + 1, and bond 3 closes the ring from atom 3 to atom 0.
std::unique_ptr<vrMolecule> Square()
{
    MolBuilder b;
    for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}})
        b.Atom(6, x, y);
    for (int i = 0; i < 4; ++i)
        b.Bond(i, (i + 1) % 4);
    return b.Done();
}

class RingWalk : public ::testing::Test {
protected:
    RingPerceptionInstalled m_installed;
};

TEST_F(RingWalk, SquareInBothSenses)
{
    auto mol = Square();
    vrRingTransit_WithAngles cw(*mol, 0, qk::CW_Clockwise);
    EXPECT_EQ((std::vector<int>{0, 3, 2, 1}), cw.GetItems());
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(90.0, cw.VertexAngle(k).Value() * 180.0 / std::numbers::pi, 1e-9);
    // Convexity goes with the sense of the walk: the same square has vertex angles of 90 degrees
    // and false when walked clockwise, 270 and true counterclockwise.
    EXPECT_FALSE(cw.IsConvex());

    vrRingTransit_WithAngles ccw(*mol, 0, qk::CW_CounterClockwise);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), ccw.GetItems());
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(270.0, ccw.VertexAngle(k).Value() * 180.0 / std::numbers::pi, 1e-9);
    EXPECT_TRUE(ccw.IsConvex());
    EXPECT_NEAR(std::numbers::pi / 2, ccw.PrevAngle().Value(), 1e-12) << "from atom 0 back to atom 3, above it";
    EXPECT_NEAR(0.0, ccw.NextAngle().Value(), 1e-12);

    vrRingTransit none(*mol, 0, kvrAtoms, qk::CW_None);
    EXPECT_EQ(0, none.GetItems()[0]);
    EXPECT_EQ(1, none.GetItems()[1]) << "the lower ring neighbour";
}

TEST_F(RingWalk, ReversingTwiceRestoresTheWalk)
{
    auto mol = Square();
    vrRingTransit_WithAngles walk(*mol, 0, qk::CW_CounterClockwise);
    walk.MoveTo(2);
    // Copies, because the reversal below changes the walk's own lists.
    const auto items = walk.GetItems();
    const auto angles = walk.GetAngles();
    // The walk stays on atom 2, which moves from position 2 to position 1 in the reversed list, so
    // the next atom is 1. Edge vectors change sign and place: edge 0 now runs from atom 3 to atom
    // 2, the opposite of the old edge 2.
    walk.ReverseSense();
    EXPECT_EQ(qk::CW_Clockwise, walk.GetSense());
    EXPECT_EQ((std::vector<int>{3, 2, 1, 0}), walk.GetItems());
    EXPECT_EQ(1, walk.GetNext());
    // Position k still describes the edge from atom k to atom k + 1.
    for (int k = 0; k < 4; ++k) {
        const auto& v = walk.GetVectors()[static_cast<size_t>(k)];
        const auto* a = mol->GetAtom(walk.GetItems()[static_cast<size_t>(k)]);
        const auto* b = mol->GetAtom(walk.GetItems()[static_cast<size_t>((k + 1) % 4)]);
        EXPECT_DOUBLE_EQ(b->GetPos().x - a->GetPos().x, v.x);
        EXPECT_DOUBLE_EQ(b->GetPos().y - a->GetPos().y, v.y);
    }
    walk.ReverseSense();
    EXPECT_EQ(items, walk.GetItems());
    EXPECT_EQ(2, walk.GetPosition());
    EXPECT_EQ(qk::CW_CounterClockwise, walk.GetSense());
    for (size_t k = 0; k < angles.size(); ++k)
        EXPECT_NEAR(angles[k].Value(), walk.GetAngles()[k].Value(), 1e-12);
}

TEST_F(RingWalk, MovesAndItemsOutsideTheRing)
{
    RingFixture f = Naphthalene();
    auto mol = Build(f);
    const vrRingInfo& info = *mol->GetRingInfo(vrRingInfo::kPerceiveAll);
    const int ring = info.GetAtomsRings(0, vrRingInfo::kSSSR).NextMem(-1);
    vrRingTransit walk(*mol, ring, kvrAtoms, qk::CW_None);
    EXPECT_EQ(0, walk.GetCurrent());
    walk.Advance();
    EXPECT_EQ(1, walk.GetCurrent());
    walk.Retreat().Retreat();
    EXPECT_EQ(5, walk.GetCurrent()) << "wraps round";
    EXPECT_EQ(5, walk.GetPosition());

    // An atom outside the ring also gives 0, so this result does not show that an atom is a
    // member. MoveTo throws for such an atom and leaves the position alone.
    EXPECT_EQ(0, walk.AtomsIndex(7));
    EXPECT_THROW(walk.MoveTo(7), std::runtime_error);
    try {
        walk.CycleToFront(7);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("vrRT/MT/Bad ring", e.what());
    }
    EXPECT_EQ(5, walk.GetCurrent()) << "the walk stays";

    // Rotates the list so that atom 3 takes position 0, and the walk then stands on it.
    walk.CycleToFront(3);
    EXPECT_EQ(3, walk.GetItems()[0]);
    EXPECT_EQ(0, walk.GetPosition());
    EXPECT_EQ(3, walk.GetCurrent());

    vrRingTransit bonds(*mol, ring, kvrBonds, qk::CW_None);
    ASSERT_EQ(6, bonds.GetSize());
    std::vector<int> atoms;
    // Fetched with the same sense as the bond walk, so that positions match: bond k joins atoms k
    // and k + 1.
    vrCCW_Ring(*mol, ring, atoms, kvrAtoms, qk::CW_None);
    EXPECT_EQ(mol->GetAdjInfo()->FindBond(atoms[5], atoms[0]), bonds.GetItems()[5]) << "the last bond closes the ring";
    EXPECT_EQ(6, std::set<int>(bonds.GetItems().begin(), bonds.GetItems().end()).size());
}

TEST_F(RingWalk, DumpTables)
{
    auto mol = Square();
    vrRingTransit_WithAngles walk(*mol, 0, qk::CW_CounterClockwise);
    // Moved off the start so that the last check can show that neither dump changes the current
    // position.
    walk.MoveTo(2);
    {
        CaptureVrOut out;
        // The qualified name picks the base table even if Dump is virtual; the cast alone would
        // not.
        static_cast<const vrRingTransit&>(walk).vrRingTransit::Dump();
        EXPECT_EQ("Index   Prev  Cur  Next\n"
                  "   0      3     0    1\n"
                  "   1      0     1    2\n"
                  "   2      1     2    3\n"
                  "   3      2     3    0\n",
                  out.Text());
    }
    {
        CaptureVrOut out;
        walk.Dump();
        EXPECT_EQ("Index    PrevAt  CurAt  NextAt   PrevBd  NextBd    PrevAng  NextAng\n"
                  "   0        3       0      1       3        0         90        0\n"
                  "   1        0       1      2       0        1        180       90\n"
                  "   2        1       2      3       1        2        270      180\n"
                  "   3        2       3      0       2        3          0      270\n",
                  out.Text());
    }
    EXPECT_EQ(2, walk.GetCurrent());
}

// ---------------------------------------------------------------------------------------------
// Paths

std::vector<std::vector<int>> AllPaths(const vrMolecule& mol, int n)
{
    vrPathEnumerator paths(mol);
    paths.Begin(n);
    std::vector<std::vector<int>> out;
    // Next has to succeed before a path is read. Each path is copied out, since the enumerator
    // moves on.
    while (paths.Next())
        out.push_back(paths.GetCurrentPath());
    return out;
}

using Paths = std::vector<std::vector<int>>;

TEST(vrPathEnumerator, SmallCases)
{
    vrEnsureElementTable();
    EXPECT_EQ((Paths{{0, 1}}), AllPaths(*Chain(2), 2));
    EXPECT_EQ((Paths{{0, 1, 2}}), AllPaths(*Chain(3), 3));
    EXPECT_EQ((Paths{{0}, {1}, {2}}), AllPaths(*Chain(3), 1));
    EXPECT_TRUE(AllPaths(*Chain(3), 4).empty());
    EXPECT_TRUE(AllPaths(*Chain(3), 0).empty());
    EXPECT_TRUE(AllPaths(*Chain(3), -2).empty());
    // Each path leaves out one of the four ring bonds, for example 3-0 for {0, 1, 2, 3}, and is
    // listed once, starting from its lower end.
    const Paths ring = AllPaths(*MakeMol(4, RingBonds(4)), 4);
    EXPECT_EQ((Paths{{0, 1, 2, 3}, {0, 3, 2, 1}, {1, 0, 3, 2}, {2, 1, 0, 3}}), ring) << "four ways of opening the ring";

    auto ethane = Chain(2);
    vrPathEnumerator paths(*ethane);
    paths.Begin(2);
    EXPECT_TRUE(paths.Next());
    EXPECT_FALSE(paths.Next());
    // Once the paths have run out, further calls keep returning false.
    EXPECT_FALSE(paths.Next());
}

TEST(vrPathEnumerator, RenumberedMoleculeGivesEveryPathOnce)
{
    vrEnsureElementTable();
    const RingFixture f = Cuneane();
    auto mol = MakeMol(f.atoms, f.bonds);
    std::mt19937 random(7);
    std::vector<int> order(static_cast<size_t>(f.atoms));
    for (int i = 0; i < f.atoms; ++i)
        order[static_cast<size_t>(i)] = i;
    // Renumbering can make the other end the lower one, so {5, 2, 1} becomes {1, 2, 5} before the
    // comparison. The original paths go in unchanged, so the enumerator itself must start them at
    // the lower end.
    auto normal = [](std::vector<int> p) {
        if (p.back() < p.front())
            std::reverse(p.begin(), p.end());
        return p;
    };
    for (int n = 1; n <= 8; ++n) {
        std::set<std::vector<int>> expected;
        const Paths original = AllPaths(*mol, n);
        for (const auto& p : original)
            EXPECT_TRUE(expected.insert(p).second) << "a path repeats";
        for (int round = 0; round < 3; ++round) {
            std::shuffle(order.begin(), order.end(), random);
            std::vector<std::pair<int, int>> bonds;
            // The ends of each bond are swapped as well as renumbered, so the result may not
            // depend on bond direction either.
            for (auto [a, b] : f.bonds)
                bonds.emplace_back(order[static_cast<size_t>(b)], order[static_cast<size_t>(a)]);
            auto renumbered = MakeMol(f.atoms, bonds);
            std::vector<int> back(order.size());
            // order maps old numbers to new ones; back is its inverse and brings the paths found
            // into the original numbering.
            for (size_t i = 0; i < order.size(); ++i)
                back[static_cast<size_t>(order[i])] = static_cast<int>(i);
            std::set<std::vector<int>> seen;
            for (auto p : AllPaths(*renumbered, n)) {
                for (int& a : p)
                    a = back[static_cast<size_t>(a)];
                EXPECT_TRUE(seen.insert(normal(p)).second) << "a path repeats";
            }
            EXPECT_EQ(expected, seen) << n << " atoms";
        }
    }
}

}  // namespace
