#pragma once
// The Edit commands that move structures through the clipboard: insert a file, clear, copy, cut,
// paste and select all, copy the selection as one line-notation or text format, and paste the
// clipboard's text as a chosen kind of data. Main thread only.

#include "CommandStash.h"

#include <cstdint>

class Document;
class EnableVisitor;
class ZvSelection;

// 63 (insert a file) and the standard 'clea', 'copy', 'cut ', 'past', 'sall'; any other id does
// nothing. A status.
std::int16_t EditStructure(Document* document, CommandNumber id);
// Copies the selection as 320 SMILES, 321 SLN, 322 InChI, 323 InChIKey, 324 ZVXML or 325
// molfile text; -50 for another id, -128 when the chemistry check refuses.
std::int16_t CopyAs(CommandNumber id, const ZvSelection& selection, bool quiet);
std::int16_t CopyAsDefault(const ZvSelection& selection, CommandNumber id);
// Pastes the clipboard's text as the kind of id 336 to 344 (-50 for another id) in one undo
// step, which a failed paste drops.
std::int16_t PasteSpecial(Document* document, CommandNumber id);

EnableStatus EnableIfTextPasteable(EnableVisitor* visitor);
EnableStatus EnableIfNameToStructurePasteable(EnableVisitor* visitor);
EnableStatus EnableIfBiopolymerPasteable(EnableVisitor* visitor);
// Name to structure is usable: enabled, else not shown.
EnableStatus EnableIfNameToStructAvailable(EnableVisitor* visitor);

// Registers the sixteen commands (start-up calls it once).
void RegisterEditStructureCommands();
