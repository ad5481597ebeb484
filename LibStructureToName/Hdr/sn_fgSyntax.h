#pragma once
// The functional name syntax: one rule book per characteristic-group kind that says how the
// group is written (suffix, prefix, substituent base, trivial word), which flags steer parent
// selection, and how several matches of one kind are ranked. The engine caches one object per
// kind, made by GetFunctionalGroupImplementation.

#include "sn_basetype.h"
#include "sn_functionalGroups.h"
#include "sn_locant.h"
#include "sn_querygroup.h"
#include "sn_trivialnames.h"

#include <map>
#include <string>
#include <vector>

class SNNamedObject;
class SNNamedObjectSubstituent;
class vrMolecule;

using SNLocantMatchMap = std::multimap<SNLocant, SNFunctionalGroupMatch>;

class SNFunctionalNameSyntax {
public:
    explicit SNFunctionalNameSyntax(molecularBaseType kind = baseTypeNone)
        : baseType(kind)
    {
    }
    virtual ~SNFunctionalNameSyntax() = default;

    molecularBaseType GetBaseType() const { return baseType; }

    virtual bool IsEster() const { return false; }
    virtual bool IsAcid() const { return false; }
    virtual bool IsIon() const { return false; }
    virtual bool NameBaseChain() const { return true; }
    virtual bool UseMultipliers() const { return true; }
    virtual bool AllowsEmptySet() const { return false; }
    virtual bool PrioritizeBaseChains() const { return true; }
    virtual bool UseHydrogenSubstituents() const { return false; }
    virtual bool SubstituentNamesOutFront() const { return false; }
    virtual bool ExcludeBaseAtomFromChain() const { return false; }
    virtual bool NameBaseGroupAsSubstituent(const SNNamedObject& named) const;
    virtual bool AllowFunctionalAtomChainConnections() const { return false; }
    virtual bool AlwaysUseKisPrefixes(const SNNamedObject&) const { return false; }
    virtual bool UsesBaseChains(const SNNamedObject&, const std::vector<SNQueryMatch>&) const { return true; }
    virtual bool UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const;
    virtual bool UseSpaceSeparator(const SNFunctionalGroupMatches&) const { return false; }
    // 8: no table of retained names applies.
    virtual int GetTrivialNameType() const { return 8; }
    virtual void AlterBaseName(std::string&, const SNNamedObject&, const SNFunctionalGroupMatches&) const { }
    virtual bool AllowedCharge(int element, int charge) const
    {
        (void)element;
        return charge == 0;
    }
    virtual std::string GetSubstituentSeparator() const { return "-"; }
    virtual std::string GetFunctionalNameSeparator() const { return ""; }

    // Chooses among the three forms below for the named object.
    std::string GetName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    virtual std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    virtual std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    virtual std::string GetSubstituentBaseName(const SNNamedObject& named,
                                               const SNFunctionalGroupMatches& matches) const;
    // The retained word of the whole group; the flag is cleared when the word replaces the
    // parent's name. "" when none applies.
    virtual std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& nameBaseChain) const;
    // The retained name is one of an amino acid (alanine, aspartic acid), whose alpha carbon's
    // configuration is written D or L.
    virtual bool IsAminoAcidTrivialName(const SNNamedObject&, const SNFunctionalGroupMatches&) const { return false; }
    // The matches in groups, best group first.
    virtual std::vector<std::vector<SNQueryMatch>> GetRankedMatches(const vrMolecule& mol,
                                                                    const std::vector<SNQueryMatch>& matches) const;

protected:
    molecularBaseType baseType;
};

// Ketones and their chalcogen analogues: "one", "oxo", "thione", "thioxo".
class SNFGKetone : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
};

// Alcohols and their chalcogen analogues: "ol", "hydroxy", "thiol", "mercapto".
class SNFGAlcohol : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
    void AlterBaseName(std::string& name, const SNNamedObject& named,
                       const SNFunctionalGroupMatches& matches) const override;
};

class SNFGAmineOrAmmonium : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool PrioritizeBaseChains() const override { return false; }
    virtual std::string GetParentSuffixSymmetryName() const = 0;
};

// Amines: "amine", "amino".
class SNFGAmine : public SNFGAmineOrAmmonium {
public:
    using SNFGAmineOrAmmonium::SNFGAmineOrAmmonium;
    bool UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const override;
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "amino";
    }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "amine";
    }
    std::string GetParentSuffixSymmetryName() const override { return "amine"; }
};

// Ammonium cations on a parent: "aminium", "ammonio".
class SNFGAmmonium : public SNFGAmineOrAmmonium {
public:
    using SNFGAmineOrAmmonium::SNFGAmineOrAmmonium;
    bool UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const override;
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "ammonio";
    }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "aminium";
    }
    std::string GetParentSuffixSymmetryName() const override { return "ammonium"; }
};

// Charged parents: the charge ending ("ium", "ylium", "ide", "uide") worked out from the charged
// atoms of the parent hydride, not from the group's matches.
class SNFGIon : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool IsIon() const override { return true; }
    bool UseMultipliers() const override { return false; }
    bool AllowsEmptySet() const override { return true; }
    bool UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const override;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const override
    {
        return GetName(named);
    }
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const override
    {
        return GetName(named);
    }
    std::string GetSubstituentBaseName(const SNNamedObject& named, const SNFunctionalGroupMatches&) const override
    {
        return GetName(named);
    }
    bool GetFunctionalLocants(const SNNamedObject& named, std::string& locants) const;
    // The ending; the locants of the first class that cites any go to the locant text, which is
    // otherwise left as it was.
    std::string GetName(const SNNamedObject& named, std::string& locants) const;
    std::string GetName(const SNNamedObject& named) const;

private:
    void AddChargeSuffix(const SNNamedObject& named, std::string& ending, std::string& locants, const vrSet& reference,
                         const vrSet& members, const std::string& suffix) const;
};

// Imines: "imine", "imino".
class SNFGImine : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "imino";
    }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "imine";
    }
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
};

// The acid family: the words of a group built around an acid centre (here the carbon centred
// ones: acids, aldehydes, nitriles) and how they join into suffixes and prefixes.
class SNFGAcid : public SNFunctionalNameSyntax {
public:
    SNFGAcid(molecularBaseType kind, molecularBaseType esterKind)
        : SNFunctionalNameSyntax(kind)
        , esterBaseType(esterKind)
    {
    }
    bool IsEster() const override { return baseType == GetEsterType(); }
    bool IsAcid() const override { return true; }
    bool ExcludeBaseAtomFromChain() const override { return true; }
    bool NameBaseGroupAsSubstituent(const SNNamedObject& named) const override;
    bool UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const override;
    bool UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const override;
    int GetTrivialNameType() const override { return 0; }
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                               bool& nameBaseChain) const override;
    bool IsAminoAcidTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::vector<std::vector<SNQueryMatch>> GetRankedMatches(const vrMolecule& mol,
                                                            const std::vector<SNQueryMatch>& matches) const override;

    molecularBaseType GetEsterType() const { return esterBaseType; }
    // The element stem in front of the ending: "carb" where the centre is not counted in the
    // parent's name.
    virtual std::string GetAnalogPrefix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    // Functional replacement (sn_thioAnalogues.cpp): the infixes of the first match's replaced
    // atoms ("amid", "thio", "chloridothio"; 1173 for a hydrazide chain beside other
    // replacements); whether the group holds replacing atoms, with `mixed` set for more than
    // one chalcogen element; the italic letters of the acidic chalcogens ("<i>S</i>").
    virtual std::string GetAnalogInfix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    virtual bool IsMixedFunctionalAnalog(const vrMolecule& mol, const SNFunctionalGroupMatches& matches,
                                         bool& mixed) const;
    virtual std::string GetAnalogPositions(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    // The locants of substituents on a parent named as an amino acid (sn_peptides.cpp): the
    // element of the atom they sit on ("<i>N</i>"), with the locant of the atom or of its carbon
    // where the element alone does not tell ("<i>N</i><sup>6</sup>"), or a plain locant 1;
    // 1245 for an atom without a locant of its own on no one parent carbon.
    virtual std::string GetAminoAcidLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                           const std::vector<SNNamedObjectSubstituent*>& substituents,
                                           std::map<int, SNLocant>& fixedAtomLocants, bool duplicateParents) const;
    virtual std::string GetMultiplierPrefix(const SNNamedObject&, const SNFunctionalGroupMatches&) const { return ""; }
    virtual std::string GetReplacements(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const
    {
        return GetMultiplierPrefix(named, matches);
    }
    virtual bool ElideTrailingVowel() const { return false; }
    virtual std::string GetTrivialNameSuffix(const SNNamedObject& named, const std::string& stem) const;
    virtual std::string GetSuffixFirstWord(const SNNamedObject& named,
                                           const SNFunctionalGroupMatches& matches) const = 0;
    virtual std::string GetSuffixSecondWord(const SNNamedObject& named,
                                            const SNFunctionalGroupMatches& matches) const = 0;
    virtual std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                               bool& useYl) const;
    virtual std::string GetBaseSubstituentRootName(const SNNamedObject& named,
                                                   const SNFunctionalGroupMatches& matches) const;
    // The stem and ending of the acid from its central atom; returns the ending.
    virtual std::string GetAcidName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                    std::string& stem, std::string& ending) const;

protected:
    // The retained stem of the structure ("acet", "benz"), or "" when none applies.
    // With aminoAcid given, it tells whether the stem is an amino acid's.
    std::string FindTrivialStem(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                bool* aminoAcid = nullptr) const;

    molecularBaseType esterBaseType;
};

class SNFGCarboxylicAcid : public SNFGAcid {
public:
    using SNFGAcid::SNFGAcid;
    std::string GetMultiplierPrefix(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "oxyl";
    }
    std::string GetReplacements(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixSecondWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "acid";
    }
    std::string GetSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const override
    {
        return "carboxy";
    }
};

class SNFGAldehyde : public SNFGAcid {
public:
    using SNFGAcid::SNFGAcid;
    bool ElideTrailingVowel() const override { return true; }
    std::string GetTrivialNameSuffix(const SNNamedObject&, const std::string&) const override { return "aldehyde"; }
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixSecondWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return ""; }
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
    std::string GetBaseSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "oyl";
    }
};

class SNFGCarboxylicNitrile : public SNFGAcid {
public:
    using SNFGAcid::SNFGAcid;
    std::string GetMultiplierPrefix(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "o";
    }
    std::string GetReplacements(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetTrivialNameSuffix(const SNNamedObject&, const std::string&) const override { return "nitrile"; }
    std::string GetSuffixFirstWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "nitrile";
    }
    std::string GetSuffixSecondWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return ""; }
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "cyano";
    }
};

// The syntax object of a kind (the caller owns it); kinds without rules of their own get the
// plain root, whose name forms refuse.
SNFunctionalNameSyntax* GetFunctionalGroupImplementation(molecularBaseType kind);
void DeleteFunctionalGroupImplementation(SNFunctionalNameSyntax* syntax);
