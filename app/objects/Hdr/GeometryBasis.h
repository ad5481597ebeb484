#pragma once
// The ordered basis of the 3-D geometry objects and constraints: the objects each is computed
// from, in the order the user gave them. Every change records the basis as it was, so undo puts
// it back; an owner left with fewer members than it needs deletes itself.

#include "Document.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVGeometry.h"
#include "ZvSelection.h"

#include <algorithm>
#include <memory>
#include <vector>

// Undo label of a basis change and of a derived object's deletion.
inline constexpr std::int32_t kUndoLabelBasis = 207;

// What the commands, dialogs and undo steps ask of an ordered basis beyond the model's view.
class OrderedBasis {
public:
    virtual ~OrderedBasis() = default;
    // Appends each object the owner takes and does not hold yet (an empty basis takes the list
    // as given).
    virtual void AddBasisObjects(const std::vector<ZVObject*>& objects) = 0;
    // Records a step even when none of the objects is a member.
    virtual void RemoveBasisObjects(const std::vector<ZVObject*>& objects) = 0;
    // The objects the owner takes, in the given order, duplicates kept; never deletes the owner.
    virtual void ReplaceBasisObjects(const std::vector<ZVObject*>& objects) = 0;
    // Every member is in the selection (true for an empty basis).
    virtual bool BasisWithin(const ZvSelection& selection) const = 0;
    // Within the selection, and as many members as the selection has objects the owner takes.
    virtual bool EqualBasis(const ZvSelection& selection) const = 0;
    // A step that puts back the basis of this moment; the caller owns it.
    virtual std::unique_ptr<UndoCommand> UndoBasisObject() = 0;
};

// The ordered basis of a geometry object or constraint, or null for any other object.
OrderedBasis* BasisOf(ZVObject* object);

// Puts an ordered basis back to the members it had when the step was made.
class UndoBasisVectorObj : public UndoCommand {
public:
    UndoBasisVectorObj(ZVObject* owner, OrderedBasis* basis, std::vector<ZVObject*> members)
        : UndoCommand(DocumentOf(owner), kUndoLabelBasis)
        , m_basis(basis)
        , m_members(std::move(members))
    {
    }
    void Perform() override
    {
        if (m_basis == nullptr)
            return;
        m_basis->ReplaceBasisObjects(m_members);
        m_basis = nullptr;
    }

private:
    OrderedBasis* m_basis;
    std::vector<ZVObject*> m_members;
};

// The basis operations over a model class derived from ZVBasisVector and ZVObject.
template <class Base>
class BasisListOf : public Base, public OrderedBasis {
public:
    using Base::Base;

    const std::vector<ZVObject*>& GetBasisObjects() const override { return m_basis; }
    // Never the owner itself.
    bool CanAddBasisObject(const ZVObject* object) const override
    {
        return object != nullptr && object != static_cast<const ZVObject*>(this);
    }

    void AddBasisObject(ZVObject* object) override
    {
        if (!this->CanAddBasisObject(object) || Holds(object))
            return;
        SetUndo();
        m_basis.push_back(object);
    }
    void RemoveBasisObject(ZVObject* object) override
    {
        const auto found = std::find(m_basis.begin(), m_basis.end(), object);
        if (found == m_basis.end())
            return;
        SetUndo();
        m_basis.erase(std::find(m_basis.begin(), m_basis.end(), object));
        DeleteIfBasisTooSmall();
    }
    void AddBasisObjects(const std::vector<ZVObject*>& objects) override
    {
        if (m_basis.empty()) {
            ReplaceBasisObjects(objects);
            return;
        }
        SetUndo();
        for (ZVObject* object : objects)
            if (this->CanAddBasisObject(object) && !Holds(object))
                m_basis.push_back(object);
    }
    void RemoveBasisObjects(const std::vector<ZVObject*>& objects) override
    {
        SetUndo();
        for (ZVObject* object : objects)
            if (const auto found = std::find(m_basis.begin(), m_basis.end(), object); found != m_basis.end())
                m_basis.erase(found);
        DeleteIfBasisTooSmall();
    }
    void ReplaceBasisObjects(const std::vector<ZVObject*>& objects) override
    {
        SetUndo();
        m_basis.clear();
        for (ZVObject* object : objects)
            if (this->CanAddBasisObject(object))
                m_basis.push_back(object);
        this->Invalidate();
    }
    bool BasisWithin(const ZvSelection& selection) const override
    {
        return std::all_of(m_basis.begin(), m_basis.end(), [&](ZVObject* o) { return selection.Contains(o); });
    }
    bool EqualBasis(const ZvSelection& selection) const override
    {
        if (!BasisWithin(selection))
            return false;
        const auto& objects = selection.GetObjects();
        const auto addable =
            std::count_if(objects.begin(), objects.end(), [this](ZVObject* o) { return this->CanAddBasisObject(o); });
        return static_cast<std::size_t>(addable) == m_basis.size();
    }
    std::unique_ptr<UndoCommand> UndoBasisObject() override
    {
        return std::make_unique<UndoBasisVectorObj>(this, this, m_basis);
    }

    bool HasMinimumBasis() const { return static_cast<int>(m_basis.size()) >= this->MinBasisObjects(); }

    // The owner goes (with undo) once it holds fewer members than it needs.
    void DeleteIfBasisTooSmall()
    {
        if (!HasMinimumBasis())
            this->Delete();
    }

protected:
    // Records the basis as it is now, before a change.
    void SetUndo()
    {
        if (this->IsUndoDisabled())
            return;
        this->UndoByObject(UndoBasisObject());
    }

private:
    bool Holds(const ZVObject* object) const
    {
        return std::find(m_basis.begin(), m_basis.end(), object) != m_basis.end();
    }

    std::vector<ZVObject*> m_basis;
};

// The step that puts a deleted geometry object or constraint back on its page.
class UndoDeleteDerived final : public UndoDeleteWholeObject {
public:
    explicit UndoDeleteDerived(ZVObject* object)
        : UndoDeleteWholeObject(object, kUndoLabelBasis)
    {
    }

private:
    void PutOnPage(Page& page, ZVObject* object) const override
    {
        if (auto* geometry = dynamic_cast<ZVGeometry*>(object))
            page.InsertObject(geometry);
        else if (auto* constraint = dynamic_cast<ZVConstraint*>(object))
            page.InsertObject(constraint);
    }
};

// Deletes a geometry object or constraint: the undo step holds it from then on; without undo it
// is destroyed at once. `redraw` says whether its basis was complete (its area is then redrawn).
inline void DeleteDerived(ZVObject* object, bool redraw)
{
    if (object == nullptr || object->IsDeleted())
        return;
    const bool keep = !object->IsUndoDisabled();
    if (keep)
        object->UndoByObject(std::make_unique<UndoDeleteDerived>(object));
    object->ModifiedBounds();
    Page* page = object->GetPage();
    if (page != nullptr && redraw)
        page->InvalWindow(object->GetBounds());
    object->Invalidate();
    // Marked first: the page's pass over the other derived objects may reach this one again.
    object->SetDeleted(true);
    if (page != nullptr)
        page->RemoveObject(object);
    if (!keep)
        delete object;
}

// Takes a derived object out of its page's list of its kind and stops it being the hot-key object.
template <class List, class T>
void RemoveDerivedFromPage(Page* page, List& list, T* object)
{
    list.erase(std::remove(list.begin(), list.end(), object), list.end());
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == object)
        document->SetHotKeyObject(nullptr);
}
