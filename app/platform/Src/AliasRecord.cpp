/*
 * Converts an alias (device, inode, path and name) to a flat byte string and back, with all
 * numbers big-endian. Both directions apply the same validity check, encoding before it writes and
 * decoding after it has read. Failure in either direction is an empty optional, with no partial
 * result.
 */
#include "AliasRecord.h"

#include "compatBigEndian.h"

namespace {

// The path limit keeps its length within the two-byte field. The name limit counts char16_t units,
// so a character outside the basic plane uses two of the 255.
bool Valid(const AliasRecord& alias)
{
    return !alias.path.empty() && alias.path.front() == '/' && alias.path.size() <= 4095 &&
        alias.path.find('\0') == std::string::npos && alias.name.size() <= 255;
}

}  // namespace

std::optional<std::string> EncodeAliasRecord(const AliasRecord& alias)
{
    if (!Valid(alias))
        return std::nullopt;
    // Path "/a" with name "b" gives 4 + 2 + 8 + 8 + 2 + 2 + 2 + 2 = 30 bytes.
    std::string out = "TVAL";
    compat::AppendBigEndian(out, kAliasRecordVersion, 2);
    compat::AppendBigEndian(out, alias.device, 8);
    compat::AppendBigEndian(out, alias.inode, 8);
    compat::AppendBigEndian(out, alias.path.size(), 2);
    out += alias.path;
    compat::AppendBigEndian(out, alias.name.size(), 2);
    for (const char16_t unit : alias.name)
        compat::AppendBigEndian(out, unit, 2);
    return out;
}

std::optional<AliasRecord> DecodeAliasRecord(std::string_view bytes)
{
    if (bytes.substr(0, 4) != "TVAL")
        return std::nullopt;
    std::size_t at = 4;
    std::uint64_t version = 0, pathLength = 0, nameLength = 0;
    AliasRecord alias;
    if (!compat::ReadBigEndian(bytes, at, 2, version) || version != kAliasRecordVersion ||
        !compat::ReadBigEndian(bytes, at, 8, alias.device) || !compat::ReadBigEndian(bytes, at, 8, alias.inode) ||
        !compat::ReadBigEndian(bytes, at, 2, pathLength) || bytes.size() - at < pathLength)
        return std::nullopt;
    alias.path = std::string(bytes.substr(at, pathLength));
    at += pathLength;
    // Dividing the remaining bytes by two checks that every unit is present, which is why the loop
    // below can ignore the read result.
    if (!compat::ReadBigEndian(bytes, at, 2, nameLength) || (bytes.size() - at) / 2 < nameLength)
        return std::nullopt;
    for (std::uint64_t i = 0; i < nameLength; ++i) {
        std::uint64_t unit = 0;
        compat::ReadBigEndian(bytes, at, 2, unit);
        alias.name += static_cast<char16_t>(unit);
    }
    // Trailing bytes make the record invalid.
    if (at != bytes.size() || !Valid(alias))
        return std::nullopt;
    return alias;
}
