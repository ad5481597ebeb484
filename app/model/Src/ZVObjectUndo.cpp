#include "ZVObjectUndo.h"

#include "Document.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvServices.h"

UndoObjIndex::UndoObjIndex(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelDrawingOrder), m_object(object), m_index(object->GetIndex())
{
}

void UndoObjIndex::Perform()
{
    UndoByObject(std::make_unique<UndoObjIndex>(m_object));
    m_object->SetIndex(m_index.Get());
    m_object->Invalidate();
}

UndoObjectVisibility::UndoObjectVisibility(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelVisibility), m_object(object), m_visible(object->IsVisible())
{
}

void UndoObjectVisibility::Perform()
{
    m_object->SetVisible(m_visible);
}

UndoObjectParent::UndoObjectParent(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelParent), m_object(object), m_parent(object->GetParent())
{
}

void UndoObjectParent::Perform()
{
    m_object->SetParent(m_parent);
}

UndoGroupObject::UndoGroupObject(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelGroup), m_object(object), m_group(object->GetOwnGroup())
{
}

void UndoGroupObject::Perform()
{
    m_object->SetGroupWithUndo(m_group);
}

UndoSetHighlighted::UndoSetHighlighted(ZVObject* object)
    : UndoCommand(DocumentOf(object), kUndoLabelHighlight), m_object(object), m_highlighted(object->IsHighlighted())
{
}

void UndoSetHighlighted::Perform()
{
    m_object->SetHighlighted(m_highlighted);
}

UndoCreateObject::UndoCreateObject(ZVObject* object)
    : UndoCommand(DocumentOf(object),
                  dynamic_cast<ZVText*>(object) != nullptr ? kUndoLabelCreateText : kUndoLabelCreateObject),
      m_object(object), m_bond(dynamic_cast<ZVBond*>(object))
{
}

void UndoCreateObject::Perform()
{
    if (m_object == nullptr || m_object->IsDeleted())
        return;
    if (m_bond != nullptr)
        throw NotBuilt("UndoCreateObject::Perform of a bond (InvertChainAngle)");
    m_object->Delete();
    m_object = nullptr;
}
