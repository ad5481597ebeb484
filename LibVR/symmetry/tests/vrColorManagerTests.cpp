#include "vrColorManager.h"

#include "vrOrbits.h"
#include "vrSmilesTestMolecule.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Rainbows = std::vector<std::vector<std::vector<int>>>;

Rainbows Working(const vrColorManager& manager)
{
    Rainbows out;
    for (const auto& rainbow : manager.WorkingRainbows()) {
        out.emplace_back();
        for (const vrSet& colour : rainbow) {
            std::vector<int> members;
            vrSetToVector(colour, members);
            out.back().push_back(members);
        }
    }
    return out;
}

vrSetArray Rainbow(int size, std::initializer_list<std::initializer_list<int>> colours)
{
    vrSetArray rainbow(static_cast<int>(colours.size()), size);
    int c = 0;
    for (const auto& colour : colours)
        rainbow[c++] = MakeSet(size, colour);
    return rainbow;
}

std::vector<std::vector<int>> Classes(const vrOrbits& orbits)
{
    std::vector<std::vector<int>> classes;
    for (int p = 0; p < orbits.NumOrbits(); ++p) {
        std::vector<int> members;
        vrSetToVector(orbits.GetOrbit(p), members);
        classes.push_back(members);
    }
    return classes;
}

std::unique_ptr<vrMolecule> Chain(int n)
{
    std::string line(static_cast<size_t>(n), 'C');
    return MolFromLine(line);
}

TEST(ColorManager, ColoursOfOtherSizesGetRainbowsOfTheirOwn)
{
    auto mol = Chain(6);
    {
        vrColorManager manager;
        manager.AtomRainbows().AppendRainbow(Rainbow(6, {{1, 2}, {3}}));
        manager.PrepareToApply(*mol);
        EXPECT_EQ((Rainbows{{{1, 2}}, {{3}}}), Working(manager));
    }
    {
        vrColorManager manager;
        manager.AtomRainbows().AppendRainbow(Rainbow(6, {{0}, {1, 2}, {3}, {4, 5}}));
        manager.PrepareToApply(*mol);
        EXPECT_EQ((Rainbows{{{4, 5}, {1, 2}}, {{3}, {0}}}), Working(manager));
    }
    {
        // Three sizes: the largest stays, the others follow in decreasing size.
        vrColorManager manager;
        manager.AtomRainbows().AppendRainbow(Rainbow(6, {{0}, {1, 2, 3}, {4, 5}}));
        manager.PrepareToApply(*mol);
        EXPECT_EQ((Rainbows{{{1, 2, 3}}, {{4, 5}}, {{0}}}), Working(manager));
    }
}

TEST(ColorManager, BondRainbowsBecomeTheirAtoms)
{
    auto mol = Chain(4);
    vrColorManager manager;
    EXPECT_FALSE(manager.HasColorData());
    manager.AtomRainbows().AppendRainbow(MakeSet(4, {0}));
    manager.BondRainbows().AppendRainbow(Rainbow(3, {{2}, {}}));
    EXPECT_TRUE(manager.HasColorData());
    manager.FreezeAndPerceiveColors(*mol);
    EXPECT_EQ((Rainbows{{{0}}, {{2, 3}, {}}}), Working(manager));
    // Frozen: a second freeze changes nothing.
    manager.AtomRainbows().AppendRainbow(MakeSet(4, {1}));
    manager.FreezeAndPerceiveColors(*mol);
    EXPECT_EQ(2u, manager.WorkingRainbows().size());
    manager.Empty();
    EXPECT_FALSE(manager.HasColorData());
}

TEST(ColorManager, SplittingRainbows)
{
    auto mol = Chain(6);
    vrColorManager manager;
    manager.AtomRainbows().AppendRainbow(Rainbow(6, {{0}, {1}, {2}, {3}}));
    manager.FreezeAndPerceiveColors(*mol);
    EXPECT_FALSE(manager.SplitRainbow(0, MakeSet(4, {})));
    EXPECT_FALSE(manager.SplitRainbow(0, MakeSet(4, {0, 1, 2, 3})));
    EXPECT_TRUE(manager.SplitRainbow(0, MakeSet(4, {0, 2})));
    EXPECT_EQ((Rainbows{{{3}, {1}}, {{2}, {0}}}), Working(manager));

    EXPECT_TRUE(manager.SplitElementsOutOfRainbow(1, MakeSet(6, {0, 5})));
    EXPECT_EQ((Rainbows{{{3}, {1}}, {{0}}, {{2}}}), Working(manager));
    EXPECT_FALSE(manager.SplitElementsOutOfRainbow(0, MakeSet(6, {4})));

    EXPECT_TRUE(manager.SplitAColorGroup());
    EXPECT_EQ((Rainbows{{{3}}, {{1}}, {{0}}, {{2}}}), Working(manager));
    EXPECT_FALSE(manager.SplitAColorGroup());
}

TEST(ColorApplication, OneColourSplitsItsAtomsOffAndIsUsedUp)
{
    auto mol = Chain(2);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.GetColorManager().AtomRainbows().AppendRainbow(MakeSet(2, {0}));
    EXPECT_TRUE(orbits.ApplyColor(*mol));
    EXPECT_EQ((std::vector<std::vector<int>>{{1}, {0}}), Classes(orbits));
    EXPECT_TRUE(orbits.GetColorManager().WorkingRainbows().empty());
    EXPECT_FALSE(orbits.ApplyColor(*mol));
}

TEST(ColorApplication, UncolouredThenLaterRainbowsThenEarlierOnes)
{
    auto mol = Chain(6);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.GetColorManager().AtomRainbows().AppendRainbow(MakeSet(6, {1, 4}));
    orbits.GetColorManager().AtomRainbows().AppendRainbow(MakeSet(6, {2, 5}));
    EXPECT_TRUE(orbits.ApplyColor(*mol));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 3}, {2, 5}, {1, 4}}), Classes(orbits));
}

TEST(ColorApplication, AClassInsideOneColourStaysWhole)
{
    auto mol = Chain(4);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.SplitOrbit(MakeSet(4, {2, 3}), 0);
    vrColorManager& manager = orbits.GetColorManager();
    manager.AtomRainbows().AppendRainbow(MakeSet(4, {0, 1, 2}));
    // A bond colouring of no bonds never splits anything.
    manager.BondRainbows().AppendRainbow(Rainbow(3, {{}, {}}));
    EXPECT_TRUE(orbits.ApplyColor(*mol));
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1}, {3}, {2}}), Classes(orbits));
    // The colour lost the atoms of the whole class {0, 1}; what was left went with {2}.
    ASSERT_EQ(1u, manager.WorkingRainbows().size());
    EXPECT_EQ(2u, manager.WorkingRainbows()[0].size());

    // Two colours of one rainbow meet one class: they are set apart one at a time.
    auto mol2 = Chain(4);
    vrOrbits two;
    two.Initialize(*mol2, nullptr, nullptr);
    two.GetColorManager().AtomRainbows().AppendRainbow(Rainbow(4, {{0}, {1}}));
    EXPECT_TRUE(two.ApplyColor(*mol2));
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3}, {0, 1}}), Classes(two));
    // The last colour gets a rainbow of its own behind the first, so the first colour's atom
    // is split off and follows.
    EXPECT_TRUE(two.SplitAColorGroup());
    EXPECT_TRUE(two.ApplyColor(*mol2));
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3}, {1}, {0}}), Classes(two));
}

TEST(ColorApplication, CopiesOfThePartitionCarryTheirColours)
{
    auto mol = Chain(3);
    vrOrbits orbits;
    orbits.Initialize(*mol, nullptr, nullptr);
    orbits.GetColorManager().AtomRainbows().AppendRainbow(MakeSet(3, {2}));
    const vrOrbits saved = orbits;
    EXPECT_TRUE(orbits.ApplyColor(*mol));
    orbits = saved;
    EXPECT_EQ(1, orbits.NumOrbits());
    EXPECT_TRUE(orbits.ApplyColor(*mol));
    EXPECT_EQ(2, orbits.NumOrbits());
}

}  // namespace
