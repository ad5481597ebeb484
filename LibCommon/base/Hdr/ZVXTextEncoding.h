#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "compatTextEncoding.h"

// The character set of a font: a Windows code page below 10000, else 10000 plus a Mac OS
// script code. Any integer is a valid value; these are the ones the code names.
enum ZVXCharSet : int {
    kZVXCharSetUnknown = 0,
    kZVXCharSetShiftJIS = 932,
    kZVXCharSetWindows1252 = 1252,
    kZVXCharSetMacRoman = 10000,
    kZVXCharSetMacSymbol = 10033,
};

// Text in the exchange tree is held in the legacy encoding of its font and character set; ZVXML
// carries UTF-8. These conversions never fail: when no conversion is possible the text passes
// unchanged.

// The encoding for a font name and character set, or nothing.
std::optional<compat::TextEncoding> FontTextEncoding(std::string_view fontName, ZVXCharSet charSet);

// UTF-8 to the legacy encoding of the font and character set; unchanged when there is no
// encoding, a character has no mapping, or the result would be longer than the text.
std::string UnicodeToString(std::string_view fontName, ZVXCharSet charSet, std::string_view text);
// The same for no font name and character set 0: Mac Roman, the base utilities' own set.
std::string UnicodeToString(std::string_view text);
// Legacy text of the font and character set to UTF-8; unchanged when no conversion is possible.
std::string StringToUnicode(std::string_view fontName, std::string_view text, ZVXCharSet charSet);

// Japanese font names that arrive as Shift_JIS bytes become their UTF-8 names. True when the
// name was replaced.
bool ConvertUnreadableFontName(std::string& name);
