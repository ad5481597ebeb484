#include "AliasRecord.h"

namespace {

void Put(std::string& out, std::uint64_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool Get(std::string_view in, std::size_t& at, int bytes, std::uint64_t& value)
{
    if (in.size() - at < static_cast<std::size_t>(bytes))
        return false;
    value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | static_cast<unsigned char>(in[at++]);
    return true;
}

bool Valid(const AliasRecord& alias)
{
    return !alias.path.empty() && alias.path.front() == '/' && alias.path.size() <= 4095 &&
           alias.path.find('\0') == std::string::npos && alias.name.size() <= 255;
}

} // namespace

std::optional<std::string> EncodeAliasRecord(const AliasRecord& alias)
{
    if (!Valid(alias))
        return std::nullopt;
    std::string out = "TVAL";
    Put(out, kAliasRecordVersion, 2);
    Put(out, alias.device, 8);
    Put(out, alias.inode, 8);
    Put(out, alias.path.size(), 2);
    out += alias.path;
    Put(out, alias.name.size(), 2);
    for (const char16_t unit : alias.name)
        Put(out, unit, 2);
    return out;
}

std::optional<AliasRecord> DecodeAliasRecord(std::string_view bytes)
{
    if (bytes.substr(0, 4) != "TVAL")
        return std::nullopt;
    std::size_t at = 4;
    std::uint64_t version = 0, pathLength = 0, nameLength = 0;
    AliasRecord alias;
    if (!Get(bytes, at, 2, version) || version != kAliasRecordVersion || !Get(bytes, at, 8, alias.device) ||
        !Get(bytes, at, 8, alias.inode) || !Get(bytes, at, 2, pathLength) || bytes.size() - at < pathLength)
        return std::nullopt;
    alias.path = std::string(bytes.substr(at, pathLength));
    at += pathLength;
    if (!Get(bytes, at, 2, nameLength) || (bytes.size() - at) / 2 < nameLength)
        return std::nullopt;
    for (std::uint64_t i = 0; i < nameLength; ++i) {
        std::uint64_t unit = 0;
        Get(bytes, at, 2, unit);
        alias.name += static_cast<char16_t>(unit);
    }
    if (at != bytes.size() || !Valid(alias))
        return std::nullopt;
    return alias;
}
