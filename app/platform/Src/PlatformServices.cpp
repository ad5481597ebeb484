#include "PlatformServices.h"

#include "CwPortBase.h"
#include "WatchCursorTimer.h"
#include "ZvPlatformService.h"

namespace {

class PlatformServices : public ZvPlatformService {
public:
    void InvalRect(CwPortBase& port, const qk::RectTemplate<long>& rect) override { port.InvalRect(rect); }
    void WatchCursorTimer_Tick() override { WatchCursorTimer::Tick(); }
    // Allocation failures throw here, so the level only changes when someone sets it.
    int GetMemoryLevel() override { return m_memoryLevel; }
    void SetMemoryLevel(int level) override { m_memoryLevel = level; }

private:
    int m_memoryLevel = 0;
};

}  // namespace

void InstallPlatformServices() { ZvServices::Platform().Install(std::make_shared<PlatformServices>()); }
