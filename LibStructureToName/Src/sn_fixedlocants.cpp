// Locants imposed on atoms from outside a parent's own numbering.

#include "sn_fixedlocants.h"

#include <algorithm>

// Supplies locants imposed on atoms from outside, either given directly for molecule atoms or
// given for query atoms and carried over to the molecule through a hit's atom map. The direct form
// fills its tables in the constructor and, when the caller passes no chain, orders the atoms by
// locant. The query form translates on request and keeps the results in caches that its const
// getters fill.
SNFixedSpecialLocants::SNFixedSpecialLocants(const SNLocantMap& atomLocants, const SNLocantMap* bondLocants,
                                             const std::vector<int>* chain)
    : m_fixedAtomLocants(atomLocants)
{
    if (bondLocants)
        m_fixedBondLocants = *bondLocants;
    if (chain) {
        m_chain = *chain;
        return;
    }
    // Keying by locant also drops duplicates: if atoms 3 and 7 both carry locant 2, only 7 enters
    // the chain and the numbered atoms.
    std::map<SNLocant, int> byLocant;
    for (const auto& [atom, locant] : atomLocants)
        byLocant[locant] = atom;  // atoms come in increasing order: the higher one stays
    for (const auto& [locant, atom] : byLocant) {
        m_chain.push_back(atom);
        m_numberedAtoms.SetMem(atom);
    }
}

SNFixedABASLocants::SNFixedABASLocants(const vrSet& queryAtoms, const SNLocantMap& queryAtomLocants,
                                       const AbasHitMap::Map& hitAtomMap)
    : m_queryAtoms(queryAtoms)
    , m_queryAtomLocants(queryAtomLocants)
    , m_atomMap(hitAtomMap.m_map)
    , m_hitMapPairs(hitAtomMap.m_lumps)
{
}

int SNFixedABASLocants::MoleculeAtom(int queryAtom) const
{
    // An empty map means identity, so query numbers are then molecule numbers; otherwise -1
    // reports an atom the map does not reach.
    if (m_atomMap.empty())
        return queryAtom;
    return queryAtom >= 0 && queryAtom < static_cast<int>(m_atomMap.size()) ? m_atomMap[queryAtom] : -1;
}

const vrSet& SNFixedABASLocants::GetNumberedAtoms() const
{
    // A hit that leaves a query atom unmatched stays below this count, so the set is refilled on
    // the next call; setting a member again changes nothing.
    if (m_numberedAtomsCache.Count() == m_queryAtoms.Count() + static_cast<int>(m_queryAtomLocants.size()))
        return m_numberedAtomsCache;
    for (int q = m_queryAtoms.NextMem(-1); q >= 0; q = m_queryAtoms.NextMem(q))
        if (MoleculeAtom(q) >= 0)
            m_numberedAtomsCache.SetMem(MoleculeAtom(q));
    for (const auto& [q, locant] : m_queryAtomLocants)
        if (MoleculeAtom(q) >= 0)
            m_numberedAtomsCache.SetMem(MoleculeAtom(q));
    return m_numberedAtomsCache;
}

const SNLocantMap& SNFixedABASLocants::GetFixedAtomLocants() const
{
    if (m_atomLocantCache.size() == m_queryAtomLocants.size())
        return m_atomLocantCache;
    if (m_atomMap.empty()) {
        m_atomLocantCache = m_queryAtomLocants;
        return m_atomLocantCache;
    }
    for (const auto& [q, locant] : m_queryAtomLocants)
        if (MoleculeAtom(q) >= 0)
            m_atomLocantCache[MoleculeAtom(q)] = locant;
    return m_atomLocantCache;
}

const std::vector<int>& SNFixedABASLocants::GetChain() const
{
    if (m_chainCache.size() == static_cast<size_t>(m_queryAtoms.Count()) + m_queryAtomLocants.size())
        return m_chainCache;
    std::vector<int> query;
    for (int q = m_queryAtoms.NextMem(-1); q >= 0; q = m_queryAtoms.NextMem(q))
        query.push_back(q);
    for (const auto& [q, locant] : m_queryAtomLocants)
        query.push_back(q);
    // The chain follows query numbers, not molecule numbers: query atoms 0, 1, 2 mapped to 9, 4, 7
    // give the chain 9, 4, 7.
    std::sort(query.begin(), query.end());
    // A query atom the hit leaves unmatched numbers nothing; built afresh, so that a chain short
    // of it does not grow on every call.
    m_chainCache.clear();
    for (int q : query)
        if (MoleculeAtom(q) >= 0)
            m_chainCache.push_back(MoleculeAtom(q));
    return m_chainCache;
}
