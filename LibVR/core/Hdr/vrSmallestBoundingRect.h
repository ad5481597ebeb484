#pragma once
// The smallest box round atoms of a molecule or reaction: positions of ordinary atoms, the
// points, lines and planes of 3D geometry objects, the contents of superatoms and the cubes of
// exclusion spheres, and, when asked, room for the brackets of the molecule properties that
// cover the atoms. Delocalized-system atoms take no room. A structure with nothing to cover
// leaves the box all zeros (a reaction without components leaves it as given).

#include "vrExtents3D.h"
#include "vrMoleculeProperty.h"

class vrMolecule;
class vrMoleculeOrReaction;
class vrSet;

// The atom set (null: all atoms) applies to every component.
void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrExtents3D& box, const vrSet* atoms,
                            bool brackets = false);
void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrRect2D& rect, const vrSet* atoms,
                            bool brackets = false);

// Widens the box for the brackets of the properties whose atoms include the atom set (null:
// every property): a property over exactly the set widens the box itself, any other adds the
// bracketed box of its own atoms, after the bracketed box of its nested properties.
void ExtendBoundsForBrackets(const vrMolecule& mol, const vrMoleculePropertyList& properties, const vrSet* atoms,
                             vrExtents3D& box);
// Room for one bracket of the size (0: a quarter of the molecule's median bond length): 4 on the
// left, 8 on the right, 2 and 1 above and below. The rectangle, when given, receives the box
// before widening, 4 sizes wider on each side and one size taller at each end.
void ExtendBoundsForOneBracket(const vrMolecule& mol, vrExtents3D& box, double size, vrRect2D* rect = nullptr);
