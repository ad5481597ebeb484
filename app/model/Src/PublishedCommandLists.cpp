#include "PublishedCommandLists.h"

#include "CommandStash.h"
#include "MenuUtilities.h"

#include <map>

namespace {

std::map<std::string, std::vector<ToolbarContext::DynamicCommandDefinition>>& Published()
{
    // Never destroyed: toolbar contexts forget their commands here from their own destructors,
    // which may run at exit after a local static would be gone.
    static auto* lists = new std::map<std::string, std::vector<ToolbarContext::DynamicCommandDefinition>>;
    return *lists;
}

}  // namespace

void PublishCommandList(const std::string& tag, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                        bool broadcast)
{
    Published()[tag] = entries;
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    if (const int source = gui.SGetDataSourceFromTag(tag); source != 0)
        gui.SSetSourcedStringArray(source, entries, broadcast);
}

void CleanArrayOfCommands(const std::string& tag)
{
    const auto found = Published().find(tag);
    if (found == Published().end())
        return;
    std::vector<std::uint32_t> freed;
    for (const auto& entry : found->second)
        if (entry.command != 0 && entry.command != 12)
            freed.push_back(entry.command);
    CleanArrayOfDynamicCommands(found->second);
    // The data source keeps its own copy of the list: it loses the freed numbers too, or clearing
    // its context would give them back once more, perhaps while another command has them.
    ZvGuiModelService& gui = ZvServices::GuiModel().Get();
    if (const int source = gui.SGetDataSourceFromTag(tag); source != 0 && !freed.empty())
        gui.SForgetSourcedCommands(source, freed);
}

void CleanArrayOfDynamicCommands(std::vector<ToolbarContext::DynamicCommandDefinition>& entries)
{
    // Numbers 0 and 12 stand for no command of their own.
    for (auto& entry : entries) {
        if (entry.command == 0 || entry.command == 12)
            continue;
        RemoveHandler(entry.command);
        MenuMgr_DeallocateCommandID(entry.command);
        entry.command = 0;
    }
}

void ForgetPublishedCommand(std::uint32_t number)
{
    if (number == 0)
        return;
    for (auto& [tag, entries] : Published())
        for (auto& entry : entries)
            if (entry.command == number)
                entry.command = 0;
}
