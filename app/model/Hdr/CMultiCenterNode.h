#pragma once
// The node of a multi-centre attachment of an atom; its page owns it.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObjectSet.h"

#include <vector>

class CwPortBase;
class ObjectHighlighterBase;
class ZVAtom;

class CMultiCenterNode {
public:
    virtual ~CMultiCenterNode() = default;
    // The atom of the node.
    virtual ZVAtom* GetAtom() const = 0;
    // The node takes part in its structure.
    virtual bool IsActive() const = 0;
    // Some atom the node attaches to is in the set.
    virtual bool IsInSameMoleculeAs(const ZVObjectSet<ZVAtom*>& atoms) const = 0;
    // Adds the atoms of the structure the node is attached to, stopping at the stop atoms.
    virtual void GetAtomsInAttachedStructure(ZVObjectSet<ZVAtom*>& atoms,
                                             const ZVObjectSet<ZVAtom*>* stopAtoms) const = 0;
    // The node's marker and its hit boxes as hover feedback; the hit boxes' area redrawn.
    virtual void DrawMarker(const ObjectHighlighterBase& highlighter) const = 0;
    // The same marker drawn on a port.
    virtual void DrawMarker(CwPortBase*& port) const = 0;
    virtual void DrawHitBoxes(const ObjectHighlighterBase& highlighter) const = 0;
    virtual void InvalidateHitBoxes() = 0;
    // The atoms the node attaches to, in the node's order.
    virtual std::vector<ZVAtom*> GetAttachedAtoms() const = 0;
    // The attachment is variable (one of the atoms) rather than to all of them.
    virtual bool IsVariable() const = 0;
    // Detaches the atom from the node (nothing when it is not attached).
    virtual void RemoveOneAttachment(ZVAtom* atom) = 0;
    // The node's kind: 0 a multi-attachment (one group bonded to several centres), 1 a variable
    // attachment (a group bonded to one of several positions).
    virtual int GetNodeKind() const = 0;
};
