#include "PlatformServices.h"

#include "CwAlert.h"
#include "CwPopupTip.h"
#include "CwPortBase.h"
#include "CwStatusBar.h"
#include "PrintSession.h"
#include "ResourceStrings.h"
#include "WatchCursorTimer.h"
#include "ZvPlatformService.h"

#include "compatPrinting.h"

namespace {

// A printing session on the platform's printer, in its dots (72 per inch): the paper starts at
// minus the margins, the page is the printable area.
class PlatformPrintSession : public PrintSession {
public:
    explicit PlatformPrintSession(std::unique_ptr<compat::PrintingSession> session)
        : m_session(std::move(session))
    {
    }
    std::int16_t DefaultPageFormat(PrintPageFormat& format) override
    {
        const compat::PrintPaper paper = m_session->DefaultPaper();
        format = PrintPageFormat();
        format.defined = true;
        format.hRes = format.vRes = paper.resolution;
        format.paperRect = {-paper.top, -paper.left, paper.height - paper.top, paper.width - paper.left};
        format.pageRect = {0, 0, paper.height - paper.top - paper.bottom, paper.width - paper.left - paper.right};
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
