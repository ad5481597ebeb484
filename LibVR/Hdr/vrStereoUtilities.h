#pragma once
// Stereo utilities shared by the stereo perception, symmetry and the writers.

#include "vrCodes.h"

class vrMolecule;

// The enhanced-stereo kind an atom stands under: its own when set, else absolute for a molecule
// flagged chiral, "Or" for a relative drawing (bold or hashed rectangles at the atom), "And"
// for a racemic one, else absolute. racemic and relative: 1 yes, -1 no, 0 the molecule's flag.
vrEnhancedStereoType vrGetRelativeStereoForAtom(const vrMolecule& mol, int atom, int racemic, int relative);
