#pragma once
// Commands of the GUI description that switch a boolean preference and show it as a check mark,
// with no code of their own: a command definition names the handler "toggleBooleanHandler" and
// puts the preference's key into its data as the element "tag".

#include "CommandStash.h"

#include <string>

// The key named by the command's data ("tag"); empty without one.
std::string GetPrefTagForCommand(CommandNumber command);
// Flips the boolean preference the command names; anything else is left alone.
void TogglBoolPref(CommandNumber command);
// The command's check mark: on while its boolean preference is true; status 3 for a tag that
// names no boolean preference.
SelectionResult SelectIfBoolPrefIsChecked(EnableVisitor* visitor, CommandNumber command, EnableStatus status);

// Registers the handler factory "toggleBooleanHandler" (once).
void RegisterBoolPrefCommandFactory();
