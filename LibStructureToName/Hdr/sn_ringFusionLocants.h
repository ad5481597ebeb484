#pragma once
// SNRingFusionLocants: the candidate peripheral numberings of one fused ring block. The block is
// cut out as a molecule of its own, drawn in the standard ring shapes where its drawing cannot
// serve (every system of more than two rings, and one without coordinates), and its periphery
// is walked and ranked by the fused-ring orientation rules of the ring perception.

#include "sn_fixedlocants.h"
#include "vrObject.h"
#include "vrSet.h"

#include "DeleteAndNull.h"

#include <utility>
#include <vector>

class OuterAtomsList;
class vrMolecule;

// An interior atom of a fused system on its way into a peripheral numbering: the smallest
// position among the peripheral atoms it reaches first, and in how many bonds. Heteroatoms come
// first (they close the numbering), then the smaller position, then the nearer atom.
struct SORT_INTERIOR_FUSION_ATOMS {
    int atom = -1;
    int position = -1;
    int distance = 0;
    int element = 6;
    bool operator<(const SORT_INTERIOR_FUSION_ATOMS& other) const
    {
        if ((element != 6) != (other.element != 6))
            return element != 6;
        if (position != other.position)
            return position < other.position;
        return distance < other.distance;
    }
};

class SNRingFusionLocants : public vrObject {
public:
    // A ring block of the molecule's ring information.
    SNRingFusionLocants(const vrMolecule& mol, const int& ringBlock);
    // The atoms of a fused system, or of its carbon skeleton (for a name read with replacement
    // prefixes, numbered as the skeleton is).
    SNRingFusionLocants(const vrMolecule& mol, const vrSet& atoms, bool skeleton = false);
    ~SNRingFusionLocants() override;
    SNRingFusionLocants(const SNRingFusionLocants&) = delete;
    SNRingFusionLocants& operator=(const SNRingFusionLocants&) = delete;

    bool IsValid() const override { return vrObject::IsValid() && blockMolecule != nullptr; }

    // The ranked candidate sequences (blockMolecule atoms, peripheral atoms in numbering order);
    // kept by this object. Error 1127 when none results.
    OuterAtomsList* NumberAtomsOfOrthoPeriSystem();

    vrMolecule* blockMolecule = nullptr;
    int blockNumber = 0;
    vrSet blockAtoms;
    vrSet blockBonds;
    OuterAtomsList* outerAtoms = nullptr;
    // The molecule atom each blockMolecule atom was copied from.
    std::vector<int> blockToMoleculeAtoms;

private:
    void Build(const vrMolecule& mol, const vrSet& atoms, bool skeleton);
};

// The candidate peripheral numberings of a fused system (the atoms of its rings), or of its carbon
// skeleton: each a molecule atom per position, the interior atoms put in (a carbon atom after the
// peripheral atom it reaches first, a heteroatom at the end), with the locant of every atom.
// The numberings of an undrawn system are kept by its graph for the rest of the run.
std::vector<std::pair<std::vector<int>, SNLocantMap>> SNPeripheralNumberings(const vrMolecule& mol, const vrSet& atoms,
                                                                             bool skeleton);
