#pragma once
// The biopolymer typing of a document: which residue is being edited.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

class ZVAtom;

class SequenceHandler {
public:
    virtual ~SequenceHandler() = default;
    virtual ZVAtom* GetActiveSequenceResidue() const = 0;
    // Null clears it.
    virtual void SetActiveSequenceResidue(ZVAtom* residue) = 0;
};
