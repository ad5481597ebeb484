#pragma once
// Turning an atom-bond table into real atoms and bonds on a page, either free-standing or in
// place of a labelled atom, and composing the labels the new atoms need. The label composers
// insert text with a style run of its own: charges and isotopes superscript, hydrogen counts in
// the formula face.

#include "ZVObjectSet.h"

#include <cstdint>
#include <string>

class AtomBondTable;
class Page;
class ZVAtom;
class ZVObject;
class ZVText;
class ZvSelection;

namespace qk {
class qkElement;
}

// The status of a label that cannot be made.
inline constexpr std::int16_t kPasteLabelMemoryError = -108;

// Makes the table's atoms and bonds on the page; created receives every new atom and bond and
// every outside bond moved onto a new atom except the first. With attachAt the table's anchor
// (the atom of attachment -1 when ordered) lands on it, its bonds move onto the new atoms and the
// new objects take its colour and group; without, each attachment becomes an external
// connection point. attachedOut (may be null) receives the anchor's new atom. 0, or -108 when a
// label cannot be made.
std::int16_t PasteAddABT(Page* page, const AtomBondTable& table, ZVAtom* attachAt, ZVObjectSet<ZVObject*>* created,
                         ZVAtom** attachedOut, bool ordered);

// Inserts the text at the byte position with a run copied from the run in effect there, its face
// (face AND mask) OR (base face AND NOT mask) and its size times the factor; undoable. 0, or -50
// for a position outside the text.
std::int16_t Label_InsertTextAndFace(ZVText* label, const std::string& text, int position, unsigned char face,
                                     unsigned char faceMask, double sizeFactor);
// The mass number, superscript.
std::int16_t Label_InsertIsotope(ZVText* label, int isotope, int position);
// The charge: |charge| superscript when it is 2 or more, then the sign in the formula face. -50 for
// a zero charge.
std::int16_t Label_InsertCharge(ZVText* label, int charge, int position);
// A radical kind (0 none, 1 singlet, 2 doublet, 3 triplet): a bullet for a doublet, ":" for the
// two-electron kinds, bold.
std::int16_t Label_InsertRadical(ZVText* label, int radical, int position);
// The label becomes the element's symbol (its present text without an element) and its
// hydrogens: exactly ~hydrogens when negative, else what the valence leaves free; one run in the
// formula face.
void Label_SetEltAndHCounts(ZVText* label, ZVAtom* atom, const qk::qkElement* element, int hydrogens,
                            bool showHydrogens);
// A label from stored atom properties (hydrogens 0 for no count, ~n for n): a carbon whose count
// its valence leaves loses its label; D and T for heavy hydrogens; else the element with its
// hydrogens, isotope, radical and charge (the last two unless drawn apart), then the link range.
void Label_SetFromProperties(ZVAtom* atom, ZVText* label, int element, int charge, int isotope, int radical,
                             int hydrogens, int linkLow, int linkHigh, bool leaveChargeAndRadical,
                             const ZvSelection* selection);
// The repeat range of a link node: "[" text "]" low "-" high, the range subscript; nothing for
// equal counts.
void Label_AddLinkNotation(ZVText* label, int low, int high);
