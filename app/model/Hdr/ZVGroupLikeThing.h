#pragma once
// Groups and fragments: objects that hold other objects (a fragment is a connected structure of
// atoms and bonds, a plain group anything else).
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "FragmentationAnalyzer.h"
#include "ZVObject.h"
#include "ZvAttachmentOrder.h"

#include "ZVXGroupOrFragment.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class DerivedAtomBondTable;
class vrMolecule;

class ZVGroupLikeThing : public ZVObject {
public:
    using ZVObject::ZVObject;

    virtual bool IsFragment() const = 0;
    // A group proper (not a fragment).
    virtual bool IsGroup() const = 0;

    // Fixed answers: a group is never hit or selected itself, only its members; it sits at the
    // top-left corner of its members' bounds; its members write themselves.
    Point GetPos() const override;
    bool Near(const Point&) const override { return false; }
    bool IsHitByTool(ToolID, const Point&, bool, bool) const override { return false; }
    void Flip(FlipType, const Point&, bool) override { }
    void Select() override { }
    std::unique_ptr<ZVXObject> WriteZVX(const ZvSelection&, std::int32_t&) const override { return nullptr; }
    // Adds a member; takes one out.
    virtual void InsertObject(ZVObject* object) = 0;
    virtual void RemoveObject(ZVObject* object) = 0;
    // Empties both member sets without touching the members.
    virtual void ClearMembers() = 0;
    // Keeps the group's own lasso set when a member is lassoed or unlassoed.
    virtual void SetObjectLassoed(ZVObject* object, bool lassoed) = 0;
    // Adds every object it holds, descending into nested groups.
    virtual void GetAllContainedObjects(ZVObjectSet<ZVObject*>& objects) const = 0;
    // The number of direct members.
    virtual std::size_t GetMemberCount() const = 0;
    // The numbering of the group's attachment points (stale when the group is made).
    ZvAttachmentOrder& GetAttachmentOrder() const { return m_attachmentOrder; }
    // The group moves and selects as one.
    virtual void SetIntegral(bool integral) { m_integral = integral; }
    bool IsIntegral() const { return m_integral; }
    // The kind of biopolymer held (the exchange format's sequence types, 0 none): only a
    // fragment keeps one.
    virtual void SetSequenceType(std::int32_t) { }
    virtual std::int32_t GetSequenceType() const { return 0; }
    // The chemistry of everything the group holds, built on first request and dropped when it
    // changes: the atom-bond table (labels expanded, aromatic bonds as double bonds, H-dot
    // hydrogens as atoms, attachment points kept) and the core molecule made from it, none when
    // it cannot be made or fails its check (asked again next time).
    const DerivedAtomBondTable& GetDerivedAtomBondTable() const;
    const vrMolecule* GetVrMolecule() const;
    void ChemistryChanged() override;

private:
    mutable ZvAttachmentOrder m_attachmentOrder;
    bool m_integral = false;
    mutable std::shared_ptr<DerivedAtomBondTable> m_atomBondTable;
    mutable std::shared_ptr<vrMolecule> m_coreMolecule;
};

class ZVFragment : public ZVGroupLikeThing {
public:
    using ZVGroupLikeThing::ZVGroupLikeThing;
    bool IsFragment() const override { return true; }
    bool IsGroup() const override { return false; }
    // The mass-fragmentation analyzer; with create, made (through the analysis slot) when there
    // is none, else null then.
    FragmentationAnalyzer* GetFragmentationAnalyzer(bool create);
    // Discards it: the structure changed.
    void InvalidateFragmentationAnalyzer() { m_analyzer.reset(); }
    // The median length of the fragment's bonds (the bond length setting without any).
    double GetMedianBondLength() const;
    void SetSequenceType(std::int32_t type) override { m_sequenceType = type; }
    std::int32_t GetSequenceType() const override { return m_sequenceType; }

private:
    std::unique_ptr<FragmentationAnalyzer> m_analyzer;
    std::int32_t m_sequenceType = 0;
};

class ZVGroup : public ZVGroupLikeThing {
public:
    using ZVGroupLikeThing::ZVGroupLikeThing;
    bool IsFragment() const override { return false; }
    bool IsGroup() const override { return true; }
};
