// Text encodings of the Mac OS script codes and converters between them and UTF-8, standing in
// for the platform's text encoding services.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace compat {

// A text encoding, numbered by the script code whose text it holds (0 Roman, 1 Japanese ...).
using TextEncoding = std::uint32_t;

inline constexpr TextEncoding kTextEncodingMacRoman = 0;
inline constexpr TextEncoding kTextEncodingMacSymbol = 33;
// "No script": the caller leaves the script open.
inline constexpr int kScriptDontCare = -1;

enum class EncodingLookup {
    Found,
    NoSuchScript,  // the code names no script
};

struct ScriptEncoding {
    EncodingLookup status = EncodingLookup::NoSuchScript;
    TextEncoding encoding = kTextEncodingMacRoman;
};

// The encoding of an installed font family of that name, as the lookup installed by the text
// layer answers; none while no lookup is installed (the base libraries know no font families).
std::optional<TextEncoding> FontFamilyTextEncoding(std::string_view familyName);

// Installs the family lookup that FontFamilyTextEncoding asks (an empty function removes it) and
// returns the previous one. Main thread only.
using FontFamilyEncodingLookup = std::function<std::optional<TextEncoding>(std::string_view familyName)>;
FontFamilyEncodingLookup SetFontFamilyEncodingLookup(FontFamilyEncodingLookup lookup);

// The encoding of a script, with language and region left open, refined by a font name when one
// is given (without known font families a name changes nothing). kScriptDontCare answers the
// system's default legacy encoding, Mac Roman. The known codes are the Mac scripts and encodings
// 0 to 39, 79 and 81; any other is NoSuchScript.
ScriptEncoding TextEncodingForScript(int script, std::string_view fontName = {});

// Whether text can be converted to and from the encoding: Roman (0), Japanese Shift_JIS (1),
// traditional Chinese Big5 (2), Korean EUC-KR (3), Greek (6), Cyrillic (7), simplified Chinese
// GB2312 (25), Central European (29), Symbol (33) and Turkish (81). Others have no converter.
bool HasConverter(TextEncoding encoding);

// UTF-8 to the encoding and back. Nothing when the encoding has no converter, the input is not
// valid in its own encoding, a character has no mapping (no fallback characters are used), or
// the result would be longer than maxBytes.
std::optional<std::string> ConvertFromUTF8(TextEncoding encoding, std::string_view utf8, std::size_t maxBytes);
std::optional<std::string> ConvertToUTF8(TextEncoding encoding, std::string_view text, std::size_t maxBytes);

// Appends one character (a code point up to U+10FFFF, not a surrogate) as UTF-8.
void AppendUTF8(std::string& out, char32_t c);

}  // namespace compat
