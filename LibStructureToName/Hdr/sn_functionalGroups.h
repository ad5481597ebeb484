#pragma once
// One perceived characteristic group: its kind and the places it was found (matches), the
// shared syntax object of its kind, and the substituents on its own atoms, found once and owned
// here. The parent hydride holds the principal one through SNPrincipalGroup.

#include "sn_basetype.h"
#include "sn_locant.h"
#include "sn_parentOwner.h"

#include "vrSet.h"

#include <memory>
#include <string>
#include <vector>

class SNFunctionalNameSyntax;
class SNNamedObject;
class SNNamedObjectSubstituent;

// One occurrence of a group: the atom carrying it, the parent atom it hangs on, its atoms.
class SNFunctionalGroupMatch {
public:
    SNFunctionalGroupMatch() = default;
    SNFunctionalGroupMatch(int central, int attachment, const vrSet& atoms)
        : centralAtom(central)
        , attachmentAtom(attachment)
        , memberAtoms(atoms)
    {
    }
    virtual ~SNFunctionalGroupMatch() = default;
    SNFunctionalGroupMatch(const SNFunctionalGroupMatch&) = default;
    SNFunctionalGroupMatch& operator=(const SNFunctionalGroupMatch&) = default;

    bool operator==(const SNFunctionalGroupMatch& other) const
    {
        return centralAtom == other.centralAtom && memberAtoms == other.memberAtoms &&
            attachmentAtom == other.attachmentAtom;
    }

    int centralAtom = -1;
    int attachmentAtom = -1;
    vrSet memberAtoms;
};

using SNFunctionalGroupMatches = std::vector<SNFunctionalGroupMatch>;

class SNFunctionalGroup : public SNPrincipalGroup {
public:
    SNFunctionalGroup(molecularBaseType kind, const SNFunctionalGroupMatches& matches);
    ~SNFunctionalGroup() override;
    SNFunctionalGroup(const SNFunctionalGroup&) = delete;
    SNFunctionalGroup& operator=(const SNFunctionalGroup&) = delete;

    molecularBaseType GetBaseType() const { return baseType; }
    const SNFunctionalGroupMatches& GetFunctionalMatches() const { return matches; }
    const SNFunctionalNameSyntax* GetSyntax() const { return syntax; }
    bool HasTrivialName() const { return hasTrivialName; }
    bool NameBaseChain() const { return nameBaseChain; }

    // Builds, once, the substituents on the group's own atoms relative to the parent.
    void FindSubstituents(const SNParentHydride& parent) const;
    int GetAtomCount();
    int GetSubstituentAtomCount() const;
    // The atoms of the substituents that bridge two or more parent atoms.
    int GetMultiplicitySubstituentAtomCount();
    // The parent atom belongs to one of the group's substituents.
    bool IsSubstituentAtom(int atom) const;
    // The substituents' atoms and bonds in the parent's numbers.
    vrSet GetSubstituentAtomsAsParentAtomNumbers() const;
    vrSet GetSubstituentBondsAsParentBondNumbers() const;
    // The group's substituents a symmetric name already cites ("triethylamine"); they count no
    // more as the group's own.
    void SetSymmetrySubstituentCount(int count) { symmetrySubstituentCount = count; }

    // The group's word for this named object: the trivial name when one applies, else the
    // form its syntax chooses (suffix, prefix or substituent base).
    std::string GetName(const SNNamedObject& named);
    std::string GetBaseName(const SNNamedObject& named);
    std::string GetAlphabetizationName(const SNNamedObject& named);
    // The retained word of the group ("acetic acid"); "" when none applies.
    std::string GetTrivialName(const SNNamedObject& named);
    // The whole-structure name its syntax gives the named object ("triethylamine"), asked over
    // the matches of the parent's duplicate chains too for an oxime; the group's substituents it
    // cites count no more as the group's own. "" when there is none; `handled` tells whether the
    // name cites the stereo descriptors.
    std::string GetSymmetryName(const SNNamedObject& named, bool& handled);
    SNLocant GetAtomLocant(const SNNamedObject& named, int atom) const;
    bool NameBaseGroupAsSubstituent(const SNNamedObject& named) const;

    // SNPrincipalGroup
    int GetNumMatches() const override { return static_cast<int>(matches.size()); }
    vrSet GetMemberAtoms() const override;
    std::vector<vrSet> GetMatches() const override;
    int GetMatchParentAtom(int match) const override;
    bool HasSubstituents() const override;
    bool GroupIsSubstituted(int match) const override;
    std::vector<const SNParentSubstituent*> GetSubstituents() const override;
    bool SubstituentNamesOutFront() const override;
    bool IsEster() const override;

private:
    int atomCount = -1;
    int symmetrySubstituentCount = 0;
    int multiplicitySubstituentAtomCount = -1;
    bool hasTrivialName = false;
    bool nameBaseChain = true;
    std::string name;
    std::string baseName;
    std::string alphabetizationName;
    std::string syntaxName;
    molecularBaseType baseType;
    SNFunctionalGroupMatches matches;
    mutable bool substituentsFound = false;
    mutable std::vector<std::unique_ptr<SNParentSubstituent>> substituents;
    const SNFunctionalNameSyntax* syntax = nullptr;
};
