#pragma once
// The two kinds of object that hold other page objects: a group the user makes (which may be
// integral, so that it selects as one object) and a fragment, one connected structure. Members
// stay on the page and draw themselves; the holder keeps the membership, answers for the
// members as a whole (bounds, colour, selection) and cannot be hit, moved or flipped itself.

#include "ZVGroupLikeThing.h"

#include <memory>

template <class Base>
class GroupLikeOf : public Base {
public:
    explicit GroupLikeOf(Page* page)
        : Base(page)
    {
    }
    // Members leave without undo and stay on the page.
    ~GroupLikeOf() override;

    void InsertObject(ZVObject* object) override;
    void RemoveObject(ZVObject* object) override;
    void ClearMembers() override
    {
        m_members.clear();
        m_lassoedMembers.clear();
    }
    void SetObjectLassoed(ZVObject* object, bool lassoed) override;
    void GetAllContainedObjects(ZVObjectSet<ZVObject*>& objects) const override;
    std::size_t GetMemberCount() const override { return m_members.size(); }
    const ZVObjectSet<ZVObject*>& GetMembers() const { return m_members; }

    ZVGroupLikeThing* GetGroup(bool outermost) const override;
    ZVGroupLikeThing* GetIntegralGroup() const override;
    void GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool outermost) const override;
    void SetIntegral(bool integral) override;

    ZVObject::Rect GetBoundsWithoutTags() const override;
    void SetPos(const ZVObject::Point&) override { }
    void Invalidate() const override;
    // Only its own tags draw; the members draw themselves.
    bool WillDraw() const override;
    bool CanFlip() const override { return false; }
    bool CanRotate() const override { return false; }
    void Transform(const qk::MatrixTemplate2D<double>& m) override { this->TransformTags(m); }
    ZVColor GetColor() const override;
    std::set<ZVColor> GetSelectedColorSet() const override;
    void SetColor(const ZVColor& color) override;
    void SetPaletteTool() const override { }
    void ChemistryChanged() override { Base::ChemistryChanged(); }
    void Delete() override;
    void RemoveFromPage() override;
    void AddToPage(Page& page) override;

private:
    bool IsWhollyOrPartlyLassoed() const { return this->IsAnythingLassoed(); }

    ZVObjectSet<ZVObject*> m_members;
    ZVObjectSet<ZVObject*> m_lassoedMembers;
    mutable std::unique_ptr<ZVObject::Rect> m_bounds;
};

class ZVFragmentObject : public GroupLikeOf<ZVFragment> {
public:
    using GroupLikeOf::GroupLikeOf;
    // A fragment with a parent group hands the question to it.
    void GetObjectsInSameGroup(ZVObjectSet<ZVObject*>* objects, bool outermost) const override;
    void Delete() override;
    // A change of members makes the fragmentation state stale.
    void InsertObject(ZVObject* object) override;
    void RemoveObject(ZVObject* object) override;
};

class ZVGroupObject : public GroupLikeOf<ZVGroup> {
public:
    using GroupLikeOf::GroupLikeOf;
};
