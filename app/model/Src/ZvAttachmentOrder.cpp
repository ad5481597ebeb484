/*
 * Ranks the attachment points of a group in drawing order and caches the result. GetOrder rebuilds
 * a stale cache from the atom's group, and InvalidateRank makes it stale.
 */
#include "ZvAttachmentOrder.h"

#include "Page.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"

#include <set>

void ZvAttachmentOrder::Rebuild(const ZVGroupLikeThing* group) const
{
    // Without a group the cache stays stale, so the next GetOrder tries again.
    if (!m_stale || group == nullptr)
        return;
    m_ranks.clear();
    ZVObjectSet<ZVObject*> members;
    group->GetAllContainedObjects(members);
    // The point drawn first takes rank 1.
    std::set<const ZVAtom*, ZVless> points;
    for (ZVObject* member : members)
        if (const auto* atom = dynamic_cast<const ZVAtom*>(member); atom != nullptr && atom->IsAttachmentPoint())
            points.insert(atom);
    std::int16_t rank = 0;
    for (const ZVAtom* atom : points) {
        m_ranks[atom] = ++rank;
        // The atom's area is redrawn because its rank may have changed.
        if (Page* page = atom->GetPage())
            page->InvalWindow(atom->GetBoundsWithoutTags());
    }
    m_stale = false;
}

int ZvAttachmentOrder::GetOrder(const ZVAtom* atom) const
{
    if (m_stale && atom != nullptr)
        Rebuild(atom->GetGroup(true));
    const auto found = m_ranks.find(atom);
    // Ranks start at 1; -1 means the atom, or null, has none.
    return found == m_ranks.end() ? -1 : found->second;
}

void ZvAttachmentOrder::InvalidateRank(const ZVAtom* atom)
{
    if (atom == nullptr || !atom->IsAttachmentPoint())
        return;
    m_ranks.clear();
    m_stale = true;
}
