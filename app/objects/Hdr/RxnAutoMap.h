#pragma once
// Automatic atom mapping of drawn reaction steps through the chemistry core's mapper, the map
// commands ("mapReactionAtoms" 362, "clearReactionMap" 363) and their enable tests. The maps
// land in the page's reaction atom map (RxnAtomMap.h); the mapper also marks the reaction
// centre on the bonds (their reaction participation). Main thread only.

#include "CommandStash.h"
#include "ZVObjectSet.h"

#include <cstdint>
#include <map>
#include <vector>

class EnableVisitor;
class ZVAtom;
class ZVBond;
class ZVGroupLikeThing;
class ZVObject;
class ZvSelection;

// Bond reaction participation ("RxnParticipation") from a core reaction-centre code: 4 and 5
// are exchanged, codes outside 1..7 give 0 "Unspecified".
std::int8_t ParticipationOfCenterCode(int code);

// How many entries of all steps of a reading name each group.
using RxnGroupCount = std::map<const ZVGroupLikeThing*, int>;

// One side of a step: the selected atoms and bonds of its groups, everything the groups hold,
// and whether no group of it is named twice over the steps.
struct RxnStepSide {
    ZVObjectSet<ZVAtom*> atoms;
    ZVObjectSet<ZVBond*> bonds;
    ZVObjectSet<ZVObject*> objects;
    bool whole = true;
};

// Adds the group entries' contents to the side (see RxnStepSide).
void GetAtomsAndBondsFromGroups(const ZvSelection& selection, const std::vector<ZVObject*>& entries, RxnStepSide& side,
                                const RxnGroupCount& counts);
// Maps the left side onto the right through the core: manual maps are fixed pairs and never
// overwritten, the found pairs become automatic maps and the bonds at the newly mapped atoms take
// their participation (sides whose groups stand in two entries keep theirs). fromTool counts the
// latest manual map as just drawn. Nothing from the core reaches the caller.
void MapTwoGroups(const ZvSelection& selection, bool fromTool, const RxnStepSide& left, const RxnStepSide& right);
// Maps the selection's reaction steps: every step, or with a pair (a just mapped to b by hand)
// the step holding the two, else the two outermost groups that hold them apart.
void MapAdditionalReactionAtoms(const ZvSelection& selection, bool fromTool, ZVAtom* a, ZVAtom* b);

// The commands and their enable tests.
void MapReactionAtoms(const ZvSelection& selection);
void ClearReactionMap(const ZvSelection& selection);
EnableStatus EnableIfReactionMappable(EnableVisitor* visitor);
EnableStatus EnableIfReactionMapSelected(EnableVisitor* visitor);
// Registers both commands (start-up calls it once).
void RegisterReactionMapCommands();
