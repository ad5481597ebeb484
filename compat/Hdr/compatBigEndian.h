// Whole numbers in the most-significant-byte-first order of the platform's binary records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace compat {

// Appends the low `bytes` bytes of the value, most significant first.
inline void AppendBigEndian(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Reads `bytes` bytes at `at` and moves past them; false, reading nothing, when they are not there.
inline bool ReadBigEndian(std::string_view in, std::size_t& at, int bytes, std::uint64_t& value)
{
    if (at > in.size() || in.size() - at < static_cast<std::size_t>(bytes))
        return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(in[at++]);
    return true;
}

}  // namespace compat
