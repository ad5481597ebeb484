#include "XMLCarriableText.h"

#include <array>
#include <cstdint>

#include "ZVXTextEncoding.h"

namespace {

// A well-formed UTF-8 sequence at the start of text: its length and code point, or 0 for a
// byte that begins none (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t UTF8Sequence(std::string_view text, std::uint32_t& code)
{
    const auto first = static_cast<unsigned char>(text[0]);
    std::size_t length;
    if (first < 0x80) {
        code = first;
        return 1;
    } else if (first >= 0xC2 && first <= 0xDF) {
        length = 2;
        code = first & 0x1Fu;
    } else if (first >= 0xE0 && first <= 0xEF) {
        length = 3;
        code = first & 0x0Fu;
    } else if (first >= 0xF0 && first <= 0xF4) {
        length = 4;
        code = first & 0x07u;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[k]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return 0;
    return length;
}

// XML 1.0 has no form for these, not even a character reference.
bool CarriedByXML(std::uint32_t code)
{
    if (code < 0x20)
        return code == '\t' || code == '\n' || code == '\r';
    return code != 0xFFFE && code != 0xFFFF;
}

// A byte above 0x7F that begins no UTF-8 sequence, as a character of the base utilities' set.
const std::string& MacRomanCharacter(unsigned char byte)
{
    static const std::array<std::string, 128> characters = [] {
        std::array<std::string, 128> table;
        for (std::size_t i = 0; i < table.size(); ++i) {
            const char legacy = static_cast<char>(0x80 + i);
            table[i] = StringToUnicode({}, std::string_view(&legacy, 1), kZVXCharSetUnknown);
            std::uint32_t code;
            if (table[i].empty() || UTF8Sequence(table[i], code) != table[i].size())
                table[i] = "\xEF\xBF\xBD";  // U+FFFD, should the converter lack the byte
        }
        return table;
    }();
    return characters[byte - 0x80];
}

}  // namespace

std::string_view XMLCarriableText(std::string_view text, std::string& buffer)
{
    std::size_t i = 0;
    std::uint32_t code = 0;
    // Most texts need nothing: they are given back as they are.
    for (std::size_t length; i < text.size(); i += length) {
        length = UTF8Sequence(text.substr(i), code);
        if (length == 0 || !CarriedByXML(code))
            break;
    }
    if (i == text.size())
        return text;
    buffer.assign(text.substr(0, i));
    while (i < text.size()) {
        const std::size_t length = UTF8Sequence(text.substr(i), code);
        if (length == 0) {
            buffer += MacRomanCharacter(static_cast<unsigned char>(text[i]));
            ++i;
            continue;
        }
        if (CarriedByXML(code))
            buffer.append(text.substr(i, length));
        i += length;
    }
    return buffer;
}
