#pragma once

#include <cctype>
#include <stdexcept>
#include <string>
#include <string_view>

// Byte fixtures written as hex pairs ("56 6A 5A"); blanks and '|' separate them freely.
inline std::string Hex(std::string_view text)
{
    std::string bytes;
    int high = -1;
    for (char c : text) {
        if (c == ' ' || c == '|' || c == '\n')
            continue;
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            throw std::invalid_argument("bad hex fixture");
        const int digit = std::isdigit(static_cast<unsigned char>(c))
            ? c - '0'
            : std::toupper(static_cast<unsigned char>(c)) - 'A' + 10;
        if (high < 0) {
            high = digit;
        } else {
            bytes += static_cast<char>(high << 4 | digit);
            high = -1;
        }
    }
    if (high >= 0)
        throw std::invalid_argument("odd hex fixture");
    return bytes;
}

// The bytes as upper-case hex pairs separated by blanks, for readable failure messages.
inline std::string ToHex(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (!text.empty())
            text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}
