#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "ZVXString.h"
#include "ZVXValueTypes.h"

// Binary output of the exchange format, always little-endian. Stream errors are not reported:
// callers that need to know check their stream afterwards.
class ZVXDataSink {
public:
    ZVXDataSink() = default;
    ZVXDataSink(const ZVXDataSink&) = delete;
    ZVXDataSink& operator=(const ZVXDataSink&) = delete;
    virtual ~ZVXDataSink();

    // Bytes that fit the sink's window are copied there without a call: a record's many small
    // values cost a virtual call each otherwise.
    void Put(const void* bytes, std::size_t count)
    {
        if (count <= static_cast<std::size_t>(m_limit - m_next)) {
            if (count != 0)
                std::memcpy(m_next, bytes, count);
            m_next += count;
            return;
        }
        Write(bytes, count);
    }

    void Put(std::uint16_t value)
    {
        const std::uint8_t b[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
        Put(b, 2);
    }
    void Put(std::uint32_t value)
    {
        const std::uint8_t b[4] = {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
                                   std::uint8_t(value >> 24)};
        Put(b, 4);
    }
    void Put(double value)
    {
        std::uint8_t b[8];
        std::memcpy(b, &value, 8);
        Put(b, 8);
    }
    void Put(const ZVXPoint3D& point);  // x, y, z; no record header

    // Tag and length of an attribute record; lengths above 0xFFFE take the 32-bit escape.
    void PutAttributeHeader(std::uint16_t tag, std::uint32_t length);

    void PutAttribute(std::uint16_t tag, const ZVXPoint2D& point);  // y, then x
    void PutAttribute(std::uint16_t tag, const ZVXRectangle& rect);  // top, left, bottom, right
    void PutAttribute(std::uint16_t tag, const ZVXFontStyle& style);
    void PutAttribute(std::uint16_t tag, const void* bytes, std::uint32_t length);
    void PutAttributeString(std::uint16_t tag, const std::string& text);
    void PutAttributeZVXString(std::uint16_t tag, const ZVXString& text);
    // One styled-string record per entry, in order.
    void PutAttribute(const std::vector<ZVXKelmiro>& properties);

    // The 22-byte header of a binary document.
    void PutFileHeader();

protected:
    // What the window cannot take.
    virtual void Write(const void* bytes, std::size_t count) = 0;

    // Room the sink lets its writers fill directly: [m_next, m_limit) (none unless set).
    std::uint8_t* m_next = nullptr;
    std::uint8_t* m_limit = nullptr;
};

// Writes to a standard output stream it does not own.
class ZVXostream : public ZVXDataSink {
public:
    explicit ZVXostream(std::ostream& stream)
        : m_stream(&stream)
    {
    }

protected:
    void Write(const void* bytes, std::size_t count) override;

private:
    std::ostream* m_stream;
};

// "VjZV0100", the byte-order mark 0x01020304, then ten zero bytes.
void ZVXWriteHeader(ZVXDataSink& sink);
