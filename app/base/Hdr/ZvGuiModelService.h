#pragma once
// XML-configured GUI model: toolbars, menus, commands and themes of the GUI description, its
// contexts, localized texts, command texts and auxiliary data, and the data sources that menu
// items show. Without a GUI description there is no context, no text and no data source.

#include "ZvServices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class AuxData;
class Document;
namespace ToolbarContext {
class Context;
class NativeWindowModel;
class XMLMenu;
// One run-time command of a list data source with its auxiliary data: a text and properties.
struct DynamicCommandDefinition {
    std::uint32_t command = 0;
    std::string text;
    std::map<std::string, std::string> properties;
};
}  // namespace ToolbarContext

class ZvGuiModelService {
public:
    static constexpr const char* kName = "XML-configured GUI model";
    virtual ~ZvGuiModelService() = default;

    // App_InvalGUI: menus and toolbars need an update at the next idle pass.
    virtual void App_InvalGUI() { throw MissingService(kName, "App_InvalGUI"); }

    // Context::SHasContext: a GUI description is loaded.
    virtual bool SHasContext() { return false; }
    // Document::GetAssociatedGUIContext: the context serving the document.
    virtual std::shared_ptr<ToolbarContext::Context> GetAssociatedGUIContext(Document&) { return {}; }
    // Context::SGetCurrentContext, and making a context current (StContextGuard does both).
    virtual std::shared_ptr<ToolbarContext::Context> SGetCurrentContext() { return {}; }
    virtual void SSetCurrentContext(const std::shared_ptr<ToolbarContext::Context>&) { }
    // Command::SGetUserViewableString: the user-visible text of a command (UTF-8).
    virtual std::optional<std::string> SGetUserViewableString(std::uint32_t) { return std::nullopt; }
    // Context::SGetLocalizedText: the current context's localized text for the key (UTF-8).
    virtual std::optional<std::string> SGetLocalizedText(const std::string&) { return std::nullopt; }
    // Command::SGetAuxDataForCommand: the auxiliary data attached to a command number.
    virtual std::shared_ptr<AuxData> SGetAuxDataForCommand(std::uint32_t) { return {}; }
    // DataSourceInstaller: registers a data source (number, type: 1 text, 2 list, tag).
    virtual void InstallDataSource(int, int, const std::string&) { }
    // StatusBroadcaster::SGetDataSourceFromTag: the number registered under the tag, or 0.
    virtual int SGetDataSourceFromTag(const std::string&) { return 0; }
    // StatusBroadcaster::SSetSourcedString: the text of a text data source (nothing for a number
    // that is not registered).
    virtual void SSetSourcedString(int, const std::optional<std::string>&) { }
    // StatusBroadcaster::SSetSourcedStringArray: the entries of a list data source, telling the
    // menus and lists bound to it when asked (nothing for a number that is not registered).
    virtual void SSetSourcedStringArray(int, const std::vector<ToolbarContext::DynamicCommandDefinition>&, bool) { }
    // XMLMenu::SGetMenuForUsage: the menu description "CONTEXT_MENU_" + usage, or none.
    virtual std::shared_ptr<ToolbarContext::XMLMenu> SGetMenuForUsage(const std::string&) { return {}; }
    // A property of the command's auxiliary data (its own text for an empty key): none without
    // auxiliary data, an empty text for a property it lacks.
    // AuxData::GetContent of the command's auxiliary data: the text of the element at the path
    // ("tag"); none without data or such an element.
    virtual std::optional<std::string> SGetAuxDataContent(std::uint32_t, const std::string&) { return std::nullopt; }
    virtual std::optional<std::string> SGetAuxDataProperty(std::uint32_t, const std::string&) { return std::nullopt; }
    // NativeWindowModel::SGetToolbarByID: the first tool bar model of the current context with
    // that unique id; none for an empty id or without a context.
    virtual std::shared_ptr<ToolbarContext::NativeWindowModel> SGetToolbarByID(const std::string&) { return {}; }
    // Command::SGetCommandForTool: the command that selects the tool and subtype; 0 for none.
    virtual std::uint32_t SGetCommandForTool(int, std::int16_t) { return 0; }
    // Context::SGetCommandFromXMLEnumeration: the command of that XML name; 0 without a context.
    virtual std::uint32_t SGetCommandFromXMLEnumeration(const std::string&) { return 0; }
    // Command::SSetCurrentToolForSource: makes the command its tool source's current tool.
    virtual void SSetCurrentToolForSource(std::uint32_t) { throw MissingService(kName, "SSetCurrentToolForSource"); }
    // Command::SSetAuxDataForCommand with AuxData::SCreate (title, properties, no file): new
    // auxiliary data for the command.
    virtual void SSetAuxDataForCommand(std::uint32_t, const std::string&, const std::map<std::string, std::string>&)
    {
        throw MissingService(kName, "SSetAuxDataForCommand");
    }
    // The entries of a list data source whose numbers are among those given get number 0, in
    // place and without telling anyone (nothing for a number that is not registered).
    virtual void SForgetSourcedCommands(int, const std::vector<std::uint32_t>&) { }
    // StatusBroadcaster::SGetSourcedString: the text of a text data source; none for a number
    // that is not registered or a source without text.
    virtual std::optional<std::string> SGetSourcedString(int) { return std::nullopt; }
    // StatusBroadcaster::SGetSourcedStringArray: the entries of a list data source; none here.
    virtual std::vector<ToolbarContext::DynamicCommandDefinition> SGetSourcedStringArray(int) { return {}; }
};
