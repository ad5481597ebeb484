#pragma once
// Deleting atoms as their bonds go: the clean-up of an atom that loses a bond, the deletion of
// an atom's own parts, and the undo step that brings a deleted atom back.

#include "UndoCommand.h"
#include "ZVAtomUndo.h"

#include <string>

class Page;
class ZVAtom;
class ZVBond;
class ZVGroupLikeThing;
class ZVObject;
class ZVPictLikeThing;

// Undo label of a deletion.
inline constexpr std::int32_t kUndoLabelDelete = 207;
// Undo label of a group's deletion.
inline constexpr std::int32_t kUndoLabelDeleteGroup = 215;

// Deletes one object with what depends on it. Without force it erases as the eraser does: a
// labelled atom with bonds loses only its label, a multiple bond under the eraser one order.
void DoDelete(ZVObject* object, bool force, bool adjust);

// Deletes a bond, the atoms it leaves that may not stand alone, and splits its fragment when the
// bond held it together; with adjust the surviving atoms' labels are brought up to date.
void DoDelBond(ZVBond* bond, bool adjust);

// The terminal label and alias at a cut residue: "H" ("NH2") on a nitrogen, "OH" ("COOH") on a
// carbonyl carbon, "5'" on a phosphate's phosphorus, "3'" on an oxygen; the aliases only while
// the setting "AminoAcidTermini" is not 1 and the atom has no expanded residue.
void GetLabelAndAliasForResidue(const ZVAtom* atom, std::string& label, std::string& alias);

// Gives a residue that lost its neighbour (at the inner atom, or none) a terminal group;
// returns the new terminal atom or null.
ZVAtom* ReplaceTermini(ZVAtom* residue, const ZVAtom* neighbour);

// Takes the bond out of the atom's bond list (and out of its contracted label's map of outside
// bonds); an atom left without bonds that may not stand alone is deleted. True when it was.
bool DelBondOnAtom(ZVBond* bond, ZVAtom* atom);

// Deletes the atom's label, detaches it from the page's multi-centre nodes and reaction maps and
// takes it off its page, recording UndoDeleteAtom; without undo the atom is destroyed.
void DelAtomInfo(ZVAtom* atom);

// An undo step holding a deleted object: while the deletion stands it owns the object and
// destroys it when dropped unperformed.
class UndoHoldingDeleted : public UndoCommand {
public:
    ~UndoHoldingDeleted() override;

protected:
    UndoHoldingDeleted(ZVObject* object, std::int32_t label);
    // Hands the object back to be put on its page again (once; null when it is not deleted).
    ZVObject* Reclaim();

private:
    ZVObject* m_object;
};

// Undoing an atom's deletion: puts the atom back on its page with its type, colour, position
// and query fields (its bonds and label come back through their own records).
class UndoDeleteAtom : public UndoHoldingDeleted {
public:
    explicit UndoDeleteAtom(ZVAtom* atom);
    void Perform() override;

private:
    SavedAtomValues m_values;
    std::int32_t m_type;
};

// Undoing a bond's deletion: puts the bond back on its page, last in its begin atom's bond list
// and first in its end atom's.
class UndoDeleteBond : public UndoHoldingDeleted {
public:
    explicit UndoDeleteBond(ZVBond* bond);
    void Perform() override;
};

// Undoing the deletion of an object that goes back whole: clears its deleted flag, records the
// step that deletes it again, puts it back on its page (lassoed under the lasso tool) and tells
// the document of it.
class UndoDeleteWholeObject : public UndoHoldingDeleted {
public:
    void Perform() override;

protected:
    using UndoHoldingDeleted::UndoHoldingDeleted;

private:
    virtual void PutOnPage(Page& page, ZVObject* object) const = 0;
};

class UndoDeletePictLikeThing final : public UndoDeleteWholeObject {
public:
    explicit UndoDeletePictLikeThing(ZVPictLikeThing* picture);

private:
    void PutOnPage(Page& page, ZVObject* object) const override;
};

class UndoDeleteGroupLikeThing final : public UndoDeleteWholeObject {
public:
    explicit UndoDeleteGroupLikeThing(ZVGroupLikeThing* group);

private:
    void PutOnPage(Page& page, ZVObject* object) const override;
};
