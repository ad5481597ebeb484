// UTF-8 and UTF-16 conversions of the view layer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace view {

// Nothing for ill-formed input.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16);
// Canonical decomposition and composition.
std::u16string Decomposed(const std::u16string& text);
std::u16string Composed(const std::u16string& text);

}  // namespace view
