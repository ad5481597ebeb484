// The save panel on this platform: a sheet of the document's window with the save formats and
// the line endings (0 CR, 1 LF, 2 CR LF); its confirmation goes on to CompleteSave.
#pragma once

#include "SaveRoad.h"

#include "compatFileDialogs.h"

#include <cstdint>
#include <string>
#include <vector>

// The option tabs (0 line endings, 1 EPS, 2 GIF, 3 PNG, 4 TIFF, 5 nothing, 6 PDF) with the options'
// values; each pop-up item's tag is the value its preference holds.
std::vector<std::vector<compat::SaveSheetOption>> SaveOptionTabs(const SaveOptions& options);
// The options with the values the tabs answered (a missing value keeps the option's).
SaveOptions OptionsFromTabs(const std::vector<std::vector<std::int32_t>>& values, SaveOptions options);
// The format the panel starts with: for stationery 'sVTS'; else the current file's type, or the
// document's save type (the program's own format when it has none); without a current file the
// "saveFormat" index while "useSaveFormat" is on. A type not in the list gives 'ZvxM'.
int InitialSaveFormat(const SaveRequest& request, const std::vector<std::uint32_t>& types);
// Writes the document's chemical-properties report into the file at the path; a failure is
// reported. The status.
std::int16_t CompleteSaveReport(const SaveRequest& request, const std::string& path);
// Shows the panel for the request (the presenter of the save road).
void ShowSavePanel(const SaveRequest& request);
// What the panel's answer does: nothing when cancelled (-128); for the report, the report is
// written; else the options of the chosen type's tab are stored and the save completes with the
// type of the chosen format (its status); a save for quitting that succeeded goes on quitting.
std::int16_t FinishSavePanel(const SaveRequest& request, const compat::SaveSheetReply& reply,
                             const std::vector<std::uint32_t>& types);
// Makes ShowSavePanel the save road's presenter; the program's start-up calls it.
void InstallSavePanel();
