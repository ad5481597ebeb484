#pragma once
// Character classes of chemical names that the lookup, the parsers and the clean-up share.

#include <cctype>
#include <cstring>
#include <string_view>

namespace nomchar {

inline bool InSet(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

inline bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

inline bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

inline bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// a, e, i, o, u in either case.
inline bool IsVowel(char c) { return InSet(c, "aeiouAEIOU"); }

inline bool IsVowelOrY(char c) { return InSet(c, "aeiouyAEIOUY"); }

// What ends a word for the lookup and separates words for the parser.
inline bool IsWordDelimiter(char c) { return InSet(c, "-_/|:;,.^#~&\n\r\t "); }

// One or more digits, then any primes ("3", "12", "3'", "2''"): a numeric locant as written.
inline bool IsDigitsThenPrimes(std::string_view text)
{
    size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    if (digits == 0)
        return false;
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] != '\'')
            return false;
    return true;
}

}  // namespace nomchar
