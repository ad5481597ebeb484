#pragma once
// SNParentHydrideFusedRing: an ortho-fused ring system named by its retained name (naphthalene,
// quinoline, 1H-indole ...). Its numberings are the fixed peripheral numbering of that name laid
// onto the ring block in every way the block's symmetry allows; the lowest-locant rules choose
// among them as for any other parent.

#include "sn_parentHydrideRing.h"

#include <string>
#include <vector>

class SNParentHydrideFusedRing : public SNParentHydrideRing {
public:
    SNParentHydrideFusedRing(const SNParentOwner* owner, const vrSet& atoms, molecularBaseType kind);
    SNParentHydrideFusedRing(const SNParentOwner* owner, const SNAtomSequences& sequences, molecularBaseType kind);

    void UpdateChainData() override;
    bool MinimizeUnsaturationLocants() const override { return false; }
    const vrSet* GetBaseRingSet(const SNHydrideNumberingChoice* choice) const override;
    void GetPossibleChains() const override;

    // The retained name without indicated hydrogen; empty when the block has none.
    const std::string& GetRetainedName() const { return retainedName; }
    // The mancude system's one atom without a double bond (1H-indene), -1 when there is none.
    int GetIndicatedHydrogenAtom() const { return indicatedHydrogenAtom; }
    // Whether the block is the mancude form of a retained system (partly hydrogenated blocks
    // need hydro prefixes and are not named).
    bool IsMancude() const { return mancude; }

private:
    std::string retainedName;
    int retainedIndex = -1;
    int indicatedHydrogenAtom = -1;
    bool mancude = false;
    // Each a molecule atom per template position.
    std::vector<std::vector<int>> mappings;
};

// Whether the atoms are one ortho-fused ring block with a retained name, in its mancude form.
bool IsNamedFusedRingBlock(const vrMolecule& mol, const vrSet& atoms);
