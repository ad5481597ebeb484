/*
 * Reads a regular file whole up to a size limit, and replaces a file by writing a temporary one
 * beside it and renaming that over the target. Errors are errno values, with 0 for success. Fd
 * owns each descriptor, so early returns close it.
 */
#include "compatFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace compat {

namespace {

// Closes a descriptor at scope end.
struct Fd {
    // Negative means nothing to close. An Fd must not be copied, since both copies would close the
    // same descriptor.
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        // write may take only part of the bytes; the loop drops what was written and sends the
        // rest.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

// A file of exactly maxBytes is accepted and one byte more gives EFBIG. An empty file gives an
// empty string, not nullopt. error may be null.
std::optional<std::string> ReadFileLimited(const std::filesystem::path& file, std::size_t maxBytes, int* error)
{
    auto fail = [error](int code) -> std::optional<std::string> {
        if (error)
            *error = code;
        return std::nullopt;
    };
    Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
    if (in.fd < 0)
        return fail(errno);
    struct stat info { };
    if (::fstat(in.fd, &info) != 0)
        return fail(errno);
    // Tested on the open descriptor, so the answer is about the same file that is then read.
    if (!S_ISREG(info.st_mode))
        return fail(S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (got == 0)
            break;
        // The size is checked as the bytes come, so a file that grows while it is read is
        // refused too.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes)
            return fail(EFBIG);
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    if (error)
        *error = 0;
    return bytes;
}

int WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, mode_t mode, gid_t group)
{
    // The temporary must be in the target's own folder, because rename cannot move a file across
    // file systems.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::random_device random;
    std::filesystem::path temporary;
    Fd out;
    for (int attempt = 0; attempt < 100 && out.fd < 0; ++attempt) {
        temporary = folder / ("." + file.filename().string() + "." + std::to_string(random() % 1000000) + ".tmp");
        // O_EXCL refuses a name that already exists; EEXIST then leads to another random name, up
        // to 100 tries. The file stays private to its owner until fchmod sets the wanted mode.
        out.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (out.fd < 0 && errno != EEXIST)
            return errno;
    }
    if (out.fd < 0)
        return EEXIST;
    int status = 0;
    // The data is flushed before the rename, so that the target's name does not come to stand for
    // unwritten contents after a crash.
    if (!WriteAll(out.fd, bytes) || ::fsync(out.fd) != 0)
        status = errno;
    // A group of -1 means leave it alone, and the user id of -1 tells fchown to keep the owner.
    if (status == 0 && group != static_cast<gid_t>(-1) && ::fchown(out.fd, static_cast<uid_t>(-1), group) != 0)
        status = errno;
    // After the group: changing the group may clear the set-group-id bit of the mode.
    if (status == 0 && ::fchmod(out.fd, mode) != 0)
        status = errno;
    if (status == 0 && ::rename(temporary.c_str(), file.c_str()) != 0)
        status = errno;
    // Up to here the old target is untouched. status already holds the error, so unlink may change
    // errno.
    if (status != 0) {
        ::unlink(temporary.c_str());
        return status;
    }
    // Flushing the folder stores the new name itself. The file is already in place, so a failure
    // here still returns 0.
    Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0)
        ::fsync(dir.fd);
    return 0;
}

}  // namespace compat
