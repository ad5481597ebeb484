#pragma once
// The menus made from the special folders: samples, stationery, the documents whose settings can
// be applied, scripts and scripts of the scripting product. Each listed file gets a run-time
// command that opens or applies it; its auxiliary data holds the file's title, its type and its
// reference. Main thread only.

#include "CommandStash.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CwFile;
class Document;

// The list data sources of the folder menus, by tag.
inline constexpr const char* kAvailableSamplesTag = "availableSamples";
inline constexpr const char* kAvailableStationeryTag = "availableStationery";
inline constexpr const char* kDocumentSettingsSourcesTag = "availableDocumentsForDocumentSettings";
inline constexpr const char* kObjectSettingsSourcesTag = "availableDocumentsForObjectSettings";
inline constexpr const char* kScriptMenuItemsTag = "scriptMenuItems";
inline constexpr const char* kArdentelMenuItemsTag = "ardentelMenuItems";
inline constexpr CommandNumber kOpenSpecialCommand = 160;

// A file of a menu and the open document showing it (null when it is not open).
class MenuWinType {
public:
    MenuWinType() = default;
    MenuWinType(std::shared_ptr<CwFile> shown, Document* showing)
        : file(std::move(shown))
        , document(showing)
    {
    }
    virtual ~MenuWinType() = default;
    std::shared_ptr<CwFile> file;
    Document* document = nullptr;
};

// 0 no file; 1 shown in a visible window (or, without a document, a file whose data fork is open
// and that still exists); 3 open but hidden; 2 stationery ('sVTS', 'sVTT'); 3 anything else.
int MenuFileType(const MenuWinType& entry);

// Type first, then the file name without regard to case; an empty name sorts first.
struct CompareFileNames {
    bool operator()(const MenuWinType& a, const MenuWinType& b) const;
    bool operator()(const CwFile* a, const CwFile* b) const;
};

// Command number -> entry; a lookup of a missing number adds an empty entry.
std::map<CommandNumber, MenuWinType>& GetMenuWindowsMap();

// Registers the list sources of the folder menus (once; before the GUI context is made).
void InstallFolderMenuSources();

using FileCommandFunction = CommandStatus (*)(Document*, CommandNumber);
// Publishes one run-time command per file under the tag, in the given order: title the file's
// name without extension, property "filesType" its type in decimal. Nothing without the source.
void SetArrayOfCommands(const std::string& tag, FileCommandFunction function, EnableCallback enable,
                        const std::vector<std::shared_ptr<CwFile>>& files);
// Frees the tag's commands and forgets the auxiliary data given to them.
void CleanFileCommands(const std::string& tag);

// The documents of every "Samples" folder ("zvx", "zvxml"), the first of each display name.
void BuildSamplesMenu();
// The "scpt" and "app" files of every "Scripts" folder, in listing order.
void BuildScriptsMenu();
// One command per script file under "scriptMenuItems"; nothing when the list already has as many.
void SetupScriptMenu(const std::vector<std::shared_ptr<CwFile>>& files);
// Scripts cannot run here: -50 without auxiliary data, -43 without an existing file, else -3000
// (no scripting component).
CommandStatus ScriptsMenu(Document* document, CommandNumber number);
// Scripts of the scripting product cannot run here: nothing is done.
CommandStatus ArdentelsMenu(Document* document, CommandNumber number);
// Rebuilds the stationery, settings and scripting-product lists from the startup items when a
// folder of the items path changed since the last build.
void SetWindowMenu(Document* document);
// Makes the next SetWindowMenu rebuild whatever the folders' times say.
void ForgetFolderMenuTimeForTesting();

// The file of the command's auxiliary data (its "filesType" as its type), else of its menu entry,
// opened or brought forward.
CommandStatus OpenSpecialFile(Document* document, CommandNumber number);
// The open document of the command's menu entry comes forward; else OpenSpecialFile.
CommandStatus OpenSpecialMenu(Document* document, CommandNumber number);
void RegisterFolderMenuCommands();
