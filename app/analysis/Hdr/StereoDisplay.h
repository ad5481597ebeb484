#pragma once
// CIP descriptors shown next to atoms and bonds: their computation for changed structures, the
// show-stereo settings of atoms, bonds and the document, and the command that switches them
// (228 "toggleStereochemistry") with its check mark.

#include "CommandStash.h"

#include <cstdint>

class Document;
class EnableVisitor;
class ZVAtom;
class ZVBond;
class ZVObject;
class ZvSelection;
template <class T>
class ZVObjectSet;

inline constexpr CommandNumber kToggleStereochemistryCommand = 228;
// The undo label of the toggle, and the question whether existing objects follow the document.
inline constexpr std::int32_t kUndoLabelShowStereo = 225;
inline constexpr short kAlsoExistingObjectsAlert = 647;

// The editor's descriptors (CIPAtomType 0 to 6, CIPBondType 0 to 3) from the core's codes.
std::int32_t CIPAtomTypeFromCore(int code);
std::int32_t CIPBondTypeFromCore(int code);

// Without an atom or bond of the set showing stereo, its possible centres and double bonds become
// undetermined (0) and everything else none (1). Otherwise the descriptors of every structure
// holding one of its atoms are computed and stored, joining the latest undo record.
void CalculateCIPStereochemistry(ZVObjectSet<ZVObject*> objects);

// Sets "ShowAtomStereo" of the atoms and "ShowBondStereo" of the bonds; with alsoDocument the
// document's two settings too (recorded for undo first unless recording is off).
void SetAtomBondShowStereo(const ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVBond*>& bonds, bool alsoDocument,
                           bool show, Document* document);

// The command: shows the descriptors of the selection, or hides them when all show; with nothing
// selected the document's default is switched (asking whether existing objects follow).
void DoShowStereo(const ZvSelection& selection);
// The command's check mark: 0 none, 1 mixed, 2 ticked; the status passes unchanged.
SelectionResult SelectIfShouldShowStereo(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
// Enabled while there is a front document that accepts commands.
EnableStatus EnableIfDocumentIsAccessable(EnableVisitor* visitor);

// Registers 228 "toggleStereochemistry" (start-up calls it once).
void RegisterStereoDisplayCommands();
