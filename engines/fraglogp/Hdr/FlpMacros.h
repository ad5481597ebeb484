#pragma once
// SMILES macros: a reference /NAME/ in a SMILES line stands for a stored piece of SMILES.
//
// Definitions come from the macro file, loaded on first use, and from groups "{NAME TEXT}"
// written in the line itself.

#include "FlpWork.h"

#include <string>
#include <string_view>

namespace flp {

// The macro table: names of 20 and texts of 64 characters; macbka entries are in use.
inline constexpr int kMaxMacros = 200;
inline int macbka = 0;
inline Texts<20, kMaxMacros> mtag;
inline Texts<64, kMaxMacros> mtext;

// Expands the macros of one line in place (the line keeps its size); loads the macro file on
// the first call of the process.
void macsmi_(std::string& line);
// Empties the table and loads the definitions of at most 100 lines of an open unit.
void macget_(int unit);
// Takes the definition groups out of a text and stores them.
void macgen_(std::string& text);
// Replaces the references in a text by their definitions.
void macrep_(std::string& text);
// Stores one definition written as separator, name, separator, text, separator.
void macdef_(std::string_view line);
// Position (1-based) of the first end character at nesting level 0, 0 when there is none.
int macend_(std::string_view text, char end, char open, char close);

}  // namespace flp
