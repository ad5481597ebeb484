// The shortest chain of bonds between two atoms that does not take the bond joining them, for the
// biopolymer functions that look for a backbone between termini or residues.
#pragma once

#include "ZVObjectSet.h"

#include <climits>
#include <memory>
#include <vector>

class ZVAtom;
class ZVBond;

namespace bondpath {

struct Node {
    virtual ~Node() = default;
    Node* previous = nullptr;
    int distance = INT_MAX;  // INT_MAX: not reached yet
};

struct Edge {
    virtual ~Edge() = default;
    Node* first = nullptr;
    Node* second = nullptr;
    int weight = 1;
};

// Nodes of equal distance come out in no particular order.
bool CompareNodes(const Node* a, const Node* b);

// Owns every node and edge it made; they go with the search.
class Dijkstras {
public:
    virtual ~Dijkstras() = default;
    Node* AddNode();
    void AddEdge(Node* first, Node* second, int weight);
    void Run();
    Node* ExtractSmallest(std::vector<Node*>& remaining);
    std::vector<Node*> AdjacentRemainingNodes(const Node* node) const;
    int Distance(const Node* a, const Node* b) const;
    bool unweighted = false;

private:
    bool Remaining(const Node* node) const;
    std::vector<std::unique_ptr<Node>> m_nodes;
    std::vector<std::unique_ptr<Edge>> m_edges;
    std::vector<Node*> m_remaining;
};

}  // namespace bondpath

// Appends the path (from first, to last) and its bonds; leaves both untouched when the atoms are
// joined only directly, only through an atom of avoid, or not at all. Bridge and ring-closure
// bonds of a sequence are never taken.
void FindShortestPathBetweenAtoms(ZVAtom* from, ZVAtom* to, const ZVObjectSet<ZVAtom*>* avoid,
                                  std::vector<ZVAtom*>& atoms, std::vector<ZVBond*>& bonds);
