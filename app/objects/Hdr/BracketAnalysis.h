#pragma once
// The chemical reading of a selection's brackets: the bonds crossing each, the atoms each
// encloses, which brackets belong together, and the repeat factors of multiple-group brackets.
// A snapshot of the drawing: it is built again, never updated.

#include "MoleculeAnalyzer.h"
#include "ZVObject.h"
#include "ZVObjectSet.h"

#include <map>
#include <memory>
#include <vector>

class ZVAtom;
class ZVBond;
class ZVBracketObject;
class ZvSelection;
class BracketedGroup;
struct AnalysedGroup;

struct AnalysedBracket {
    AnalysedBracket(const ZVBracketObject* bracket, const ZVObject::Point& p, const ZVObject::Point& q)
        : P(p)
        , Q(q)
        , bracket(bracket)
    {
    }
    ZVObject::Point P;  // the bracket's end
    ZVObject::Point Q;  // its start
    const ZVBracketObject* bracket;
    AnalysedBracket* enclosingOwner = nullptr;
    AnalysedGroup* group = nullptr;
    ZVObjectSet<ZVBond*> crossingBonds;
    ZVObjectSet<ZVAtom*> innerAtoms;
    ZVObjectSet<ZVAtom*> outerAtoms;
    ZVObjectSet<ZVAtom*> insideAtoms;
    ZVObjectSet<ZVAtom*> groupInsideAtoms;
    std::vector<AnalysedBracket*> pairCandidates;
    std::vector<AnalysedBracket*> nested;
    std::vector<AnalysedBracket*> groupMembers;  // this one last; empty while ungrouped

    // Positive exactly on the bracket's inner side (where its ticks point).
    double Side(const ZVObject::Point& r) const;
    ZVObject::Point Mid() const { return (P + Q) * 0.5; }
    bool FootBetweenEnds(const ZVObject::Point& r) const;
};

struct AnalysedGroup {
    std::vector<AnalysedBracket*> members;
    std::vector<std::unique_ptr<AnalysedGroup>> children;
    std::vector<std::pair<ZVBond*, ZVAtom*>> crossingBonds;  // each with its inner atom
    bool singleCrossedMember = false;

    ZVObjectSet<ZVAtom*> InsideAtoms() const
    {
        return members.empty() ? ZVObjectSet<ZVAtom*>() : members.front()->groupInsideAtoms;
    }
};

class BracketAnalyzer {
public:
    explicit BracketAnalyzer(const ZvSelection& selection);
    virtual ~BracketAnalyzer() = default;

    const std::vector<std::unique_ptr<AnalysedBracket>>& Brackets() const { return m_brackets; }
    const std::vector<std::unique_ptr<AnalysedGroup>>& Groups() const { return m_groups; }
    // The analysed brackets of one bracket object.
    std::vector<const AnalysedBracket*> BracketsOf(const ZVObject* bracket) const;

    // The brackets and atoms of the group of the analysed bracket nearest to the point.
    ZVObjectSet<ZVObject*> GetObjectsForBracket(const ZVObject::Point& p) const;
    // The brackets whose group lies within the objects, and the free charges beside them.
    ZVObjectSet<ZVObject*> GetEnclosingBracketsAndCharges(const ZVObjectSet<ZVObject*>& objects) const;
    // Multiplies the factors of atoms and crossing bonds (keyed by their outer atom) inside
    // multiple-group brackets.
    void GetMultsAndRepeats(std::map<const ZVAtom*, double>& atoms, std::map<CrossingBond, double>& bonds) const;
    // The groups in the drawing model's form.
    std::vector<std::shared_ptr<const BracketedGroup>> ModelGroups() const;

private:
    void FindAllTruePairs(bool allowUncrossed);
    bool FindTruePairs(AnalysedBracket& x, bool allowUncrossed);
    double FindDistanceToClosestPair(AnalysedBracket& x, bool allowUncrossed, bool* found, std::size_t* best,
                                     bool collect);
    void AddBond(AnalysedBracket& x, ZVBond* bond, const ZVObject::Point& a1, const ZVObject::Point& a2);
    void FindInsideAtoms(AnalysedBracket& x);
    void CheckForPairWith(AnalysedBracket& x, AnalysedBracket& y);
    std::unique_ptr<AnalysedGroup> MakeGroup(AnalysedBracket& founder);

    const ZvSelection& m_selection;
    std::vector<std::unique_ptr<AnalysedBracket>> m_brackets;
    std::vector<std::unique_ptr<AnalysedGroup>> m_groups;
};
