#pragma once
// A substituent named as a prefix of its parent's name. It is both the parent hydride's view of
// the substituent (its sub-molecule and number maps) and a named object of its own, which picks
// its parent chain through its attachment atom and ends its base name in a bonding suffix.

#include "sn_namedObject.h"

class SNNamedObjectSubstituent : public SNNamedObject, public SNParentSubstituent {
public:
    SNNamedObjectSubstituent(const SNNamedObject* parent, const vrMolecule& subMolecule, const vrSet& attachmentAtoms,
                             const vrSet& parentAttachmentAtoms, std::vector<int> molToSubAtoms,
                             std::vector<int> molToSubBonds, std::vector<int> subToMolAtoms,
                             std::vector<int> subToMolBonds);

    int GetSubstitutentDepth() const override { return m_parent->GetSubstitutentDepth() + 1; }
    bool IsSubstituent() const override { return true; }
    const SNNamedObject* GetParent() const override { return m_parent; }
    const vrMolecule& GetMolecule() const { return SNNamedObject::GetMolecule(); }
    const vrSet& GetAttachmentAtoms() const override { return SNParentSubstituent::GetAttachmentAtoms(); }
    qkTimeout_Base* GetTimeout() const override;

    std::string GetStructureName(bool noIndicatedHydrogen, const vrSetArray* lowLocantAtoms,
                                 const vrSetArray* lowLocantBonds, SNFixedLocants* fixedLocants) override;
    // The parent hydride's questions.
    std::string GetStructureName() const override;
    std::string GetAlphabetizationName() const override;
    bool HasTrivialName() const override { return SNNamedObject::HasTrivialName(); }

    int GetAtomCount() override;
    int GetActualFreeValencesCount() const override { return SNParentSubstituent::GetAttachmentAtoms().Count(); }
    // The order of the bond to the parent at an attachment atom.
    int GetBaseBondOrder(int atom) const;

protected:
    bool TakesTrivialNames() const override;
    SNParentHydride* ChooseBaseChain() override;
    void OptimizeLocants() override;
    std::string GetBondingSuffix() override;

private:
    // A one-atom substituent named without a parent chain (halogens); true when it was.
    bool NameOneAtomForm();

    const SNNamedObject* m_parent;
    bool m_oneAtomForm = false;
};
