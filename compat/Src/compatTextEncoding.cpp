/*
 * Converts text between UTF-8 and the numbered Mac encodings, refusing the whole text rather than
 * losing a character. ConvertFromUTF8 and ConvertToUTF8 send Mac Symbol through the byte table and
 * its reverse map, and other encodings through a strict ICU converter with UTF-16 in between. A
 * result longer than the caller's maxBytes is refused as well. Separately, a replaceable
 * process-wide lookup answers which encoding a font family uses.
 */
#include "compatTextEncoding.h"

#include "compatMacSymbolTable.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace compat {

namespace {

struct ConverterName {
    TextEncoding encoding;
    const char* name;
};

// Only these numbers have an ICU converter. Mac Symbol has no row here because its own table
// handles it.
const ConverterName kConverters[] = {
    {0, "macintosh"},      {1, "Shift_JIS"},      {2, "Big5"},    {3, "EUC-KR"},
    {6, "x-mac-greek"},    {7, "x-mac-cyrillic"}, {25, "GB2312"}, {29, "x-mac-centraleurroman"},
    {81, "x-mac-turkish"},
};

const char* ConverterFor(TextEncoding encoding)
{
    for (const ConverterName& entry : kConverters)
        if (entry.encoding == encoding)
            return entry.name;
    return nullptr;
}

struct CloseConverter {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, CloseConverter>;

// A converter that stops at the first character it cannot map, in either direction.
Converter OpenStrict(TextEncoding encoding)
{
    const char* name = ConverterFor(encoding);
    if (!name)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    // Asks ICU to leave out one-way fallback mappings, which would not convert back to the same
    // character.
    ucnv_setFallback(converter.get(), false);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    // One test covers both calls above, since ICU does nothing once the status has failed.
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

// A quarter of INT_MAX leaves room for the buffers sized from the length, the largest being three
// bytes per UTF-16 unit plus five, so their sizes still fit ICU's int32_t.
bool FitsInt(std::size_t length) { return length <= static_cast<std::size_t>(INT_MAX) / 4; }

FontFamilyEncodingLookup& FamilyLookup()
{
    // Created on first use and returned by reference, so that SetFontFamilyEncodingLookup can
    // exchange it in place.
    static FontFamilyEncodingLookup lookup;
    return lookup;
}

// The next character of UTF-8 text, or nothing for an ill-formed sequence.
std::optional<char32_t> NextUTF8(std::string_view text, std::size_t& at)
{
    // The casts rely on the caller having passed FitsInt. U8_NEXT moves i past the sequence and
    // makes c negative when it is ill-formed; at moves only on success. The bytes C3 A9 at 0 give
    // U+00E9 and leave at on 2.
    auto i = static_cast<int32_t>(at);
    UChar32 c = 0;
    U8_NEXT(text.data(), i, static_cast<int32_t>(text.size()), c);
    if (c < 0)
        return std::nullopt;
    at = static_cast<std::size_t>(i);
    return static_cast<char32_t>(c);
}

// The byte of a character, or of a character followed by its variant tag (second 0 for none):
// the lowest byte where several give one.
const std::map<std::pair<char32_t, char32_t>, unsigned char>& SymbolBytes()
{
    static const auto bytes = [] {
        std::map<std::pair<char32_t, char32_t>, unsigned char> made;
        // Bytes are taken in rising order and emplace keeps an existing entry, which is what makes
        // the lowest byte win.
        for (std::size_t b = 0; b < kMacSymbolToUnicode.size(); ++b) {
            const MacSymbolCharacter& entry = kMacSymbolToUnicode[b];
            // Bytes without a character other than the NUL itself map nothing.
            if (entry.second || entry.first != 0 || b == 0)
                made.emplace(std::pair<char32_t, char32_t>(entry.first, entry.second), static_cast<unsigned char>(b));
        }
        return made;
    }();
    return bytes;
}

std::optional<std::string> SymbolToUTF8(std::string_view text, std::size_t maxBytes)
{
    std::string out;
    for (const char byte : text) {
        const MacSymbolCharacter& entry = kMacSymbolToUnicode[static_cast<unsigned char>(byte)];
        // A first unit of 0 marks an unmapped byte, except for byte 0, which really is NUL.
        if (entry.first == 0 && byte != 0)
            return std::nullopt;
        AppendUTF8(out, entry.first);
        if (entry.second)
            AppendUTF8(out, entry.second);
        if (out.size() > maxBytes)
            return std::nullopt;
    }
    return out;
}

std::optional<std::string> UTF8ToSymbol(std::string_view utf8, std::size_t maxBytes)
{
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto c = NextUTF8(utf8, at);
        if (!c)
            return std::nullopt;
        // Looks one character ahead without consuming it. If that character is ill-formed,
        // following stays 0 and the next round of the loop reads it again and fails.
        std::size_t next = at;
        char32_t following = 0;  // none, or not well-formed
        if (next < utf8.size())
            if (const auto f = NextUTF8(utf8, next))
                following = *f;
        // A character with its variant tag first, then the character alone.
        const auto& bytes = SymbolBytes();
        auto found = bytes.end();
        // Only a match for the pair consumes the second character. A registered sign followed by
        // U+F87F becomes one byte; followed by a letter, the sign is looked up alone and the
        // letter is read in the next round.
        if (following != 0)
            if (found = bytes.find({*c, following}); found != bytes.end())
                at = next;
        if (found == bytes.end())
            found = bytes.find({*c, 0});
        // Tested before the byte is added, so exactly maxBytes bytes are allowed.
        if (found == bytes.end() || out.size() >= maxBytes)
            return std::nullopt;
        out += static_cast<char>(found->second);
    }
    return out;
}

}  // namespace

void AppendUTF8(std::string& out, char32_t c)
{
    char bytes[U8_MAX_LENGTH];
    int32_t length = 0;
    // The macro does no checking: c must be a valid code point and not a surrogate. It writes one
    // to four bytes, for example C3 A9 for U+00E9.
    U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(c));
    out.append(bytes, static_cast<std::size_t>(length));
}

std::optional<TextEncoding> FontFamilyTextEncoding(std::string_view familyName)
{
    // Without an installed lookup there is no answer; calling an empty std::function would throw.
    const FontFamilyEncodingLookup& lookup = FamilyLookup();
    if (!lookup)
        return std::nullopt;
    return lookup(familyName);
}

// Returns the lookup it replaces, so that a caller can put it back later.
FontFamilyEncodingLookup SetFontFamilyEncodingLookup(FontFamilyEncodingLookup lookup)
{
    return std::exchange(FamilyLookup(), std::move(lookup));
}

ScriptEncoding TextEncodingForScript(int script, std::string_view)
{
    if (script == kScriptDontCare)
        return {EncodingLookup::Found, kTextEncodingMacRoman};
    // A script number doubles as its encoding number, so script 7 gives encoding 7. Found does not
    // promise a converter: script 4 is accepted, yet kConverters has no row for it.
    if ((script >= 0 && script <= 39) || script == 79 || script == 81)
        return {EncodingLookup::Found, static_cast<TextEncoding>(script)};
    return {EncodingLookup::NoSuchScript, kTextEncodingMacRoman};
}

bool HasConverter(TextEncoding encoding)
{
    return encoding == kTextEncodingMacSymbol || ConverterFor(encoding) != nullptr;
}

std::optional<std::string> ConvertFromUTF8(TextEncoding encoding, std::string_view utf8, std::size_t maxBytes)
{
    if (!FitsInt(utf8.size()))
        return std::nullopt;
    if (encoding == kTextEncodingMacSymbol)
        return UTF8ToSymbol(utf8, maxBytes);
    Converter converter = OpenStrict(encoding);
    if (!converter)
        return std::nullopt;
    // UTF-8 to UTF-16 first: ill-formed UTF-8 fails here.
    UErrorCode status = U_ZERO_ERROR;
    // UTF-16 never needs more units than the UTF-8 has bytes; the extra one is for the terminator.
    std::vector<UChar> wide(utf8.size() + 1);
    int32_t wideLength = 0;
    u_strFromUTF8(wide.data(), static_cast<int32_t>(wide.size()), &wideLength, utf8.data(),
                  static_cast<int32_t>(utf8.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // These encodings take at most two bytes per UTF-16 unit.
    std::string out(std::min(maxBytes, 2 * static_cast<std::size_t>(wideLength) + 4) + 1, '\0');
    // The buffer is the smaller of the limit and the worst case, plus a terminator: 3 units under
    // a large limit get 2 * 3 + 4 + 1 = 11 bytes. Text that does not fit makes ICU report an
    // overflow, which is refused below.
    const auto capacity = static_cast<int32_t>(out.size());
    const int32_t length = ucnv_fromUChars(converter.get(), out.data(), capacity, wide.data(), wideLength, &status);
    // Output of exactly maxBytes + 1 bytes can fill the buffer with no more than a
    // missing-terminator warning, so the length is tested too.
    if (U_FAILURE(status) || static_cast<std::size_t>(length) > maxBytes)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::optional<std::string> ConvertToUTF8(TextEncoding encoding, std::string_view text, std::size_t maxBytes)
{
    if (!FitsInt(text.size()))
        return std::nullopt;
    if (encoding == kTextEncodingMacSymbol)
        return SymbolToUTF8(text, maxBytes);
    Converter converter = OpenStrict(encoding);
    if (!converter)
        return std::nullopt;
    // Every byte gives at most one UTF-16 unit in these encodings; two leave room to spare.
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> wide(2 * text.size() + 1);
    const int32_t wideLength = ucnv_toUChars(converter.get(), wide.data(), static_cast<int32_t>(wide.size()),
                                             text.data(), static_cast<int32_t>(text.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    // UTF-8 takes at most three bytes per UTF-16 unit.
    std::string out(std::min(maxBytes, 3 * static_cast<std::size_t>(wideLength) + 4) + 1, '\0');
    // Sized as in ConvertFromUTF8 but for three bytes per unit: 3 units under a large limit get 3
    // * 3 + 4 + 1 = 14 bytes.
    const auto capacity = static_cast<int32_t>(out.size());
    int32_t length = 0;
    u_strToUTF8(out.data(), capacity, &length, wide.data(), wideLength, &status);
    // The same two tests as in ConvertFromUTF8: an overflow is a failure, while one byte over the
    // limit may bring only a warning.
    if (U_FAILURE(status) || static_cast<std::size_t>(length) > maxBytes)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(length));
    return out;
}

}  // namespace compat
