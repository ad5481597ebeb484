#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "ZVXValueTypes.h"

class ZVXDataSink;
class ZVXDataSource;

// Typed attribute values shared by the structure classes (nodes, bonds and their containers).

// ---- binary ----

// An integer value of 1, 2 or 4 bytes, read with the source's byte order; any other length
// throws std::invalid_argument "Invalid integer size".
std::uint32_t ZVXGetUnsignedValue(ZVXDataSource& source, std::uint32_t length);
std::int32_t ZVXGetSignedValue(ZVXDataSource& source, std::uint32_t length);
// A boolean: true for a value of length 0, otherwise when the integer is not 0.
bool ZVXGetBooleanValue(ZVXDataSource& source, std::uint32_t length);
// length / 4 signed 32-bit ids, appended; a remainder of the length is not read.
void ZVXGetIDs(ZVXDataSource& source, std::uint32_t length, std::vector<std::int32_t>& ids);
// Top, left, bottom and right: 16 bytes.
ZVXRectangle ZVXGetRectangle(ZVXDataSource& source);

// Integers are written in a fixed width with ZVXPutSizedInteger, or as below.

// An integer in the attribute's usual width when it fits there as the attribute's reader takes
// it (unsigned or signed), otherwise in the next of the widths 2 and 4 that holds it: the usual
// bytes for the usual values, and no value read from a file comes back changed.
void ZVXPutUnsignedAttribute(ZVXDataSink& sink, std::uint16_t tag, std::int64_t value, std::uint32_t width);
void ZVXPutSignedAttribute(ZVXDataSink& sink, std::uint16_t tag, std::int64_t value, std::uint32_t width);
// The ids as 32-bit values, no count.
void ZVXPutIDsAttribute(ZVXDataSink& sink, std::uint16_t tag, const std::vector<std::int32_t>& ids);

// ---- ZVXML ----

// Numbers one after another, each read as the C library reads a leading number (leading white
// space, sign, digits) from where the previous one stopped, up to the end of the text or the
// first text that is not a number. Integers beyond 64 bits take the nearest bound.
std::vector<long long> ZVXMLTextToIntegerList(std::string_view text);
std::vector<double> ZVXMLTextToNumberList(std::string_view text);
