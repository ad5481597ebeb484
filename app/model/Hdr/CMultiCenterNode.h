#pragma once
// The node of a multi-centre attachment of an atom; its page owns it.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

class ZVAtom;

class CMultiCenterNode {
public:
    virtual ~CMultiCenterNode() = default;
    // The atom of the node.
    virtual ZVAtom* GetAtom() const = 0;
};
