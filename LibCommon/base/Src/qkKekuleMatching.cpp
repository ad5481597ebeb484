// Kekule structures by matching: which atoms need a double bond, and a maximum matching in a
// general graph.

#include "qkKekuleMatching.h"

#include <algorithm>
#include <vector>

namespace qk {

namespace {

// Outer electrons of the main-group elements that appear in aromatic rings; 0 for the others.
int OuterElectrons(int element)
{
    switch (element) {
    case 5:
        return 3;
    case 6:
    case 14:
    case 32:
        return 4;
    case 7:
    case 15:
    case 33:
    case 51:
        return 5;
    case 8:
    case 16:
    case 34:
    case 52:
        return 6;
    default:
        return 0;
    }
}

// Maximum matching in a general graph (Edmonds): augmenting paths found breadth-first, odd
// cycles (blossoms) contracted to their base.
class Matching {
public:
    explicit Matching(const std::vector<std::vector<int>>& graph)
        : m_graph(graph)
        , m_match(graph.size(), -1)
        , m_parent(graph.size())
        , m_base(graph.size())
        , m_used(graph.size())
        , m_blossom(graph.size())
    {
        m_queue.reserve(graph.size());
        const int n = static_cast<int>(graph.size());
        // A greedy start leaves few vertices to augment from.
        for (int v = 0; v < n; ++v)
            for (int u : graph[static_cast<size_t>(v)])
                if (m_match[static_cast<size_t>(v)] < 0 && m_match[static_cast<size_t>(u)] < 0) {
                    m_match[static_cast<size_t>(v)] = u;
                    m_match[static_cast<size_t>(u)] = v;
                }
        // A vertex without edges has no path to search (callers size the graph by the whole
        // molecule, so many vertices are such).
        for (int v = 0; v < n; ++v)
            if (m_match[static_cast<size_t>(v)] < 0 && !graph[static_cast<size_t>(v)].empty())
                Augment(FindPath(v));
    }

    int Mate(int v) const { return m_match[static_cast<size_t>(v)]; }

private:
    int LowestCommonAncestor(int a, int b)
    {
        std::vector<bool> seen(m_graph.size(), false);
        for (;;) {
            a = m_base[static_cast<size_t>(a)];
            seen[static_cast<size_t>(a)] = true;
            if (m_match[static_cast<size_t>(a)] < 0)
                break;
            a = m_parent[static_cast<size_t>(m_match[static_cast<size_t>(a)])];
        }
        for (;;) {
            b = m_base[static_cast<size_t>(b)];
            if (seen[static_cast<size_t>(b)])
                return b;
            b = m_parent[static_cast<size_t>(m_match[static_cast<size_t>(b)])];
        }
    }

    void MarkPath(int v, int base, int child)
    {
        while (m_base[static_cast<size_t>(v)] != base) {
            const int mate = m_match[static_cast<size_t>(v)];
            m_blossom[static_cast<size_t>(m_base[static_cast<size_t>(v)])] = true;
            m_blossom[static_cast<size_t>(m_base[static_cast<size_t>(mate)])] = true;
            m_parent[static_cast<size_t>(v)] = child;
            child = mate;
            v = m_parent[static_cast<size_t>(mate)];
        }
    }

    // The free vertex that an augmenting path from the root reaches, -1 when there is none.
    int FindPath(int root)
    {
        const size_t n = m_graph.size();
        std::fill(m_used.begin(), m_used.end(), false);
        std::fill(m_parent.begin(), m_parent.end(), -1);
        for (size_t i = 0; i < n; ++i)
            m_base[i] = static_cast<int>(i);
        m_used[static_cast<size_t>(root)] = true;
        // First in, first out, in one list kept for every search.
        std::vector<int>& queue = m_queue;
        queue.assign(1, root);
        for (size_t head = 0; head < queue.size(); ++head) {
            const int v = queue[head];
            for (int to : m_graph[static_cast<size_t>(v)]) {
                if (m_base[static_cast<size_t>(v)] == m_base[static_cast<size_t>(to)] ||
                    m_match[static_cast<size_t>(v)] == to)
                    continue;
                if (to == root ||
                    (m_match[static_cast<size_t>(to)] >= 0 &&
                     m_parent[static_cast<size_t>(m_match[static_cast<size_t>(to)])] >= 0)) {
                    const int base = LowestCommonAncestor(v, to);
                    std::fill(m_blossom.begin(), m_blossom.end(), false);
                    MarkPath(v, base, to);
                    MarkPath(to, base, v);
                    for (size_t i = 0; i < n; ++i)
                        if (m_blossom[static_cast<size_t>(m_base[i])]) {
                            m_base[i] = base;
                            if (!m_used[i]) {
                                m_used[i] = true;
                                queue.push_back(static_cast<int>(i));
                            }
                        }
                } else if (m_parent[static_cast<size_t>(to)] < 0) {
                    m_parent[static_cast<size_t>(to)] = v;
                    if (m_match[static_cast<size_t>(to)] < 0)
                        return to;
                    const int mate = m_match[static_cast<size_t>(to)];
                    m_used[static_cast<size_t>(mate)] = true;
                    queue.push_back(mate);
                }
            }
        }
        return -1;
    }

    void Augment(int v)
    {
        while (v >= 0) {
            const int pv = m_parent[static_cast<size_t>(v)];
            const int next = m_match[static_cast<size_t>(pv)];
            m_match[static_cast<size_t>(v)] = pv;
            m_match[static_cast<size_t>(pv)] = v;
            v = next;
        }
    }

    const std::vector<std::vector<int>>& m_graph;
    std::vector<int> m_match;
    std::vector<int> m_parent;
    std::vector<int> m_base;
    std::vector<bool> m_used;
    std::vector<bool> m_blossom;
    std::vector<int> m_queue;
};

}  // namespace

bool AtomNeedsDoubleBond(int element, int charge, int used)
{
    const int outer = OuterElectrons(element);
    if (outer == 0)
        return false;
    const int electrons = outer - charge;
    if (electrons < 1 || electrons > 7)
        return false;
    const int lowest = electrons <= 4 ? electrons : 8 - electrons;
    const int highest = electrons <= 4 || element <= 10 ? lowest : electrons;
    for (int valence = lowest; valence <= highest; valence += 2)
        if (valence >= used)
            return valence > used;
    return false;
}

std::vector<int> MaximumMatching(const std::vector<std::vector<int>>& graph)
{
    const Matching matching(graph);
    std::vector<int> mates(graph.size(), -1);
    for (size_t v = 0; v < graph.size(); ++v)
        mates[v] = matching.Mate(static_cast<int>(v));
    return mates;
}

}  // namespace qk
