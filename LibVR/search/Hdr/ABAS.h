#pragma once
// The atom-by-atom substructure search as the rest of the system sees it: built once for a query
// molecule or reaction and a set of options, then asked any number of times whether a target
// contains the query. Each accepted hit can be handed to a callback as one hit map per query
// component.

#include "vrObject.h"
#include "vrSearchOptions.h"
#include "vrSet.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

class ABASI;
class qkTimeout_Base;
class Target_Common;
class vrMoleculeOrReaction;

class AbasHitMap {
public:
    // One direction of a mapping: per source atom (or bond) the mapped index or -1.
    struct Map {
        Map() = default;
        Map(int size, int fill)
            : m_map(static_cast<size_t>(size > 0 ? size : 0), fill)
        {
        }
        std::vector<int> m_map;
        // Query atoms standing for a group of target atoms (link nodes): atoms and bonds covered.
        std::map<int, std::pair<vrSet, vrSet>> m_lumps;
    };

    AbasHitMap() = default;

    const vrSet& GetInvolvedAtoms_T() const;
    const Map& GetAtomMap_T_to_Q() const;
    const Map& GetBondMap_T_to_Q() const;
    void AddLump(int queryAtom, const vrSet& targetAtoms, const vrSet& targetBonds);
    // Empties every map and the derived ones, keeping their storage for the next hit.
    void Reset();

    Map m_qToTAtoms;
    Map m_qToTBonds;
    mutable Map m_tToQAtoms;  // built on first request
    mutable Map m_tToQBonds;  // built on first request
    mutable vrSet m_involvedAtomsT;  // built on first request
    vrSet m_involvedBondsT;
    int m_numAtomsT = 0;
    int m_numBondsT = 0;
};

// The hit maps of one hit, one per query component.
class AbasHitMapPerComponent {
public:
    using const_iterator = std::vector<AbasHitMap>::const_iterator;
    AbasHitMapPerComponent(const_iterator begin, const_iterator end)
        : m_begin(begin)
        , m_end(end)
    {
    }
    const_iterator begin() const { return m_begin; }
    const_iterator end() const { return m_end; }
    size_t size() const { return static_cast<size_t>(m_end - m_begin); }
    bool empty() const { return m_begin == m_end; }
    const AbasHitMap& operator[](size_t k) const { return *(m_begin + static_cast<std::ptrdiff_t>(k)); }
    // Union of the involved target atoms of all components.
    vrSet GetInvolvedAtoms_T() const;

private:
    const_iterator m_begin;
    const_iterator m_end;
};

// Per accepted hit; true continues the search, false ends it.
using AbasHitCallback = bool (*)(const AbasHitMapPerComponent& hit, void* userData);

class ABASBase : public vrObject {
public:
    // Takes ownership of the target holder. Throws error 2167 for a non-single plain bond at a
    // link node. A version of 0 means the current data version.
    ABASBase(const vrMoleculeOrReaction& query, bool useInPlace, const vrSearchOptions& options, Target_Common* target,
             unsigned short version, qkTimeout_Base* timeout, bool allowSymmetryPruning);
    ~ABASBase() override;
    ABASBase(const ABASBase&) = delete;
    ABASBase& operator=(const ABASBase&) = delete;

    // One search of the query in the target. True only when the search ended at a hit accepted
    // without callback, when the first query component is empty, or for a query reaction without
    // components when the target is a reaction; with a callback the caller counts hits itself.
    bool ssMatches(const vrMoleculeOrReaction& target, AbasHitCallback callback, void* userData,
                   const vrSet* targetAtoms = nullptr, const vrSet* targetBonds = nullptr);
    // The hit maps of the last accepted hit (kept when later searches find none).
    const AbasHitMapPerComponent& GetHitMap() const;

    ABASI& Impl() { return *m_impl; }

private:
    std::unique_ptr<ABASI> m_impl;
};

class ABAS : public ABASBase {
public:
    ABAS(const vrMoleculeOrReaction& query, bool useInPlace, const vrSearchOptions& options, qkTimeout_Base* timeout,
         bool allowSymmetryPruning, unsigned short version);
};
