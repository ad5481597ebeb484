#pragma once
// A caption that reads as an atom label (a formula such as "OH" or "CO2Et") becomes the label of
// a new atom at its place, as one undo step; the step can be undone and redone.

class MoleculeAnalyzer;
class ZVText;

// Whether the caption, read as a formula, would be an atom label: an interpreted plain caption
// (no label, no property display) of one line (a last line end allowed with allowFinalReturn),
// whose parse succeeds, or reads as a fragment of elements.
bool CanConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer, bool allowFinalReturn);
// The caption becomes the label of a new atom; false (nothing changed) when it does not qualify
// or no atom can be made.
bool TryToConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer);
// The same for a plain caption analysed alone; other kinds of text are left alone.
bool TryToConvertToAtom(ZVText& text);
