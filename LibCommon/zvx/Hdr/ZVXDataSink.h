#pragma once

#include <cstddef>
#include <cstdint>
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

    virtual void Put(const void* bytes, std::size_t count) = 0;

    void Put(std::uint16_t value);
    void Put(std::uint32_t value);
    void Put(double value);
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
};

// Writes to a standard output stream it does not own.
class ZVXostream : public ZVXDataSink {
public:
    explicit ZVXostream(std::ostream& stream)
        : m_stream(&stream)
    {
    }

    using ZVXDataSink::Put;
    void Put(const void* bytes, std::size_t count) override;

private:
    std::ostream* m_stream;
};

// "VjZV0100", the byte-order mark 0x01020304, then ten zero bytes.
void ZVXWriteHeader(ZVXDataSink& sink);
