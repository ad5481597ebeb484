// Atom-by-atom assembly of a fragment: empty until the acyclic layout lands.

#include "sdg.h"

void SDG::Assemble() {}
