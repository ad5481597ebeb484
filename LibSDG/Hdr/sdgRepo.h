#pragma once
// Fragment repositioning: the charge sums that pair ions, the molecule-property test, and the
// spreader that packs fragments into columns one bond length apart.

#include "vrExtents3D.h"
#include "vrSet.h"

#include <map>
#include <vector>

class vrAdj;
class vrMolecule;
class vrMoleculeProperty;

// A charge of kvrFlexibleCharge or more is a query code and counts as 0.
int TotalCharge(const vrMolecule& mol, const vrSet& atoms);
// For atom -1 the total charge; else the charges of those atoms whose sign opposes the atom's
// (charge <= 0 against a positive atom, > 0 against a negative one).
int TotalOpposingCharge(const vrMolecule& mol, int atom, const vrSet& atoms);
// True when no molecule property separates the two fragments: for every property, and its
// nested ones, both lie inside or both outside. A fragment is inside a property when any of its
// atoms belongs to it (a bracket over part of a fragment moves the whole fragment).
bool FragsAreInSameProperty(const vrMolecule& mol, int frag1, int frag2);

struct SdgSetLess {
    bool operator()(const vrSet& a, const vrSet& b) const { return vrSet::CompareFast(a, b) < 0; }
};
using SdgFragBounds = std::map<vrSet, vrRect2D, SdgSetLess>;

class FragmentSpreader {
public:
    // The fragments (numbers) of the molecule, each at its smallest bounding rectangle.
    FragmentSpreader(vrMolecule& mol, const vrSet& frags, double colHeight, double bl, bool singleRow);
    // Fragments given as atom sets with their rectangles.
    FragmentSpreader(vrMolecule& mol, const std::vector<vrSet>& frags, const SdgFragBounds& bounds, double colHeight,
                     double bl, bool singleRow);

    void SpreadFragments();
    vrRect2D GetOverallBounds() const;

    vrMolecule* m_mol;
    const vrAdj* m_adj;
    double m_colHeight;
    double m_bndLen;
    bool mf_singleRow;
    SdgFragBounds m_bounds;
    std::vector<vrSet> m_frags;
    vrRect2D m_overall;

private:
    void Initialize();
    void ConsolidateFragmentsByProperty(const vrMoleculeProperty& property, int depth);
    size_t MakeColumnOfFragments(size_t first, size_t end);
    void PositionFragmentBeside(const vrRect2D& r, const vrSet& frag);
    void PositionFragmentBelow(const vrRect2D& r, const vrSet& frag);
    void MoveFragment(double dx, double dy, const vrSet& frag);
    double TotalWidth(size_t from, size_t end) const;
    double TotalHeight(size_t from, size_t end) const;
    const vrRect2D& Rect(const vrSet& frag) const;
    double Width(size_t i) const;
    double Height(size_t i) const;
};
