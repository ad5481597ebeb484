/*
 * Runs the open sheet through GTK or from a queue of scripted replies, and holds the rule that
 * decides which paths a file chooser's type list admits. A headless run records the request, takes
 * the oldest reply, applies that rule and calls the completion before it returns.
 */
#include "compatOpenSheet.h"

#include "compatGtkDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <algorithm>
#include <cctype>
#include <deque>

namespace compat {

namespace {

std::deque<OpenSheetReply>& Replies()
{
    static std::deque<OpenSheetReply> replies;
    return replies;
}

OpenSheetRequest& LastRequest()
{
    static OpenSheetRequest last;
    return last;
}

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values, so bytes above 0x7F have to pass as unsigned
    // char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

}  // namespace

bool OpenSheetAccepts(const OpenSheetRequest& request, const std::string& path)
{
    if (request.fileTypes.empty())
        return true;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.zvs/readme" has its last dot at 2 and
    // its last slash at 6, so the file has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return false;
    const std::string extension = Lower(path.substr(dot + 1));
    for (const std::string& type : request.fileTypes)
        if (Lower(type) == extension)
            return true;
    return false;
}

void RunOpenSheet(WindowRef parent, const OpenSheetRequest& request, OpenSheetDone done)
{
    LastRequest() = request;
    if (IsHeadless()) {
        if (Replies().empty())
            throw HeadlessStall("no scripted answer for the open sheet");
        OpenSheetReply reply = std::move(Replies().front());
        Replies().pop_front();
        // A refused path resets the whole reply, so the completion sees a cancel with no path.
        if (reply.accepted && !request.chooseFolders && !OpenSheetAccepts(request, reply.path))
            reply = {};
        done(reply);
        return;
    }
    gtk::RunOpenSheet(parent, request, std::move(done));
}

void PushOpenSheetReply(OpenSheetReply reply) { Replies().push_back(std::move(reply)); }

const OpenSheetRequest& LastOpenSheetRequest() { return LastRequest(); }

}  // namespace compat
