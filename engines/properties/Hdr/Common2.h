#pragma once

#include "Basefunc.h"

namespace Common2 {

// Appends storage for source's atoms to target, copies the atom records, the molecule ranges and
// the molecule's own value fields; the ring tables and the code work tables stay target's own.
void Copymol1tomol2(PropertyEngine::CBaseFunc const& source, PropertyEngine::CBaseFunc& target);
void init();

}  // namespace Common2
