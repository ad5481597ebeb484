/*
 * Reads, measures, writes and joins styled text. The binary form is a 16-bit run count, ten bytes
 * for each style run, then the characters, which fill the rest of the value. BinarySize and PutTo
 * cap the runs at kMaxRuns alike, and must keep doing so for the size to match the bytes written.
 */
#include "ZVXString.h"

#include <algorithm>

#include "ZVXDataSink.h"
#include "ZVXDataSource.h"

ZVXDataSource& operator>>(ZVXDataSource& source, ZVXStyle& style)
{
    style.startChar = source.GetUINT16();
    style.font = source.GetUINT16();
    style.face = source.GetUINT16();
    style.size = source.GetUINT16();
    style.color = source.GetUINT16();
    return source;
}

ZVXDataSink& operator<<(ZVXDataSink& sink, const ZVXStyle& style)
{
    sink.Put(style.startChar);
    sink.Put(style.font);
    sink.Put(style.face);
    sink.Put(style.size);
    sink.Put(style.color);
    return sink;
}

void ZVXString::Read(ZVXDataSource& source, std::uint32_t length)
{
    m_text.clear();
    m_styles.clear();
    // A value of 0 or 1 bytes cannot hold the count, so what is there is taken as characters.
    if (length < 2) {
        m_text = source.GetString(length);
        return;
    }
    std::uint8_t countBytes[2];
    source.GetBytes(countBytes, 2);
    // The bytes 01 00 give 1 in a little-endian source and 256 in a big-endian one.
    const std::uint32_t count =
        source.IsBigEndian() ? (countBytes[0] << 8 | countBytes[1]) : (countBytes[1] << 8 | countBytes[0]);
    if (2 + 10 * count > length) {
        // Too many runs for the value: it is plain text, count bytes included.
        m_text.assign(reinterpret_cast<const char*>(countBytes), 2);
        m_text += source.GetString(length - 2);
        return;
    }
    m_styles.resize(count);
    for (ZVXStyle& style : m_styles)
        source >> style;
    m_text = source.GetString(length - 2 - 10 * count);
}

std::uint32_t ZVXString::BinarySize() const
{
    const std::size_t runs = std::min(m_styles.size(), kMaxRuns);
    return static_cast<std::uint32_t>(2 + 10 * runs + m_text.size());
}

void ZVXString::PutTo(ZVXDataSink& sink) const
{
    const std::size_t runs = std::min(m_styles.size(), kMaxRuns);
    sink.Put(static_cast<std::uint16_t>(runs));
    for (std::size_t i = 0; i < runs; ++i)
        sink << m_styles[i];
    if (!m_text.empty())
        sink.Put(m_text.data(), m_text.size());
}

ZVXString& ZVXString::operator+=(const ZVXString& other)
{
    // Taken before the text grows: a run starting at 4, appended to 10 characters, must start at
    // 14.
    const auto shift = static_cast<std::uint16_t>(m_text.size());
    // Copy first: other may be this string.
    std::vector<ZVXStyle> runs = other.m_styles;
    m_text += other.m_text;
    for (ZVXStyle& run : runs) {
        run.startChar = static_cast<std::uint16_t>(run.startChar + shift);
        m_styles.push_back(run);
    }
    return *this;
}

ZVXString& ZVXString::operator+=(const std::string& text)
{
    // No run is added, so the new characters fall under the last run, if there is one.
    m_text += text;
    return *this;
}
