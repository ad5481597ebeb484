// The open dialog: the toolkit's file chooser with a pop-up of named types under the file list
// and a filter the program decides. Application-modal.
#pragma once

#include "compatWindows.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace compat {

struct OpenDialogRequest {
    std::string title;
    std::vector<std::string> popupNames;
    int initialIndex = 0;
    std::string startFolder;  // empty: where the toolkit puts it
    // Whether a file (or folder) is listed; asked again whenever the pop-up changes.
    std::function<bool(const std::string& path, bool folder)> filter;
    // The pop-up's item was chosen (also for the initial one).
    std::function<void(int index)> popupChanged;
};

struct OpenDialogReply {
    bool accepted = false;
    std::vector<std::string> paths;  // in the dialog's order
    int popupIndex = 0;
};

// Runs the dialog until the user answers. An exception thrown by a callback ends the dialog and
// is thrown again once it is gone. Headless, the next scripted reply is taken (its pop-up index
// reported through popupChanged first); without one HeadlessStall is thrown.
OpenDialogReply RunOpenDialog(const OpenDialogRequest& request);
void PushOpenDialogReply(OpenDialogReply reply);
// The request of the last open dialog run; for tests.
const OpenDialogRequest& LastOpenDialogRequest();

// The save panel: a file chooser in save mode shown as a sheet of the parent window (attached to
// it, not modal), with the format pop-up and below it the option tab of the chosen format.
// One control of an option tab: a pop-up of titled items, each with its tag, or (without items)
// a check box; its value is the chosen item's tag, or 1 and 0 for a check box.
struct SaveSheetOption {
    std::string label;
    std::vector<std::pair<std::string, std::int32_t>> items;
    std::int32_t value = 0;
};
struct SaveSheetRequest {
    std::string title;
    std::string proposedName;
    std::string folder;  // empty: where the toolkit puts it
    std::vector<std::string> formats;
    // The formats followed by a separator line in the pop-up.
    std::vector<int> separatorsAfter = {};
    int formatIndex = 0;
    bool showFormats = true;
    // The file name takes the chosen format's extension (none: the name is left alone).
    std::vector<std::string> formatExtensions;
    // The option tabs by number, and the tab each format shows (always tab 0 without one).
    std::vector<std::vector<SaveSheetOption>> tabs;
    std::function<int(int formatIndex)> tabForFormat;
    // A button that moves the panel to this folder, usable while the chosen format is one of
    // stationeryFormats, the folder exists and the panel is not showing it already.
    std::string stationeryFolder;
    std::vector<int> stationeryFormats;
};
struct SaveSheetReply {
    bool accepted = false;
    std::string path;
    int formatIndex = 0;
    // Every option's value, by tab. A scripted reply that leaves it empty answers the request's
    // values.
    std::vector<std::vector<std::int32_t>> tabValues;
};
using SaveSheetDone = std::function<void(const SaveSheetReply& reply)>;
// Shows the sheet and returns; the answer arrives through the completion from the event loop.
// Headless, the next scripted reply is given at once; without one HeadlessStall is thrown.
void RunSaveSheet(WindowRef parent, const SaveSheetRequest& request, SaveSheetDone done);
void PushSaveSheetReply(SaveSheetReply reply);
// The request of the last save panel shown; for tests.
const SaveSheetRequest& LastSaveSheetRequest();

}  // namespace compat
