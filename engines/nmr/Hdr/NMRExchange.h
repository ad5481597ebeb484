#pragma once
// The exchange molecule: the engine's working copy of one structure for one prediction, the
// carrier of every per-atom result, and its canonical atom order.

#include <memory>
#include <string>
#include <vector>

struct Coupling {
    int partner = -1;  // index into the atoms, -1 ends the list
    std::string path;
    double constant = 0.0;  // Hz
};

// Breadth-first neighbourhood tree of one atom, the key of the canonical order.
class SortWeight {
public:
    struct Node {
        int level = 0;
        int id = 0;
        int weight = 0;
        int ringSize = 100000;
        std::vector<Node*> neighbors;
        std::vector<int> bondCodes;  // bond type * 100 + draw code

        int CompareWeights(const Node* other, int code, int otherCode) const;
        int CompareNeighbors(const Node* other, int level, bool& exhausted) const;
        int CompareTo(const Node* other, int code, int otherCode) const;
        void SortNeighbors();
        void Sort(int level);
    };

    SortWeight(int id, int weight, int ringSize);
    SortWeight(const SortWeight&) = delete;
    SortWeight& operator=(const SortWeight&) = delete;

    Node* FindNode(int level, int id) const;
    void AddNode(int level, int parentId, int id, int weight, int bondType, int draw, int ringSize);
    void LinkNode(int level, int parentId, int id, int bondType, int draw);
    void SortAll();

    int maxLevel = 0;
    Node* root = nullptr;
    std::vector<std::unique_ptr<Node>> nodes;
};

class AtomExchangeType {
public:
    SortWeight* InitSortWeight();

    int id = -1;
    std::string s;
    double x = 5000.0, y = 5000.0, z = 5000.0;
    int atomicNumber = 0;
    std::vector<int> neighbors;
    int valence = 0;
    int charge = 0;
    double shift = 5000.0;
    int quality = 0;
    int simLevel = -1;
    int nNuclei = 0;
    int nH = 0;
    std::string simVector;
    std::string protocol;
    double diaDelta = 0.0;
    int symClass = -1;
    std::vector<Coupling> coupl = std::vector<Coupling>(25);
    int ringSize = -1;
    std::unique_ptr<SortWeight> sortWeight;
};

struct BondExchangeType {
    int atom1 = -1, atom2 = -1;
    int type = -1;
    int draw = -1;
    int id1 = -1, id2 = -1;
};

class CycleManager {
public:
    class MolCycle {
    public:
        MolCycle(int start, const std::vector<int>& path);
        bool Equals(const MolCycle& other) const;
        int CompareTo(const MolCycle& other) const;
        std::vector<int> atoms;
    };

    static constexpr int kMaxCycles = 501;

    void StoreCycle(int atom, const std::vector<int>& path);
    int FindCycle(const MolCycle& ring) const;
    void SortCycles();
    int FindSmallestCycle(int atom) const;

    std::vector<std::unique_ptr<MolCycle>> cycles;
};

class ExchangeType {
public:
    explicit ExchangeType(int nucleus);
    ExchangeType(const ExchangeType&) = delete;
    ExchangeType& operator=(const ExchangeType&) = delete;

    int NewAtom();
    void DeleteLastAtom();
    int NewBond();
    void DeleteLastBond();
    int FindBond(int idA, int idB, bool& reversed) const;
    int FindIndex(int id) const;
    void MakeCanonical();
    int RenumberIndices();
    void PrepareNeighborArrays();
    void FillAtomicNumbers();
    void FindRingAtoms();
    void VisitNeighbor(int atom, int parent, std::vector<int>& path, std::vector<int>& onPath,
                       std::vector<int>& visited);
    void CalcSortWeight();
    int CalcSortWeightRecursive(int atom, int parent, int depth, int target, SortWeight* tree,
                                std::vector<int>& levelOf, std::vector<int>& reached);
    void SortByWeight();

    int nAtoms() const { return static_cast<int>(a.size()); }
    int nBonds() const { return static_cast<int>(b.size()); }

    CycleManager cycleStore;
    int nucleus;
    std::vector<std::unique_ptr<AtomExchangeType>> a;
    std::vector<std::unique_ptr<BondExchangeType>> b;
    int status = 0;
    std::string errMssg;
};
