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

    int GetSubstitutentDepth() const override { return m_depth; }
    bool IsSubstituent() const override { return true; }
    const SNNamedObject* GetParent() const override { return m_parent; }
    const vrMolecule& GetMolecule() const { return SNNamedObject::GetMolecule(); }
    const vrSet& GetAttachmentAtoms() const override { return SNParentSubstituent::GetAttachmentAtoms(); }
    const vrSet& GetParentAttachmentAtoms() const override { return SNParentSubstituent::GetParentAttachmentAtoms(); }
    // Own atoms that are spiro (fusion) atoms of the parent's molecule, within the base chain
    // once there is one.
    const vrSet& GetParentSpiroAtoms() const override;
    const vrSet& GetParentFusionAtoms() const override;
    int GetOrigAtomNumber(const int& atom) const override;
    const vrMolecule& GetOrigMolecule() const override { return m_parent->GetOrigMolecule(); }
    // The parent atom an own attachment atom is bonded to (the lowest such); -1 thrown when
    // none is.
    int GetCorrespondingParentBase(int atom) const;
    // Number translations between the substituent's molecule and its parent's.
    int GetParentAtomNumber(const int& atom) const { return GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]; }
    int GetParentBondNumber(const int& bond) const { return GetSubToMoleculeBonds()[static_cast<size_t>(bond)]; }
    int GetSubAtomNumber(const int& atom) const { return GetMoleculeToSubAtoms()[static_cast<size_t>(atom)]; }
    // The order of the parent bond between the parent atom and the own atom; -1 where there is
    // none or an atom lies outside the parent's molecule.
    int GetBondOrderToParent(int atom, int parentAtom) const;
    // The chain length of the parent's base chain, and its principal group's kind.
    int GetParentChainLength() const { return m_parent->GetNumAtoms(); }
    molecularBaseType GetParentBaseType() const { return m_parent->GetBaseType(); }
    // Names the substituent with the text and no prefix.
    void OverrideName(const std::string& name);
    // The same, alphabetized under the second text.
    void OverrideName(const std::string& name, const std::string& alphabetization);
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
    int GetBaseBondOrder(int atom) const override;
    // Several free valences (a linking group between the units of a multiplicative name).
    bool IsMultivalent() const;
    // All free valences, counted by bond order.
    int GetFreeValenceCount() const;

    void SetTrivialNamesAllowed(const bool& allowed) { m_trivialNamesAllowed = allowed; }
    bool AreTrivialNamesAllowed() const { return m_trivialNamesAllowed; }
    bool IsSubstitutedBenzyl() const { return m_substitutedBenzyl; }
    // The retained prefix of the substituent ("isopropyl", "butyl" after "<i>tert</i>-",
    // "benzyl", "tolyl" ...): the name, a prefix written before it and the text in front of
    // both; false, with the texts untouched, when none applies.
    bool GetTrivialSubstituentName(std::string& substituentName, std::string& namePrefix, std::string& leadingText);

protected:
    bool TakesTrivialNames() const override;
    SNParentHydride* ChooseBaseChain() override;
    void OptimizeLocants() override;
    std::string GetBondingSuffix() override;

private:
    // The free valences of one attachment atom: the orders of its bonds to the parent.
    int FreeValencesAt(int atom) const;
    // The chain of a multivalent group: every attachment atom on it, then the longest.
    SNParentHydride* ChooseMultivalentChain();
    // A one-atom substituent named without a parent chain (halogens); true when it was.
    bool NameOneAtomForm();
    // A group with two free valences by single bonds that has a prefix of its own ("oxy",
    // "sulfanediyl", "sulfonyl", "disulfanediyl", "azanediyl", "carbonyl"); true when it was named so.
    bool NameBivalentLinkForm();
    // A substituent that is one characteristic group (hydroxy, oxo, amino, cyano, formyl,
    // carboxy, nitro) or a chain on an oxygen (methoxy, phenoxy); true when it was named so.
    bool NameGroupForm();
    // The carbamoyl word of a urea carbonyl reached from its nitrogen `from`.
    std::string CarbamoylName(int carbon, int from);

    // A carbon with no charge, label or radical and four bonds in the molecule it came from.
    bool IsPlainCarbon(int atom) const;
    // The atom lies in a benzene ring of plain carbons that is not bonded to another one.
    bool IsAtomInPhenyl(int atom, const vrSet& excluded, int depth) const;
    // "chlorobenzyl" with "4-" in front: the substituted phenyl on the attachment atom named
    // systematically, its "phenyl" turned into the benzyl name of the bond order.
    bool NameSubstitutedBenzyl(int first, int ring, int bondOrder, std::string& name, std::string& leadingText);

    const SNNamedObject* m_parent;
    int m_depth;
    mutable vrSet m_parentSpiroAtoms;
    mutable vrSet m_parentFusionAtoms;
    bool m_oneAtomForm = false;
    // The key a group form is ordered under ("naphthalen-1-yloxy" for "(naphthalen-1-yl)oxy");
    // kept apart from the name caches, which a change of fixed locants empties.
    std::string m_groupFormAlphabetization;
    bool m_trivialNamesAllowed = true;
    // Named as a benzyl whose ring carries groups ("4-hydroxybenzyl"): a substituted prefix,
    // though its own chain has none.
    bool m_substitutedBenzyl = false;
};
