#pragma once
// vrCanonicalOrder: a rank for every atom and bond of a molecule that does not depend on the
// order in which they were entered, taken from symmetry's canonical discrete partition. The
// reduced atoms and bonds of symmetry come first (their order vectors list them by rank); the
// others follow in index order and appear in the rank vectors only. The rank vectors are the
// old-to-new maps that renumber a molecule canonically (vrServices::CanonicalOrder).

#include "vrObject.h"

#include <memory>
#include <utility>
#include <vector>

class vrMolecule;
class vrSet;
class vrSymmetry;

class vrCanonicalOrder : public vrObject
{
public:
    // (score, bond index): bonds sort by score, largest first.
    using ScoreSequence = std::pair<int, int>;

    // Builds and owns a symmetry over the molecule (no colourings); null subsets: all.
    vrCanonicalOrder(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
                     unsigned short version, bool canonicalizeNow);
    // Works on the caller's symmetry, which it does not delete.
    vrCanonicalOrder(vrSymmetry& symmetry, bool canonicalizeNow);
    vrCanonicalOrder(const vrCanonicalOrder&) = delete;
    vrCanonicalOrder& operator=(const vrCanonicalOrder&) = delete;
    ~vrCanonicalOrder() override;

    bool IsValid() const override { return m_canonicalized; }

    // True when the vectors are valid; false when symmetry is not available (time limit) or
    // failed. Once it succeeded it returns true at once.
    bool Canonicalize();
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
    // For stand-ins that fill the maps themselves.
    vrCanonicalOrder();

    std::vector<int> m_atomMap;
    std::vector<int> m_bondMap;

private:
    bool ComputeVectors();

    std::vector<int> m_atomOrder;
    std::vector<int> m_bondOrder;
    bool m_canonicalized = false;
    vrSymmetry* m_symmetry = nullptr;
    std::unique_ptr<vrSymmetry> m_ownedSymmetry;
    int m_timesComputed = 0;
};

// Fills the canonical-order slot of vrServices. Call it at start-up next to the symmetry
// installer.
void vrInstallCanonicalOrdering();
