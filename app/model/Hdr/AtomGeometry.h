#pragma once
// The stereo facts the writer stores beside atoms: whether a drawn atom (or an atom of a core
// molecule) is a tetrahedral centre of the chemistry model, with its bonds in the order of the
// model's tetrahedral arrangement.

#include "ZVXNode.h"

#include <cstdint>
#include <memory>
#include <vector>

class DerivedAtomBondTable;
class ZVAtom;
class ZVBond;
class ZVObject;
class vrMolecule;

// The atom's tetrahedral code (1 or 2) with the four bond indexes of its model in model order,
// the third and fourth exchanged for code 2 (-1 for a bond the model has no index for, an
// implicit hydrogen's); 0 with nothing appended when the atom is no such centre or the
// molecule's perceptions fail on its data (a perception not installed still throws). Kept apart from the drawing code:
// the core's headers and the model's cannot meet in one source file.
int TetrahedralBondsOfAtom(const vrMolecule& molecule, int atom, std::vector<int>& bonds);
// Whether the drawn-stereo perception finds the atom's marks in conflict (false for an index
// outside the molecule or a perception that fails on its data).
bool IsAtomDrawnAmbiguously(const vrMolecule& molecule, int atom);
// The core molecule and derived table of the object's group (its own, else its parent's); false
// when there is no group or it has no molecule.
bool GroupChemistry(const ZVObject* object, const vrMolecule*& molecule, const DerivedAtomBondTable*& table);
// A new, empty core molecule.
std::shared_ptr<vrMolecule> MakeEmptyCoreMolecule();

// Appends the drawing bonds of the atom at the table index in model order (null where the table
// bond has no drawing bond) and sets the geometry to tetrahedral; nothing for an index of -1 or
// an atom that is no tetrahedral centre. Data errors of the molecule are ignored.
void GetAtomGeometryFromVrMolecule(std::vector<const ZVBond*>& bonds, ZVXAtomGeometry& geometry,
                                   const vrMolecule* molecule, const DerivedAtomBondTable& table, const int& atom);
// The drawn atom's geometry (unknown or tetrahedral) with its bonds in model order; only atoms
// with three or more bonds, or two multiple bonds (a cumulated centre), are looked up.
ZVXAtomGeometry GetAtomGeometry(const ZVAtom* atom, std::vector<const ZVBond*>& bonds);
// The same for an atom of a core molecule, with the molecule's bond indexes.
ZVXAtomGeometry GetAtomGeometry(int atom, const vrMolecule& molecule, std::vector<std::int16_t>& bonds);
