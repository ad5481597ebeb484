#pragma once
// The flag words of atoms, bonds and molecules: 32-bit values with named bits and small code
// fields, and the code-name maps ("atom flags", "bond flags", "mol flags") that name their bits.

#include "vrCodes.h"

#include <cstdint>

namespace qk {
class qkCodeNamesMapFlags;
}

namespace vrFlagDetail {
constexpr uint32_t Field(uint32_t word, int shift, uint32_t mask) { return (word & mask) >> shift; }
constexpr uint32_t WithField(uint32_t word, int shift, uint32_t mask, int value)
{
    return (word & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
}
}  // namespace vrFlagDetail

// Common part of the three words.
class vrFlagWord {
public:
    constexpr vrFlagWord() = default;
    constexpr explicit vrFlagWord(uint32_t word)
        : m_word(word)
    {
    }

    constexpr uint32_t GetWord() const { return m_word; }
    constexpr void SetWord(uint32_t word) { m_word = word; }
    constexpr bool IsSet(uint32_t mask) const { return (m_word & mask) == mask; }
    constexpr void Set(uint32_t mask, bool on = true) { m_word = on ? (m_word | mask) : (m_word & ~mask); }
    constexpr bool operator==(const vrFlagWord&) const = default;

protected:
    uint32_t m_word = 0;
};

class vrAtomFlags : public vrFlagWord {
public:
    enum : uint32_t {
        MstRing = 0x1,
        Highlighted = 0x2,
        StereoMask = 0x3C,  // perceived stereo code (vrStereoCode), bits 2-5
        MstDeloc = 0x40,
        MstSymIncapable = 0x80,
        Colored = 0x100,
        EDG = 0x200,
        EWG = 0x400,
        StereoNGMask = 0x3800,  // non-graphical stereo (vrStereoCodeNG), bits 11-13
        RxnStereoMask = 0xC000,  // reaction stereo (vrRxnStereo), bits 14-15
        CombiActiveSite = 0x10000,
    };
    static constexpr uint32_t kDefault = 0x10;  // stereo code 4, not yet perceived

    constexpr vrAtomFlags()
        : vrFlagWord(kDefault)
    {
    }
    constexpr explicit vrAtomFlags(uint32_t word)
        : vrFlagWord(word)
    {
    }

    constexpr vrStereoCode GetStereoCode() const
    {
        return static_cast<int>(vrFlagDetail::Field(m_word, 2, StereoMask));
    }
    constexpr void SetStereoCode(vrStereoCode c) { m_word = vrFlagDetail::WithField(m_word, 2, StereoMask, c); }
    constexpr vrStereoCodeNG GetStereoNG() const
    {
        return static_cast<int>(vrFlagDetail::Field(m_word, 11, StereoNGMask));
    }
    constexpr void SetStereoNG(vrStereoCodeNG c) { m_word = vrFlagDetail::WithField(m_word, 11, StereoNGMask, c); }
    constexpr vrRxnStereo GetRxnStereo() const
    {
        return static_cast<int>(vrFlagDetail::Field(m_word, 14, RxnStereoMask));
    }
    constexpr void SetRxnStereo(vrRxnStereo c) { m_word = vrFlagDetail::WithField(m_word, 14, RxnStereoMask, c); }

    static const qk::qkCodeNamesMapFlags& GetCodeNames();
};

class vrBondFlags : public vrFlagWord {
public:
    enum : uint32_t {
        MstRing = 0x1,
        Highlighted = 0x2,
        StereoMask = 0x3C,  // perceived stereo code (vrStereoCode), bits 2-5
        MstDeloc = 0x40,
        Colored = 0x80,
        Alkyl_12 = 0x100,
        Alkyl_21 = 0x200,
        Aliph_12 = 0x400,
        Aliph_21 = 0x800,
        StereoNGMask = 0x7000,  // non-graphical stereo (vrStereoCodeNG), bits 12-14
        MstSymIncapable = 0x8000,
    };
    static constexpr uint32_t kDefault = 0x10;

    constexpr vrBondFlags()
        : vrFlagWord(kDefault)
    {
    }
    constexpr explicit vrBondFlags(uint32_t word)
        : vrFlagWord(word)
    {
    }

    constexpr vrStereoCode GetStereoCode() const
    {
        return static_cast<int>(vrFlagDetail::Field(m_word, 2, StereoMask));
    }
    constexpr void SetStereoCode(vrStereoCode c) { m_word = vrFlagDetail::WithField(m_word, 2, StereoMask, c); }
    constexpr vrStereoCodeNG GetStereoNG() const
    {
        return static_cast<int>(vrFlagDetail::Field(m_word, 12, StereoNGMask));
    }
    constexpr void SetStereoNG(vrStereoCodeNG c) { m_word = vrFlagDetail::WithField(m_word, 12, StereoNGMask, c); }

    static const qk::qkCodeNamesMapFlags& GetCodeNames();
};

class vrMolFlags : public vrFlagWord {
public:
    enum : uint32_t {
        HasOpenValences = 0x4,
        DontNormalize = 0x8,
        MstHasAStereo = 0x10,
        MstHasBStereo = 0x20,
        MstIsReaction = 0x40,
        AutoAaMap = 0x80,
        Chiral = 0x100,
        Validated = 0x200,
        RxnCenterOriginMask = 0xC00,  // vrReactionCenterOrigin, bits 10-11
        InUseAsQuery = 0x1000,
        Normalized = 0x2000,
    };
    // The bits a change of the structure keeps.
    static constexpr uint32_t kKeptOnChange = 0x3DBC;

    constexpr vrMolFlags() = default;
    constexpr explicit vrMolFlags(uint32_t word)
        : vrFlagWord(word)
    {
    }

    constexpr void ClearDerivedFlags() { m_word &= kKeptOnChange; }

    static const qk::qkCodeNamesMapFlags& GetCodeNames();
};
