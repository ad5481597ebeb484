#pragma once
// vrDelocAtom: a pseudo atom (type 230) standing for a delocalized system over a set of bonds
// of its molecule; its charge is the charge of the whole system. The counters are filled by the
// normalization that builds such systems and are only kept and copied here.

#include "vrAtom.h"
#include "vrSet.h"

class vrDelocAtom : public vrAtom {
public:
    static constexpr int kType = 230;

    vrDelocAtom();
    vrDelocAtom(const vrSet& bonds, int charge, double x, double y);
    vrDelocAtom(const vrDelocAtom& other);
    vrDelocAtom& operator=(const vrDelocAtom& other);
    ~vrDelocAtom() override;

    int ObjType() const override { return 4; }
    vrAtom* Clone() const override;
    bool IsDelocNode() const override { return true; }
    bool IsDummy() const override { return true; }
    bool Validate(vrValidationPacket& packet, int index) override;
    bool MightChangeExternalBondNumbering() const override { return true; }
    // Members mapped to -1 or beyond the map are dropped; the set grows to hold the map's
    // largest value. False for an empty map; else whether the set changed.
    bool OnChangeExternalBondNumbering(const std::vector<int>& oldToNew) override;
    // One line on vrOut.
    virtual void Dump() const;

    const vrSet& GetBonds() const { return m_bonds; }
    vrSet& GetBonds() { return m_bonds; }
    void SetBonds(const vrSet& bonds) { m_bonds = bonds; }
    int GetExternalBondOrderSum() const { return m_externSbo; }
    void SetExternalBondOrderSum(int n) { m_externSbo = n; }
    int GetInternalSingleBonds() const { return m_internSingle; }
    void SetInternalSingleBonds(int n) { m_internSingle = n; }
    int GetInternalDoubleBonds() const { return m_internDouble; }
    void SetInternalDoubleBonds(int n) { m_internDouble = n; }

private:
    vrSet m_bonds;
    int m_externSbo = 0;
    int m_internSingle = 0;
    int m_internDouble = 0;
};
