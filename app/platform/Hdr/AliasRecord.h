// The alias record: what a file object stores to find a file again later (in preferences and
// recent-file lists). It keeps the absolute path, the device and inode the file had, and its name
// as 16-bit text. An alias is resolved by its path, since a safe save replaces the inode.
//
// Bytes, all numbers most significant byte first:
//   "TVAL", version (16 bits, 1), device (64 bits), inode (64 bits),
//   path length (16 bits) and the path's bytes (absolute, at most 4095, no NUL),
//   name length in units (16 bits) and the name's UTF-16 units (at most 255).
// Anything else (another magic or version, a cut or longer record, a relative path) is refused.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct AliasRecord {
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::u16string name;
};

inline constexpr std::uint16_t kAliasRecordVersion = 1;

// Empty for a record that breaks the limits above.
std::optional<std::string> EncodeAliasRecord(const AliasRecord& alias);
std::optional<AliasRecord> DecodeAliasRecord(std::string_view bytes);
