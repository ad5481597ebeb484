/*
 * Checks a copy request before anything is written, then leaves the copying to
 * SpecialFoldersInstaller. RunFolderCopier parses the arguments, compares the source with the
 * installation's own folder, resolves both paths and sets attributes and delegate before it calls
 * Install. Refusals go through the same delegate that the installer is given, so whoever reads the
 * output meets one report format. The return value carries no result.
 */
#include "FolderCopier.h"

#include "compatDataTree.h"

#include <syslog.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The trailing blank belongs to the prefix, so "-sourcefile /a" does not match.
constexpr const char* kSourcePrefix = "-source ";
constexpr const char* kDestinationPrefix = "-destination ";

// A write may take only part of the text, so the loop resumes at done. An interrupted write is
// retried; any other failure, or a write of nothing, drops the rest without telling the caller.
void WriteAll(int output, const std::string& text)
{
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t put = ::write(output, text.data() + done, text.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return;
        done += static_cast<std::size_t>(put);
    }
}

// Compares what the paths resolve to, so a symbolic link or another spelling of the same folder
// matches. A path that does not exist sets the error and counts as a different place.
bool SamePlace(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

}  // namespace

FolderCopierArguments ParseFolderCopierArguments(const std::vector<std::string>& arguments)
{
    FolderCopierArguments parsed;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Searching backwards from position 0 can match only at the very start of the argument.
        if (argument.rfind(kSourcePrefix, 0) == 0)
            parsed.source = argument.substr(std::char_traits<char>::length(kSourcePrefix));
        else if (argument.rfind(kDestinationPrefix, 0) == 0)
            parsed.destination = argument.substr(std::char_traits<char>::length(kDestinationPrefix));
    }
    return parsed;
}

bool StandardOutputSpecialFoldersInstallerDelegate::HandleFractionDone(double fraction, SpecialFoldersInstaller&)
{
    char line[64];
    std::snprintf(line, sizeof line, "Progress: %lf\n", fraction);
    WriteAll(m_output, line);
    return true;
}

void StandardOutputSpecialFoldersInstallerDelegate::HandleCopyComplete(SpecialFoldersInstaller&)
{
    WriteAll(m_output, "Complete");
}

void StandardOutputSpecialFoldersInstallerDelegate::HandleCopyError(const InstallError& error, SpecialFoldersInstaller&)
{
    ::syslog(LOG_ERR, "Vintrell Error: %s", error.description.c_str());
    WriteAll(m_output, "ErrorNumber: " + std::to_string(error.code) + "\n");
    WriteAll(m_output, "ErrorDomain: " + error.domain + "\n");
}

int RunFolderCopier(const std::vector<std::string>& arguments, int output, const fs::path& executable)
{
    const FolderCopierArguments paths = ParseFolderCopierArguments(arguments);
    // An argument of just "-source " parses to an empty path and ends here too, with no report at
    // all.
    if (paths.source.empty() || paths.destination.empty())
        return 0;
    // Declared before the installer, which is given its address, so it is destroyed after it.
    StandardOutputSpecialFoldersInstallerDelegate delegate(output);
    SpecialFoldersInstaller installer;
    // Run with raised rights, the tool copies only what it was installed with, and only to a
    // place named in full.
    const fs::path ownSource = compat::DataTreeFor(executable) / "SpecialPurpose";
    const fs::path destination = fs::path(paths.destination);
    if (!SamePlace(paths.source, ownSource)) {
        delegate.HandleCopyError({kPOSIXErrorDomain, EPERM, "the source is not this installation's SpecialPurpose"},
                                 installer);
        return 0;
    }
    if (!destination.is_absolute()) {
        delegate.HandleCopyError({kPOSIXErrorDomain, EINVAL, "the destination is not an absolute path"}, installer);
        return 0;
    }
    std::error_code error;
    const fs::path canonicalSource = fs::canonical(ownSource, error);
    // The destination need not exist yet: its existing leading part is resolved and the remainder
    // appended, where canonical would fail.
    const fs::path canonicalDestination = fs::weakly_canonical(destination, error);
    if (error) {
        delegate.HandleCopyError({kPOSIXErrorDomain, error.value(), error.message()}, installer);
        return 0;
    }
    installer.SetResourceLocation(canonicalSource.string());
    installer.SetDestinationLocation(canonicalDestination.string());
    installer.SetInstallDelegate(&delegate);
    // Owned by root and the administrators' group when run as root; an ordinary run cannot give
    // files away and keeps its own.
    const bool root = ::geteuid() == 0;
    const std::string owner = root ? "root" : "";
    const std::string group = root ? "sudo" : "";
    // The modes are octal: 0664 lets the group change templates, while 0644 leaves writing to the
    // owner.
    installer.SetTemplatesAttributes({owner, group, 0664});
    installer.SetStandardAttributes({owner, group, 0644});
    installer.SetDirectoryAttributes({owner, group, 0755});
    installer.SetZelvaneItemsAttributes({owner, group, 0775});
    installer.Install();
    return 0;
}
