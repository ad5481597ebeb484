#pragma once
// Retained (trivial) names from the built-in table: a query per name with its flags, one
// generator per kind that finds the first table entry matching a molecule, and the
// parent group that turns a matched name into the atom sets the name assembly needs.

#include "sn_fixedlocants.h"
#include "sn_querygroup.h"

#include <memory>
#include <string>
#include <vector>

class vrMolecule;

enum trivialNameType : int {
    acid = 0,
    aminoAcid = 1,
    nitrile = 2,
    amide = 3,
    global = 4,
    globalAromatic = 5,
    globalSubstituted = 6,
    globalAromaticSubstituted = 7,
};

class SNTrivialNameSpec : public SNQueryGroupConfig {
public:
    SNTrivialNameSpec(const SNQueryGroupConfig& query, const std::string& trivialName, const bool& allowSubs,
                      const bool& isFullName, const bool& interpretStereo, const std::string& explicitSubName,
                      const std::string& specificationLine);
    SNTrivialNameSpec(const SNTrivialNameSpec&) = default;
    ~SNTrivialNameSpec() override = default;

    bool interpretStereo;
    // The matched structure may carry atoms beyond the query.
    bool allowSubs;
    bool isFullName;
    // The whole table line; amino-acid names are told from acid stems by its first word.
    std::string specificationLine;
    std::string explicitSubName;
    std::string trivialName;
};

class SNTrivialName : public SNTrivialNameSpec, public SNQueryMatch {
public:
    SNTrivialName(const SNTrivialNameSpec& entry, const SNQueryMatch& match)
        : SNTrivialNameSpec(entry)
        , SNQueryMatch(match)
    {
    }
    ~SNTrivialName() override = default;
};

class SNTrivialNameGenerator {
public:
    virtual ~SNTrivialNameGenerator() = default;

    void Add(const SNQueryGroupConfig& query, const std::string& trivialName, const bool& allowSubs,
             const bool& isFullName, const bool& interpretStereo, const std::string& explicitSubName,
             const std::string& specificationLine);
    // The first entry, in table order, with a match whose attachment atoms fit; null for none.
    // With useFirst, entries that allow substituents search the first molecule.
    std::unique_ptr<SNTrivialName> GetTrivialName(bool useFirst, const vrMolecule& firstMolecule,
                                                  const vrMolecule& secondMolecule, const vrSet& firstAttachments,
                                                  const vrSet& secondAttachments) const;
    const std::vector<SNTrivialNameSpec>& GetEntries() const { return m_entries; }
    void Clear() { m_entries.clear(); }

private:
    std::vector<SNTrivialNameSpec> m_entries;
};

// The matched atoms, stereo the name implies, substituted positions and fixed locants of a
// matched name, each made on first request and kept.
class SNTrivialNameParentGroup {
public:
    explicit SNTrivialNameParentGroup(const SNTrivialName& name);
    virtual ~SNTrivialNameParentGroup() = default;

    const vrSet* GetBaseGroupAtoms();
    const vrSet* GetIgnoredAtomStereo();
    const vrSet* GetIgnoredBondStereo();
    const vrSet* GetSubstitutedPositions();
    // The fixed numbering of the matched parent: the query's numbered atoms and "numberAs"
    // locants through the match's atom map.
    const SNFixedABASLocants* GetLocants();

    std::string explicitSubName;
    std::string trivialName;
    SNTrivialName name;

private:
    // The target atoms (bonds) that the query atoms (bonds) of the set map to.
    vrSet MapQuerySet(const vrSet& query, const AbasHitMap::Map& queryToTarget) const;

    std::unique_ptr<vrSet> baseGroupAtoms;
    std::unique_ptr<vrSet> ignoredAtomStereo;
    std::unique_ptr<vrSet> ignoredBondStereo;
    std::unique_ptr<vrSet> substitutedPositions;
    std::unique_ptr<SNFixedABASLocants> locants;
};
