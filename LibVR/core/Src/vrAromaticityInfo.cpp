#include "vrAromaticityInfo.h"

#include "vrAdj.h"

vrAromaticityInfo::vrAromaticityInfo(const vrAdj& adj)
    : m_mol(adj.GetMolecule())
{
}

vrAromaticityInfo::~vrAromaticityInfo() = default;

std::unique_ptr<vrAromaticityInfo> vrAromaticityInfo::CopyFor(const vrAdj&) const { return nullptr; }
