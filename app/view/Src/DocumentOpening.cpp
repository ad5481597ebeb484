#include "DocumentOpening.h"

#include "CwDocument.h"
#include "CwFile.h"
#include "DocSettings.h"
#include "Document.h"
#include "DocumentFiles.h"
#include "DocumentWindowLife.h"
#include "WindowUtilities.h"
#include "ZVObject.h"
#include "ZvDocumentIOService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"
#include "ZvViewService.h"

#include "compatWindows.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr std::uint32_t kSVGType = 0x53564720;  // 'SVG '
constexpr std::uint32_t kStationeryType = 0x73565453;  // 'sVTS'
constexpr std::uint32_t kOpeningStationeryType = 0x73565454;  // 'sVTT'
constexpr std::int16_t kOpeningFileNotFound = -43;

bool NamesSVGPicture(const CwFile& file, std::uint32_t type)
{
    if (type == kSVGType)
        return true;
    std::string name = file.GetName();
    if (name.size() < 4)
        return false;
    name = name.substr(name.size() - 4);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name == ".svg";
}

// The printer is checked so that a broken set-up is reported once a document is opened; opening
// goes on whatever it says.
void ReportPrinterProblem()
{
    const std::int16_t status = ZvServices::View()->CheckValidPrinter();
    if (status != 0 && status != kErrNoPrinter && !(status >= 591 && status <= 593))
        ZvServices::View()->MyPrReportError(status);
}

// The one empty, unmodified untitled document alone on screen, which a newly opened file replaces.
Document* ReplaceableDocument(int viewType, std::uint32_t fileType)
{
    Document* front = nullptr;
    Document* back = nullptr;
    for (compat::Window* window : compat::GetWindowList()) {
        if (window->IsFloating() || !window->IsVisible())
            continue;
        if (Document* document = WindowToDocument(window)) {
            if (!front)
                front = document;
            back = document;
        }
    }
    if (!front || front != back || viewType == kDocViewHidden || front->IsModified() || fileType == kStationeryType ||
        fileType == kOpeningStationeryType || front->IsTemplate() || front->GetParentType() == 3)
        return nullptr;
    const ZvAllObjects* all = front->AllObjects();
    return all && all->Count() == 0 ? front : nullptr;
}

// The backmost visible window outside the floating layers.
compat::Window* BackmostVisibleWindow()
{
    compat::Window* backmost = nullptr;
    for (compat::Window* window : compat::GetWindowList())
        if (!window->IsFloating() && window->IsVisible())
            backmost = window;
    return backmost;
}

// Shows the replaced window again unless the road was finished.
struct HiddenWindow {
    Document* document = nullptr;
    ~HiddenWindow()
    {
        if (document)
            CwDocument::SShowDocumentsWindow(document);
    }
};

struct DeferredUpdates {
    DeferredUpdates() { ++gDeferUpdate; }
    ~DeferredUpdates() { --gDeferUpdate; }
    DeferredUpdates(const DeferredUpdates&) = delete;
    DeferredUpdates& operator=(const DeferredUpdates&) = delete;
};

}  // namespace

std::int16_t NewDocWindowFromStationery(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                                        std::uint32_t fileType)
{
    DocSettings settings;
    SetDefaultSettings(&settings);
    CwFile pad;
    std::int16_t status;
    if (GetLastStationeryPad(pad) == 0 && GetParams(&pad, &settings) == 0) {
        status = NewDocWindow(out, frame, kind, viewType, settings, fileType);
        DisposeParams(&settings);
    } else {
        status = NewDocWindow(out, frame, kind, viewType, fileType);
    }
    SetOpenTool(out ? *out : nullptr, kind);
    return status;
}

std::int16_t App_OpenDocument(Document** out, CwFile* file, int viewType, std::uint32_t fileType)
{
    if (out)
        *out = nullptr;
    if (!file)
        return kOpeningFileNotFound;
    if (NamesSVGPicture(*file, fileType))
        return kErrSVGPicture;
    struct ListChange {
        ~ListChange() { ZvServices::View()->HandleDocumentListChange(); }
    } listChange;

    if (Document* open = FileToDocument(*file)) {
        if (out)
            *out = open;
        if (viewType != kDocViewHidden) {
            CwDocument::SShowDocumentsWindow(open);
            open->SelectWindow();
            if (open->IsModified())
                DoRevert(*open);
        }
        open->NewObjects().clear();
        return 0;
    }

    ReportPrinterProblem();
    if (fileType == kStationeryType && ZvServices::Preferences()->GetPrefBool("openingStationeryChangesDefault"))
        SaveLastStationeryPad(file);

    HiddenWindow hidden;
    Document* replaced = ReplaceableDocument(viewType, fileType);
    compat::Window* backmost = BackmostVisibleWindow();
    if (replaced) {
        CwDocument::SHideDocumentsWindow(replaced);
        hidden.document = replaced;
    }
    // A template document the template manager keeps is shown by it; the untitled window it
    // would have replaced comes back.
    if (Document* kept = ZvServices::Templates()->ToggleTemplateDocumentFor(*file)) {
        if (out)
            *out = kept;
        return 0;
    }

    Document* document = nullptr;
    const short kind = viewType == kDocViewHidden ? kInvisibleDocumentKind : kDocumentWindowKind;
    std::int16_t status = NewDocWindowFromStationery(&document, nullptr, kind, viewType, fileType);
    if (status != 0) {
        // A document whose window could not be made stays listed: nobody else would close it.
        if (document)
            CloseDocWindow(document);
        return status;
    }
    // The new window was sized after its view was first laid out: the scroll bars and the page's
    // origin follow its size now, so that what is read is placed in the pane the user will see.
    if (viewType != kDocViewHidden)
        document->SetMySize();
    try {
        DeferredUpdates defer;
        status = ZvServices::DocumentIO()->ZVOpenFile(*document, *file, false, fileType, true);
    } catch (...) {
        // The failure of the read is the one to report: one of the close, after it, would hide it.
        try {
            CloseDocWindow(document);
        } catch (...) {
            // The read's failure, rethrown below, is the one the user needs.
        }
        throw;
    }
    if (status != 0) {
        CloseDocWindow(document);
        return status;
    }
    if (out)
        *out = document;
    if (viewType != kDocViewHidden) {
        if (replaced) {
            hidden.document = nullptr;
            CloseMyWindow(replaced->GetWindow());
            document->SetMySize();
        }
        compat::Window* window = document->GetWindow();
        if (viewType == kDocViewBehind && FrontDocWindow() && window && backmost) {
            compat::SendBehind(window, backmost);
            CwDocument::SShowDocumentsWindow(document);
        } else {
            CwDocument::SShowDocumentsWindow(document);
            document->SelectWindow();
        }
        SetDocControls(document);
    } else {
        // Hidden documents keep the replaced window where it was: it was never hidden for them.
        hidden.document = nullptr;
    }
    document->NewObjects().clear();
    return 0;
}

std::int16_t DoRevert(Document& document)
{
    if (!document.GetCurFile() && !document.GetStationeryFile())
        return kOpeningFileNotFound;
    return ZvServices::Shell()->DoRevertAlert(document) == 1 ? 0 : kUserCanceled;
}
