#include "Scrunit.h"

namespace Scrunit {

PropertyEngine::CDrawAction* Molecule = nullptr;
PropertyEngine::CDrawAction* Tempmolecule = nullptr;

void CreateWorkingMolecules()
{
    for (auto** slot : {&Molecule, &Tempmolecule}) {
        if (*slot)
            continue;
        *slot = new PropertyEngine::CDrawAction;
        (*slot)->Create();
    }
}

void ReleaseWorkingMolecules()
{
    for (auto** slot : {&Molecule, &Tempmolecule}) {
        if (!*slot)
            continue;
        (*slot)->Destroy();
        delete *slot;
        *slot = nullptr;
    }
}

// The working molecules are made by CreateWorkingMolecules, not at unit start.
void init() { Molunit::init(); }

}  // namespace Scrunit
