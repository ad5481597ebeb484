#pragma once
// Protecting groups placed inside a residue's contracted label, and the nickname questions asked
// of a residue that gained a bond.

#include <string>

class LabelParserContracted;
class ZVAtom;
class ZVBond;

// A new atom bonded to the atom at its best free place; both live inside the atom's contracted
// label (the atom's parent, off the page's lists).
void InsertBond(ZVAtom* atom, ZVAtom*& newAtom, ZVBond*& newBond);
// A protecting group labelled with the text at the hidden atom of the contracted label.
void ProtectResidue(LabelParserContracted* contracted, ZVAtom* atom, std::string& text);
// The hidden one-bond atom where the protecting group of the text goes (an NH2 for N groups,
// an OH for O groups, whose oxygen the group keeps) and the label it gets; empty and a null atom
// when the residue has no such place.
std::string GetStrProtect(std::string& text, LabelParserContracted* contracted, ZVAtom*& atom);
// For a residue whose nickname has several attachment points: with a text, protects the residue
// with that group (0), or asks the nickname editor; with an empty text, asks the editor when the
// residue has more bonds than attachment points. 1 accepted, 2 cancelled, 0 nothing asked.
int EditNicknames(ZVAtom* atom, const std::string& text);
