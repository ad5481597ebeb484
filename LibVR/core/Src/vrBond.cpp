#include "vrBond.h"

#include <utility>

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
