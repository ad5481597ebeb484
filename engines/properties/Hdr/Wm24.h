#pragma once

// Atom-type validity: whether each atom's type agrees with what the atom is bonded to, checked
// before any property method relies on the types.

#include <cstdint>
#include <string>

#include "Basefunc.h"

namespace Wm24 {

// True when every atom of the molecule has a valid type. Marks (Mark 1) exactly the atoms of the
// molecule whose type is not valid; atoms outside the molecule keep their marks.
bool Validity_of_dorudo_types(PropertyEngine::CBaseFunc& object, int16_t molecule);

// True when the atom's type agrees with its neighbours, bond types and lone pairs.
bool Validity_of_one_dorudo_type(PropertyEngine::CBaseFunc const& object, int16_t atom);

// Element number of an atom type in the atom-type table; 0 outside it or without the table.
int16_t Element_of_type(int16_t type);

// The atom's neighbours as sorted three-character entries of bond type and the element of the
// neighbour's type ("1 6", "2 8", "117"), at most 18 characters.
std::string Type_surroundings(PropertyEngine::CBaseFunc const& object, int16_t atom);

void init();
void fini();

}  // namespace Wm24
