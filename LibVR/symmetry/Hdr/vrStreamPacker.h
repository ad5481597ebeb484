#pragma once
// vrStreamPacker: writes values of any bit width into a growing byte vector, most significant
// bit first. The serialized connection table and the canonical code are made of its output and
// compared byte for byte, so every encoding here is part of the format. There is no reader.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

class vrSet;

// A packed result handed between the writer's stages: the bytes and the number of valid bits
// in the last byte (1 to 8; 0 when there are no bytes).
struct vrVecWithBitCount {
    std::vector<uint8_t> bytes;
    int bitsInLastByte = 0;

    bool IsEmpty() const { return bytes.empty(); }
    int BitCount() const { return bytes.empty() ? 0 : 8 * (static_cast<int>(bytes.size()) - 1) + bitsInLastByte; }
    bool operator==(const vrVecWithBitCount& other) const
    {
        return bitsInLastByte == other.bitsInLastByte && bytes == other.bytes;
    }
};

class vrStreamPacker_Base {
public:
    virtual bool IsPacking() const = 0;
    virtual int GetPosition() const = 0;
    virtual void MoveToByteBoundary() = 0;
    virtual const uint8_t* GetDataAsBuffer() const = 0;
    virtual ~vrStreamPacker_Base() = default;
};

class vrStreamPacker : public vrStreamPacker_Base {
public:
    vrStreamPacker() = default;
    vrStreamPacker(const vrStreamPacker&) = default;
    vrStreamPacker& operator=(const vrStreamPacker&) = default;
    vrStreamPacker(vrStreamPacker&&) = default;
    vrStreamPacker& operator=(vrStreamPacker&&) = default;
    ~vrStreamPacker() override = default;

    bool IsPacking() const override { return true; }
    int GetPosition() const override { return m_position; }
    // Rounds the position up to a whole byte without writing; the next write or DoneWriting
    // flushes the partial byte padded with zeros.
    void MoveToByteBoundary() override;
    const uint8_t* GetDataAsBuffer() const override
    {
        Settle();
        return m_bytes.empty() ? nullptr : m_bytes.data();
    }

    // The low n bits of the value; n may exceed 8 when the extra high bits are zero.
    void Append_Word(int n, uint8_t value) { AppendBits(n, value); }
    void Append_16(int n, uint16_t value) { AppendBits(n, value); }
    void Append_32(int n, uint32_t value) { AppendBits(n, value); }
    // n bits from a byte buffer: whole bytes in order, then the top n mod 8 bits of the next.
    void Append_Var(int n, const uint8_t* bytes);

    // A value up to the ceiling costs 1 + bit length of the ceiling; each prefix 0 bit grows
    // the field by step bits. Answers the number of bits written.
    int _Compactly(uint32_t value, uint32_t ceiling, int step)
    {
        // A value up to the ceiling (the usual case) takes no prefix: the marker bit and the
        // value in one write, inline.
        if (value <= ceiling && ceiling < 0x80000000u) {
            const int w = ceiling == 0 ? 1 : static_cast<int>(std::bit_width(ceiling));
            AppendBits(1 + w, (1u << w) | value);
            return 1 + w;
        }
        return CompactlyBeyond(value, ceiling, step);
    }
    // The value in as many bits as the ceiling needs (1 bit for ceiling 0).
    [[gnu::always_inline]] void _KnownCeiling(uint32_t value, uint32_t ceiling)
    {
        AppendBits(ceiling == 0 ? 1 : static_cast<int>(std::bit_width(ceiling)), value);
    }
    // The float's four bytes in little-endian memory order.
    void _Float_32(const float& value);
    void Append_BinaryString(const uint8_t* bytes, int length, uint32_t ceiling, int step);
    // A character 1 to 127 in 7 bits; any other byte as seven 0 bits and the byte in 8.
    void _AsciiString(const char* text, int length, uint32_t ceiling, int step);
    void _AsciiString(const std::string& text, uint32_t ceiling, int step)
    {
        _AsciiString(text.data(), static_cast<int>(text.size()), ceiling, step);
    }
    [[gnu::always_inline]] bool _Boolean(bool value)
    {
        AppendBits(1, value ? 1u : 0u);
        return value;
    }
    // Exactly the other packer's bits (it is flushed first).
    void Append_Stream(vrStreamPacker& other);

    // Room for that many bytes in all, where the writer knows or can guess the length.
    void Reserve(size_t bytes) { m_bytes.reserve(bytes); }
    void FlushWord();
    void DoneWriting();
    bool IsDone() const { return m_done; }

    const uint8_t* Data(bool flush);
    const std::vector<uint8_t>& DataAsVector(bool flush);
    // With transfer the packer is finished and gives up its vector; it must not be written again.
    void DataAsVectorWithBitCount(vrVecWithBitCount& out, bool transfer);
    int BytesFlushed() const
    {
        Settle();
        return m_flushed;
    }

    // Flushes both, then compares the bytes as unsigned; a proper prefix is less.
    bool operator<(vrStreamPacker& other);

private:
    // Bits go into a word first and out to the bytes when it fills: a field is a shift and an
    // or, and the bytes are written seven at a time. Whatever reads the bytes settles them
    // first, so that they read as if written byte by byte: every byte but the last begun one
    // out, that one in hand even when whole, until the next write or the end. Always inline:
    // out of line, the call costs as much as the field.
    [[gnu::always_inline]] void AppendBits(int n, uint32_t value)
    {
        if (static_cast<unsigned>(n - 1) >= 32u) {
            AppendWide(n, value);
            return;
        }
        if (m_pending + n > 64)
            Settle();
        m_word = (m_word << n) | (value & (~0ull >> (64 - n)));
        m_pending += n;
        m_position += n;
    }
    void AppendWide(int n, uint32_t value);
    // _Compactly of a value beyond its ceiling (or of a ceiling of 32 bits).
    int CompactlyBeyond(uint32_t value, uint32_t ceiling, int step);
    // Puts out every whole byte of the word but the last begun one.
    void Settle() const
    {
        if (m_pending > 8)
            SettleBytes();
    }
    void SettleBytes() const;
    // The last begun byte (settled), its bits at the top.
    uint8_t ByteInHand() const { return static_cast<uint8_t>(m_pending == 0 ? 0 : m_word << (8 - m_pending)); }
    void Grow(size_t need) const;

    int m_position = 0;
    // The bits not yet in the bytes, in the low m_pending bits of the word (at most 64).
    mutable uint64_t m_word = 0;
    mutable int m_pending = 0;
    mutable std::vector<uint8_t> m_bytes;
    mutable int m_flushed = 0;
    bool m_done = false;
};

// Sorting order of groups of packed records: fewer whole bytes first, then by the bytes.
bool BitStreamSorter_sp(vrStreamPacker& a, vrStreamPacker& b);

// size: a count the reader knows, -1 the set's own size (written), below -1 only as far as the
// last member (written when the set is not empty). A set of a vrSetArray uses its own size.
void vrPackSet(vrStreamPacker& packer, const vrSet& set, int size);
// A query range given by its bounds; low -487 means that none is set.
void vrPackRange(vrStreamPacker& packer, int low, int high, uint32_t ceilingLow, int stepLow, uint32_t ceilingHigh,
                 int stepHigh);
void vrSerializeAtomBondCounts(vrStreamPacker& packer, int atoms, int bonds);
