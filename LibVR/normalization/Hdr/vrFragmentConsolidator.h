#pragma once
// Finds fragments of a molecule that are the same structure (equal sets of symmetry orbits) and
// may be folded into one fragment carrying a stoichiometry count.

#include "vrSet.h"

#include <map>
#include <memory>
#include <vector>

class vrAdj;
class vrMolecule;

class vrFragmentConsolidator {
public:
    // Orbit set to the fragments that share it.
    using Groups = std::map<vrSet, vrSet, bool (*)(const vrSet&, const vrSet&)>;

    // `protectedAtoms` (the request's atom set) is not owned.
    vrFragmentConsolidator(vrMolecule& mol, const vrAdj& adj, const vrSet* protectedAtoms);

    // True when fragments are to go: their atoms are put into `remove`, and the stoichiometry
    // properties are rewritten for the fragments that stay.
    bool Consolidate(vrSet& remove);
    void IdentifyFragmentsWithIdenticalAtomOrbits(Groups& groups) const;
    void ExcludeFragmentsThatCannotBeMerged(Groups& groups) const;
    // The atom sets that pseudo atoms, constraints and molecule properties refer to.
    const std::vector<vrSet>& GetSetsReferencingFragAtoms() const;

    static Groups MakeGroups();

private:
    vrMolecule* m_pMolecule;
    const vrAdj* m_pAdj;
    mutable std::unique_ptr<std::vector<vrSet>> m_referencingSets;
    mutable vrSet m_otherPropertyAtoms;
    const vrSet* m_pProtectedAtoms;
};
