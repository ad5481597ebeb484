// Storing, retrieving and laying down globs. Until the ring stage lands nothing is stored, so
// the placement never meets a glob bond, and ring atoms get no sector narrowing.

#include "sdg.h"

#include "vrRingInfo.h"

void GlobOrganizer::Store(const vrSet&, const vrSet&, bool) {}

void GlobOrganizer::Dump() const {}

int GlobOrganizer::GetGlobIndex(int bond) const
{
    for (size_t g = 0; g < m_packets.size(); ++g)
        if (m_packets[g].m_bsBonds.IsMem(bond))
            return static_cast<int>(g);
    return -1;
}

const vrSet* GlobOrganizer::Retrieve(int bond)
{
    const int g = GetGlobIndex(bond);
    if (g < 0)
        return &vrSet::kNullSet;
    const GlobPacket& packet = m_packets[static_cast<size_t>(g)];
    if (g != m_iCurrent) {
        size_t k = 0;
        for (int a = packet.m_asAtoms.NextMem(-1); a >= 0; a = packet.m_asAtoms.NextMem(a), ++k) {
            const size_t i = static_cast<size_t>(a);
            m_sdg->m_cfsV[i] = packet.m_sectors[k];
            m_sdg->m_vxy[i] = packet.m_points[k];
            m_sdg->m_cfsVDefined[i] = true;
        }
        const vrSet spiros = m_sdg->m_ringInfo->SpiroAtoms() & packet.m_asAtoms;
        for (int a = spiros.NextMem(-1); a >= 0; a = spiros.NextMem(a))
            m_sdg->m_spiros.DownloadSpiro(a, g);
        m_iCurrent = g;
    }
    return &packet.m_bsBonds;
}

bool SDG::LayDownGlob(int, int, int, bool)
{
    return false;
}

void SDG::GetCFSAdjustmentForAtom(int, double, double& adjustFirst, double& adjustSecond)
{
    adjustFirst = 0.0;
    adjustSecond = 0.0;
}

bool SDG::RingAtomHasOneBigAndOneSmallSubstituent(int, int* small, int* big)
{
    if (small)
        *small = -1;
    if (big)
        *big = -1;
    return false;
}
