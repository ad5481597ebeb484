#pragma once
// Copies the program's special folders (the top-level items of the bundle's "SpecialPurpose") to
// a writable place, with progress, and gives what it made fixed permissions; the administrator
// kind runs the folder copier tool with raised rights and follows its output. Shared by the
// program and the tool itself. The copy runs on a thread of its own and reaches its caller only
// through the delegate.
//
// The destination is walked one component at a time without following links, links in the
// source are not copied, and attributes are set only on what this run created, so a folder that
// others can write to cannot redirect the copy or have foreign files re-owned.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The error domains of reports: the C library's error numbers, and the statuses of the platform.
inline constexpr const char* kPOSIXErrorDomain = "POSIX";
inline constexpr const char* kOSStatusErrorDomain = "OSStatus";
// The tool ended without completing and without an error.
inline constexpr int kToolEndedWithoutResult = 100010;
// Authorization denied, and cancelled by the user (silent).
inline constexpr int kAuthorizationDenied = -60005;
inline constexpr int kAuthorizationCanceled = -60006;

struct InstallError {
    std::string domain;
    int code = 0;
    std::string description;
};

// Owner and group by account name (empty: leave as made), and the permission bits.
struct InstallAttributes {
    std::string owner;
    std::string group;
    mode_t mode = 0644;
};

class SpecialFoldersInstaller;

class SpecialFoldersInstallerDelegate {
public:
    virtual ~SpecialFoldersInstallerDelegate() = default;
    // True to go on (the installers ignore the answer).
    virtual bool HandleFractionDone(double fraction, SpecialFoldersInstaller& installer) = 0;
    virtual void HandleCopyComplete(SpecialFoldersInstaller& installer) = 0;
    virtual void HandleCopyError(const InstallError& error, SpecialFoldersInstaller& installer) = 0;
};

class SpecialFoldersInstaller {
public:
    // The attributes of the program's own runs: the user as owner, the user's own group, 0664 for
    // stationery and templates, 0644 for other files, 0755 for folders, 0775 for "Zelvane Items".
    SpecialFoldersInstaller();
    virtual ~SpecialFoldersInstaller() = default;

    void SetResourceLocation(std::string path) { m_resource = std::move(path); }
    void SetDestinationLocation(std::string path) { m_destination = std::move(path); }
    // An earlier installation whose items of the same names are removed first.
    void SetCurrentLocation(std::string path) { m_current = std::move(path); }
    void SetInstallDelegate(SpecialFoldersInstallerDelegate* delegate) { m_delegate = delegate; }
    void SetTemplatesAttributes(InstallAttributes attributes) { m_templates = std::move(attributes); }
    void SetStandardAttributes(InstallAttributes attributes) { m_standard = std::move(attributes); }
    void SetDirectoryAttributes(InstallAttributes attributes) { m_directory = std::move(attributes); }
    void SetZelvaneItemsAttributes(InstallAttributes attributes) { m_items = std::move(attributes); }

    const std::string& ResourceLocation() const { return m_resource; }
    const std::string& DestinationLocation() const { return m_destination; }
    const InstallAttributes& TemplatesAttributes() const { return m_templates; }
    const InstallAttributes& StandardAttributes() const { return m_standard; }
    const InstallAttributes& DirectoryAttributes() const { return m_directory; }
    const InstallAttributes& ZelvaneItemsAttributes() const { return m_items; }
    int MaximumProgress() const { return m_maximum; }
    int CurrentProgress() const { return m_progress; }

    // The destination is set and holds a "Zelvane Items" folder.
    bool DoesDestinationExist() const;
    // Whether writing at the path needs raised rights: the nearest existing folder on the path
    // is not writable and searchable by this process.
    static bool DoesDestinationRequireAuthorizationAtPath(const std::string& path);

    // Copies and reports (completion or one error) through the delegate.
    virtual void Install();

protected:
    void IncrementProgress();
    void Report(const InstallError* error);
    SpecialFoldersInstallerDelegate* Delegate() const { return m_delegate; }

private:
    std::string m_resource;
    std::string m_destination;
    std::string m_current;
    SpecialFoldersInstallerDelegate* m_delegate = nullptr;
    InstallAttributes m_templates;
    InstallAttributes m_standard;
    InstallAttributes m_directory;
    InstallAttributes m_items;
    int m_maximum = 0;
    int m_progress = 0;
};

// Reads the folder copier's output from a descriptor until it ends or says "Complete": progress
// goes to the delegate at once; the result is whether "Complete" came, with the error code and
// domain it printed (code 0 and the POSIX domain without one). Lines longer than the 2048-byte
// buffer arrive in pieces, each taken by its own prefix; unknown lines are ignored.
struct ToolOutcome {
    bool complete = false;
    int errorCode = 0;
    std::string errorDomain = kPOSIXErrorDomain;
};
ToolOutcome ReadFolderCopierOutput(int descriptor, SpecialFoldersInstaller& installer,
                                   SpecialFoldersInstallerDelegate* delegate);

// Runs the tool with raised rights: the full command line in, the tool's standard output as a
// descriptor out (the runner closes nothing the caller reads), and a wait for its exit status.
struct RunningTool {
    int output = -1;
    std::function<int()> wait;  // the exit status (126: the request for rights was dismissed)
    int startError = 0;  // not 0: the tool did not start
};
using PrivilegedRunner = std::function<RunningTool(const std::vector<std::string>& commandLine)>;
// pkexec with the tool's absolute path, never found through PATH.
RunningTool RunWithPkexec(const std::vector<std::string>& commandLine);

class AdminSpecialFoldersInstaller : public SpecialFoldersInstaller {
public:
    // The tool is "Vintrell" beside the given executable.
    explicit AdminSpecialFoldersInstaller(std::string executableFolder, PrivilegedRunner runner = RunWithPkexec);
    void Install() override;

private:
    std::string m_executableFolder;
    PrivilegedRunner m_runner;
};
