#pragma once
// Deleting atoms as their bonds go: the clean-up of an atom that loses a bond, the deletion of
// an atom's own parts, and the undo step that brings a deleted atom back.

#include "UndoCommand.h"

class ZVAtom;
class ZVBond;

// Takes the bond out of the atom's bond list (and out of its contracted label's map of outside
// bonds); an atom left without bonds that may not stand alone is deleted. True when it was.
bool DelBondOnAtom(ZVBond* bond, ZVAtom* atom);

// Deletes the atom's label, detaches it from the page's multi-centre nodes and reaction maps and
// takes it off its page, recording UndoDeleteAtom; without undo the atom is destroyed.
void DelAtomInfo(ZVAtom* atom);

// Undoing an atom's deletion: puts the atom back on its page. Until then the step holds the atom
// and destroys it when it is dropped unperformed.
class UndoDeleteAtom : public UndoCommand {
public:
    explicit UndoDeleteAtom(ZVAtom* atom);
    ~UndoDeleteAtom() override;
    void Perform() override;

private:
    ZVAtom* m_atom;
};
