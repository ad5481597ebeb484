// The run-time command lists published to the GUI model's list data sources (the recent files,
// the open documents): each list is kept under its tag, so that its commands can be freed before
// the next list takes their place. Main thread only.
#pragma once

#include "ZvGuiModelService.h"

#include <string>
#include <vector>

// Publishes the entries on the tag's data source (nothing is told to a tag without one) and
// keeps them as the tag's current list.
void PublishCommandList(const std::string& tag, const std::vector<ToolbarContext::DynamicCommandDefinition>& entries,
                        bool broadcast);
// Frees the commands of the tag's current list (handlers removed, numbers given back).
void CleanArrayOfCommands(const std::string& tag);
// For each entry with a number other than 0 and 12: handler removed, number given back, number
// set to 0; the entries stay.
void CleanArrayOfDynamicCommands(std::vector<ToolbarContext::DynamicCommandDefinition>& entries);
// A number freed elsewhere (a GUI context clearing its sources) leaves every kept list, so that
// cleaning the list later cannot give back a number that has gone to another command since.
void ForgetPublishedCommand(std::uint32_t number);
