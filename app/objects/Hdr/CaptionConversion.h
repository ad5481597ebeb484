#pragma once
// A caption that reads as an atom label (a formula such as "OH" or "CO2Et") becomes the label of
// a new atom at its place, as one undo step; the step can be undone and redone.

class MoleculeAnalyzer;
class ZVText;
class ZvSelection;

// Whether the caption, read as a formula, would be an atom label: an interpreted plain caption
// (no label, no property display) of one line (a last line end allowed with allowFinalReturn),
// whose parse succeeds, or reads as a fragment of elements.
bool CanConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer, bool allowFinalReturn);
// The caption becomes the label of a new atom; false (nothing changed) when it does not qualify
// or no atom can be made.
bool TryToConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer);
// The same for a plain caption analysed alone; other kinds of text are left alone.
bool TryToConvertToAtom(ZVText& text);

// Switches the chemical reading of the selection's captions and labels: switched on, a caption
// that reads as an atom label becomes one; switched off, the label of an atom without bonds
// becomes a free caption again (labels with bonds stay labels). With undo.
void SetInterpretChemically(const ZvSelection& selection, bool on);
