#pragma once
// One perceived characteristic group: its kind and the places it was found (matches), the
// shared syntax object of its kind, and the substituents on its own atoms, found once and owned
// here. The parent hydride holds the principal one through SNPrincipalGroup.

#include "sn_basetype.h"
#include "sn_fixedlocants.h"
#include "sn_locant.h"
#include "sn_parentOwner.h"

#include "vrSet.h"

#include <array>
#include <map>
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
    // The retained word is the parent hydride's with its principal groups and leaves the parent's
    // substituents to be cited as prefixes ("4-hydroxybenzaldehyde"), where it named the whole
    // structure otherwise.
    bool RetainedWordLeavesPrefixes() const { return retainedLeavesPrefixes; }
    // The group's retained name is an amino acid's: it counts as one residue and its
    // substituents take the amino acid's locants.
    // Asked of the syntax once, on first use: most retained names never need the answer.
    bool IsAminoAcid(const SNNamedObject& named) const;
    void SetAminoAcid(bool aminoAcid)
    {
        isAminoAcid = aminoAcid;
        aminoAcidKnown = true;
    }
    // Stereo atoms and bonds whose configuration the retained name already states; their
    // descriptors are left out of the name.
    const vrSet& GetIgnoredStereoAtoms() const { return ignoredStereoAtoms; }
    const vrSet& GetIgnoredStereoBonds() const { return ignoredStereoBonds; }
    void SetIgnoredStereo(const vrSet& atoms, const vrSet& bonds)
    {
        ignoredStereoAtoms = atoms;
        ignoredStereoBonds = bonds;
    }
    // Atoms of other acid groups that the retained name takes in (aspartic, glutamic).
    const vrSet& GetAbsorbedAtoms() const { return absorbedAtoms; }
    void AddAbsorbedAtoms(const vrSet& atoms) { absorbedAtoms += atoms; }
    // The numbering a retained name fixes; the record owns it. Its atom locants seed the
    // group's own locant map.
    const SNFixedLocants* GetFixedLocants() const { return fixedLocants.get(); }
    void SetFixedLocants(std::unique_ptr<SNFixedLocants> locants);
    const SNLocantMap& GetFixedAtomLocants() const { return fixedAtomLocants; }
    // The group's substituents by alphabetization name, then full name, as the prefix builder
    // files them (not owned here).
    using SubstituentsByName = std::map<std::string, std::map<std::string, std::vector<SNNamedObjectSubstituent*>>>;
    const SubstituentsByName& GetSubstituentsByName() const { return substituentsByName; }
    void FileSubstituentByName(const std::string& alphabetization, const std::string& full,
                               SNNamedObjectSubstituent* substituent)
    {
        substituentsByName[alphabetization][full].push_back(substituent);
    }
    // Moves every substituent into the base name: they stay owned here but are cited no more
    // as prefixes.
    void MergeSubstituents();
    const std::vector<std::unique_ptr<SNParentSubstituent>>& GetMergedSubstituents() const
    {
        return mergedSubstituents;
    }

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
    // The ignored stereo atoms and bonds of the substituents' own retained names, in the
    // parent's numbers.
    vrSet GetSubstituentIgnoredStereoAtomsAsParentAtomNumbers() const;
    vrSet GetSubstituentIgnoredStereoBondsAsParentBondNumbers() const;
    // The group's substituents a symmetric name already cites ("triethylamine"); they count no
    // more as the group's own.
    void SetSymmetrySubstituentCount(int count) { symmetrySubstituentCount = count; }

    // The group's word for this named object: the trivial name when one applies, else the
    // form its syntax chooses (suffix, prefix or substituent base). A named object of another
    // kind puts the group's stereo markers and prefix in front; `outsideCoveredAtoms` (when
    // given) collects what a retained name covers outside the named object.
    std::string GetName(const SNNamedObject& named, vrSet* outsideCoveredAtoms = nullptr);
    // The group's substituents as a prefix: locants, multipliers and names, kept in three pieces
    // so that the alphabetization name can drop the leading ones. A substituent the syntax
    // shortens into its own word ("meth" of methoxy) is merged into the base name instead.
    std::string GetNamePrefix(const SNNamedObject& named);
    // The CIP descriptors of the group's first match and of the bonds to its substituents,
    // "(<i>R</i>,<i>E</i>)-"; "" where none is cited.
    std::string GetStereoMarkers(const SNNamedObject& named);
    // The syntax's word for the group, after the stem of a merged substituent.
    std::string GetBaseName(const SNNamedObject& named);
    std::string GetAlphabetizationName(const SNNamedObject& named, vrSet* outsideCoveredAtoms = nullptr);
    // The prefix pieces as the prefix builder left them.
    const std::string& GetPrefixLocants() const { return prefixLocants; }
    const std::string& GetPrefixMultipliers() const { return prefixMultipliers; }
    const std::string& GetPrefixNames() const { return prefixNames; }
    const std::string& GetMergedPrefix() const { return mergedPrefix; }
    const std::string& GetBaseNameStem() const { return baseNameStem; }
    bool IsPrefixDone() const { return prefixDone; }
    // The retained word of the group ("acetic acid"), "" when none applies; an acid-family
    // syntax answers with its numbering and covered atoms: outsideCoveredAtoms (when given)
    // receives the atoms it covers outside the named object, those of other acid groups the
    // word takes in among them.
    std::string GetTrivialName(const SNNamedObject& named, bool useSubstitutedForm, vrSet* outsideCoveredAtoms);
    // The whole-structure name its syntax gives the named object ("triethylamine"), asked over
    // the matches of the parent's duplicate chains too for an oxime; the group's substituents it
    // cites count no more as the group's own. "" when there is none; `handled` tells whether the
    // name cites the stereo descriptors.
    std::string GetSymmetryName(const SNNamedObject& named, bool& handled);

private:
    // Aspartic and glutamic acid with one group principal: the other end's acid word follows.
    std::string WithOtherAcidGroupWords(const SNNamedObject& named, const std::string& trivial,
                                        bool useSubstitutedForm);

public:
    // The locants of substituents on the group: from the group's fixed numbering when a
    // retained name set one, else from the syntax (N-locants, ester letters); the text joins
    // them with ",", the list form appends them. `duplicateParents` asks for locants across
    // the duplicate chains of a multiplied parent.
    std::string GetLocant(const SNNamedObject& named, const std::vector<SNNamedObjectSubstituent*>& located,
                          bool duplicateParents) const;
    void GetLocant(const SNNamedObject& named, const std::vector<SNNamedObjectSubstituent*>& located,
                   std::vector<SNLocant>& out, bool duplicateParents) const;
    // The locant of one parent atom that carries a substituent of the group; the empty locant
    // when none does.
    SNLocant GetAtomLocant(const SNNamedObject& named, int atom) const;
    bool NameBaseGroupAsSubstituent(const SNNamedObject& named) const;

    // SNPrincipalGroup
    int GetNumMatches() const override { return static_cast<int>(matches.size()); }
    vrSet GetMemberAtoms() const override;
    std::vector<vrSet> GetMatches() const override;
    int GetMatchParentAtom(int match) const override;
    bool HasSubstituents() const override;
    bool GroupIsSubstituted(int match) const override;
    // Some substituent is attached at an atom of the match.
    bool GroupIsSubstituted(const SNFunctionalGroupMatch& match) const;
    std::vector<const SNParentSubstituent*> GetSubstituents() const override;
    bool SubstituentNamesOutFront() const override;
    bool IsEster() const override;

private:
    using SubstituentList = std::vector<std::unique_ptr<SNParentSubstituent>>;
    // The substituents, then the merged ones.
    std::array<const SubstituentList*, 2> BothSubstituentLists() const { return {&substituents, &mergedSubstituents}; }
    // The group's own locants of the substituents, counted per locant in locant order.
    std::map<SNLocant, int> CountOwnLocants(const SNNamedObject& named,
                                            const std::vector<SNNamedObjectSubstituent*>& located) const;

    int atomCount = -1;
    int symmetrySubstituentCount = 0;
    mutable int substituentAtomCount = -1;
    int multiplicitySubstituentAtomCount = -1;
    bool prefixDone = false;
    bool hasTrivialName = false;
    bool nameBaseChain = true;
    bool retainedLeavesPrefixes = false;
    mutable bool isAminoAcid = false;
    mutable bool aminoAcidKnown = false;
    std::string name;
    std::string baseName;
    std::string alphabetizationName;
    std::string prefixNames;
    std::string baseNameStem;
    std::string syntaxName;
    std::string stereoMarkers;
    std::string prefixLocants;
    std::string mergedPrefix;
    std::string prefixMultipliers;
    molecularBaseType baseType;
    SNFunctionalGroupMatches matches;
    mutable bool substituentsFound = false;
    vrSet ignoredStereoAtoms;
    vrSet ignoredStereoBonds;
    vrSet absorbedAtoms;
    // Completed by the syntax on first use, hence mutable.
    mutable SNLocantMap fixedAtomLocants;
    mutable std::vector<std::unique_ptr<SNParentSubstituent>> substituents;
    SubstituentsByName substituentsByName;
    std::vector<std::unique_ptr<SNParentSubstituent>> mergedSubstituents;
    const SNFunctionalNameSyntax* syntax = nullptr;
    std::unique_ptr<SNFixedLocants> fixedLocants;
};
