// Property lists in their XML form: <plist version="1.0"> around one value, the values being
// <dict> (with <key> before each value), <array>, <string>, <data> (Base64), <integer>, <real>,
// <true/>, <false/> and <date> (UTC, "2001-01-01T00:00:00Z").
//
// Files come from outside, so reading is bounded: at most kPropertyListMaxBytes of text, arrays
// and dictionaries nested at most kPropertyListMaxDepth deep, no entity declarations (the
// document type line itself is allowed and ignored), integers within 64 bits.
#pragma once

#include "compatCFBase.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace compat {

inline constexpr std::size_t kPropertyListMaxBytes = 16 * 1024 * 1024;
inline constexpr int kPropertyListMaxDepth = 64;

// Arrays and dictionaries are read as mutable ones whatever is asked; the option tells the
// caller which reference type it may use.
enum CFPropertyListMutabilityOptions {
    kCFPropertyListImmutable = 0,
    kCFPropertyListMutableContainers = 1,
    kCFPropertyListMutableContainersAndLeaves = 2,
};

// The value, or null with a message (line and reason) in `error` when given.
CFPropertyListRef CFPropertyListCreateWithData(std::string_view xml, CFPropertyListMutabilityOptions options,
                                               std::string* error = nullptr);
// The same for a file: null when it cannot be read (the message says why) or is larger than the
// limit.
CFPropertyListRef CFPropertyListCreateFromFile(const std::filesystem::path& file,
                                               CFPropertyListMutabilityOptions options, std::string* error = nullptr);

// The XML text of the value; empty when something in it has no property-list form (URLs, a text
// with characters XML cannot carry, nesting deeper than the limit). Dictionaries are written in
// key order, one element per line, indented by tabs.
std::optional<std::string> CFPropertyListCreateXMLData(CFPropertyListRef value);

// Whether the value can be written (the test CFPropertyListCreateXMLData makes).
bool CFPropertyListIsValid(CFPropertyListRef value);

}  // namespace compat
