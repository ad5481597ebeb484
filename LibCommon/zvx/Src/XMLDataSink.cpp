/*
 * Turns numbers, points, text and raw bytes into the characters of ZVXML attributes and element
 * content. The XMLPut overloads format one value each and end in the sink's string output, with
 * text going through a shared escaping routine first. A whole attribute is a start, a value and an
 * end, written in that order. Number formatting uses std::to_chars, so the current locale never
 * changes the output.
 */
#include "XMLDataSink.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "ZVXMLNames.h"
#include "ZVXTextEOL.h"
#include "ZVXTextEncoding.h"

namespace {

constexpr double kFixedOne = 65536.0;

template <class T>
void PutInteger(XMLDataSink& sink, T value)
{
    // The longest 64-bit value takes 20 characters with its sign. std::to_chars adds no
    // terminating null, so the length comes from the returned pointer.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    sink << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Fixed point goes out as a decimal with two places: 98304 / 65536 gives "1.50" and 65536 gives
// "1". Finer steps are lost, so a stored 1 is written as "0".
void PutCoordinate(XMLDataSink& sink, ZVXCoordinate value) { sink << ZVXValueToString(value / kFixedOne, 2); }

// The markup characters as entities; tab, CR and LF as the forms given (an attribute value keeps
// them only as character references, since XML readers turn literal ones in attribute values
// into spaces; element content takes the end-of-line string for line breaks).
void PutEscaped(XMLDataSink& sink, std::string_view text, const char* tab, const char* cr, const char* lf)
{
    // Declared here so that it outlives the text view, which may refer to it after the next call.
    std::string carried;
    text = XMLCarriableText(text, carried);
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* replacement;
        switch (text[i]) {
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        case '\'':
            replacement = "&apos;";
            break;
        case '"':
            replacement = "&quot;";
            break;
        case '\t':
            replacement = tab;
            break;
        case '\r':
            replacement = cr;
            break;
        case '\n':
            replacement = lf;
            break;
        default:
            // An ordinary character only lengthens the pending stretch, which starts at the last
            // replaced character's successor and is written in one go.
            continue;
        }
        // For "a<b" this writes "a" and "&lt;" and moves start to 2; the "b" is left for the write
        // after the loop.
        sink << text.substr(start, i - start) << replacement;
        start = i + 1;
    }
    sink << text.substr(start);
}

}  // namespace

XMLDataSink& XMLDataSink::operator<<(long long value)
{
    PutInteger(*this, value);
    return *this;
}

XMLDataSink& XMLDataSink::operator<<(unsigned long long value)
{
    PutInteger(*this, value);
    return *this;
}

XMLDataSink& XMLDataSink::operator<<(double value)
{
    if (std::isnan(value))
        return *this << (std::signbit(value) ? "-nan" : "nan");
    char buffer[32];
    // Six significant digits, with an exponent for large or tiny values: 1234567.0 becomes
    // "1.23457e+06".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return *this << std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

void XMLPut(XMLDataSink& sink, std::int64_t value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, std::uint64_t value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, std::int32_t value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, std::uint32_t value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, std::int16_t value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, std::uint16_t value) { PutInteger(sink, value); }
// A char is written as a number, so 'A' gives 65. The cast fixes the range at -128 to 127 on
// platforms where plain char is unsigned too.
void XMLPut(XMLDataSink& sink, char value) { PutInteger(sink, static_cast<signed char>(value)); }
void XMLPut(XMLDataSink& sink, signed char value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, unsigned char value) { PutInteger(sink, value); }
void XMLPut(XMLDataSink& sink, double value) { sink << value; }
void XMLPut(XMLDataSink& sink, std::string_view text) { XMLPutAttributeText(sink, text); }

void XMLPut(XMLDataSink& sink, const ZVXPoint2D& point)
{
    PutCoordinate(sink, point.x);
    sink << ' ';
    PutCoordinate(sink, point.y);
}

void XMLPut(XMLDataSink& sink, const ZVXPoint3D& point)
{
    PutCoordinate(sink, point.x);
    sink << ' ';
    PutCoordinate(sink, point.y);
    sink << ' ';
    PutCoordinate(sink, point.z);
}

void XMLPut(XMLDataSink& sink, const ZVXRectangle& rect)
{
    // The order is left, top, right, bottom, as StringToZVXRectangle reads it, and differs from
    // the member order of the struct.
    PutCoordinate(sink, rect.left);
    sink << ' ';
    PutCoordinate(sink, rect.top);
    sink << ' ';
    PutCoordinate(sink, rect.right);
    sink << ' ';
    PutCoordinate(sink, rect.bottom);
}

void XMLPutBytes(XMLDataSink& sink, const std::uint8_t* bytes, std::size_t length)
{
    // The bytes 0A FF become "|x|0AFF". HexToBinary does not accept the prefix: its three
    // characters make the length odd, which throws.
    sink << "|x|" << BinaryToHex(bytes, length);
}

void XMLDataSink::PopFontTable(const ZVXFontTable& table)
{
    // Tables are matched by address and not by content, so the one given is removed even when it
    // is not the last. A table that is not in the list changes nothing.
    const auto it = std::find(m_fontTables.begin(), m_fontTables.end(), &table);
    if (it != m_fontTables.end())
        m_fontTables.erase(it);
}

void XMLPutAttributeText(XMLDataSink& sink, std::string_view text)
{
    PutEscaped(sink, text, "&#009;", "&#013;", "&#010;");
}

void XMLPutContent(XMLDataSink& sink, std::string_view text)
{
    // CR and LF are each replaced by the sink's line end, so a CR LF pair in the text comes out as
    // two line breaks.
    PutEscaped(sink, text, "\t", sink.EOL().c_str(), sink.EOL().c_str());
}

// Leaves the quote open: the caller must write an already escaped value and then call
// ZVXMLPutAttributeEnd.
void ZVXMLPutAttributeStart(XMLDataSink& sink, std::uint16_t tag) { sink << ' ' << ZVXMLAttributeName(tag) << "=\""; }

void ZVXMLPutAttributeEnd(XMLDataSink& sink) { sink << '"' << sink.EOL(); }

void ZVXMLPutAttribute(XMLDataSink& sink, std::uint16_t tag, bool value)
{
    ZVXMLPutAttributeStart(sink, tag);
    sink << (value ? "yes" : "no");
    ZVXMLPutAttributeEnd(sink);
}

void ZVXMLPutPlainText(XMLDataSink& sink, std::uint16_t tag, std::string_view text)
{
    ZVXMLPutAttribute(sink, tag, std::string_view(StringToUnicode({}, text, kZVXCharSetUnknown)));
}

void ZVXMLPutAttribute(XMLDataSink& sink, const std::vector<ZVXKelmiro>& properties)
{
    // Only the characters are written, without their style runs. The tags in the list should
    // differ, because XML allows an attribute name once per element.
    for (const ZVXKelmiro& property : properties)
        ZVXMLPutAttribute(sink, property.tag, std::string_view(property.text.Text()));
}

std::string ZVXValueToString(double value, int decimals)
{
    // With at most 100 decimals, a sign, 309 digits and the point need 411 characters, which fits
    // the buffer below.
    decimals = std::clamp(decimals, 0, 100);
    // Fixed notation of the largest double needs 309 digits before the point.
    char buffer[512];
    std::string text;
    if (std::isnan(value)) {
        text = std::signbit(value) ? "-nan" : "nan";
    } else {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
        text.assign(buffer, result.ptr);
    }
    if (decimals > 0) {
        const std::size_t last = text.find_last_not_of('0');
        // Zeros are dropped only when nothing but zeros follows the point: "72.00" becomes "72",
        // while "1.50" keeps its last zero.
        if (last != std::string::npos && last > 0 && text[last] == '.')
            text.resize(last);
    }
    return text;
}

std::vector<std::uint8_t> HexToBinary(std::string_view hex)
{
    if (hex.size() % 2 != 0)
        throw std::runtime_error("hex strings must have an even number of characters");
    // Letters from "a" on count as lower case, anything below "A" as a digit, the rest as upper
    // case; other characters give whatever that arithmetic makes of them.
    const auto digit = [](unsigned char c) -> unsigned {
        if (c >= 'a')
            return c - 87u;
        if (c < 'A')
            return c - 48u;
        return c - 55u;
    };
    std::vector<std::uint8_t> bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned high = digit(static_cast<unsigned char>(hex[2 * i]));
        const unsigned low = digit(static_cast<unsigned char>(hex[2 * i + 1]));
        // "1F" gives 1 * 16 + 15 = 31. The cast keeps the low eight bits of whatever other
        // characters produce.
        bytes[i] = static_cast<std::uint8_t>(high * 16u + low);
    }
    return bytes;
}

std::string BinaryToHex(const std::uint8_t* bytes, std::size_t length)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text(2 * length, '0');
    for (std::size_t i = 0; i < length; ++i) {
        // The high half of the byte comes first, the order HexToBinary expects, so 31 becomes
        // "1F".
        text[2 * i] = digits[bytes[i] >> 4];
        text[2 * i + 1] = digits[bytes[i] & 15];
    }
    return text;
}
