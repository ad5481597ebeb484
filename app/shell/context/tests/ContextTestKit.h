/*
 * Builds the surroundings in which context-menu commands can run without the application. Fixture
 * fills the service slots with doubles, registers the commands and opens a document with one page.
 * Tests then lasso objects and go through StatusOf for what the menu would show, or RunCommand for
 * what the command does; both work on the document's lassoed objects.
 */
#pragma once
// A document with a page for the context-menu tests, the registry's context-menu commands, and
// doubles of the slots the context menu calls beyond the model's test bed.

#include "AppModelTestBed.h"
#include "CommandStash.h"
#include "ContextMenus.h"
#include "EnableVisitor.h"
#include "ModelServices.h"
#include "ZvContextMenuService.h"
#include "ZvServices.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace contextkit {

// Documents exist while the test holds them.
class View : public testbed::TestView {
public:
    bool DocumentExists(const Document&) override { return true; }
    void CheckDataChange(Document&, bool) override { }
    void UpdateObjectHit(Document&, ZVObject*, bool, bool) override { ++hoverEnds; }
    int hoverEnds = 0;
};

// Auxiliary data and list sources as the GUI model keeps them.
class GuiModel : public testbed::TestGuiModel {
public:
    // Numbers start at 10 and rise with each new tag. A tag installed twice keeps its first
    // number, and since 0 is never given out, the lookup below can return it for an unknown tag.
    void InstallDataSource(int, int, const std::string& tag) override { sources.emplace(tag, 10 + sources.size()); }
    int SGetDataSourceFromTag(const std::string& tag) override
    {
        const auto found = sources.find(tag);
        return found != sources.end() ? found->second : 0;
    }
    void SSetSourcedStringArray(int source, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                                bool) override
    {
        // Each publication replaces the source's whole list, so tests see the latest one only.
        published[source] = entries;
    }
    void SSetAuxDataForCommand(std::uint32_t command, const std::string& text,
                               const std::map<std::string, std::string>& properties) override
    {
        auxData[command] = {text, properties};
    }
    // Three answers are kept apart: nullopt for a command without data, the text itself for an
    // empty key, and an empty string for a property that is not there.
    std::optional<std::string> SGetAuxDataProperty(std::uint32_t command, const std::string& key) override
    {
        const auto found = auxData.find(command);
        if (found == auxData.end())
            return std::nullopt;
        if (key.empty())
            return found->second.first;
        const auto property = found->second.second.find(key);
        return property != found->second.second.end() ? property->second : std::string();
    }
    std::map<std::string, int> sources;
    std::map<int, std::vector<ToolbarContext::DynamicCommandDefinition>> published;
    std::map<std::uint32_t, std::pair<std::string, std::map<std::string, std::string>>> auxData;
};

class Fixture {
public:
    // The members below are built before this body runs, so the slots are filled and the document
    // exists when the model services and commands are installed. They are destroyed in reverse,
    // which lets the document go while its services are still in their slots.
    Fixture()
    {
        InstallModelServices();
        // Registering here as well undoes what an earlier test registered with true.
        RegisterContextMenuCommandsForTesting(false);
    }

    testbed::TestServices services;
    std::shared_ptr<View> view = std::make_shared<View>();
    std::shared_ptr<GuiModel> gui = std::make_shared<GuiModel>();
    testbed::ScopedService<ZvViewService> viewSlot{ZvServices::View(), view};
    testbed::ScopedService<ZvGuiModelService> guiSlot{ZvServices::GuiModel(), gui};
    testbed::ScopedService<ZvContextMenuService> menuSlot{ZvServices::ContextMenus(), MakeContextMenuProvider()};
    testbed::TestDocument document;
    Page& page = document.NewPage();
};

// The (enable, check mark) a command shows for the document's lassoed objects.
inline SelectionResult StatusOf(Document& document, CommandNumber command, ZVObject* clicked = nullptr)
{
    // The visitor looks at the main page, so objects on another page would not be counted.
    EnableVisitor visitor(&document, document.GetMainPage(), clicked);
    TempEnableable item(command);
    return visitor.FindStatus(&item);
}

inline CommandStatus RunCommand(Page& page, CommandNumber command)
{
    // The handler is used unchecked: the command must be registered. Its enable status is not
    // consulted.
    return CommandStash::Instance().GetHandler(command)->Execute(page.LassoedOnly());
}

}  // namespace contextkit
