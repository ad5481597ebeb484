#pragma once
// The drawing-object model's provider of the registry's model slot, through which the layers
// below it (the drawing ports, the command registry and its enabling pass) reach pages, documents
// and their selections.

// Fills ZvServices::Model(); the program's start-up calls it, and tests whose ports draw for
// real pages.
void InstallModelServices();

// Fills the selection slot's undo members from the documents' own undo history (the slot's other
// members stay unfilled); the program's start-up calls it. Apart from InstallModelServices, so
// that tests keep their own doubles of the slot.
void InstallUndoServices();
