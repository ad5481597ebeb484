#pragma once
// Fusing coincident atoms of structures: the engine of the Join command and of the template
// tool's insertion.

#include "ZVObjectSet.h"

class ZVGroupLikeThing;
class ZVObject;
class ZvSelection;

// Fuses every atom of the first selection with an atom of the second lying on it (within the
// tolerance, same integral group); true when a fused pair had different label texts.
bool JoinLassoedStructures(const ZvSelection& first, const ZvSelection& second);
// The direct members of a group or structure: the page objects whose own group it is.
ZVObjectSet<ZVObject*> GroupMembers(const ZVGroupLikeThing* group);
