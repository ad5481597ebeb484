// The open dialog under GTK: the file chooser comes up with the type pop-up of list 1, and a file
// chosen in it reaches the opening road with the pop-up's type.
#include "OpenDialog.h"

#include "AppModelTestBed.h"
#include "CwFile.h"
#include "DocumentsDirectory.h"
#include "FileReference.h"
#include "PlatformTestSupport.h"
#include "ZvDocumentIOService.h"

#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"
#include "compatPlatform.h"
#include "compatResources.h"
#include "compatWindows.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

class Opener : public testbed::TestView {
public:
    short App_OpenDocument(Document** document, CwFile* file, int, std::uint32_t type) override
    {
        *document = nullptr;
        opened.emplace_back(file->GetName(), type);
        return 0;
    }
    std::vector<std::pair<std::string, std::uint32_t>> opened;
};

class NativeByExtension : public testbed::TestDocumentIO {
public:
    bool CheckZelvaneByExt(const CwFile& file) override { return file.GetName().ends_with(".zvx"); }
};

// Picks the file in the chooser once it has listed its folder, then answers Open.
struct Chooser {
    std::string path;
    int tries = 0;
    int popupItems = -1;
    std::string startFolder = {};
    bool answered = false;
};

gboolean ChooseWhenListed(gpointer data)
{
    auto* chooser = static_cast<Chooser*>(data);
    GList* toplevels = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* item = toplevels; item; item = item->next)
        if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) && gtk_widget_get_mapped(GTK_WIDGET(item->data)))
            dialog = GTK_WIDGET(item->data);
    g_list_free(toplevels);
    if (!dialog)
        return ++chooser->tries < 100 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
    if (chooser->tries == 0 || chooser->startFolder.empty())
        if (gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog))) {
            chooser->startFolder = folder;
            g_free(folder);
        }
    if (GtkWidget* combo = gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(dialog)))
        chooser->popupItems = gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(combo)), nullptr);
    gtk_file_chooser_select_filename(GTK_FILE_CHOOSER(dialog), chooser->path.c_str());
    GSList* chosen = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
    const bool selected = chosen != nullptr;
    g_slist_free_full(chosen, g_free);
    if (!selected && ++chooser->tries < 100)
        return G_SOURCE_CONTINUE;
    chooser->answered = selected;
    gtk_dialog_response(GTK_DIALOG(dialog), selected ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
    return G_SOURCE_REMOVE;
}

TEST(OpenDialogGtk, AFileChosenInTheChooserIsOpenedWithThePopupsType)
{
    platformtest::OpenStagedResourcesOnce(TOLVARINE_STAGED_DATA);
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    testbed::TestServices services;
    auto view = std::make_shared<Opener>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    testbed::ScopedService<ZvDocumentIOService> ioSlot{ZvServices::DocumentIO(), std::make_shared<NativeByExtension>()};
    platformtest::TempFolder folder("opendialog-gtk");
    platformtest::WriteFile(folder / "ethanol.zvx", "x");
    // The dialog starts in the documents folder.
    services.preferences->values["useDocsDirectory"] = ZVVariant(true);
    SetDocumentsDirectory(FileReference::SCreate(folder.Path().u16string()));

    Chooser chooser{(folder / "ethanol.zvx").string()};
    g_timeout_add(100, ChooseWhenListed, &chooser);
    EXPECT_EQ(DoOpen(nullptr, false), 0);
    ResetDocumentsDirectoryForTesting();
    EXPECT_EQ(chooser.startFolder, folder.Path().string());
    EXPECT_GT(chooser.popupItems, 1) << "the pop-up lists the types of list 1";
    ASSERT_TRUE(chooser.answered);
    ASSERT_EQ(view->opened.size(), 1u);
    EXPECT_EQ(view->opened[0].first, "ethanol.zvx");
    EXPECT_EQ(view->opened[0].second, compat::FourCC("ZVTS"));
    compat::UseHeadlessBackend();
}

}  // namespace

namespace {

// The file chooser dialog attached to the window, once it is shown.
GtkDialog* WaitForSheetOn(compat::WindowRef window)
{
    auto* parent = static_cast<GtkWindow*>(compat::ToolkitWindowOf(window));
    for (int i = 0; i < 500; ++i) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        GList* toplevels = gtk_window_list_toplevels();
        GtkDialog* found = nullptr;
        for (GList* item = toplevels; item; item = item->next)
            if (GTK_IS_FILE_CHOOSER_DIALOG(item->data) &&
                gtk_window_get_transient_for(GTK_WINDOW(item->data)) == parent &&
                gtk_widget_get_mapped(GTK_WIDGET(item->data)))
                found = GTK_DIALOG(item->data);
        g_list_free(toplevels);
        if (found)
            return found;
        g_usleep(10000);
    }
    return nullptr;
}

TEST(SaveSheetGtk, TheSheetComesUpOnItsWindowWithoutBlockingAndItsAnswerReachesTheCompletion)
{
    if (!compat::UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    platformtest::TempFolder folder("savesheet-gtk");
    compat::WindowRef window =
        compat::CreateNewWindow(compat::WindowClass::Document, 0, compat::Rect{100, 100, 400, 500});
    window->Show();
    compat::SaveSheetRequest request;
    request.title = "Save";
    request.proposedName = "propane.zvx";
    request.folder = folder.Path().string();
    request.formats = {"Zelvane", "MDL Molfile"};
    request.formatIndex = 0;
    request.separatorsAfter = {0};
    request.formatExtensions = {"zvx", "mol"};
    // Tab 0 for the native format (a check box), tab 1 the line endings of the text format.
    request.tabs = {{{"Compact", {}, 1}}, {{"Line endings", {{"CR", 0}, {"LF", 1}, {"CR LF", 2}}, 2}}};
    request.tabForFormat = [](int index) { return index; };
    std::optional<compat::SaveSheetReply> reply;
    compat::RunSaveSheet(window, request, [&](const compat::SaveSheetReply& r) { reply = r; });
    EXPECT_FALSE(reply) << "a sheet answers later";
    GtkDialog* sheet = WaitForSheetOn(window);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(gtk_window_get_modal(GTK_WINDOW(sheet)));
    // The accessory: the format row, then the stack of option tabs.
    GtkWidget* accessory = gtk_file_chooser_get_extra_widget(GTK_FILE_CHOOSER(sheet));
    ASSERT_NE(accessory, nullptr);
    GList* rows = gtk_container_get_children(GTK_CONTAINER(accessory));
    ASSERT_EQ(g_list_length(rows), 2u);
    GList* formatRow = gtk_container_get_children(GTK_CONTAINER(rows->data));
    GtkWidget* formats = GTK_WIDGET(g_list_nth_data(formatRow, 1));
    GtkStack* tabs = GTK_STACK(rows->next->data);
    g_list_free(formatRow);
    g_list_free(rows);
    EXPECT_STREQ(gtk_stack_get_visible_child_name(tabs), "0");
    // Rows: the native format, the separator line, the text format.
    GtkTreeModel* model = gtk_combo_box_get_model(GTK_COMBO_BOX(formats));
    ASSERT_EQ(gtk_tree_model_iter_n_children(model, nullptr), 3);
    GtkTreeViewRowSeparatorFunc isSeparator = gtk_combo_box_get_row_separator_func(GTK_COMBO_BOX(formats));
    ASSERT_NE(isSeparator, nullptr);
    for (int row = 0; row < 3; ++row) {
        GtkTreeIter iter;
        ASSERT_TRUE(gtk_tree_model_iter_nth_child(model, &iter, nullptr, row));
        EXPECT_EQ(isSeparator(model, &iter, formats) != FALSE, row == 1) << "row " << row;
    }
    gtk_combo_box_set_active(GTK_COMBO_BOX(formats), 2);  // the text format: its tab and extension
    EXPECT_STREQ(gtk_stack_get_visible_child_name(tabs), "1");
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(sheet));
    EXPECT_STREQ(name, "propane.mol");
    g_free(name);
    gtk_dialog_response(sheet, GTK_RESPONSE_ACCEPT);
    // The chooser checks the name's folder before it answers.
    for (int i = 0; i < 500 && !reply; ++i) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        g_usleep(10000);
    }
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->accepted);
    EXPECT_EQ(reply->path, (folder / "propane.mol").string());
    EXPECT_EQ(reply->formatIndex, 1);
    EXPECT_EQ(reply->tabValues, (std::vector<std::vector<std::int32_t>>{{1}, {2}}));

    // A name proposed with another format's extension takes the chosen format's.
    reply.reset();
    request.proposedName = "propane.smi";
    compat::RunSaveSheet(window, request, [&](const compat::SaveSheetReply& r) { reply = r; });
    sheet = WaitForSheetOn(window);
    ASSERT_NE(sheet, nullptr);
    name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(sheet));
    EXPECT_STREQ(name, "propane.zvx");
    g_free(name);
    gtk_dialog_response(sheet, GTK_RESPONSE_CANCEL);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->accepted);
    compat::DisposeWindow(window);
    compat::UseHeadlessBackend();
}

}  // namespace
