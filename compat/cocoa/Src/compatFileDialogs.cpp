#include "compatFileDialogs.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <gtk/gtk.h>

#include <deque>
#include <exception>

namespace compat {

namespace {

std::deque<OpenDialogReply>& Replies()
{
    static std::deque<OpenDialogReply> replies;
    return replies;
}

struct OpenDialogRun {
    const OpenDialogRequest& request;
    GtkWidget* dialog = nullptr;
    std::exception_ptr failure;

    void Fail()
    {
        if (!failure)
            failure = std::current_exception();
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    }
};

gboolean FilterItem(const GtkFileFilterInfo* info, gpointer data)
{
    auto* run = static_cast<OpenDialogRun*>(data);
    if (run->failure || !info->filename)
        return FALSE;
    try {
        const bool folder = g_file_test(info->filename, G_FILE_TEST_IS_DIR);
        return run->request.filter ? run->request.filter(info->filename, folder) : TRUE;
    } catch (...) {
        run->Fail();
        return FALSE;
    }
}

// A new filter object makes the chooser list its folder again.
void InstallFilter(OpenDialogRun& run)
{
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, "chosen type");
    gtk_file_filter_add_custom(filter, GTK_FILE_FILTER_FILENAME, FilterItem, &run, nullptr);
    gtk_file_chooser_set_filter(GTK_FILE_CHOOSER(run.dialog), filter);
}

void OnPopupChanged(GtkComboBox* combo, gpointer data)
{
    auto* run = static_cast<OpenDialogRun*>(data);
    try {
        if (run->request.popupChanged)
            run->request.popupChanged(gtk_combo_box_get_active(combo));
    } catch (...) {
        run->Fail();
        return;
    }
    InstallFilter(*run);
}

}  // namespace

OpenDialogReply RunOpenDialog(const OpenDialogRequest& request)
{
    if (IsHeadless()) {
        if (Replies().empty())
            throw HeadlessStall("no scripted answer for the open dialog");
        OpenDialogReply reply = std::move(Replies().front());
        Replies().pop_front();
        if (request.popupChanged)
            request.popupChanged(reply.popupIndex);
        return reply;
    }
    OpenDialogRun run{request, nullptr, nullptr};
    run.dialog = gtk_file_chooser_dialog_new(request.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                             GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(run.dialog), TRUE);
    gtk_file_chooser_set_select_multiple(GTK_FILE_CHOOSER(run.dialog), TRUE);
    if (!request.startFolder.empty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(run.dialog), request.startFolder.c_str());
    if (!request.popupNames.empty()) {
        GtkWidget* combo = gtk_combo_box_text_new();
        for (const std::string& name : request.popupNames)
            gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), name.c_str());
        const int initial =
            request.initialIndex >= 0 && static_cast<std::size_t>(request.initialIndex) < request.popupNames.size()
            ? request.initialIndex
            : 0;
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), initial);
        g_signal_connect(combo, "changed", G_CALLBACK(OnPopupChanged), &run);
        gtk_file_chooser_set_extra_widget(GTK_FILE_CHOOSER(run.dialog), combo);
        gtk_widget_show(combo);
    }
    InstallFilter(run);

    OpenDialogReply reply;
    const gint response = gtk_dialog_run(GTK_DIALOG(run.dialog));
    if (!run.failure && response == GTK_RESPONSE_ACCEPT) {
        reply.accepted = true;
        GSList* files = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(run.dialog));
        for (GSList* item = files; item; item = item->next) {
            reply.paths.emplace_back(static_cast<const char*>(item->data));
            g_free(item->data);
        }
        g_slist_free(files);
    }
    if (GtkWidget* combo = gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(run.dialog)))
        reply.popupIndex = gtk_combo_box_get_active(GTK_COMBO_BOX(combo));
    gtk_widget_destroy(run.dialog);
    while (gtk_events_pending())
        gtk_main_iteration_do(FALSE);
    if (run.failure)
        std::rethrow_exception(run.failure);
    return reply;
}

void PushOpenDialogReply(OpenDialogReply reply) { Replies().push_back(std::move(reply)); }

namespace {

std::deque<SaveSheetReply>& SaveReplies()
{
    static std::deque<SaveSheetReply> replies;
    return replies;
}

struct SaveSheetRun {
    SaveSheetDone done;
    GtkWidget* formats = nullptr;
    GtkWidget* lineEndings = nullptr;
};

GtkWidget* PopupOf(const std::vector<std::string>& names, int index)
{
    GtkWidget* combo = gtk_combo_box_text_new();
    for (const std::string& name : names)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), name.c_str());
    if (index >= 0 && static_cast<std::size_t>(index) < names.size())
        gtk_combo_box_set_active(GTK_COMBO_BOX(combo), index);
    return combo;
}

void OnSaveResponse(GtkDialog* dialog, gint response, gpointer data)
{
    auto* run = static_cast<SaveSheetRun*>(data);
    SaveSheetReply reply;
    reply.formatIndex = gtk_combo_box_get_active(GTK_COMBO_BOX(run->formats));
    reply.lineEndingIndex = gtk_combo_box_get_active(GTK_COMBO_BOX(run->lineEndings));
    if (response == GTK_RESPONSE_ACCEPT) {
        if (gchar* chosen = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog))) {
            reply.accepted = true;
            reply.path = chosen;
            g_free(chosen);
        }
    }
    SaveSheetDone done = std::move(run->done);
    delete run;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    done(reply);
}

}  // namespace

void RunSaveSheet(WindowRef parent, const SaveSheetRequest& request, SaveSheetDone done)
{
    if (IsHeadless()) {
        if (SaveReplies().empty())
            throw HeadlessStall("no scripted answer for the save panel");
        SaveSheetReply reply = std::move(SaveReplies().front());
        SaveReplies().pop_front();
        done(reply);
        return;
    }
    void* toplevel = ToolkitWindowOf(parent);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(request.title.c_str(), toplevel ? GTK_WINDOW(toplevel) : nullptr,
                                                    GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
                                                    "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    // A sheet: it stays with its document window and leaves the other windows usable.
    gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    if (!request.folder.empty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), request.folder.c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), request.proposedName.c_str());
    auto* run = new SaveSheetRun{std::move(done), PopupOf(request.formats, request.formatIndex),
                                 PopupOf(request.lineEndings, request.lineEndingIndex)};
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new("Format:"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), run->formats, FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), gtk_label_new("Line endings:"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), run->lineEndings, FALSE, FALSE, 0);
    gtk_widget_show_all(box);
    gtk_file_chooser_set_extra_widget(GTK_FILE_CHOOSER(dialog), box);
    g_signal_connect(dialog, "response", G_CALLBACK(OnSaveResponse), run);
    gtk_widget_show(dialog);
}

void PushSaveSheetReply(SaveSheetReply reply) { SaveReplies().push_back(std::move(reply)); }

}  // namespace compat
