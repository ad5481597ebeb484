#include "PlatformServices.h"

#include "CwAlert.h"
#include "CwPopupTip.h"
#include "CwPortBase.h"
#include "WatchCursorTimer.h"
#include "ZvPlatformService.h"

namespace {

class PlatformServices : public ZvPlatformService {
public:
    void PlayAlertSound() override { PlayMacAlertSound(0); }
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

private:
    int m_memoryLevel = 0;
};

}  // namespace

void InstallPlatformServices() { ZvServices::Platform().Install(std::make_shared<PlatformServices>()); }
