#pragma once
// The core molecules that groups and selections keep of their drawn structure: made from an
// atom-bond table (through the analysis slot) and checked by the core.

#include <functional>
#include <memory>

class AtomBondTable;
class vrMolecule;

// The molecule the build gives, kept only when the core's check passes. A drawing that cannot be
// made into a molecule gives none; a missing service or perception still throws, since that is a
// fault of the program rather than of the drawing.
std::shared_ptr<vrMolecule> CheckedCoreMolecule(const std::function<std::shared_ptr<vrMolecule>()>& build);
// The table's molecule, checked as above.
std::shared_ptr<vrMolecule> CheckedCoreMoleculeOfTable(const AtomBondTable& table);
