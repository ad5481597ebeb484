#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <string>
#include <vector>

class ZVXObject;

// Objects one read of a document makes unless its caller allows another number: far more than
// real documents hold, few enough that a small record per object cannot exhaust memory.
inline constexpr std::size_t kZVXDefaultReadObjectBudget = 1000000;

// Binary input of the exchange format. Integers are little-endian unless the big-endian flag is
// set (by the document reader, after the header); 8-byte floats and raw bytes are never swapped.
class ZVXDataSource {
public:
    ZVXDataSource() = default;
    ZVXDataSource(const ZVXDataSource&) = delete;
    ZVXDataSource& operator=(const ZVXDataSource&) = delete;
    // Inline, like the value source's constructor: one of those is made and dropped per object read.
    virtual ~ZVXDataSource() = default;

    // Reads or skips exactly count bytes, or throws. Bytes in the source's window are taken
    // without a call: a record's many small values cost a virtual call each otherwise.
    void GetBytes(void* buffer, std::size_t count)
    {
        if (count <= static_cast<std::size_t>(m_end - m_next)) {
            if (count != 0)
                std::memcpy(buffer, m_next, count);
            m_next += count;
            return;
        }
        Read(buffer, count);
    }
    void SkipBytes(std::size_t count)
    {
        if (count <= static_cast<std::size_t>(m_end - m_next)) {
            m_next += count;
            return;
        }
        Skip(count);
    }
    // The next count bytes in place, passed over; null when the window holds fewer (nothing
    // is then taken).
    const std::uint8_t* TakeInPlace(std::size_t count)
    {
        if (count > static_cast<std::size_t>(m_end - m_next))
            return nullptr;
        const std::uint8_t* taken = m_next;
        m_next += count;
        return taken;
    }
    // An attribute record's value after its tag: its two-byte length and the value in place,
    // passed over by one store of the window's position (a read of a large tree is bound by its
    // stores). Null, with nothing taken, when the window holds less or the length is the mark of
    // the four-byte form.
    const std::uint8_t* TakeShortValue(std::uint32_t& length)
    {
        const std::uint8_t* b = m_next;
        if (m_end - b < 2)
            return nullptr;
        const std::uint32_t declared = m_bigEndian ? std::uint32_t(b[0] << 8 | b[1]) : std::uint32_t(b[1] << 8 | b[0]);
        if (declared == 0xFFFF || declared > static_cast<std::size_t>(m_end - b) - 2)
            return nullptr;
        length = declared;
        m_next = b + 2 + declared;
        return b + 2;
    }
    // True makes the object reader skip that attribute, or that object record.
    virtual bool IgnoreTag(std::uint16_t attributeTag, const ZVXObject* object) const;
    virtual bool IgnoreObject(std::uint16_t tag, const ZVXObject* parent) const;
    // False when the source is one of this file's classes, which skip nothing: the object
    // reader then asks neither question (two calls for every record were a twentieth of a read).
    bool MayIgnore() const;
    // Bytes left to read, when the source can tell.
    virtual std::optional<std::uint64_t> BytesRemaining();
    // Where the next byte comes from, when the source can tell.
    virtual std::optional<std::uint64_t> Offset() const;

    // A record's tag. The source keeps it and the offset where it starts, so that an error can
    // say where the reading stood.
    std::uint16_t GetTag()
    {
        if (m_base != nullptr && m_end - m_next >= 2) {
            // Only where it stands: an error reads the tag and its offset from there, and a
            // record's two stores fewer are felt in a read bound by its stores.
            m_tagAt = m_next;
            // Stored once: a read of a large tree is bound by its stores, which reach the cache
            // in order behind those of making its objects.
            if (m_tagState != TagState::InWindow)
                m_tagState = TagState::InWindow;
            return TakeUINT16();
        }
        return GetTagSlowly();
    }
    // "(tag 0x0200 at byte offset 58)", or what was being read when no tag was: the header, or
    // a tag that could not be read whole.
    std::string ReadingPlace() const;

    // The objects a read from this source may make (kZVXDefaultReadObjectBudget unless
    // set); CountObject, called for each object read, refuses one more.
    void SetObjectLimit(std::size_t limit) { m_objectLimit = limit; }
    void CountObject()
    {
        if (m_objects >= m_objectLimit)
            ThrowTooManyObjects();
        ++m_objects;
    }

    bool IsBigEndian() const { return m_bigEndian; }
    void SetBigEndian(bool bigEndian) { m_bigEndian = bigEndian; }

    // Integers in the window are read without a call: a record's tag and length are two.
    std::uint16_t GetUINT16() { return m_end - m_next >= 2 ? TakeUINT16() : GetUINT16Slowly(); }
    std::uint32_t GetUINT32() { return m_end - m_next >= 4 ? TakeUINT32() : GetUINT32Slowly(); }
    double GetFLOAT64();
    // Unsigned value of 0, 1, 2 or 4 bytes; longer values keep their last 1, 2 or 4 bytes
    // after whole leading groups of four. Throws std::invalid_argument when 3 bytes would remain.
    // Always inline: compiled as a call, it cost the switches and integers of a node's record
    // a tenth of their reading.
    [[gnu::always_inline]] std::uint32_t GetUINT(std::uint32_t size)
    {
        // The usual widths, whole in the window, without a call.
        if (size <= static_cast<std::size_t>(m_end - m_next)) {
            switch (size) {
            case 1:
                return *m_next++;
            case 2:
                return TakeUINT16();
            case 4:
                return TakeUINT32();
            default:
                break;
            }
        }
        return GetUINTSlowly(size);
    }
    // Signed value of 1, 2 or 4 bytes; other sizes throw std::invalid_argument.
    std::int32_t GetINT(std::uint32_t size);
    // Exactly length bytes (zero bytes kept).
    std::string GetString(std::size_t length);
    // Exactly length bytes. A length beyond what the source has left is refused before the
    // buffer is allocated when the source can tell, and otherwise read in growing chunks, so a
    // lying length never costs more memory than the input holds.
    std::vector<std::uint8_t> GetByteVector(std::size_t length);

protected:
    // What the window does not hold: exactly count bytes, or throws.
    virtual void Read(void* buffer, std::size_t count) = 0;
    virtual void Skip(std::size_t count) = 0;
    // The error for reading past the end of the input.
    [[noreturn]] virtual void ThrowEndOfInput() const;
    // Back to the state of a new source: no tag read, nothing counted, the default budget.
    void ForgetReading()
    {
        m_objectLimit = kZVXDefaultReadObjectBudget;
        m_objects = 0;
        m_tagState = TagState::None;
        m_tag = 0;
        m_tagOffset.reset();
    }
    // The same, storing only what reading changed: a value source is reset for every attribute.
    void ForgetReadingIfRead()
    {
        if (m_tagState != TagState::None)
            ForgetTag();
        if (m_objects != 0 || m_objectLimit != kZVXDefaultReadObjectBudget) {
            m_objectLimit = kZVXDefaultReadObjectBudget;
            m_objects = 0;
        }
    }

    // Bytes in memory the source hands out directly: [m_next, m_end), where m_base is offset 0
    // (null when the source has no window, or when its window's offsets mean nothing).
    const std::uint8_t* m_base = nullptr;
    const std::uint8_t* m_next = nullptr;
    const std::uint8_t* m_end = nullptr;

private:
    template <class Buffer>
    void ReadBounded(Buffer& buffer, std::size_t length);

    // The next 2 or 4 bytes of the window, which holds them, in the source's byte order.
    std::uint16_t TakeUINT16()
    {
        const std::uint8_t* b = m_next;
        m_next += 2;
        if (m_bigEndian)
            return static_cast<std::uint16_t>(b[0] << 8 | b[1]);
        return static_cast<std::uint16_t>(b[1] << 8 | b[0]);
    }
    std::uint32_t TakeUINT32()
    {
        const std::uint8_t* b = m_next;
        m_next += 4;
        if (m_bigEndian)
            return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
        return std::uint32_t(b[3]) << 24 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[1]) << 8 | b[0];
    }
    std::uint16_t GetTagSlowly();
    [[noreturn]] void ThrowTooManyObjects() const;
    void ForgetTag()
    {
        m_tagState = TagState::None;
        m_tag = 0;
        m_tagOffset.reset();
    }
    std::uint16_t GetUINT16Slowly();
    std::uint32_t GetUINTSlowly(std::uint32_t size);
    std::uint32_t GetUINT32Slowly();

    bool m_bigEndian = false;
    std::size_t m_objectLimit = kZVXDefaultReadObjectBudget;
    std::size_t m_objects = 0;
    // Read: m_tag and m_tagOffset hold the tag; InWindow: the tag stands at m_tagAt.
    enum class TagState { None, Reading, Read, InWindow } m_tagState = TagState::None;
    std::uint16_t m_tag = 0;
    std::optional<std::uint64_t> m_tagOffset;
    const std::uint8_t* m_tagAt = nullptr;
};

// Reads a binary value from a standard input stream it does not own.
class ZVXistream : public ZVXDataSource {
public:
    explicit ZVXistream(std::istream& stream);

    std::optional<std::uint64_t> BytesRemaining() override;
    // The stream position (counted from where it stood at construction when it cannot tell).
    std::optional<std::uint64_t> Offset() const override { return m_start + m_consumed; }

protected:
    void Read(void* buffer, std::size_t count) override;
    void Skip(std::size_t count) override;

private:
    std::istream* m_stream;
    std::uint64_t m_start = 0;
    std::uint64_t m_consumed = 0;
};

// Reads from bytes in memory that it does not own.
class ZVXMemorySource : public ZVXDataSource {
public:
    ZVXMemorySource(const void* data, std::size_t size)
    {
        m_base = static_cast<const std::uint8_t*>(data);
        m_next = m_base;
        m_end = m_base + size;
    }

    std::optional<std::uint64_t> BytesRemaining() override { return static_cast<std::uint64_t>(m_end - m_next); }
    std::optional<std::uint64_t> Offset() const override { return Position(); }

    std::size_t Position() const { return static_cast<std::size_t>(m_next - m_base); }

protected:
    // The window is the whole input: whatever it does not hold is past the end.
    void Read(void* buffer, std::size_t count) override;
    void Skip(std::size_t count) override;
};

// The value of one attribute, as the object reader hands it to StoreAttribute: a class reader
// can take at most the declared bytes; reading further throws invalid_zvx_error naming the
// object and the attribute. Bytes it leaves unread are dropped.
class ZVXAttributeSource : public ZVXMemorySource {
public:
    ZVXAttributeSource(const void* data, std::size_t size, bool bigEndian, std::int32_t objectID,
                       std::uint16_t objectTag, std::uint16_t attributeTag)
        : ZVXMemorySource(data, size)
        , m_objectID(objectID)
        , m_objectTag(objectTag)
        , m_attributeTag(attributeTag)
    {
        SetBigEndian(bigEndian);
    }

    // The source of another value of the same object, as a new one would be: an object's
    // attributes are read through one source, which keeps the object and the byte order.
    void Restart(const void* data, std::size_t size, std::uint16_t attributeTag)
    {
        m_base = static_cast<const std::uint8_t*>(data);
        m_next = m_base;
        m_end = m_base + size;
        ForgetReadingIfRead();
        m_attributeTag = attributeTag;
    }

protected:
    [[noreturn]] void ThrowEndOfInput() const override;

private:
    std::int32_t m_objectID;
    std::uint16_t m_objectTag;
    std::uint16_t m_attributeTag;
};
