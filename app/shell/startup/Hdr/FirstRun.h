#pragma once
// The installation of the special folders from the program's side: where they may go, the
// record of the last installation, the start of a copy (with the collision question), and what
// a finished copy changes (the items search path). The copy runs on a thread of its own; its
// reports come back to the main thread through the event loop. Start-up opens the window
// "FirstRunDialog" for it on the first run.

#include "SpecialFoldersInstaller.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// The kinds of installation: none yet, the program's folder in Documents, a folder the user
// chose, the data folder of this user, the one of all users.
enum InstallType : std::int32_t {
    kNotInstalled = 0,
    kInstallInDocuments = 1,
    kInstallCustom = 2,
    kInstallForUser = 3,
    kInstallForAllUsers = 4,
};

// The record of the last completed installation, kept in the preferences.
struct InstallationRecord {
    std::int32_t kind = kNotInstalled;
    std::string folder;  // the custom destination, else empty
};
InstallationRecord ReadInstallationRecord();
void WriteInstallationRecord(const InstallationRecord& record);

// Documents/"Tolvarine".
std::string DocumentsTolvarinePath();
// The shared data folder of all users or of this user, with "Brevantis/QK Marquell 2014".
std::string InstallLocationForAdmin(bool allUsers);

class FirstRunController : public SpecialFoldersInstallerDelegate {
public:
    // Which installer a destination gets; the program picks the administrator kind where rights
    // are needed.
    using InstallerFactory = std::function<std::shared_ptr<SpecialFoldersInstaller>(const std::string& destination)>;
    explicit FirstRunController(InstallerFactory factory = {});
    ~FirstRunController() override;

    void SetInstallType(std::int32_t kind) { m_kind = kind; }
    std::int32_t InstallType() const { return m_kind; }
    void SetCustomLocation(std::string folder) { m_custom = std::move(folder); }
    const std::string& CustomLocation() const { return m_custom; }
    bool IsInstalling() const { return m_installer != nullptr; }
    double CopyProgress() const { return m_progress; }
    // Called when the window may move on after an installation (or a kept one).
    void SetMoveOn(std::function<void()> moveOn) { m_moveOn = std::move(moveOn); }

    // Starts an installation at the folder: true when the copy started or was not needed, false
    // when the collision question was asked (and answered: Use Existing finishes at once,
    // Overwrite Existing starts the copy, Cancel stops).
    bool StartInstallingAtPath(const std::string& destination);
    // The destination the kind stands for (the custom folder for kind 2).
    std::string DestinationForKind() const;

    // Main thread: the end of a copy.
    void HandleInstallComplete();
    void HandleError(const InstallError& error);

    // The installer's reports (on the copy's thread).
    bool HandleFractionDone(double fraction, SpecialFoldersInstaller& installer) override;
    void HandleCopyComplete(SpecialFoldersInstaller& installer) override;
    void HandleCopyError(const InstallError& error, SpecialFoldersInstaller& installer) override;

    // Tests: waits for the copy's thread to end.
    void JoinCopyForTesting();

private:
    void RunCopy();

    InstallerFactory m_factory;
    std::shared_ptr<SpecialFoldersInstaller> m_installer;
    std::thread m_copy;
    std::int32_t m_kind = kInstallInDocuments;
    std::string m_custom;
    double m_progress = 0;
    std::function<void()> m_moveOn;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The collision question's text for a destination.
std::string CollisionMessage(const std::string& path);

// Start-up's first-run check: without an installation record (and with a screen), the window
// "FirstRunDialog" asks where to install and runs the installation. Headless runs skip it.
void MaybeRunFirstRunDialog(bool headless);

// The preferences' Reinstall button: the same window over the preferences, starting from the
// recorded kind and folder; true when an installation finished or an existing one was kept.
bool TryReinstall();
