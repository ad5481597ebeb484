#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "XMLCarriableText.h"
#include "ZVXString.h"
#include "ZVXTextEOL.h"
#include "ZVXValueTypes.h"

class ZVXFontTable;

// The output of the ZVXML writers: a text stream that every write appends to. Numbers are
// formatted the same whatever the stream's or the process's locale: integers in decimal,
// floating-point values as printf's "%g" with "." for the point. Lines end with the sink's own
// line ending.
class XMLDataSink {
public:
    explicit XMLDataSink(std::ostream& stream, EOLIndex eol = kDefaultEOL)
        : m_stream(stream)
        , m_eol(EOLText(eol))
    {
    }
    XMLDataSink(const XMLDataSink&) = delete;
    XMLDataSink& operator=(const XMLDataSink&) = delete;

    std::ostream& Stream() const { return m_stream; }
    const std::string& EOL() const { return m_eol; }

    // The font tables that texts are written against: a document pushes its table while its
    // content and children are written, and the texts use the one on top. They belong to this
    // output alone, so documents written at once never see each other's. Pop removes the
    // earliest entry of that table.
    void PushFontTable(const ZVXFontTable& table) { m_fontTables.push_back(&table); }
    void PopFontTable(const ZVXFontTable& table);
    // The table on top, or null.
    const ZVXFontTable* CurrentFontTable() const { return m_fontTables.empty() ? nullptr : m_fontTables.back(); }

    // Text as it stands, without escaping.
    XMLDataSink& operator<<(std::string_view text)
    {
        m_stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        return *this;
    }
    XMLDataSink& operator<<(const char* text) { return *this << std::string_view(text); }
    XMLDataSink& operator<<(const std::string& text) { return *this << std::string_view(text); }
    XMLDataSink& operator<<(char c)
    {
        m_stream.put(c);
        return *this;
    }
    XMLDataSink& operator<<(long long value);
    XMLDataSink& operator<<(unsigned long long value);
    XMLDataSink& operator<<(double value);
    XMLDataSink& operator<<(int value) { return *this << static_cast<long long>(value); }
    XMLDataSink& operator<<(long value) { return *this << static_cast<long long>(value); }
    XMLDataSink& operator<<(unsigned value) { return *this << static_cast<unsigned long long>(value); }
    XMLDataSink& operator<<(unsigned long value) { return *this << static_cast<unsigned long long>(value); }

private:
    std::ostream& m_stream;
    const std::string& m_eol;
    std::vector<const ZVXFontTable*> m_fontTables;
};

// ---- value texts ----

void XMLPut(XMLDataSink& sink, std::int64_t value);
void XMLPut(XMLDataSink& sink, std::uint64_t value);
void XMLPut(XMLDataSink& sink, std::int32_t value);
void XMLPut(XMLDataSink& sink, std::uint32_t value);
void XMLPut(XMLDataSink& sink, std::int16_t value);
void XMLPut(XMLDataSink& sink, std::uint16_t value);
// 8-bit character values are written as signed numbers, not as characters.
void XMLPut(XMLDataSink& sink, char value);
void XMLPut(XMLDataSink& sink, signed char value);
void XMLPut(XMLDataSink& sink, unsigned char value);
// "%g": general notation with 6 significant digits.
void XMLPut(XMLDataSink& sink, double value);
// An attribute value: escaped (see XMLPutAttributeText).
void XMLPut(XMLDataSink& sink, std::string_view text);
// x and y in points with 2 decimals.
void XMLPut(XMLDataSink& sink, const ZVXPoint2D& point);
void XMLPut(XMLDataSink& sink, const ZVXPoint3D& point);
// Left, top, right, bottom in points with 2 decimals.
void XMLPut(XMLDataSink& sink, const ZVXRectangle& rect);

// The elements' texts separated by single spaces.
template <class T>
void XMLPut(XMLDataSink& sink, const std::vector<T>& list)
{
    bool first = true;
    for (const T& element : list) {
        if (!first)
            sink << ' ';
        first = false;
        XMLPut(sink, element);
    }
}

// Raw bytes: "|x|" and two upper-case hexadecimal digits per byte.
void XMLPutBytes(XMLDataSink& sink, const std::uint8_t* bytes, std::size_t length);

// Escaping: both pass the text through XMLCarriableText and copy it with "&", "<", ">", "'" and
// the double quote as entities. In attribute values each tab is written "&#009;", each CR
// "&#013;" and each LF "&#010;", which XML readers give back as they were (literal ones in an
// attribute value read as spaces); in element content a tab stays and each CR and each LF becomes
// the current end-of-line string.
void XMLPutAttributeText(XMLDataSink& sink, std::string_view text);
void XMLPutContent(XMLDataSink& sink, std::string_view text);

// ---- attributes ----

// ' name="', the attribute's name for the tag, then the value and '"' and the end of line.
void ZVXMLPutAttributeStart(XMLDataSink& sink, std::uint16_t tag);
void ZVXMLPutAttributeEnd(XMLDataSink& sink);

// One attribute on a line of its own: a space, the name of the tag, '=', the value's text in
// double quotes, and the end-of-line string.
template <class T>
void ZVXMLPutAttribute(XMLDataSink& sink, std::uint16_t tag, const T& value)
{
    ZVXMLPutAttributeStart(sink, tag);
    XMLPut(sink, value);
    ZVXMLPutAttributeEnd(sink);
}
// "yes" or "no".
void ZVXMLPutAttribute(XMLDataSink& sink, std::uint16_t tag, bool value);
// A plain text of the tree, held in the platform's legacy encoding, as UTF-8 (StringToUnicode
// with no font name and character set 0); the reader takes it back with UnicodeToString.
void ZVXMLPutPlainText(XMLDataSink& sink, std::uint16_t tag, std::string_view text);
// One attribute per property, in list order, named by its tag and valued by its characters
// (escaped, not converted).
void ZVXMLPutAttribute(XMLDataSink& sink, const std::vector<ZVXKelmiro>& properties);

// ---- number and byte texts ----

// Fixed notation with the given number of decimals; with decimals above 0, an all-zero
// fraction is cut off with its point: (2.5, 2) "2.50", (1.0, 4) "1", (-0.001, 2) "-0".
std::string ZVXValueToString(double value, int decimals);

// Two characters per byte, high digit first, either case. Throws std::runtime_error
// "hex strings must have an even number of characters" for an odd length; other characters
// are not checked.
std::vector<std::uint8_t> HexToBinary(std::string_view hex);
// Two upper-case hexadecimal digits per byte.
std::string BinaryToHex(const std::uint8_t* bytes, std::size_t length);
