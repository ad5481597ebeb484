#pragma once

// Entry of the thermodynamic family: the group-contribution estimation of the first molecule of
// the container and, when it succeeds, its section of the report.

#include "Molunit.h"

#include <cstdint>

namespace Wm370 {

// 0 when the section was written; otherwise the estimation's failure (1 too many atoms, 2 too
// many rings, 3 a group missing from the table) with Wm01::Ferror set to 22, 12 or 23, and the
// report left as it was.
int16_t Calculation_of_thermodynamics_properties(PropertyEngine::CMolUnit& molecule, char* report);

void init();

}  // namespace Wm370
