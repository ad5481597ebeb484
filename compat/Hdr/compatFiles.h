// Whole-file reading with a size limit and atomic whole-file writing, for the small files the
// platform layer keeps (preference lists, resource sidecars).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace compat {

// The file's bytes. Empty with `error` set to the errno value when it cannot be opened or read,
// is not a regular file, or is larger than maxBytes (EFBIG).
std::optional<std::string> ReadFileLimited(const std::filesystem::path& file, std::size_t maxBytes,
                                           int* error = nullptr);

// Replaces the file by one holding `bytes`, so that readers see the old or the new contents and
// never a part: the bytes go to a fresh file beside it (O_EXCL), which is synced, given `mode`
// (and the group, when `group` is not -1) and renamed over the target; then the folder is synced.
// 0, or the errno value of the step that failed (the fresh file is then removed).
int WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode,
                        gid_t group = static_cast<gid_t>(-1));

}  // namespace compat
