#pragma once
// The standard Edit commands (undo, redo, cut, copy, paste, clear, select all): the text being
// edited in place takes them when it can, the drawing's objects otherwise.

#include "CommandStash.h"

class Document;

CommandStatus EditMenu(Document* document, CommandNumber command);
CommandStatus SelectAllHandler(Document* document, CommandNumber command);
void RegisterEditCommands();
