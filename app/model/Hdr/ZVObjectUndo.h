#pragma once
// The undo steps that the object operations record: drawing order, visibility, parent, group,
// highlight mark, and the creation of an object. Each is made with the object before the
// change; the document is the object's page's document (none without a page). Steps refer to
// objects, they never own them.

#include "UndoCommand.h"
#include "ZVObject.h"

#include <cstdint>
#include <map>
#include <string>

class ZVAtom;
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
inline constexpr std::int32_t kUndoLabelAtomNumber = 210;  // atom number, residue id, chirality
inline constexpr std::int32_t kUndoLabelDrawSettings = 211;
inline constexpr std::int32_t kUndoLabelColor = 222;
inline constexpr std::int32_t kUndoLabelDrawSetting = 225;
inline constexpr std::int32_t kUndoLabelResidueIDDisplay = 278;
inline constexpr std::int32_t kUndoLabelHiddenObject = 244;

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

// A page object folded into a label's hidden structure: puts it back on its page with the parent
// it had when recorded (recording the step that hides it again).
class UndoRemoveObj : public UndoCommand {
public:
    explicit UndoRemoveObj(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVObject* m_parent;
};

// A hidden object given back to its page: takes it off the page again and gives it the parent it
// had when recorded (recording the step that puts it back).
class UndoAddObj : public UndoCommand {
public:
    explicit UndoAddObj(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVObject* m_parent;
};

// One drawing setting: puts back the value the object showed (its own, or the document's).
// Label 278 for the residue-id display, 225 for any other setting.
class UndoSetDrawSetting : public UndoCommand {
public:
    UndoSetDrawSetting(ZVObject* object, ZVXDatumID id);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVXDatumID m_id;
    ZVVariant m_value;
};

// The whole map of the object's own settings.
class UndoChangeDrawSettings : public UndoCommand {
public:
    explicit UndoChangeDrawSettings(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    std::map<ZVXDatumID, ZVVariant> m_settings;
};

// The object's colour (GetColor), put back with SetColor.
class UndoColorObject : public UndoCommand {
public:
    explicit UndoColorObject(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVColor m_color;
};

// Inverts the atom's chirality again (which records the inverse).
class UndoInvertChirality : public UndoCommand {
public:
    explicit UndoInvertChirality(ZVAtom* atom);
    void Perform() override;

private:
    ZVAtom* m_atom;
};

class UndoSetResidueID : public UndoCommand {
public:
    explicit UndoSetResidueID(ZVAtom* atom);
    void Perform() override;

private:
    ZVAtom* m_atom;
    std::string m_text;
};

class UndoSetAtomNum : public UndoCommand {
public:
    explicit UndoSetAtomNum(ZVAtom* atom);
    void Perform() override;

private:
    ZVAtom* m_atom;
    std::string m_text;
};
