#pragma once
// The numbering 1, 2, 3 ... of the attachment points of a group (atoms of type 16 whose
// connection kind is 0, 1, 2 or 4), in drawing order, so that each point can show its rank.
// It is rebuilt lazily: any change of a point's kind or place in the drawing order only marks it
// stale.

#include <cstdint>
#include <map>

class ZVAtom;
class ZVGroupLikeThing;
class ZVObject;

class ZvAttachmentOrder {
public:
    ZvAttachmentOrder() = default;
    ZvAttachmentOrder(const ZvAttachmentOrder&) = delete;
    ZvAttachmentOrder& operator=(const ZvAttachmentOrder&) = delete;
    virtual ~ZvAttachmentOrder() = default;

    // Renumbers the group's points when stale.
    void Rebuild(const ZVGroupLikeThing* group) const;
    // The atom's rank from 1, or -1 when it is not numbered (rebuilding from its integral group
    // first when stale).
    int GetOrder(const ZVAtom* atom) const;
    // Marks the numbering stale when the atom is a numbered kind of attachment point.
    void InvalidateRank(const ZVAtom* atom);
    bool IsStale() const { return m_stale; }

private:
    mutable bool m_stale = true;
    mutable std::map<const ZVObject*, std::int16_t> m_ranks;
};
