#pragma once
// Charge, radical and lone-pair symbols and polymer brackets belong to atoms and bonds only by
// where they stand. After atoms moved in bulk (clean-up, label expansion and contraction), these
// put them back beside the moved structure, from the attributions and the bracket analysis taken
// before the move.

#include "ZVObjectSet.h"

#include <map>
#include <memory>
#include <vector>

class BracketedGroup;
class ChargeEffects;
class ZVAtom;
class ZVSymbol;

// For each atom, its symbols, each with the index of the label character it belongs to.
using ChargePlacementMap = std::map<ZVAtom*, std::map<ZVSymbol*, short>>;

// Places the charge, radical and lone-pair symbols of the set beside the atoms the effects give
// them to (lone pairs first); a symbol recorded only against a bond or a caption stays.
void CleanupCharges(const ZVObjectSet<ZVSymbol*>& symbols, const ChargeEffects& effects);
// Places each symbol beside its atom; several symbols on an atom with fewer than two bonds are
// spread around it.
void RelocateChargeObjects(const ChargePlacementMap& placements);
// Fits every bracket of the analysis to the structure as it now stands: a repeat bracket is cut
// into one bracket across each bond crossing it, a bracket pair runs along the sides of what it
// encloses.
void RelocateBrackets(const std::vector<std::shared_ptr<const BracketedGroup>>& analysis);
