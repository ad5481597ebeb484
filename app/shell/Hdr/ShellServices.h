#pragma once
// The application shell's provider of the registry's shell slot: what the layers below it ask of
// the shell (so far marking the menus for an update).

// The folder menus open and apply documents through the start-up's commands, so the start-up
// hands their builders in; a missing one answers MissingService.
struct FolderMenuBuilders {
    void (*buildSamples)() = nullptr;
    void (*buildScripts)() = nullptr;
};

// Fills ZvServices::Shell(); the program's start-up calls it.
void InstallShellServices(FolderMenuBuilders builders = {});
