#pragma once
// Canonical SMILES through the chemistry core, to judge enumerated members. The core's headers
// stay out of the drawing-object test sources.

#include <string>

class AtomBondTable;

namespace genkit {

// The canonical SMILES of the table's structure ("" when the core cannot read it).
std::string CanonicalSmiles(const AtomBondTable& table);
// The canonical SMILES of a SMILES text, as the core writes it.
std::string CanonicalSmiles(const std::string& smiles);

}  // namespace genkit
