/*
 * Creates, places, saves and closes document windows. A new document enters gDocumentList first,
 * then gets its port and window, then its page rectangle, place and controls, since the later
 * steps read what the earlier ones set. Closing runs from the window's close request through the
 * save question to CloseDocWindow, which takes the document out of the list and deletes it, so
 * callers must look the pointer up in gDocumentList before using it again. Changing a document's
 * window kind disposes of the window and builds another by the same route while the document
 * itself lives on.
 */
#include "DocumentWindowLife.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPortMacCarbon.h"
#include "CwPrint.h"
#include "CwScrollbar.h"
#include "DocScale.h"
#include "DocSettings.h"
#include "DocWinEvents.h"
#include "Document.h"
#include "DocumentDragDrop.h"
#include "DocumentLayout.h"
#include "DocumentWindowShell.h"
#include "DocumentWindows.h"
#include "DrawTask.h"
#include "Page.h"
#include "PortGuards.h"
#include "ResourceStrings.h"
#include "UndoCommand.h"
#include "WindowUtilities.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvTemplateService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "TimeRec.h"
#include "compatWindows.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr std::uint32_t kTemplateType = 0x5A565454;  // 'ZVTT'
constexpr std::uint32_t kTemplateStationeryType = 0x73565454;  // 'sVTT'

// The two excluded kinds differ: an invisible document still gets a native window, an offscreen
// one gets just a port. Neither is placed on the screen or given controls.
bool HasOnScreenWindow(short kind) { return kind != kInvisibleDocumentKind && kind != kOtherOffscreenKind; }

// A 16-bit screen rectangle as the window layer's.
compat::Rect ToWindowRect(const qk::RectTemplate<short>& r) { return {r.top, r.left, r.bottom, r.right}; }

}  // namespace

// Builds the document from the given settings. When out is given it is set before the window is
// made, so it holds the document even when kErrNoWindow comes back, and the document is then still
// in gDocumentList.
std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                          const DocSettings& settings, std::uint32_t fileType)
{
    auto* document = new Document(viewType);
    if (out)
        *out = document;
    document->Settings() = settings.settings;
    document->SetPrintMargins(settings.margins);
    // The print record is cloned, so the document owns its own and the settings, which may be the
    // cached defaults, keep theirs.
    if (settings.printRecord)
        document->SetPrintRecord(std::make_unique<CwPrint>(*settings.printRecord));
    gDocumentList.insert(document);

    NewDocWindowW(document, frame, kind, Rsrc_GetString(kUntitledTitleString, "", "", "", ""), &settings, fileType);
    // NewDocWindowW returns nothing, so a missing port is how its failure shows here.
    CwPortBase* port = document->GetPort();
    if (!port)
        return kErrNoWindow;
    // The port took the document's colours as its defaults when the document took it.
    port->SetPage(document->GetMainPage());
    // Doc_SetStandardState reads the page rectangle to limit the window's size, so the rectangle
    // is worked out before it.
    CalcPageRect(document);
    if (HasOnScreenWindow(kind) && document->GetWindow()) {
        SetupDocumentWindowMaxZoomSize(*document);
        Doc_SetStandardState(document, frame);
    }
    // Comes after the window has its place and size, because the point is taken from the middle of
    // the drawing pane.
    SetDefaultXHairPt(*document);
    if (HasOnScreenWindow(kind) && !gPrintingOnly)
        document->NewCtls();
    SetOpenTool(document, kind);
    ZvServices::View()->HandleDocumentListChange();
    return 0;
}

// Opens a document with the default settings, which are kept between calls together with the time
// that belongs to them.
std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                          std::uint32_t fileType)
{
    // Read again only when the default settings file changed since it was last read.
    static DocSettings lNewDocSettings;
    // NaN equals no number, itself included, so this starting value matches no time a file could
    // have.
    static TimeRec lNewDocSettingsTime(std::numeric_limits<double>::quiet_NaN());
    // Any result but 0 means the settings could not be had from the file, and the built-in
    // defaults fill the same record instead.
    if (GetSettingsFrom(kDefaultSettingsFileString, &lNewDocSettings, &lNewDocSettingsTime) != 0)
        SetDefaultSettings(&lNewDocSettings);
    return NewDocWindow(out, frame, kind, viewType, lNewDocSettings, fileType);
}

// Gives the document its port and, except for the offscreen kind, its window. It reports no error:
// callers test GetPort and GetWindow afterwards. The settings argument is unnamed because nothing
// here reads it, so passing null for it is fine.
void NewDocWindowW(Document* document, const qk::RectTemplate<short>* frame, short kind, const std::string& title,
                   const DocSettings*, std::uint32_t fileType)
{
    if (!document)
        return;
    // An offscreen document has a port made on no graphics port and never reaches the window code
    // below, so its GetWindow stays as it was.
    if (kind == kOtherOffscreenKind) {
        document->SetPort(CwPortMacCarbon::SCreate(static_cast<compat::CGrafPtr>(nullptr)));
        return;
    }
    // Templates get their window from the template service. The kind, the title and the handlers
    // below play no part on this path.
    if (fileType == kTemplateType || fileType == kTemplateStationeryType) {
        ZvServices::Templates()->CreateNewTemplateWindow(*document, frame);
        return;
    }
    // Without a frame the window starts out filling the free screen area; Doc_SetStandardState
    // gives it its real place later.
    const qk::RectTemplate<short> area = frame ? *frame : Screen_GetRectWithinDockedToolBars();
    // Close box, full zoom, collapse box, resizable, standard handler, listed in the Window menu.
    constexpr std::uint32_t attributes = 0x0A00001F;
    compat::Window* window = compat::CreateNewWindow(compat::WindowClass::Document, attributes, ToWindowRect(area));
    // Leaves both window and port unset, which the callers see as kErrNoWindow.
    if (!window)
        return;
    document->SetWindow(window);
    document->SetPort(CwPortMacCarbon::SCreate(window));
    // The invisible kind gets no title here. ChangeDocWindowKind passes an empty one and sets the
    // document's name again afterwards.
    if (kind == kDocumentWindowKind)
        Wind_SetTitle(window, title);
    // An invisible window takes no events and no drops. The drop registration needs the port, so
    // it follows SetPort.
    if (kind != kInvisibleDocumentKind) {
        InstallDocWinEventHandler(window);
        DragDrop_RegisterPort(document->GetPort());
    }
    // The kind is read back from windows later: Doc_SetStandardState counts just
    // kDocumentWindowKind windows in its cascade, and SetDocumentSize leaves invisible ones alone.
    Wind_SetWindowKind(window, kind);
}

// The spacing to which SetDefaultXHairPt rounds, in internal page units: about 283.46 for unit 2,
// 120 for units 3 and 4, and 360 for other values. It must never be 0, as the caller divides by
// it.
double XHairGridStep(int prefUnit)
{
    if (prefUnit == 2)
        return 1440 / 2.54 / 2;
    if (prefUnit == 3 || prefUnit == 4)
        return 120;
    return 360;
}

// Puts the point in the middle of what the window shows, rounded to the grid. A document that does
// not run its own drawing environment gets the exact middle of its poster instead, with no
// rounding.
void SetDefaultXHairPt(Document& document)
{
    if (!document.IsResponsibleForDrawingEnvironment()) {
        document.SetXHairPoint({document.GetPosterWidth() * 0.5, document.GetPosterHeight() * 0.5, 0});
        return;
    }
    const Page* main = document.GetMainPage();
    // Without a main page a default scale stands in, so the conversions below still have one to
    // work with.
    const DocScale scale = main ? *main->GetScale() : DocScale();
    const auto empty = [](const qk::RectTemplate<double>& r) {
        // One side of almost no length is enough to count as empty. The absolute value means that
        // a rectangle with swapped sides does not.
        return std::fabs(r.right - r.left) <= 1e-10 || std::fabs(r.bottom - r.top) <= 1e-10;
    };
    // The choices run from the drawing pane to the content area to the whole page; the next is
    // tried when the one before is empty, as when the window has no size yet. The first two are
    // converted to internal units, the page rectangle is used as it is.
    qk::RectTemplate<double> r = scale.CurToInternRect(document.GetDrawingPaneRect());
    if (empty(r))
        r = scale.CurToInternRect(document.GetContentArea());
    if (empty(r))
        r = document.GetPageRect();
    const double g = XHairGridStep(ZvServices::Preferences()->GetPrefInteger("prefUnit"));
    const double x = (r.left + r.right) * 0.5;
    const double y = (r.top + r.bottom) * 0.5;
    // Adding a half before cutting off the fraction rounds to the nearest step for positive
    // values. With a step of 360, x = 500 gives 1.39 + 0.5, cut to 1, so 360; x = 600 gives 1.67 +
    // 0.5, cut to 2, so 720.
    document.SetXHairPoint({std::trunc(x / g + 0.5) * g, std::trunc(y / g + 0.5) * g, 0});
}

// Picks the starting tool named by the user's preference. It applies to ordinary document windows
// alone, and a preference other than 1, 2 or 3 leaves the current tool as it is.
void SetOpenTool(Document* document, short kind)
{
    if (!document || kind != kDocumentWindowKind)
        return;
    switch (ZvServices::Preferences()->GetPrefInteger("openTool")) {
    case 3:
        ZvServices::Tools()->SelectNewTool(*document, 3, 1);
        break;
    case 1:
        ZvServices::Tools()->SelectNewTool(*document, 6, 0);
        break;
    case 2:
        ZvServices::Tools()->SelectNewTool(*document, 6, 1);
        break;
    default:
        break;
    }
}

namespace {

// Drops the scroll bars, detaches the port from its window and disposes of the window.
void CloseAndDisposeOtherWindows(Document& document)
{
    // Kept in a local, because the document's own pointer is cleared before the window is disposed
    // of.
    compat::Window* window = document.GetWindow();
    DragDrop_UnregisterPort(document.GetPort());
    std::shared_ptr<ICwScrollbar> none;
    document.SetScrollBars(none, none);
    document.SetTemplateScrollBar(nullptr);
    // The port stays with the document after its window is gone, so it must let go of the native
    // window first or it would point at a disposed one.
    if (CwPortBase* port = document.GetPort())
        port->SetNativeWindow(nullptr);
    document.SetWindow(nullptr);
    if (window)
        compat::DisposeWindow(window);
}

}  // namespace

// Closes and deletes the document without asking about changes; MaybeSaveCurDocument is the way in
// that asks. Null closes nothing and just clears the guard against repeated closing.
std::int16_t CloseDocWindow(Document* document)
{
    // The document now being closed. Steps below can lead back here for the same document, and
    // that inner call gets -1 instead of tearing it down twice.
    static Document* curDoc = nullptr;
    if (!document) {
        curDoc = nullptr;
        return 0;
    }
    if (document == curDoc)
        return -1;
    curDoc = document;
    // Clears the guard on each way out, including the early return while drawing goes on.
    // Otherwise a later close of the same document would be refused.
    struct Clear {
        ~Clear() { curDoc = nullptr; }
    } clear;

    document->NothingLassoed();
    // A clipboard picture still being drawn from this document goes to the clipboard first.
    if (IsDocRunning(document)) {
        if (DrawStatusRecMac* task = DrawStatusRecMac::Queued())
            task->PutAllOnClipboard(0);
        // If the drawing still runs, the document stays open and whole although the result is 0,
        // so a 0 alone does not prove that the document is gone.
        if (IsDocRunning(document))
            return 0;
    }
    // The parts are taken down while the document is still listed and alive; the delete comes last
    // because each step here works through it.
    CwDocument::SCloseDocumentsWindow(document);
    document->KillStructure();
    document->DisposeOffscreen();
    CloseAndDisposeOtherWindows(*document);
    document->SetTemplatePicture(nullptr);
    document->SetCurFile(nullptr);
    document->SetPrintRecord(nullptr);
    // Leaving the list before the delete makes DocumentExists answer no from here on. Listeners
    // are told just when the document really was listed.
    if (gDocumentList.erase(document) != 0)
        ZvServices::View()->HandleDocumentListChange();
    delete document;
    return 0;
}

// Empties the document but keeps it, its pages and its window: objects, undo steps and ties to
// files go, and the pane is redrawn blank.
void KillStructure(Document* document)
{
    if (!document)
        return;
    // The stack is cleared while the objects still exist, and undo then stays disabled until the
    // method ends, so that removing the objects leaves no new steps behind.
    ZvServices::Selection()->ClearUndoStack(*document);
    UndoDisabler noUndo(document);
    // In a printing-only run nothing is drawn to the screen, whatever the window's state.
    const bool visible = !gPrintingOnly && CwDocument::SIsDocumentVisible(document);
    if (visible)
        document->NothingLassoed();
    for (Page* top : document->GetTopLevelPages()) {
        // Copied: killing the objects of a table's page drops the cache.
        const std::vector<Page*> pages = top->AllObjects().RefreshCachedPages();
        for (Page* page : pages)
            page->KillAllObjects();
    }
    // With its file, parent type and stationery file cleared, the emptied document no longer
    // counts as coming from any of them.
    document->SetCurFile(nullptr);
    document->SetParentType(0);
    document->SetStationeryFile(nullptr);
    if (CwPortBase* port = document->GetPort()) {
        // The clip restorer lives to the end of this block, so the port has its former clip again
        // before InvalAll. Crosshair and guides are drawn again because Erase wiped them.
        if (visible) {
            ClipRegionRestore clip(port);
            port->SetBackColor(ZVColor(kColorMethodBackground));
            port->Erase();
            ZvServices::View()->DrawXHair(*document, port, nullptr);
            ZvServices::View()->DrawGuides(*document, port);
        }
        port->InvalAll();
    }
    document->OffscreenInvalidate();
    // The list refers to objects that were just killed, so it must not outlive them.
    document->NewObjects().clear();
}

// Works out a window's place from its arguments alone. A requested area whose corner is not (0, 0)
// is used as given; otherwise the window is stepped down past the tops of other windows. An area
// at (0, 0) thus asks for a size but not for a place.
qk::RectTemplate<long> StandardStatePlace(const qk::RectTemplate<long>& s, const qk::RectTemplate<long>* a, long h,
                                          const std::vector<long>& otherTops, const qk::RectTemplate<long>& available,
                                          long pageWidth, long pageHeight)
{
    qk::RectTemplate<long> r;
    if (a && (a->top != 0 || a->left != 0)) {
        r = {a->top, a->left, s.bottom, s.right};
    } else {
        // Starting a quarter step higher makes a top count as taken when it lies within about a
        // quarter step either way. With h = 20 and s.top = 40 the start is 35, and tops from 36 to
        // 45 are in the way.
        const long start = s.top - h / 4;
        long candidate = start;
        // Each move goes down by h / 2 > 0, so the walk ends below the standard rectangle.
        bool moved = h / 2 > 0;
        // Goes on until no top is in the way or the candidate comes within 80 of the standard
        // bottom. With h = 20, s.top = 40 and other tops at 40 and 50, it goes 35, 45, 55 and
        // stops.
        while (moved && candidate < s.bottom - 80) {
            moved = false;
            for (const long top : otherTops)
                if (top > candidate && top - candidate <= h / 2) {
                    candidate += h / 2;
                    moved = true;
                    break;
                }
        }
        // Half as far right as down: a move of 20 shifts the window 10 to the right. Right and
        // bottom are held inside the available area, so a window near the edge shrinks rather than
        // hangs over.
        const long d = candidate - start;
        r = {s.top + d, s.left + d / 2, std::min(s.bottom + d, available.bottom - 1),
             std::min(s.right + d / 2, available.right - 1)};
    }
    // A requested area sets the size afresh, replacing the right and bottom found above. The page
    // with its borders and the standard size are upper limits, and an area side under 72 counts as
    // 72. An area 600 wide with a page 540 wide gives 560, if the standard rectangle is at least
    // that wide.
    if (a) {
        constexpr long kBorders = 2 * 10;
        const long areaWidth = a->right - a->left;
        const long areaHeight = a->bottom - a->top;
        const long widthLimit = std::min(areaWidth < 72 ? 72 : areaWidth, pageWidth + kBorders);
        const long heightLimit = std::min(areaHeight < 72 ? 72 : areaHeight, pageHeight + kBorders);
        r.right = r.left + std::min(s.right - s.left, widthLimit);
        r.bottom = r.top + std::min(s.bottom - s.top, heightLimit);
    }
    return r;
}

// Uses the same computed size as DocumentWindowStandardRect, so the zoom limit and the standard
// rectangle agree.
void SetupDocumentWindowMaxZoomSize(Document& document)
{
    compat::Window* window = document.GetWindow();
    if (!window)
        return;
    qk::PointTemplate3D<long> size = DocWindow_ComputeStdState(&document, window);
    SetMaxSize(window, size);
}

qk::RectTemplate<long> DocumentWindowStandardRect(const Document* document, compat::Window* window)
{
    const qk::RectTemplate<short> screen = Screen_GetRectWithinDockedToolBars();
    const qk::RectTemplate<long> available{screen.top, screen.left, screen.bottom, screen.right};
    // The standard size at the top left of the free screen area.
    const qk::PointTemplate3D<long> size = DocWindow_ComputeStdState(document, window);
    // With no usable size the window may take the whole free area.
    if (size.x <= 0 || size.y <= 0)
        return available;
    return {available.top, available.left, std::min(available.bottom, available.top + size.y),
            std::min(available.right, available.left + size.x)};
}

namespace {

// The height of a window's own band above its content: the menu bar this desktop puts in each
// window, and a window manager's title bar once one framed it.
long BandAboveContent(compat::Window& window)
{
    // Content starting 28 below the outer top gives 28. The lower limit of 0 keeps odd bounds from
    // moving windows upwards.
    return std::max<long>(
        0, window.Bounds(compat::WindowRegion::Content).top - window.Bounds(compat::WindowRegion::Structure).top);
}

}  // namespace

// Gives the window two states and then applies the second: the standard one is the unshifted
// standard rectangle, the user one is the cascaded or requested place. The document's page
// rectangle must be up to date before the call.
void Doc_SetStandardState(Document* document, const qk::RectTemplate<short>* area)
{
    compat::Window* window = document ? document->GetWindow() : nullptr;
    if (!window)
        return;
    const qk::RectTemplate<short> screen = Screen_GetRectWithinDockedToolBars();
    const qk::RectTemplate<long> available{screen.top, screen.left, screen.bottom, screen.right};
    const qk::RectTemplate<long> s = DocumentWindowStandardRect(document, window);
    // This desktop has no menu bar of the screen (height 0, which would stack new windows exactly
    // on each other): each window carries its own above its content. So the cascade steps by that
    // band (never less than a screen menu bar's usual 20 pixels), and it compares the windows by
    // their outer tops, as the content of a window placed at the screen's top is pushed below
    // its band.
    // A window not shown yet has no title bar: the shown ones tell how high it will be.
    constexpr long kUsualMenuBar = 20;
    std::vector<compat::Window*> others;
    long band = BandAboveContent(*window);
    for (compat::Window* other : compat::GetWindowList())
        if (other != window && other->IsVisible() && other->Kind() == kDocumentWindowKind) {
            others.push_back(other);
            band = std::max(band, BandAboveContent(*other));
        }
    const long step = std::max({static_cast<long>(GetMenuBarHeight()), band, kUsualMenuBar});
    // The window's size stays the standard one; only its place moves below the band.
    const qk::RectTemplate<long> placed{s.top + band, s.left, s.bottom + band, s.right};
    // The available area moves down by the same band as the window, so the limits in
    // StandardStatePlace are compared in the same terms.
    const qk::RectTemplate<long> room{available.top + band, available.left, available.bottom + band, available.right};
    // Outer tops plus the band are comparable with placed.top. With band and step 28 and s.top 0,
    // a window already at the top gives 28; the search starts at 21, moves to 35, and the new
    // window lands at 42, 14 lower and 7 to the right.
    std::vector<long> tops;
    for (compat::Window* other : others)
        tops.push_back(other->Bounds(compat::WindowRegion::Structure).top + band);
    const Page* main = document->GetMainPage();
    // A missing page or a scale of 0 counts as 1, which keeps the divisions below valid.
    const double scale = main && main->GetScale()->scale != 0 ? main->GetScale()->scale : 1;
    const qk::RectTemplate<double>& page = document->GetPageRect();
    const long pageWidth = RoundAwayFromZero(page.right / scale, page.right);
    const long pageHeight = RoundAwayFromZero(page.bottom / scale, page.bottom);
    const qk::RectTemplate<long> a =
        area ? qk::RectTemplate<long>{area->top, area->left, area->bottom, area->right} : qk::RectTemplate<long>{};
    const qk::RectTemplate<long> r =
        StandardStatePlace(placed, area ? &a : nullptr, step, tops, room, pageWidth, pageHeight);
    // Window states hold 16-bit values, so larger results stop at the limit instead of wrapping
    // round.
    const auto toShort = [](long v) { return static_cast<std::int16_t>(std::clamp<long>(v, -32768, 32767)); };
    window->SetStandardState({toShort(s.top), toShort(s.left), toShort(s.bottom), toShort(s.right)});
    window->SetUserState({toShort(r.top), toShort(r.left), toShort(r.bottom), toShort(r.right)});
    CwDocument::SSetDocumentWindowsSize(document, toShort(std::max(r.right - r.left, kMinZoomedWindowWidth)),
                                        toShort(r.bottom - r.top));
    CwDocument::SMoveDocumentWindowToLocation(document, toShort(r.left), toShort(r.top));
}

namespace {

// Ends caption editing on all pages, so that the question whether the document is modified is
// asked after the edit is finished.
void EndCaptionEditing(Document& document)
{
    if (!document.IsEditingTitle())
        return;
    for (Page* page : document.GetPages())
        page->EndEditing();
}

}  // namespace

// Saves or asks as needed, then closes. The result is 0 when all went well, kUserCanceled when the
// document must stay open, or the status of the save. The document may be deleted on return.
std::int16_t MaybeSaveCurDocument(Document* document, int alertId, std::uint32_t saveOption, bool closeAfterSaving)
{
    if (!document)
        return 0;
    EndCaptionEditing(*document);
    std::int16_t status = 0;
    bool saved = false;
    bool asked = false;
    // An unmodified document, one not visible, or an explicit wish not to save skips both the save
    // and the question.
    const bool nothingToSave =
        !document->IsModified() || !CwDocument::SIsDocumentVisible(document) || saveOption == kSaveOptionNo;
    if (!nothingToSave) {
        if (document->GetSaveOnClose() || saveOption == kSaveOptionYes) {
            status = ZvServices::Shell()->SaveCurrent(*document, closeAfterSaving, false, alertId);
            saved = true;
        } else {
            asked = true;
            switch (ZvServices::Shell()->AskToSaveDocument(*document, alertId)) {
            case 7:  // don't save
                status = 0;
                break;
            case 6:  // save
                status = ZvServices::Shell()->SaveCurrent(*document, closeAfterSaving, false, alertId);
                saved = true;
                break;
            default:
                // Cancel, and any answer the question does not define: closing unsaved would
                // lose the changes.
                status = kUserCanceled;
                break;
            }
        }
    }
    // A save asked to close may have closed the document already: nothing of it is read then.
    if (saved && closeAfterSaving && gDocumentList.count(document) == 0) {
        ZvServices::Shell()->App_InvalMenus();
        return status;
    }
    // The template service gets a chance to deal with the closing itself, and true ends the matter
    // here. It is not offered after the user has been asked.
    if (document->IsTemplate() && !asked && ZvServices::Templates()->HandleDocumentClosedNoSave(*document))
        return status;
    // A print session still in progress reads from the document, so closing is refused with a
    // sound and reported like a cancel.
    if (const CwPrint* print = document->GetPrintRecord(); print && print->GetCurSession()) {
        ZvServices::Platform()->PlayAlertSound();
        return kUserCanceled;
    }
    // After a save, closing was left to SaveCurrent, so nothing is closed here a second time.
    if (!saved) {
        if (status == -609)
            document->SetSaveOnClose(false);
        else if (status == 0)
            status = CloseDocWindow(document);
    }
    ZvServices::Shell()->App_InvalMenus();
    return status;
}

// The close request of a window arrives here. A window that belongs to no document gives 0. After
// the save step the document may be gone, so nothing may be read from it below that call.
std::int16_t CloseMyWindow(compat::Window* window)
{
    Document* document = WindowToDocument(window);
    if (!document)
        return 0;
    EndCaptionEditing(*document);
    const std::int16_t status = MaybeSaveCurDocument(document, kCloseSaveAlert, kSaveOptionAsk, true);
    ZvServices::Shell()->App_InvalMenus();
    return status;
}

// Swaps a document between the ordinary and the invisible window kind, keeping its contents. The
// document must already have a window; being of the wanted kind already is a success with nothing
// done.
std::int16_t ChangeDocWindowKind(Document* document, short kind)
{
    if (!document || (kind != kDocumentWindowKind && kind != kInvisibleDocumentKind) || !document->GetWindow())
        return kErrBadWindowKind;
    if (document->GetPort() && document->GetPort()->GetKind() == kind)
        return 0;
    // The old window goes first, because NewDocWindowW overwrites the document's window and port.
    // File type 0 keeps it off the template path.
    CloseAndDisposeOtherWindows(*document);
    NewDocWindowW(document, nullptr, kind, "", nullptr, 0);
    // The title follows the document's name (its file's, once it has one).
    document->SetName(document->GetName());
    CwPortBase* port = document->GetPort();
    if (!port || !document->GetWindow())
        return kErrNoWindow;
    port->SetPage(document->GetMainPage());
    // An invisible window needs no place, controls or tool.
    if (kind == kInvisibleDocumentKind)
        return 0;
    // The same order as in NewDocWindow, but the crosshair point is left where it was.
    CalcPageRect(document);
    SetupDocumentWindowMaxZoomSize(*document);
    Doc_SetStandardState(document, nullptr);
    document->NewCtls();
    SetOpenTool(document, kind);
    return 0;
}
