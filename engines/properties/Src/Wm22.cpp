/*
 * Holds the state that the typing steps share, such as the hydrogen count and the tables of planar
 * cycles read from index 1, and starts Wm01 at most once.
 */
#include "Wm22.h"

#include "Wm01.h"

namespace Wm22 {

std::array<int16_t, 33> At{};
int16_t Number_of_cycles = 0;
std::array<bool, kMaxPlanarCycles + 1> Cycle_is_aromatic{};
std::array<int16_t, kMaxPlanarCycles + 1> Number_of_atoms_in_cycle{};
std::array<std::array<int16_t, kMaxCycleAtoms + 1>, kMaxPlanarCycles + 1> Atoms_in_cycle{};
int16_t At_1 = 0, At_2 = 0, At_3 = 0, At_4 = 0;
int16_t Hydrogens = 0;
std::string Refcod;
std::string Charge_of_molecule;

void init()
{
    static bool started = false;
    if (started)
        return;
    started = true;
    Wm01::init();
}

void fini() { }

}  // namespace Wm22
