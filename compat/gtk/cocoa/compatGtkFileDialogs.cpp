#include "compatGtkDialogs.h"

#include "compatPlatform.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>

namespace compat::gtk {

namespace {

struct OpenDialogRun {
    const OpenDialogRequest& request;
    GtkWidget* dialog = nullptr;
    std::exception_ptr failure;

    void FailWithCurrentError()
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
        run->FailWithCurrentError();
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
        run->FailWithCurrentError();
        return;
    }
    InstallFilter(*run);
}

}  // namespace

OpenDialogReply RunOpenDialog(const OpenDialogRequest& request)
{
    OpenDialogRun run{request, nullptr, nullptr};
    run.dialog = gtk_file_chooser_dialog_new(request.title.c_str(), nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                             GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    gtk_window_set_modal(GTK_WINDOW(run.dialog), TRUE);
    // Above the palettes, as every dialog is.
    gtk_window_set_keep_above(GTK_WINDOW(run.dialog), TRUE);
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

namespace {

struct SaveSheetRun {
    SaveSheetRequest request;
    SaveSheetDone done;
    GtkWidget* dialog = nullptr;
    GtkWidget* formats = nullptr;
    GtkWidget* stack = nullptr;
    GtkWidget* stationery = nullptr;
    // Each option's widget, by tab: a combo box or a check button.
    std::vector<std::vector<GtkWidget*>> controls;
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

// A separator row of the format pop-up has no format index as its id.
constexpr const char* kSeparatorId = "separator";

gboolean IsSeparatorRow(GtkTreeModel* model, GtkTreeIter* iter, gpointer combo)
{
    const gint idColumn = gtk_combo_box_get_id_column(GTK_COMBO_BOX(combo));
    gchar* id = nullptr;
    gtk_tree_model_get(model, iter, idColumn, &id, -1);
    const bool separator = id && std::string(id) == kSeparatorId;
    g_free(id);
    return separator;
}

// The format pop-up: each row's id is its format's index, so separator rows leave the indices
// alone.
GtkWidget* FormatPopupOf(const SaveSheetRequest& request)
{
    GtkWidget* combo = gtk_combo_box_text_new();
    for (std::size_t i = 0; i < request.formats.size(); ++i) {
        gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(combo), std::to_string(i).c_str(), request.formats[i].c_str());
        const auto& after = request.separatorsAfter;
        if (std::find(after.begin(), after.end(), static_cast<int>(i)) != after.end() && i + 1 < request.formats.size())
            gtk_combo_box_text_append(GTK_COMBO_BOX_TEXT(combo), kSeparatorId, "");
    }
    gtk_combo_box_set_row_separator_func(GTK_COMBO_BOX(combo), IsSeparatorRow, combo, nullptr);
    gtk_combo_box_set_active_id(GTK_COMBO_BOX(combo), std::to_string(request.formatIndex).c_str());
    return combo;
}

// The chosen format's index, -1 for none.
int ChosenFormat(GtkWidget* combo)
{
    const gchar* id = gtk_combo_box_get_active_id(GTK_COMBO_BOX(combo));
    if (!id || std::string(id) == kSeparatorId)
        return -1;
    return std::atoi(id);
}

GtkWidget* ControlOf(const SaveSheetOption& option)
{
    if (option.items.empty()) {
        GtkWidget* check = gtk_check_button_new_with_label(option.label.c_str());
        gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(check), option.value != 0);
        return check;
    }
    std::vector<std::string> titles;
    int chosen = -1;
    for (std::size_t i = 0; i < option.items.size(); ++i) {
        titles.push_back(option.items[i].first);
        if (option.items[i].second == option.value)
            chosen = static_cast<int>(i);
    }
    return PopupOf(titles, chosen);
}

std::int32_t ValueOf(const SaveSheetOption& option, GtkWidget* control)
{
    if (option.items.empty())
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control)) ? 1 : 0;
    const int chosen = gtk_combo_box_get_active(GTK_COMBO_BOX(control));
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= option.items.size())
        return option.value;
    return option.items[static_cast<std::size_t>(chosen)].second;
}

int TabOf(const SaveSheetRun& run, int format)
{
    const int tab = run.request.tabForFormat ? run.request.tabForFormat(format) : 0;
    return tab >= 0 && static_cast<std::size_t>(tab) < run.request.tabs.size() ? tab : -1;
}

void SyncStationeryButton(SaveSheetRun& run)
{
    if (!run.stationery)
        return;
    const int format = ChosenFormat(run.formats);
    const auto& allowed = run.request.stationeryFormats;
    bool usable = std::find(allowed.begin(), allowed.end(), format) != allowed.end() &&
        g_file_test(run.request.stationeryFolder.c_str(), G_FILE_TEST_IS_DIR);
    if (usable) {
        gchar* current = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(run.dialog));
        usable = !current || run.request.stationeryFolder != current;
        g_free(current);
    }
    gtk_widget_set_sensitive(run.stationery, usable);
}

// The name keeps its stem and takes the format's extension.
void ApplyExtension(SaveSheetRun& run, int format)
{
    if (format < 0 || static_cast<std::size_t>(format) >= run.request.formatExtensions.size())
        return;
    const std::string& extension = run.request.formatExtensions[static_cast<std::size_t>(format)];
    if (extension.empty())
        return;
    gchar* typed = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(run.dialog));
    std::string name = typed ? typed : "";
    g_free(typed);
    if (name.empty())
        return;
    if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0)
        name.erase(dot);
    name += "." + extension;
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(run.dialog), name.c_str());
}

void OnFormatChanged(GtkComboBox* combo, gpointer data)
{
    auto* run = static_cast<SaveSheetRun*>(data);
    const int format = ChosenFormat(GTK_WIDGET(combo));
    const int tab = TabOf(*run, format);
    if (tab >= 0)
        gtk_stack_set_visible_child_name(GTK_STACK(run->stack), std::to_string(tab).c_str());
    ApplyExtension(*run, format);
    SyncStationeryButton(*run);
}

void OnFolderChanged(GtkFileChooser*, gpointer data) { SyncStationeryButton(*static_cast<SaveSheetRun*>(data)); }

void OnJumpToStationery(GtkButton*, gpointer data)
{
    auto* run = static_cast<SaveSheetRun*>(data);
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(run->dialog), run->request.stationeryFolder.c_str());
    SyncStationeryButton(*run);
}

void OnSaveResponse(GtkDialog* dialog, gint response, gpointer data)
{
    auto* run = static_cast<SaveSheetRun*>(data);
    SaveSheetReply reply;
    reply.formatIndex = run->request.showFormats ? ChosenFormat(run->formats) : run->request.formatIndex;
    for (std::size_t tab = 0; tab < run->request.tabs.size(); ++tab) {
        reply.tabValues.emplace_back();
        for (std::size_t i = 0; i < run->request.tabs[tab].size(); ++i)
            reply.tabValues.back().push_back(ValueOf(run->request.tabs[tab][i], run->controls[tab][i]));
    }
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
    void* toplevel = ToolkitWindowOf(parent);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(request.title.c_str(), toplevel ? GTK_WINDOW(toplevel) : nullptr,
                                                    GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel", GTK_RESPONSE_CANCEL,
                                                    "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    // A sheet: it stays with its document window and leaves the other windows usable.
    gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
    // Above the palettes, as every dialog is.
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    gtk_file_chooser_set_do_overwrite_confirmation(GTK_FILE_CHOOSER(dialog), TRUE);
    if (!request.folder.empty())
        gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), request.folder.c_str());
    gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), request.proposedName.c_str());
    auto* run =
        new SaveSheetRun{request, std::move(done), dialog, FormatPopupOf(request), gtk_stack_new(), nullptr, {}};
    // The proposed name takes the first format's extension too: a document read from "x.smi" and
    // offered in the program's own format would otherwise be written as "x.smi" and read back as
    // SMILES.
    if (request.showFormats)
        ApplyExtension(*run, request.formatIndex);

    GtkWidget* accessory = gtk_box_new(GTK_ORIENTATION_VERTICAL, 6);
    GtkWidget* formatRow = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
    gtk_box_pack_start(GTK_BOX(formatRow), gtk_label_new("Format:"), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(formatRow), run->formats, FALSE, FALSE, 0);
    if (!request.stationeryFolder.empty()) {
        run->stationery = gtk_button_new_with_label("Stationery Folder");
        gtk_box_pack_start(GTK_BOX(formatRow), run->stationery, FALSE, FALSE, 0);
        g_signal_connect(run->stationery, "clicked", G_CALLBACK(OnJumpToStationery), run);
    }
    gtk_box_pack_start(GTK_BOX(accessory), formatRow, FALSE, FALSE, 0);
    for (std::size_t tab = 0; tab < request.tabs.size(); ++tab) {
        GtkWidget* page = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 6);
        run->controls.emplace_back();
        for (const SaveSheetOption& option : request.tabs[tab]) {
            if (!option.items.empty())
                gtk_box_pack_start(GTK_BOX(page), gtk_label_new((option.label + ":").c_str()), FALSE, FALSE, 0);
            GtkWidget* control = ControlOf(option);
            run->controls.back().push_back(control);
            gtk_box_pack_start(GTK_BOX(page), control, FALSE, FALSE, 0);
        }
        gtk_stack_add_named(GTK_STACK(run->stack), page, std::to_string(tab).c_str());
    }
    gtk_box_pack_start(GTK_BOX(accessory), run->stack, FALSE, FALSE, 0);
    gtk_widget_show_all(accessory);
    if (!request.showFormats)
        gtk_widget_hide(formatRow);
    gtk_file_chooser_set_extra_widget(GTK_FILE_CHOOSER(dialog), accessory);
    if (const int tab = TabOf(*run, request.formatIndex); tab >= 0)
        gtk_stack_set_visible_child_name(GTK_STACK(run->stack), std::to_string(tab).c_str());
    g_signal_connect(run->formats, "changed", G_CALLBACK(OnFormatChanged), run);
    g_signal_connect(dialog, "current-folder-changed", G_CALLBACK(OnFolderChanged), run);
    g_signal_connect(dialog, "response", G_CALLBACK(OnSaveResponse), run);
    SyncStationeryButton(*run);
    gtk_widget_show(dialog);
}

namespace {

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

void RunOpenSheet(WindowRef parent, const OpenSheetRequest& request, OpenSheetDone done)
{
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

}  // namespace compat::gtk
