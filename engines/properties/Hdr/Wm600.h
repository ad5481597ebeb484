#pragma once

// Conversion of vapour pressures, water solubilities and Henry's law constants between the
// engine's property units (the rows of Wm01::Cunits):
//   1 [mm Hg]   2 [mg / L]   3 log[unitless]   4 [atm.m.m.m.m/mol]   5 [Pa.m.m.m/mol]
//   6 [Pa]      7 [mol/(m.m.m)]   8 -log[mol/L]
// The "Pa" of units 5 and 6 is the engine's own pressure scale, 10330 to the atmosphere and
// 13.5951790523425 to the millimetre of mercury: stored values are on that scale.

#include <cstdint>

namespace Wm600 {

// Converts value from unit `from` into unit `to`, writing result only for a pair it converts;
// for any other pair (the same unit, units of different properties, unknown codes) result
// keeps what the caller put there. Molar_mass (g/mol) enters the solubility conversions only.
// A value outside a conversion's range (a logarithm of a quantity that is not positive, a molar
// mass that is not positive) or a result too large for a double gives NaN: no value.
void Unit_recalculation(int32_t from, double value, int32_t to, double& result, double molar_mass);

void init();

}  // namespace Wm600
