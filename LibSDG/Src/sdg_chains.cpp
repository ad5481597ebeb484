// The chain manager. Until the chain stage lands it finds no chain, so the fragment clean-up
// places every atom one by one and nothing has turns to toggle.

#include "sdgChainMgr.h"

#include "sdg.h"

sdgChainMgr::sdgChainMgr(SDG* sdg)
    : mas_chainCoreAtoms(sdg->m_nAtoms), mas_capAtoms(sdg->m_nAtoms), mas_terminalCoreAtoms(sdg->m_nAtoms),
      m_chainOfAtom(static_cast<size_t>(sdg->m_nAtoms), -1), m_sdg(sdg)
{
}

void sdgChainMgr::Analyze() {}

void sdgChainMgr::Dump() const {}

int sdgChainMgr::LongestChain() const
{
    return -1;
}

int sdgChainMgr::ChainLength(int) const
{
    return 0;
}

void sdgChainMgr::ToggleTurns(const vrSet&) {}

void sdgChainMgr::ToggleTurnsExact(const vrSet&) {}
