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

}  // namespace compat
