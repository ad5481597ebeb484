#include "vrBond.h"
#include "vrBlockCache.h"

#include <utility>

void* vrBond::operator new(std::size_t size) { return vr_block_cache::Allocate(size); }

void vrBond::operator delete(void* block, std::size_t size) noexcept { vr_block_cache::Release(block, size); }

vrBond::~vrBond() = default;

vrBond* vrBond::Clone() const { return new vrBond(*this); }

vrBond& vrBond::SetGStereo(vrGStereoCode code, int narrowEnd)
{
    m_gStereo = code;
    bool directional = code == vrGStereo::Up || code == vrGStereo::Down || code == vrGStereo::WedgeHollow;
    if (directional && narrowEnd != -1 && narrowEnd != m_atom1) {
        std::swap(m_atom1, m_atom2);
    }
    return *this;
}

bool vrBond::IsVariableBond() const { return IsQuery() || m_code == vrBondCodes::Any || m_code == vrBondCodes::List; }
