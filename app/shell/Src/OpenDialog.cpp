#include "OpenDialog.h"

#include "Cursors.h"
#include "CwAlert.h"
#include "CwFile.h"
#include "ErrorReporting.h"
#include "ZvDocumentIOService.h"

#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr std::int16_t kOpenTypeList = 1;
constexpr std::int16_t kCustomPictTypeList = 3;

}  // namespace

OpenDialogItem OpenDialogItemFor(const std::string& path, bool folder, FinderFileType selected)
{
    OpenDialogItem item;
    item.folder = folder;
    item.name = std::filesystem::path(path).filename().string();
    if (folder)
        return item;
    CwFile file;
    file.SetFullPathName(path);
    FinderFileType creator = 0;
    std::uint16_t flags = 0;
    if (file.GetFinderInfo(&item.type, &creator, &flags) != 0)
        item.type = 0;
    if (selected == compat::FourCC("ZVTS"))
        item.nativeByExtension = ZvServices::DocumentIO()->CheckZelvaneByExt(file);
    if (selected == compat::FourCC("JDX "))
        item.jcamp = ZvServices::DocumentIO()->CheckJCamp(file);
    return item;
}

FileInfoTypeList ShowGetDialog(std::int16_t typeList, FinderFileType requested)
{
    const std::vector<std::pair<FinderFileType, std::string>> list = GetOpenTypeList(typeList);
    std::vector<FinderFileType> types;
    compat::OpenDialogRequest request;
    request.title = "Open";
    for (const auto& [type, name] : list) {
        types.push_back(type);
        request.popupNames.push_back(name);
    }
    request.initialIndex = OpenInitialIndex(requested, types);
    OpenPopupMenuSelect(request.initialIndex, types);
    request.popupChanged = [&types](int index) { OpenPopupMenuSelect(index, types); };
    request.filter = [](const std::string& path, bool folder) {
        const FinderFileType selected = GetOpenSelectedType();
        return OpenDialogShows(selected, OpenDialogItemFor(path, folder, selected));
    };
    const compat::OpenDialogReply reply = compat::RunOpenDialog(request);
    FileInfoTypeList files;
    if (!reply.accepted)
        return files;
    for (const std::string& path : reply.paths) {
        auto file = std::make_shared<CwFile>();
        file->SetFullPathName(path);
        // Items that cannot be reached on disk are left out, without a message.
        if (file->TestExist() != 0)
            continue;
        files.push_back({file, GetOpenSelectedType()});
    }
    return files;
}

std::int16_t DoOpen(Document* target, bool insert)
{
    const FileInfoTypeList files = ShowGetDialog(kOpenTypeList, GetLastOpenType(insert));
    if (files.empty())
        return 0;
    if (insert && target)
        InsertChosenFiles(*target, files);
    else if (!insert)
        OpenChosenFiles(files);
    return 0;
}

void DoGetPlateItemsCustomPict(Page& page, const std::vector<PlateItemBase*>& items)
{
    Cursor_ArrowCursor();
    LoadChosenCustomPict(page, items, ShowGetDialog(kCustomPictTypeList, GetLastCustomPictType()));
}
