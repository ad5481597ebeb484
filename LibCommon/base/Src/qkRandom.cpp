#include "qkRandom.h"

namespace {
constexpr std::uint32_t kMultiplier = 214013u;
constexpr std::uint32_t kIncrement = 2531011u;
}  // namespace

int qkRandom::operator()()
{
    const std::uint32_t s1 = m_state * kMultiplier + kIncrement;
    const std::uint32_t s2 = s1 * kMultiplier + kIncrement;
    m_state = s2;
    const std::uint32_t bits = (s1 & 0xFFFF0000u) | (s2 >> 16);
    const double r = bits * (1.0 / 4294967296.0);
    // The span is computed wide so that a full int range does not overflow.
    const double span = static_cast<double>(m_high) - static_cast<double>(m_low) + 1.0;
    return static_cast<int>(static_cast<long long>(m_low) + static_cast<long long>(r * span));
}
