#pragma once

#include <cstdint>

// A small pseudo-random integer generator over the closed range low..high.
// The same state always gives the same sequence.
class qkRandom {
public:
    qkRandom(std::uint32_t state, int low, int high)
        : m_state(state)
        , m_low(low)
        , m_high(high)
    {
    }

    int operator()();

    std::uint32_t m_state;
    int m_low;
    int m_high;
};
