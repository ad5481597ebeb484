// File names and paths between the file system's bytes and the 16-bit text (UTF-16) the file
// objects hold. Bytes are read as UTF-8; a byte that begins no UTF-8 character becomes a lone
// low surrogate U+DC80 to U+DCFF, so every name the disk holds comes back to the same bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::u16string FileTextFromBytes(std::string_view bytes);
// Empty when the text holds a surrogate that is neither paired nor an escaped byte.
std::optional<std::string> FileTextToBytes(std::u16string_view text);

// Whether the text can name one entry of a folder: 1 to 255 units, encodable, at most 255 bytes,
// no "/" or NUL, neither "." nor "..".
bool IsValidFileName(std::u16string_view name);

// The file system's errno as a file status (ENOENT and ELOOP: -43, EACCES: -54, EBUSY: -47 ...).
std::int16_t FileStatusFromErrno(int error);
