/*
 * Runs the file dialogs for opening or inserting documents, loading settings and choosing custom
 * pictures. A shared handler fills the type pop-up, filters the listing by the selected type and
 * turns the reply into a list of existing files paired with that type. Its subclasses differ in
 * their type list and in what their callback does with the files. The entry points at the end
 * build a handler as a temporary and show it with the type used last.
 */
#include "OpenDialog.h"

#include "Cursors.h"
#include "CwAlert.h"
#include "CwFile.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentsDirectory.h"
#include "ErrorReporting.h"
#include "FileReference.h"
#include "NavigationHandler.h"
#include "Page.h"
#include "ZvDocumentIOService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"

#include "compatCarbonTypes.h"
#include "compatFileDialogs.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace {

// These select the type list that GetOpenTypeList returns; a handler passes its own to the base
// constructor.
constexpr std::int16_t kOpenTypeList = 1;
constexpr std::int16_t kSettingsTypeList = 2;
constexpr std::int16_t kCustomPictTypeList = 3;

}  // namespace

// Gathers what OpenDialogShows needs to judge one entry. A folder gets just its name and flag,
// with no file lookups.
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
    // A failed lookup forces the type to 0, whatever the call may have written there.
    if (file.GetFinderInfo(&item.type, &creator, &flags) != 0)
        item.type = 0;
    // The two service checks run only for the selected type that needs them, since Filter comes
    // through here for the entries it is asked about.
    if (selected == compat::FourCC("ZVTS"))
        item.nativeByExtension = ZvServices::DocumentIO()->CheckZelvaneByExt(file);
    if (selected == compat::FourCC("JDX "))
        item.jcamp = ZvServices::DocumentIO()->CheckJCamp(file);
    return item;
}

namespace {

// An open dialog with the type pop-up of a type list: the pop-up's type decides what is listed,
// and the chosen files that exist go to the job with the type chosen for them.
class MyNavGetHandler : public NavigationHandler {
public:
    explicit MyNavGetHandler(std::int16_t typeList)
    {
        // Types and names are pushed together because a pop-up index is used to look up
        // m_fileTypes; skipping one side would pair names with the wrong types.
        for (const auto& [type, name] : GetOpenTypeList(typeList)) {
            m_fileTypes.push_back(type);
            m_names.push_back(name);
        }
    }
    // Shows the dialog starting from the requested type; a failure of the dialog is reported.
    void DoShowGetDialog(FinderFileType requested)
    {
        NavDialogCreationOptions options;
        options.clientName = "Open";
        options.popupExtension = m_names;
        // The start folder stays unset when the preference is off or no documents directory is
        // returned.
        if (ZvServices::Preferences()->GetPrefBool("useDocsDirectory"))
            if (const std::shared_ptr<FileReference> folder = GetDocumentsDirectory())
                options.startFolder = MacFileReference::SGetFSRef(folder).path;
        ErrCheck(kStopAlert, ShowGetDialog(options, requested, nullptr), nullptr);
    }
    void HandleEvent(NavCBRec&) override { }
    void Start() override
    {
        // The initial item goes through the same OpenPopupMenuSelect step as one picked later, so
        // both are handled alike.
        const int index = OpenInitialIndex(GetRequestedType(), m_fileTypes);
        SelectPopupItem(index);
        OpenPopupMenuSelect(index, m_fileTypes);
    }
    void PopupMenuSelect(int index) override { OpenPopupMenuSelect(index, m_fileTypes); }
    bool Filter(const std::string& path, bool folder) override
    {
        // Read afresh on each call, so a change of the pop-up applies to the entries filtered
        // after it.
        const FinderFileType selected = GetOpenSelectedType();
        return OpenDialogShows(selected, OpenDialogItemFor(path, folder, selected));
    }
    void DoUserOpen(const NavReplyRecord& reply) override
    {
        if (!reply.validRecord)
            return;
        FileInfoTypeList files;
        for (const std::string& path : reply.selection) {
            auto file = std::make_shared<CwFile>();
            file->SetFullPathName(path);
            // Items that cannot be reached on disk are left out, without a message.
            if (file->TestExist() != 0)
                continue;
            files.push_back({file, GetOpenSelectedType()});
        }
        // Callbacks therefore receive at least one file: three chosen paths with one missing give
        // two entries, and if all are missing nothing is called.
        if (!files.empty())
            DoUserOpenCallback(files);
    }
    virtual void DoUserOpenCallback(const FileInfoTypeList& files) = 0;

private:
    std::vector<std::string> m_names;
};

// Without insert the target is ignored and the files are opened; with insert and a null target
// nothing happens.
class DoOpenHandler : public MyNavGetHandler {
public:
    DoOpenHandler(Document* target, bool insert)
        : MyNavGetHandler(kOpenTypeList)
        , m_target(target)
        , m_insert(insert)
    {
    }
    void DoUserOpenCallback(const FileInfoTypeList& files) override
    {
        if (!m_insert)
            OpenChosenFiles(files);
        else if (m_target)
            InsertChosenFiles(*m_target, files);
    }

private:
    Document* m_target;
    bool m_insert;
};

// Keeps its own copy of the item list but just a reference to the page, and owns neither the page
// nor the items pointed to.
class GetCustomPictHandler : public MyNavGetHandler {
public:
    GetCustomPictHandler(Page& page, const std::vector<PlateItemBase*>& items)
        : MyNavGetHandler(kCustomPictTypeList)
        , m_page(page)
        , m_items(items)
    {
    }
    void DoUserOpenCallback(const FileInfoTypeList& files) override { LoadChosenCustomPict(m_page, m_items, files); }

private:
    Page& m_page;
    std::vector<PlateItemBase*> m_items;
};

// The settings commands' dialog: the first chosen style sheet's settings go to the document.
class GetParamsHandler : public MyNavGetHandler {
public:
    GetParamsHandler(Document& document, bool toObjects, bool toDocument)
        : MyNavGetHandler(kSettingsTypeList)
        , m_document(document)
        , m_toObjects(toObjects)
        , m_toDocument(toDocument)
    {
    }
    void DoUserOpenCallback(const FileInfoTypeList& files) override
    {
        if (files.empty() || !files.front().file)
            return;
        // Remembered before loading, so the next dialog starts with this type even if the settings
        // fail to load.
        LastType() = files.front().type;
        DocSettings settings;
        std::int16_t status = GetParams(files.front().file.get(), &settings);
        // Settings are applied only after a clean load and with a lasso present. Without a lasso
        // the status stays 0, so no error is passed on.
        if (status == 0)
            if (const ZvLassoedOnly* lasso = m_document.LassoedOnly())
                status = m_document.ApplyParams(*lasso, &settings, {}, m_toObjects, m_toDocument, 0, 0);
        // Runs whether or not loading or applying succeeded, and before the status is reported.
        DisposeParams(&settings);
        ErrCheck(kStopAlert, status, &m_document);
    }
    // Static because a handler lasts for a single dialog while the type must carry over to the
    // next; it starts at 0.
    static FinderFileType& LastType()
    {
        static FinderFileType type = 0;
        return type;
    }

private:
    Document& m_document;
    bool m_toObjects;
    bool m_toDocument;
};

}  // namespace

// Ends editing on the main page before the dialog opens. The 0 returned says nothing about
// success, as failures are reported inside the handler.
std::int16_t DoGetParams(Document& document, bool toObjects, bool toDocument)
{
    if (Page* page = document.GetMainPage())
        page->EndEditing();
    Cursor_InitCursor();
    GetParamsHandler(document, toObjects, toDocument).DoShowGetDialog(GetParamsHandler::LastType());
    return 0;
}

std::int16_t DoOpen(Document* target, bool insert)
{
    // The temporary handler is destroyed at the end of this statement, so its callbacks must have
    // finished when DoShowGetDialog returns. The starting type is looked up by the insert flag.
    DoOpenHandler(target, insert).DoShowGetDialog(GetLastOpenType(insert));
    return 0;
}

void DoGetPlateItemsCustomPict(Page& page, const std::vector<PlateItemBase*>& items)
{
    Cursor_ArrowCursor();
    GetCustomPictHandler(page, items).DoShowGetDialog(GetLastCustomPictType());
}
