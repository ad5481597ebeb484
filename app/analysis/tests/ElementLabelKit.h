#pragma once
// A label that the test bed's label reader reads as one atom of an element, drawn where the
// atom stands.

#include "AtomTestKit.h"

#include <string>

namespace testbed {

inline void LabelAsElement(AtomPageTest& test, ZVAtom* atom, const std::string& symbol, int element, int hydrogens)
{
    test.Label(atom, symbol);
    LabelAtomEntry entry;
    entry.element = element;
    entry.hydrogens = hydrogens;
    entry.symbol = symbol;
    entry.position[0] = atom->GetPos().x;
    entry.position[1] = atom->GetPos().y;
    ScriptedStructure script;
    script.atoms = {entry};
    script.classification = 1;
    test.services.labels->scripts[symbol] = script;
}

}  // namespace testbed
