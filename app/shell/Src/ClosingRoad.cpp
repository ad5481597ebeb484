#include "ClosingRoad.h"

#include "AppGlobals.h"
#include "AppMenus.h"
#include "Cursors.h"
#include "CwAlert.h"
#include "CwModal.h"
#include "CwPrint.h"
#include "CwToolBar.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "PlatformHooks.h"
#include "ResourceStrings.h"
#include "SaveRoad.h"
#include "ToolBarCollection.h"
#include "ZvFrontEndService.h"
#include "ZvTemplateService.h"
#include "ZvViewService.h"
#include "qkMonoThreadRunner.h"

#include "compatAlerts.h"
#include "compatEvents.h"
#include "compatInput.h"
#include "compatWindows.h"

#include <algorithm>
#include <vector>

bool gInDoQuit = false;

namespace {

constexpr std::int16_t kCancelled = -128;
constexpr std::int16_t kSaveQuestionString = 552;
constexpr std::int16_t kManyUnsavedAlert = 564;
constexpr std::uint32_t kAskMode = compat::FourCC("ask ");
constexpr std::uint32_t kDiscardMode = compat::FourCC("no  ");

// Restores a flag on every way out.
template <class T>
class Restore {
public:
    Restore(T& value, T during)
        : m_value(value)
        , m_saved(value)
    {
        m_value = during;
    }
    ~Restore() { m_value = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_value;
    T m_saved;
};

// Counts for the quit's question: shown in a document window (or without a port) and visible,
// or a template being edited in the template manager.
bool CountsAsShown(const Document& document)
{
    const CwPortBase* port = document.GetPort();
    const short kind = port ? const_cast<CwPortBase*>(port)->GetKind() : kDocumentWindowKind;
    if (kind == kDocumentWindowKind && CwDocument::SIsDocumentVisible(&document))
        return true;
    return document.IsTemplate() && ZvServices::Templates()->IsTemplateBeingEdited(document);
}

}  // namespace

// ---- the save question -----------------------------------------------------------------------

std::string SaveQuestionTitle(const Document& document)
{
    std::string title = CwDocument::SGetUserVisibleTitle(&document);
    if (title.empty())
        title = document.GetName();
    if (document.IsModified() && title.size() >= 2 && title.compare(title.size() - 2, 2, " *") == 0)
        title.erase(title.size() - 2);
    return title;
}

int SaveQuestionCommandForKey(char key)
{
    switch (key) {
    case 'S':
    case 's':
    case 'Y':
    case 'y':
        return 1;
    case 'D':
    case 'd':
    case 'N':
    case 'n':
        return 3;
    default:
        return 0;
    }
}

std::int16_t FinishSaveQuestion(Document* document, int command, std::int16_t actionId)
{
    std::int16_t status = kCancelled;
    if (document && command == 3)
        status = ZvServices::View()->CloseDocWindow(document);
    else if (document && command == 1)
        status = document->SaveCurrent(true, false, static_cast<std::uint32_t>(actionId));
    App_InvalMenus();
    if (status == 0 && actionId == kQuitAction)
        DoQuit(kAskMode, false);
    return status;
}

std::int16_t AskToSaveDocument(Document* document, std::int16_t actionId)
{
    if (!document)
        return kAnswerDontSave;
    const Restore<int> noScripting(gInHighLevelEvent, 0);
    ProcessSerialNumber front;
    bool wasFront = false;
    if (InteractWithUser(front, wasFront) != 0)
        return kAnswerSave;
    // A template document shown in its editor window is asked there, with the editor's texts;
    // the editor finishes the close (and the quit) itself once answered.
    if (ZvServices::Templates()->AskTemplateEditorToSave(*document, actionId == kQuitAction))
        return kAnswerCancel;
    Cursor_ArrowCursor();
    document->SelectWindow();

    const std::string action = Rsrc_GetString(actionId);
    std::string message = Rsrc_GetString(kSaveQuestionString, {}, action);
    if (const std::size_t at = message.find("^0"); at != std::string::npos)
        message.replace(at, 2, SaveQuestionTitle(*document));

    compat::AlertStdCFStringAlertParamRec params;
    params.movable = true;
    params.helpButton = false;
    params.defaultText = "Save";
    params.cancelText = compat::kAlertDefaultCancelText;
    params.otherText = compat::kAlertDefaultOtherText;
    params.defaultButton = compat::kAlertStdAlertOKButton;
    params.cancelButton = compat::kAlertStdAlertCancelButton;
    compat::DialogRef sheet = nullptr;
    if (compat::CreateStandardSheet(compat::kAlertNoteAlert, message, {}, &params, &sheet) != compat::noErr || !sheet)
        return kAnswerCancel;
    const CwWindowRef window = sheet->Window();
    compat::InstallEventHandler(
        window->Target(),
        {{compat::kEventClassControl, compat::kEventControlHit},
         {compat::kEventClassKeyboard, compat::kEventRawKeyDown}},
        [sheet, document, actionId](compat::EventHandlerCallRef, compat::Event& event) -> compat::OSStatus {
            int command = 0;
            if (event.eventClass == compat::kEventClassControl) {
                if (event.part != compat::kControlButtonPart)
                    return compat::eventNotHandledErr;
                command = event.command == compat::kHICommandCancel ? 2
                    : event.command == compat::kHICommandOther      ? 3
                                                                    : 1;
            } else if (event.keyCode == compat::kKeyCodeEscape) {
                command = 2;
            } else if (event.text.size() == 1) {
                command = SaveQuestionCommandForKey(event.text[0]);
            }
            if (command == 0)
                return compat::eventNotHandledErr;
            compat::HideSheetWindow(sheet->Window());
            compat::DisposeDialog(sheet);
            FinishSaveQuestion(document, command, actionId);
            return compat::noErr;
        });
    compat::ShowSheetWindow(window, GetDocumentWindow(document));
    return kAnswerCancel;
}

std::int16_t CheckDocSaved(Document* document, std::int16_t& status, bool flag)
{
    if (document && document->GetPrintRecord() && document->GetPrintRecord()->GetOpenCount() > 0) {
        PlayMacAlertSound(0);
        return kCancelled;
    }
    if (flag)
        return 0;
    constexpr std::int16_t kFileVanished = -609;
    if (status == kFileVanished && document) {
        ReportError(kStopAlert, status, document);
        status = document->ReportDisappearingFile(document->GetCurFile(), status);
    }
    if (status == 0 && document)
        status = ZvServices::View()->CloseDocWindow(document);
    return 0;
}

void RedrawAllWindows()
{
    const std::vector<Document*> open(gDocumentList.begin(), gDocumentList.end());
    for (Document* document : open)
        document->ModifiedWindow();
}

// ---- closing all windows ---------------------------------------------------------------------

std::int16_t CloseAllWindows(compat::Window* window)
{
    if (!window)
        return 0;
    const std::vector<compat::WindowRef> list = compat::GetWindowList();
    auto from = std::find(list.begin(), list.end(), window);
    const short kind = window->Kind();
    for (; from != list.end(); ++from) {
        if ((*from)->Kind() != kind)
            continue;
        const std::int16_t status = ZvServices::View()->CloseMyWindow(*from);
        if (status != 0)
            return status;
    }
    return 0;
}

// ---- the quit road ----------------------------------------------------------------------------

void SaveApplicationPalettePositions()
{
    ToolBarCollection* collection = GetToolBarCollections().GetToolBars(nullptr);
    if (collection)
        collection->SaveCurrentPosition("Application", false);
    // Other palettes of no document window keep their places too.
    for (CwToolBar* palette : CwToolBar::SRegisteredToolBars()) {
        const auto* own = dynamic_cast<ZvToolBar*>(palette);
        if (palette && !palette->GetMainObject() && !(own && own->GetCollection()))
            palette->SavePreferences("Application", palette->IsVisible(), palette->IsFloating());
    }
}

std::int16_t UserWantsToQuit()
{
    if (gInHighLevelEvent == 0)
        return 0;
    ProcessSerialNumber front;
    bool wasFront = false;
    return InteractWithUser(front, wasFront);
}

void QuitRunners()
{
    if (!gQuit)
        return;
    // Background runners finish what they hold; nothing they still queue is delivered.
    qkMonoThreadRunner::SQuitAllRunners();
    compat::QuitApplicationEventLoop();
}

std::int16_t DoQuit(std::uint32_t mode, bool combinedAlert)
{
    SaveApplicationPalettePositions();
    if (gInDoQuit)
        return 0;
    const Restore<bool> inQuit(gInDoQuit, true);
    FlushClipboard();
    ZvServices::View()->CompleteDrawingPicture();
    CallScrapPromises();
    ZvServices::FrontEnd()->App_CloseGreeting();

    if (mode == kAskMode) {
        int unsaved = 0;
        for (const Document* document : gDocumentList)
            if (document && document->IsModified() && CountsAsShown(*document))
                ++unsaved;
        if (unsaved >= 2 || (unsaved == 1 && gInHighLevelEvent != 0)) {
            // Inside a scripting event its sender decides whether we may ask; the alert itself
            // then shows as outside one.
            if (UserWantsToQuit() != 0)
                return kAnswerSave;
            const Restore<int> noScripting(gInHighLevelEvent, 0);
            if (combinedAlert) {
                const short answer = StringAlert(kCautionAlert, kManyUnsavedAlert, nullptr, std::to_string(unsaved));
                if (answer == 2)
                    return kCancelled;
                if (answer != 1)
                    mode = kDiscardMode;
            }
        }
    }

    const std::vector<Document*> snapshot(gDocumentList.begin(), gDocumentList.end());
    for (Document* document : snapshot) {
        if (!gDocumentList.count(document))
            continue;  // closed meanwhile
        if (Page* page = document->GetMainPage())
            page->EndEditing();
        const std::int16_t status = ZvServices::View()->MaybeSaveCurDocument(document, kQuitAction, mode, true);
        if (status != 0)
            return status;
    }
    if (Document::SAreUserDocumentsClosed())
        gQuit = true;
    QuitRunners();
    return 0;
}
