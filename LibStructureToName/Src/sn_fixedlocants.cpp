// Locants imposed on atoms from outside a parent's own numbering.

#include "sn_fixedlocants.h"

#include <algorithm>

SNFixedSpecialLocants::SNFixedSpecialLocants(const SNLocantMap& atomLocants, const SNLocantMap* bondLocants,
                                             const std::vector<int>* chain)
    : m_atomLocants(atomLocants)
{
    if (bondLocants)
        m_bondLocants = *bondLocants;
    if (chain) {
        m_chain = *chain;
        return;
    }
    std::map<SNLocant, int> byLocant;
    for (const auto& [atom, locant] : atomLocants)
        byLocant[locant] = atom;  // atoms come in increasing order: the higher one stays
    for (const auto& [locant, atom] : byLocant) {
        m_chain.push_back(atom);
        m_numberedAtoms.SetMem(atom);
    }
}

SNFixedABASLocants::SNFixedABASLocants(const vrSet& queryAtoms, const SNLocantMap& queryAtomLocants,
                                       const AbasHitMap::Map& hit)
    : m_queryAtoms(queryAtoms)
    , m_queryAtomLocants(queryAtomLocants)
    , m_atomMap(hit.m_map)
    , m_hitLumps(hit.m_lumps)
{
}

int SNFixedABASLocants::MoleculeAtom(int queryAtom) const
{
    if (m_atomMap.empty())
        return queryAtom;
    return queryAtom >= 0 && queryAtom < static_cast<int>(m_atomMap.size()) ? m_atomMap[queryAtom] : -1;
}

const vrSet& SNFixedABASLocants::GetNumberedAtoms() const
{
    if (m_numberedAtoms.Count() == m_queryAtoms.Count() + static_cast<int>(m_queryAtomLocants.size()))
        return m_numberedAtoms;
    for (int q = m_queryAtoms.NextMem(-1); q >= 0; q = m_queryAtoms.NextMem(q))
        if (MoleculeAtom(q) >= 0)
            m_numberedAtoms.SetMem(MoleculeAtom(q));
    for (const auto& [q, locant] : m_queryAtomLocants)
        if (MoleculeAtom(q) >= 0)
            m_numberedAtoms.SetMem(MoleculeAtom(q));
    return m_numberedAtoms;
}

const SNLocantMap& SNFixedABASLocants::GetFixedAtomLocants() const
{
    if (m_atomLocants.size() == m_queryAtomLocants.size())
        return m_atomLocants;
    if (m_atomMap.empty()) {
        m_atomLocants = m_queryAtomLocants;
        return m_atomLocants;
    }
    for (const auto& [q, locant] : m_queryAtomLocants)
        if (MoleculeAtom(q) >= 0)
            m_atomLocants[MoleculeAtom(q)] = locant;
    return m_atomLocants;
}

const std::vector<int>& SNFixedABASLocants::GetChain() const
{
    if (m_chain.size() == static_cast<size_t>(m_queryAtoms.Count()) + m_queryAtomLocants.size())
        return m_chain;
    std::vector<int> query;
    for (int q = m_queryAtoms.NextMem(-1); q >= 0; q = m_queryAtoms.NextMem(q))
        query.push_back(q);
    for (const auto& [q, locant] : m_queryAtomLocants)
        query.push_back(q);
    std::sort(query.begin(), query.end());
    for (int q : query)
        m_chain.push_back(MoleculeAtom(q));
    return m_chain;
}
