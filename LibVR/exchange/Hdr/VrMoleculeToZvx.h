#pragma once
// Writing a core molecule or reaction as a fresh exchange document: one page on which every
// connected structure becomes a fragment of nodes and bonds, with the core's query, stereo,
// superatom, alternative-group, reaction, geometry, constraint and bracket information carried
// over. The ids every atom and bond received are recorded per molecule, so that a caller can
// find the drawing object of an atom later.

#include <memory>

#include "ZvxToVrMolecule.h"
#include "vrExtents3D.h"

class vrDrawingSettings;
class vrMoleculeOrReaction;
class ZVXDocument;

// Options of the writer (bits of the unsigned word handed to VrMoleculeToZvx).
namespace VrToZvxOptions {
constexpr unsigned kGenericLabels = 0x1;  // nodes of the generic types A, X, Q and M also get a label
}

// A new document owned by the caller, or null when the conversion failed (a std::exception
// inside is thrown on when rethrow is set). text, when given, goes in front of the creator text.
// The id maps, when given, are cleared and filled with each molecule's node and bond ids (0 for
// an atom or bond that got no object). The rectangle is not used.
std::unique_ptr<ZVXDocument> VrMoleculeToZvx(const vrMoleculeOrReaction& structure, const char* text,
                                             vrZvxIdsPerMolecule* atomIds, vrZvxIdsPerMolecule* bondIds, unsigned flags,
                                             bool rethrow, const vrRect2D* rect, const vrDrawingSettings* settings);
