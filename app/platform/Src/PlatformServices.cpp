#include "PlatformServices.h"

#include "CwPopupTip.h"
#include "CwPortBase.h"
#include "WatchCursorTimer.h"
#include "ZvPlatformService.h"

namespace {

class PlatformServices : public ZvPlatformService {
public:
    void InvalRect(CwPortBase& port, const qk::RectTemplate<long>& rect) override { port.InvalRect(rect); }
    void WatchCursorTimer_Tick() override { WatchCursorTimer::Tick(); }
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
};

}  // namespace

void InstallPlatformServices() { ZvServices::Platform().Install(std::make_shared<PlatformServices>()); }
