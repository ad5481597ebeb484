// Which atoms need a double bond, and the maximum matching that gives them one.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "qkKekuleMatching.h"

namespace {

std::vector<std::vector<int>> Graph(int n, const std::vector<std::pair<int, int>>& edges)
{
    std::vector<std::vector<int>> graph(static_cast<size_t>(n));
    for (const auto& [a, b] : edges) {
        graph[static_cast<size_t>(a)].push_back(b);
        graph[static_cast<size_t>(b)].push_back(a);
    }
    return graph;
}

}  // namespace

TEST(KekuleMatching, AtomsThatNeedADoubleBond)
{
    struct Case {
        int element, charge, used;
        bool needs;
    };
    const Case cases[] = {
        {6, 0, 2, true},   {6, 0, 3, true},   {6, 0, 4, false},  // benzene CH, fusion C, quinone C=O
        {7, 0, 2, true},   {7, 0, 3, false},  {7, 1, 3, true},  // pyridine, pyrrole N-H, pyridinium
        {8, 0, 2, false},  {8, 1, 2, true},   {16, 0, 2, false},  // furan, pyrylium, thiophene
        {16, 0, 3, true},  {16, 0, 4, false}, {6, -1, 3, false},  // S(IV) reaches 4, cyclopentadienide
        {6, 1, 2, true},   {6, 1, 3, false},  {5, 0, 2, true},  // tropylium, borabenzene
        {8, -1, 1, false}, {26, 0, 2, false}, {7, 0, 5, false},  // no main-group valence beyond
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.needs, qk::AtomNeedsDoubleBond(c.element, c.charge, c.used))
            << c.element << " " << c.charge << " " << c.used;
}

TEST(KekuleMatching, MaximumMatchingThroughOddCycles)
{
    // Vertex count, edges, the size of a maximum matching.
    struct Case {
        int n;
        std::vector<std::pair<int, int>> edges;
        int size;
    };
    const std::vector<Case> cases = {
        {2, {{0, 1}}, 1},
        {3, {{0, 1}, {1, 2}, {2, 0}}, 1},
        // A five-ring with a tail, numbered so that a greedy start pairs the ring first and
        // leaves the tail's end free: only a path through the contracted ring reaches it.
        {6, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {0, 5}}, 3},
        // Azulene's skeleton (five- and seven-ring sharing a bond).
        {10, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 0}, {3, 5}, {5, 6}, {6, 7}, {7, 8}, {8, 9}, {9, 4}}, 5},
        // Two triangles joined by a bond.
        {6, {{0, 1}, {1, 2}, {2, 0}, {3, 4}, {4, 5}, {5, 3}, {2, 3}}, 3},
        {4, {}, 0},
        // The five-ring with a tail among vertices without edges, as a graph sized by a whole
        // molecule has them.
        {9, {{1, 3}, {3, 4}, {4, 5}, {5, 7}, {7, 1}, {1, 8}}, 3},
    };
    for (const Case& c : cases) {
        const auto graph = Graph(c.n, c.edges);
        const std::vector<int> mates = qk::MaximumMatching(graph);
        ASSERT_EQ(static_cast<size_t>(c.n), mates.size());
        int matched = 0;
        for (int v = 0; v < c.n; ++v) {
            const int m = mates[static_cast<size_t>(v)];
            if (m < 0)
                continue;
            ++matched;
            EXPECT_EQ(v, mates[static_cast<size_t>(m)]) << "vertex " << v;
            bool edge = false;
            for (int u : graph[static_cast<size_t>(v)])
                edge = edge || u == m;
            EXPECT_TRUE(edge) << "vertex " << v;
        }
        EXPECT_EQ(2 * c.size, matched) << c.n << " vertices";
    }
}
