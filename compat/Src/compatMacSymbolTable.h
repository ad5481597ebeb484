// The Mac Symbol encoding: the Unicode characters of each byte.
#pragma once

#include <array>

namespace compat {

// One or two UTF-16 units (second 0 for one); first 0 for a byte without a character. Three
// bytes give a character followed by the variant tag U+F87F (the sans-serif forms of the
// registered, copyright and trade mark signs).
struct MacSymbolCharacter {
    char16_t first;
    char16_t second;
};

extern const std::array<MacSymbolCharacter, 256> kMacSymbolToUnicode;

}  // namespace compat
