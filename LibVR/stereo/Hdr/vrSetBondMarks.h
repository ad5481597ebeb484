#pragma once
// Wedge assignment: chooses and draws the wedge, hash and wavy marks that express the
// configurations of a molecule's stereocentres (tetrahedral centres and axes) in its 2D drawing,
// for structures that received their configurations from elsewhere (a name, a code, a template)
// or a new layout. Double-bond configurations are not expressed by marks.

#include "vrCodes.h"

#include <vector>

class vrMolecule;
class vrSet;

// Options of vrSetBondMarks (bits not listed have no effect).
enum : unsigned int {
    // Existing marks that already say what the chosen mark would say stay on their bonds.
    kvrBondMarksKeepAgreeing = 4,
    // Unspecified centres always get a wavy bond (or their non-graphical code), not only when
    // their drawing is ambiguous or another mark touches them.
    kvrBondMarksAlwaysWavy = 16,
    // An atom the stereo perception calls incapable but whose drawing gives a code counts as
    // unspecified.
    kvrBondMarksIncapableDrawnAsUnspecified = 32,
    // An incapable atom with three or more neighbours is prepared like a capable one.
    kvrBondMarksPrepareIncapable = 64,
};

// 0: vrSetBondMarks drops the molecule's derived data itself when a mark changed; any other
// value leaves that to the caller.
using BondMarkMarkAsModified = int;

// Draws marks for the target atoms (null: all) with the requested codes (one per atom; null:
// the molecule's perceived codes). Preferred bonds score better, avoided ones much worse; kept
// bonds' existing marks may be reused. Returns whether any mark or code of the molecule changed.
bool vrSetBondMarks(vrMolecule& mol, const vrSet* atoms, unsigned int options, const std::vector<vrStereoCodeNG>* codes,
                    const vrSet* preferred, const vrSet* avoided, const vrSet* kept,
                    BondMarkMarkAsModified markAsModified);

// Moves a wedge or hash ("Up", "Down", "WedgeHollow") off a single bond onto another bond of
// its centre when one is usable; false when the bond carries no such mark or nothing changed.
// The flag has no effect.
bool vrShiftStereoMarkAwayFromBond(vrMolecule& mol, int bond, bool unused);
