#pragma once
// The application shell's provider of the registry's shell slot: what the layers below it ask of
// the shell (so far marking the menus for an update).

// Fills ZvServices::Shell(); the program's start-up calls it.
void InstallShellServices();
