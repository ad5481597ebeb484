/*
 * Lets the user choose where the support files go, copies them there and records the outcome. A
 * modal window feeds the chosen kind and folder to FirstRunController, which runs the installer on
 * a worker thread. The installer's callbacks post their work to the main thread, where the record
 * is written, the search path is set and the move-on callback closes the window. Posted work holds
 * a weak pointer to a flag owned by the controller, so it does nothing once the controller is
 * gone. At a later start the stored record decides whether the window appears.
 */
#include "FirstRun.h"

#include "CwAlert.h"
#include "CwFile.h"
#include "FileReference.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"
#include "SpecialFolders.h"

#include "compatAlerts.h"
#include "compatDataTree.h"
#include "compatDialogs.h"
#include "compatEvents.h"
#include "compatPlatform.h"
#include "compatWindows.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kInstallTypeKey = "Installation Kind";
constexpr const char* kInstallFolderKey = "Installation Folder";
constexpr std::int16_t kItemsFolderNameString = 17;

// An absolute folder: a HOME that is unset or relative gives way to the account's own.
std::string Home()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    // If the account names no folder either, the result is empty. The path builders below append
    // text that begins with a slash, so even then they get an absolute path, such as "/Documents".
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

CwFile FolderFile(const fs::path& path)
{
    CwFile file;
    file.SetFullPathName(path.string());
    return file;
}

std::shared_ptr<SpecialFoldersInstaller> DefaultInstaller(const std::string& destination)
{
    // The destination alone picks the installer. The variant for protected places is given the
    // folder of the running executable; if the link cannot be read, that folder is an empty
    // string.
    if (SpecialFoldersInstaller::DoesDestinationRequireAuthorizationAtPath(destination)) {
        std::error_code error;
        const fs::path executable = fs::read_symlink("/proc/self/exe", error);
        return std::make_shared<AdminSpecialFoldersInstaller>(executable.parent_path().string());
    }
    return std::make_shared<SpecialFoldersInstaller>();
}

}  // namespace

InstallationRecord ReadInstallationRecord()
{
    InstallationRecord record;
    // Preferences that were never written read as kNotInstalled with an empty folder, so a new
    // account looks like one where nothing was installed.
    record.kind = ReadPrefLong(kInstallTypeKey, kNotInstalled, kGeneral);
    record.folder = ReadPrefString(kInstallFolderKey, "", kGeneral);
    return record;
}

void WriteInstallationRecord(const InstallationRecord& record)
{
    WritePref(kInstallTypeKey, record.kind, kGeneral);
    WritePref(kInstallFolderKey, record.folder, kGeneral);
    // Synced after both values are set, so that kind and folder go out as a pair.
    SyncPrefs();
}

std::string DocumentsTolvarinePath()
{
    // The Documents folder may not exist yet (the copy creates it), so its path is taken as named,
    // never from the disk: the destination is always absolute.
    std::string base = MacFileReference::SGetFSRef(GetUserDocumentDirectory(false)).path;
    // With HOME=/home/u, an empty or relative answer from the system ends up as
    // /home/u/Documents/Tolvarine.
    if (base.empty() || base.front() != '/')
        base = Home() + "/Documents";
    return (fs::path(base) / "Tolvarine").string();
}

std::string InstallLocationForAdmin(bool allUsers)
{
    std::string base;
    if (allUsers) {
        base = "/usr/local/share";
    } else {
        // A relative data folder is no place to install to: the default stands in for it.
        const char* data = std::getenv("XDG_DATA_HOME");
        // An empty value fails this test just like a relative one, since its first character is
        // the terminator.
        base = data && data[0] == '/' ? data : Home() + "/.local/share";
    }
    return (fs::path(base) / "Brevantis" / "QK Marquell 2014").string();
}

std::string CollisionMessage(const std::string& path)
{
    std::string text =
        "The installation at “^0” already exists. Would you like to use this installation or overwrite this "
        "installation?";
    // The marker has to stay in the wording above: without it find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("^0"), 2, path);
    return text;
}

// An empty factory is replaced by DefaultInstaller, so m_factory can be called without a check.
FirstRunController::FirstRunController(InstallerFactory factory)
    : m_factory(factory ? std::move(factory) : InstallerFactory(DefaultInstaller))
{
}

// Clearing the flag first turns callbacks that are already posted into no-ops. The join must
// follow, because destroying a joinable std::thread terminates the program. It blocks until the
// copy is done, and until then the worker may still call this object's Handle methods, so the
// members have to outlive it.
FirstRunController::~FirstRunController()
{
    *m_alive = false;
    if (m_copy.joinable())
        m_copy.join();
}

// The result is empty when the custom kind is set but no folder was chosen; the window starts
// nothing then. A kind not named here counts as the Documents folder.
std::string FirstRunController::DestinationForKind() const
{
    switch (m_kind) {
    case kInstallCustom:
        return m_custom;
    case kInstallForUser:
        return InstallLocationForAdmin(false);
    case kInstallForAllUsers:
        return InstallLocationForAdmin(true);
    default:
        return DocumentsTolvarinePath();
    }
}

void FirstRunController::RunCopy()
{
    // Assigning to a std::thread that is still joinable terminates the program, so an earlier run
    // is joined first, even if it has long finished.
    if (m_copy.joinable())
        m_copy.join();
    // The worker holds its own reference. The main thread may set m_installer to null while
    // Install() is still returning, and the object must survive that.
    std::shared_ptr<SpecialFoldersInstaller> installer = m_installer;
    m_copy = std::thread([installer] { installer->Install(); });
}

// Ends in one of three ways: nothing to copy because the record already names this folder, a copy
// started at once, or a question about an existing folder. True means that no question was needed,
// not that the files have arrived, as the copy goes on in the background. After the question the
// result is false, whatever the answer.
bool FirstRunController::StartInstallingAtPath(const std::string& destination)
{
    m_installer = m_factory(destination);
    const std::shared_ptr<FileReference> special = GetSpecialPurposeDirectory();
    m_installer->SetResourceLocation(special ? CwFile(special).GetFullPathNameForExternC() : std::string());
    m_installer->SetDestinationLocation(destination);
    m_installer->SetInstallDelegate(this);
    const InstallationRecord record = ReadInstallationRecord();
    if (!record.folder.empty())
        m_installer->SetCurrentLocation(record.folder);
    // The recorded folder is the one asked for, so the installer is dropped and the window moves
    // on without copying.
    if (record.kind != kNotInstalled && record.folder == destination) {
        m_installer = nullptr;
        if (m_moveOn)
            m_moveOn();
        return true;
    }
    if (!m_installer->DoesDestinationExist()) {
        RunCopy();
        return true;
    }
    compat::AlertStdCFStringAlertParamRec params;
    params.defaultText = "Use Existing";
    params.cancelText = "Overwrite Existing";
    params.otherText = "Cancel";
    params.defaultButton = compat::kAlertStdAlertOKButton;
    compat::DialogRef alert = nullptr;
    // Zero matches neither button tested below, so an alert that sets no result is treated like
    // the third button.
    std::int16_t hit = 0;
    compat::CreateStandardAlert(compat::kAlertCautionAlert, CollisionMessage(destination), "", &params, &alert);
    compat::RunStandardAlert(alert, &hit);
    // The results do not match the wording. OK is "Use Existing" and finishes without copying; the
    // standard cancel result is "Overwrite Existing" and starts the copy; the button labelled
    // "Cancel" lands in the last branch, which just lets go of the installer.
    if (hit == compat::kAlertStdAlertOKButton) {
        HandleInstallComplete();
    } else if (hit == compat::kAlertStdAlertCancelButton) {
        RunCopy();
    } else {
        m_installer = nullptr;
    }
    return false;
}

// Runs after a copy has finished, or straight from the alert when an existing installation is
// kept.
void FirstRunController::HandleInstallComplete()
{
    m_installer = nullptr;
    const bool custom = m_kind == kInstallCustom && !m_custom.empty();
    const fs::path documents = DocumentsTolvarinePath();
    // These folders are made under Documents for each kind, the custom one included. An existing
    // folder is no error, and a failure does not stop the installation from being recorded.
    for (const char* name : {"Templates", "Stationery", "Samples", "Scripts", "Nicknames"}) {
        std::error_code ignored;
        fs::create_directories(documents / name, ignored);
    }
    // Documents comes first in the search path. A custom installation adds its named subfolders
    // and then the chosen folder itself.
    std::vector<CwFile> path = {FolderFile(documents)};
    InstallationRecord record{m_kind, ""};
    if (custom) {
        const fs::path location = m_custom;
        for (const std::string& name : {Rsrc_GetString(kItemsFolderNameString), GetGUIName(), GetTemplatesName(),
                                        GetStationeryName(), GetSamplesName(), GetScriptsName()})
            path.push_back(FolderFile(location / name));
        path.push_back(FolderFile(location));
        record.folder = m_custom;
    }
    // Record and search path are in place before m_moveOn runs, since that callback reports the
    // installation as finished and ends the modal loop.
    WriteInstallationRecord(record);
    SetZVItemsSearchPath(path);
    if (m_moveOn)
        m_moveOn();
}

void FirstRunController::HandleError(const InstallError& error)
{
    m_installer = nullptr;
    // Cancelling is the user's choice and gets no alert. No record is written on this way out, so
    // a first run that fails is offered again at the next start.
    if (error.code == kAuthorizationCanceled || error.code == compat::userCanceledErr)
        return;
    StringAlert(kStopAlert,
                "The special folders could not be installed: " + error.description + " (" + error.domain + " " +
                    std::to_string(error.code) + ").",
                nullptr);
}

bool FirstRunController::HandleFractionDone(double fraction, SpecialFoldersInstaller&)
{
    std::weak_ptr<bool> alive = m_alive;
    // The fraction is stored on the main thread, where the window's timer reads it, so m_progress
    // needs no lock. The test of the flag and the destructor also share that thread and cannot
    // overlap.
    compat::PostToMainThread([this, alive, fraction] {
        if (const auto live = alive.lock(); live && *live)
            m_progress = fraction;
    });
    return true;
}

void FirstRunController::HandleCopyComplete(SpecialFoldersInstaller&)
{
    std::weak_ptr<bool> alive = m_alive;
    compat::PostToMainThread([this, alive] {
        if (const auto live = alive.lock(); live && *live)
            HandleInstallComplete();
    });
}

void FirstRunController::HandleCopyError(const InstallError& error, SpecialFoldersInstaller& installer)
{
    std::weak_ptr<bool> alive = m_alive;
    // The error is captured by value, because the caller's object may be gone when the main thread
    // gets to it. Setting the fraction to 0 afterwards empties the progress bar again.
    compat::PostToMainThread([this, alive, error] {
        if (const auto live = alive.lock(); live && *live)
            HandleError(error);
    });
    HandleFractionDone(0, installer);
}

// Waits for the worker alone. What the worker posted still has to be run by the main thread before
// the record is written.
void FirstRunController::JoinCopyForTesting()
{
    if (m_copy.joinable())
        m_copy.join();
}

// ---- the window "FirstRunDialog" ----------------------------------------------------------------

namespace {

// These numbers are the positions, counted from 1, in the item list that RunFirstRunWindow builds:
// the progress bar is the ninth entry there and kProgressItem is 9. Moving an entry means changing
// both places.
enum FirstRunItem {
    kInstallItem = 1,
    kNotNowItem = 2,
    kMessageItem = 3,
    kDocumentsItem = 4,
    kUserItem = 5,
    kAllUsersItem = 6,
    kCustomItem = 7,
    kChooseItem = 8,
    kProgressItem = 9,
    kCustomPathItem = 10,
};

// The array type fixes the kind at four characters plus the terminator, so a code of another
// length does not compile.
compat::DialogItemTemplate Item(const char (&kind)[5], std::int16_t top, std::int16_t left, std::int16_t bottom,
                                std::int16_t right, const std::string& title)
{
    compat::DialogItemTemplate item;
    item.kind = compat::FourCC(kind);
    item.bounds = compat::Rect{top, left, bottom, right};
    item.title = title;
    return item;
}

// The four radio buttons. Switching one on means walking this list to switch the others off.
constexpr FirstRunItem kKindItems[] = {kDocumentsItem, kCustomItem, kUserItem, kAllUsersItem};

// Also used backwards: to preselect a button, the window looks for the item whose kind equals the
// recorded one. Items without a kind of their own count as Documents.
std::int32_t KindOfItem(int item)
{
    switch (item) {
    case kUserItem:
        return kInstallForUser;
    case kAllUsersItem:
        return kInstallForAllUsers;
    case kCustomItem:
        return kInstallCustom;
    default:
        return kInstallInDocuments;
    }
}

}  // namespace

namespace {

// The window "FirstRunDialog": on the first run it offers "Not Now"; run again from the
// preferences it starts from the recorded installation and offers "Cancel". True when an
// installation finished (or an existing one was kept).
bool RunFirstRunWindow(bool again)
{
    const InstallationRecord record = ReadInstallationRecord();
    compat::DialogTemplate frame;
    frame.bounds = compat::Rect{120, 200, 400, 720};
    frame.title = "Install Zelvane Items";
    const compat::DialogRef dialog = compat::NewDialogFromTemplates(
        frame,
        {Item("push", 240, 400, 264, 500, "Install"), Item("push", 240, 290, 264, 390, again ? "Cancel" : "Not Now"),
         Item("stxt", 12, 20, 60, 500,
              "The templates, stationery and other support files are copied to a folder of your own. Where should "
              "they go?"),
         Item("rdio", 70, 30, 90, 500, "In Documents: " + DocumentsTolvarinePath()),
         Item("rdio", 95, 30, 115, 500, "For me only: " + InstallLocationForAdmin(false)),
         Item("rdio", 120, 30, 140, 500, "For all users: " + InstallLocationForAdmin(true)),
         Item("rdio", 145, 30, 165, 300, "In a folder of my choice"), Item("push", 145, 310, 165, 410, "Choose..."),
         Item("prgb", 205, 20, 220, 500, ""), Item("stxt", 170, 50, 190, 500, "")},
        compat::WindowClass::MovableModal);
    dialog->SetDefaultItem(kInstallItem);
    dialog->SetCancelItem(kNotNowItem);
    dialog->Item(kProgressItem)->SetMaximum(1000);
    const compat::WindowRef window = dialog->Window();

    FirstRunController controller;
    int shownKind = kDocumentsItem;
    // The controller gets the recorded kind together with the button shown, so pressing Install
    // without touching the radio buttons acts on what is displayed.
    if (again && record.kind != kNotInstalled) {
        controller.SetInstallType(record.kind);
        for (const FirstRunItem kind : kKindItems)
            if (KindOfItem(kind) == record.kind)
                shownKind = kind;
        if (!record.folder.empty()) {
            controller.SetCustomLocation(record.folder);
            dialog->Item(kCustomPathItem)->SetText(record.folder);
        }
    }
    dialog->Item(shownKind)->SetValue(1);
    bool installed = false;
    // This callback is the one place that sets the result to true; leaving through the second
    // button keeps it false.
    controller.SetMoveOn([window, &installed] {
        installed = true;
        compat::QuitAppModalLoopForWindow(window);
    });
    // The window polls the controller ten times a second, so the controller needs to know nothing
    // of the dialog. The bar has 1000 steps: a fraction of 0.25 is shown as 250.
    const compat::EventLoopTimerRef progress = compat::InstallEventLoopTimer(0.1, 0.1, [&](compat::EventLoopTimerRef) {
        dialog->Item(kProgressItem)->SetValue(static_cast<std::int16_t>(controller.CopyProgress() * 1000));
        dialog->Item(kInstallItem)->SetActive(!controller.IsInstalling());
    });
    const compat::EventHandlerRef handler = compat::InstallEventHandler(
        window->Target(), {{compat::kEventClassControl, compat::kEventControlHit}},
        [&](compat::EventHandlerCallRef, compat::Event& event) {
            const auto* item = static_cast<compat::DialogItemRef>(event.control);
            if (!item)
                return compat::eventNotHandledErr;
            const int number = item->Number();
            if (number == kDocumentsItem || number == kUserItem || number == kAllUsersItem || number == kCustomItem) {
                for (const FirstRunItem kind : kKindItems)
                    dialog->Item(kind)->SetValue(kind == number ? 1 : 0);
                controller.SetInstallType(KindOfItem(number));
            } else if (number == kChooseItem) {
                // Without a chosen folder nothing changes. With one, the custom button is switched
                // on as well, so that the path shown and the kind to install agree.
                if (const auto chosen = compat::ChooseFolder("Choose the folder for the support files", Home())) {
                    controller.SetCustomLocation(*chosen);
                    dialog->Item(kCustomPathItem)->SetText(*chosen);
                    for (const FirstRunItem kind : kKindItems)
                        dialog->Item(kind)->SetValue(kind == kCustomItem ? 1 : 0);
                    controller.SetInstallType(kInstallCustom);
                }
            } else if (number == kInstallItem && !controller.IsInstalling()) {
                // A custom kind without a folder gives an empty destination: the click is taken,
                // but no installation starts.
                const std::string destination = controller.DestinationForKind();
                if (!destination.empty())
                    controller.StartInstallingAtPath(destination);
            } else if (number == kNotNowItem && !controller.IsInstalling()) {
                // Not reached while a copy is running: the click then goes to the branch below as
                // unhandled, and the window stays open.
                compat::QuitAppModalLoopForWindow(window);
            } else {
                return compat::eventNotHandledErr;
            }
            return compat::noErr;
        });
    window->Show();
    compat::SelectWindow(window);
    compat::RunAppModalLoopForWindow(window);
    // The handler and the timer capture the dialog and the controller by reference, so both are
    // removed before the dialog is disposed of and the locals go out of scope.
    compat::RemoveEventHandler(handler);
    compat::RemoveEventLoopTimer(progress);
    compat::DisposeDialog(dialog);
    return installed;
}

}  // namespace

void MaybeRunFirstRunDialog(bool headless)
{
    // Any recorded installation keeps the window away. Declining writes no record, so the window
    // comes back at the next start.
    if (headless || ReadInstallationRecord().kind != kNotInstalled)
        return;
    RunFirstRunWindow(false);
}

bool TryReinstall() { return RunFirstRunWindow(true); }
