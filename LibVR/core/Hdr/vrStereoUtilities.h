#pragma once
// Stereo utilities shared by the stereo perception, symmetry and the writers.

#include "vrCodes.h"

class vrMolecule;

// A hydrogen drawn on a centre as a dot (0) or a dash (1).
using vrHDotOrDash = int;
namespace vrHDot {
enum : vrHDotOrDash { kDot = 0, kDash = 1 };
}

// The enhanced-stereo kind an atom stands under: its own when set, else absolute for a molecule
// flagged chiral, "Or" for a relative drawing (bold or hashed rectangles at the atom), "And"
// for a racemic one, else absolute. racemic and relative: 1 yes, -1 no, 0 the molecule's flag.
vrEnhancedStereoType vrGetRelativeStereoForAtom(const vrMolecule& mol, int atom, int racemic, int relative);

// The code (1 or 2) a hydrogen dot or dash expresses on a centre, from the parity of the
// clockwise order of its drawn neighbours; vrGetHDotFromStereo is the inverse.
vrStereoCode vrGetStereoFromHDot(const vrMolecule& mol, int atom, vrHDotOrDash mark);
vrHDotOrDash vrGetHDotFromStereo(const vrMolecule& mol, int atom, vrStereoCode code);

// Inverts a centre whose configuration rests on one mark drawn from it: a hash becomes a
// wedge and a wedge a hash. False, with nothing changed, when the drawing has no single such
// mark. The caller marks the molecule changed.
bool vrToggleTetStereo(vrMolecule& mol, int atom);

// Writes the stereo perception's codes (1, 2, 3; 0 for incapable or unperceived) into the
// non-graphical codes of the atoms and bonds that have none. True when any atom or bond had
// none (and so was written, even with 0). The caller marks the molecule changed.
bool vrSetNonGraphStereo(vrMolecule& mol);
