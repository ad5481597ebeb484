#pragma once
// Substructure queries of the naming engine. A configuration holds a query molecule with the
// markings of its query text, a prepared search with its own time limit, counts that reject
// hopeless targets cheaply and an optional filter callback; a group is a copy made for
// searching that files every accepted hit under the configuration's kind.

#include "sn_basetype.h"
#include "sn_locant.h"

#include "ABAS.h"
#include "vrSearchOptions.h"
#include "vrSet.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class qkTimeout;
class vrMolecule;
class SNQueryGroup;

using SNQueryCallback = void (*)(SNQueryGroup* group);

class SNQueryGroupConfigOpts {
public:
    SNQueryGroupConfigOpts() = default;
    SNQueryGroupConfigOpts(const SNQueryGroupConfigOpts&) = default;
    SNQueryGroupConfigOpts& operator=(const SNQueryGroupConfigOpts&) = default;
    virtual ~SNQueryGroupConfigOpts() = default;

    // The fixed locant of a query atom from its text ("3a": number 3, appendage "a").
    void SetFixedNumbering(int atom, const std::string& locant);

    // Atoms (and bonds, for ignoreStereoBonds) of the query molecule, by their keyword.
    vrSet isNumbered;
    vrSet dontMatch;
    vrSet endpoint;
    vrSet minWeight;
    vrSet substituentBase;
    vrSet notEndpoint;
    vrSet isBaseChain;
    vrSet notSubstituentBase;
    vrSet notRingMember;
    vrSet functionalAttachment;
    vrSet functionalAtom;
    vrSet notFunctionalAttachment;
    vrSet notFusionAtom;
    vrSet ignoreStereoAtoms;
    vrSet ignoreStereoBonds;
    vrSearchOptions searchOptions{false};
    int functionalRoot = -1;
    // Per atom, the allowed charges, each stored as charge + 16.
    std::map<int, vrSet> allowedCharges;
    std::map<int, SNLocant> fixedNumbering;
};

// What the size test of a query asks of a target, counted once for all the queries tried on it:
// rings (counted when first asked), and atoms of each element and bonds of each order (0 for
// any other code).
class SNQueryTarget {
public:
    explicit SNQueryTarget(const vrMolecule& mol);
    const vrMolecule& Molecule() const { return m_mol; }
    int ElementCount(int element) const;
    int BondOrderCount(int order) const;
    // Atoms of elements other than hydrogen: each one a whole-structure match must map.
    int HeavyElementAtomCount() const { return m_heavyElementAtoms; }
    // Rings, ring blocks, the most rings in one block and the longest chain of rings of a block.
    struct Rings {
        int rings = 0;
        int blocks = 0;
        int largestBlock = 0;
        int longestChain = 0;
    };
    const Rings& GetRings() const;

private:
    const vrMolecule& m_mol;
    // Elements 1 to 109 and bond orders 1 to 3, the only ones the queries count.
    std::array<int, 110> m_elements{};
    std::array<int, 4> m_bondOrders{};
    int m_heavyElementAtoms = 0;
    mutable std::optional<Rings> m_rings;
};

// The prepared search of a query, made when a target first gets past the cheap screens: most
// queries of the built-in tables never do in a naming run.
class SNQuerySearch {
public:
    SNQuerySearch(const vrMolecule& query, const vrSearchOptions& options, qkTimeout* timeout);
    ABAS& Get();

private:
    const vrMolecule& m_query;
    const vrSearchOptions m_options;
    qkTimeout* m_timeout;
    std::unique_ptr<ABAS> m_search;
};

class SNQueryGroupConfig : public SNQueryGroupConfigOpts {
public:
    // The query molecule passes to the configuration.
    SNQueryGroupConfig(const SNQueryGroupConfigOpts& options, vrMolecule* query, SNQueryCallback callback,
                       const molecularBaseType& baseType, const char* text, const std::string& callbackName);
    // Without a query: only the callback can produce matches.
    SNQueryGroupConfig(SNQueryCallback callback, const std::string& callbackName);
    SNQueryGroupConfig();
    // Shares the query molecule, the search and the time limit with the original.
    SNQueryGroupConfig(const SNQueryGroupConfig& other);
    SNQueryGroupConfig& operator=(const SNQueryGroupConfig&) = delete;
    ~SNQueryGroupConfig() override;

    // False when the target cannot hold the query; allowLarger false asks for the query's size.
    bool QualifiesForSearch(const vrMolecule& target, bool allowLarger) const;
    bool QualifiesForSearch(const SNQueryTarget& target, bool allowLarger) const;

    const vrMolecule* GetQueryMolecule() const { return m_query.get(); }
    const molecularBaseType& GetBaseType() const { return m_baseType; }
    const std::string& GetQueryText() const { return m_text; }
    const std::string& GetCallbackName() const { return m_callbackName; }
    SNQueryCallback GetCallback() const { return m_callback; }
    int GetHeavyAtomCount() const { return m_heavyAtoms; }
    int GetBondCount() const { return m_bonds; }
    int GetRingCount() const { return QueryRings().rings; }
    int GetRingBlockCount() const { return QueryRings().blocks; }
    int GetLargestRingBlock() const { return QueryRings().largestBlock; }
    int GetLongestRingChain() const { return QueryRings().longestChain; }
    const std::map<int, int>& GetElementCounts() const { return m_elementCounts; }
    const std::map<int, int>& GetBondOrderCounts() const { return m_bondOrderCounts; }
    const vrSet& GetRequiredElements() const { return m_requiredElements; }

protected:
    // Shared between a configuration and its copies; the configuration made from a query text
    // is the owner and outlives them.
    // In this order, so that the search goes before the time limit and the molecule it uses.
    std::shared_ptr<vrMolecule> m_query;
    std::shared_ptr<qkTimeout> m_timeout;
    std::shared_ptr<SNQuerySearch> m_search;

private:
    molecularBaseType m_baseType = baseTypeNone;
    int m_heavyAtoms = 0;
    int m_bonds = 0;
    // The query's rings, counted when a target first gets past the atom and bond counts (most
    // table queries never do) and shared with the copies.
    const SNQueryTarget::Rings& QueryRings() const;
    std::shared_ptr<std::optional<SNQueryTarget::Rings>> m_queryRings =
        std::make_shared<std::optional<SNQueryTarget::Rings>>();
    // For a whole-structure query whose atoms each map one target atom: the most heavy atoms a
    // target it matches can have; -1 for any other query.
    int m_mostTargetAtoms = -1;
    std::map<int, int> m_elementCounts;
    std::map<int, int> m_bondOrderCounts;
    std::string m_text;
    std::string m_callbackName;
    vrSet m_requiredElements;
    SNQueryCallback m_callback = nullptr;
};

class SNQueryMatch {
public:
    SNQueryMatch(const int& firstAtom, const vrSet& atoms, const vrSet& baseChainAtoms,
                 const AbasHitMap::Map& targetToQueryAtoms, const AbasHitMap::Map& queryToTargetAtoms,
                 const AbasHitMap::Map& targetToQueryBonds, const AbasHitMap::Map& queryToTargetBonds);
    SNQueryMatch(const SNQueryMatch&) = default;
    SNQueryMatch& operator=(const SNQueryMatch&) = default;
    virtual ~SNQueryMatch() = default;

    int firstAtom;
    vrSet atoms;
    vrSet baseChainAtoms;
    AbasHitMap::Map targetToQueryAtoms;
    AbasHitMap::Map queryToTargetAtoms;
    AbasHitMap::Map targetToQueryBonds;
    AbasHitMap::Map queryToTargetBonds;
};

using SNGroupMatches = std::map<molecularBaseType, std::vector<SNQueryMatch>>;

class SNQueryGroup : public SNQueryGroupConfig {
public:
    explicit SNQueryGroup(const SNQueryGroupConfig& config);
    ~SNQueryGroup() override = default;

    // Runs the search (and the callback) on the target; true when a match was filed. The two
    // further atom sets are kept for the callbacks.
    bool MatchesQuery(const vrMolecule& target, const vrSet* excluded, const vrSet* atoms1, const int* substituentBase,
                      const vrSet* atoms2);
    // The search's hit callback: screens the hit against the markings and files it.
    static bool ProcessAbasSearchHit(const AbasHitMapPerComponent& hit, void* group);

    // Filters of the ring-fusion parent queries, registered by name with the engine.
    static void GetPhenoxazines(SNQueryGroup* group);
    static void FindPolyaleneGT6(SNQueryGroup* group);
    // These keep the group as it is.
    static void FindPolyalene3or4(SNQueryGroup* group);
    static void FindPolyaceneGT10(SNQueryGroup* group);
    static void FindPolyapheneGT10(SNQueryGroup* group);
    static void FindPolyheliceneGT9(SNQueryGroup* group);
    static void FindPolyphenyleneGT8(SNQueryGroup* group);
    static void FindPolynaphthyleneGT4(SNQueryGroup* group);
    // The most senior rings of a class of heterocycles, filed as heteromonocycle matches; 9999 is
    // no upper bound.
    static void GetHeterocycle(SNQueryGroup* group, int minRingSize, int maxRingSize, int minHeteroatoms,
                               int maxHeteroatoms, const vrSet& requiredElements, const vrSet& forbiddenElements);
    // The heterocycle filters by name, in the order they are registered.
    struct HeterocycleFilter {
        const char* name;
        SNQueryCallback filter;
    };
    static const std::vector<HeterocycleFilter>& HeterocycleFilters();

    const vrMolecule* GetTarget() const { return m_target; }
    SNGroupMatches& GetMatches() { return m_matches; }
    const SNGroupMatches& GetMatches() const { return m_matches; }
    int GetSubstituentBaseAtom() const { return m_substituentBase; }
    const vrSet& GetExcludedAtoms() const { return m_excluded; }
    const vrSet& GetAtomSet1() const { return m_atoms1; }
    const vrSet& GetAtomSet2() const { return m_atoms2; }

private:
    bool Accepts(const AbasHitMap& hit) const;

    const vrMolecule* m_target = nullptr;
    SNGroupMatches m_matches;
    int m_substituentBase = -1;
    vrSet m_atoms1;
    vrSet m_atoms2;
    vrSet m_excluded;
};
