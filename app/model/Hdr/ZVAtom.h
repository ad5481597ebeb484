#pragma once
// An atom of a structure.
// Declared here with what the rest of the model asks of it; a later issue of the model builds it.

#include "ZVObject.h"

#include <cstdint>
#include <string>
#include <vector>

class ZVBond;
class ZVText;

class ZVAtom : public ZVObject {
public:
    using ZVObject::ZVObject;

    // Its bonds, in order.
    virtual const std::vector<ZVBond*>& GetBonds() const = 0;
    // The label text, or null.
    virtual ZVText* GetLabel() const = 0;
    // The atom has a non-empty label text.
    virtual bool IsLabeled() const = 0;
    // A biopolymer residue (false without a label text).
    virtual bool IsResidue() const = 0;
    // The atom carries query properties.
    virtual bool UsesProperties() const = 0;
    // 1 plain atom ... 16 external connection point, 17 multi-centre node.
    virtual std::int32_t GetAtomType() const = 0;
    // The exchange format's code: 0 to 4 plain kinds (2 star), 5 to 8 residue kinds.
    virtual std::int32_t GetExternalConnectionType() const = 0;
    // Adds the atoms reachable from this one over bonds (and multi-centre attachments) without
    // entering a barrier atom or crossing a skipped bond.
    virtual void GetAtomsInSameStructure(ZVObjectSet<ZVAtom*>& atoms, const ZVObjectSet<ZVAtom*>& barrier,
                                         const ZVObjectSet<ZVBond*>& skipped) const = 0;
    // The number text and the residue id text; setting either records the old text
    // (UndoSetAtomNum, UndoSetResidueID).
    virtual const std::string& GetAtomNum() const = 0;
    virtual void SetAtomNum(const std::string& text) = 0;
    virtual const std::string& GetResidueID() const = 0;
    virtual void SetResidueID(const std::string& text) = 0;
    // Flips the stereo bonds at the atom, recording an UndoInvertChirality.
    virtual void InvertChirality() = 0;
};
