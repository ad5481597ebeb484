#pragma once
// The palette commands: 100 "toggle3DWindow" (no 3D preview on this platform: always
// undetermined) and 104 "toggleHotlinkWindow" (the hot-link palette of the GUI description,
// while the database gateway is available); other ids toggle the platform palette of that id.

#include "CommandStash.h"

class Document;

void DoToolBarsCommand(Document* document, CommandNumber command);
// True for 104, whose palette is the GUI description's "HOTLINKBROWSERID": toggled when the
// gateway is available.
bool ShowToolbarModel(CommandNumber command);
// True for 104, with the check mark on while its palette shows.
bool GetSelectionState(CommandNumber command, SelectionResult& result);
SelectionResult SelectIfGivenToolbarIsVisible(EnableVisitor* visitor, CommandNumber command, EnableStatus status);
EnableStatus EnableIfDBGatewayAvailable(EnableVisitor* visitor);
EnableStatus EnableIf3DPreviewAvailable(EnableVisitor* visitor);

// Registers commands 100 and 104 (start-up).
void RegisterPaletteToggleCommands();
