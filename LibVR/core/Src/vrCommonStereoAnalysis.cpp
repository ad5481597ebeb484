/*
 * Holds stereo codes and interpretations for the atoms and bonds of a structure, with sets that
 * group the members by code. The codes are the primary data: DeriveConvenienceSets rebuilds the
 * sets from them and has to run again after codes are changed directly. ConvertToIncapable updates
 * both sides for one member, and the interface queries read the derived sets.
 */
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
    // All four in one pass, without temporaries for the complements. Most atoms and bonds are
    // incapable, so each run of one kind is filled at once instead of member by member.
    const int n = Count();
    m_unspecified.EmptyAndResize(n);
    m_incapable.EmptyAndResize(n);
    m_capable.EmptyAndResize(n);
    m_specified.EmptyAndResize(n);
    auto incapable = [&](int i) { return m_codes[static_cast<size_t>(i)] == vrStereoCodes::Incapable; };
    auto unspecified = [&](int i) { return m_codes[static_cast<size_t>(i)] == vrStereoCodes::Unspecified; };
    // A lone member is set in place: the range fill only pays for a longer run.
    auto fill = [](vrSet& set, int from, int to) {
        if (from == to)
            set.SetMem(from);
        else
            set.FillRange(from, to);
    };
    // Outer runs split incapable from capable, and inner runs split the capable ones. Codes
    // Incapable, Incapable, P1, Unspecified put 0-1 in m_incapable, 2-3 in m_capable, 2 in
    // m_specified and 3 in m_unspecified.
    for (int i = 0; i < n;) {
        const bool none = incapable(i);
        int end = i + 1;
        while (end < n && incapable(end) == none)
            ++end;
        if (none) {
            fill(m_incapable, i, end - 1);
        } else {
            fill(m_capable, i, end - 1);
            for (int k = i; k < end;) {
                // Within a capable run, every code other than Unspecified counts as specified,
                // Unperceived included.
                const bool open = unspecified(k);
                int stop = k + 1;
                while (stop < end && unspecified(stop) == open)
                    ++stop;
                fill(open ? m_unspecified : m_specified, k, stop - 1);
                k = stop;
            }
        }
        i = end;
    }
}

// Changes the sets along with the code, so no new derivation is needed afterwards. An index out of
// range is ignored.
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
    // Computed as a complement, so the answer rests on m_specified and m_unspecified being up to
    // date, not on m_incapable.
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
