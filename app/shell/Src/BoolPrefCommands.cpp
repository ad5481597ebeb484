#include "BoolPrefCommands.h"

#include "PreferenceItems.h"
#include "ZVVariant.h"
#include "ZvGuiModelService.h"
#include "ZvServices.h"

namespace {

EnableStatus EnableAlwaysForBoolPrefs(EnableVisitor*) { return kEnabled; }

// A known key whose default is a boolean; only those are switched.
bool IsBoolPref(const std::string& tag)
{
    return !tag.empty() && IsPrefKnown(tag.c_str()) && GetDefaultPrefVariant(tag.c_str()).GetKind() == kZVVariantBool;
}

}  // namespace

std::string GetPrefTagForCommand(CommandNumber command)
{
    if (!ZvServices::GuiModel().IsInstalled())
        return {};
    return ZvServices::GuiModel()->SGetAuxDataContent(command, "tag").value_or(std::string());
}

void TogglBoolPref(CommandNumber command)
{
    const std::string tag = GetPrefTagForCommand(command);
    if (IsBoolPref(tag))
        SetPrefBool(tag.c_str(), !GetPrefBool(tag.c_str()));
}

SelectionResult SelectIfBoolPrefIsChecked(EnableVisitor*, CommandNumber command, EnableStatus status)
{
    const std::string tag = GetPrefTagForCommand(command);
    if (tag.empty())
        return {status, 0};
    if (!IsBoolPref(tag))
        return {kHidden, 0};
    return {status, GetPrefBool(tag.c_str()) ? 2 : 0};
}

void RegisterBoolPrefCommandFactory()
{
    // The factory lives for the program's life.
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    new VoidCommandHandlerCmdFactory("toggleBooleanHandler", TogglBoolPref, EnableAlwaysForBoolPrefs,
                                     SelectIfBoolPrefIsChecked, nullptr);
}
