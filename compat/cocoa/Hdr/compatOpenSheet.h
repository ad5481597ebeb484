// The open panel as a sheet: the toolkit's file chooser attached to a parent window, modal to
// that window only, answering through a completion from the event loop. For choosing one folder
// or one file of given types on a window that stays usable around it.
#pragma once

#include "compatWindows.h"

#include <functional>
#include <string>
#include <vector>

namespace compat {

struct OpenSheetRequest {
    std::string prompt;
    // A folder is chosen (files are not listed); otherwise one file.
    bool chooseFolders = false;
    bool canCreateFolders = false;
    // The extensions (without the dot, any case) a file may have; empty: any file.
    std::vector<std::string> fileTypes;
    std::string startFolder;  // empty: where the toolkit puts it
};
struct OpenSheetReply {
    bool accepted = false;
    std::string path;
};
using OpenSheetDone = std::function<void(const OpenSheetReply& reply)>;

// Shows the sheet on the parent (or free-standing without one) and returns. Headless, the next
// scripted reply is given at once; without one HeadlessStall is thrown. A file chooser refuses a
// scripted path whose extension is not among the request's types (the reply is then a cancel).
void RunOpenSheet(WindowRef parent, const OpenSheetRequest& request, OpenSheetDone done);
void PushOpenSheetReply(OpenSheetReply reply);
const OpenSheetRequest& LastOpenSheetRequest();
// Whether the path's extension is one of the types (any when there are none).
bool OpenSheetAccepts(const OpenSheetRequest& request, const std::string& path);

}  // namespace compat
