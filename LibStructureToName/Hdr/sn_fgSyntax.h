#pragma once
// The functional name syntax: one rule book per characteristic-group kind that says how the
// group is written (suffix, prefix, substituent base, trivial word), which flags steer parent
// selection, and how several matches of one kind are ranked. The engine caches one object per
// kind, made by GetFunctionalGroupImplementation.

#include "sn_basetype.h"
#include "sn_fixedlocants.h"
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

// How one acid match ranks among the matches of its kind: the atoms bound to the central atom,
// classified, and the atoms of the central element linked to it through the group (polynuclear
// acids). The acid words build rankers of their own without a query match.
class AcidRanker {
public:
    AcidRanker(const vrMolecule& mol, int central, const vrSet& atoms, const SNQueryMatch* queryMatch, bool extend);

    // The centre can carry a suffix: a carbon or chalcogen with one arm outside the group.
    bool IsSuffix() const;
    // True when this match ranks before the other.
    bool operator<(const AcidRanker& other) const;

    const vrMolecule* molecule;
    int centralAtom;
    const SNQueryMatch* match;
    vrSet matchAtoms;
    int centralElement = 6;
    vrSet linkedCentralAtoms;
    int anionicChalcogens = 0;
    int hydroxyChalcogens = 0;
    int oxoChalcogens = 0;
    int substitutedChalcogens = 0;
    int chalcogenPairs = 0;
    int halogens = 0;
    int halogenWeight = 0;
    int pseudohalides = 0;
    int pseudohalideWeight = 0;
    int aminoNitrogens = 0;
    int hydrazinoNitrogens = 0;
    int nitrileNitrogens = 0;
    int iminoNitrogens = 0;
    int hydrazonoNitrogens = 0;
    int oxygenCount = 0;
    int sulfurCount = 0;
    int seleniumCount = 0;
    int telluriumCount = 0;
    int directCentreLinks = 0;
    int oxygenBridges = 0;
    int sulfurBridges = 0;
    int seleniumBridges = 0;
    int telluriumBridges = 0;
    int peroxyBridges = 0;
    int chalcogenPairBridges = 0;
    int aminoBridges = 0;

private:
    void Classify(const vrMolecule& mol);
    mutable int linkedCount = -1;
};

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
    // The group is a functional replacement analogue (peroxy, thio, imido acids).
    virtual bool IsFunctionalAnalog(const vrMolecule&, const SNFunctionalGroupMatches&) const { return false; }
    virtual bool UseFunctionalLocants(const SNNamedObject& named, const SNLocantMatchMap& locants) const;
    virtual bool UseSpaceSeparator(const SNFunctionalGroupMatches&) const { return false; }
    // 8: no table of retained names applies.
    virtual int GetTrivialNameType() const { return 8; }
    // The locant text the kind cites itself; false (the text untouched) when it cites none.
    virtual bool GetFunctionalLocants(const SNNamedObject&, std::string&) const { return false; }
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
    // The locant text of the substituents on the group's own atoms; "" for kinds that cite none.
    virtual std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                  const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                  std::map<int, SNLocant>& locants, bool duplicates) const;
    // The heteroatom locants of substituents on the group: "<i>N</i>", primed for the group's
    // other nitrogens, superscripted with the parent locant where the group occurs several
    // times (N<sup>1</sup>,N<sup>4</sup>), the central atom's italic symbol for one on it.
    virtual std::string GetNLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                                   const std::vector<const SNNamedObjectSubstituent*>& substituents,
                                   bool duplicates) const;
    // Completes the group's locant map from the fixed numbering of its retained name.
    virtual void GetFixedLocants(const SNNamedObject& named, const SNFunctionalGroup* group,
                                 SNLocantMap& locants) const;
    // The multiplied name of a whole structure of the kind ("propan-2-one oxime"); "" when none.
    virtual std::string GetSymmetryName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const
    {
        return {};
    }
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
    // Hooks to recast a match of a group that is not principal, and to adjust the base group
    // once chosen; no kind needs either, so both leave everything as it is (false: nothing
    // recast).
    virtual bool ReconfigureAsNonPrincipalMatch(const vrMolecule&, const vrSet&, const vrSet&, molecularBaseType&,
                                                SNQueryMatch&) const
    {
        return false;
    }
    virtual void CustomizeBaseGroup(const SNNamedObject*, molecularBaseType&, vrSet&, SNFunctionalGroup&,
                                    std::vector<SNFunctionalGroup>&, std::string&, SNFixedLocants&) const
    {
    }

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

// Alcoholates: "olate", "oxido"; never the base of a substituent.
class SNFGAlcoholate : public SNFGAlcohol {
public:
    using SNFGAlcohol::SNFGAlcohol;
    bool AlwaysUseKisPrefixes(const SNNamedObject&) const override { return true; }
    bool AllowedCharge(int element, int charge) const override;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
};

class SNFGAmineOrAmmonium : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool PrioritizeBaseChains() const override { return false; }
    bool UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const override;
    virtual std::string GetParentSuffixSymmetryName() const = 0;
    // A whole structure of the kind with alike groups on the nitrogen: "triethylamine",
    // "tetramethylammonium", "trimethylamine oxide"; "" for any other. The flag is not written.
    std::string GetSymmetryName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                bool& handled) const override;
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents, std::map<int, SNLocant>&,
                          bool duplicates) const override
    {
        return GetNLocant(named, group, substituents, duplicates);
    }
};

// Amines: "amine", "amino".
class SNFGAmine : public SNFGAmineOrAmmonium {
public:
    using SNFGAmineOrAmmonium::SNFGAmineOrAmmonium;
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "amino";
    }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "amine";
    }
    std::string GetParentSuffixSymmetryName() const override { return "amine"; }
    // The amine as the root of a substituent: "amino", "imino", "nitrilo", "azanediyl" ...
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
};

// Ammonium cations on a parent: "aminium", "ammonio".
class SNFGAmmonium : public SNFGAmineOrAmmonium {
public:
    using SNFGAmineOrAmmonium::SNFGAmineOrAmmonium;
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "ammonio";
    }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "aminium";
    }
    std::string GetParentSuffixSymmetryName() const override { return "ammonium"; }
    bool AllowedCharge(int element, int charge) const override { return element == 7 && charge == 1; }
    // "iminio" on a double bond, else "ammonio".
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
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
    bool GetFunctionalLocants(const SNNamedObject& named, std::string& locants) const override;
    // The ending; the locants of the first class that cites any go to the locant text, which is
    // otherwise left as it was.
    std::string GetName(const SNNamedObject& named, std::string& locants) const;
    std::string GetName(const SNNamedObject& named) const;

private:
    void AddChargeSuffix(const SNNamedObject& named, std::string& ending, std::string& locants, const vrSet& reference,
                         const vrSet& members, const std::string& suffix) const;
};

// The imine family's common base; never made itself.
class SNFGImineOrIminium : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    // Every kind of the family has its own suffix.
    std::string GetParentSuffixName(const SNNamedObject& named,
                                    const SNFunctionalGroupMatches& matches) const override = 0;
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents, std::map<int, SNLocant>&,
                          bool duplicates) const override
    {
        return GetNLocant(named, group, substituents, duplicates);
    }
};

// Imines: "imine", "imino".
class SNFGImine : public SNFGImineOrIminium {
public:
    using SNFGImineOrIminium::SNFGImineOrIminium;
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

// Chalcogen imines (S=N, Se=N): the chalcogen acid's substituent word for the centre alone,
// then "imino", "imine", "iminide" or "iminium".
class SNFGChalcogenImine : public SNFGImine {
public:
    using SNFGImine::SNFGImine;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override;
};

// Imine oxides: "imine oxide" as a separate word, or the oxide word of a one-atom match.
class SNFGImineOxide : public SNFGImineOrIminium {
public:
    using SNFGImineOrIminium::SNFGImineOrIminium;
    bool UseSpaceSeparator(const SNFunctionalGroupMatches& matches) const override;
    bool AllowedCharge(int element, int charge) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
};

// Iminium cations: "iminium", "iminio".
class SNFGIminium : public SNFGImineOrIminium {
public:
    using SNFGImineOrIminium::SNFGImineOrIminium;
    bool AllowedCharge(int element, int charge) const override { return element == 7 && charge == 1; }
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "iminio";
    }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "iminium";
    }
    std::string GetSubstituentBaseName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "iminio";
    }
};

// Hydroxylamines and their cations: named from "hydroxylamine" and "hydroxylammonium" as parents
// of their own, never from the chains they carry.
class SNFGHydroxylAmineOrAmmonium : public SNFGAmine {
public:
    using SNFGAmine::SNFGAmine;
    bool UsesBaseChains(const SNNamedObject&, const std::vector<SNQueryMatch>&) const override { return false; }
    // Named from their own parent word, never as a multiplied amine.
    std::string GetSymmetryName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const override
    {
        return {};
    }
    // The replacing chalcogen's word in front of the parent word ("thiohydroxylamine").
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    // The element of the atom each substituent sits on ("<i>N</i>,<i>O</i>"), primed for the
    // copies of a multiplied parent.
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents,
                          std::map<int, SNLocant>& locants, bool duplicates) const override;
    virtual std::string GetParentSuffixBaseName() const = 0;
};

class SNFGHydroxylAmine : public SNFGHydroxylAmineOrAmmonium {
public:
    using SNFGHydroxylAmineOrAmmonium::SNFGHydroxylAmineOrAmmonium;
    std::string GetParentSuffixBaseName() const override { return "hydroxylamine"; }
};

class SNFGHydroxylAmmonium : public SNFGHydroxylAmineOrAmmonium {
public:
    using SNFGHydroxylAmineOrAmmonium::SNFGHydroxylAmineOrAmmonium;
    std::string GetParentSuffixBaseName() const override { return "hydroxylammonium"; }
};

// Amine oxides: "amine oxide" as a separate word, or the oxide word of a one-atom match.
class SNFGAmineOxide : public SNFGAmineOrAmmonium {
public:
    using SNFGAmineOrAmmonium::SNFGAmineOrAmmonium;
    bool UseSpaceSeparator(const SNFunctionalGroupMatches& matches) const override;
    bool AllowedCharge(int element, int charge) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixSymmetryName() const override { return "amine oxide"; }
};

// Peroxides and hydroperoxides: "hydroperoxide", "hydroperoxy", "peroxy".
class SNFGPeroxide : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const override;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "hydroperoxide";
    }
    std::string GetSubstituentBaseName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "peroxy";
    }
};

// A chalcogen on a heteroatom cited by its class word: "oxide", "sulfide", "oxido".
class SNFGHeteroatomOxide : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool UseSpaceSeparator(const SNFunctionalGroupMatches&) const override { return false; }
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override
    {
        return GetSubstituentName(named, matches);
    }
};

// Phosphoranes and their arsenic, antimony and bismuth analogues: "phosphorane", "phosphoryl",
// "phosphoranyl".
class SNFGPhosphorane : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool UsesBaseChains(const SNNamedObject& named, const std::vector<SNQueryMatch>& matches) const override;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetParentSuffixName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentBaseName(const SNNamedObject& named,
                                       const SNFunctionalGroupMatches& matches) const override
    {
        return GetSubstituentName(named, matches);
    }
};

// Anhydrides: the words of the acids they join, then "anhydride"; no chains run through them.
class SNFGAnhydride : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool UsesBaseChains(const SNNamedObject&, const std::vector<SNQueryMatch>&) const override { return false; }
    // The whole name from the one match, whose atoms are the bridge (one chalcogen, two for a
    // peroxy anhydride): each acid is cut off at the bridge and named alone ("acetic propanoic
    // anhydride", "acetic thioanhydride"). "" where a part does not name as an acid; `handled`
    // is set only when a name is returned. 1196 for several matches or duplicate chains.
    std::string GetSymmetryName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                bool& handled) const override;
};

// Oximes: named by functional class from their aldehyde or ketone.
class SNFGOxime : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    std::string GetSubstituentName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    // A substituent bridging several oxime oxygens: "O,O'".
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents,
                          std::map<int, SNLocant>& locants, bool duplicates) const override;
    // The whole structure's name from its aldehyde or ketone: "propan-2-one O-methyl oxime",
    // "pentane-2,4-dione 2-oxime"; empty for an object of another kind. The flag is not written.
    std::string GetSymmetryName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                bool& handled) const override;
};

// Diazonium cations: "diazonium".
class SNFGDiazonium : public SNFunctionalNameSyntax {
public:
    using SNFunctionalNameSyntax::SNFunctionalNameSyntax;
    bool AlwaysUseKisPrefixes(const SNNamedObject&) const override { return true; }
    bool AllowedCharge(int element, int charge) const override { return element == 7 && charge == 1; }
    std::string GetParentSuffixName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "diazonium";
    }
};

// The acid family: the words of a group built around an acid centre (here the carbon centred
// ones: acids, aldehydes, nitriles) and how they join into suffixes and prefixes.
class SNFGAcid : public SNFunctionalNameSyntax {
public:
    // The atoms of the named object the retained parent leaves, beside the group's own and an
    // ester's words in front.
    static vrSet UncoveredAtoms(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                const vrSet& coveredAtoms);
    // Where a retained parent may leave the parent's substituents to be cited: one acid group
    // on benzene.
    static bool TakesPartlyCoveredParent(const SNNamedObject& named, const SNFunctionalGroupMatches& matches);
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
    // The retained stem of the structure that carries the group ("acet", "glutam", "alanine"),
    // or "" when it has none. Adds the atoms the name covers and the stereo centres it implies;
    // with fixedLocants given, hands out (caller owns) the retained parent's numbering when it
    // numbers any atom. With useSubstitutedForm, entries that allow substituents are matched
    // on the named object's own atoms. Throws -1 when no match belongs to the principal group
    // of the named object's parent or of one of its duplicate chains.
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, vrSet& coveredAtoms,
                               bool& isFullName, int& substituentAtomCount, vrSet& ignoredStereoAtoms,
                               vrSet& ignoredStereoBonds, bool useSubstitutedForm, bool& isAminoAcid,
                               SNFixedLocants** fixedLocants) const;
    // The group's retained word for the named object from the stem above: "acetic acid",
    // "benzoate", "acetonitrile", "benzoyl", "acetyloxy", "alanyl". "" when there is no stem;
    // nameBaseChain and outsideCoveredAtoms are then untouched, else nameBaseChain is false and
    // outsideCoveredAtoms (when given) receives the covered atoms outside the named object and
    // its parent's principal groups.
    virtual std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& nameBaseChain, vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds,
                                       bool useSubstitutedForm, bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                                       SNFixedLocants** fixedLocants) const;
    // The ending of a retained stem in a substituent: "yl", "oyl", "oyloxy", "oylbis(oxy)"; 1178
    // for one attached through another element.
    virtual std::string GetTrivialNameAsSubstituentSuffix(const SNNamedObject& named, const std::string& stem) const;
    bool IsAminoAcidTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::vector<std::vector<SNQueryMatch>> GetRankedMatches(const vrMolecule& mol,
                                                            const std::vector<SNQueryMatch>& matches) const override;
    // Substituents on a nitrogen or on the centre of the acid group take N-locants; "" when
    // the group's atoms tell them apart without one.
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents,
                          std::map<int, SNLocant>& locants, bool duplicates) const override;

    bool AllowedCharge(int element, int charge) const override;

    molecularBaseType GetEsterType() const { return esterBaseType; }
    virtual std::string GetAlkaneRootSuffixSecondWord(const SNNamedObject&, int) const { return ""; }
    virtual bool UseHalogenInfixes() const { return true; }
    virtual bool UsePositionalLocants() const { return true; }
    virtual bool AlwaysHasAnalogPrefix() const { return false; }
    // The element stem in front of the ending: "carb" where the centre is not counted in the
    // parent's name.
    virtual std::string GetAnalogPrefix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    // Functional replacement (sn_thioAnalogues.cpp): the infixes of the first match's replaced
    // atoms ("amid", "thio", "chloridothio"; 1173 for a hydrazide chain beside other
    // replacements); whether the group holds replacing atoms, with `mixed` set for more than
    // one chalcogen element; the italic letters of the acidic chalcogens ("<i>S</i>").
    virtual std::string GetAnalogInfix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    // The first match replaces an atom of its parent acid: a chalcogen other than oxygen or a
    // chalcogen pair outside the bridges, an imino or hydrazono nitrogen, a nitrile nitrogen, or
    // a halogen, pseudohalide, hydrazino or amino arm beside an arm that keeps its chalcogen.
    bool IsFunctionalAnalog(const vrMolecule& mol, const SNFunctionalGroupMatches& matches) const override;
    virtual bool IsMixedFunctionalAnalog(const vrMolecule& mol, const SNFunctionalGroupMatches& matches,
                                         bool& mixed) const;
    virtual std::string GetAnalogPositions(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    // The replacement words of groups given by their locants, appended to the outputs: the
    // multiplier of a lone replacing element ("di" of "dithio") with that element's word, or the
    // words of every replacing element with the letters of the terminal chalcogens ("<i>S</i>").
    virtual void GetAnalogName(const SNNamedObject& named, const SNLocantMatchMap& matches, std::string& multiplier,
                               std::string& replacement, std::string& positions) const;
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
    // The same for one group of a molecule, for the roads that name an acid without a named
    // object of their own (named null: a whole molecule).
    std::string GetAcidNameOf(const vrMolecule& mol, const SNFunctionalGroupMatch& match, const SNNamedObject* named,
                              std::string& stem, std::string& ending) const;

protected:
    // The retained stem of a parent that the word names whole ("acet", "benz"), or "" when none
    // applies. With aminoAcid given, it tells whether the stem is an amino acid's.
    std::string FindTrivialStem(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                bool* aminoAcid = nullptr) const;

    molecularBaseType esterBaseType;

private:
    // One retained-name lookup's working data (sn_fgSyntax.cpp).
    struct TrivialLookup;
    // The stem and its ending as one word: a vowel ending elides the stem's final vowel, a
    // consonant ending is joined by "o".
    static std::string JoinTrivialWord(std::string stem, const std::string& ending, bool aminoAcid,
                                       bool aminoAcidClass);
    // The lookup above; with aminoAcidAldehydes an aldehyde parent may take an amino-acid name.
    std::string LookUpTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                  vrSet& coveredAtoms, bool& isFullName, int& substituentAtomCount,
                                  vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds, bool useSubstitutedForm,
                                  bool& isAminoAcid, SNFixedLocants** fixedLocants, bool aminoAcidAldehydes) const;
    // The retained parent names the whole structure, or it is the parent hydride with its
    // principal groups and leaves the parent's substituents to be cited.
    static bool HoldsRetainedParent(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                    const std::string& stem, const vrSet& coveredAtoms);
    // Threonine and isoleucine name both their centres.
    static bool HoldsRetainedCentres(const SNNamedObject& named, const std::string& stem);
    // Trims an amino acid to the skeleton its retained names describe and sets the lookup's
    // amino-acid flags.
    void AnalyzeAminoAcidForTrivialName(TrivialLookup& work) const;
    // "aspart" or "glutam" for a three- or four-carbon substituent with one amino group and a
    // carboxy end; "" otherwise.
    std::string GetAminoAcidSubstituentStem(const TrivialLookup& work, vrSet& coveredAtoms, bool& isFullName,
                                            bool& isAminoAcid) const;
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
    using SNFGAcid::GetTrivialName;
    // A one-atom formyl substituent takes the acid's substituent word, not a retained one.
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, bool& nameBaseChain,
                               vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds, bool useSubstitutedForm,
                               bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                               SNFixedLocants** fixedLocants) const override;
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
    // A nitrile nitrogen carries nothing.
    std::string GetNLocant(const SNNamedObject&, const SNFunctionalGroup*,
                           const std::vector<const SNNamedObjectSubstituent*>&, bool) const override
    {
        return {};
    }
    std::string GetSuffixFirstWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "nitrile";
    }
    std::string GetSuffixSecondWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return ""; }
    std::string GetSubstituentName(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "cyano";
    }
    using SNFGAcid::GetTrivialName;
    // HCN and its anion: "hydrogen cyanide", "cyanide", "cyano"; other nitriles take the acid's
    // word.
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                               bool& nameBaseChain) const override;
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, bool& nameBaseChain,
                               vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds, bool useSubstitutedForm,
                               bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                               SNFixedLocants** fixedLocants) const override;

private:
    // One nitrile group and nothing but its carbon and nitrogen.
    static bool IsCyanide(const SNNamedObject& named, const SNFunctionalGroupMatches& matches);
    // 1013 for a cyanide carbon of another charge.
    static std::string GetCyanideWord(const SNNamedObject& named, bool& nameBaseChain);
};

// ---- The rest of the acid family: one class per line of descent ----
// Flags and fixed words of each kind; the words that belong to esters, amides, acid halides and
// functional replacement analogues are asked of the classes but not written here, so those
// forms refuse (1170) rather than borrow the acid's word.

class SNFGAminoAcid : public SNFGCarboxylicAcid {
public:
    using SNFGAcid::GetTrivialName;
    using SNFGCarboxylicAcid::SNFGCarboxylicAcid;
    // The amino acid's own locants where the parent's group carries an amino-acid name, the
    // acid's otherwise.
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents,
                          std::map<int, SNLocant>& locants, bool duplicates) const override;
    // The retained word, looked up on the substituted form ("alanyl"), as the root.
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

class SNFGCarboxylicAcidHalide : public SNFGCarboxylicAcid {
public:
    using SNFGCarboxylicAcid::SNFGCarboxylicAcid;
    std::string GetMultiplierPrefix(const SNNamedObject&, const SNFunctionalGroupMatches&) const override
    {
        return "on";
    }
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixSecondWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

class SNFGPseudoHalide : public SNFGCarboxylicAcidHalide {
public:
    using SNFGCarboxylicAcidHalide::SNFGCarboxylicAcidHalide;
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixSecondWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
};

class SNFGHeteroPseudoHalide : public SNFGPseudoHalide {
public:
    using SNFGPseudoHalide::SNFGPseudoHalide;
    int GetTrivialNameType() const override { return 8; }
};

class SNFGCarbonPseudoHalide : public SNFGHeteroPseudoHalide {
public:
    using SNFGHeteroPseudoHalide::SNFGHeteroPseudoHalide;
    bool NameBaseChain() const override { return false; }
};

class SNFGChalcogenAcidHalide : public SNFGCarboxylicAcidHalide {
public:
    using SNFGCarboxylicAcidHalide::SNFGCarboxylicAcidHalide;
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
};

class SNFGHeteroAcidHalide : public SNFGCarboxylicAcidHalide {
public:
    using SNFGCarboxylicAcidHalide::SNFGCarboxylicAcidHalide;
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
};

class SNFGCarbonAcidHalide : public SNFGHeteroAcidHalide {
public:
    using SNFGHeteroAcidHalide::SNFGHeteroAcidHalide;
    bool NameBaseChain() const override { return false; }
    std::string GetReplacements(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;

private:
    // Whether the acid word is carbamic acid's, whose halides take the acyl word ("carbamoyl").
    bool IsCarbamoyl(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
};

class SNFGNitrogenAcidHalide : public SNFGHeteroAcidHalide {
public:
    using SNFGHeteroAcidHalide::SNFGHeteroAcidHalide;
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
};

// Sulfonic, sulfinic, selenonic acids: the stem from the central chalcogen.
class SNFGChalcogenAcid : public SNFGCarboxylicAcid {
public:
    using SNFGCarboxylicAcid::SNFGCarboxylicAcid;
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

// Acids of the other central elements: phosphonic, boronic, nitric, carbonic, perchloric.
class SNFGHeteroAcid : public SNFGCarboxylicAcid {
public:
    using SNFGCarboxylicAcid::SNFGCarboxylicAcid;
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

class SNFGCarbonAcid : public SNFGHeteroAcid {
public:
    using SNFGHeteroAcid::SNFGHeteroAcid;
    bool NameBaseChain() const override { return false; }
};

class SNFGHalogenAcid : public SNFGHeteroAcid {
public:
    using SNFGHeteroAcid::SNFGHeteroAcid;
};

class SNFGNitrogenAcid : public SNFGHeteroAcid {
public:
    using SNFGHeteroAcid::SNFGHeteroAcid;
};

// Esters and acid anions: the alkyl words in front, a space between the words, "ate" and "ite".
class SNFGCarboxylicEster : public SNFGCarboxylicAcid {
public:
    using SNFGCarboxylicAcid::SNFGCarboxylicAcid;
    // The element letters, primes and acid locants that say where each cited ester group sits
    // ("<i>S</i>", "<i>O</i>,<i>O</i>'"); "" when the groups need none (diethyl butanedioate).
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents,
                          std::map<int, SNLocant>& locants, bool duplicates) const override;
    bool SubstituentNamesOutFront() const override { return true; }
    std::string GetSubstituentSeparator() const override { return " "; }
    std::string GetFunctionalNameSeparator() const override { return GetSubstituentSeparator(); }
    std::string GetSuffixSecondWord(const SNNamedObject&, const SNFunctionalGroupMatches&) const override { return ""; }
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

class SNFGCarboxylicAcidAnion : public SNFGCarboxylicEster {
public:
    using SNFGCarboxylicEster::SNFGCarboxylicEster;
    std::string GetSubstituentRootName(const SNNamedObject&, const SNFunctionalGroupMatches&, bool&) const override
    {
        return "carboxylato";
    }
};

class SNFGChalcogenEster : public SNFGCarboxylicEster {
public:
    using SNFGCarboxylicEster::SNFGCarboxylicEster;
    bool UseHydrogenSubstituents() const override { return true; }
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
};

class SNFGChalcogenAcidAnion : public SNFGChalcogenEster {
public:
    using SNFGChalcogenEster::SNFGChalcogenEster;
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

class SNFGHeteroEster : public SNFGCarboxylicEster {
public:
    using SNFGCarboxylicEster::SNFGCarboxylicEster;
    bool UseHydrogenSubstituents() const override { return true; }
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    bool AlwaysUseKisPrefixes(const SNNamedObject&) const override { return true; }
    int GetTrivialNameType() const override { return 8; }
    // "yl" for the phosphorus esters; 1177 for the other kinds.
    std::string GetBaseSubstituentRootName(const SNNamedObject& named,
                                           const SNFunctionalGroupMatches& matches) const override;
};

class SNFGCarbonEster : public SNFGHeteroEster {
public:
    using SNFGHeteroEster::SNFGHeteroEster;
    // Only a mixed chalcogen analogue cites where its groups sit.
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents,
                          std::map<int, SNLocant>& locants, bool duplicates) const override;
    bool NameBaseChain() const override { return false; }
};

class SNFGCarbonAcidAnion : public SNFGCarbonEster {
public:
    using SNFGCarbonEster::SNFGCarbonEster;
};

class SNFGHalogenEster : public SNFGHeteroEster {
public:
    using SNFGHeteroEster::SNFGHeteroEster;
};

class SNFGNitrogenEster : public SNFGHeteroEster {
public:
    using SNFGHeteroEster::SNFGHeteroEster;
};

class SNFGHeteroAcidAnion : public SNFGHeteroEster {
public:
    using SNFGHeteroEster::SNFGHeteroEster;
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
};

class SNFGNitrogenAcidAnion : public SNFGHeteroAcidAnion {
public:
    using SNFGHeteroAcidAnion::SNFGHeteroAcidAnion;
};

// Amides and hydrazides: N-locants in place of positions.
class SNFGAmide : public SNFGAcid {
public:
    using SNFGAcid::SNFGAcid;
    bool UsePositionalLocants() const override { return false; }
    std::string GetLocant(const SNNamedObject& named, const SNFunctionalGroup* group,
                          const std::vector<const SNNamedObjectSubstituent*>& substituents, std::map<int, SNLocant>&,
                          bool duplicates) const override
    {
        return GetNLocant(named, group, substituents, duplicates);
    }
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixSecondWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    // The syllable after a "carb" stem: "ox" (carboxamide, carboximidamide), "o" (carbothioamide,
    // carbohydrazide), or none on other centres.
    std::string GetMultiplierPrefix(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    // That syllable where the centre stands outside the parent's own atoms; else "o" only for an
    // analogue of another element ("phosphonothioic").
    std::string GetReplacements(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    // The acid root with one "am" per terminal amino nitrogen ("carbam", "sulfam"); 1195 for no
    // nitrogen or three on the centre.
    std::string GetSubstituentRootName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                       bool& useYl) const override;
    // "amide", "diamide", "hydrazide": from the arms of the parent's principal group.
    virtual std::string GetClassWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const;
    using SNFGAcid::GetTrivialName;
    // The retained carbon-centred parents (urea, isourea, uronium, guanidine, semicarbazide,
    // formazan, carbazone, carbodiazone, carbonohydrazide); other groups take the acid's word.
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                               bool& nameBaseChain) const override;
    // The same with the parent's fixed numbering; other groups take the acid's group-level word.
    std::string GetTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches, bool& nameBaseChain,
                               vrSet& ignoredStereoAtoms, vrSet& ignoredStereoBonds, bool useSubstitutedForm,
                               bool& isAminoAcid, vrSet* outsideCoveredAtoms,
                               SNFixedLocants** fixedLocants) const override;
    // The retained parents alone, with the parent's fixed numbering as far as the structure
    // decides it handed out through fixedLocants when given (the caller owns it). Where the
    // acid's word takes over, acidWordFollows (when given) is set and "" returned; without it the
    // acid's word is asked here.
    std::string GetAmideTrivialName(const SNNamedObject& named, const SNFunctionalGroupMatches& matches,
                                    bool& nameBaseChain, SNFixedLocants** fixedLocants,
                                    bool* acidWordFollows = nullptr) const;
    bool NameBaseGroupAsSubstituent(const SNNamedObject& named) const override;
    // "amido" on an amide or amidine centre, "hydrazido" on a hydrazide; 1199 for two nitrogens
    // that are not joined.
    std::string GetBaseSubstituentRootName(const SNNamedObject& named,
                                           const SNFunctionalGroupMatches& matches) const override;
    // The ending of a retained stem as a substituent: the analogue infix, then the base root
    // ("acetamido", "thioamido").
    std::string GetTrivialNameAsSubstituentSuffix(const SNNamedObject& named, const std::string& stem) const override;
    // Atoms of these elements are never replaced by an infix.
    virtual vrSet GetNoInfixAtomTypes() const;
};

class SNFGCarbonAmide : public SNFGAmide {
public:
    using SNFGAmide::SNFGAmide;
    bool NameBaseChain() const override { return false; }
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
    std::string GetSuffixFirstWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
    std::string GetSuffixSecondWord(const SNNamedObject& named, const SNFunctionalGroupMatches& matches) const override;
};

class SNFGChalcogenAmide : public SNFGAmide {
public:
    using SNFGAmide::SNFGAmide;
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
};

class SNFGFormazan : public SNFGAmide {
public:
    using SNFGAmide::SNFGAmide;
    bool ExcludeBaseAtomFromChain() const override { return false; }
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    bool UsesBaseChains(const SNNamedObject&, const std::vector<SNQueryMatch>&) const override { return false; }
};

class SNFGHeteroAmide : public SNFGAmide {
public:
    using SNFGAmide::SNFGAmide;
    bool AllowFunctionalAtomChainConnections() const override { return true; }
    int GetTrivialNameType() const override { return 8; }
};

// A multiplied parent's units cited after one plain multiplier share the halide and pseudohalide
// words that end its name: each word then counts the groups of every unit
// ("3,3'-(1,4-phenylene)dipropanoyl dichloride", as "hexanedioyl dichloride"). False where the
// name ends in no such word.
bool SNCountClassWordsForAllUnits(std::string& name, int units);

// The syntax object of a kind (the caller owns it); kinds without rules of their own get the
// plain root, whose name forms refuse.
SNFunctionalNameSyntax* GetFunctionalGroupImplementation(molecularBaseType kind);
void DeleteFunctionalGroupImplementation(SNFunctionalNameSyntax* syntax);
// The kinds of the carbon acid family: carbonic acid and its anions, esters, halides, pseudohalides
// and amides, whose carbon centre is no chain atom.
bool SNIsCarbonAcidKind(molecularBaseType kind);
