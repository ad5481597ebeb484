// The two-way binary serializer: one stream either reads or writes, and one serialization
// routine serves both directions by asking the stream which way it runs. Texts carry a
// compact length prefix, named marks guard the structure of the bytes, and a table of
// named format versions records which layout each part was written in.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

class qkSerializationVersionService {
public:
    virtual ~qkSerializationVersionService();

    virtual void SetDirection(unsigned direction) = 0;
    virtual void Write(const void* source, int count) = 0;

    // Records the version under the name, replacing an earlier one.
    void DeclareVersion(const std::string& name, int version);
    // The version declared under the name, if any.
    std::optional<int> GetDeclaredVersion(const std::string& name) const;

private:
    std::unique_ptr<std::map<std::string, int>> mVersions;  // created on the first declaration
};

class qkBinaryStream : public qkSerializationVersionService {
public:
    // Direction bits.
    static constexpr unsigned kReading = 1;
    static constexpr unsigned kWriting = 2;

    void SetDirection(unsigned direction) override;
    unsigned GetDirection() const { return mDirection; }
    bool IsReading() const { return (mDirection & kReading) != 0; }
    bool IsWriting() const { return (mDirection & kWriting) != 0; }

    // Multi-byte values go through the _Endian forms, which put them in the stream's byte order.
    virtual void Write_Endian(const void* source, int count) = 0;
    // Reading past the end throws std::runtime_error.
    virtual void Read(void* destination, int count) = 0;
    virtual void Read_Endian(void* destination, int count) = 0;
    // false, and nothing read, when fewer than count bytes remain.
    virtual bool Read_Safe(void* destination, int count) = 0;
    virtual int Skip(int count) = 0;
    virtual bool good() const = 0;
    virtual int GetPosition() const = 0;
    // The bytes at the position when reading; null when writing.
    virtual const unsigned char* GetRawBytes() const = 0;
    // The number of bytes from the position to the end (0 past it).
    virtual int BytesLeft() const = 0;

    // The length prefix: n below 255 as one byte; up to 65533 as 0xFF and two bytes; larger
    // as 0xFF, 0xFF 0xFF and four bytes. ReadLength stores the bytes it took (1, 3 or 7)
    // through byteCount when given.
    void WriteLength(unsigned n);
    int ReadLength(int* byteCount = nullptr);

    // A text: its length prefix, then its bytes (no terminator).
    qkBinaryStream& operator<<(const std::string& text);
    // Throws std::runtime_error, before allocating, when the length exceeds the bytes left.
    qkBinaryStream& operator>>(std::string& text);

    // Writes "$" and the name, or checks that they are there: a mismatch throws
    // std::runtime_error "Stream read error (at mark "<name>")".
    void Mark(const std::string& name);

    // Writes the version's low byte or reads a byte, declares it under the name, and
    // returns the version passed in (writing) or the byte read (reading).
    int ReadOrWriteFormatVersion(const std::string& name, int version);

protected:
    explicit qkBinaryStream(unsigned direction)
        : mDirection(direction)
    {
    }

private:
    unsigned mDirection;
};

template <bool SwapBytes>
class qkBinaryStream_OnBuffer_WithEndian;

// A stream over a byte buffer, multi-byte values in the machine's own order. A growable
// buffer belongs to the stream; a fixed one belongs to the caller and never grows.
template <>
class qkBinaryStream_OnBuffer_WithEndian<false> : public qkBinaryStream {
public:
    // A writing stream over a growable buffer of its own, empty at first.
    qkBinaryStream_OnBuffer_WithEndian();
    // A reading stream over a copy of the bytes.
    qkBinaryStream_OnBuffer_WithEndian(const void* bytes, int count);
    // A stream in the given direction over the caller's buffer, which must outlive it.
    qkBinaryStream_OnBuffer_WithEndian(void* buffer, int count, unsigned direction);
    ~qkBinaryStream_OnBuffer_WithEndian() override;

    qkBinaryStream_OnBuffer_WithEndian(const qkBinaryStream_OnBuffer_WithEndian&) = delete;
    qkBinaryStream_OnBuffer_WithEndian& operator=(const qkBinaryStream_OnBuffer_WithEndian&) = delete;

    // Grows a non-fixed buffer with zero bytes as needed; writing past the end of a fixed
    // buffer throws std::runtime_error.
    void Write(const void* source, int count) override;
    void Write_Endian(const void* source, int count) override;
    void Read(void* destination, int count) override;
    void Read_Endian(void* destination, int count) override;
    bool Read_Safe(void* destination, int count) override;
    // Moves the position by count (never before the start) and returns count.
    int Skip(int count) override;
    bool good() const override;
    int GetPosition() const override;
    const unsigned char* GetRawBytes() const override;
    int BytesLeft() const override;

    // Makes the buffer n bytes long (new bytes 0), keeping the position's offset.
    void Resize(int n);

    // The whole buffer.
    const unsigned char* GetBuffer() const { return mStart; }
    int GetSize() const { return mSize; }

private:
    void CheckReadable(int count) const;

    bool mFixed;
    std::unique_ptr<std::vector<unsigned char>> mOwned;
    unsigned char* mStart = nullptr;
    int mSize = 0;
    long long mPosition = 0;  // may lie past the end after Skip
};

class qkBinaryStream_OnBuffer : public qkBinaryStream_OnBuffer_WithEndian<false> {
public:
    using qkBinaryStream_OnBuffer_WithEndian<false>::qkBinaryStream_OnBuffer_WithEndian;
    ~qkBinaryStream_OnBuffer() override;
};

namespace qkBinaryStreamDetail {
// How many bytes a storage type takes in the stream: the files' unsigned long is four bytes.
template <class T>
struct Storage {
    using type = T;
};
template <>
struct Storage<unsigned long> {
    using type = std::uint32_t;
};
// A flag is one byte; any byte but 0 reads as true.
template <>
struct Storage<bool> {
    using type = unsigned char;
};
}  // namespace qkBinaryStreamDetail

// Moves one value through a stream as the storage type T: reading stores what was read into
// the value, writing converts the value to T first.
template <class T>
class qkBinaryStream_T {
public:
    explicit qkBinaryStream_T(qkBinaryStream& stream)
        : mStream(stream)
    {
    }

    template <class V>
    qkBinaryStream_T& operator<=(V& value)
    {
        using Stored = typename qkBinaryStreamDetail::Storage<T>::type;
        if (mStream.IsReading()) {
            Stored stored{};
            mStream.Read_Endian(&stored, sizeof stored);
            if constexpr (std::is_same_v<V, bool>)
                value = stored != 0;
            else
                value = static_cast<V>(stored);
        } else {
            const Stored stored = static_cast<Stored>(value);
            mStream.Write_Endian(&stored, sizeof stored);
        }
        return *this;
    }

    qkBinaryStream& GetStream() const { return mStream; }

private:
    qkBinaryStream& mStream;
};

// Texts, flags and bytes in either direction.
qkBinaryStream& operator<=(qkBinaryStream& stream, std::string& text);
qkBinaryStream& operator<=(qkBinaryStream& stream, bool& flag);
qkBinaryStream& operator<=(qkBinaryStream& stream, unsigned char& byte);
