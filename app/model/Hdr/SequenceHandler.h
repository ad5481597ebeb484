#pragma once
// The biopolymer typing of a document: which residue is being edited.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include <vector>

class ZVAtom;
class ZVChemicalProperty;
class ZVFragment;
class ZvSelection;

class SequenceHandler {
public:
    virtual ~SequenceHandler() = default;
    virtual ZVAtom* GetActiveSequenceResidue() const = 0;
    // Null clears it.
    virtual void SetActiveSequenceResidue(ZVAtom* residue) = 0;
    // The atoms at which an expanded residue joins its neighbours in the chain.
    virtual std::vector<ZVAtom*> FindResidueEndAtoms(const ZVChemicalProperty& residue) const = 0;
    // Gives the residues of a biopolymer fragment their ids.
    virtual void AssignResidueID(ZVFragment* fragment) = 0;
    // Shows or hides the fragment's block numbers.
    virtual void ShowBlockNumbers(ZVFragment* fragment, bool show) = 0;
    // Lays the selection's sequences out again (after their wrap or block counts changed).
    virtual void CleanUp(const ZvSelection& selection, bool a, bool b, bool c) = 0;
    // Deletes a biopolymer residue through its sequence.
    virtual void DeleteSequenceAtom(ZVAtom* residue) = 0;
    // The biopolymer edit mode: 0 while residues are typed at the end of the sequence.
    virtual int GetBiopolymerEditMode() const = 0;
    // Tidies the bridges between the residues of a sequence fragment after a read.
    virtual void CleanUpBridges(ZVFragment* fragment) = 0;
};
