#include "compatPrinting.h"

#include "compatGtkDialogs.h"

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
    PrintPaper DefaultPaper() const override { return gtk::DefaultPaper(); }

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
