#include "compatOpenSheet.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtk/gtk.h>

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
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

struct OpenSheetRun {
    OpenSheetRequest request;
    OpenSheetDone done;
};

gboolean FilterByType(const GtkFileFilterInfo* info, gpointer data)
{
    const auto* run = static_cast<const OpenSheetRun*>(data);
    return info->filename && OpenSheetAccepts(run->request, info->filename) ? TRUE : FALSE;
}

void OnResponse(GtkDialog* dialog, gint response, gpointer data)
{
    auto* run = static_cast<OpenSheetRun*>(data);
    OpenSheetReply reply;
    if (response == GTK_RESPONSE_ACCEPT)
        if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            reply.path = chosen;
            g_free(chosen);
            reply.accepted = run->request.chooseFolders || OpenSheetAccepts(run->request, reply.path);
            if (!reply.accepted)
                reply.path.clear();
        }
    // The filter reads the run, so the chooser goes first.
    gtk_widget_destroy(GTK_WIDGET(dialog));
    OpenSheetDone done = std::move(run->done);
    delete run;
    done(reply);
}

}  // namespace

bool OpenSheetAccepts(const OpenSheetRequest& request, const std::string& path)
{
    if (request.fileTypes.empty())
        return true;
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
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
        if (reply.accepted && !request.chooseFolders && !OpenSheetAccepts(request, reply.path))
            reply = {};
        done(reply);
        return;
    }
    void* toplevel = parent ? ToolkitWindowOf(parent) : nullptr;
    const GtkFileChooserAction action =
        request.chooseFolders ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER : GTK_FILE_CHOOSER_ACTION_OPEN;
    GtkWidget* dialog =
        gtk_file_chooser_dialog_new(request.prompt.c_str(), toplevel ? GTK_WINDOW(toplevel) : nullptr, action,
                                    "_Cancel", GTK_RESPONSE_CANCEL, "_Choose", GTK_RESPONSE_ACCEPT, nullptr);
    // Attached to its window and modal to it, not to the whole program.
    gtk_window_set_modal(GTK_WINDOW(dialog), toplevel ? TRUE : FALSE);
    // Above the palettes, as every dialog is.
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(dialog), FALSE);
    gtk_file_chooser_set_create_folders(GTK_FILE_CHOOSER(dialog), request.canCreateFolders ? TRUE : FALSE);
    if (!request.startFolder.empty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), request.startFolder.c_str());
    auto* run = new OpenSheetRun{request, std::move(done)};
    if (!request.chooseFolders && !request.fileTypes.empty()) {
        GtkFileFilter* filter = gtk_file_filter_new();
        gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, FilterByType, run, nullptr);
        gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(dialog), filter);
    }
    g_signal_connect(dialog, "response", G_CALLBACK(OnResponse), run);
    gtk_widget_show(dialog);
}

void PushOpenSheetReply(OpenSheetReply reply) { Replies().push_back(std::move(reply)); }

const OpenSheetRequest& LastOpenSheetRequest() { return LastRequest(); }

}  // namespace compat
