#pragma once
// Large rings: the catalogue of candidate outlines by ring size and the checker that tries each
// outline in each rotation against what the ring's chemistry asks of it (straight atoms, cis and
// trans ring bonds, small rings fused or bridged on, substituents and heteroatoms pointing in,
// corners already drawn) and keeps the best fit.

#include "sdgRingGeometry.h"

#include "qkCW_Sense.h"
#include "vrPoint2D.h"
#include "vrSet.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

class vrAdj;
class vrAlf;
class vrMolecule;
class vrRingInfo;

// Appends, in order of preference, the candidate outlines of a ring of seven or more atoms (none
// for smaller rings). Every candidate whose closing bond differs from its first edge factor by
// more than 0.2 bond lengths is left out.
void GetAnglesForRingBySize(const vrRingInfo& rings, int ring, double start, const vrSet& cisBonds, bool upright,
                            qk::CW_Sense sense, std::vector<SDGMacrocycle>& shapes);
// The same candidates before that test, in the same order, for a caller that tests each with
// OutlineCloses as it reaches it.
void MakeRingOutlines(const vrRingInfo& rings, int ring, double start, const vrSet& cisBonds, bool upright,
                      qk::CW_Sense sense, std::vector<SDGMacrocycle>& shapes);
// Whether the outline passes GetAnglesForRingBySize's closing test; cosSin, when given,
// receives the cosine and sine of each direction but the last, as the test measured them.
bool OutlineCloses(const SDGMacrocycle& shape, std::vector<vrPoint2D>* cosSin = nullptr);
// Moves the outlines (some of them) to the thread's spares, whose lists the next outlines made
// reuse; the vector is left empty.
void KeepOutlinesForReuse(std::vector<SDGMacrocycle>& shapes) noexcept;

// The gap between the end of an outline drawn with its factors and its start, in bond lengths
// (the closing edge drawn with factor entry 0).
double OutlineClosingGap(const SDGMacrocycle& shape);
// The length of the bond that closes the outline drawn with its factors.
double OutlineClosingBond(const SDGMacrocycle& shape);
// The outline's edge directions with the listed vertices straight (turn 0), closed again: the
// other corners share the turns taken away and are moved as little as possible until the
// outline closes; the first edge keeps its direction. False (and the directions unchanged) when
// that would flip a corner to the other side, change one by more than 40 degrees, or make the
// outline cross itself. change, when given, receives the summed change of turns in degrees.
bool StraightenOutline(const SDGMacrocycle& shape, const std::vector<int>& straight, std::vector<double>& directions,
                       double* change = nullptr);
// The same closing for any outline, straight vertices or not: an outline whose turns add up to
// one full turn but whose edges leave a gap is closed with its corners moved as little as
// possible, under the same limits.
bool CloseOutline(const SDGMacrocycle& shape, const std::vector<int>& straight, std::vector<double>& directions,
                  double* change = nullptr);

// A few ring positions, in order and each once, in one list: the checker fills a handful per
// ring, where a tree would allocate a node for each.
class PositionSet {
public:
    void insert(int p)
    {
        if (m_items.empty())
            m_items.reserve(kRoom);
        const auto at = std::lower_bound(m_items.begin(), m_items.end(), p);
        if (at == m_items.end() || *at != p)
            m_items.insert(at, p);
    }
    size_t count(int p) const { return std::binary_search(m_items.begin(), m_items.end(), p) ? 1 : 0; }
    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }
    std::vector<int>::const_iterator begin() const { return m_items.begin(); }
    std::vector<int>::const_iterator end() const { return m_items.end(); }

private:
    static constexpr size_t kRoom = 16;  // room for the positions of most rings at once
    std::vector<int> m_items;
};

// A value per ring position for a few positions, in order of position.
template <class T>
class PositionMap {
public:
    T& operator[](int p)
    {
        if (m_items.empty())
            m_items.reserve(kRoom);
        const auto at = std::lower_bound(m_items.begin(), m_items.end(), p,
                                         [](const std::pair<int, T>& item, int key) { return item.first < key; });
        if (at != m_items.end() && at->first == p)
            return at->second;
        return m_items.insert(at, std::pair<int, T>(p, T()))->second;
    }
    bool empty() const { return m_items.empty(); }
    size_t size() const { return m_items.size(); }
    typename std::vector<std::pair<int, T>>::const_iterator begin() const { return m_items.begin(); }
    typename std::vector<std::pair<int, T>>::const_iterator end() const { return m_items.end(); }

private:
    static constexpr size_t kRoom = 16;  // room for the positions of most rings at once
    std::vector<std::pair<int, T>> m_items;
};

class ConfigurationChecker {
public:
    // Without shapesNow the candidate outlines are left to MakeShapes.
    ConfigurationChecker(const vrMolecule& mol, int ring, const vrPoint2D& p1, const vrPoint2D& p2, qk::CW_Sense sense,
                         bool upright, const vrSet& cisBonds, const vrSet& transBonds, const vrSet& linearAtoms,
                         bool shapesNow = true);
    ~ConfigurationChecker();
    ConfigurationChecker(const ConfigurationChecker&) = delete;
    ConfigurationChecker& operator=(const ConfigurationChecker&) = delete;
    // The candidate outlines, each tested for closing only when it is reached: the first that
    // closes is found at once, the others as CheckAllShapes comes to them, so a search that ends
    // early (or that has nothing to check) measures no more of them.
    void MakeShapes();

    // A count below 0: nothing is fixed; else points holds the first n - count + 2 positions.
    void Init(int count, std::vector<vrPoint2D>& points, const std::vector<int>& order);
    // True when a perfect fit was found. The poll, when set, is called between candidates and
    // may throw to end the search.
    bool CheckAllShapes();
    bool CheckOneOffset(int offset);
    // When no candidate shows every cis and trans ring bond as wanted (a trans double bond of an
    // eight-membered ring opposite a cis one, two trans bonds side by side, a trans bond between
    // triple bonds), an outline made for this ring: its concave corners put where the bonds need
    // them, closed with the fewest moves, and tried at the one rotation it was made for; where
    // none closes with the straight atoms straight, with them bent (a bridged ring only so). True
    // when it was made and is now the best fit.
    bool TryOutlineForDoubleBonds();
    bool FoundValidShape();
    bool AnythingToCheck() const;

    bool IsBridgehead(int p) const { return m_bridgeheadPositions.count(Wrap(p)) != 0; }
    bool IsBridging(int p) const { return m_bridgingPositions.count(Wrap(p)) != 0; }
    bool IsBridgingFusion(int p) const { return m_bridgingFusionPositions.count(Wrap(p)) != 0; }
    bool IsTerminalBridgehead(int p) const { return IsBridgehead(p) && !IsBridgingFusion(p); }

    std::function<void()> m_poll;

    const vrMolecule& m_mol;
    const vrAdj* m_adj;
    const vrAlf* m_alf;
    const vrRingInfo* m_rings;
    std::vector<SDGMacrocycle> m_shapes;

    const SDGMacrocycle* m_bestShape = nullptr;
    int m_bestOffset = -1;
    int m_bestMismatches;
    int m_bestClashes;
    int m_bestStrain;
    double m_bestClosure[2] = {0.0, 0.0};
    int m_bestInward = 9999999;
    int m_bestInwardHetero = 0;
    int m_noBestYet = 9999999;
    double m_bestDeviation = 9999999.0;

    std::vector<int> m_ringOrder;
    const vrSet* m_cisBonds;
    const vrSet* m_transBonds;
    const vrSet* m_linearAtoms;
    int m_ring;
    int m_n;

    std::vector<int> m_substitutedPositions;
    std::vector<int> m_heteroPositions;
    vrSet m_asExoPnictogen;
    vrSet m_asPathInterior;
    vrSet m_asPathEnd;
    vrSet m_bsSmallRingBonds;
    vrSet m_bsPathInterior;
    vrSet m_bsPathEnd;
    PositionSet m_cisPositions;
    PositionSet m_transPositions;
    PositionSet m_bridgeheadPositions;
    PositionSet m_bridgingPositions;
    PositionSet m_bridgingFusionPositions;
    PositionSet m_linearPositions;
    PositionMap<int> m_fusedRingSize;
    PositionMap<double> m_targetTurn;

    const SDGMacrocycle* m_shape = nullptr;
    std::vector<vrSet> m_substituents;
    vrSet m_concave;
    bool mf_firstShape = false;
    // The unsigned turn at each vertex of the outline named, read once per outline instead of
    // once per rotation tried.
    std::vector<double> m_turns;
    const SDGMacrocycle* m_turnsOf = nullptr;
    // What the outlines are made from.
    double m_start = 0.0;
    bool mf_upright = false;
    qk::CW_Sense m_sense = qk::CW_None;
    const SDGMacrocycle* m_firstShape = nullptr;  // the first outline that closes
    bool mf_testClosing = false;  // the outlines after it are still to be tested
    std::vector<vrPoint2D> m_firstCosSin;  // its directions' cosines and sines (but the last)

private:
    int Wrap(int p) const { return ((p % m_n) + m_n) % m_n; }
    int Vertex(int p, int offset) const { return Wrap(p + offset); }
    bool Concave(int vertex) const { return m_concave.IsMem(Wrap(vertex)); }
    double Direction(int i) const;
    double Factor(int i) const;
    double UnsignedTurn(int vertex) const;
    bool Closes(size_t shape);
    void ReadShape(size_t shape);
};
