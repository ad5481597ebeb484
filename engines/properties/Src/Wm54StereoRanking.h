#pragma once

// The substituent comparison shared by the R/S and the E/Z assignment.

#include "Basefunc.h"

namespace PropertyEngine::stereo {

// Compares neighbour slots i and j of `anchor` in molecule k, level by level; plainBond makes
// the level-0 code ignore the bond to the anchor. 1: slot i wins, 2: slot j wins, 0: a tie.
// Needs the code arrays allocated; leaves the molecule's marks set.
int16_t Compare(CBaseFunc& m, int16_t k, int16_t anchor, int16_t i, int16_t j, int16_t flag, bool plainBond);

}  // namespace PropertyEngine::stereo
