// The printing system: one printer here, GTK's print-to-PDF printer, with its default paper (the
// locale's) at 72 dots per inch and its default job settings. Tests can take the printer away.
#pragma once

#include "compatCarbonTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace compat {

// No printer to open a session on.
inline constexpr OSStatus kPMNoDefaultPrinter = -30872;

// A page format in points (72 per inch): the paper and the printable area's margins.
struct PrintPaper {
    std::string name;
    double width = 0;
    double height = 0;
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;
    double resolution = 72;
};

class PrintingSession {
public:
    virtual ~PrintingSession() = default;
    virtual const std::string& PrinterName() const = 0;
    virtual PrintPaper DefaultPaper() const = 0;
};

// A session on the current printer: noErr and the session, or kPMNoDefaultPrinter.
OSStatus CreatePrintingSession(std::unique_ptr<PrintingSession>& session);
// Tests: whether a printer is there (true at start).
void SetPrinterAvailableForTesting(bool available);

}  // namespace compat
