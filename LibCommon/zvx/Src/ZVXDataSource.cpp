#include "ZVXDataSource.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "ZVXObject.h"
#include "invalid_zvx_error.h"

namespace {
const char kEndOfInput[] = "Unexpected end of input or other read error";
const char kInvalidIntegerSize[] = "Invalid integer size";
// Values up to this size are read in one piece without asking how much input is left.
constexpr std::size_t kDirectReadLimit = 0x10000;
}  // namespace

void ZVXDataSource::ThrowTooManyObjects() const { ZVXObject::ThrowTooManyObjects(m_objectLimit); }

bool ZVXDataSource::IgnoreTag(std::uint16_t, const ZVXObject*) const { return false; }

bool ZVXDataSource::IgnoreObject(std::uint16_t, const ZVXObject*) const { return false; }

bool ZVXDataSource::MayIgnore() const
{
    const std::type_info& type = typeid(*this);
    return type != typeid(ZVXMemorySource) && type != typeid(ZVXistream) && type != typeid(ZVXAttributeSource);
}

std::optional<std::uint64_t> ZVXDataSource::BytesRemaining() { return std::nullopt; }

std::optional<std::uint64_t> ZVXDataSource::Offset() const { return std::nullopt; }

std::uint16_t ZVXDataSource::GetTagSlowly()
{
    m_tagState = TagState::Reading;
    if (m_base)
        m_tagOffset = static_cast<std::uint64_t>(m_next - m_base);
    else
        m_tagOffset = Offset();
    m_tag = GetUINT16();
    m_tagState = TagState::Read;
    return m_tag;
}

std::string ZVXDataSource::ReadingPlace() const
{
    std::string place;
    std::optional<std::uint64_t> offset = m_tagOffset;
    switch (m_tagState) {
    case TagState::None:
        return "(in the header)";
    case TagState::Reading:
        place = "reading a tag";
        break;
    case TagState::Read:
    case TagState::InWindow: {
        std::uint16_t value = m_tag;
        if (m_tagState == TagState::InWindow) {
            value = m_bigEndian ? static_cast<std::uint16_t>(m_tagAt[0] << 8 | m_tagAt[1])
                                : static_cast<std::uint16_t>(m_tagAt[1] << 8 | m_tagAt[0]);
            offset = static_cast<std::uint64_t>(m_tagAt - m_base);
        }
        char tag[16];
        std::snprintf(tag, sizeof tag, "tag 0x%04X", static_cast<unsigned>(value));
        place = tag;
        break;
    }
    }
    if (offset)
        place += " at byte offset " + std::to_string(*offset);
    return "(" + place + ")";
}

void ZVXDataSource::ThrowEndOfInput() const { throw std::runtime_error(kEndOfInput); }

std::uint16_t ZVXDataSource::GetUINT16Slowly()
{
    std::uint8_t b[2];
    GetBytes(b, 2);
    if (m_bigEndian)
        return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
    return static_cast<std::uint16_t>(b[1] << 8 | b[0]);
}

std::uint32_t ZVXDataSource::GetUINT32Slowly()
{
    std::uint8_t b[4];
    GetBytes(b, 4);
    if (m_bigEndian)
        return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
    return std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0];
}

double ZVXDataSource::GetFLOAT64()
{
    static_assert(sizeof(double) == 8);
    std::uint8_t b[8];
    GetBytes(b, 8);
    double value;
    std::memcpy(&value, b, 8);
    return value;
}

std::uint32_t ZVXDataSource::GetUINTSlowly(std::uint32_t size)
{
    if (size == 0)
        return 0;
    // Leading groups of four bytes are dropped; what is left must be a width we know.
    const std::uint32_t last = size % 4 == 0 ? 4 : size % 4;
    if (last == 3)
        throw std::invalid_argument(kInvalidIntegerSize);
    if (size > last)
        SkipBytes(size - last);
    switch (last) {
    case 1: {
        std::uint8_t b;
        GetBytes(&b, 1);
        return b;
    }
    case 2:
        return GetUINT16();
    default:
        return GetUINT32();
    }
}

std::int32_t ZVXDataSource::GetINT(std::uint32_t size)
{
    switch (size) {
    case 1: {
        std::uint8_t b;
        GetBytes(&b, 1);
        return static_cast<std::int8_t>(b);
    }
    case 2:
        return static_cast<std::int16_t>(GetUINT16());
    case 4:
        return static_cast<std::int32_t>(GetUINT32());
    default:
        throw std::invalid_argument(kInvalidIntegerSize);
    }
}

template <class Buffer>
void ZVXDataSource::ReadBounded(Buffer& buffer, std::size_t length)
{
    buffer.clear();
    if (length == 0)
        return;
    if (length > kDirectReadLimit) {
        if (auto left = BytesRemaining()) {
            if (length > *left)
                ThrowEndOfInput();
        } else {
            // The source cannot tell how much is left: grow with what actually arrives.
            std::size_t done = 0;
            while (done < length) {
                const std::size_t chunk = std::min(length - done, std::max(kDirectReadLimit, done));
                buffer.resize(done + chunk);
                GetBytes(buffer.data() + done, chunk);
                done += chunk;
            }
            return;
        }
    }
    buffer.resize(length);
    GetBytes(buffer.data(), length);
}

std::string ZVXDataSource::GetString(std::size_t length)
{
    std::string text;
    ReadBounded(text, length);
    return text;
}

std::vector<std::uint8_t> ZVXDataSource::GetByteVector(std::size_t length)
{
    std::vector<std::uint8_t> bytes;
    ReadBounded(bytes, length);
    return bytes;
}

ZVXistream::ZVXistream(std::istream& stream)
    : m_stream(&stream)
{
    // Asking for the position must not change the stream's state.
    const std::ios::iostate state = stream.rdstate();
    const std::istream::pos_type start = state == std::ios::goodbit ? stream.tellg() : std::istream::pos_type(-1);
    if (start != std::istream::pos_type(-1))
        m_start = static_cast<std::uint64_t>(static_cast<std::streamoff>(start));
    stream.clear(state);
}

void ZVXistream::Read(void* buffer, std::size_t count)
{
    if (count > static_cast<std::size_t>(std::numeric_limits<std::streamsize>::max()))
        ThrowEndOfInput();
    m_stream->read(static_cast<char*>(buffer), static_cast<std::streamsize>(count));
    m_consumed += static_cast<std::uint64_t>(std::max<std::streamsize>(m_stream->gcount(), 0));
    if (m_stream->fail() || m_stream->bad())
        ThrowEndOfInput();
}

void ZVXistream::Skip(std::size_t count)
{
    if (count == 0)
        return;
    if (count > static_cast<std::size_t>(std::numeric_limits<std::streamsize>::max()))
        ThrowEndOfInput();
    m_stream->ignore(static_cast<std::streamsize>(count));
    m_consumed += static_cast<std::uint64_t>(std::max<std::streamsize>(m_stream->gcount(), 0));
    // ignore stops quietly at the end of input, so count what it skipped.
    if (m_stream->fail() || m_stream->bad() || m_stream->gcount() != static_cast<std::streamsize>(count))
        ThrowEndOfInput();
}

std::optional<std::uint64_t> ZVXistream::BytesRemaining()
{
    const auto state = m_stream->rdstate();
    if (state != std::ios::goodbit)
        return std::nullopt;
    const std::istream::pos_type here = m_stream->tellg();
    if (here == std::istream::pos_type(-1)) {
        m_stream->clear(state);
        return std::nullopt;
    }
    m_stream->seekg(0, std::ios::end);
    const std::istream::pos_type end = m_stream->tellg();
    m_stream->clear(state);
    m_stream->seekg(here);
    if (end == std::istream::pos_type(-1) || m_stream->fail()) {
        m_stream->clear(state);
        return std::nullopt;
    }
    return end >= here ? static_cast<std::uint64_t>(end - here) : 0;
}

void ZVXMemorySource::Read(void*, std::size_t) { ThrowEndOfInput(); }

void ZVXMemorySource::Skip(std::size_t) { ThrowEndOfInput(); }

void ZVXAttributeSource::ThrowEndOfInput() const { throw invalid_zvx_error(m_objectID, m_objectTag, m_attributeTag); }
