#pragma once
// Our RTF writer and reader for attributed strings: font family, size, colour, bold and italic
// (through the font), underline, outline, shadow, slant and baseline per run.

#include "AttributedString.h"

#include <stdexcept>
#include <string>
#include <string_view>

// What the reader throws when RTF breaks off or exceeds its limits; it carries what was read.
class RTFReadError : public std::runtime_error {
public:
    RTFReadError(const std::string& what, AttributedString partial)
        : std::runtime_error(what)
        , partial(std::move(partial))
    {
    }
    AttributedString partial;
};

// Groups deeper than this are refused.
inline constexpr int kRTFMaxGroupDepth = 256;

std::string WriteRTF(const AttributedString& string);
// Nothing when the bytes are not RTF (they do not begin with "{\rtf"); throws RTFReadError.
std::optional<AttributedString> ReadRTF(std::string_view rtf);
