#pragma once
// The application shell's provider of the registry's shell slot: what the layers below it ask of
// the shell (so far marking the menus for an update).

#include <cstdint>
#include <memory>

class CwFile;
class Document;

// The folder menus open and apply documents through the start-up's commands, and the menu titles
// read the start-up's lists, so the start-up hands their builders in; a missing one answers
// MissingService. The greeting window lives in the palettes, above the shell: the start-up hands
// in its test too, and without one no greeting window is up (as in the plug-in).
struct FolderMenuBuilders {
    void (*buildSamples)() = nullptr;
    void (*buildScripts)() = nullptr;
    void (*setMenus)(Document*, bool) = nullptr;
    bool (*greetingWindowUp)() = nullptr;
    // The style sheet file a folder menu's command names (GetSettingsForMenuItem), or null.
    std::shared_ptr<CwFile> (*settingsFileForCommand)(std::uint32_t) = nullptr;
};

// Fills ZvServices::Shell(); the program's start-up calls it.
void InstallShellServices(FolderMenuBuilders builders = {});
