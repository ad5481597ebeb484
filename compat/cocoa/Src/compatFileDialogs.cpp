/*
 * Shows the open dialog and the save sheet, through GTK or, under the headless backend, from two
 * queues of scripted replies taken oldest first. Both entry points record the request before
 * anything else, so it can be read back even after a run that threw. Replies have to be pushed
 * before the dialog runs, because an empty queue throws HeadlessStall instead of waiting.
 */
#include "compatFileDialogs.h"

#include "compatGtkDialogs.h"
#include "compatHeadless.h"
#include "compatPlatform.h"

#include <deque>

namespace compat {

namespace {

std::deque<OpenDialogReply>& QueuedOpenReplies()
{
    static std::deque<OpenDialogReply> replies;
    return replies;
}

OpenDialogRequest& LastOpenRequest()
{
    static OpenDialogRequest last;
    return last;
}

}  // namespace

OpenDialogReply RunOpenDialog(const OpenDialogRequest& request)
{
    LastOpenRequest() = request;
    if (IsHeadless()) {
        if (QueuedOpenReplies().empty())
            throw HeadlessStall("no scripted answer for the open dialog");
        // The reply is moved out before pop_front destroys the element it came from.
        OpenDialogReply reply = std::move(QueuedOpenReplies().front());
        QueuedOpenReplies().pop_front();
        // The callback is optional; when set, it hears the scripted popup index before the caller
        // gets the reply.
        if (request.popupChanged)
            request.popupChanged(reply.popupIndex);
        return reply;
    }
    return gtk::RunOpenDialog(request);
}

void PushOpenDialogReply(OpenDialogReply reply) { QueuedOpenReplies().push_back(std::move(reply)); }

const OpenDialogRequest& LastOpenDialogRequest() { return LastOpenRequest(); }

namespace {

std::deque<SaveSheetReply>& SaveReplies()
{
    static std::deque<SaveSheetReply> replies;
    return replies;
}

SaveSheetRequest& LastSaveRequest()
{
    static SaveSheetRequest last;
    return last;
}

// The request's own values: what a scripted reply without values answers.
std::vector<std::vector<std::int32_t>> TabValuesOf(const SaveSheetRequest& request)
{
    std::vector<std::vector<std::int32_t>> values;
    for (const std::vector<SaveSheetOption>& tab : request.tabs) {
        // A tab without options still gets an empty row, so row i keeps matching tab i: tabs with
        // values 1, 2 and none give {{1, 2}, {}}.
        values.emplace_back();
        for (const SaveSheetOption& option : tab)
            values.back().push_back(option.value);
    }
    return values;
}

}  // namespace

void RunSaveSheet(WindowRef parent, const SaveSheetRequest& request, SaveSheetDone done)
{
    LastSaveRequest() = request;
    if (IsHeadless()) {
        if (SaveReplies().empty())
            throw HeadlessStall("no scripted answer for the save panel");
        SaveSheetReply reply = std::move(SaveReplies().front());
        SaveReplies().pop_front();
        if (reply.tabValues.empty())
            reply.tabValues = TabValuesOf(request);
        // Headless, the completion runs before this function returns.
        done(reply);
        return;
    }
    gtk::RunSaveSheet(parent, request, std::move(done));
}

const SaveSheetRequest& LastSaveSheetRequest() { return LastSaveRequest(); }

void PushSaveSheetReply(SaveSheetReply reply) { SaveReplies().push_back(std::move(reply)); }

}  // namespace compat
