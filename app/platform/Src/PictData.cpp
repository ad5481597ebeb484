/*
 * Reads and writes QuickDraw pictures as raw big-endian bytes without drawing them. WalkComments
 * steps through the opcodes and passes each picture comment to a callback; since opcodes carry no
 * common length, SkipOpcode has to know the data layout of every one it passes. All reading goes
 * through Reader, whose bounds checks make a truncated picture end as malformed.
 * WriteDirectPixelsPicture goes the other way and wraps a pixel buffer in a version 2 picture that
 * these readers understand.
 */
#include "PictData.h"

#include <algorithm>

namespace pict {

namespace {

// A cursor over the bytes; every read and skip fails instead of passing the end.
class Reader {
public:
    explicit Reader(std::string_view bytes, std::size_t at = 0)
        : m_bytes(bytes)
        , m_at(at)
    {
    }
    std::size_t Position() const { return m_at; }
    // A start position beyond the end counts as nothing left, which keeps the subtraction from
    // wrapping.
    std::size_t Left() const { return m_at <= m_bytes.size() ? m_bytes.size() - m_at : 0; }
    const unsigned char* Here() const { return reinterpret_cast<const unsigned char*>(m_bytes.data()) + m_at; }
    bool Skip(std::size_t n)
    {
        if (n > Left())
            return false;
        m_at += n;
        return true;
    }
    bool U8(unsigned& v)
    {
        if (Left() < 1)
            return false;
        v = Here()[0];
        ++m_at;
        return true;
    }
    bool U16(unsigned& v)
    {
        if (Left() < 2)
            return false;
        // High byte first, whatever the byte order of the machine.
        v = (static_cast<unsigned>(Here()[0]) << 8) | Here()[1];
        m_at += 2;
        return true;
    }
    bool U32(std::uint32_t& v)
    {
        unsigned hi = 0, lo = 0;
        // All four bytes are checked up front, so a failed read does not consume the first half.
        if (Left() < 4 || !U16(hi) || !U16(lo))
            return false;
        v = (static_cast<std::uint32_t>(hi) << 16) | lo;
        return true;
    }
    // Evenness is counted from the start of the picture, not from its address in memory.
    bool Align() { return (m_at & 1) == 0 || Skip(1); }

private:
    std::string_view m_bytes;
    std::size_t m_at;
};

// Turns a raw word into a signed coordinate: 0xFFF6 becomes -10.
std::int16_t Signed(unsigned v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }

// A region or polygon: a size word that counts itself, at least the 10 bytes of size and box.
bool SkipSized(Reader& r)
{
    unsigned size = 0;
    // The size word has already been read, so it is taken off: a size of 10 skips 8 more bytes.
    return r.U16(size) && size >= 10 && r.Skip(size - 2);
}

bool SkipWordCounted(Reader& r)
{
    unsigned n = 0;
    return r.U16(n) && r.Skip(n);
}

bool SkipLongCounted(Reader& r)
{
    std::uint32_t n = 0;
    return r.U32(n) && r.Skip(n);
}

bool SkipColorTable(Reader& r)
{
    unsigned size = 0;
    // The stored size is the number of entries less one, at 8 bytes each: 255 stands for 256
    // entries, or 2048 bytes.
    return r.Skip(6) && r.U16(size) && r.Skip((static_cast<std::size_t>(size) + 1) * 8);
}

// Pixel rows: unpacked below 8 row bytes or with pack type 1, the pad byte dropped with pack
// type 2, otherwise each row preceded by its packed length (a byte up to 250 row bytes).
bool SkipPixels(Reader& r, unsigned rowBytes, int rows, unsigned packType)
{
    // A negative count would turn into a huge one in the unsigned product below.
    if (rows < 0)
        return false;
    if (rowBytes < 8 || packType == 1)
        return r.Skip(static_cast<std::size_t>(rowBytes) * rows);
    // Three of every four bytes are stored: 400 row bytes take 300 in the picture.
    if (packType == 2)
        return r.Skip(static_cast<std::size_t>(rowBytes) * 3 / 4 * rows);
    for (int y = 0; y < rows; ++y) {
        unsigned n = 0;
        if (!(rowBytes > 250 ? r.U16(n) : r.U8(n)) || !r.Skip(n))
            return false;
    }
    return true;
}

struct PixMapHeader {
    unsigned rowBytes = 0;
    bool isPixMap = false;
    int rows = 0;
    unsigned packType = 0;
};

// Row bytes, bounds and, for a pixel map, the rest of its record (without the base address).
bool ReadPixMap(Reader& r, PixMapHeader& h)
{
    unsigned raw = 0, top = 0, bottom = 0;
    if (!r.U16(raw) || !r.U16(top) || !r.Skip(2) || !r.U16(bottom) || !r.Skip(2))
        return false;
    // The top bit marks a pixel map and the low 14 bits are the row bytes: 0x8190 is a pixel map
    // with 400.
    h.isPixMap = (raw & 0x8000) != 0;
    h.rowBytes = raw & 0x3FFF;
    h.rows = Signed(bottom) - Signed(top);
    // Version, pack type and 32 bytes more, the same fields that WriteDirectPixelsPicture writes
    // after the bounds.
    if (h.isPixMap)
        return r.Skip(2) && r.U16(h.packType) && r.Skip(32);
    return true;
}

bool SkipPixPat(Reader& r)
{
    unsigned type = 0;
    if (!r.U16(type) || !r.Skip(8))
        return false;
    if (type == 2)
        return r.Skip(6);
    if (type != 1)
        return true;
    PixMapHeader h;
    return ReadPixMap(r, h) && SkipColorTable(r) && SkipPixels(r, h.rowBytes, h.rows, h.packType);
}

// The bit-map opcodes: 0x90 and 0x91 unpacked, 0x98 and 0x99 packed; the odd ones add a mask
// region.
bool SkipBits(Reader& r, unsigned op)
{
    PixMapHeader h;
    // Only a pixel map brings a color table. The 18 bytes are the source and destination
    // rectangles and the transfer mode.
    if (!ReadPixMap(r, h) || (h.isPixMap && !SkipColorTable(r)) || !r.Skip(18))
        return false;
    if ((op & 1) && !SkipSized(r))
        return false;
    const bool packed = op >= 0x98;
    // A plain bit map leaves the pack type at 0, so in its packed form each row is read with a
    // length in front.
    return SkipPixels(r, h.rowBytes, h.rows, packed ? h.packType : 1);
}

bool SkipDirectBits(Reader& r, unsigned op)
{
    PixMapHeader h;
    // Direct pixels have a base address in front and no color table, and they must be a pixel map.
    if (!r.Skip(4) || !ReadPixMap(r, h) || !h.isPixMap || !r.Skip(18))
        return false;
    if ((op & 1) && !SkipSized(r))
        return false;
    return SkipPixels(r, h.rowBytes, h.rows, h.packType);
}

bool SkipText(Reader& r, std::size_t before)
{
    unsigned n = 0;
    return r.Skip(before) && r.U8(n) && r.Skip(n);
}

// The data of every opcode but the comments and the end; false for an unknown opcode or data
// that pass the end.
bool SkipOpcode(Reader& r, unsigned op, bool v2)
{
    // Non-negative entries are byte counts. -1 is a sized region, -2 the version opcode with one
    // or two bytes, and -3 a pixel pattern, found only in version 2.
    static constexpr signed char kFixed[0x24] = {
        0, -1, 8,  2,  1,  2, 4, 4, 2, 8, 8, 4, 4, 2, 4, 4,  // 0x00 - 0x0F
        8, -2, -3, -3, -3, 2, 2, 0, 0, 0, 6, 6, 0, 6, 0, 6,  // 0x10 - 0x1F
        8, 4,  6,  2,  // 0x20 - 0x23
    };
    if (op < 0x24) {
        switch (kFixed[op]) {
        case -1:
            return SkipSized(r);
        case -2:
            return r.Skip(v2 ? 2 : 1);
        case -3:
            return v2 && SkipPixPat(r);
        default:
            return r.Skip(static_cast<std::size_t>(kFixed[op]));
        }
    }
    if (op <= 0x27)
        return v2 && SkipWordCounted(r);
    switch (op) {
    case 0x28:
        return SkipText(r, 4);
    case 0x29:
    case 0x2A:
        return SkipText(r, 1);
    case 0x2B:
        return SkipText(r, 2);
    default:
        break;
    }
    if (op <= 0x2F)
        return v2 && SkipWordCounted(r);
    if (op <= 0x5F)  // rectangles, rounded rectangles, ovals; then their "same" forms
        return r.Skip((op & 0x08) ? 0 : 8);
    if (op <= 0x6F)  // arcs
        return r.Skip((op & 0x08) ? 4 : 12);
    if (op <= 0x8F)  // polygons and regions
        return (op & 0x08) ? true : SkipSized(r);
    if (op == 0x90 || op == 0x91 || op == 0x98 || op == 0x99)
        return SkipBits(r, op);
    if (op == 0x9A || op == 0x9B)
        return v2 && SkipDirectBits(r, op);
    // Version 1 has no rule for the length of opcodes beyond this point, so the walk cannot go on.
    if (!v2)
        return false;
    if (op <= 0x9F || (op >= 0xA2 && op <= 0xAF))
        return SkipWordCounted(r);
    if (op <= 0xCF)
        return true;
    if (op <= 0xFE)
        return SkipLongCounted(r);
    // The high byte counts words: the header opcode 0x0C00 has 12 * 2 = 24 bytes.
    if (op <= 0x7FFF)
        return r.Skip(static_cast<std::size_t>(op >> 8) * 2);
    if (op <= 0x80FF)
        return true;
    return SkipLongCounted(r);
}

}  // namespace

// The frame follows the leading size word as top, left, bottom, right, and is left untouched if
// the picture is too short.
bool ReadFrame(std::string_view picture, Frame& frame)
{
    Reader r(picture, 2);
    unsigned t = 0, l = 0, b = 0, rt = 0;
    if (!r.U16(t) || !r.U16(l) || !r.U16(b) || !r.U16(rt))
        return false;
    frame = Frame{Signed(t), Signed(l), Signed(b), Signed(rt)};
    return true;
}

// The version follows the size word and the 8-byte frame. Anything but the two known marks gives
// 0.
int Version(std::string_view picture)
{
    Reader r(picture, 10);
    unsigned a = 0, b = 0;
    if (r.U16(a) && a == 0x1101)
        return 1;
    if (a == 0x0011 && r.U16(b) && b == 0x02FF)
        return 2;
    return 0;
}

// Gives 72 unless a version 2 picture has the extended header directly after its version. The
// values are 16.16 fixed point: 0x012C0000 is 300.
void Resolution(std::string_view picture, double& h, double& v)
{
    h = v = 72;
    Reader r(picture, 14);
    unsigned op = 0, version = 0;
    std::uint32_t hRes = 0, vRes = 0;
    if (Version(picture) == 2 && r.U16(op) && op == 0x0C00 && r.U16(version) && version == 0xFFFE && r.Skip(2) &&
        r.U32(hRes) && r.U32(vRes)) {
        h = hRes / 65536.0;
        v = vRes / 65536.0;
    }
}

// Comments are reported as they are met, so some may have been delivered before the result turns
// out malformed. Without a callback the walk still checks the structure.
WalkEnd WalkComments(std::string_view picture, const CommentProc& proc)
{
    const int version = Version(picture);
    if (version == 0)
        return WalkEnd::Malformed;
    const bool v2 = version == 2;
    // The opcodes begin after the version mark, which takes 4 bytes in version 2 and 2 in version
    // 1.
    Reader r(picture, v2 ? 14 : 12);
    for (;;) {
        unsigned op = 0;
        if (v2 ? !(r.Align() && r.U16(op)) : !r.U8(op))
            return WalkEnd::Malformed;
        if (op == 0xFF)
            return WalkEnd::EndOfPicture;
        if (op == 0xA0 || op == 0xA1) {
            unsigned kind = 0, size = 0;
            // A short comment has no size word and keeps size 0. The size is checked before the
            // data is pointed to, so the skip below cannot fail.
            if (!r.U16(kind) || (op == 0xA1 && !r.U16(size)) || size > r.Left())
                return WalkEnd::Malformed;
            // Points into the picture itself, so it is valid only as long as the picture's bytes;
            // an empty comment gives null.
            const unsigned char* data = size ? r.Here() : nullptr;
            r.Skip(size);
            if (proc)
                proc(Signed(kind), Signed(size), data);
            continue;
        }
        if (!SkipOpcode(r, op, v2))
            return WalkEnd::Malformed;
    }
}

namespace {

void Put16(std::string& out, unsigned v)
{
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v >> 16);
    Put16(out, v & 0xFFFF);
}

void PutRect(std::string& out, int height, int width)
{
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, static_cast<unsigned>(height));
    Put16(out, static_cast<unsigned>(width));
}

}  // namespace

// Expects 32-bit premultiplied pixels in native byte order with alpha in the top byte. The stride
// is in bytes and each row must be aligned for 32-bit access. Bad dimensions or null pixels give
// an empty string.
std::string WriteDirectPixelsPicture(const unsigned char* pixels, int width, int height, int stride)
{
    // Row bytes have 14 bits: 4095 pixels need 16380, which fits, while 4096 would need 16384. The
    // height has to fit a signed word.
    if (!pixels || width <= 0 || height <= 0 || width > 4095 || height > 32767)
        return {};
    constexpr std::uint32_t k72dpi = 0x00480000;
    const unsigned rowBytes = static_cast<unsigned>(width) * 4;
    std::string out;
    out.reserve(128 + static_cast<std::size_t>(rowBytes) * height);
    Put16(out, 0);  // size, filled in at the end
    PutRect(out, height, width);
    Put16(out, 0x0011);
    Put16(out, 0x02FF);
    Put16(out, 0x0C00);  // extended header
    Put16(out, 0xFFFE);
    Put16(out, 0);
    Put32(out, k72dpi);
    Put32(out, k72dpi);
    PutRect(out, height, width);
    Put32(out, 0);
    Put16(out, 0x001E);  // default highlight
    Put16(out, 0x0001);  // clip to the frame
    Put16(out, 10);
    PutRect(out, height, width);
    Put16(out, 0x009A);  // direct bits
    Put32(out, 0x000000FF);
    Put16(out, rowBytes | 0x8000);
    PutRect(out, height, width);
    Put16(out, 0);  // pixel map version
    Put16(out, 1);  // unpacked
    Put32(out, 0);
    Put32(out, k72dpi);
    Put32(out, k72dpi);
    Put16(out, 16);  // direct RGB
    Put16(out, 32);
    Put16(out, 3);
    Put16(out, 8);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    PutRect(out, height, width);  // source
    PutRect(out, height, width);  // destination
    Put16(out, 0);  // copy
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // No alpha in the format: premultiplied colour over white.
            const std::uint32_t p = row[x];
            const unsigned white = 255 - (p >> 24);
            // Adding the missing alpha blends over white: with alpha 128 a channel of 64 becomes
            // 64 + 127 = 191. The cap holds sums within a byte.
            const auto channel = [white](unsigned c) { return static_cast<char>(std::min(255u, c + white)); };
            out += '\0';
            out += channel((p >> 16) & 0xFF);
            out += channel((p >> 8) & 0xFF);
            out += channel(p & 0xFF);
        }
    }
    Put16(out, 0x00FF);
    // Only the low 16 bits are kept: a 200 by 200 picture of 160126 bytes stores 29054. The
    // readers above skip this word.
    const auto size = static_cast<unsigned>(out.size() & 0xFFFF);
    out[0] = static_cast<char>(size >> 8);
    out[1] = static_cast<char>(size & 0xFF);
    return out;
}

}  // namespace pict
