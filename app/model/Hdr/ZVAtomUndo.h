#pragma once
// The undo steps of atoms and bonds: type changes, the atom's and the bond's property sets, and
// moves. Each is made with the object before the change and puts that state back; steps refer to
// objects, they never own them.

#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVColor.h"

#include <cstdint>

// The atom's type and connection kind, put back through SetType.
class UndoChangeAtomType : public UndoCommand {
public:
    explicit UndoChangeAtomType(ZVAtom* atom);
    void Perform() override;

private:
    ZVAtom* m_atom;
    std::int32_t m_type;
    std::int32_t m_connection;
};

// Colour, position, query fields, CIP descriptor and multi-centre node of an atom, as a record
// of its values and a deleted atom's record put them back.
struct SavedAtomValues {
    explicit SavedAtomValues(const ZVAtom& atom);
    // Without undo; the atom is invalidated.
    void RestoreTo(ZVAtom& atom) const;

    ZVColor color;
    ZVObject::Point position;
    ZVAtom::QueryFields query;
    std::int32_t cip;
    CMultiCenterNode* node;
};

class UndoAtomValues : public UndoCommand {
public:
    UndoAtomValues(std::int32_t label, ZVAtom* atom);
    void Perform() override;

protected:
    void Restore();
    ZVAtom* m_atom;

private:
    SavedAtomValues m_values;
};

class UndoAtomProperties : public UndoAtomValues {
public:
    explicit UndoAtomProperties(ZVAtom* atom)
        : UndoAtomValues(kUndoLabelAtomType, atom)
    {
    }
};

// The values and the type, stored back directly (no SetType).
class UndoAtomType : public UndoAtomValues {
public:
    explicit UndoAtomType(ZVAtom* atom);
    void Perform() override;

private:
    std::int32_t m_type;
};

inline constexpr std::int32_t kUndoLabelMove = 203;
inline constexpr std::int32_t kUndoLabelTransferLabel = 204;

// An object's position.
class UndoMoveObject : public UndoCommand {
public:
    explicit UndoMoveObject(ZVObject* object);
    void Perform() override;

private:
    ZVObject* m_object;
    ZVObject::Point m_position;
};

// Colour, type, order, atoms, attachment characters, CIP descriptor, connectivity, topology and
// participation of a bond. Performing puts them back (an end that moved to another atom moves
// back) and records nothing.
class UndoBondValues : public UndoCommand {
public:
    UndoBondValues(std::int32_t label, ZVBond* bond);
    void Perform() override;

protected:
    ZVBond* m_bond;
    Page* m_page;

private:
    ZVColor m_color;
    std::int8_t m_type;
    std::int8_t m_order;
    ZVAtom* m_begin;
    ZVAtom* m_end;
    std::int8_t m_beginChar;
    std::int8_t m_endChar;
    std::int32_t m_cip;
    std::int32_t m_connectivity;
    std::int8_t m_topology;
    std::int8_t m_participation;
};

// The bond's values before a change of its properties: performing records the present ones first
// (so that redo works); nothing when the bond is no longer on its page.
class UndoBondProperties : public UndoBondValues {
public:
    explicit UndoBondProperties(ZVBond* bond)
        : UndoBondValues(kUndoLabelBondProperties, bond)
    {
    }
    void Perform() override;
};

// The bonds a bond crosses: performing crosses it again with those of them still on the page
// (crossings gained since stay).
class UndoChangeCrossings : public UndoCommand {
public:
    explicit UndoChangeCrossings(ZVBond* bond);
    void Perform() override;

private:
    ZVBond* m_bond;
    ZVObjectSet<ZVBond*> m_crossings;
};

// An atom label moved to another atom: performing it moves the label (and the atom type) from
// the source atom to the destination, which becomes lassoed with it when they differ.
class UndoTransferLabel : public UndoCommand {
public:
    UndoTransferLabel(ZVAtom* source, ZVAtom* destination);
    void Perform() override;

private:
    ZVAtom* m_source;
    ZVAtom* m_destination;
};
