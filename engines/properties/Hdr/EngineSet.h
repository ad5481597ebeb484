/*
 * Keeps a set of numbers 0 to 255 as one bit each, so union, intersection and difference are
 * bitwise operations and a copy shares nothing with its source.
 */
#pragma once

#include <bitset>
#include <cstdint>

namespace PropertyEngine {

// The engine's small-number set: members 0 to 255, held by value like the rest of its records.
class EngineSet {
public:
    constexpr EngineSet() = default;

    void Include(int m)
    {
        // A number outside 0 to 255 is silently ignored.
        if (InRange(m))
            bits_.set(static_cast<size_t>(m));
    }
    void Exclude(int m)
    {
        if (InRange(m))
            bits_.reset(static_cast<size_t>(m));
    }
    // The range check must come first: -1 would convert to a huge index, and test throws on it.
    bool Has(int m) const { return InRange(m) && bits_.test(static_cast<size_t>(m)); }
    bool Empty() const { return bits_.none(); }
    void Clear() { bits_.reset(); }
    int Count() const;

    EngineSet& operator+=(EngineSet const& o)
    {
        bits_ |= o.bits_;
        return *this;
    }
    EngineSet& operator*=(EngineSet const& o)
    {
        bits_ &= o.bits_;
        return *this;
    }
    EngineSet& operator-=(EngineSet const& o)
    {
        // {1, 2, 3} minus {2, 5} leaves {1, 3}.
        bits_ &= ~o.bits_;
        return *this;
    }
    // The left operand arrives by value, so += changes only that copy.
    friend EngineSet operator+(EngineSet a, EngineSet const& b) { return a += b; }
    friend EngineSet operator*(EngineSet a, EngineSet const& b) { return a *= b; }
    friend EngineSet operator-(EngineSet a, EngineSet const& b) { return a -= b; }
    friend bool operator==(EngineSet const&, EngineSet const&) = default;

    static constexpr bool InRange(int m) { return m >= 0 && m <= 255; }

private:
    std::bitset<256> bits_;
};

}  // namespace PropertyEngine
