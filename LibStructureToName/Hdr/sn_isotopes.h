#pragma once
// Isotope descriptors: the labelled atoms of a molecule and the descriptor text cited after the
// part of a name they belong to ("-<i>d</i><sub>2</sub>", "-1-<sup>13</sup><i>C</i>").

#include "vrSet.h"

#include <string>

class vrMolecule;
class SNNamedObject;

// The atoms with a mass number, of that element (0: any element).
vrSet GetNonStandardIsotopes(const vrMolecule& mol, int element);
// The descriptor of the labelled atoms in scope (restricted to a set, less an excluded set),
// empty when none is. Locants come from the named object's numbering; without a named object
// none is cited. The base set is passed only with a named object.
std::string GetIsotopeString(const vrMolecule& mol, const SNNamedObject* named, const vrSet* base,
                             const vrSet* restrict, const vrSet* exclude);
// The nuclide of one mass: "d", "t" and "H" for hydrogen, mass and symbol otherwise.
std::string GetNuclideText(int element, int massNumber);
