#include "GuiModelServices.h"

#include "GuiContext.h"
#include "GuiUpdate.h"
#include "ZvGuiModelService.h"

namespace {

using ToolbarContext::Context;
using ToolbarContext::StatusBroadcaster;

class GuiModelServices : public ZvGuiModelService {
public:
    void App_InvalGUI() override { ::App_InvalGUI(); }
    bool SHasContext() override { return Context::SHasContext(); }
    // Every document is served by the one current context.
    std::shared_ptr<Context> GetAssociatedGUIContext(Document&) override { return Context::SGetCurrentContext(); }
    std::shared_ptr<Context> SGetCurrentContext() override { return Context::SGetCurrentContext(); }
    void SSetCurrentContext(const std::shared_ptr<Context>& context) override { Context::SSetCurrentContext(context); }
    std::optional<std::string> SGetLocalizedText(const std::string& name) override
    {
        return Context::SGetLocalizedText(name);
    }
    void InstallDataSource(int number, int type, const std::string& tag) override
    {
        StatusBroadcaster::SAddSource(
            {static_cast<std::uint32_t>(number), static_cast<ToolbarContext::DataSourceType>(type), tag, {}}, true);
    }
    int SGetDataSourceFromTag(const std::string& tag) override
    {
        return static_cast<int>(StatusBroadcaster::SGetDataSourceFromTag(tag));
    }
    void SSetSourcedString(int id, const std::optional<std::string>& text) override
    {
        StatusBroadcaster::SSetSourcedString(static_cast<std::uint32_t>(id), text);
    }
    void SSetSourcedStringArray(int id, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                                bool sort) override
    {
        StatusBroadcaster::SSetSourcedStringArray(static_cast<std::uint32_t>(id), entries, sort);
    }
};

}  // namespace

void InstallGuiModelServices()
{
    ZvServices::GuiModel().Install(std::make_shared<GuiModelServices>());
    ToolbarContext::RegisterDisabledDummyCommand();
}
