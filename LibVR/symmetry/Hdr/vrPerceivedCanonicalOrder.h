#pragma once
// vrPerceivedCanonicalOrder: the canonical order computed from a symmetry perception's canonical
// discrete partition (see vrCanonicalOrder for what the vectors hold).

#include "vrCanonicalOrder.h"
#include "vrSymmetry.h"

#include <optional>

class vrMolecule;
class vrSet;

class vrPerceivedCanonicalOrder : public vrCanonicalOrder {
public:
    // Builds and owns a symmetry over the molecule (no colourings); null subsets: all.
    vrPerceivedCanonicalOrder(const vrMolecule& mol, unsigned criteria, const vrSet* atoms, const vrSet* bonds,
                              unsigned short version, bool canonicalizeNow);
    // Works on the caller's symmetry, which it does not delete.
    vrPerceivedCanonicalOrder(vrSymmetry& symmetry, bool canonicalizeNow);
    ~vrPerceivedCanonicalOrder() override;

    // True when the vectors are valid; false when symmetry is not available (time limit) or
    // failed. Once it succeeded it returns true at once.
    bool Canonicalize();

private:
    bool ComputeVectors();

    // In place: an order made for one code took a block for its symmetry each time.
    std::optional<vrSymmetry> m_ownedSymmetry;
};

// Fills the canonical-order slot of vrServices. Call it at start-up next to the symmetry
// installer.
void vrInstallCanonicalOrdering();
