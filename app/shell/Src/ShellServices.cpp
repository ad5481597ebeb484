#include "ShellServices.h"

#include "AppMenus.h"
#include "ZvShellService.h"

namespace {

class ShellServices : public ZvShellService {
public:
    void App_InvalMenus() override { ::App_InvalMenus(); }
};

}  // namespace

void InstallShellServices() { ZvServices::Shell().Install(std::make_shared<ShellServices>()); }
