#pragma once
// The curve style commands 192 to 206: each but Plain toggles its property on the selected
// curves, arrows and graphics (on unless it is on for the whole selection, then off); Plain
// makes them plain. With no curve among the targets the current-object style (what the next pen
// curve gets) takes the new value too. Enabling and check marks are in CurveStyleStats.h.

#include "CommandStash.h"

class Document;
class ZvSelection;

// Every command but Shadowed (205); nothing happens in a document that cannot be written.
void SplineMenu(Document* document, CommandNumber command);
// Shadowed: the graphics of the selection.
void ContextGraphicMenu(const ZvSelection& selection, CommandNumber command);

// Registers the fifteen commands; the start-up calls it once.
void RegisterCurveStyleCommands();
