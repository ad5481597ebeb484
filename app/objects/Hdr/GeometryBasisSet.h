#pragma once
// The unordered basis of a derived object whose value does not depend on the order of its
// inputs (a live chemical property text, a mass fragment): a set of objects, changed with undo,
// whose parent goes once too few members are left.

#include "GeometryBasis.h"
#include "ZVObjectSet.h"

#include <memory>

class ZVBasisSet {
public:
    explicit ZVBasisSet(ZVObject* parent)
        : m_parent(parent)
    {
    }
    ZVBasisSet(const ZVBasisSet&) = delete;
    ZVBasisSet& operator=(const ZVBasisSet&) = delete;
    virtual ~ZVBasisSet() = default;

    // The fewest members the parent lives with.
    virtual int MinBasisObjects() const { return 1; }
    ZVObject* GetParentObj() const { return m_parent; }
    void SetParentObj(ZVObject* parent) { m_parent = parent; }
    // Deletes the parent (with undo) when it holds fewer members than it needs; a text showing an
    // inactive chemical property loses the property and stays as plain text.
    virtual void DeleteIfBasisTooSmall();
    // Hands a step to the parent's undo; false (and the step freed) without a parent or undo.
    virtual bool UndoAction(std::unique_ptr<UndoCommand> step);
    virtual std::size_t Size() const { return m_members.size(); }
    // Nothing when refused or already a member.
    virtual void AddBasisObject(ZVObject* object);
    // Nothing (and no step) for a non-member.
    virtual void RemoveBasisObject(ZVObject* object);
    virtual bool CanAddBasisObject(const ZVObject* object) const { return object != nullptr; }
    // The members are the selection's objects that the parent takes.
    virtual bool EqualBasis(const ZvSelection& selection) const;
    virtual bool BasisWithin(const ZvSelection& selection) const;
    virtual std::unique_ptr<UndoCommand> UndoBasisObject();
    // An empty basis takes the set as given; else every given object joins.
    virtual void AddBasisObjects(const ZVObjectSet<ZVObject*>& objects);
    // Nothing (and no step) when none of them is a member.
    virtual void RemoveBasisObjects(const ZVObjectSet<ZVObject*>& objects);
    // Never deletes the parent.
    virtual void ReplaceBasisObjects(const ZVObjectSet<ZVObject*>& objects);

    const ZVObjectSet<ZVObject*>& GetBasisObjects() const { return m_members; }

protected:
    // Records the members as they are now, before a change.
    void SetUndo();

private:
    ZVObject* m_parent;
    ZVObjectSet<ZVObject*> m_members;
};

// Puts a set basis back to the members it had when the step was made.
class UndoBasisSetObj : public UndoCommand {
public:
    UndoBasisSetObj(ZVBasisSet* basis, ZVObjectSet<ZVObject*> members);
    void Perform() override;

private:
    ZVBasisSet* m_basis;
    ZVObjectSet<ZVObject*> m_members;
};
