#include "OpenRoad.h"

#include "CwAlert.h"
#include "CwFile.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "ZvPreferenceService.h"
#include "ZvServices.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr FinderFileType kAllFiles = compat::FourCC("****");
constexpr FinderFileType kNative = compat::FourCC("ZVTS");

FinderFileType& SelectedType()
{
    static FinderFileType selected = kNative;
    return selected;
}

std::map<bool, FinderFileType>& LastTypes()
{
    static std::map<bool, FinderFileType> types = {{false, kNative}, {true, compat::FourCC("PDF ")}};
    return types;
}

bool OneOf(FinderFileType type, std::initializer_list<FinderFileType> codes)
{
    return std::find(codes.begin(), codes.end(), type) != codes.end();
}

}  // namespace

FinderFileType GetOpenSelectedType() { return SelectedType(); }

void OpenPopupMenuSelect(int index, const std::vector<FinderFileType>& types)
{
    if (index >= 0 && static_cast<std::size_t>(index) < types.size())
        SelectedType() = types[static_cast<std::size_t>(index)];
}

bool OpenDialogShows(FinderFileType selected, const OpenDialogItem& item)
{
    using compat::FourCC;
    if (!item.fileSystemItem || item.folder)
        return true;
    if (selected == kAllFiles || item.type == selected)
        return true;
    std::int32_t fileFilter = item.name.empty() ? 0 : ExtensionMap(item.name).filter;
    if (fileFilter != 0 && (fileFilter == ExtensionMap("zvt").filter || fileFilter == ExtensionMap("zvx").filter))
        fileFilter = 1;
    const std::int32_t selectedFilter = ExtensionMap(selected).filter;
    if ((item.type == 0 || item.type == FourCC("TEXT")) &&
        OneOf(selected,
              {FourCC("CML "), FourCC("ZvCt"), FourCC("cSmd"), FourCC("m300"), FourCC("mMOL"), FourCC("mRXN"),
               FourCC("msiM"), FourCC("r300")})) {
        // The two reaction-file versions list each other.
        return fileFilter == selectedFilter || fileFilter == 0 || (fileFilter == 28 && selectedFilter == 29) ||
            (fileFilter == 29 && selectedFilter == 28);
    }
    if (selected == kNative &&
        (OneOf(item.type,
               {FourCC("ZVTH"), FourCC("ZVTS"), FourCC("STRU"), FourCC("sVTS"), FourCC("ZVTT"), FourCC("sVTT")}) ||
         item.nativeByExtension))
        return true;
    if (selected == FourCC("JDX ") && item.jcamp)
        return true;
    if (selected == FourCC("SPC ") && !item.name.empty() && ExtensionMap(item.name).fileType == FourCC("SPC "))
        return true;
    // An EPS file with a preview is listed under plain EPS.
    return (fileFilter == 17 && selectedFilter == 8) || (fileFilter == selectedFilter && fileFilter != 0);
}

int OpenInitialIndex(FinderFileType requested, const std::vector<FinderFileType>& types)
{
    ZvPreferenceService& preferences = ZvServices::Preferences().Get();
    int index = -1;
    if (preferences.GetPrefBool("useOpenFormat")) {
        const int stored = preferences.GetPrefInteger("openFormat");
        if (stored >= 0 && static_cast<std::size_t>(stored) < types.size())
            index = stored;
    }
    if (index < 0) {
        const auto found = std::find(types.begin(), types.end(), requested);
        if (found != types.end())
            index = static_cast<int>(found - types.begin());
    }
    if (index < 0) {
        const std::string extension = ExtensionMap(requested).extension;
        index = 0;
        for (std::size_t i = 0; !extension.empty() && i < types.size(); ++i) {
            if (ExtensionMap(types[i]).extension == extension) {
                index = static_cast<int>(i);
                break;
            }
        }
    }
    // The dialog's default selection value matches no index.
    return index > 0 ? index : 0;
}

FinderFileType GetLastOpenType(bool insert) { return LastTypes()[insert]; }

std::int16_t OpenChosenFiles(const FileInfoTypeList& files)
{
    std::int16_t status = 0;
    for (const OneFileWithType& entry : files) {
        LastTypes()[false] = entry.type;
        if (!entry.file)
            continue;
        CwFile& file = *entry.file;
        file.type = entry.type == kAllFiles ? 0 : entry.type;
        // The type chosen in the pop-up wins; without one the disk decides.
        FinderFileType type = file.type;
        if (FinderFileType disk = 0; type == 0 && file.GetFileTypeFromDisk(&disk) == 0)
            type = disk;
        Document* document = nullptr;
        status = ZvServices::View()->App_OpenDocument(&document, &file, 0, type);
    }
    // Earlier failures stay unreported: the last file's status speaks for the choice.
    ErrCheck(kStopAlert, status, nullptr);
    return status;
}
