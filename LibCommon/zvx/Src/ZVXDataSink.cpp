#include "ZVXDataSink.h"

#include <cstring>

ZVXDataSink::~ZVXDataSink() = default;

void ZVXDataSink::Put(const ZVXPoint3D& point)
{
    Put(static_cast<std::uint32_t>(point.x));
    Put(static_cast<std::uint32_t>(point.y));
    Put(static_cast<std::uint32_t>(point.z));
}

void ZVXDataSink::PutAttributeHeader(std::uint16_t tag, std::uint32_t length)
{
    Put(tag);
    if (length > 0xFFFE) {
        Put(std::uint16_t(0xFFFF));
        Put(length);
    } else {
        Put(static_cast<std::uint16_t>(length));
    }
}

void ZVXDataSink::PutAttribute(std::uint16_t tag, const ZVXPoint2D& point)
{
    PutAttributeHeader(tag, 8);
    Put(static_cast<std::uint32_t>(point.y));
    Put(static_cast<std::uint32_t>(point.x));
}

void ZVXDataSink::PutAttribute(std::uint16_t tag, const ZVXRectangle& rect)
{
    PutAttributeHeader(tag, 16);
    Put(static_cast<std::uint32_t>(rect.top));
    Put(static_cast<std::uint32_t>(rect.left));
    Put(static_cast<std::uint32_t>(rect.bottom));
    Put(static_cast<std::uint32_t>(rect.right));
}

void ZVXDataSink::PutAttribute(std::uint16_t tag, const ZVXFontStyle& style)
{
    PutAttributeHeader(tag, 8);
    Put(style.font);
    Put(style.face);
    Put(style.size);
    Put(style.color);
}

void ZVXDataSink::PutAttribute(std::uint16_t tag, const void* bytes, std::uint32_t length)
{
    if (bytes == nullptr)
        length = 0;
    PutAttributeHeader(tag, length);
    if (length != 0)
        Put(bytes, length);
}

// Long values take the length escape, which every reader accepts, rather than a 16-bit length
// that would cut them off (or read back as the escape itself).
void ZVXDataSink::PutAttributeString(std::uint16_t tag, const std::string& text)
{
    PutAttributeHeader(tag, static_cast<std::uint32_t>(text.size()));
    if (!text.empty())
        Put(text.data(), text.size());
}

void ZVXDataSink::PutAttributeZVXString(std::uint16_t tag, const ZVXString& text)
{
    PutAttributeHeader(tag, text.BinarySize());
    text.PutTo(*this);
}

void ZVXDataSink::PutAttribute(const std::vector<ZVXKelmiro>& properties)
{
    for (const ZVXKelmiro& property : properties)
        PutAttributeZVXString(property.tag, property.text);
}

void ZVXDataSink::PutFileHeader() { ZVXWriteHeader(*this); }

void ZVXostream::Write(const void* bytes, std::size_t count)
{
    m_stream->write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
}

void ZVXWriteHeader(ZVXDataSink& sink)
{
    sink.Put("VjZV0100", 8);
    sink.Put(std::uint32_t(0x01020304));
    sink.Put(std::uint32_t(0));
    sink.Put(std::uint32_t(0));
    sink.Put(std::uint16_t(0));
}
