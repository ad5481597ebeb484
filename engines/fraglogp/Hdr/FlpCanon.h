#pragma once
// Canonical numbering and unique SMILES of the molecule in the work area.
//
// The fragment database is keyed by unique SMILES text, so every rule here (keys, sort, tie
// breaks, walk order, tokens, ring-closure digits) decides which stored fragment is found.

#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp {

// zcanon_ then zgenes_.
void cangen_();
// Canonical ranks 1..natoms, all different, into zorder.
void zcanon_();
// Unique SMILES into usmiles and the writing order into uniqat, from zorder.
void zgenes_();
// Reduces a structure of two or more parts to its biggest part, read again from unique SMILES.
// smiles is the SMILES word the molecule was read from; it is overwritten with the part's text.
void bigone_(int& ok, int& changed, std::string& smiles);

// Initial high and low sort keys of an atom.
int ginord_(int atom);
int ginor2_(int atom);
// Sorts the ranking list by (high, low) key: Shell sort, or insertion sort when insertion is 1.
void cansrt_(int insertion);
// Appends the text of the part holding root to text.
void genes1_(int root, std::string& text);
// The atom's token (symbol, brackets, isotope, hydrogens, charge).
std::string gensym_(int atom);
// Hydrogens the atom carries by default when written without brackets.
int normh_(int atom);
// Hands out the ring-closure digits found by the last pass of genes1_ and appends them to the
// atoms' tokens.
void rcfix_();
// Two-digit text of a value 0..99.
void x2digs_(int value, std::string& text);
// Sorts the first n characters of a digit list by character code.
void csort_(std::string& list, int n);

}  // namespace flp
