#pragma once
// The canonical code that tells two members of a generic structure apart.

#include <string>

class AtomBondTable;

// The canonical code of the table's structure as bytes; empty when none could be made (the core
// cannot read the drawing, or the code is invalid).
std::string CanonicalCodeOf(const AtomBondTable& table);
