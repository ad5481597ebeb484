#pragma once
// The printing system as a print record sees it: the page format and print settings values, and
// an open printing session that supplies the current printer's defaults and judges a format and
// settings against that printer. Sessions come from the platform slot
// (ZvPlatformService::CreatePrintSession); the record half of printing needs nothing else.

#include "qkRectTemplate.h"

#include <cstdint>
#include <functional>
#include <string>

namespace compat {
class Window;
}

// Paper, orientation, scale and resolution. Rectangles are in printer dots at the format's
// resolutions, relative to the top left of the printable area (so the paper usually starts at
// negative values), already turned for the orientation.
struct PrintPageFormat {
    // False for a format that holds no values yet (made, but no defaults applied).
    bool defined = false;
    double hRes = 0;  // dots per inch
    double vRes = 0;
    qk::RectTemplate<double> paperRect;
    qk::RectTemplate<double> pageRect;
    // 1 portrait, 2 landscape, 3 reverse portrait, 4 reverse landscape.
    std::int16_t orientation = 1;
    // Percent.
    double scale = 100;

    friend bool operator==(const PrintPageFormat& a, const PrintPageFormat& b)
    {
        const auto same = [](const qk::RectTemplate<double>& x, const qk::RectTemplate<double>& y) {
            return x.top == y.top && x.left == y.left && x.bottom == y.bottom && x.right == y.right;
        };
        return a.defined == b.defined && a.hRes == b.hRes && a.vRes == b.vRes && same(a.paperRect, b.paperRect) &&
            same(a.pageRect, b.pageRect) && a.orientation == b.orientation && a.scale == b.scale;
    }
};

// The last page of a range that means "to the end".
inline constexpr std::uint32_t kPrintAllPages = 0xFFFFFFFFu;

// Job settings.
struct PrintJobSettings {
    bool defined = false;
    std::uint32_t firstPage = 1;
    std::uint32_t lastPage = kPrintAllPages;
    std::uint32_t copies = 1;
    std::string jobName;
    // Where the print-to-PDF printer writes the job (the print dialog's choice).
    std::string outputFile;
    // The printer the print dialog chose (empty: the default one).
    std::string printerName;

    friend bool operator==(const PrintJobSettings&, const PrintJobSettings&) = default;
};

// The completions of the page-setup dialog (StlDialogDone) and the print dialog (JobDialogDone):
// whether the user accepted, and the values then chosen.
using StlDialogDoneCallback = std::function<void(bool accepted, const PrintPageFormat& format)>;
using JobDialogDoneCallback = std::function<void(bool accepted, const PrintJobSettings& settings)>;

// One open printing session; closing it is destroying it. Statuses are 16-bit codes (0 success).
class PrintSession {
public:
    virtual ~PrintSession() = default;

    // The page-setup and print dialogs on the values, as sheets of the window when one is given
    // (they answer later, from the event loop) or at once without one; 0 when the dialog is up
    // or answered, else its error (the completion is not called). -4 for a session that has no
    // dialogs.
    virtual std::int16_t RunPageSetupDialog(const PrintPageFormat&, compat::Window*, StlDialogDoneCallback)
    {
        return kNoPrintDialogs;
    }
    virtual std::int16_t RunJobDialog(const PrintJobSettings&, const PrintPageFormat&, compat::Window*,
                                      JobDialogDoneCallback)
    {
        return kNoPrintDialogs;
    }
    static constexpr std::int16_t kNoPrintDialogs = -4;

    // The current printer's default format and settings.
    virtual std::int16_t DefaultPageFormat(PrintPageFormat& format) = 0;
    virtual std::int16_t DefaultPrintSettings(PrintJobSettings& settings) = 0;
    // Brings the values in line with the current printer; changed tells whether anything moved.
    virtual std::int16_t ValidatePageFormat(PrintPageFormat& format, bool& changed) = 0;
    virtual std::int16_t ValidatePrintSettings(PrintJobSettings& settings, bool& changed) = 0;

    // The session's error, kept until set again.
    std::int16_t GetError() const { return m_error; }
    void SetError(std::int16_t error) { m_error = error; }

private:
    std::int16_t m_error = 0;
};
