/*
 * Decides which normalization rules apply to a molecule and records the changes made to it. The
 * active set is built from the category rules plus the enabled rules minus the disabled ones, on
 * the first query after a change, and is then kept in m_activeRules. Size zero marks that cache as
 * stale, so the setters empty it. The constructor lays down the global defaults first and then the
 * adjustments for the rule-set version, so the version has the last word.
 */
#include "vrNormalizationInfo.h"

#include "vrGlobals.h"
#include "vrLogger.h"

#include <memory>

namespace {

vrSet RuleSet() { return vrSet(kvrNormRuleCount); }

bool InRange(vrNormalizationRule rule) { return rule < static_cast<unsigned>(kvrNormRuleCount); }

}  // namespace

// The ranges include both ends and together cover rules 0 to 63 without gap or overlap. The
// argument is a single flag: a combined mask matches no case and gives an empty set.
vrSet vrNorm_RuleDescription::RulesInCategory(unsigned category)
{
    vrSet s = RuleSet();
    switch (category) {
    case kvrNormCat_Tidy:
        s.FillRange(0, 21);
        break;
    case kvrNormCat_Salts:
        s.FillRange(45, 47);
        break;
    case kvrNormCat_Repair:
        s.FillRange(48, 58);
        break;
    case kvrNormCat_FunctionalGroups:
        s.FillRange(22, 44);
        break;
    case kvrNormCat_Tautomerize:
        s.SetMem(59);
        break;
    case kvrNormCat_Protonic:
        s.SetMem(60);
        break;
    case kvrNormCat_ReduceMetals:
        s.SetMem(61);
        break;
    case kvrNormCat_Stoichiometry:
        s.FillRange(62, 63);
        break;
    default:
        break;
    }
    return s;
}

vrSet vrNorm_EnumerateRulesInCategories(unsigned mask)
{
    vrSet s = RuleSet();
    // Nine single-bit flags are tried, 1 to 256. A mask of 5, for example, adds the categories of
    // flags 1 and 4; higher bits are ignored.
    for (unsigned flag = 1; flag <= 256; flag <<= 1)
        if (mask & flag)
            s += vrNorm_RuleDescription::RulesInCategory(flag);
    return s;
}

// Version 0 is stored as 9999, so it takes the branch for the newest rule sets: rules 45, 46 and
// 63 are forced on.
vrNormalizationInfo::vrNormalizationInfo(vrMolecule& mol, const vrSet& atoms, unsigned short version)
    : m_pMolecule(&mol)
    , m_nVersion(version == 0 ? 9999 : version)
    , m_enabledRules(RuleSet())
    , m_disabledRules(RuleSet())
    , m_bLogChanges(vrGlob().m_normalizationOption)
    , m_asAtoms(atoms)
    , m_activeRules(0)
{
    const vrSet& defaults = vrGlob().m_activeNormalizationRules;
    if (!defaults.IsEmpty())
        SetActiveRules(defaults);

    // Older rule-set versions lack rules that later ones have, and the reverse.
    const unsigned v = m_nVersion;
    vrSet forceOn = RuleSet();
    vrSet forceOff = RuleSet();
    if (v <= 56) {
        for (int r : {3, 10, 12, 48})
            forceOn.SetMem(r);
    } else {
        if (v <= 70) {
            for (int r : {34, 37, 38, 42, 45, 46, 56})
                forceOff.SetMem(r);
            if (v >= 69)
                forceOn.SetMem(45), forceOn.SetMem(46);
        } else {
            forceOn.SetMem(45), forceOn.SetMem(46);
        }
        if (v >= 78)
            forceOn.SetMem(63);
    }
    forceOn -= forceOff;
    // A forced rule is added to one set and removed from the other, so whatever the defaults said
    // about it no longer counts.
    m_disabledRules += forceOff;
    m_enabledRules += forceOn;
    m_disabledRules -= forceOn;
    m_enabledRules -= forceOff;
}

void vrNormalizationInfo::ComputeActiveRules() const
{
    vrSet s = vrNorm_EnumerateRulesInCategories(static_cast<unsigned>(m_nCategories));
    s += m_enabledRules;
    // Disabled rules are taken out last, so they win over both categories and enabled rules.
    s -= m_disabledRules;
    // The full size matters even when no rule is active: a set of size zero would be read as not
    // yet computed.
    s.Resize(kvrNormRuleCount);
    m_activeRules = s;
}

bool vrNormalizationInfo::IsRuleActive(vrNormalizationRule rule) const
{
    if (!InRange(rule))
        return false;
    if (m_activeRules.Size() == 0)
        ComputeActiveRules();
    return m_activeRules.IsMem(static_cast<int>(rule));
}

void vrNormalizationInfo::EnableRule(vrNormalizationRule rule)
{
    if (InRange(rule)) {
        m_enabledRules.SetMem(static_cast<int>(rule));
        m_disabledRules.SetMem(static_cast<int>(rule), false);
    }
    m_activeRules.EmptyAndResize(0);
}

void vrNormalizationInfo::DisableRule(vrNormalizationRule rule)
{
    if (InRange(rule)) {
        m_disabledRules.SetMem(static_cast<int>(rule));
        m_enabledRules.SetMem(static_cast<int>(rule), false);
    }
    m_activeRules.EmptyAndResize(0);
}

// Replaces the whole configuration: with the categories zeroed, only the given rules count until a
// rule is enabled or disabled again.
void vrNormalizationInfo::SetActiveRules(const vrSet& rules)
{
    m_enabledRules = rules;
    m_enabledRules.Resize(kvrNormRuleCount);
    m_disabledRules.EmptyAndResize(kvrNormRuleCount);
    m_nCategories = 0;
    m_activeRules.EmptyAndResize(0);
}

bool vrNormalizationInfo::IsAnyRuleActiveInCategory(unsigned category) const
{
    if (m_activeRules.Size() == 0)
        ComputeActiveRules();
    return m_activeRules.Intersects(vrNorm_RuleDescription::RulesInCategory(category));
}

void LogChange(vrNormalizationInfo& info, vrNormalizationRule rule, const vrSet& atoms, const vrSet& bonds,
               vrErr* message, bool setChanged)
{
    // Takes ownership of message, which may be null. The logger below gets a borrowed pointer that
    // dies when this function returns.
    std::unique_ptr<vrErr> owned(message);
    vrNormalizationChange change;
    change.m_rule = rule;
    change.m_asAtoms = atoms;
    change.m_bsBonds = bonds;
    if (owned)
        change.m_text = owned->GetText();
    info.m_changes.push_back(std::move(change));
    if (setChanged)
        info.m_bChanged = true;
    if (info.m_bLogChanges)
        vrLogger.Message(owned.get());
}
