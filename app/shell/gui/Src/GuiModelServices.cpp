/*
 * Gives document code access to the current toolbar context through one service object. The
 * adapter holds no state of its own: its overrides forward to static functions of the toolbar
 * classes, converting signed source ids to unsigned on the way. Because those functions look up
 * the current context on each call, switching contexts needs no change here.
 * InstallGuiModelServices puts the adapter in place, then registers command handlers, factories
 * and three colour sources.
 */
#include "GuiModelServices.h"

#include "GuiCommands.h"
#include "GuiContext.h"
#include "GuiMenus.h"
#include "GuiTools.h"
#include "GuiUpdate.h"
#include "ToolbarLayout.h"
#include "ZvGuiModelService.h"

#include <algorithm>

namespace {

using ToolbarContext::Command;
using ToolbarContext::Context;
using ToolbarContext::DynamicCommandDefinition;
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
    // The type is cast without a check, so it must already be a valid DataSourceType value. The
    // empty-submenu text is left blank, which means the source is filed under its tag alone and an
    // empty list gets no placeholder row.
    void InstallDataSource(int number, int type, const std::string& tag) override
    {
        // Passing true records the definition in the registry, from which SRegisterAllSources can
        // hand it to contexts made later. A context that is current now receives it at once.
        StatusBroadcaster::SAddSource(
            {static_cast<std::uint32_t>(number), static_cast<ToolbarContext::DataSourceType>(type), tag, {}}, true);
    }
    // Returns 0 both when there is no current context and when the tag is unknown.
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
    // Clears command numbers in place and leaves the entries and their texts where they are, so
    // positions do not shift. With numbers {7}, entries carrying 5, 7, 9 end up with 5, 0, 9. This
    // function sends no notification to listeners itself.
    void SForgetSourcedCommands(int id, const std::vector<std::uint32_t>& numbers) override
    {
        for (ToolbarContext::DynamicCommandDefinition& entry :
             StatusBroadcaster::SGetSourcedStringArrayNonConst(static_cast<std::uint32_t>(id)))
            if (std::find(numbers.begin(), numbers.end(), entry.command) != numbers.end())
                entry.command = 0;
    }
    std::optional<std::string> SGetUserViewableString(std::uint32_t number) override
    {
        return Command::SGetUserViewableString(number);
    }
    std::shared_ptr<AuxData> SGetAuxDataForCommand(std::uint32_t number) override
    {
        return Command::SGetAuxDataForCommand(number);
    }
    std::optional<std::string> SGetAuxDataContent(std::uint32_t number, const std::string& path) override
    {
        const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(number);
        return data ? data->GetContent(path) : std::nullopt;
    }
    // No auxiliary data gives nullopt. With data present, an empty key asks for the text, and a
    // missing text comes back as an empty string rather than nullopt.
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t number, const std::string& key) override
    {
        const std::shared_ptr<AuxData> data = Command::SGetAuxDataForCommand(number);
        if (!data)
            return std::nullopt;
        return key.empty() ? data->GetText().value_or(std::string()) : data->GetProperty(key, {});
    }
    std::shared_ptr<ToolbarContext::XMLMenu> SGetMenuForUsage(const std::string& usage) override
    {
        return ToolbarContext::XMLMenu::SGetMenuForUsage(usage);
    }
    std::shared_ptr<ToolbarContext::NativeWindowModel> SGetToolbarByID(const std::string& id) override
    {
        return Context::SGetToolbarByID(id);
    }
    std::uint32_t SGetCommandForTool(int tool, std::int16_t subTool) override
    {
        return Command::SGetCommandForTool(tool, subTool);
    }
    std::uint32_t SGetCommandFromXMLEnumeration(const std::string& name) override
    {
        return Context::SGetCommandFromXMLEnumeration(name);
    }
    void SSetCurrentToolForSource(std::uint32_t number) override { Command::SSetCurrentToolForSource(number); }
    void SSetAuxDataForCommand(std::uint32_t number, const std::string& title,
                               const std::map<std::string, std::string>& properties) override
    {
        Command::SSetAuxDataForCommand(number, AuxData::SCreate(title, properties, nullptr));
    }
    std::optional<std::string> SGetSourcedString(int id) override
    {
        return StatusBroadcaster::SGetSourcedString(static_cast<std::uint32_t>(id));
    }
    // Returns a copy, although the broadcaster hands out a reference, so the caller's list is
    // unaffected by later changes to the source.
    std::vector<DynamicCommandDefinition> SGetSourcedStringArray(int id) override
    {
        return StatusBroadcaster::SGetSourcedStringArray(static_cast<std::uint32_t>(id));
    }
};

}  // namespace

// The colour sources are added with id 0, so users find them by tag. They are installed rather
// than only added, which lets this run before any context exists.
void InstallGuiModelServices()
{
    ZvServices::GuiModel().Install(std::make_shared<GuiModelServices>());
    ToolbarContext::RegisterDisabledDummyCommand();
    XMLToolbars::RegisterToolHandlerFactories();
    ToolbarContext::RegisterToolbarToggleFactories();
    ToolbarContext::RegisterColorFactory();
    // The document's foreground and background swatches and the colour menu's list.
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceImage, "paletteColorForeground", {}}, true);
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceImage, "paletteColorBackground", {}}, true);
    StatusBroadcaster::SAddSource({0, ToolbarContext::kDataSourceStringArray, "currentColors", {}}, true);
}
