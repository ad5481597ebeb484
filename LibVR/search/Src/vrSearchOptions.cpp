/*
 * Turns stereo codes and option flags into yes-or-no answers for a search. A stereo logic is a bit
 * table with one bit for each pair of query and target code: SetMatch writes the bits,
 * QueryMatchesTarget reads them, and GetMode names a table by comparing it with the default ones.
 * The ignored and literal switches answer before the table is read. SetDefaults fills an options
 * object, partly from the global settings, and AcceptsTargetFragmentCount applies its fragment
 * range.
 */
#include "vrSearchOptions.h"

#include "qkCodeNamesMap.h"
#include "vrGlobals.h"

namespace {

const qk::qkCodeNamesData<vrTetDbLogic::NormalMode> tetModes_data[] = {
    {vrTetDbLogic::kAny, "Any"},           {vrTetDbLogic::kEither, "Either"}, {vrTetDbLogic::kSame, "Same"},
    {vrTetDbLogic::kIdentity, "Identity"}, {vrTetDbLogic::kHybrid, "Hybrid"}, {vrTetDbLogic::kAny, nullptr}};

const qk::qkCodeNamesMap<vrTetDbLogic::NormalMode>& TetModesMap()
{
    static const qk::qkCodeNamesMap<vrTetDbLogic::NormalMode> tetModes_map("", tetModes_data);
    return tetModes_map;
}

bool IsStereoCode(vrStereoCode code) { return code >= 0 && code <= 3; }

}  // namespace

bool vrSearchOptions::m_fDisableAbasPrioritization = false;

bool vrTetDbLogic::QueryMatchesTarget(vrStereoCode query, vrStereoCode target) const
{
    if (IsIgnored())
        return true;
    if (IsLiteral())
        return query == target;
    if (!IsStereoCode(query) || !IsStereoCode(target))
        return false;
    // Each query code owns four neighbouring bits: query 1 against target 2 reads bit 4 * 1 + 2 =
    // 6.
    return (m_code >> (4 * query + target)) & 1u;
}

void vrTetDbLogic::SetMatch(vrStereoCode query, vrStereoCode target, bool accept)
{
    if (IsStereoCode(query) && IsStereoCode(target))
        SetBit(1u << (4 * query + target), accept);
}

vrTetDbLogic::NormalMode vrTetDbLogic::GetMode(bool honourSwitches) const
{
    if (honourSwitches) {
        if (IsLiteral())
            return kIdentity;
        if (IsIgnored())
            return kAny;
    }
    // The mode doubles as the index into m_codeDefault, so the enum from kAny to kIdentity and
    // that table must keep one order.
    for (int mode = kAny; mode <= kIdentity; ++mode)
        if ((m_code & kTableMask) == m_codeDefault[mode])
            return static_cast<NormalMode>(mode);
    return kHybrid;
}

std::string vrTetDbLogic::ModeName(NormalMode mode) { return TetModesMap().GetText(mode); }

bool QueryMatchesEverything(const vrTetDbLogic& logic, vrStereoCode query)
{
    for (vrStereoCode target : {1, 2, 3, 0})
        if (!logic.QueryMatchesTarget(query, target))
            return false;
    return true;
}

bool TargetCannotBeThis(const vrTetDbLogic& logic, vrStereoCode target)
{
    for (vrStereoCode query : {1, 2, 3, 0})
        if (logic.QueryMatchesTarget(query, target))
            return false;
    return true;
}

void vrSearchOptions::SetDefaults(bool fullStructure, bool)
{
    m_flags =
        m_fReactionCenters | m_fSeparateComponents | m_fIsotopesHit | m_fExtraReactionFragments | kDefaultUnreadBits;
    if (fullStructure)
        m_flags |= m_fFullStructure;
    else
        m_flags |= m_fChargedHeteroatomsHit | m_fChargedCarbonsHit | m_fRadicalsHit;
    // The globals are read now, so a later change to them does not reach options already filled.
    if (vrGlob().m_relativeTetStereo)
        m_flags |= m_fRelativeTetStereo;
    if (vrGlob().m_chiralFlag)
        m_flags |= m_fChiralFlag;
    m_numeric1 = 90;
    m_numeric2 = 60000;
    m_numeric3 = 0;
    m_minTargetFrags = 0;
    m_maxTargetFrags = -1;
    m_tetLogic = vrTetDbLogic();
    m_dbLogic = vrTetDbLogic();
}

bool vrSearchOptions::AcceptsTargetFragmentCount(int count) const
{
    // A maximum below the minimum turns the check off, as the defaults 0 and -1 do; 1 and 1 accept
    // a single fragment.
    if (m_maxTargetFrags < m_minTargetFrags)
        return true;
    return count >= m_minTargetFrags && count <= m_maxTargetFrags;
}
