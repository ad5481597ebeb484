#pragma once
// The undo steps that the object operations record: drawing order, visibility, parent, group,
// highlight mark, and the creation of an object. Each is made with the object before the
// change; the document is the object's page's document (none without a page). Steps refer to
// objects, they never own them.

#include "UndoCommand.h"
#include "ZVObject.h"

#include <cstdint>

class ZVBond;
class ZVGroupLikeThing;

// Undo labels of these steps.
inline constexpr std::int32_t kUndoLabelCreateObject = 202;
inline constexpr std::int32_t kUndoLabelDrawingOrder = 203;
inline constexpr std::int32_t kUndoLabelCreateText = 210;
inline constexpr std::int32_t kUndoLabelHighlight = 211;
inline constexpr std::int32_t kUndoLabelParent = 213;
inline constexpr std::int32_t kUndoLabelGroup = 214;
inline constexpr std::int32_t kUndoLabelVisibility = 250;

// Puts back an object's index (and records the present one first).
class UndoObjIndex : public UndoCommand {
public:
    explicit UndoObjIndex(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ObjectIndex m_index;
};

class UndoObjectVisibility : public UndoCommand {
public:
    explicit UndoObjectVisibility(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    bool m_visible;
};

class UndoObjectParent : public UndoCommand {
public:
    explicit UndoObjectParent(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVObject* m_parent;
};

class UndoGroupObject : public UndoCommand {
public:
    explicit UndoGroupObject(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVGroupLikeThing* m_group;
};

class UndoSetHighlighted : public UndoCommand {
public:
    explicit UndoSetHighlighted(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    bool m_highlighted;
};

// The creation of an object: undoing it deletes the object again (whose deletion records the
// step that brings it back). Label 210 for a text, 202 for anything else.
class UndoCreateObject : public UndoCommand {
public:
    explicit UndoCreateObject(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVBond* m_bond;  // the object when it is a bond
};
