#pragma once
// The mapping directives, the choice of search strategy by time limit, and the one clock that
// every stage of a mapping consults: a grade from 0 (time to spare) to 3 (far past the limit).

#include "qkCodeNamesMap.h"

#include <memory>

class qkTimeout;

namespace vrAAMapDirectives {
constexpr unsigned kLooseMapping = 0x10;
constexpr unsigned kTightMapping = 0x20;
constexpr unsigned kExtendMapToAdjacentIsotopes_1 = 0x40;
constexpr unsigned kExtendMapToAdjacentIsotopes_2 = 0x80;
constexpr unsigned kExtendMapToAdjacentIsotopes_all = 0x100;
constexpr unsigned kAvoidVerySlowMode = 0x400;
constexpr unsigned kIgnoreCoordinates = 0x800;  // no effect
constexpr unsigned kDiagnosticTrace = 0x1000;  // no effect

// Loose mapping unless only tight mapping was asked for.
unsigned Settle(unsigned directives);
bool IsLoose(unsigned settledDirectives);
const qk::qkCodeNamesMapFlags& Names();
}  // namespace vrAAMapDirectives

enum class vrAAMapStrategy {
    Quick,  // seeds and grows paths fragment after fragment
    Sediment,  // every reactant fragment on its own, then layered placement
    VerySlow,  // as sediment, exploring every equal candidate
};

vrAAMapStrategy vrChooseMappingStrategy(int limitMs, unsigned directives);
// The limit a failed run of the strategy falls back to.
int vrFallbackMappingLimit(vrAAMapStrategy strategy);

class vrAAMapperClock {
public:
    static constexpr int kDefaultLimitMs = 2000;
    static constexpr int kOuterCheckInterval = 500;

    vrAAMapperClock();
    ~vrAAMapperClock();
    vrAAMapperClock(const vrAAMapperClock&) = delete;
    vrAAMapperClock& operator=(const vrAAMapperClock&) = delete;

    // The caller's limit (never released here), or with null an own non-throwing 2000 ms one.
    // A limit object of 0 ms is graded against 2000 ms.
    void Use(qkTimeout* callerLimit);
    // 0 below 80 % of the limit, 1 below the limit, 2 below twice the limit, else 3; every
    // 500th call process-wide also asks the limit object, whose refusal (or throw) gives 3.
    int TimeExpired();
    // Milliseconds since the limit object started, 0 without one.
    int TimeElapsed() const;

    int GetLimitMs() const { return m_limitMs; }
    void SetLimitMs(int ms) { m_limitMs = ms; }
    int GetGrade() const { return m_grade; }
    qkTimeout* GetTimeout() const { return m_timeout; }

private:
    qkTimeout* m_timeout = nullptr;
    std::unique_ptr<qkTimeout> m_own;
    int m_limitMs = kDefaultLimitMs;
    int m_grade = 0;
};
