/*
 * Moves values into and out of a block of memory through a stream whose direction decides between
 * reading and writing. The base class builds length prefixes, strings, marks and version bytes on
 * top of Read and Write, and the buffer class supplies these over its own or a caller's memory.
 * The <= operators follow the direction, so the same calling code can save and load. Items must be
 * read in the order they were written, because the bytes do not say what they hold.
 */
#include "qkBinaryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace {

constexpr unsigned char kMarkByte = '$';

[[noreturn]] void ThrowPastEnd() { throw std::runtime_error("Stream read error (past the end)"); }

}  // namespace

// ---- qkSerializationVersionService

qkSerializationVersionService::~qkSerializationVersionService() = default;

// The map is made on the first declaration. Declaring a name again replaces its version.
void qkSerializationVersionService::DeclareVersion(const std::string& name, int version)
{
    if (!mVersions)
        mVersions = std::make_unique<std::map<std::string, int>>();
    (*mVersions)[name] = version;
}

// An undeclared name gives nullopt, which keeps it distinct from a declared version 0.
std::optional<int> qkSerializationVersionService::GetDeclaredVersion(const std::string& name) const
{
    if (!mVersions)
        return std::nullopt;
    const auto found = mVersions->find(name);
    if (found == mVersions->end())
        return std::nullopt;
    return found->second;
}

// ---- qkBinaryStream

void qkBinaryStream::SetDirection(unsigned direction) { mDirection = direction; }

// Short lengths take one byte, longer ones an escape and a wider number. 200 is stored as one
// byte; 300 as 0xFF and a 16-bit 300; 70000 as 0xFF, 0xFFFF and a 32-bit 70000. 255 needs the
// 3-byte form because 0xFF is the escape, and 0xFFFE and 0xFFFF both go to the 7-byte form.
void qkBinaryStream::WriteLength(unsigned n)
{
    unsigned char bytes[7];
    int count;
    if (n < 0xFF) {
        bytes[0] = static_cast<unsigned char>(n);
        count = 1;
    } else if (n <= 0xFFFD) {
        const std::uint16_t n16 = static_cast<std::uint16_t>(n);
        bytes[0] = 0xFF;
        std::memcpy(bytes + 1, &n16, 2);
        count = 3;
    } else {
        const std::uint16_t escape = 0xFFFF;
        const std::uint32_t n32 = n;
        bytes[0] = 0xFF;
        std::memcpy(bytes + 1, &escape, 2);
        std::memcpy(bytes + 3, &n32, 4);
        count = 7;
    }
    Write(bytes, count);
}

// Undoes WriteLength and must follow its escapes exactly. byteCount, if given, receives the size
// of the prefix: 1, 3 or 7. A length above the int range comes back negative, and the string
// reader casts it to unsigned again.
int qkBinaryStream::ReadLength(int* byteCount)
{
    unsigned char first = 0;
    Read(&first, 1);
    int count = 1;
    std::uint32_t n = first;
    if (first == 0xFF) {
        std::uint16_t n16 = 0;
        Read(&n16, 2);
        count = 3;
        n = n16;
        if (n16 == 0xFFFF) {
            Read(&n, 4);
            count = 7;
        }
    }
    if (byteCount != nullptr)
        *byteCount = count;
    return static_cast<int>(n);
}

qkBinaryStream& qkBinaryStream::operator<<(const std::string& text)
{
    // The prefix has room for 32 bits, so a longer text is refused before anything is written.
    if (text.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("Stream write error (text too long)");
    WriteLength(static_cast<unsigned>(text.size()));
    // Write takes an int count: send very long texts in chunks.
    std::size_t done = 0;
    while (done < text.size()) {
        const std::size_t chunk = std::min<std::size_t>(text.size() - done, std::size_t{1} << 30);
        Write(text.data() + done, static_cast<int>(chunk));
        done += chunk;
    }
    return *this;
}

qkBinaryStream& qkBinaryStream::operator>>(std::string& text)
{
    // The length comes from the stream: check it against what is there before allocating.
    const auto length = static_cast<std::uint32_t>(ReadLength());
    if (length > static_cast<std::uint32_t>(BytesLeft()))
        ThrowPastEnd();
    // The test above also keeps length within an int, since BytesLeft returns one, so the cast in
    // the next call loses nothing.
    text.resize(length);
    Read(text.data(), static_cast<int>(length));
    return *this;
}

// Writing puts down the mark byte and the name; reading expects the same pair and throws if either
// differs. This catches a reader that has lost step with the writer near the place where it
// happened. The position is not put back after a mismatch.
void qkBinaryStream::Mark(const std::string& name)
{
    if (IsWriting()) {
        Write_Endian(&kMarkByte, 1);
        *this << name;
        return;
    }
    unsigned char byte = 0;
    std::string found;
    try {
        Read_Endian(&byte, 1);
        *this >> found;
    } catch (const std::runtime_error&) {
        // The mark byte may already have been read when the name runs past the end. Clearing it
        // makes the test below fail even when the name looked for is empty.
        byte = 0;  // a stream cut short is a missing mark
    }
    if (byte != kMarkByte || found != name)
        throw std::runtime_error("Stream read error (at mark \"" + name + "\")");
}

// The version travels as a single byte, so 0 to 255 survive the trip. Both directions declare that
// byte under the name, and later code can ask GetDeclaredVersion whether it is saving or loading.
int qkBinaryStream::ReadOrWriteFormatVersion(const std::string& name, int version)
{
    if (IsReading()) {
        unsigned char byte = 0;
        Read(&byte, 1);
        DeclareVersion(name, byte);
        return byte;
    }
    const auto byte = static_cast<unsigned char>(version & 0xFF);
    Write(&byte, 1);
    DeclareVersion(name, byte);
    return version;
}

// ---- qkBinaryStream_OnBuffer_WithEndian<false>

qkBinaryStream_OnBuffer_WithEndian<false>::qkBinaryStream_OnBuffer_WithEndian()
    : qkBinaryStream(kWriting)
    , mFixed(false)
{
}

// Reads from a private copy, so the caller may release its bytes afterwards. A count of zero or
// less gives an empty stream and does not look at the pointer.
qkBinaryStream_OnBuffer_WithEndian<false>::qkBinaryStream_OnBuffer_WithEndian(const void* bytes, int count)
    : qkBinaryStream(kReading)
    , mFixed(false)
{
    if (count > 0) {
        const auto* first = static_cast<const unsigned char*>(bytes);
        mOwned = std::make_unique<std::vector<unsigned char>>(first, first + count);
        mStart = mOwned->data();
        mSize = count;
    }
}

// Works directly in the caller's memory, which must outlive its use here. While mFixed is set, a
// write past the end throws instead of growing the buffer.
qkBinaryStream_OnBuffer_WithEndian<false>::qkBinaryStream_OnBuffer_WithEndian(void* buffer, int count,
                                                                              unsigned direction)
    : qkBinaryStream(direction)
    , mFixed(true)
    , mStart(static_cast<unsigned char*>(buffer))
    , mSize(buffer != nullptr && count > 0 ? count : 0)
{
}

qkBinaryStream_OnBuffer_WithEndian<false>::~qkBinaryStream_OnBuffer_WithEndian() = default;

void qkBinaryStream_OnBuffer_WithEndian<false>::Write(const void* source, int count)
{
    if (count <= 0)
        return;
    const long long end = mPosition + count;
    // The buffer grows just far enough for this write. After a Skip beyond the end, Resize fills
    // the gap with zeros: with size 4 and position 6, writing 2 bytes makes the size 8 and leaves
    // bytes 4 and 5 zero.
    if (end > mSize) {
        if (mFixed)
            throw std::runtime_error("Stream write error (buffer full)");
        if (end > std::numeric_limits<int>::max())
            throw std::length_error("Stream write error (buffer too large)");
        Resize(static_cast<int>(end));
    }
    std::memcpy(mStart + mPosition, source, static_cast<std::size_t>(count));
    mPosition = end;
}

void qkBinaryStream_OnBuffer_WithEndian<false>::Write_Endian(const void* source, int count) { Write(source, count); }

void qkBinaryStream_OnBuffer_WithEndian<false>::CheckReadable(int count) const
{
    if (mPosition + count > mSize)
        ThrowPastEnd();
}

void qkBinaryStream_OnBuffer_WithEndian<false>::Read(void* destination, int count)
{
    if (count <= 0)
        return;
    CheckReadable(count);
    std::memcpy(destination, mStart + mPosition, static_cast<std::size_t>(count));
    mPosition += count;
}

void qkBinaryStream_OnBuffer_WithEndian<false>::Read_Endian(void* destination, int count) { Read(destination, count); }

// Asks before reading: when the bytes are not there it returns false and leaves the position
// alone, where Read would throw.
bool qkBinaryStream_OnBuffer_WithEndian<false>::Read_Safe(void* destination, int count)
{
    if (count > 0 && mPosition + count > mSize)
        return false;
    Read(destination, count);
    return true;
}

// The position may pass the end but not drop below 0. The result is the count asked for, even when
// the move was cut short at 0.
int qkBinaryStream_OnBuffer_WithEndian<false>::Skip(int count)
{
    mPosition += count;
    if (mPosition < 0)
        mPosition = 0;
    return count;
}

// A reader standing exactly at the end is still good; one that skipped past it is not.
bool qkBinaryStream_OnBuffer_WithEndian<false>::good() const { return IsWriting() || mPosition <= mSize; }

int qkBinaryStream_OnBuffer_WithEndian<false>::GetPosition() const
{
    return static_cast<int>(std::min<long long>(mPosition, std::numeric_limits<int>::max()));
}

// Points at the next unread byte, or one past the last when the position is beyond the end.
// Writers and empty streams get null. A later Resize may move the storage and leave the pointer
// dangling.
const unsigned char* qkBinaryStream_OnBuffer_WithEndian<false>::GetRawBytes() const
{
    if (!IsReading() || mStart == nullptr)
        return nullptr;
    return mStart + std::min<long long>(mPosition, mSize);
}

int qkBinaryStream_OnBuffer_WithEndian<false>::BytesLeft() const
{
    return mPosition >= mSize ? 0 : static_cast<int>(mSize - mPosition);
}

// A negative size counts as 0. Added bytes are zero, and the position stays where it was even if
// the buffer shrinks below it.
void qkBinaryStream_OnBuffer_WithEndian<false>::Resize(int n)
{
    if (n < 0)
        n = 0;
    if (!mOwned) {
        // A caller's buffer keeps its bytes when the stream takes a buffer of its own.
        mOwned = std::make_unique<std::vector<unsigned char>>(mStart, mStart + mSize);
        mFixed = false;
    }
    mOwned->resize(static_cast<std::size_t>(n), 0);
    // Resizing can move the vector's storage, so the raw pointer has to be fetched again.
    mStart = mOwned->data();
    mSize = n;
}

qkBinaryStream_OnBuffer::~qkBinaryStream_OnBuffer() = default;

// ---- free forms

qkBinaryStream& operator<=(qkBinaryStream& stream, std::string& text)
{
    return stream.IsReading() ? stream >> text : stream << text;
}

qkBinaryStream& operator<=(qkBinaryStream& stream, bool& flag)
{
    qkBinaryStream_T<bool>(stream) <= flag;
    return stream;
}

qkBinaryStream& operator<=(qkBinaryStream& stream, unsigned char& byte)
{
    qkBinaryStream_T<unsigned char>(stream) <= byte;
    return stream;
}
