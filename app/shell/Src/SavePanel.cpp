#include "SavePanel.h"

#include "CwFile.h"
#include "Document.h"

#include "compatCarbonTypes.h"

#include <algorithm>

std::int16_t FinishSavePanel(const SaveRequest& request, const compat::SaveSheetReply& reply,
                             const std::vector<std::uint32_t>& types)
{
    if (!reply.accepted || reply.path.empty() || reply.formatIndex < 0 ||
        static_cast<std::size_t>(reply.formatIndex) >= types.size())
        return -128;
    const std::uint32_t type = types[static_cast<std::size_t>(reply.formatIndex)];
    SaveOptions options = SaveOptions::FromPreferences();
    if (reply.lineEndingIndex >= 0 && reply.lineEndingIndex <= 2)
        options.textLineEnding = reply.lineEndingIndex;
    options.SaveVisibleSettings(CalcCurrentTab(type, false));
    return CompleteSave(request, reply.path, type);
}

void ShowSavePanel(const SaveRequest& request)
{
    std::vector<std::uint32_t> types;
    compat::SaveSheetRequest sheet;
    sheet.title = "Save";
    sheet.proposedName = request.proposedName;
    sheet.folder = request.folder;
    sheet.formats = GetFileTypeList(true, &types);
    // The document's own type first chosen, else the program's format.
    const std::uint32_t current = request.document && request.document->GetFileType() != 0
        ? request.document->GetFileType()
        : compat::FourCC("ZVTS");
    const auto found = std::find(types.begin(), types.end(), current);
    sheet.formatIndex = found != types.end() ? static_cast<int>(found - types.begin()) : 0;
    sheet.lineEndings = {"CR", "LF", "CR LF"};
    sheet.lineEndingIndex = SaveOptions::FromPreferences().textLineEnding;
    compat::WindowRef window = request.document ? request.document->GetWindow() : nullptr;
    compat::RunSaveSheet(window, sheet, [request, types](const compat::SaveSheetReply& reply) {
        FinishSavePanel(request, reply, types);
    });
}

void InstallSavePanel() { SetSavePanelPresenter(ShowSavePanel); }
