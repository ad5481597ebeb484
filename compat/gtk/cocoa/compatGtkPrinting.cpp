/*
 * Shows GTK's page setup and print dialogs without blocking the caller, and prints or exports
 * pages that are already recorded as cairo surfaces. The two dialog functions load the caller's
 * values into GTK objects, hang a heap-allocated call record on the "response" signal and return
 * at once. The response handler reads the values back, frees the record, destroys the dialog and
 * only then calls the caller's callback. A shared counter tells how many of these dialogs are up.
 * RunPrintOperation works differently: it runs to its end and returns a status. Lengths are in
 * points throughout, and page numbers count from 1 outside GTK but from 0 inside it.
 */
#include "compatGtkDialogs.h"

#include "compatPlatform.h"

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <algorithm>

namespace compat::gtk {

namespace {

// Returns a reference, so callers raise and lower the one counter in place. Each dialog shown adds
// one and its response handler takes it away again; the count has no lock.
int& DialogsUp()
{
    static int count = 0;
    return count;
}

// Numbers outside 2 to 4 become portrait, so 0 or 9 is accepted here and comes back from FromGtk
// as 1.
GtkPageOrientation ToGtk(int orientation)
{
    switch (orientation) {
    case 2:
        return GTK_PAGE_ORIENTATION_LANDSCAPE;
    case 3:
        return GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT;
    case 4:
        return GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE;
    default:
        return GTK_PAGE_ORIENTATION_PORTRAIT;
    }
}

int FromGtk(GtkPageOrientation orientation)
{
    switch (orientation) {
    case GTK_PAGE_ORIENTATION_LANDSCAPE:
        return 2;
    case GTK_PAGE_ORIENTATION_REVERSE_PORTRAIT:
        return 3;
    case GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE:
        return 4;
    default:
        return 1;
    }
}

// The caller owns the returned setup and must unref it.
GtkPageSetup* NewPageSetup(const PageSetupValues& values)
{
    GtkPageSetup* setup = gtk_page_setup_new();
    const PrintPaper& p = values.paper;
    // Without a positive width and height the setup keeps GTK's default paper, and the given
    // margins are ignored along with the size.
    if (p.width > 0 && p.height > 0) {
        // A named paper is also built as a custom size, so the given width and height hold even if
        // GTK knows other dimensions for that name.
        GtkPaperSize* size = p.name.empty()
            ? gtk_paper_size_new_custom("custom", "Custom", p.width, p.height, GTK_UNIT_POINTS)
            : gtk_paper_size_new_custom(p.name.c_str(), p.name.c_str(), p.width, p.height, GTK_UNIT_POINTS);
        gtk_page_setup_set_paper_size(setup, size);
        // The setup took its own copy of the size, so this one is freed here.
        gtk_paper_size_free(size);
        gtk_page_setup_set_top_margin(setup, p.top, GTK_UNIT_POINTS);
        gtk_page_setup_set_left_margin(setup, p.left, GTK_UNIT_POINTS);
        gtk_page_setup_set_bottom_margin(setup, p.bottom, GTK_UNIT_POINTS);
        gtk_page_setup_set_right_margin(setup, p.right, GTK_UNIT_POINTS);
    }
    gtk_page_setup_set_orientation(setup, ToGtk(values.orientation));
    return setup;
}

// The counterpart of NewPageSetup. The resolution is passed in because a GtkPageSetup does not
// hold one.
PageSetupValues ValuesOf(GtkPageSetup* setup, double resolution)
{
    PageSetupValues values;
    // This size belongs to the setup and must not be freed. It is the unturned paper: landscape
    // shows only in the orientation, so width and height go back into NewPageSetup unchanged.
    GtkPaperSize* size = gtk_page_setup_get_paper_size(setup);
    values.paper.name = gtk_paper_size_get_name(size);
    values.paper.width = gtk_paper_size_get_width(size, GTK_UNIT_POINTS);
    values.paper.height = gtk_paper_size_get_height(size, GTK_UNIT_POINTS);
    values.paper.top = gtk_page_setup_get_top_margin(setup, GTK_UNIT_POINTS);
    values.paper.left = gtk_page_setup_get_left_margin(setup, GTK_UNIT_POINTS);
    values.paper.bottom = gtk_page_setup_get_bottom_margin(setup, GTK_UNIT_POINTS);
    values.paper.right = gtk_page_setup_get_right_margin(setup, GTK_UNIT_POINTS);
    values.paper.resolution = resolution;
    values.orientation = FromGtk(gtk_page_setup_get_orientation(setup));
    return values;
}

// The dialog's state while it is up; freed when it answers.
struct PageSetupCall {
    PageSetupValues values;
    PageSetupDone done;
};

struct PrintCall {
    PrintDialogValues values;
    PrintDialogDone done;
};

// Any response but OK, such as closing the window, counts as a refusal, and the callback then gets
// the values the dialog was opened with.
void OnPageSetupResponse(GtkDialog* dialog, gint response, gpointer data)
{
    auto* call = static_cast<PageSetupCall*>(data);
    const bool accepted = response == GTK_RESPONSE_OK;
    PageSetupValues values = call->values;
    if (accepted)
        values = ValuesOf(gtk_page_setup_unix_dialog_get_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(dialog)),
                          call->values.paper.resolution);
    // The callback is moved out and the values are a local copy, so nothing below needs the record
    // once it is deleted. By the time the callback runs the dialog is gone and the count is
    // lowered, so it may open another dialog.
    PageSetupDone done = std::move(call->done);
    delete call;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    --DialogsUp();
    done(accepted, values);
}

void OnPrintResponse(GtkDialog* dialog, gint response, gpointer data)
{
    auto* call = static_cast<PrintCall*>(data);
    const bool accepted = response == GTK_RESPONSE_OK;
    PrintDialogValues values = call->values;
    if (accepted) {
        GtkPrintSettings* settings = gtk_print_unix_dialog_get_settings(GTK_PRINT_UNIX_DIALOG(dialog));
        // At least one copy is reported, even if the settings hold 0 or less.
        values.copies = static_cast<std::uint32_t>(std::max(1, gtk_print_settings_get_n_copies(settings)));
        // For a range, pages 2 to 4 in GTK's count are reported as 3 to 5. If GTK gives no ranges,
        // the pages the dialog was opened with stay.
        if (gtk_print_settings_get_print_pages(settings) == GTK_PRINT_PAGES_RANGES) {
            gint count = 0;
            GtkPageRange* ranges = gtk_print_settings_get_page_ranges(settings, &count);
            if (count > 0) {
                // GTK counts pages from 0.
                values.firstPage = static_cast<std::uint32_t>(ranges[0].start + 1);
                values.lastPage = static_cast<std::uint32_t>(ranges[count - 1].end + 1);
            }
            g_free(ranges);
        } else {
            // The largest 32-bit value as last page means "to the end"; RunPrintDialog tests for
            // the same value.
            values.firstPage = 1;
            values.lastPage = 0xFFFFFFFFu;
        }
        // The printer belongs to the dialog, so its name is copied before the dialog is destroyed.
        // With none selected the earlier name stays.
        if (GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog)))
            values.printerName = gtk_printer_get_name(printer);
        // Cleared first, so a file from an earlier run does not linger when the user now picks a
        // real printer. It also stays empty if the URI is not a local file.
        values.outputFile.clear();
        if (const gchar* uri = gtk_print_settings_get(settings, GTK_PRINT_SETTINGS_OUTPUT_URI))
            if (gchar* path = g_filename_from_uri(uri, nullptr, nullptr)) {
                values.outputFile = path;
                g_free(path);
            }
        // The dialog handed out its own reference to the settings, which has to be dropped here.
        g_object_unref(settings);
    }
    PrintDialogDone done = std::move(call->done);
    delete call;
    gtk_widget_destroy(GTK_WIDGET(dialog));
    --DialogsUp();
    done(accepted, values);
}

// Null when the window has no toolkit window; the dialog then opens without a parent.
GtkWindow* ParentOf(WindowRef parent)
{
    void* toplevel = ToolkitWindowOf(parent);
    return toplevel ? GTK_WINDOW(toplevel) : nullptr;
}

}  // namespace

int PrintDialogsUp() { return DialogsUp(); }

void RunPageSetupDialog(WindowRef parent, const PageSetupValues& values, PageSetupDone done)
{
    GtkWidget* dialog = gtk_page_setup_unix_dialog_new(nullptr, ParentOf(parent));
    GtkPageSetup* setup = NewPageSetup(values);
    gtk_page_setup_unix_dialog_set_page_setup(GTK_PAGE_SETUP_UNIX_DIALOG(dialog), setup);
    // The dialog keeps its own reference to the setup.
    g_object_unref(setup);
    gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
    // From here the record belongs to the response handler, which deletes it. The signal is
    // connected before the dialog is shown, so no answer can be missed.
    auto* call = new PageSetupCall{values, std::move(done)};
    g_signal_connect(dialog, "response", G_CALLBACK(OnPageSetupResponse), call);
    ++DialogsUp();
    gtk_widget_show_all(dialog);
}

void RunPrintDialog(WindowRef parent, const PrintDialogValues& values, PrintDialogDone done)
{
    GtkWidget* dialog = gtk_print_unix_dialog_new(nullptr, ParentOf(parent));
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_n_copies(settings, static_cast<gint>(values.copies));
    // Only a closed, ordered range is preset: pages 3 to 5 become 2 to 4. The test for a first
    // page of at least 1 also keeps the unsigned subtraction from wrapping.
    if (values.lastPage != 0xFFFFFFFFu && values.firstPage >= 1 && values.lastPage >= values.firstPage) {
        GtkPageRange range{static_cast<gint>(values.firstPage - 1), static_cast<gint>(values.lastPage - 1)};
        gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
        gtk_print_settings_set_page_ranges(settings, &range, 1);
    }
    if (!values.jobName.empty())
        gtk_window_set_title(GTK_WINDOW(dialog), values.jobName.c_str());
    // The dialog takes over the settings in this call, so copies and ranges have to be filled in
    // before it.
    gtk_print_unix_dialog_set_settings(GTK_PRINT_UNIX_DIALOG(dialog), settings);
    g_object_unref(settings);
    gtk_window_set_modal(GTK_WINDOW(dialog), FALSE);
    auto* call = new PrintCall{values, std::move(done)};
    g_signal_connect(dialog, "response", G_CALLBACK(OnPrintResponse), call);
    ++DialogsUp();
    gtk_widget_show_all(dialog);
}

namespace {

// GTK calls this for each page with an index from 0. An index outside the job or a null surface
// leaves that page blank.
void OnDrawPage(GtkPrintOperation*, GtkPrintContext* context, gint page, gpointer data)
{
    const auto* job = static_cast<const PrintOperationJob*>(data);
    if (page < 0 || static_cast<std::size_t>(page) >= job->pages.size() || !job->pages[page])
        return;
    cairo_t* cr = gtk_print_context_get_cairo_context(context);
    // Save and restore keep the source surface from staying set in GTK's context after the page.
    cairo_save(cr);
    cairo_set_source_surface(cr, job->pages[page], 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// Returns noErr, ioErr on failure or userCanceledErr on cancel. The job is only borrowed for the
// length of the call.
OSStatus RunPrintOperation(const PrintOperationJob& job)
{
    GtkPrintOperation* operation = gtk_print_operation_new();
    // The recorded pages cover the whole paper at one unit per point; they are already turned.
    GtkPageSetup* setup = gtk_page_setup_new();
    GtkPaperSize* size =
        gtk_paper_size_new_custom("custom", "Custom", job.paperWidth, job.paperHeight, GTK_UNIT_POINTS);
    gtk_page_setup_set_paper_size(setup, size);
    gtk_paper_size_free(size);
    // Zero margins, together with the full-page setting and the point unit below, put the origin
    // at the paper's corner, so OnDrawPage can paint at (0, 0) without scaling.
    for (auto set : {gtk_page_setup_set_top_margin, gtk_page_setup_set_bottom_margin, gtk_page_setup_set_left_margin,
                     gtk_page_setup_set_right_margin})
        set(setup, 0, GTK_UNIT_POINTS);
    gtk_print_operation_set_default_page_setup(operation, setup);
    g_object_unref(setup);
    GtkPrintSettings* settings = gtk_print_settings_new();
    gtk_print_settings_set_n_copies(settings, static_cast<gint>(std::max<std::uint32_t>(job.copies, 1)));
    if (!job.printerName.empty())
        gtk_print_settings_set_printer(settings, job.printerName.c_str());
    gtk_print_operation_set_print_settings(operation, settings);
    g_object_unref(settings);
    gtk_print_operation_set_use_full_page(operation, TRUE);
    gtk_print_operation_set_unit(operation, GTK_UNIT_POINTS);
    gtk_print_operation_set_n_pages(operation, static_cast<gint>(job.pages.size()));
    if (!job.jobName.empty())
        gtk_print_operation_set_job_name(operation, job.jobName.c_str());
    // This action prints straight from the settings, without showing a print dialog. An export
    // file name switches to writing that file instead.
    GtkPrintOperationAction action = GTK_PRINT_OPERATION_ACTION_PRINT;
    if (!job.exportFile.empty()) {
        gtk_print_operation_set_export_filename(operation, job.exportFile.c_str());
        action = GTK_PRINT_OPERATION_ACTION_EXPORT;
    }
    // The handler gets a bare pointer to the caller's job. That holds because asynchronous running
    // is not allowed on this operation, so the run below returns only after the pages are drawn.
    // The const_cast merely fits the signal's pointer type; OnDrawPage casts back to const.
    g_signal_connect(operation, "draw-page", G_CALLBACK(OnDrawPage), const_cast<PrintOperationJob*>(&job));
    GError* error = nullptr;
    const GtkPrintOperationResult result = gtk_print_operation_run(operation, action, ParentOf(job.parent), &error);
    OSStatus status = noErr;
    if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
        status = ioErr;
        if (error)
            g_error_free(error);
    } else if (result == GTK_PRINT_OPERATION_RESULT_CANCEL) {
        status = userCanceledErr;
    }
    g_object_unref(operation);
    return status;
}

// A null name asks GTK for the default paper of the locale. The resolution keeps the value
// PrintPaper starts with, and the size is owned here, unlike the one in ValuesOf.
PrintPaper DefaultPaper()
{
    PrintPaper paper;
    GtkPaperSize* size = gtk_paper_size_new(nullptr);
    paper.name = gtk_paper_size_get_name(size);
    paper.width = gtk_paper_size_get_width(size, GTK_UNIT_POINTS);
    paper.height = gtk_paper_size_get_height(size, GTK_UNIT_POINTS);
    paper.top = gtk_paper_size_get_default_top_margin(size, GTK_UNIT_POINTS);
    paper.left = gtk_paper_size_get_default_left_margin(size, GTK_UNIT_POINTS);
    paper.bottom = gtk_paper_size_get_default_bottom_margin(size, GTK_UNIT_POINTS);
    paper.right = gtk_paper_size_get_default_right_margin(size, GTK_UNIT_POINTS);
    gtk_paper_size_free(size);
    return paper;
}

}  // namespace compat::gtk
