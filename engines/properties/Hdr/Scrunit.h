#pragma once

// The engine's two working molecules, made once when the engine starts.

#include "Molunit.h"

namespace Scrunit {

extern PropertyEngine::CDrawAction* Molecule;
extern PropertyEngine::CDrawAction* Tempmolecule;

// Makes and creates both working molecules (again only after ReleaseWorkingMolecules).
void CreateWorkingMolecules();
// Destroys and frees both; the references become null.
void ReleaseWorkingMolecules();
void init();

}  // namespace Scrunit
