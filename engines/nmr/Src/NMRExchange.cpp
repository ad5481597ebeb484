/*
 * Ranks the atoms of an exchange structure by their surroundings and sorts them heaviest first,
 * ties keeping their present order. MakeCanonical drives the work: bond ids become indices,
 * neighbour lists and atomic numbers are filled, rings are found by a depth-first walk, and a tree
 * of surroundings is grown from every atom. Comparing two such trees level by level ranks their
 * root atoms. The steps hand results on through fields of the atoms (neighbors, atomicNumber,
 * ringSize, sortWeight), so their order cannot be changed freely.
 */
#include "NMRExchange.h"

#include <algorithm>
#include <cstdio>

#include "NMREngine.h"

namespace {

// Ring size stored for an atom in no ring. It is a large number because CompareWeights lets the
// smaller ring win, which puts chain atoms behind ring atoms of the same weight.
constexpr int kNoRing = 100000;

int StoredRingSize(int ringSize) { return ringSize == 0 ? kNoRing : ringSize; }

}  // namespace

// ---- SortWeight -------------------------------------------------------------------------------

SortWeight::SortWeight(int id, int weight, int ringSize)
{
    // The nodes vector owns the nodes, while root and the neighbour lists hold plain pointers.
    // These stay valid as the vector grows because it moves unique_ptrs and not the nodes
    // themselves.
    auto node = std::make_unique<Node>();
    node->level = 0;
    node->id = id;
    node->weight = weight;
    node->ringSize = StoredRingSize(ringSize);
    root = node.get();
    nodes.push_back(std::move(node));
}

// Level and id together identify a node. AddNode and LinkNode look for the parent one level above
// the node, so a tree has to be built from the root outwards.
SortWeight::Node* SortWeight::FindNode(int level, int id) const
{
    for (const auto& node : nodes)
        if (node->level == level && node->id == id)
            return node.get();
    return nullptr;
}

void SortWeight::AddNode(int level, int parentId, int id, int weight, int bondType, int draw, int ringSize)
{
    Node* parent = FindNode(level - 1, parentId);
    if (!parent) {
        std::printf("!!!!!!!!!!!!!!!! AddNode: parent not found: l=%d pid=%d\n", level, parentId);
        return;
    }
    auto node = std::make_unique<Node>();
    node->level = level;
    node->id = id;
    node->weight = weight;
    node->ringSize = StoredRingSize(ringSize);
    parent->neighbors.push_back(node.get());
    // Packs two values that CompareWeights splits again: type 2 with draw 1 gives 201, then 201 /
    // 100 = 2 and 201 % 100 = 1. This needs draw to stay within 0 to 99.
    parent->bondCodes.push_back(bondType * 100 + draw);
    nodes.push_back(std::move(node));
    maxLevel = std::max(maxLevel, level);
}

// Gives an existing node a further parent, as happens where a ring closes. The node is shared and
// not copied, so the tree becomes a graph in which one node can be reached by several routes.
void SortWeight::LinkNode(int level, int parentId, int id, int bondType, int draw)
{
    Node* parent = FindNode(level - 1, parentId);
    if (!parent) {
        std::printf("ParentLinkNode: not found: l=%d pid=%d\n", level - 1, parentId);
        return;
    }
    Node* node = FindNode(level, id);
    if (!node) {
        std::printf("LinkNode: not found: l=%d id=%d\n", level, id);
        return;
    }
    parent->neighbors.push_back(node);
    parent->bondCodes.push_back(bondType * 100 + draw);
}

void SortWeight::SortAll()
{
    // The deepest lists are ordered first, because CompareTo walks the lists below a node position
    // by position and would compare unrelated neighbours if these were still unsorted. Nodes at
    // maxLevel have no neighbours and need no pass.
    for (int level = maxLevel - 1; level >= 0; --level)
        root->Sort(level);
}

void SortWeight::Node::Sort(int sortLevel)
{
    if (level == sortLevel) {
        SortNeighbors();
        return;
    }
    for (Node* neighbor : neighbors)
        neighbor->Sort(sortLevel);
}

void SortWeight::Node::SortNeighbors()
{
    // A bubble sort into descending order with a fixed number of passes, so it ends even if the
    // comparison contradicts itself. The bond codes run parallel to the neighbours and must be
    // swapped with them.
    const int n = static_cast<int>(neighbors.size());
    for (int i = 0; i < n - 1; ++i)
        for (int j = 0; j < n - 1 - i; ++j)
            if (neighbors[j]->CompareTo(neighbors[j + 1], bondCodes[j], bondCodes[j + 1]) < 0) {
                std::swap(neighbors[j], neighbors[j + 1]);
                std::swap(bondCodes[j], bondCodes[j + 1]);
            }
}

// Decides by atomic weight, then ring size, then bond type, then draw. The operands of the ring
// test are reversed so that a ring of 5 outranks a ring of 6. A positive result ranks this node
// higher.
int SortWeight::Node::CompareWeights(const Node* other, int code, int otherCode) const
{
    if (weight != other->weight)
        return weight - other->weight;
    if (ringSize != other->ringSize)
        return other->ringSize - ringSize;
    if (code / 100 != otherCode / 100)
        return code / 100 - otherCode / 100;
    return code % 100 - otherCode % 100;
}

// Compares two subtrees at one depth: it descends in step through both neighbour lists to
// compareLevel and compares weights there. The flag exhausted stays true if no pair of nodes was
// found at that depth, which tells CompareTo to stop.
int SortWeight::Node::CompareNeighbors(const Node* other, int compareLevel, bool& exhausted) const
{
    exhausted = true;
    // The same atom reached from both sides has the same surroundings, so this branch counts as a
    // tie and is not followed further.
    if (id == other->id)
        return 0;
    const size_t shorter = std::min(neighbors.size(), other->neighbors.size());
    for (size_t k = 0; k < shorter; ++k) {
        int result;
        if (level == compareLevel) {
            exhausted = false;
            result = neighbors[k]->CompareWeights(other->neighbors[k], bondCodes[k], other->bondCodes[k]);
        } else {
            bool deeperExhausted = true;
            result = neighbors[k]->CompareNeighbors(other->neighbors[k], compareLevel, deeperExhausted);
            if (!deeperExhausted)
                exhausted = false;
        }
        if (result != 0)
            return result;
    }
    // The number of neighbours matters only after the shared positions tie; the longer list then
    // ranks higher.
    return static_cast<int>(neighbors.size()) - static_cast<int>(other->neighbors.size());
}

int SortWeight::Node::CompareTo(const Node* other, int code, int otherCode) const
{
    if (int result = CompareWeights(other, code, otherCode); result != 0)
        return result;
    // Looks one level deeper per round, so a difference near the node outweighs one further out.
    // The loop ends because levels are finite: once neither side offers a pair at the depth,
    // exhausted stays true.
    for (int k = 0;; ++k) {
        bool exhausted = true;
        int result = CompareNeighbors(other, level + k, exhausted);
        if (result != 0)
            return result;
        if (exhausted)
            return 0;
    }
}

// ---- Atoms and rings --------------------------------------------------------------------------

SortWeight* AtomExchangeType::InitSortWeight()
{
    // The root copies atomicNumber and ringSize at this moment, so FillAtomicNumbers and
    // FindRingAtoms have to run first. A tree from an earlier call is released.
    sortWeight = std::make_unique<SortWeight>(id, atomicNumber, ringSize);
    return sortWeight.get();
}

// Brings a ring into one normal form, starting at its smallest index and running towards the
// smaller of that atom's two neighbours. Equals can then compare the lists directly, whatever atom
// and direction the walk met first.
CycleManager::MolCycle::MolCycle(int start, const std::vector<int>& path)
{
    std::vector<int> ring(path.begin() + start, path.end());
    const int m = static_cast<int>(ring.size());
    if (m == 0)
        return;
    int p = 0;
    for (int i = 1; i < m; ++i)
        if (ring[i] < ring[p])
            p = i;
    const int prev = ring[(p - 1 + m) % m];
    const int next = ring[(p + 1) % m];
    // Ring 5, 2, 7, 3 starts at the 2; its neighbours are 5 and 7, so the step is -1 and the
    // result is 2, 5, 3, 7.
    const int step = prev < next ? -1 : 1;
    atoms.reserve(m);
    for (int i = 0; i < m; ++i)
        atoms.push_back(ring[((p + step * i) % m + m) % m]);
}

bool CycleManager::MolCycle::Equals(const MolCycle& other) const { return atoms == other.atoms; }

int CycleManager::MolCycle::CompareTo(const MolCycle& other) const
{
    if (atoms.size() != other.atoms.size())
        return static_cast<int>(atoms.size()) - static_cast<int>(other.atoms.size());
    for (size_t i = 0; i < atoms.size(); ++i)
        if (atoms[i] != other.atoms[i])
            return atoms[i] - other.atoms[i];
    return 0;
}

void CycleManager::StoreCycle(int atom, const std::vector<int>& path)
{
    auto at = std::find(path.begin(), path.end(), atom);
    if (at == path.end())
        return;
    // The limit is tested before the search for duplicates, so with a full store even a ring
    // already known throws.
    if (static_cast<int>(cycles.size()) >= kMaxCycles)
        throw -41;
    auto ring = std::make_unique<MolCycle>(static_cast<int>(at - path.begin()), path);
    if (FindCycle(*ring) < 0)
        cycles.push_back(std::move(ring));
}

int CycleManager::FindCycle(const MolCycle& ring) const
{
    for (size_t i = 0; i < cycles.size(); ++i)
        if (cycles[i]->Equals(ring))
            return static_cast<int>(i);
    return -1;
}

void CycleManager::SortCycles()
{
    std::stable_sort(cycles.begin(), cycles.end(), [](const auto& r, const auto& t) { return r->CompareTo(*t) < 0; });
}

// Returns the first ring holding the atom, which is the smallest only after SortCycles has put
// short rings first.
int CycleManager::FindSmallestCycle(int atom) const
{
    for (size_t i = 0; i < cycles.size(); ++i) {
        const auto& atoms = cycles[i]->atoms;
        if (std::find(atoms.begin(), atoms.end(), atom) != atoms.end())
            return static_cast<int>(i);
    }
    return -1;
}

// ---- ExchangeType -----------------------------------------------------------------------------

ExchangeType::ExchangeType(int nucleusCode)
    : nucleus(nucleusCode)
{
}

int ExchangeType::NewAtom()
{
    a.push_back(std::make_unique<AtomExchangeType>());
    return nAtoms() - 1;
}

void ExchangeType::DeleteLastAtom()
{
    if (!a.empty())
        a.pop_back();
}

int ExchangeType::NewBond()
{
    b.push_back(std::make_unique<BondExchangeType>());
    return nBonds() - 1;
}

void ExchangeType::DeleteLastBond()
{
    if (!b.empty())
        b.pop_back();
}

int ExchangeType::FindBond(int idA, int idB, bool& reversed) const
{
    for (size_t i = 0; i < b.size(); ++i) {
        if (b[i]->id1 == idA && b[i]->id2 == idB) {
            reversed = false;
            return static_cast<int>(i);
        }
        if (b[i]->id1 == idB && b[i]->id2 == idA) {
            reversed = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int ExchangeType::FindIndex(int id) const
{
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i]->id == id)
            return static_cast<int>(i);
    // An id without an atom gives 3000 instead of -1. It can end up in neighbour lists, and the
    // walks below drop it with their test against nAtoms().
    return 3000;
}

void ExchangeType::MakeCanonical()
{
    RenumberIndices();
    PrepareNeighborArrays();
    FillAtomicNumbers();
    FindRingAtoms();
    CalcSortWeight();
    SortByWeight();
}

int ExchangeType::RenumberIndices()
{
    for (auto& bond : b) {
        bond->atom1 = FindIndex(bond->id1);
        bond->atom2 = FindIndex(bond->id2);
    }
    return 0;
}

void ExchangeType::PrepareNeighborArrays()
{
    for (auto& atom : a)
        atom->neighbors.clear();
    for (int i = 0; i < nAtoms(); ++i) {
        auto& neighbors = a[i]->neighbors;
        for (const auto& bond : b) {
            if (bond->atom1 == i)
                neighbors.push_back(bond->atom2);
            else if (bond->atom2 == i)
                neighbors.push_back(bond->atom1);
        }
        std::sort(neighbors.begin(), neighbors.end());
    }
}

void ExchangeType::FillAtomicNumbers()
{
    for (auto& atom : a) {
        int hydrogens = 0;
        atom->atomicNumber = Convert_Symbol_to_TGF(Convert_to_Symbol(atom->s.c_str(), &hydrogens));
    }
}

void ExchangeType::FindRingAtoms()
{
    const int n = nAtoms();
    // visited serves to start one walk in each connected part; inside a walk onPath alone decides.
    std::vector<int> visited(n, 0), onPath(n, 0), path;
    for (int i = 0; i < n; ++i)
        if (!visited[i])
            VisitNeighbor(i, -1, path, onPath, visited);
    cycleStore.SortCycles();
    for (int i = 0; i < n; ++i) {
        const int ring = cycleStore.FindSmallestCycle(i);
        a[i]->ringSize = ring < 0 ? 0 : static_cast<int>(cycleStore.cycles[ring]->atoms.size());
    }
}

// Follows every simple path from the atom, not just a spanning tree, so fused rings are found in
// all their combinations. A neighbour already on the path closes a ring from there to the end of
// path. The marks are undone on return so that other paths may use the atom again.
void ExchangeType::VisitNeighbor(int atom, int parent, std::vector<int>& path, std::vector<int>& onPath,
                                 std::vector<int>& visited)
{
    visited[atom] = 1;
    path.push_back(atom);
    onPath[atom] = 1;
    for (int w : a[atom]->neighbors) {
        if (w == parent || w < 0 || w >= nAtoms())
            continue;
        if (onPath[w])
            cycleStore.StoreCycle(w, path);
        else
            VisitNeighbor(w, atom, path, onPath, visited);
    }
    onPath[atom] = 0;
    path.pop_back();
}

void ExchangeType::CalcSortWeight()
{
    const int n = nAtoms();
    for (int i = 0; i < n; ++i) {
        std::vector<int> levelOf(n, -1);
        SortWeight* tree = a[i]->InitSortWeight();
        levelOf[i] = 0;
        for (int j = 1;; ++j) {
            // Each pass grows the tree by one level and needs fresh marks, since the walk starts
            // again at the root. The first pass that adds no atom ends the growth.
            std::vector<int> reached(n, 100000);
            if (CalcSortWeightRecursive(i, -1, 1, j, tree, levelOf, reached) == 0)
                break;
        }
        tree->SortAll();
    }
}

int ExchangeType::CalcSortWeightRecursive(int atom, int parent, int depth, int target, SortWeight* tree,
                                          std::vector<int>& levelOf, std::vector<int>& reached)
{
    // Going on from an atom already reached by an equal or shorter route would bring nothing new.
    if (reached[atom] <= depth)
        return 0;
    reached[atom] = depth;
    int added = 0;
    for (int w : a[atom]->neighbors) {
        if (w == parent || w < 0 || w >= nAtoms())
            continue;
        if (depth == target) {
            bool reversed = false;
            const int bond = FindBond(a[atom]->id, a[w]->id, reversed);
            const int type = bond < 0 ? 0 : b[bond]->type;
            const int draw = bond < 0 ? 0 : b[bond]->draw;
            // An atom gets a node at its shortest distance from the root. Met again at that same
            // level it gains another parent; met at a greater depth it is ignored, which keeps
            // rings from unrolling without end.
            if (levelOf[w] < 0) {
                tree->AddNode(depth, a[atom]->id, a[w]->id, a[w]->atomicNumber, type, draw, a[w]->ringSize);
                levelOf[w] = depth;
                ++added;
            } else if (levelOf[w] == depth) {
                tree->LinkNode(depth, a[atom]->id, a[w]->id, type, draw);
            }
        } else {
            added += CalcSortWeightRecursive(w, atom, depth + 1, target, tree, levelOf, reached);
        }
    }
    return added;
}

void ExchangeType::SortByWeight()
{
    // The tree comparison need not be a strict weak order, so a guarded insertion sort keeps
    // the reordering within bounds whatever the trees say.
    auto heavier = [](const AtomExchangeType& p, const AtomExchangeType& q) {
        return p.sortWeight && q.sortWeight && p.sortWeight->root->CompareTo(q.sortWeight->root, 0, 0) > 0;
    };
    for (size_t i = 1; i < a.size(); ++i) {
        for (size_t j = i; j > 0 && heavier(*a[j], *a[j - 1]); --j)
            std::swap(a[j], a[j - 1]);
    }
    // Moving atoms invalidates the indices held by bonds and neighbour lists, so both are rebuilt
    // from the ids.
    RenumberIndices();
    PrepareNeighborArrays();
}
