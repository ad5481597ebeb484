#pragma once
// Waits, running GTK's loop, for a toolkit dialog to be shown on a window.

#include "compatWindows.h"

#include <gtk/gtk.h>

#include <chrono>

namespace dialogwait {

// The toolkit dialog attached to the window, once it is shown (a few seconds at most).
inline GtkDialog* WaitForDialogOn(compat::WindowRef window)
{
    auto* parent = static_cast<GtkWindow*>(compat::ToolkitWindowOf(window));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        while (gtk_events_pending())
            gtk_main_iteration_do(FALSE);
        GList* toplevels = gtk_window_list_toplevels();
        GtkDialog* found = nullptr;
        for (GList* item = toplevels; item; item = item->next) {
            GtkWindow* candidate = GTK_WINDOW(item->data);
            if (GTK_IS_DIALOG(candidate) && gtk_window_get_transient_for(candidate) == parent &&
                gtk_widget_get_mapped(GTK_WIDGET(candidate)))
                found = GTK_DIALOG(candidate);
        }
        g_list_free(toplevels);
        if (found)
            return found;
    }
    return nullptr;
}

}  // namespace dialogwait
