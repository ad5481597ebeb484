// Dijkstra over a small graph built per call: the graphs are one molecule or one sequence, so the
// full re-sort at every extraction costs nothing that matters.

#include "ShortestBondPath.h"

#include "ZVAtom.h"
#include "ZVBond.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

namespace bondpath {

// Only the distance counts, so nodes at equal distance have no fixed order among themselves.
bool CompareNodes(const Node* a, const Node* b) { return a->distance < b->distance; }

Node* Dijkstras::AddNode()
{
    // Reserving first means the second push_back cannot throw once m_nodes owns the node, so a
    // node is never owned without also waiting in m_remaining.
    m_remaining.reserve(m_remaining.size() + 1);
    m_nodes.push_back(std::make_unique<Node>());
    m_remaining.push_back(m_nodes.back().get());
    return m_nodes.back().get();
}

// Either end may be null, for a bond that leads out of the graph. AdjacentRemainingNodes drops
// such an end, so the search never steps onto it.
void Dijkstras::AddEdge(Node* first, Node* second, int weight)
{
    auto edge = std::make_unique<Edge>();
    edge->first = first;
    edge->second = second;
    edge->weight = weight;
    m_edges.push_back(std::move(edge));
}

Node* Dijkstras::ExtractSmallest(std::vector<Node*>& remaining)
{
    if (remaining.empty())
        return nullptr;
    // Run lowers distances between extractions, so the order left by the last sort cannot be
    // relied on.
    std::sort(remaining.begin(), remaining.end(), CompareNodes);
    Node* smallest = remaining.front();
    remaining.erase(remaining.begin());
    return smallest;
}

bool Dijkstras::Remaining(const Node* node) const
{
    return std::find(m_remaining.begin(), m_remaining.end(), node) != m_remaining.end();
}

std::vector<Node*> Dijkstras::AdjacentRemainingNodes(const Node* node) const
{
    std::vector<Node*> adjacent;
    for (const auto& edge : m_edges) {
        Node* other = edge->first == node ? edge->second : edge->second == node ? edge->first : nullptr;
        if (other != nullptr && Remaining(other))
            adjacent.push_back(other);
    }
    return adjacent;
}

// A result of -1 means that no edge joins the two nodes; Run skips negative distances.
int Dijkstras::Distance(const Node* a, const Node* b) const
{
    if (unweighted)
        return 1;
    for (const auto& edge : m_edges)
        if ((edge->first == a && edge->second == b) || (edge->first == b && edge->second == a))
            return edge->weight;
    return -1;
}

// The caller must first set the start node's distance to 0. The run empties m_remaining, so one
// object serves one search, and the answer is left in each node's distance and previous.
void Dijkstras::Run()
{
    while (Node* node = ExtractSmallest(m_remaining)) {
        // A node never reached cannot shorten anything (and INT_MAX + d would overflow).
        if (node->distance == INT_MAX)
            continue;
        for (Node* next : AdjacentRemainingNodes(node)) {
            const int d = Distance(node, next);
            // The strict comparison keeps the first of several equal paths: from a node at 2 over
            // an edge of 1, a neighbour already at 3 keeps its previous node.
            if (d >= 0 && node->distance + d < next->distance) {
                next->distance = node->distance + d;
                next->previous = node;
            }
        }
    }
}

}  // namespace bondpath

// Finds the shortest path that does not use a bond joining the two atoms directly. For neighbours
// in a plain six-membered ring, that is the way round: six atoms and five bonds.
void FindShortestPathBetweenAtoms(ZVAtom* from, ZVAtom* to, const ZVObjectSet<ZVAtom*>* avoid,
                                  std::vector<ZVAtom*>& atoms, std::vector<ZVBond*>& bonds)
{
    if (from == nullptr || to == nullptr)
        return;
    ZVBond* direct = BondBetween(from, to, -1, -1);
    ZVObjectSet<ZVBond*> avoidedBonds;
    if (direct != nullptr)
        avoidedBonds.insert(direct);
    ZVObjectSet<ZVAtom*> reach;
    from->GetAtomsConnectedTo(&reach, avoid, &avoidedBonds);
    if (reach.count(to) == 0)
        return;

    bondpath::Dijkstras search;
    std::map<const ZVAtom*, bondpath::Node*> nodeOf;
    std::map<const bondpath::Node*, ZVAtom*> atomOf;
    ZVObjectSet<ZVBond*> graphBonds;
    for (ZVAtom* atom : reach) {
        bondpath::Node* node = search.AddNode();
        nodeOf[atom] = node;
        atomOf[node] = atom;
        // Both ends of a bond list it, so the set keeps it from becoming two edges.
        for (ZVBond* bond : atom->GetBonds())
            if (bond != direct && bond->GetConnectivity() != kConnectivityBridged &&
                bond->GetConnectivity() != kConnectivityCyclic)
                graphBonds.insert(bond);
    }
    for (ZVBond* bond : graphBonds) {
        const auto first = nodeOf.find(bond->GetAtom1());
        const auto second = nodeOf.find(bond->GetAtom2());
        search.AddEdge(first != nodeOf.end() ? first->second : nullptr,
                       second != nodeOf.end() ? second->second : nullptr, 1);
    }
    nodeOf[from]->distance = 0;
    search.Run();
    // Atoms reached only through a multi-centre attachment have no bond path.
    if (nodeOf[to]->distance == INT_MAX)
        return;

    std::vector<ZVAtom*> path;
    // The previous links run from the target back to the start, so each atom goes in at the front.
    for (const bondpath::Node* node = nodeOf[to]; node != nullptr; node = node->previous)
        path.insert(path.begin(), atomOf[node]);
    std::vector<ZVBond*> pathBonds;
    for (std::size_t i = 1; i < path.size(); ++i)
        pathBonds.push_back(BondBetween(path[i - 1], path[i], -1, -1));
    // The results are appended after whatever the caller's vectors hold, and every earlier return
    // leaves both vectors untouched.
    atoms.insert(atoms.end(), path.begin(), path.end());
    bonds.insert(bonds.end(), pathBonds.begin(), pathBonds.end());
}
