#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// A ZVXML list of ids or codes: whitespace-separated decimal integers up to the end of the text
// or the first text that is not a number, each clamped to 32 bits.
std::vector<std::int32_t> ZVXMLTextToIDList(std::string_view text);
