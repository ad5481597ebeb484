// "ylene" words: the two free valences of a chain stem. As the parent of a whole name the two
// valences close into a double bond ("ethylene", "1,2-dichloroethylene", "propylene"); as a
// divalent group in front of other words the step is not built.
#include "ChemNameException.h"
#include "nomPending.h"

void nomDoYlenes(Segment& list)
{
    for (LigandNode* y = list.first; y; y = y->next) {
        if (y->type != kTypeYlene && y->subtype != kSubYlene)
            continue;
        LigandNode* stem = y->prev;
        const bool parent = !y->next && stem && stem->IsRootLike() && stem->subtype == kSubAlkane &&
            stem->NumAtoms() >= 2 && !stem->HasAttachOut() && stem->multiplier == 1;
        if (!parent)
            nomNotBuilt("Segment::DoYlenes for divalent groups");
        const int bond = stem->FindBond(0, 1);
        if (bond < 0 || stem->BondOrder(bond) != 1)
            nomNotBuilt("Segment::DoYlenes for divalent groups");
        stem->SetBondOrder(bond, 2);
        // From butylene on the stem's double bond could stand at more than one place.
        if (stem->NumAtoms() >= 4)
            stem->arbitraryChoice = true;
        stem->name += y->name;
        list.DeleteNode(y, false);
        return;
    }
}
