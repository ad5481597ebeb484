#pragma once

// The molecule container: the class of the engine's working molecules.

#include "Basefunc.h"

#include <cstdint>

namespace PropertyEngine {

class CMolUnit : public CBaseFunc {
public:
    void Create();
    // Removes every atom; the tables stay allocated for the next structure.
    void Delallatoms();
    // Slots 1..n (n = last - first + 1) name the atoms first..last in ascending depth: TypeElement
    // of slot i is the atom, SortKey its Z, Hybridization first + i - 1.
    void Arrangement_of_atoms_2(int16_t first, int16_t last);
    int16_t Recounting_of_dimension_for_perspective(int16_t size, double depth) const;
};

class CDrawAction : public CMolUnit {
public:
    void Create();
};

}  // namespace PropertyEngine
