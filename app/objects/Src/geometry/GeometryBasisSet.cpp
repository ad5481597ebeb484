// The unordered basis and its undo step.

#include "GeometryBasisSet.h"

#include "Page.h"
#include "ZVChemicalProperty.h"
#include "ZVText.h"
#include "ZvSelection.h"

#include <algorithm>

namespace {

// Yields null when the basis or its parent is missing, so an undo step can be built for a basis
// that belongs to no object.
Document* DocumentOfParent(const ZVBasisSet* basis)
{
    return basis != nullptr && basis->GetParentObj() != nullptr ? DocumentOf(basis->GetParentObj()) : nullptr;
}

}  // namespace

// Holds its own copy of the members, so later edits to the basis leave the step unchanged.
UndoBasisSetObj::UndoBasisSetObj(ZVBasisSet* basis, ZVObjectSet<ZVObject*> members)
    : UndoCommand(DocumentOfParent(basis), kUndoLabelBasis)
    , m_basis(basis)
    , m_members(std::move(members))
{
}

void UndoBasisSetObj::Perform()
{
    if (m_basis == nullptr)
        return;
    // ReplaceBasisObjects calls SetUndo before it changes anything, so performing this step
    // records the members it overwrites, which makes the reverse step.
    m_basis->ReplaceBasisObjects(m_members);
    // Clearing the pointer makes the step work once; a second Perform returns at the null test.
    m_basis = nullptr;
}

bool ZVBasisSet::UndoAction(std::unique_ptr<UndoCommand> step)
{
    if (m_parent == nullptr || m_parent->IsUndoDisabled())
        return false;
    m_parent->UndoByObject(std::move(step));
    return true;
}

void ZVBasisSet::SetUndo()
{
    if (m_parent == nullptr || m_parent->IsUndoDisabled())
        return;
    UndoAction(UndoBasisObject());
}

std::unique_ptr<UndoCommand> ZVBasisSet::UndoBasisObject()
{
    return std::make_unique<UndoBasisSetObj>(this, m_members);
}

void ZVBasisSet::AddBasisObject(ZVObject* object)
{
    if (!CanAddBasisObject(object) || m_members.count(object) != 0)
        return;
    // The snapshot copies m_members as they stand, so it has to come before the insert.
    SetUndo();
    m_members.insert(object);
}

void ZVBasisSet::RemoveBasisObject(ZVObject* object)
{
    if (m_members.count(object) == 0)
        return;
    SetUndo();
    m_members.erase(object);
    // Comes last because it may delete the parent object.
    DeleteIfBasisTooSmall();
}

void ZVBasisSet::AddBasisObjects(const ZVObjectSet<ZVObject*>& objects)
{
    if (m_members.empty()) {
        ReplaceBasisObjects(objects);
        return;
    }
    SetUndo();
    m_members.Union(objects);
}

void ZVBasisSet::RemoveBasisObjects(const ZVObjectSet<ZVObject*>& objects)
{
    // Collecting the members really present first means that a request matching none of them
    // leaves no undo step and deletes nothing.
    ZVObjectSet<ZVObject*> found;
    for (ZVObject* object : objects)
        if (m_members.count(object) != 0)
            found.insert(object);
    if (found.empty())
        return;
    SetUndo();
    m_members.Subtract(found);
    DeleteIfBasisTooSmall();
}

// Candidates that CanAddBasisObject refuses are dropped silently, so the result may be smaller
// than the argument. The argument must not be m_members itself, which is emptied before the loop.
void ZVBasisSet::ReplaceBasisObjects(const ZVObjectSet<ZVObject*>& objects)
{
    SetUndo();
    m_members.clear();
    for (ZVObject* object : objects)
        if (CanAddBasisObject(object))
            m_members.insert(object);
}

// An empty basis lies within every selection.
bool ZVBasisSet::BasisWithin(const ZvSelection& selection) const
{
    return std::all_of(m_members.begin(), m_members.end(), [&](ZVObject* o) { return selection.Contains(o); });
}

bool ZVBasisSet::EqualBasis(const ZvSelection& selection) const
{
    if (!BasisWithin(selection))
        return false;
    // Selected objects that could not join the basis are ignored, so they do not spoil equality.
    for (ZVObject* object : selection.GetObjects())
        if (m_members.count(object) == 0 && CanAddBasisObject(object))
            return false;
    return true;
}

void ZVBasisSet::DeleteIfBasisTooSmall()
{
    if (static_cast<int>(Size()) >= MinBasisObjects() || m_parent == nullptr)
        return;
    if (auto* text = dynamic_cast<ZVText*>(m_parent); text != nullptr && text->GetPage() != nullptr) {
        auto& properties = text->GetPage()->ChemicalProperties();
        const auto shown = std::find_if(properties.begin(), properties.end(),
                                        [text](const ZVChemicalProperty* p) { return p->GetDisplay() == text; });
        if (shown != properties.end() && !(*shown)->IsActive()) {
            // The text ignores the property's deletion while marked, so it stays as plain text.
            text->SetDeleted(true);
            (*shown)->Delete();
            text->SetDeleted(false);
            return;
        }
    }
    m_parent->Delete();
}
