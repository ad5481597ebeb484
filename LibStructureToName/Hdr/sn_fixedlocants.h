#pragma once
// Locants imposed on atoms from outside a parent's own numbering: a special numbering, or the
// numbering of a query matched as a substructure (given per query atom and translated through
// the hit's atom map).

#include "sn_locant.h"

#include "ABAS.h"
#include "vrSet.h"

#include <map>
#include <vector>

using SNLocantMap = std::map<int, SNLocant>;

class SNFixedLocants {
public:
    virtual ~SNFixedLocants() = default;
    virtual const vrSet& GetNumberedAtoms() const = 0;
    // The numbered atoms in locant order.
    virtual const std::vector<int>& GetChain() const = 0;
    virtual const SNLocantMap& GetFixedAtomLocants() const = 0;
    virtual const SNLocantMap& GetFixedBondLocants() const = 0;
};

class SNFixedSpecialLocants : public SNFixedLocants {
public:
    // Without a chain the atoms are ordered by their locants (of two equal locants, the higher
    // atom is kept).
    SNFixedSpecialLocants(const SNLocantMap& atomLocants, const SNLocantMap* bondLocants,
                          const std::vector<int>* chain);

    const vrSet& GetNumberedAtoms() const override { return m_numberedAtoms; }
    const std::vector<int>& GetChain() const override { return m_chain; }
    const SNLocantMap& GetFixedAtomLocants() const override { return m_fixedAtomLocants; }
    const SNLocantMap& GetFixedBondLocants() const override { return m_fixedBondLocants; }

private:
    vrSet m_numberedAtoms;
    std::vector<int> m_chain;
    SNLocantMap m_fixedAtomLocants;
    SNLocantMap m_fixedBondLocants;
};

class SNFixedABASLocants : public SNFixedLocants {
public:
    SNFixedABASLocants(const vrSet& queryAtoms, const SNLocantMap& queryAtomLocants, const AbasHitMap::Map& hitAtomMap);

    // Each built on first request, in molecule numbering.
    const vrSet& GetNumberedAtoms() const override;
    const std::vector<int>& GetChain() const override;
    const SNLocantMap& GetFixedAtomLocants() const override;
    const SNLocantMap& GetFixedBondLocants() const override { return m_fixedBondLocants; }

private:
    // The molecule atom of a query atom; the query atom itself without a map.
    int MoleculeAtom(int queryAtom) const;

    vrSet m_queryAtoms;
    SNLocantMap m_fixedBondLocants;
    SNLocantMap m_queryAtomLocants;
    mutable SNLocantMap m_atomLocantCache;
    std::vector<int> m_atomMap;
    std::map<int, std::pair<vrSet, vrSet>> m_hitMapPairs;
    mutable vrSet m_numberedAtomsCache;
    mutable std::vector<int> m_chainCache;
};
