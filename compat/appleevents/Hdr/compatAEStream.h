#pragma once
// The flat form of a descriptor, for events between processes of the same user on one machine.
//
// A node is a kind byte (0 data, 1 list, 2 record, 3 event), the four-character type (big-endian),
// then for data a 32-bit big-endian length and the bytes; for a list or record a 32-bit count and
// that many items (keyword, then node); for an event its parameters as a record's items followed
// by a count and its attributes. Data bytes travel as they are held (host order), which both ends
// share. Reading refuses with errAECorruptData anything truncated, trailing, nested beyond
// kAEMaxDepth or larger than the descriptor bounds of compatAppleEvents.h.

#include "compatAppleEvents.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace compat {
std::string FlattenDesc(const AEDesc& desc);
OSErr UnflattenDesc(const void* bytes, std::size_t size, AEDesc* result);
}  // namespace compat
