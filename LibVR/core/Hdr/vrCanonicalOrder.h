#pragma once
// vrCanonicalOrder: a rank for every atom and bond of a molecule that does not depend on the
// order in which they were entered, taken from symmetry's canonical discrete partition. The
// reduced atoms and bonds of symmetry come first (their order vectors list them by rank); the
// others follow in index order and appear in the rank vectors only. The rank vectors are the
// old-to-new maps that renumber a molecule canonically (vrServices::CanonicalOrder). The ordering
// itself is vrPerceivedCanonicalOrder (VRSymmetry); the molecule model holds its results here.

#include "vrObject.h"

#include <memory>
#include <utility>
#include <vector>

class vrMolecule;
class vrSymmetry;

class vrCanonicalOrder : public vrObject {
public:
    // (score, bond index): bonds sort by score, largest first.
    using ScoreSequence = std::pair<int, int>;

    vrCanonicalOrder(const vrCanonicalOrder&) = delete;
    vrCanonicalOrder& operator=(const vrCanonicalOrder&) = delete;
    ~vrCanonicalOrder() override;

    bool IsValid() const override { return m_canonicalized; }
    bool IsCanonicalized() const { return m_canonicalized; }

    // Position = rank, value = index; reduced atoms (bonds) only.
    const std::vector<int>& GetAtomOrder() const { return m_atomOrder; }
    const std::vector<int>& GetBondOrder() const { return m_bondOrder; }
    // One entry per atom (bond) of the molecule: its rank.
    const std::vector<int>& GetAtomRank() const { return m_atomMap; }
    const std::vector<int>& GetBondRank() const { return m_bondMap; }
    const std::vector<int>& GetAtomMap() const { return m_atomMap; }
    const std::vector<int>& GetBondMap() const { return m_bondMap; }
    vrSymmetry* GetSymmetry() const { return m_symmetry; }
    // How many times the vectors were computed (a second Canonicalize does no work).
    int TimesComputed() const { return m_timesComputed; }

protected:
    // For stand-ins that fill the maps themselves, and for the ordering (vrPerceivedCanonicalOrder).
    vrCanonicalOrder();

    std::vector<int> m_atomMap;
    std::vector<int> m_bondMap;
    std::vector<int> m_atomOrder;
    std::vector<int> m_bondOrder;
    bool m_canonicalized = false;
    vrSymmetry* m_symmetry = nullptr;
    int m_timesComputed = 0;
};

// A copy of the molecule (elements, positions and charges; every bond single) renumbered in the
// canonical order of its graph, ranked by elements and connections alone (vrServices::
// CanonicalOrder), so that one graph entered in any atom order gives the same copy: a layout of
// the copy then does not depend on the order either. byRank[i] is the molecule atom of copy atom
// i. Null, with byRank untouched, when no full canonical order can be had.
std::unique_ptr<vrMolecule> vrCopyInCanonicalOrder(const vrMolecule& mol, std::vector<int>& byRank);
