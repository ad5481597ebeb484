// The folder chooser on GTK: a timer answers the real dialog as a user would.
#include "compatPlatform.h"

#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace compat {
namespace {

struct Answer {
    std::string folder;  // empty: cancel
    bool answered = false;
    bool placed = false;  // the chooser was sent to the folder (it loads it in the background)
};

gboolean AnswerTheChooser(gpointer data)
{
    auto* answer = static_cast<Answer*>(data);
    GList* windows = gtk_window_list_toplevels();
    for (GList* item = windows; item; item = item->next) {
        if (!GTK_IS_FILE_CHOOSER_DIALOG(item->data) || !gtk_widget_get_visible(GTK_WIDGET(item->data)))
            continue;
        if (answer->folder.empty()) {
            gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_CANCEL);
            answer->answered = true;
        } else if (!answer->placed) {
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(item->data), answer->folder.c_str());
            answer->placed = true;
        } else {
            // Choosing with nothing selected takes the folder shown, once it shows it.
            gchar* shown = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(item->data));
            if (shown && answer->folder == shown) {
                gtk_dialog_response(GTK_DIALOG(item->data), GTK_RESPONSE_ACCEPT);
                answer->answered = true;
            }
            g_free(shown);
        }
    }
    g_list_free(windows);
    return answer->answered ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

TEST(GtkFolderChooser, GivesTheChosenFolderOrNothing)
{
    if (!UseGtkBackend()) {
        if (std::getenv("TOLVARINE_REQUIRE_DISPLAY"))
            ADD_FAILURE() << "no X display could be opened";
        GTEST_SKIP() << "no X display";
    }
    ::setenv("GSETTINGS_BACKEND", "memory", 0);  // the dialog keeps its settings in memory only
    const auto dir = std::filesystem::temp_directory_path() / ("chooser-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Items");
    Answer choose{(dir / "Items").string()};
    g_timeout_add(300, AnswerTheChooser, &choose);
    EXPECT_EQ(ChooseFolder("Where are the items?", dir.string()), (dir / "Items").string());
    EXPECT_TRUE(choose.answered);
    Answer cancel{};
    g_timeout_add(100, AnswerTheChooser, &cancel);
    EXPECT_EQ(ChooseFolder("Cancel me", dir.string()), std::nullopt);
    std::filesystem::remove_all(dir);
    UseHeadlessBackend();
}

}  // namespace
}  // namespace compat
