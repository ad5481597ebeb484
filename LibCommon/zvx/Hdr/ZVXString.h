#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZVXDataSource;
class ZVXDataSink;

// One style run of a styled string. Binary ZVX carries the first five fields; alpha and its
// flag exist for ZVXML.
struct ZVXStyle {
    std::uint16_t startChar = 0;  // byte offset into the text where the run starts
    std::uint16_t font = 0xFFFF;  // font-table id
    std::uint16_t face = 0;  // type-style bits
    std::uint16_t size = 0;  // twentieths of a point
    std::uint16_t color = 3;  // colour-table index
    std::uint16_t alpha = 0xFFFF;
    bool alphaSet = false;
    friend bool operator==(const ZVXStyle&, const ZVXStyle&) = default;
};

ZVXDataSource& operator>>(ZVXDataSource& source, ZVXStyle& style);
ZVXDataSink& operator<<(ZVXDataSink& sink, const ZVXStyle& style);

// Styled text: bytes in a legacy encoding plus style runs ascending by first character.
class ZVXString {
public:
    // The most runs the binary form can hold; further runs are not written.
    static constexpr std::size_t kMaxRuns = 0xFFFF;

    ZVXString() = default;
    explicit ZVXString(std::string text)
        : m_text(std::move(text))
    {
    }

    const std::string& Text() const { return m_text; }
    std::string& Text() { return m_text; }
    const std::vector<ZVXStyle>& Styles() const { return m_styles; }
    std::vector<ZVXStyle>& Styles() { return m_styles; }

    // Replaces this string by a binary value of the given length.
    void Read(ZVXDataSource& source, std::uint32_t length);
    // Run count, runs and text, without a length field.
    void PutTo(ZVXDataSink& sink) const;
    // Bytes PutTo writes.
    std::uint32_t BinarySize() const;

    ZVXString& operator+=(const ZVXString& other);
    ZVXString& operator+=(const std::string& text);

    friend bool operator==(const ZVXString&, const ZVXString&) = default;

private:
    std::string m_text;
    std::vector<ZVXStyle> m_styles;
};

// A chemical-property text: the attribute tag it is stored under and its styled text.
struct ZVXKelmiro {
    std::uint16_t tag = 0;
    ZVXString text;
    friend bool operator==(const ZVXKelmiro&, const ZVXKelmiro&) = default;
};
