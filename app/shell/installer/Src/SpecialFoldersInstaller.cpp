/*
 * Copies a folder's top-level items to a destination, either within this process or by running a
 * helper under pkexec and reading the lines it prints. The plain Install opens both ends with
 * OpenFolderPath, removes same-named items of an earlier installation, then gives each item to
 * CopyRun, which recurses and finishes what it made with Apply. The administrator kind lets
 * ReadFolderCopierOutput pass progress and completion to the delegate, and builds an error from
 * the printed code and exit status if completion never came. Locations and delegate must be set
 * before Install, which blocks until the work ends.
 */
#include "SpecialFoldersInstaller.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* kItemsFolderName = "Zelvane Items";

// Owns one descriptor and closes it at the end of the scope, so the early returns in the copy code
// need no close of their own. A negative number means nothing is open. Copying is deleted because
// two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd = -1)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    bool Valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

InstallError Posix(int code, const std::string& what)
{
    return InstallError{kPOSIXErrorDomain, code, what + ": " + std::strerror(code)};
}

bool IsTemplateName(const std::string& name)
{
    // Only the last extension counts, and case matters: "Letter.zvs" matches, "Letter.ZVS" does
    // not.
    const std::string extension = fs::path(name).extension().string();
    return extension == ".zvs" || extension == ".zwp";
}

// The names in a folder, sorted, without "." and "..".
std::vector<std::string> Listing(int folder)
{
    std::vector<std::string> names;
    // closedir also closes the descriptor given to fdopendir, so the listing uses a duplicate and
    // the caller's folder stays open for later openat calls. The duplicate shares its read
    // position with the original, hence the rewind before reading.
    const int copy = ::dup(folder);
    if (copy < 0)
        return names;
    DIR* directory = ::fdopendir(copy);
    if (!directory) {
        ::close(copy);
        return names;
    }
    ::rewinddir(directory);
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(directory);
    // readdir promises no order; sorting makes the order of copying the same from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Opens an absolute folder path one component at a time without following links, making the
// missing components when asked.
int OpenFolderPath(const std::string& path, bool create, int& error)
{
    error = 0;
    // The walk starts at "/", so a relative path has no meaning here and is refused with EINVAL.
    if (path.empty() || path.front() != '/') {
        error = EINVAL;
        return -1;
    }
    int folder = ::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const fs::path& part : fs::path(path).relative_path()) {
        const std::string name = part.string();
        // A trailing slash gives an empty last part: "/a/b/" is walked as "a", "b", "".
        if (name.empty() || name == ".")
            continue;
        // Going up would leave the chain of folders opened so far, so ".." is refused rather than
        // resolved.
        if (name == "..") {
            ::close(folder);
            error = EINVAL;
            return -1;
        }
        // O_NOFOLLOW guards only the last component of a name, so each step opens a single name
        // relative to its open parent. A link anywhere on the path makes the walk fail, even if it
        // leads to a folder.
        int next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create) {
            // EEXIST is accepted because another process may have made the folder since the first
            // openat; the second openat then decides whether it is a real folder.
            if (::mkdirat(folder, name.c_str(), 0755) != 0 && errno != EEXIST) {
                error = errno;
                ::close(folder);
                return -1;
            }
            next = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        if (next < 0) {
            error = errno;
            ::close(folder);
            return -1;
        }
        ::close(folder);
        // Just the deepest descriptor is kept open; the one returned belongs to the caller.
        folder = next;
    }
    return folder;
}

// The value -1 is what fchown takes as "leave unchanged", so an empty or unknown account name in
// Resolve changes nothing.
struct Ids {
    uid_t owner = static_cast<uid_t>(-1);
    gid_t group = static_cast<gid_t>(-1);
};

Ids Resolve(const InstallAttributes& attributes)
{
    Ids ids;
    if (!attributes.owner.empty())
        if (const passwd* user = ::getpwnam(attributes.owner.c_str()))
            ids.owner = user->pw_uid;
    if (!attributes.group.empty())
        if (const group* found = ::getgrnam(attributes.group.c_str()))
            ids.group = found->gr_gid;
    return ids;
}

// Gives an item this run made its owner, group and permissions.
void Apply(int fd, const InstallAttributes& attributes, const std::string& path, std::optional<InstallError>& error)
{
    const Ids ids = Resolve(attributes);
    if ((ids.owner != static_cast<uid_t>(-1) || ids.group != static_cast<gid_t>(-1)) &&
        ::fchown(fd, ids.owner, ids.group) != 0)
        error = Posix(errno, path);
    // The mode follows the ownership because a change of owner can clear set-id bits. fchmod
    // ignores the umask, so 0664 comes out as 0664 even under a umask of 022.
    if (::fchmod(fd, attributes.mode) != 0)
        error = Posix(errno, path);
}

}  // namespace

SpecialFoldersInstaller::SpecialFoldersInstaller()
{
    // Shared support files stay writable by the user's group only, never by everybody.
    std::string groupName;
    // A group id without a name leaves groupName empty, and Resolve then asks for no change of
    // group.
    if (const group* own = ::getgrgid(::getegid()))
        groupName = own->gr_name;
    m_templates = {"", groupName, 0664};
    m_standard = {"", groupName, 0644};
    m_directory = {"", groupName, 0755};
    m_items = {"", groupName, 0775};
}

bool SpecialFoldersInstaller::DoesDestinationExist() const
{
    std::error_code error;
    // The error_code form does not throw: a path that cannot be examined counts as not existing.
    return !m_destination.empty() && fs::is_directory(fs::path(m_destination) / kItemsFolderName, error);
}

bool SpecialFoldersInstaller::DoesDestinationRequireAuthorizationAtPath(const std::string& path)
{
    if (path.empty())
        return false;
    fs::path at = path;
    // Climbs to the nearest ancestor that exists: for "/opt/a/b" with only "/opt" present, "/opt"
    // decides. access judges by the real user and group ids, not the effective ones.
    while (!at.empty()) {
        struct stat info { };
        if (::stat(at.c_str(), &info) == 0) {
            if (::access(at.c_str(), X_OK) != 0)
                return true;
            return ::access(at.c_str(), W_OK) != 0;
        }
        // The parent of "/" is "/" again, so without this stop the loop would not end.
        if (at == at.root_path())
            break;
        at = at.parent_path();
    }
    return true;
}

void SpecialFoldersInstaller::IncrementProgress()
{
    ++m_progress;
    // The maximum is 0 until Install has counted the items; the test keeps the division from
    // running before that.
    if (m_delegate && m_maximum > 0)
        m_delegate->HandleFractionDone(static_cast<double>(m_progress) / m_maximum, *this);
}

void SpecialFoldersInstaller::Report(const InstallError* error)
{
    if (!m_delegate)
        return;
    if (error)
        m_delegate->HandleCopyError(*error, *this);
    else
        m_delegate->HandleCopyComplete(*this);
}

namespace {

// Carries the state of one run through the recursion. A failure is stored in `error` instead of
// being thrown, and Install reports it at the end. `relative` is the path below the source root,
// used for messages and to recognise the top-level items folder.
struct CopyRun {
    const SpecialFoldersInstaller& installer;
    std::optional<InstallError> error;

    // Copies one entry of `source` into `destination`: links and names starting with "." are
    // left out, an entry that exists already is left as it is.
    void Copy(int source, int destination, const std::string& name, const std::string& relative)
    {
        if (name.empty() || name.front() == '.')
            return;
        struct stat info { };
        // The entry itself is examined, not a link's target, so a link is neither folder nor
        // regular file and falls through both branches below, as do sockets and devices.
        if (::fstatat(source, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            error = Posix(errno, relative);
            return;
        }
        if (S_ISDIR(info.st_mode))
            CopyFolder(source, destination, name, relative);
        else if (S_ISREG(info.st_mode))
            CopyFile(source, destination, name, relative);
    }

    void CopyFolder(int source, int destination, const std::string& name, const std::string& relative)
    {
        // The folder stays closed to other users (0700) until its contents are in place and Apply
        // opens it up. One that exists already is not merged into: its children are not visited.
        if (::mkdirat(destination, name.c_str(), 0700) != 0) {
            if (errno != EEXIST)
                error = Posix(errno, relative);
            return;
        }
        const Descriptor from(::openat(source, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        const Descriptor to(::openat(destination, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!from.Valid() || !to.Valid()) {
            error = Posix(errno, relative);
            return;
        }
        for (const std::string& child : Listing(from.Get()))
            Copy(from.Get(), to.Get(), child, relative + "/" + child);
        // `relative` has no slash only at the top level, so a nested "X/Zelvane Items" gets the
        // ordinary folder attributes.
        Apply(to.Get(),
              relative == kItemsFolderName ? installer.ZelvaneItemsAttributes() : installer.DirectoryAttributes(),
              relative, error);
    }

    void CopyFile(int source, int destination, const std::string& name, const std::string& relative)
    {
        const Descriptor from(::openat(source, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        if (!from.Valid()) {
            error = Posix(errno, relative);
            return;
        }
        // O_EXCL makes creation fail on any existing name, a dangling link included, so nothing is
        // overwritten and Apply touches only a file made here.
        const Descriptor to(
            ::openat(destination, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!to.Valid()) {
            if (errno != EEXIST)
                error = Posix(errno, relative);
            return;
        }
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(from.Get(), buffer, sizeof buffer);
            if (got == 0)
                break;
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                error = Posix(errno, relative);
                return;
            }
            // write may take less than it was given: with 65536 bytes read and 40000 written, the
            // next turn writes 25536 from offset 40000.
            for (ssize_t done = 0; done < got;) {
                const ssize_t put = ::write(to.Get(), buffer + done, static_cast<size_t>(got - done));
                if (put < 0) {
                    if (errno == EINTR)
                        continue;
                    error = Posix(errno, relative);
                    return;
                }
                done += put;
            }
        }
        Apply(to.Get(), IsTemplateName(name) ? installer.TemplatesAttributes() : installer.StandardAttributes(),
              relative, error);
    }
};

}  // namespace

void SpecialFoldersInstaller::Install()
{
    int status = 0;
    const Descriptor resource(OpenFolderPath(m_resource, false, status));
    if (!resource.Valid()) {
        const InstallError error = Posix(status, m_resource);
        Report(&error);
        return;
    }
    const std::vector<std::string> items = Listing(resource.Get());
    const int count = static_cast<int>(items.size());
    std::error_code exists;
    const bool current = !m_current.empty() && fs::exists(m_current, exists);
    const bool destination = !m_destination.empty();
    // One step per item for removal, two per item for copying, and one for the start: 3 items with
    // both locations set give 3 + 6 + 1 = 10, so the first report is 0.1. Items absent from the
    // earlier installation and items that are not folders use fewer steps, so the fraction can end
    // below 1; completion is a separate call.
    m_maximum = (current ? count : 0) + (destination ? 2 * count : 0) + 1;
    m_progress = 0;
    IncrementProgress();

    CopyRun run{*this, std::nullopt};
    if (current) {
        for (const std::string& name : items) {
            const fs::path old = fs::path(m_current) / name;
            std::error_code error;
            // symlink_status looks at the name itself, so a dangling link counts as present and is
            // removed; remove_all deletes a link without touching its target.
            if (!fs::exists(fs::symlink_status(old, error)))
                continue;
            fs::remove_all(old, error);
            if (error) {
                run.error = Posix(error.value(), old.string());
                break;
            }
            IncrementProgress();
        }
    }
    // If removing old items failed, nothing is copied.
    if (destination && !run.error) {
        const Descriptor target(OpenFolderPath(m_destination, true, status));
        if (!target.Valid()) {
            run.error = Posix(status, m_destination);
        } else {
            std::vector<std::string> folders;
            for (const std::string& name : items) {
                struct stat info { };
                if (::fstatat(resource.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode) &&
                    name.front() != '.')
                    folders.push_back(name);
                run.Copy(resource.Get(), target.Get(), name, name);
                IncrementProgress();
            }
            // The attributes were set as each item was made; each top-level folder counts once.
            for (std::size_t i = 0; i < folders.size(); ++i)
                IncrementProgress();
        }
    }
    Report(run.error ? &*run.error : nullptr);
}

// ---- the folder copier's output ----------------------------------------------------------------

namespace {

// Hands out the output in pieces of at most 2047 bytes: a line, or the part of a longer line
// that fits.
class PieceReader {
public:
    explicit PieceReader(int descriptor)
        : m_descriptor(descriptor)
    {
    }

    // Returns true with a piece, newline included, and false once the input has ended. A last line
    // without a newline is still delivered. A line of 5000 bytes comes as pieces of 2047, 2047 and
    // 906.
    bool Next(std::string& piece)
    {
        piece.clear();
        while (piece.size() < kPiece) {
            if (m_at == m_filled && !Fill())
                return !piece.empty();
            const char c = m_buffer[m_at++];
            piece.push_back(c);
            if (c == '\n')
                return true;
        }
        return true;
    }

private:
    static constexpr std::size_t kPiece = 2047;

    // Refills only after the buffer is used up, since it overwrites from the start. End of input
    // and a read error both end the reading.
    bool Fill()
    {
        for (;;) {
            const ssize_t got = ::read(m_descriptor, m_buffer, sizeof m_buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            m_at = 0;
            m_filled = static_cast<std::size_t>(got);
            return true;
        }
    }

    int m_descriptor;
    char m_buffer[2048];
    std::size_t m_at = 0;
    std::size_t m_filled = 0;
};

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

ToolOutcome ReadFolderCopierOutput(int descriptor, SpecialFoldersInstaller& installer,
                                   SpecialFoldersInstallerDelegate* delegate)
{
    ToolOutcome outcome;
    PieceReader reader(descriptor);
    std::string piece;
    while (reader.Next(piece)) {
        // Line endings are stripped here, so a "\r\n" ending does not end up in the error domain.
        while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r'))
            piece.pop_back();
        if (piece.empty())
            continue;
        // The offsets below are the prefix lengths, 10 and 13, and must change with the prefixes:
        // "Progress: 0.5" is parsed from "0.5".
        if (StartsWith(piece, "Progress: ")) {
            if (delegate)
                delegate->HandleFractionDone(std::strtod(piece.c_str() + 10, nullptr), installer);
        } else if (StartsWith(piece, "ErrorNumber: ")) {
            outcome.errorCode = static_cast<int>(std::strtol(piece.c_str() + 13, nullptr, 10));
        } else if (StartsWith(piece, "ErrorDomain: ")) {
            outcome.errorDomain = piece.substr(13);
        } else if (StartsWith(piece, "Complete")) {
            // Completion is announced from here, so a caller must not report it again; later
            // output stays unread.
            outcome.complete = true;
            if (delegate)
                delegate->HandleCopyComplete(installer);
            break;
        }
    }
    return outcome;
}

RunningTool RunWithPkexec(const std::vector<std::string>& commandLine)
{
    RunningTool tool;
    int pipeEnds[2];
    // Close-on-exec keeps both pipe ends out of other programs started meanwhile; the dup2 below
    // gives the child a standard output without that flag.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        tool.startError = errno;
        return tool;
    }
    std::vector<std::string> arguments = {"pkexec"};
    arguments.insert(arguments.end(), commandLine.begin(), commandLine.end());
    std::vector<char*> argv;
    // argv points into the strings of `arguments`, which must not change or go away before the
    // spawn.
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    pid_t child = 0;
    // posix_spawn returns the error number itself and need not set errno. The parent then closes
    // its write end, or reading the output would never reach its end.
    const int started = ::posix_spawn(&child, "/usr/bin/pkexec", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (started != 0) {
        ::close(pipeEnds[0]);
        tool.startError = started;
        return tool;
    }
    tool.output = pipeEnds[0];
    // Call it once, after reading: it reaps the child. A child ended by a signal has no exit
    // status and gives 128.
    tool.wait = [child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
    };
    return tool;
}

AdminSpecialFoldersInstaller::AdminSpecialFoldersInstaller(std::string executableFolder, PrivilegedRunner runner)
    : m_executableFolder(std::move(executableFolder))
    , m_runner(std::move(runner))
{
}

void AdminSpecialFoldersInstaller::Install()
{
    // Each option and its path travel as one argument, as in "-source /a/b", and no shell splits
    // them.
    const std::vector<std::string> commandLine = {m_executableFolder + "/Vintrell", "-source " + ResourceLocation(),
                                                  "-destination " + DestinationLocation()};
    // pkexec ends with 126 when the request for rights was dismissed, 127 when it was refused;
    // a refusal is asked again, but not without end.
    constexpr int kAttempts = 3;
    ToolOutcome outcome;
    int status = 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        RunningTool tool = m_runner(commandLine);
        if (tool.startError != 0) {
            const InstallError error{kOSStatusErrorDomain, tool.startError, "the folder copier did not start"};
            Report(&error);
            return;
        }
        outcome = ReadFolderCopierOutput(tool.output, *this, Delegate());
        ::close(tool.output);
        // The read end is closed before the wait; otherwise a tool still writing after "Complete"
        // could block on a full pipe and the wait would hang. A runner that supplies no wait
        // counts as status 0.
        status = tool.wait ? tool.wait() : 0;
        if (outcome.complete)
            return;
        // Only a bare 127 is tried again. With an error code printed, the tool itself ran and
        // failed, so asking for rights again would not help.
        if (status != 127 || outcome.errorCode != 0)
            break;
    }
    // The exit status is used only if the tool printed no error code: 127 with code 13 printed is
    // reported as 13 in the printed domain, not as a refusal.
    InstallError error;
    if (status == 126 && outcome.errorCode == 0)
        error = {kOSStatusErrorDomain, kAuthorizationCanceled, "the request for rights was cancelled"};
    else if (status == 127 && outcome.errorCode == 0)
        error = {kOSStatusErrorDomain, kAuthorizationDenied, "the rights to install there were refused"};
    else if (outcome.errorCode != 0)
        error = {outcome.errorDomain, outcome.errorCode, "the folder copier failed"};
    else
        error = {kPOSIXErrorDomain, kToolEndedWithoutResult, "the folder copier ended without a result"};
    Report(&error);
}
