// The open dialog: the toolkit's file chooser with a pop-up of named types under the file list
// and a filter the program decides. Application-modal.
#pragma once

#include <functional>
#include <string>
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

}  // namespace compat
