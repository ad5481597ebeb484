#pragma once
// Reading packed output in the tests: bits as a text of 0 and 1, bytes as upper-case hex.

#include "vrStreamPacker.h"

#include <cstdio>
#include <string>
#include <vector>

// The packer's bits exactly (it is flushed first).
inline std::string Bits(vrStreamPacker& p)
{
    const int n = p.GetPosition();
    const std::vector<uint8_t>& bytes = p.DataAsVector(true);
    std::string s;
    for (int i = 0; i < n; ++i)
        s += ((bytes[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1) ? '1' : '0';
    return s;
}

inline std::string BitsOf(const vrVecWithBitCount& v)
{
    std::string s;
    for (int i = 0; i < v.BitCount(); ++i)
        s += ((v.bytes[static_cast<size_t>(i / 8)] >> (7 - i % 8)) & 1) ? '1' : '0';
    return s;
}

inline std::string HexOf(const std::vector<uint8_t>& bytes)
{
    std::string s;
    char buf[4];
    for (uint8_t b : bytes) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        if (!s.empty())
            s += ' ';
        s += buf;
    }
    return s;
}

inline std::string Hex(vrStreamPacker& p) { return HexOf(p.DataAsVector(true)); }
