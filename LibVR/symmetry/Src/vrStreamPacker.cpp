/*
 * Packs values of chosen bit widths into a byte stream, highest bit first, and builds compact
 * forms of numbers, strings, sets, ranges and counts on top. New bits gather at the low end of
 * m_word, with m_pending counting them; settling moves whole bytes on to m_bytes but holds back
 * the last begun one, and m_position counts the bits written. Finishing pushes the held byte once
 * and sets m_done. Comparing two streams can finish both, and appending one to another finishes
 * the one read.
 */
#include "vrStreamPacker.h"

#include "vrQueryAtom.h"
#include "vrSet.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Zero has length 0, so callers that need at least one bit raise the result to 1; 31 gives 5 and
// 32 gives 6.
int BitLength(uint32_t v) { return static_cast<int>(std::bit_width(v)); }

// Four (eight) bytes as one number, the first byte highest, and back.
inline uint32_t LoadBig32(const uint8_t* p)
{
    uint32_t v;
    std::memcpy(&v, p, 4);
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap32(v);
    return v;
}
inline void StoreBig32(uint8_t* p, uint32_t v)
{
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap32(v);
    std::memcpy(p, &v, 4);
}
inline void StoreBig64(uint8_t* p, uint64_t v)
{
    if constexpr (std::endian::native == std::endian::little)
        v = __builtin_bswap64(v);
    std::memcpy(p, &v, 8);
}

}  // namespace

void vrStreamPacker::AppendWide(int n, uint32_t value)
{
    if (n <= 0)
        return;
    // Bits beyond the value's 32 are zeros.
    while (n > 32) {
        // A width of 40 writes 8 zeros here, then the 32 bits of the value below.
        const int zeros = std::min(n - 32, 32);
        AppendBits(zeros, 0);
        n -= zeros;
    }
    AppendBits(n, value);
}

void vrStreamPacker::SettleBytes() const
{
    // Subtracting 1 keeps 1 to 8 bits in hand, even at a byte boundary: 20 pending bits send out 2
    // bytes and keep 4, 16 send out 1 and keep 8. This needs 1 to 64 pending bits.
    const int out = (m_pending - 1) >> 3;
    const size_t need = m_bytes.size() + static_cast<size_t>(out);
    if (need > m_bytes.capacity())
        Grow(need);
    if (out > 0) {
        // The whole bytes at the top of one word, the first highest, go out in one insert.
        uint8_t whole[8];
        StoreBig64(whole, m_word << (64 - m_pending));
        m_bytes.insert(m_bytes.end(), whole, whole + out);
    }
    m_pending -= 8 * out;
    m_word &= (1ull << m_pending) - 1u;
    m_flushed += out;
}

void vrStreamPacker::Grow(size_t need) const
{
    // Streams are tens of bytes: growing from one byte would allocate at every doubling.
    m_bytes.reserve(std::max({size_t(32), 2 * m_bytes.capacity(), need}));
}

void vrStreamPacker::MoveToByteBoundary()
{
    // The zeros that pad the byte in hand.
    const int pad = (8 - (m_position & 7)) & 7;
    if (pad == 0)
        return;
    if (m_pending + pad > 64)
        Settle();
    m_word <<= pad;
    m_pending += pad;
    m_position += pad;
}

// Writes n bits, taking a final partial byte from its high end: n = 13 writes bytes[0] and the top
// 5 bits of bytes[1].
void vrStreamPacker::Append_Var(int n, const uint8_t* bytes)
{
    const int whole = n / 8;
    int k = 0;
    if (whole >= 8) {
        // A run of bytes (a record into the table) goes to the bytes directly: as they are
        // at a byte boundary, else each split across two bytes. The last begun byte stays
        // in hand.
        Settle();
        const size_t need = m_bytes.size() + static_cast<size_t>(whole) + 1;
        if (need > m_bytes.capacity())
            Grow(need);
        if ((m_pending & 7) == 0) {
            // A full byte in hand comes before the run, so it must go out first; with nothing
            // pending there is none to push.
            if (m_pending == 8) {
                m_bytes.push_back(ByteInHand());
                ++m_flushed;
            }
            m_bytes.insert(m_bytes.end(), bytes, bytes + whole - 1);
            m_flushed += whole - 1;
            m_word = bytes[whole - 1];
            m_pending = 8;
        } else {
            // Sized once and written through a pointer: a push per byte checks the room each time.
            const int used = m_pending;
            uint64_t word = m_word;
            const size_t start = m_bytes.size();
            m_bytes.resize(start + static_cast<size_t>(whole));
            uint8_t* out = m_bytes.data() + start;
            // Four bytes a step: the word keeps the bits still owed below the new ones.
            for (; k + 4 <= whole; k += 4) {
                // With 3 bits owed, the word holds those 3 above 32 new ones; shifting right by 3
                // yields the next 32 output bits and leaves 3 owed again. Older bits higher up are
                // cut off by the cast.
                word = (word << 32) | LoadBig32(bytes + k);
                StoreBig32(out + k, static_cast<uint32_t>(word >> used));
            }
            for (; k < whole; ++k) {
                word = (word << 8) | bytes[k];
                out[k] = static_cast<uint8_t>(word >> used);
            }
            // As many whole bytes went out as came in, so m_pending stays as it was and only the
            // owed bits are kept.
            m_word = word & ((1ull << used) - 1u);
            m_flushed += whole;
        }
        m_position += 8 * whole;
        k = whole;
    }
    // Four bytes to a write: the same bits in a quarter of the steps.
    for (; k + 4 <= whole; k += 4)
        AppendBits(32,
                   (static_cast<uint32_t>(bytes[k]) << 24) | (static_cast<uint32_t>(bytes[k + 1]) << 16) |
                       (static_cast<uint32_t>(bytes[k + 2]) << 8) | bytes[k + 3]);
    for (; k < whole; ++k)
        AppendBits(8, bytes[k]);
    const int rest = n % 8;
    // When n is a multiple of 8, bytes[whole] is not read, as it may lie past the caller's data.
    if (rest)
        AppendBits(rest, static_cast<uint32_t>(bytes[whole] >> (8 - rest)));
}

// Widens the field from the ceiling's bit length by step until the value fits, with one leading
// zero per widening. Value 100 with ceiling 31 and step 3 needs 7 bits: 5 grows to 8, giving one
// zero, the marker and 8 value bits. Returns the bits written, here 10.
int vrStreamPacker::CompactlyBeyond(uint32_t value, uint32_t ceiling, int step)
{
    const int target = std::max(1, BitLength(value));
    int width = std::max(1, BitLength(ceiling));
    int k = 0;
    while (width < target) {
        width += std::max(1, step);
        ++k;
    }
    const int w = std::min(width, 32);
    // This bound also keeps w below 32, so the shifts by w are defined.
    if (k + 1 + w <= 32) {
        // The zero prefix, the marker bit and the value in one write.
        AppendBits(k + 1 + w, (1u << w) | (value & ((1u << w) - 1u)));
    } else {
        AppendBits(k, 0);
        AppendBits(1, 1);
        AppendBits(w, value);
    }
    return k + w + 1;
}

void vrStreamPacker::_Float_32(const float& value)
{
    uint8_t bytes[4];
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Shifting the number fixes the order as lowest byte first on any host: 1.0f goes out as 00 00
    // 80 3F.
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<uint8_t>(bits >> (8 * k));
    Append_Var(32, bytes);
}

void vrStreamPacker::Append_BinaryString(const uint8_t* bytes, int length, uint32_t ceiling, int step)
{
    _Compactly(static_cast<uint32_t>(length), ceiling ? ceiling : 31, step ? step : 3);
    for (int k = 0; k < length; ++k)
        AppendBits(8, bytes[k]);
}

void vrStreamPacker::_AsciiString(const char* text, int length, uint32_t ceiling, int step)
{
    _Compactly(static_cast<uint32_t>(length), ceiling ? ceiling : 31, step ? step : 3);
    for (int k = 0; k < length; ++k) {
        const auto c = static_cast<uint8_t>(text[k]);
        // Seven zero bits announce a full 8-bit character, so a zero character needs the long form
        // too; such characters take 15 bits instead of 7.
        if (c >= 1 && c <= 127) {
            AppendBits(7, c);
        } else {
            AppendBits(7, 0);
            AppendBits(8, c);
        }
    }
}

// Finishes the other stream first, so that its last begun byte is in m_bytes, then copies exactly
// its written bits without the padding.
void vrStreamPacker::Append_Stream(vrStreamPacker& other)
{
    other.Data(true);
    const int bits = other.m_position;
    Append_Var(bits, other.m_bytes.data());
}

void vrStreamPacker::FlushWord()
{
    Settle();
    if (m_position > 0) {
        if (m_bytes.size() == m_bytes.capacity())
            Grow(m_bytes.size() + 1);
        m_bytes.push_back(ByteInHand());
        ++m_flushed;
    }
    // The byte in hand is now a zero one, as many bits into it as the position says.
    m_word = 0;
    m_pending = (m_position & 7) != 0 ? (m_position & 7) : m_position > 0 ? 8 : 0;
}

void vrStreamPacker::DoneWriting()
{
    // The flag keeps a second call from pushing another byte.
    if (!m_done) {
        FlushWord();
        m_done = true;
    }
}

const uint8_t* vrStreamPacker::Data(bool flush)
{
    if (flush)
        DoneWriting();
    return GetDataAsBuffer();
}

// Without flush, the bits still in hand are absent from the returned vector.
const std::vector<uint8_t>& vrStreamPacker::DataAsVector(bool flush)
{
    if (flush)
        DoneWriting();
    Settle();
    return m_bytes;
}

void vrStreamPacker::DataAsVectorWithBitCount(vrVecWithBitCount& out, bool transfer)
{
    // Position 13 gives 5 and 16 gives 8; only an empty stream gives 0.
    out.bitsInLastByte = m_position == 0 ? 0 : ((m_position + 7) % 8) + 1;
    if (transfer) {
        DoneWriting();
        out.bytes.swap(m_bytes);
        std::vector<uint8_t>().swap(m_bytes);
    } else {
        Settle();
        out.bytes = m_bytes;
        // A finished stream already has this byte in m_bytes. The copy leaves an unfinished packer
        // able to go on writing.
        if (m_position != 0 && !m_done)
            out.bytes.push_back(ByteInHand());
    }
}

bool vrStreamPacker::operator<(vrStreamPacker& other)
{
    DoneWriting();
    other.DoneWriting();
    return std::lexicographical_compare(m_bytes.begin(), m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
}

// Orders by byte count, then by content: streams of 9 and 16 bits both count as 2 bytes, and only
// such equal counts lead to finishing them.
bool BitStreamSorter_sp(vrStreamPacker& a, vrStreamPacker& b)
{
    const int na = (a.GetPosition() + 7) / 8;
    const int nb = (b.GetPosition() + 7) / 8;
    if (na != nb)
        return na < nb;
    return a < b;
}

// For a set not of fixed size, size selects the bit count b: below -1 up to the last member, -1
// the set's own size, otherwise the given size, which is not written and must be known to the
// reader.
void vrPackSet(vrStreamPacker& packer, const vrSet& set, int size)
{
    const bool inArray = set.IsFixedSize();
    if (inArray)
        size = set.Size();
    int b;
    if (size < -1 && !inArray)
        b = set.IsEmpty() ? 0 : set.LastMem() + 1;
    else if (size == -1 || inArray)
        b = set.Size();
    else
        b = size;
    const bool empty = set.IsEmpty();
    packer._Boolean(empty);
    // With size -1 even an empty set records its size; below -1 the empty flag says everything.
    if (!inArray && size < 0 && (!empty || size == -1))
        packer._Compactly(static_cast<uint32_t>(b), 63, 2);
    if (empty)
        return;
    std::vector<uint8_t> occupied;
    set.SerializeOccupiedPortion_Out(occupied);
    const int c = (b + 7) / 8;
    const int d = static_cast<int>(occupied.size());
    bool full = d == c;
    // The flag is written only for b above 8, where more than one byte is possible. With b = 20
    // and 2 occupied bytes, c is 3, so the flag is false and d - 1 = 1 follows with ceiling 2.
    if (b + 7 > 15)
        packer._Boolean(full);
    if (!full)
        packer._KnownCeiling(static_cast<uint32_t>(d - 1), static_cast<uint32_t>(std::max(c - 1, 0)));
    packer.Append_Var(8 * d, occupied.data());
}

void vrPackRange(vrStreamPacker& packer, int low, int high, uint32_t ceilingLow, int stepLow, uint32_t ceilingHigh,
                 int stepHigh)
{
    // An unset low writes the flag alone, whatever high holds.
    if (packer._Boolean(low != kvrUnsetRange)) {
        packer._Compactly(static_cast<uint32_t>(low), ceilingLow, stepLow);
        packer._Compactly(static_cast<uint32_t>(high), ceilingHigh, stepHigh);
    }
}

void vrSerializeAtomBondCounts(vrStreamPacker& packer, int atoms, int bonds)
{
    packer._Compactly(static_cast<uint32_t>(atoms), 63, 2);
    packer._Boolean(atoms < bonds);
    // The flag gives the sign of the difference: 20 atoms and 22 bonds write true and 2, with
    // ceiling 20 / 6 + 4 = 7. That ceiling rests on the atom count, which therefore has to come
    // first.
    packer._Compactly(static_cast<uint32_t>(bonds > atoms ? bonds - atoms : atoms - bonds),
                      static_cast<uint32_t>(atoms / 6 + 4), 1);
}
