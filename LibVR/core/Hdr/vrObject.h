#pragma once
// Root of the chemistry core's classes: a validity word that lets code holding a pointer to an
// object that may already be gone tell a live object from a destroyed one.

#include <cstdint>

// The library's three-valued switch: 1 yes, -1 no, 0 not set.
using Tristate = int;

class vrObject {
public:
    static constexpr uint32_t kValidValue = 0xABCDEFABu;
    static constexpr uint32_t kDestroyedValue = 0xCDCDCDCDu;

    vrObject() noexcept
        : m_validity(kValidValue)
    {
    }
    vrObject(const vrObject&) noexcept
        : m_validity(kValidValue)
    {
    }
    vrObject& operator=(const vrObject&) noexcept { return *this; }
    virtual ~vrObject();

    virtual bool IsValid() const { return HasValidWord(); }
    virtual int ObjType() const { return 0; }

    // The bare word test, without virtual dispatch (usable on a pointer whose object may be gone).
    bool HasValidWord() const noexcept { return *static_cast<const volatile uint32_t*>(&m_validity) == kValidValue; }

private:
    uint32_t m_validity;
};
