/*
 * Settles the mapping directives, chooses a search strategy from the time limit and grades how
 * much of that limit is used up. The clock works on the caller's timeout or, without one, on a
 * timeout of its own, and reports a grade from 0 to 3. Use has to come first, since the elapsed
 * time reads as 0 until a timeout is set.
 */
#include "vrAAMapperClock.h"

#include "qkTimer.h"

#include <atomic>

namespace {

const qk::qkCodeNamesData<unsigned> kDirectiveNames[] = {
    {vrAAMapDirectives::kLooseMapping, "LooseMapping"},
    {vrAAMapDirectives::kTightMapping, "TightMapping"},
    {vrAAMapDirectives::kExtendMapToAdjacentIsotopes_1, "ExtendMapToAdjacentIsotopes_1"},
    {vrAAMapDirectives::kExtendMapToAdjacentIsotopes_2, "ExtendMapToAdjacentIsotopes_2"},
    {vrAAMapDirectives::kExtendMapToAdjacentIsotopes_all, "ExtendMapToAdjacentIsotopes_all"},
    {vrAAMapDirectives::kAvoidVerySlowMode, "AvoidVerySlowMode"},
    {vrAAMapDirectives::kIgnoreCoordinates, "IgnoreCoordinates"},
    {vrAAMapDirectives::kDiagnosticTrace, "DiagnosticTrace"},
    {0, nullptr},
};

// Shared by every mapper in the process: it only paces how often the outer limit is asked.
std::atomic<unsigned> g_timeChecks{0};

}  // namespace

// Loose mapping is the default unless tight is asked for. If the caller sets both bits, both stay
// and IsLoose answers true.
unsigned vrAAMapDirectives::Settle(unsigned directives)
{
    if (!(directives & kTightMapping))
        directives |= kLooseMapping;
    return directives;
}

bool vrAAMapDirectives::IsLoose(unsigned settledDirectives) { return (settledDirectives & kLooseMapping) != 0; }

const qk::qkCodeNamesMapFlags& vrAAMapDirectives::Names()
{
    static const qk::qkCodeNamesMapFlags names("AAMap directives", kDirectiveNames);
    return names;
}

// Both bounds are inclusive: 800 ms gives Quick, 801 gives Sediment, and 3001 gives VerySlow
// unless that is to be avoided.
vrAAMapStrategy vrChooseMappingStrategy(int limitMs, unsigned directives)
{
    if (limitMs <= 800)
        return vrAAMapStrategy::Quick;
    if (limitMs <= 3000 || (directives & vrAAMapDirectives::kAvoidVerySlowMode))
        return vrAAMapStrategy::Sediment;
    return vrAAMapStrategy::VerySlow;
}

// Each value is the upper bound of the next quicker strategy, so passing it to
// vrChooseMappingStrategy steps down by one. 0 means there is nothing quicker.
int vrFallbackMappingLimit(vrAAMapStrategy strategy)
{
    switch (strategy) {
    case vrAAMapStrategy::Sediment:
        return 800;
    case vrAAMapStrategy::VerySlow:
        return 3000;
    case vrAAMapStrategy::Quick:
        break;
    }
    return 0;
}

vrAAMapperClock::vrAAMapperClock() = default;
vrAAMapperClock::~vrAAMapperClock() = default;

// The caller's timeout is only borrowed and must outlive its use here.
void vrAAMapperClock::Use(qkTimeout* callerLimit)
{
    m_own.reset();
    if (callerLimit) {
        m_timeout = callerLimit;
        m_limitMs = callerLimit->GetLimit() > 0 ? callerLimit->GetLimit() : kDefaultLimitMs;
    } else {
        m_own = std::make_unique<qkTimeout>(kDefaultLimitMs, false);
        m_timeout = m_own.get();
        m_limitMs = kDefaultLimitMs;
    }
}

int vrAAMapperClock::TimeElapsed() const
{
    if (!m_timeout)
        return 0;
    return qkTimer::ClockSpan(qkTimer::ClockNow(), m_timeout->GetTimer()->GetStart());
}

int vrAAMapperClock::TimeExpired()
{
    const long long elapsed = TimeElapsed();
    const long long limit = m_limitMs;
    // With a limit of 1000 ms the grade is 0 up to 799, 1 from 800, 2 from 1000 and 3 from 2000.
    if (elapsed * 10 < limit * 8)
        m_grade = 0;
    else if (elapsed < limit)
        m_grade = 1;
    else if (elapsed < 2 * limit)
        m_grade = 2;
    else
        m_grade = 3;
    const unsigned calls = g_timeChecks.fetch_add(1, std::memory_order_relaxed) + 1;
    if (calls % kOuterCheckInterval == 0 && m_grade != 3 && m_timeout) {
        // A limit that throws on timeout is a refusal too: the mapping keeps what it found.
        try {
            if (!m_timeout->KeepGoing(false))
                m_grade = 3;
        } catch (const qkTimer::Timeout&) {
            m_grade = 3;
        }
    }
    return m_grade;
}
