#include "vrCommonStereoAnalysis.h"

vrCommonStereoAnalysis_Packet::vrCommonStereoAnalysis_Packet(int count)
    : m_codes(static_cast<size_t>(count < 0 ? 0 : count), vrStereoCodes::Unperceived)
    , m_interpretations(static_cast<size_t>(count < 0 ? 0 : count), vrGStereoInterpretations::None)
    , m_specified(count)
    , m_unspecified(count)
    , m_capable(count)
    , m_incapable(count)
{
}

void vrCommonStereoAnalysis_Packet::DeriveConvenienceSets()
{
    // All four in one pass, without temporaries for the complements.
    const int n = Count();
    m_unspecified.EmptyAndResize(n);
    m_incapable.EmptyAndResize(n);
    m_capable.EmptyAndResize(n);
    m_specified.EmptyAndResize(n);
    for (int i = 0; i < n; ++i) {
        const vrStereoCode code = m_codes[static_cast<size_t>(i)];
        if (code == vrStereoCodes::Incapable) {
            m_incapable.SetMem(i);
            continue;
        }
        m_capable.SetMem(i);
        if (code == vrStereoCodes::Unspecified)
            m_unspecified.SetMem(i);
        else
            m_specified.SetMem(i);
    }
}

void vrCommonStereoAnalysis_Packet::ConvertToIncapable(int i)
{
    if (i < 0 || i >= Count())
        return;
    m_specified.SetMem(i, false);
    m_unspecified.SetMem(i, false);
    m_capable.SetMem(i, false);
    m_incapable.SetMem(i);
    m_codes[static_cast<size_t>(i)] = vrStereoCodes::Incapable;
    m_interpretations[static_cast<size_t>(i)] = vrGStereoInterpretations::None;
}

vrCommonStereoAnalysis_Interface::vrCommonStereoAnalysis_Interface(int numAtoms, int numBonds)
    : m_atoms(numAtoms)
    , m_bonds(numBonds)
    , m_numAtoms(numAtoms)
    , m_numBonds(numBonds)
{
}

vrCommonStereoAnalysis_Interface::~vrCommonStereoAnalysis_Interface() = default;

vrSet vrCommonStereoAnalysis_Interface::GetIncapableAtoms() const
{
    return ~(m_atoms.m_specified | m_atoms.m_unspecified);
}

vrSet vrCommonStereoAnalysis_Interface::GetIncapableBonds() const
{
    return ~(m_bonds.m_specified | m_bonds.m_unspecified);
}

bool vrCommonStereoAnalysis_Interface::IsNonSp3Tetrahedral(int atom) const
{
    const vrGStereoInterpretation i = m_atoms.GetInterpretation(atom);
    return i == vrGStereoInterpretations::Cumulene || i == vrGStereoInterpretations::HinderedBiaryl;
}
