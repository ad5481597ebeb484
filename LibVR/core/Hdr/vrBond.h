#pragma once
// vrBond: one bond of a core molecule: two atom indices, the bond code, the drawn stereo and
// the reaction-centre mark. A directional drawn stereo (Up, Down, WedgeHollow) has its narrow
// end at the first atom; no separate direction is stored.

#include "vrCodes.h"
#include "vrFlags.h"
#include "vrObject.h"
#include <cstddef>

class vrValidationPacket;

class vrBond : public vrObject {
public:
    vrBond() = default;
    vrBond(int atom1, int atom2, vrBondCode code)
        : m_atom1(atom1)
        , m_atom2(atom2)
        , m_code(code)
    {
    }
    vrBond(const vrBond&) = default;
    vrBond& operator=(const vrBond&) = default;
    ~vrBond() override;

    // Bonds and those of every derived class come from a per-thread cache of freed blocks: a
    // molecule makes and frees them by the dozen.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    int ObjType() const override { return 5; }
    virtual vrBond* Clone() const;
    virtual bool IsQuery() const { return false; }
    virtual bool ShouldBeQueryBondType() const { return false; }

    static void Delete(vrBond* bond) { delete bond; }

    // Checks the bond (index -1 outside a molecule) and, in repair mode, patches it; the
    // answer matters only when a problem is left in the packet.
    virtual bool Validate(vrValidationPacket& packet, int index);
    // The checks every kind of bond starts with.
    bool ValidateAllTypes(vrValidationPacket& packet, int index);

    int GetAtom1() const { return m_atom1; }
    int GetAtom2() const { return m_atom2; }
    void SetAtom1(int atom) { m_atom1 = atom; }
    void SetAtom2(int atom) { m_atom2 = atom; }
    vrBondCode GetCode() const { return m_code; }
    void SetCode(vrBondCode code) { m_code = code; }
    vrGStereoCode GetGStereo() const { return m_gStereo; }
    // Stores the code; with a directional code and a narrow-end atom that is the second atom,
    // the two atoms are exchanged so that the narrow end comes first.
    vrBond& SetGStereo(vrGStereoCode code, int narrowEnd = -1);
    vrRxnCenterMark GetRxnCenter() const { return m_rxnCenter; }
    void SetRxnCenter(vrRxnCenterMark mark) { m_rxnCenter = mark; }
    const vrBondFlags& GetFlags() const { return m_flags; }
    vrBondFlags& GetFlags() { return m_flags; }

    // A query bond, or the code any or list.
    bool IsVariableBond() const;

private:
    int m_atom1 = -1;
    int m_atom2 = -1;
    vrBondCode m_code = 0;
    vrGStereoCode m_gStereo = 0;
    vrRxnCenterMark m_rxnCenter = 0;
    vrBondFlags m_flags;
};
