#pragma once
// The smallest box round atoms of a molecule or reaction: positions of ordinary atoms, the
// points, lines and planes of 3D geometry objects, the contents of superatoms and the cubes of
// exclusion spheres. Delocalized-system atoms take no room. A structure with nothing to cover
// leaves the box all zeros (a reaction without components leaves it as given).

#include "vrExtents3D.h"

class vrMoleculeOrReaction;
class vrSet;

// The atom set (null: all atoms) applies to every component.
void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrExtents3D& box, const vrSet* atoms);
void vrSmallestBoundingRect(const vrMoleculeOrReaction& structure, vrRect2D& rect, const vrSet* atoms);
