#pragma once
// Clean Up Structure: the selection's structures laid out again by the layout library at the
// page's bond length and chain angle, the drawing objects moved onto the new layout in one undo
// step; the clean-up commands; fixed bond lengths.

#include "CommandStash.h"

#include <cstdint>
#include <map>

class EnableVisitor;
class ZVAtom;
class ZVBond;
class ZvSelection;

// The layout modes callers pass (bits of the layout library).
namespace cleanupmode {
inline constexpr std::uint32_t kCleanup = 0x4600;  // the command, scripting, sequences, readers
inline constexpr std::uint32_t kTidy = 0x600;  // one fragment of a sequence
inline constexpr std::uint32_t kExpandLabel = 0x1720a831;  // label expansion
inline constexpr std::uint32_t kContractLabel = 0x1720a8b1;  // a sequence's linear display
inline constexpr std::uint32_t kN2S = 0x17242873;  // a page read with its stereo parities
inline constexpr std::uint32_t kDeNovo = 0x242871;  // sprouted atoms
// Never reaches the library: chains run straight (180 degrees) and the result is turned level.
inline constexpr std::uint32_t kLinearChains = 0x80;
inline constexpr std::uint32_t kMakeADifference = 0x4000;  // the library retries stronger modes
}  // namespace cleanupmode

// Undo labels of the clean-up commands.
inline constexpr std::int32_t kUndoLabelCleanUp = 228;
inline constexpr std::int32_t kUndoLabelLinearPeptide = 275;

// Lays out the whole structures that hold the selection's atoms and bonds; only the selected
// ones move. atomCodes and bondCodes (may be null) give stereo parities the layout keeps.
// interactive: a failure cancels the pending undo record and the page's chemistry warnings are
// rebuilt. setUndoLabel names the undo step. Always 0.
std::int16_t CleanUp(const ZvSelection& selection, std::uint32_t mode, bool interactive,
                     std::map<ZVAtom*, int>* atomCodes, std::map<ZVBond*, int>* bondCodes, bool setUndoLabel);
// Makes every selected bond (bridged ones aside) length long (0: its own BondLength setting) by
// moving the structure on its second atom's side.
void MakeRealFixedLengths(const ZvSelection& selection, double length);

// The command bodies.
std::int16_t CleanUpDefault(const ZvSelection& selection);
std::int16_t CleanUpReaction(const ZvSelection& selection);
std::int16_t CleanUpSequence(const ZvSelection& selection);
std::int16_t CleanUpExpandedSequence(const ZvSelection& selection);
std::int16_t LinearPeptide(const ZvSelection& selection);

EnableStatus EnableIfCleanupable(EnableVisitor* visitor);
EnableStatus EnableIfSequenceCleanupable(EnableVisitor* visitor);
// A selected atom that is a residue with its structure shown.
EnableStatus EnableIfExpandedResidueSelected(EnableVisitor* visitor);

// 356 "cleanStructure", 368 "cleanReaction", 2160 "cleanSequence", 2059 "setLinearPeptide",
// 357 "expandLabel" (start-up calls it once).
void RegisterCleanUpCommands();
