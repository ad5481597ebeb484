#pragma once
// A printer for print-record tests: a platform provider whose sessions answer with a default
// format and settings the test sets, count themselves, and can be told to refuse opening or to
// change what they validate. Installing it puts the previous platform provider back at the end.
// Also opens the application's resource file, whose numbered strings the records' messages use.

#include "PrintSession.h"
#include "ZvPlatformService.h"
#include "ZvServices.h"

#include "compatResources.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace printtest {

// A letter-size sheet at 72 dots per inch with a quarter-inch border around the printable area.
inline PrintPageFormat LetterFormat()
{
    PrintPageFormat format;
    format.defined = true;
    format.hRes = 72;
    format.vRes = 72;
    format.pageRect = {0, 0, 756, 576};
    format.paperRect = {-18, -18, 774, 594};
    return format;
}

struct PrinterState {
    PrintPageFormat defaultFormat = LetterFormat();
    PrintJobSettings defaultSettings{true, 1, kPrintAllPages, 1, "", "", ""};
    // Not 0: opening fails with this code.
    std::int16_t openError = 0;
    // Validation moves the horizontal resolution to this when not 0.
    double validatedHRes = 0;
    int sessionsMade = 0;
    int sessionsOpen = 0;
};

class FakeSession : public PrintSession {
public:
    explicit FakeSession(PrinterState& state)
        : m_state(state)
    {
        ++m_state.sessionsOpen;
    }
    ~FakeSession() override { --m_state.sessionsOpen; }
    std::int16_t DefaultPageFormat(PrintPageFormat& format) override
    {
        format = m_state.defaultFormat;
        return 0;
    }
    std::int16_t DefaultPrintSettings(PrintJobSettings& settings) override
    {
        settings = m_state.defaultSettings;
        return 0;
    }
    std::int16_t ValidatePageFormat(PrintPageFormat& format, bool& changed) override
    {
        changed = m_state.validatedHRes != 0 && format.hRes != m_state.validatedHRes;
        if (changed)
            format.hRes = m_state.validatedHRes;
        return 0;
    }
    std::int16_t ValidatePrintSettings(PrintJobSettings&, bool& changed) override
    {
        changed = false;
        return 0;
    }

private:
    PrinterState& m_state;
};

class FakePrinter : public ZvPlatformService {
public:
    short CreatePrintSession(std::unique_ptr<PrintSession>& session) override
    {
        if (state.openError != 0)
            return state.openError;
        ++state.sessionsMade;
        session = std::make_unique<FakeSession>(state);
        return 0;
    }
    PrinterState state;
};

// Installs a printer (or, with none, empties the platform slot) for the scope.
class PrinterScope {
public:
    explicit PrinterScope(bool withPrinter = true)
    {
        static const bool resourcesOpen = [] {
            compat::OpenApplicationResourceFile(TOLVARINE_STAGED_DATA);
            return true;
        }();
        (void)resourcesOpen;
        if (withPrinter)
            m_printer = std::make_shared<FakePrinter>();
        m_old = ZvServices::Platform().Install(m_printer);
    }
    ~PrinterScope() { ZvServices::Platform().Install(m_old); }
    PrinterScope(const PrinterScope&) = delete;
    PrinterScope& operator=(const PrinterScope&) = delete;

    PrinterState& State() { return m_printer->state; }

private:
    std::shared_ptr<FakePrinter> m_printer;
    std::shared_ptr<ZvPlatformService> m_old;
};

}  // namespace printtest
