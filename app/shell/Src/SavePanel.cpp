#include "SavePanel.h"

#include "ClosingRoad.h"
#include "CwFile.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "FileReference.h"
#include "SpecialFolders.h"
#include "ZvDialogService.h"
#include "ZvPreferenceService.h"

#include "compatCarbonTypes.h"

#include <algorithm>

namespace {

using Option = compat::SaveSheetOption;
using Items = std::vector<std::pair<std::string, std::int32_t>>;

constexpr int kReportTab = 5;

// A resolution pop-up; a stored value the list lacks is offered too, so it is not lost.
Option Resolution(std::int32_t value)
{
    Option option{"Resolution", {}, value};
    std::vector<std::int32_t> dpi = {72, 150, 300, 600, 1200};
    if (std::find(dpi.begin(), dpi.end(), value) == dpi.end() && value > 0)
        dpi.insert(std::upper_bound(dpi.begin(), dpi.end(), value), value);
    for (const std::int32_t each : dpi)
        option.items.emplace_back(std::to_string(each) + " dpi", each);
    return option;
}

Option CheckBox(const char* label, bool value) { return {label, {}, value ? 1 : 0}; }

std::int32_t ValueAt(const std::vector<std::vector<std::int32_t>>& values, std::size_t tab, std::size_t item,
                     std::int32_t fallback)
{
    return tab < values.size() && item < values[tab].size() ? values[tab][item] : fallback;
}

std::string PathOf(const std::shared_ptr<FileReference>& folder)
{
    return folder ? MacFileReference::SGetFSRef(folder).path : std::string();
}

}  // namespace

std::vector<std::vector<compat::SaveSheetOption>> SaveOptionTabs(const SaveOptions& options)
{
    return {
        {{"Line endings", Items{{"CR", 0}, {"LF", 1}, {"CR LF", 2}}, options.textLineEnding}},
        {Resolution(options.epsResolution),
         {"Colors", Items{{"Black and White", 1}, {"Grayscale", 2}, {"RGB", 3}, {"CMYK", 4}}, options.epsColor}},
        {CheckBox("Antialiased", options.gifAntialiased), CheckBox("Transparent", options.gifTransparent)},
        {Resolution(options.pngResolution)},
        {Resolution(options.tiffResolution),
         {"Colors", Items{{"Monochrome", 1}, {"RGB", 2}, {"CMYK (separate planes)", 3}, {"CMYK", 4}},
          options.tiffColor},
         {"Compression",
          Items{{"None", 1}, {"PackBits", 2}, {"CCITT Group 3", 3}, {"CCITT Group 4", 4}, {"Standard", 5}},
          options.tiffCompression}},
        {},
        {CheckBox("Paginate", options.pdfPaginated), CheckBox("Embed document", options.pdfEmbedded)},
    };
}

SaveOptions OptionsFromTabs(const std::vector<std::vector<std::int32_t>>& values, SaveOptions options)
{
    options.textLineEnding = ValueAt(values, 0, 0, options.textLineEnding);
    options.epsResolution = ValueAt(values, 1, 0, options.epsResolution);
    options.epsColor = ValueAt(values, 1, 1, options.epsColor);
    options.gifAntialiased = ValueAt(values, 2, 0, options.gifAntialiased) != 0;
    options.gifTransparent = ValueAt(values, 2, 1, options.gifTransparent) != 0;
    options.pngResolution = ValueAt(values, 3, 0, options.pngResolution);
    options.tiffResolution = ValueAt(values, 4, 0, options.tiffResolution);
    options.tiffColor = ValueAt(values, 4, 1, options.tiffColor);
    options.tiffCompression = ValueAt(values, 4, 2, options.tiffCompression);
    options.pdfPaginated = ValueAt(values, 6, 0, options.pdfPaginated) != 0;
    options.pdfEmbedded = ValueAt(values, 6, 1, options.pdfEmbedded) != 0;
    return options;
}

int InitialSaveFormat(const SaveRequest& request, const std::vector<std::uint32_t>& types)
{
    const Document* document = request.document;
    std::uint32_t wanted = 0;
    if (request.asStationery)
        wanted = compat::FourCC("sVTS");
    else if (document && document->GetCurFile())
        wanted = document->GetCurFile()->type;
    else if (document)
        wanted = document->GetFileType();
    if (document && !document->GetCurFile() && ZvServices::Preferences()->GetPrefBool("useSaveFormat")) {
        const int stored = ZvServices::Preferences()->GetPrefInteger("saveFormat");
        if (stored >= 0 && static_cast<std::size_t>(stored) < types.size())
            wanted = types[static_cast<std::size_t>(stored)];
    }
    // A document that has no type yet is offered the program's own format.
    if (wanted == 0)
        wanted = compat::FourCC("ZVTS");
    auto found = std::find(types.begin(), types.end(), wanted);
    if (found == types.end())
        found = std::find(types.begin(), types.end(), compat::FourCC("ZvxM"));
    return found != types.end() ? static_cast<int>(found - types.begin()) : 0;
}

std::int16_t FinishSavePanel(const SaveRequest& request, const compat::SaveSheetReply& reply,
                             const std::vector<std::uint32_t>& types)
{
    if (!reply.accepted || reply.path.empty())
        return -128;
    if (request.chemicalProperties)
        return CompleteSaveReport(request, reply.path);
    if (reply.formatIndex < 0 || static_cast<std::size_t>(reply.formatIndex) >= types.size())
        return -128;
    const std::uint32_t type = types[static_cast<std::size_t>(reply.formatIndex)];
    OptionsFromTabs(reply.tabValues, SaveOptions::FromPreferences()).SaveVisibleSettings(CalcCurrentTab(type, false));
    const std::int16_t status = CompleteSave(request, reply.path, type);
    // A save for quitting that closed its document lets the quit go on.
    if (status == 0 && request.closeWhenDone && request.quitWhenDone)
        DoQuit(compat::FourCC("ask "), false);
    return status;
}

std::int16_t CompleteSaveReport(const SaveRequest& request, const std::string& path)
{
    if (!request.document)
        return compat::paramErr;
    CwFile file;
    file.SetFullPathName(path);
    const std::int16_t status = ZvServices::Dialogs()->SaveReportForDocument(*request.document, file);
    if (status != 0)
        ReportError(0, status, request.document);
    return status;
}

void ShowSavePanel(const SaveRequest& request)
{
    std::vector<std::uint32_t> types;
    compat::SaveSheetRequest sheet;
    sheet.title = "Save";
    sheet.proposedName = request.proposedName;
    sheet.folder = request.folder;
    sheet.formats = GetFileTypeList(true, &types);
    sheet.tabs = SaveOptionTabs(SaveOptions::FromPreferences());
    if (request.chemicalProperties) {
        // The report is text: no formats to choose, no options.
        sheet.showFormats = false;
        sheet.tabForFormat = [](int) { return kReportTab; };
    } else {
        sheet.formatIndex = InitialSaveFormat(request, types);
        // The program's own formats stand apart from the others.
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i] == compat::FourCC("ZvxM"))
                sheet.separatorsAfter.push_back(static_cast<int>(i));
        for (const std::uint32_t type : types)
            sheet.formatExtensions.push_back(ExtensionMap(type).extension);
        sheet.tabForFormat = [types](int index) {
            return index >= 0 && static_cast<std::size_t>(index) < types.size()
                ? CalcCurrentTab(types[static_cast<std::size_t>(index)], false)
                : kReportTab;
        };
        sheet.stationeryFolder = PathOf(GetUserStationeryDirectory(false));
        for (std::size_t i = 0; i < types.size(); ++i)
            if (types[i] == compat::FourCC("sVTS"))
                sheet.stationeryFormats.push_back(static_cast<int>(i));
    }
    compat::WindowRef window = request.document ? request.document->GetWindow() : nullptr;
    compat::RunSaveSheet(window, sheet, [request, types](const compat::SaveSheetReply& reply) {
        FinishSavePanel(request, reply, types);
    });
}

void InstallSavePanel() { SetSavePanelPresenter(ShowSavePanel); }
