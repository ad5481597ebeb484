#pragma once
// The biopolymer typing of a document: which residue is being edited.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include <vector>

class ZVAtom;
class ZVChemicalProperty;

class SequenceHandler {
public:
    virtual ~SequenceHandler() = default;
    virtual ZVAtom* GetActiveSequenceResidue() const = 0;
    // Null clears it.
    virtual void SetActiveSequenceResidue(ZVAtom* residue) = 0;
    // The atoms at which an expanded residue joins its neighbours in the chain.
    virtual std::vector<ZVAtom*> FindResidueEndAtoms(const ZVChemicalProperty& residue) const = 0;
};
