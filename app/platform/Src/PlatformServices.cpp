#include "PlatformServices.h"

#include "CwAlert.h"
#include "CwPopupTip.h"
#include "CwPortBase.h"
#include "CwStatusBar.h"
#include "PrintSession.h"
#include "ResourceStrings.h"
#include "WatchCursorTimer.h"
#include "ZvPlatformService.h"

#include "compatEvents.h"
#include "compatPrinting.h"

namespace {

// A page format from paper in points at its resolution: the paper starts at minus the margins,
// the page is the printable area; landscape turns both.
PrintPageFormat FormatFromPaper(const compat::PrintPaper& p, int orientation)
{
    const bool turned = orientation == 2 || orientation == 4;
    const double width = turned ? p.height : p.width;
    const double height = turned ? p.width : p.height;
    const double top = turned ? p.left : p.top;
    const double left = turned ? p.bottom : p.left;
    const double bottom = turned ? p.right : p.bottom;
    const double right = turned ? p.top : p.right;
    PrintPageFormat format;
    format.defined = true;
    format.hRes = format.vRes = p.resolution;
    format.paperRect = {-top, -left, height - top, width - left};
    format.pageRect = {0, 0, height - top - bottom, width - left - right};
    format.orientation = static_cast<std::int16_t>(orientation);
    return format;
}

// The paper of a page format, as FormatFromPaper made it.
compat::PageSetupValues PaperFromFormat(const PrintPageFormat& f)
{
    compat::PageSetupValues values;
    values.orientation = f.orientation;
    const bool turned = f.orientation == 2 || f.orientation == 4;
    const double width = f.paperRect.right - f.paperRect.left;
    const double height = f.paperRect.bottom - f.paperRect.top;
    const double top = -f.paperRect.top;
    const double left = -f.paperRect.left;
    const double bottom = f.paperRect.bottom - f.pageRect.bottom;
    const double right = f.paperRect.right - f.pageRect.right;
    compat::PrintPaper& p = values.paper;
    p.width = turned ? height : width;
    p.height = turned ? width : height;
    p.top = turned ? right : top;
    p.left = turned ? top : left;
    p.bottom = turned ? left : bottom;
    p.right = turned ? bottom : right;
    p.resolution = f.hRes > 0 ? f.hRes : 72;
    return values;
}

// A printing session on the platform's printer, in its dots (72 per inch).
class PlatformPrintSession : public PrintSession {
public:
    explicit PlatformPrintSession(std::unique_ptr<compat::PrintingSession> session)
        : m_session(std::move(session))
    {
    }
    std::int16_t DefaultPageFormat(PrintPageFormat& format) override
    {
        format = FormatFromPaper(m_session->DefaultPaper(), 1);
        return 0;
    }
    std::int16_t DefaultPrintSettings(PrintJobSettings& settings) override
    {
        settings = PrintJobSettings();
        settings.defined = true;
        return 0;
    }
    // Every format and job suits the one printer; an empty one takes its defaults.
    std::int16_t ValidatePageFormat(PrintPageFormat& format, bool& changed) override
    {
        changed = !format.defined;
        return changed ? DefaultPageFormat(format) : 0;
    }
    std::int16_t ValidatePrintSettings(PrintJobSettings& settings, bool& changed) override
    {
        changed = !settings.defined;
        return changed ? DefaultPrintSettings(settings) : 0;
    }
    std::int16_t RunPageSetupDialog(const PrintPageFormat& format, compat::Window* window,
                                    StlDialogDoneCallback done) override
    {
        PrintPageFormat start = format;
        if (!start.defined)
            DefaultPageFormat(start);
        const double scale = start.scale;
        compat::RunPageSetupDialog(
            window, PaperFromFormat(start),
            [done = std::move(done), start, scale](bool accepted, const compat::PageSetupValues& values) {
                PrintPageFormat chosen = start;
                if (accepted) {
                    chosen = FormatFromPaper(values.paper, values.orientation);
                    chosen.scale = scale;
                }
                done(accepted, chosen);
            });
        return 0;
    }
    std::int16_t RunJobDialog(const PrintJobSettings& settings, const PrintPageFormat&, compat::Window* window,
                              JobDialogDoneCallback done) override
    {
        compat::PrintDialogValues values;
        values.firstPage = settings.firstPage;
        values.lastPage = settings.lastPage;
        values.copies = settings.copies;
        values.jobName = settings.jobName;
        compat::RunPrintDialog(
            window, values, [done = std::move(done), settings](bool accepted, const compat::PrintDialogValues& chosen) {
                PrintJobSettings result = settings;
                if (accepted) {
                    result.defined = true;
                    result.firstPage = chosen.firstPage;
                    result.lastPage = chosen.lastPage;
                    result.copies = chosen.copies;
                    result.printerName = chosen.printerName;
                    // A printer chosen in the dialog prints there, unless it writes a file.
                    if (!chosen.printerName.empty())
                        result.outputFile = chosen.outputFile;
                }
                done(accepted, result);
            });
        return 0;
    }

private:
    std::unique_ptr<compat::PrintingSession> m_session;
};

class PlatformServices : public ZvPlatformService {
public:
    void PlayAlertSound() override { PlayMacAlertSound(0); }
    // The progress window of long operations; these callers cannot be stopped.
    void TickStatusBar(long steps) override { ::TickStatusBar(static_cast<std::int32_t>(steps)); }
    short NewStatusBar(int stringId, long steps) override
    {
        return ::NewStatusBar(Rsrc_GetString(static_cast<std::int16_t>(stringId)), static_cast<std::int32_t>(steps),
                              kStatusBarNoAbort);
    }
    void CloseStatusBar(short status) override { ::CloseStatusBar(status); }
    std::int16_t NewStatusBar(const std::string& message, long steps) override
    {
        return ::NewStatusBar(message, static_cast<std::int32_t>(steps), kStatusBarNoAbort);
    }
    void CloseStatusBar() override { ::CloseStatusBar(0); }
    // The document of this slot is the model's own class, which this layer cannot reach: the
    // alert comes up application-modal.
    short StringAlert(short kind, short stringId, CwDocument*, const std::string (&texts)[4]) override
    {
        return ::StringAlert(kind, stringId, nullptr, texts[0], texts[1], texts[2], texts[3]);
    }
    void InvalRect(CwPortBase& port, const qk::RectTemplate<long>& rect) override { port.InvalRect(rect); }
    qk::RectTemplate<long> GetPortRect(CwPortBase& port) override { return port.GetRect(); }
    void InvalidateHighlightLayer(CwPortBase& port) override { port.InvalidateHighlightLayer(); }
    long GetNumEventsInQueue() override { return static_cast<long>(compat::GetNumEventsInQueue()); }
    void WatchCursorTimer_Tick() override { WatchCursorTimer::Tick(); }
    // Allocation failures throw here, so the level only changes when someone sets it.
    int GetMemoryLevel() override { return m_memoryLevel; }
    void SetMemoryLevel(int level) override { m_memoryLevel = level; }

    std::shared_ptr<CwPopupTip> CreatePopupTip(CwPortBase*& port, const qk::RectTemplate<long>& rect,
                                               const std::vector<std::string>& lines,
                                               std::shared_ptr<CwPopupTip> current) override
    {
        compat::CFRef<compat::CFStringRef> text(CwPopupTipMac::SNativeStringFromTips(lines));
        const auto* currentMac = dynamic_cast<const CwPopupTipMac*>(current.get());
        if (currentMac &&
            currentMac->IsSameTextAndRect(text.get(), port ? port->CurToGlobalRect(rect) : CwPortBase::ShortRect()))
            return current;
        return std::make_shared<CwPopupTipMac>(port, rect, text.release(), lines);
    }

    short CreatePrintSession(std::unique_ptr<PrintSession>& session) override
    {
        std::unique_ptr<compat::PrintingSession> platform;
        const compat::OSStatus status = compat::CreatePrintingSession(platform);
        if (status != compat::noErr)
            return static_cast<short>(status);
        session = std::make_unique<PlatformPrintSession>(std::move(platform));
        return 0;
    }

private:
    int m_memoryLevel = 0;
};

}  // namespace

void InstallPlatformServices() { ZvServices::Platform().Install(std::make_shared<PlatformServices>()); }
