/*
 * Holds undo steps for single objects. Each constructor reads the state it will later restore, so
 * a step has to be built before the change it covers. Perform puts that state back through the
 * object's own setters. Where Perform also records the opposite step, it does so before touching
 * the object, because the new step reads the current state in its constructor. UndoRemoveObj and
 * UndoAddObj are a pair: performing one records the other, so undo and redo alternate between
 * them.
 */
#include "ZVObjectUndo.h"

#include "BondDirections.h"
#include "Document.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvServices.h"

UndoObjIndex::UndoObjIndex(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelDrawingOrder)
    , m_object(object)
    , m_index(object->GetIndex())
{
}

void UndoObjIndex::Perform()
{
    // Has to run before SetIndex: the new step reads GetIndex in its constructor, and after the
    // change it would save the restored index instead of the one being left.
    UndoByObject(std::make_unique<UndoObjIndex>(m_object));
    m_object->SetIndex(m_index.Get());
    m_object->Invalidate();
}

UndoObjectVisibility::UndoObjectVisibility(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelVisibility)
    , m_object(object)
    , m_visible(object->IsVisible())
{
}

void UndoObjectVisibility::Perform() { m_object->SetVisible(m_visible); }

UndoObjectParent::UndoObjectParent(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelParent)
    , m_object(object)
    , m_parent(object->GetParent())
{
}

void UndoObjectParent::Perform() { m_object->SetParent(m_parent); }

UndoGroupObject::UndoGroupObject(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelGroup)
    , m_object(object)
    , m_group(object->GetOwnGroup())
{
}

void UndoGroupObject::Perform() { m_object->SetGroupWithUndo(m_group); }

UndoSetHighlighted::UndoSetHighlighted(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelHighlight)
    , m_object(object)
    , m_highlighted(object->IsHighlighted())
{
}

void UndoSetHighlighted::Perform() { m_object->SetHighlighted(m_highlighted); }

// Only the label depends on the cast to ZVText; m_bond stays null for anything that is not a bond,
// which makes Perform skip the chain angle.
UndoCreateObject::UndoCreateObject(ZVObject* object)
    : UndoCommand(DocumentOf(object),
                  dynamic_cast<ZVText*>(object) != nullptr ? kUndoLabelCreateText : kUndoLabelCreateObject)
    , m_object(object)
    , m_bond(dynamic_cast<ZVBond*>(object))
{
}

void UndoCreateObject::Perform()
{
    // A second Perform finds the null pointer set below, and an object deleted by other means is
    // caught by IsDeleted, so Delete runs at most once per step.
    if (m_object == nullptr || m_object->IsDeleted())
        return;
    // A bond sprouted again from the same end then goes to the other side.
    if (m_bond != nullptr)
        InvertChainAngle();
    m_object->Delete();
    m_object = nullptr;
}

// Has to be built while the object still has the parent it should return to, since the parent is
// read here and not at Perform.
UndoRemoveObj::UndoRemoveObj(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelHiddenObject)
    , m_object(object)
    , m_parent(object->GetParent())
{
}

void UndoRemoveObj::Perform()
{
    // An object that is already among the page's objects is left alone, so it cannot be inserted
    // twice and no opposite step is recorded for a change that does not happen.
    Page* page = m_object->GetPage();
    if (page == nullptr || page->GetObjects().count(m_object) != 0)
        return;
    // UndoAddObj saves the parent the object has at this moment, before SetParent below replaces
    // it.
    m_object->UndoByObject(std::make_unique<UndoAddObj>(m_object));
    if (auto* atom = dynamic_cast<ZVAtom*>(m_object))
        page->InsertObject(atom);
    else if (auto* bond = dynamic_cast<ZVBond*>(m_object))
        page->InsertObject(bond);
    else if (auto* text = dynamic_cast<ZVText*>(m_object))
        page->InsertObject(text);
    else
        page->InsertObjectCommon(m_object);
    // Comes after the insertion, so the saved parent is what remains whatever the insertion did to
    // it.
    m_object->SetParent(m_parent);
}

UndoAddObj::UndoAddObj(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelHiddenObject)
    , m_object(object)
    , m_parent(object->GetParent())
{
}

// Takes the object off the page without deleting it: it is still used after RemoveObject, and the
// recorded UndoRemoveObj needs it to put it back.
void UndoAddObj::Perform()
{
    Page* page = m_object->GetPage();
    if (page == nullptr || page->GetObjects().count(m_object) == 0)
        return;
    m_object->UndoByObject(std::make_unique<UndoRemoveObj>(m_object));
    page->RemoveObject(m_object);
    m_object->SetParent(m_parent);
}

// Saves the value of one setting under its id; the id also picks the label, so a change of
// kZVXProp_ShowResidueID gets a label of its own.
UndoSetDrawSetting::UndoSetDrawSetting(ZVObject* object, ZVXDatumID id)
    : UndoCommand(DocumentOf(object), id == kZVXProp_ShowResidueID ? kUndoLabelResidueIDDisplay : kUndoLabelDrawSetting)
    , m_object(object)
    , m_id(id)
    , m_value(object->GetDrawSetting(id))
{
}

void UndoSetDrawSetting::Perform() { m_object->SetDrawSetting(m_id, m_value); }

UndoChangeDrawSettings::UndoChangeDrawSettings(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelDrawSettings)
    , m_object(object)
    , m_settings(object->GetOwnDrawSettings())
{
}

// Restores the object's own settings as a whole, where UndoSetDrawSetting restores a single one.
void UndoChangeDrawSettings::Perform()
{
    m_object->UndoByObject(std::make_unique<UndoChangeDrawSettings>(m_object));
    m_object->SetDrawSettings(m_settings);
}

UndoColorObject::UndoColorObject(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelColor)
    , m_object(object)
    , m_color(object->GetColor())
{
}

void UndoColorObject::Perform()
{
    // SetColor records its own step for the change; a colour that is already back records
    // nothing, so that repeated undo and redo do not pile up empty steps.
    if (m_object->GetColor() == m_color)
        return;
    m_object->UndoByObject(std::make_unique<UndoColorObject>(m_object));
    m_object->SetColor(m_color);
}

// Saves no value: inverting a second time is what brings the first state back.
UndoInvertChirality::UndoInvertChirality(ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), kUndoLabelAtomNumber)
    , m_atom(atom)
{
}

void UndoInvertChirality::Perform() { m_atom->InvertChirality(); }

UndoSetResidueID::UndoSetResidueID(ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), kUndoLabelAtomNumber)
    , m_atom(atom)
    , m_text(atom->GetResidueID())
{
}

void UndoSetResidueID::Perform() { m_atom->SetResidueID(m_text); }

UndoSetAtomNum::UndoSetAtomNum(ZVAtom* atom)
    : UndoCommand(DocumentOf(atom), kUndoLabelAtomNumber)
    , m_atom(atom)
    , m_text(atom->GetAtomNum())
{
}

void UndoSetAtomNum::Perform() { m_atom->SetAtomNum(m_text); }
