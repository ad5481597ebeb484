#pragma once
// The four-character type code that names every file format.

#include <cstdint>

using FinderFileType = std::uint32_t;

// The file type of a four-character code.
constexpr FinderFileType FileTypeCode(const char (&c)[5])
{
    return (FinderFileType(std::uint8_t(c[0])) << 24) | (FinderFileType(std::uint8_t(c[1])) << 16) |
        (FinderFileType(std::uint8_t(c[2])) << 8) | FinderFileType(std::uint8_t(c[3]));
}
