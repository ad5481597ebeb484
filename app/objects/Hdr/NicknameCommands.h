#pragma once
// The small operations between the editor and the nickname dialogs: naming a nickname made from a
// selection, drawing an atom's nickname expanded into another page, and the command that opens
// the nickname list. Main thread only.

class Page;
class ZVAtom;
class ZvSelection;

#include <string>

// The name the user gives a nickname made from the selection: the name dialog shows the
// selection's formula and refuses what it must; empty when the user cancelled.
std::string Nicknames_GetName(const ZvSelection& selection);
// Draws the structure the atom's label stands for into the target page, expanded; the atom's own
// page is left as it was. Nothing without an atom, a label or a label parser.
void DisplayExpandedNickname(Page& target, ZVAtom* atom);
// Opens the nickname list and drops the name it answers (the body of "showNicknamesList").
void EditShortCutListDefault();

// Command 30 "showNicknamesList", always enabled (start-up calls it once).
void RegisterNicknameListCommand();
// Puts the nickname dialogs into the dialogs slot, handing every other dialog to the provider
// installed before.
void InstallNicknameDialogs();
