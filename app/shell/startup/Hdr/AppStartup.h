#pragma once
// The program's start-up and shut-down: the order in which every layer comes up, the refusals of
// an installation it cannot use, the exit work, the application's event handler and the file
// commands that start-up and the quit road need. Main thread only.

#include "CommandStash.h"
#include "compatEvents.h"
#include "compatMenus.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class CwFile;
class Document;

// Events of the application target; the platform layer names those its menus send.
using compat::kEventClassCommand;
using compat::kEventClassMenu;
using compat::kEventCommandProcess;
inline constexpr compat::EventKind kEventCommandUpdateStatus = 2;
inline constexpr compat::EventKind kEventMenuBeginTracking = 1;
inline constexpr compat::EventKind kEventMenuEndTracking = 2;
inline constexpr compat::EventKind kEventMenuEnableItems = 8;

// The quit command's number ('quit') and the file commands' numbers.
inline constexpr CommandNumber kQuitCommand = 0x71756974;
inline constexpr CommandNumber kNewDocumentCommand = 14;
inline constexpr CommandNumber kOpenDocumentCommand = 15;
inline constexpr CommandNumber kCloseDocumentCommand = 17;
inline constexpr CommandNumber kCloseAllDocumentsCommand = 18;
inline constexpr CommandNumber kSaveDocumentCommand = 21;
inline constexpr CommandNumber kSaveDocumentAsCommand = 22;

// The message of the refused items and toolbars folders.
extern const char* const kInvalidFoldersMessage;

// A set-up failure that ends the program before the exit work (status 1, the reason on stderr).
class StartupFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by MyExit after the exit work; main catches it, so destructors run on the way.
class ExitRequest { };

// What the command line asks for: the headless backend, and the files to open after set-up.
struct StartupOptions {
    bool headless = false;
    std::vector<std::string> files;
};
StartupOptions ParseStartupOptions(const std::vector<std::string>& arguments);

// The whole program: 0 after a normal quit, 1 after MyExit or a set-up failure.
int TolvarineMain(int argc, char** argv);
// Runs the application's event loop until the quit command ends it. An error that escapes a
// handler or timer is shown as a stop alert and the loop goes on with the documents as they are;
// ExitRequest passes through.
void RunApplicationLoop();

// Brings every layer up in order; 1 when done. Throws StartupFailure for an installation it cannot
// use (after the alert) and ExitRequest through MyExit.
int SetUp(bool headless);
// Fills every service slot and registers every command group (once per process).
void InstallApplicationServices();
// The exit work: the palettes go, changed preferences are written. Runs once.
void App_Exit();
// The exit work, then back to main.
[[noreturn]] void MyExit();
// The menu bar (the one described here, since no GUI description is loaded).
void SetUpMenus();

// The seed of new documents' reference numbers: whole seconds since 1 January 1904 in local time,
// low 14 bits.
int ReferenceSeed(double secondsSince1904Local);

// Collects the document files of the items folders: each folder itself, its items, templates and
// stationery subfolders (not deeper); a broken link is moved into the folder for broken links.
// The caller owns the files. 0.
std::int16_t GetStartupItems(std::vector<CwFile*>& out);

// The application's own event handler and its timers (SetUp installs them once).
void InstallCarbonEventHandlers();
compat::OSStatus AppEventHandler(compat::EventHandlerCallRef next, compat::Event& event);

// The file commands of the menus and the keyboard.
void RegisterFileCommands();
CommandStatus FileMenu(Document* document, CommandNumber command);
// A new untitled document window (from the last stationery pad when there is one).
CommandStatus DoNew(int viewType);
// The help topics by command number (null for a number without one), and the help command.
const char* HelpTopicFor(CommandNumber command);
void HelpMenu(Document* document, CommandNumber command);
// Whether the document's window is the target of a sheet that is up.
bool IsUpdate(const Document* document);

// Reads the preferences and makes sure that an items folder (with the elements file) and a GUI
// folder are on the search path, asking the user for folders until they are; 0, or the status of
// a cancelled or failed request.
std::int16_t ReadPreferencesAndValidateDir();
