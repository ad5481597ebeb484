/*
 * Gathers the atoms and bonds reachable from a set of starting atoms, walking bond by bond with a
 * queue and stopping at the barrier atoms.
 */
#include "StructureSets.h"

#include "ZVAtom.h"
#include "ZVBond.h"

#include <deque>

ZVObjectSet<ZVObject*> StructureAvoiding(const ZVObjectSet<const ZVAtom*>& start,
                                         const ZVObjectSet<const ZVAtom*>& barrier)
{
    ZVObjectSet<ZVObject*> structure;
    std::deque<ZVAtom*> waiting;
    for (const ZVAtom* atom : start)
        waiting.push_back(const_cast<ZVAtom*>(atom));
    while (!waiting.empty()) {
        ZVAtom* atom = waiting.front();
        waiting.pop_front();
        // A failed insertion means the atom was already visited; this ends the walk in rings.
        if (atom == nullptr || barrier.count(atom) != 0 || !structure.insert(atom).second)
            continue;
        for (ZVBond* bond : atom->GetBonds()) {
            ZVAtom* other = bond->OtherAtom(atom);
            // Bonds leading to the barrier are left out as well.
            if (other != nullptr && barrier.count(other) != 0)
                continue;
            structure.insert(bond);
            waiting.push_back(other);
        }
    }
    return structure;
}
