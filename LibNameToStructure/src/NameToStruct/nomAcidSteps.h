#pragma once
// Steps of the acid pass kept in files of their own.
#include "nomToken.h"

// Re-reads a word (the lexicon's next reading in its place); a word with no further reading
// keeps no fragment, so that a word the name cannot use never adds atoms to the structure.
LigandNode* nomReRead(Segment& list, LigandNode* node);

// Builds the anhydride named after acid word t on its parent p (the anhydride word, t and the
// acid centres are used up); false when no anhydride word belongs to t or it cannot be formed.
// The groups of the acid's own word are built onto it first, p then being the built parent.
bool nomBuildAnhydride(Segment& list, LigandNode* t, LigandNode*& p, vrSet& centres);
// The first acid of a mixed anhydride becomes the acyloxy half that a later acid word takes;
// true when it did (the acid word and its parent are then deleted).
bool nomBuildMixedAnhydrideHalf(Segment& list, LigandNode* t, LigandNode* p, vrSet& centres);
// The atom of a word built alone that a bare R, S, E or Z written before it names: its open centre,
// or an end of its open double bond; -1 for any other descriptor or when the word has none.
int nomOwnWordTarget(const LigandNode& word, const StereoObj& d);
// Two phosphonic or arsonic units under a count with nothing before it that holds the copies
// ("diphenyldiarsonic acid") become one word of both centres joined by oxygen.
void nomCondenseCountedAcidUnits(Segment& list);
