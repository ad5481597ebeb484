// The save panel on this platform: a sheet of the document's window with the save formats and
// the line endings (0 CR, 1 LF, 2 CR LF); its confirmation goes on to CompleteSave.
#pragma once

#include "SaveRoad.h"

#include "compatFileDialogs.h"

#include <cstdint>
#include <vector>

// Shows the panel for the request (the presenter of the save road).
void ShowSavePanel(const SaveRequest& request);
// What the panel's answer does: nothing when cancelled (-128); else the line-ending choice and
// the chosen type's options are stored and the save completes with the type of the chosen
// format (its status).
std::int16_t FinishSavePanel(const SaveRequest& request, const compat::SaveSheetReply& reply,
                             const std::vector<std::uint32_t>& types);
// Makes ShowSavePanel the save road's presenter; the program's start-up calls it.
void InstallSavePanel();
