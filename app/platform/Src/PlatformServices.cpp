#include "PlatformServices.h"

#include "CwPortBase.h"
#include "WatchCursorTimer.h"
#include "ZvPlatformService.h"

namespace {

class PlatformServices : public ZvPlatformService {
public:
    void InvalRect(CwPortBase& port, const qk::RectTemplate<long>& rect) override { port.InvalRect(rect); }
    void WatchCursorTimer_Tick() override { WatchCursorTimer::Tick(); }
};

}  // namespace

void InstallPlatformServices() { ZvServices::Platform().Install(std::make_shared<PlatformServices>()); }
