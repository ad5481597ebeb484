#pragma once
// Running commands (HandleCommand) and repeating the last one (Repeat, command 55). Menus,
// palettes, context menus, hot keys and scripting requests all enter through HandleCommand; a
// nonzero status is reported by its caller (never -128). Main thread only.

#include "CommandStash.h"

#include "qkPointTemplate.h"

#include <string>

class Document;
class EnableVisitor;
class Page;
class ZvSelection;

// Runs a command on a document (may be null): 0 for number 0 (which only finishes a pending
// context menu), -50 without a handler, else the command's status. The document's GUI context is
// current while the command runs; afterwards, when the document still exists, its data-change
// check runs (not for 'undo') and its context menu is finished. Exceptions pass through.
CommandStatus HandleCommand(CommandNumber number, Document* document);
// Runs a command on a selection (context menus, hot keys): 0 for number 0, -50 without a
// handler; a page with lassoed objects is marked changed first, its document checked for a data
// change afterwards.
CommandStatus HandleCommand(CommandNumber number, const ZvSelection& selection);

// The Repeat command's function and enable callback.
CommandStatus DoRepeat(Document* document);
EnableStatus EnableIfRepeatable(EnableVisitor* visitor);
// Registers Repeat (55, "repeatLastAction") and the Repeat item's title source
// ("repeatMenuItemTitle"); the start-up calls it.
void RegisterRepeatCommand();

// The number Repeat shows and enables for a last command: 707 as 243, 706 as 244, 704 as 'copy'.
CommandNumber MapRepeatCommand(CommandNumber number);

// The tag of the Repeat item's title source.
inline constexpr const char* kRepeatMenuItemTitleTag = "repeatMenuItemTitle";

// True only while Repeat re-runs the last command: the font-size and line-height commands then
// apply gLastParam1 instead of asking.
extern bool gRepeating;
// The parameters of the last drag, copy-drag, resize and rotation (and in gLastParam1 the last
// line height or font size chosen), written by the trackers and dialogs, read by the repeated
// commands.
extern double gLastParam1;
extern double gLastParam2;
extern qk::PointTemplate3D<double> gLastParam4;
extern qk::PointTemplate3D<double> gLastParam5;
extern Page* gLastParam6;
extern bool gLastParam7;
