// A Kekule structure for the alternating bonds of the InChI library's input. The library cannot
// take alternating bonds around an atom that carries a hydrogen or a lone pair in the ring (the
// nitrogen of a pyrrole), so every aromatic system is handed over with explicit single and
// double bonds: the atoms that need one more bond to reach a valence of their element each get
// exactly one double bond, a perfect matching over the system's bonds.

#include "ffWriteInChI.h"

#include <deque>
#include <string>
#include <vector>

#include "qkPeriodicTable.h"

namespace {

constexpr int kAlternating = 4;

// Outer electrons of the main-group elements that appear in aromatic rings; 0 for the others.
int OuterElectrons(int element)
{
    switch (element) {
    case 5: return 3;
    case 6: case 14: case 32: return 4;
    case 7: case 15: case 33: case 51: return 5;
    case 8: case 16: case 34: case 52: return 6;
    default: return 0;
    }
}

// Whether the atom needs a double bond among its alternating bonds: the bonds it has (an
// alternating one counted as single), its stated hydrogens and a radical electron fall short of
// the smallest valence its element (less its charge, as the isoelectronic element) allows.
bool NeedsDoubleBond(const inchi_Atom& atom)
{
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    const qk::qkElement* element = table.LookupElement(atom.elname);
    const int outer = element ? OuterElectrons(element->m_atomicNumber) : 0;
    if (outer == 0)
        return false;
    const int electrons = outer - atom.charge;
    if (electrons < 1 || electrons > 7)
        return false;
    int used = 0;
    for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
        used += atom.bond_type[k] == kAlternating ? 1 : atom.bond_type[k];
    for (int i = 0; i < NUM_H_ISOTOPES + 1; ++i)
        used += atom.num_iso_H[i] > 0 ? atom.num_iso_H[i] : 0;
    if (atom.radical == 2)
        used += 1;
    // Second-row atoms keep the octet; heavier ones may expand by pairs.
    const bool secondRow = element->m_atomicNumber <= 10;
    const int lowest = electrons <= 4 ? electrons : 8 - electrons;
    const int highest = electrons <= 4 || secondRow ? lowest : electrons;
    for (int valence = lowest; valence <= highest; valence += 2)
        if (valence >= used)
            return valence > used;
    return false;
}

// Maximum matching in a general graph (Edmonds): augmenting paths found breadth-first, odd
// cycles (blossoms) contracted to their base.
class Matching {
public:
    explicit Matching(const std::vector<std::vector<int>>& graph)
        : m_graph(graph), m_match(graph.size(), -1), m_parent(graph.size()), m_base(graph.size()),
          m_used(graph.size()), m_blossom(graph.size())
    {
        const int n = static_cast<int>(graph.size());
        // A greedy start leaves few vertices to augment from.
        for (int v = 0; v < n; ++v)
            for (int u : graph[static_cast<size_t>(v)])
                if (m_match[static_cast<size_t>(v)] < 0 && m_match[static_cast<size_t>(u)] < 0) {
                    m_match[static_cast<size_t>(v)] = u;
                    m_match[static_cast<size_t>(u)] = v;
                }
        for (int v = 0; v < n; ++v)
            if (m_match[static_cast<size_t>(v)] < 0)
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
        std::deque<int> queue{root};
        while (!queue.empty()) {
            const int v = queue.front();
            queue.pop_front();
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
};

}  // namespace

void KekulizeAlternatingBonds(std::vector<inchi_Atom>& atoms)
{
    const int n = static_cast<int>(atoms.size());
    std::vector<bool> inSystem(atoms.size(), false), needs(atoms.size(), false);
    bool any = false;
    for (int a = 0; a < n; ++a) {
        const inchi_Atom& atom = atoms[static_cast<size_t>(a)];
        for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
            if (atom.bond_type[k] == kAlternating)
                inSystem[static_cast<size_t>(a)] = any = true;
        needs[static_cast<size_t>(a)] = inSystem[static_cast<size_t>(a)] && NeedsDoubleBond(atom);
    }
    if (!any)
        return;

    std::vector<std::vector<int>> graph(atoms.size());
    for (int a = 0; a < n; ++a) {
        const inchi_Atom& atom = atoms[static_cast<size_t>(a)];
        for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k) {
            const int b = atom.neighbor[k];
            if (atom.bond_type[k] == kAlternating && b >= 0 && b < n && needs[static_cast<size_t>(a)] &&
                needs[static_cast<size_t>(b)])
                graph[static_cast<size_t>(a)].push_back(b);
        }
    }
    const Matching matching(graph);

    // Each connected system of alternating bonds is written as a Kekule structure only when
    // every atom of it that needs a double bond got one; otherwise it stays alternating.
    std::vector<int> system(atoms.size(), -1);
    for (int start = 0; start < n; ++start) {
        if (!inSystem[static_cast<size_t>(start)] || system[static_cast<size_t>(start)] >= 0)
            continue;
        std::vector<int> members{start};
        system[static_cast<size_t>(start)] = start;
        bool complete = true;
        for (size_t i = 0; i < members.size(); ++i) {
            const int a = members[i];
            if (needs[static_cast<size_t>(a)] && matching.Mate(a) < 0)
                complete = false;
            const inchi_Atom& atom = atoms[static_cast<size_t>(a)];
            for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k) {
                const int b = atom.neighbor[k];
                if (atom.bond_type[k] == kAlternating && b >= 0 && b < n && system[static_cast<size_t>(b)] < 0) {
                    system[static_cast<size_t>(b)] = start;
                    members.push_back(b);
                }
            }
        }
        if (!complete)
            continue;
        for (int a : members) {
            inchi_Atom& atom = atoms[static_cast<size_t>(a)];
            for (int k = 0; k < atom.num_bonds && k < MAXVAL; ++k)
                if (atom.bond_type[k] == kAlternating)
                    atom.bond_type[k] = static_cast<S_CHAR>(matching.Mate(a) == atom.neighbor[k] ? 2 : 1);
        }
    }
}
