#pragma once
// vrVarAttachAtom: a pseudo atom (type 233) at the outer end of a bond that may go to any one of
// several atoms of its molecule (the alternatives).

#include "vrAtom.h"
#include "vrSet.h"

class vrVarAttachAtom : public vrAtom {
public:
    static constexpr int kType = 233;

    vrVarAttachAtom();
    vrVarAttachAtom(const vrVarAttachAtom& other);
    vrVarAttachAtom& operator=(const vrVarAttachAtom& other);
    ~vrVarAttachAtom() override;

    int ObjType() const override { return 11; }
    vrAtom* Clone() const override;
    bool IsVarAttach() const override { return true; }
    bool IsDummy() const override { return true; }
    bool Validate(vrValidationPacket& packet, int index) override;
    bool MightChangeExternalAtomNumbering() const override { return true; }
    // Members mapped to -1 or beyond the map are dropped.
    bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew) override;
    // Members found in the map with a value other than -1 take it; the others stay.
    bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew) override;
    // The atom, when a member, gives way to the replacement's members.
    bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement) override;

    const vrSet& GetAtoms() const { return m_atoms; }
    vrSet& GetAtoms() { return m_atoms; }
    void SetAtoms(const vrSet& atoms) { m_atoms = atoms; }

private:
    vrSet m_atoms;
};
