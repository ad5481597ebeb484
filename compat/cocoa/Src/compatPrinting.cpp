#include "compatPrinting.h"

#include <gtk/gtk.h>

namespace compat {

namespace {

bool& PrinterAvailable()
{
    static bool available = true;
    return available;
}

// The print-to-PDF printer: every document prints to a file, so it is always there.
class PdfPrintingSession : public PrintingSession {
public:
    const std::string& PrinterName() const override { return m_name; }
    PrintPaper DefaultPaper() const override
    {
        // The locale's default paper (A4 or US Letter) with GTK's default printable margins.
        GtkPaperSize* size = gtk_paper_size_new(nullptr);
        PrintPaper paper;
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

private:
    std::string m_name = "Print to File";
};

}  // namespace

OSStatus CreatePrintingSession(std::unique_ptr<PrintingSession>& session)
{
    session.reset();
    if (!PrinterAvailable())
        return kPMNoDefaultPrinter;
    session = std::make_unique<PdfPrintingSession>();
    return noErr;
}

void SetPrinterAvailableForTesting(bool available) { PrinterAvailable() = available; }

}  // namespace compat
