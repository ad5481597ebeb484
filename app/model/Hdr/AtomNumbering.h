#pragma once
// Atom numbers and residue ids shown as tags. One numbering reference (the text and style runs
// of the last number tag given or typed) is kept for the whole program; new numbers go on from
// it. Main thread only.

#include "CaptionStyleElement.h"

#include <string>
#include <vector>

class ZVAtom;
class ZVObjectTag;
class ZvSelection;

// Shows (numbering the atoms that have no number) or hides the atoms' number tags. Structures
// are numbered one at a time, in the drawing order of their first atoms; keep leaves shown
// numbers as they are, and continue goes on from the reference.
void ShowAtomnos(const ZvSelection& selection, bool show, bool keep, bool continueNumbering);
// The number that follows the reference: "12" 13, "3a" 4a, "C7" C8, "a" b, a Greek letter of
// the Symbol font the next one; empty when none follows.
std::string GetNextAtNum();
// Gives the atom's number tag the next number and makes it the reference.
void SetNextAtNum(ZVObjectTag* tag);
// Makes the tag the reference (a null tag is ignored).
void SaveLastTag(const ZVObjectTag* tag);
// Shows or hides one atom's residue id tag, grey and straight above the atom.
void SetAtomResidueID(bool show, ZVAtom* atom);
// Assigns residue ids to the selection's biopolymer fragments and shows (or hides) them; with
// blocks the fragments' block numbers are shown instead.
void ShowResidueID(const ZvSelection& selection, bool show, bool blocks);

// The reference itself.
const std::string& NumberingReferenceText();
const std::vector<CaptionStyleElement>& NumberingReferenceStyles();
void SetNumberingReference(const std::string& text, const std::vector<CaptionStyleElement>& styles);
