#pragma once
// Contracted labels: a drawn fragment shown as one labelled atom. Its atoms, bonds and symbols
// leave the page into the label's contracted parser, with an internal connection point standing
// for each bond that left the fragment; expansion puts them back and hands each outside bond to
// its former inner atom. Three undo steps make both directions undoable.

#include "UndoCommand.h"
#include "ZVObjectSet.h"

#include "AtomBondTable.h"

#include <cstdint>

class Document;
class LabelParserContracted;
class ZVObject;
class ZVText;

inline constexpr std::int32_t kUndoLabelAssignObjects = 214;
inline constexpr std::int32_t kUndoLabelAddRemoveObject = 244;

// The label carries the fragment of the set from now on: the text is an atom's label already, or
// becomes the label of a new atom. The set ends as the hidden objects. 0; -50 for a null set;
// -128 when the user stopped at the chemistry warnings (nothing changed).
std::int16_t ContractLabel(ZVText& text, ZVObjectSet<ZVObject*>* set, bool checkWarnings);
// Puts the hidden objects back and deletes the label atom. 0; -128 when the text is no atom's
// label; -50 when its parser is not a contracted one, or when the label atom keeps bonds at the
// end (the expansion stays as far as it went).
std::int16_t ExpandContractedLabel(ZVText& text, bool addResidueLabel);

// Gives the parser the recorded hidden objects and table back (recording the present ones).
class UndoAssignObjectsToParser : public UndoCommand {
public:
    UndoAssignObjectsToParser(Document* document, LabelParserContracted* parser, ZVObjectSet<ZVObject*>& set);
    void Perform() override;

private:
    LabelParserContracted* m_parser;
    ZVObjectSet<ZVObject*> m_objects;
    Document* m_document;
    AtomBondTable m_table;
};
