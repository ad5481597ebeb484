#pragma once
// What a substructure search tolerates: a word of switches, the accepted range of target
// fragment counts, and one stereo logic for tetrahedral centres and one for double bonds.

#include "vrCodes.h"

#include <cstdint>
#include <string>

// A 4 x 4 truth table over stereo codes 0 to 3 (bit 4 * query + target: that query code accepts
// that target code) plus two overriding switches: ignore (everything matches) and literal (a code
// matches only itself).
class vrTetDbLogic {
public:
    enum NormalMode { kAny = 0, kEither = 1, kSame = 2, kIdentity = 3, kHybrid = 4 };

    static constexpr uint32_t kTableMask = 0xFFFF;
    static constexpr uint32_t kIgnoreBit = 0x10000;
    static constexpr uint32_t kLiteralBit = 0x20000;

    // The built-in tables of the four named modes.
    static constexpr uint32_t m_codeDefault[4] = {0xFFFF, 0xF771, 0xF531, 0x8421};

    // "Same": a specified query configuration matches itself or an incapable target; an
    // unspecified query centre matches anything.
    vrTetDbLogic()
        : m_code(m_codeDefault[kSame])
    {
    }

    bool IsIgnored() const { return (m_code & kIgnoreBit) != 0; }
    vrTetDbLogic& Ignore(bool on) { return SetBit(kIgnoreBit, on); }
    bool IsLiteral() const { return (m_code & kLiteralBit) != 0; }
    vrTetDbLogic& Literal(bool on) { return SetBit(kLiteralBit, on); }
    bool IsActive() const { return !IsIgnored() || IsLiteral(); }

    bool QueryMatchesTarget(vrStereoCode query, vrStereoCode target) const;
    void SetMatch(vrStereoCode query, vrStereoCode target, bool accept);
    // With honourSwitches, literal answers "Identity" and ignored "Any"; otherwise the table
    // alone is compared with the named modes.
    NormalMode GetMode(bool honourSwitches) const;
    // The mode's name ("Any", "Either", "Same", "Identity", "Hybrid").
    static std::string ModeName(NormalMode mode);

    uint32_t m_code;

private:
    vrTetDbLogic& SetBit(uint32_t bit, bool on)
    {
        m_code = on ? (m_code | bit) : (m_code & ~bit);
        return *this;
    }
};

// Every target code is accepted by this query code (asked 1, 2, 3, 0).
bool QueryMatchesEverything(const vrTetDbLogic& logic, vrStereoCode query);
// No query code accepts this target code (asked 1, 2, 3, 0).
bool TargetCannotBeThis(const vrTetDbLogic& logic, vrStereoCode target);

class vrSearchOptions {
public:
    enum : uint32_t {
        m_fExact = 0x1,
        m_fTautomeric = 0x4,
        m_fFullStructure = 0x8,
        m_fIgnoreQueryFeatures = 0x10,
        m_fNoFragmentOverlap = 0x20,
        m_fReactionCenters = 0x40,
        m_fSeparateComponents = 0x80,
        m_fChargedHeteroatomsHit = 0x100,
        m_fChargedCarbonsHit = 0x200,
        m_fRadicalsHit = 0x400,
        m_fIsotopesHit = 0x800,
        m_fFragmentOverlap = 0x1000,
        m_fExtraFragments = 0x2000,
        m_fExtraReactionFragments = 0x4000,
        m_fStrictIsotopicHydrogens = 0x8000,
        m_fUngroupedEnhancedStereo = 0x20000,
        m_fRelativeTetStereo = 0x400000,
        m_fChiralFlag = 0x800000,
    };
    // Set by SetDefaults and read by nothing; kept so that stored words compare equal.
    static constexpr uint32_t kDefaultUnreadBits = 0xC0000;

    explicit vrSearchOptions(bool fullStructure) { SetDefaults(fullStructure, false); }

    // Every field to its default; the global stereo switches are read now, so later changes of
    // them do not reach these options. The second argument has no effect.
    void SetDefaults(bool fullStructure, bool unused);

    bool Has(uint32_t switches) const { return (m_flags & switches) != 0; }
    // The target-fragment range applies only when its maximum is not below its minimum.
    bool AcceptsTargetFragmentCount(int count) const;

    // Ordering of query atoms stops after its first two keys (reaction centre, generic).
    static bool m_fDisableAbasPrioritization;

    uint32_t m_flags = 0;
    int32_t m_numeric1 = 90;
    int32_t m_numeric2 = 60000;
    uint32_t m_numeric3 = 0;
    int32_t m_minTargetFrags = 0;
    int32_t m_maxTargetFrags = -1;
    vrTetDbLogic m_tetLogic;
    vrTetDbLogic m_dbLogic;
};
