/*
 * Runs the window that edits a template document: a thumbnail grid on top, a divider, and the
 * document view below. SetTemplateDocumentWrapper makes the window, attaches the wrapper's
 * document and leaves the final sizing to a zero-delay timer. Edits reported through WindowLink
 * mark the window modified and schedule a thumbnail refresh. Closing goes through
 * WindowShouldClose, which either hands over to the current TemplateManager or asks about saving
 * first. While attached, a document carries the editor's template pane height, so its own height
 * is kept aside and put back on detaching and during a save.
 */
#include "TemplateEditorWindow.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "CwPortMacCarbon.h"
#include "DocWinEvents.h"
#include "Document.h"
#include "DocumentDragDrop.h"
#include "ErrorReporting.h"
#include "FileNameText.h"
#include "FileReference.h"
#include "FileTypes.h"
#include "ImageGrid.h"
#include "Page.h"
#include "SpecialFolders.h"
#include "TemplateGridPane.h"
#include "TemplateThumbnails.h"
#include "WindowUtilities.h"
#include "ZvDocumentIOService.h"
#include "ZvGuiModelService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "compatAlerts.h"
#include "compatDialogs.h"
#include "compatFileDialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace tpleditor {

namespace {
constexpr std::uint32_t kTemplateType = compat::FourCC("ZVTT");
}  // namespace

// Room for a scroll bar is added on both axes whether or not the content needs one. Pane heights
// and the preferred window size both use this, so they agree with each other.
compat::CGSize ScrollFrameSize(const compat::CGSize& content)
{
    const auto bar = static_cast<double>(kScrollBarThickness);
    return {content.width + bar, content.height + bar};
}

// Both panes and the divider add up to height before and after the adjustment. A grid taller than
// need gives its excess to the document; a shorter one takes what it lacks, but only until the
// document is down to kMinDocumentPaneHeight. With 500 left after the divider, a grid of 200 and a
// need of 120, the grid becomes 120 and the document grows from 300 to 380.
PaneHeights ResizeSplitPanes(double height, double gridHeight, double need)
{
    PaneHeights panes{gridHeight, height - kDividerThickness - gridHeight};
    if (panes.grid > need) {
        panes.document += panes.grid - need;
        panes.grid = need;
    } else if (panes.grid < need && panes.document > kMinDocumentPaneHeight) {
        const double grow = std::min(panes.document - kMinDocumentPaneHeight, need - panes.grid);
        panes.grid += grow;
        panes.document -= grow;
    }
    return panes;
}

namespace {

bool Meets(const compat::CGRect& a, const compat::CGRect& b)
{
    // The comparisons are strict, so rectangles that only share an edge do not meet.
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
        a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

compat::CGRect Intersection(const compat::CGRect& a, const compat::CGRect& b)
{
    const double left = std::max(a.origin.x, b.origin.x);
    const double top = std::max(a.origin.y, b.origin.y);
    const double right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const double bottom = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // Without a real overlap the result is an all-zero rectangle; ShowWindow tests for a positive
    // size and leaves the window where it is in that case.
    if (right <= left || bottom <= top)
        return {};
    return {{left, top}, {right - left, bottom - top}};
}

}  // namespace

// Sizes the frame so that both panes fit, then moves it to stay inside area. The proposed frame
// comes back unchanged when there is no screen or it lies wholly outside the screen.
compat::CGRect PreferredFrameForFrame(const compat::CGRect& proposed, const std::optional<compat::CGRect>& screen,
                                      const compat::CGRect& area, const FrameInsets& insets,
                                      const compat::CGSize& documentSize, const compat::CGSize& gridSize)
{
    if (!screen || !Meets(proposed, *screen))
        return proposed;
    const double availableWidth = area.size.width - insets.left - insets.right;
    const double availableHeight = area.size.height - insets.top - insets.bottom;
    compat::CGRect frame = proposed;
    if (availableWidth > 0 && availableHeight > 0) {
        const compat::CGSize document = ScrollFrameSize(documentSize);
        const compat::CGSize grid = ScrollFrameSize(gridSize);
        // The panes are stacked, so the wider one decides the width, while the heights add up
        // together with the divider.
        const double contentWidth = std::min(availableWidth, std::max(document.width, grid.width));
        const double contentHeight = std::min(availableHeight, grid.height + document.height + kDividerThickness);
        const double width = contentWidth + insets.left + insets.right;
        const double height = contentHeight + insets.top + insets.bottom;
        const double areaRight = area.origin.x + area.size.width;
        const double areaBottom = area.origin.y + area.size.height;
        double x = std::max(area.origin.x, proposed.origin.x);
        // A frame reaching past the right edge slides left by the overhang, but no further than
        // the area's left edge. In an area from 0 to 1000, x 700 with width 500 overhangs by 200
        // and becomes x 500. The vertical position below follows the same rule.
        if (x + width > areaRight && x > area.origin.x)
            x = std::max(area.origin.x, x - (x + width - areaRight));
        double y = std::max(area.origin.y, proposed.origin.y);
        if (y + height > areaBottom && y > area.origin.y)
            y = std::max(area.origin.y, y - (y + height - areaBottom));
        frame = {{x, y}, {width, height}};
    }
    // This also trims the proposed frame that is kept when the insets leave no room for content.
    return Intersection(frame, area);
}

std::string TemplateSaveExtension(std::uint32_t type)
{
    return ExtensionMap(static_cast<FinderFileType>(type == 0 ? kTemplateType : type)).extension;
}

std::string ProposedTemplateSaveName(const std::string& name, const std::string& extension)
{
    if (extension.empty())
        return {};
    // A dot anywhere counts as an extension: with the extension "ext", "Rings" becomes
    // "Rings.ext", while "Rings.b" stays as it is.
    if (name.rfind('.') != std::string::npos)
        return name;
    return name + "." + extension;
}

}  // namespace tpleditor

namespace {

constexpr std::uint32_t kTemplateDocumentType = compat::FourCC("ZVTT");
// The save sheet's format index selects from this table and from kTemplateFormatNames, so both
// must keep the same order and length. PresentSaveAsSheet also lists the indexes 0 to 2 as
// stationery formats.
constexpr std::uint32_t kTemplateTypes[] = {compat::FourCC("ZVTT"), compat::FourCC("ZVTR"), compat::FourCC("sVTT")};
constexpr const char* kTemplateFormatNames[] = {"Templates", "Template Reaction", "Template Stationery"};
// Close box, full zoom, collapse box, resizable: a document window.
constexpr std::uint32_t kEditorWindowAttributes = 0x0A00001F;
constexpr std::int16_t kEditorWindowKind = 11;

TemplateEditorControllerMac::Quitter& QuitterSlot()
{
    // A function-local static, so it is built on first use and shared by all editors.
    static TemplateEditorControllerMac::Quitter quitter;
    return quitter;
}

// Text that FileTextToBytes can't convert becomes an empty string.
std::string EditorTextUtf8(const std::u16string& text) { return FileTextToBytes(text).value_or(std::string()); }

std::string LocalizedText(const char* key, const char* fallback)
{
    std::optional<std::string> text;
    // The fallback is used when no GUI model is installed, when the key has no text, and when that
    // text is empty.
    if (ZvServices::GuiModel().IsInstalled())
        text = ZvServices::GuiModel()->SGetLocalizedText(key);
    return text && !text->empty() ? *text : std::string(fallback);
}

bool FileExists(const CwFile* file) { return file && !file->IsNull() && file->TestExist() == 0; }

std::string FilePath(const CwFile& file) { return file.GetFullPathNameForExternC(); }

// Whether another open document has the file's data open.
bool IsHeldOpen(const std::string& path, const Document* except)
{
    // Paths are compared as exact strings, and a document counts only while its file's data fork
    // is open. The document being saved is passed as the exception, since CompleteSave closes its
    // own file itself.
    for (Document* document : gDocumentList) {
        if (document == except)
            continue;
        if (CwFile* file = document->GetCurFile();
            file && !file->IsNull() && file->IsDataForkOpen() && file->GetFullPathNameForExternC() == path)
            return true;
    }
    return false;
}

compat::CGRect ToCG(const compat::Rect& r)
{
    return {{static_cast<double>(r.left), static_cast<double>(r.top)},
            {static_cast<double>(r.right - r.left), static_cast<double>(r.bottom - r.top)}};
}

// Rounds to the nearest integer and clamps instead of wrapping: 40000 becomes 32767.
std::int16_t To16(double v) { return static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); }

}  // namespace

// The window's controller property: the document road finds the editor of a template window
// through it, and the document's changes reach the editor.
class TemplateEditorControllerMac::WindowLink : public CwWindowController {
public:
    // The link keeps a plain reference, so it must not outlive the editor. The editor owns it in
    // m_link and drops it in CloseWindow.
    WindowLink(compat::WindowRef window, TemplateEditorControllerMac& editor)
        : CwWindowController(window)
        , m_editor(editor)
    {
    }
    bool AnswersDocument() const override { return true; }
    bool UpdateDocument() override
    {
        m_editor.UpdateDocument();
        return true;
    }
    void SetDocumentEdited(bool edited) override { m_editor.SetDocumentEdited(edited); }
    TemplateEditorControllerMac& Editor() const { return m_editor; }

private:
    TemplateEditorControllerMac& m_editor;
};

// No window exists yet after construction; SetTemplateDocumentWrapper or ShowWindow makes it. The
// wrapper is kept as a plain pointer and is not owned.
TemplateEditorControllerMac::TemplateEditorControllerMac(MacTemplateDocumentWrapper& wrapper)
    : m_wrapper(&wrapper)
{
}

TemplateEditorControllerMac::~TemplateEditorControllerMac()
{
    // Both timers call back into this object, so they have to be gone before it is. The setup
    // timer is removed here because CloseWindow only stops the refresh timer.
    stopRefreshTimer();
    if (m_setupTimer)
        compat::RemoveEventLoopTimer(m_setupTimer);
    CloseWindow();
}

TemplateEditorControllerMac::Quitter TemplateEditorControllerMac::SetQuitter(Quitter quitter)
{
    // The previous quitter is handed back so that a caller can reinstall it later.
    Quitter previous = std::move(QuitterSlot());
    QuitterSlot() = std::move(quitter);
    return previous;
}

Document* TemplateEditorControllerMac::zvDocument() const { return m_wrapper ? m_wrapper->GetDocument() : nullptr; }

TemplateThumbnailSource* TemplateEditorControllerMac::thumbnailSource() const
{
    return m_wrapper ? &m_wrapper->GetThumbnailSource() : nullptr;
}

void TemplateEditorControllerMac::makeWindow()
{
    // Does nothing if a window is already there. If creation fails, m_window stays null, which the
    // callers have to check.
    if (m_window)
        return;
    const ShortRect area = Screen_GetRectWithinDockedToolBars();
    // A provisional size of 400 by 300; ShowWindow replaces it with the preferred frame before the
    // window first appears.
    m_window = compat::CreateNewWindow(compat::WindowClass::Document, kEditorWindowAttributes,
                                       compat::Rect{area.top, area.left, static_cast<std::int16_t>(area.top + 300),
                                                    static_cast<std::int16_t>(area.left + 400)});
    if (!m_window)
        return;
    m_window->SetKind(kEditorWindowKind);
    // Ours is newer than the document view's, so the grid pane and the close box are ours first.
    InstallDocWinEventHandler(m_window);
    // The handler captures this, so the window must not outlive the editor.
    compat::InstallEventHandler(
        m_window->Target(),
        {{compat::kEventClassWindow, compat::kEventWindowDrawContent},
         {compat::kEventClassWindow, compat::kEventWindowClickContentRgn},
         {compat::kEventClassWindow, compat::kEventWindowBoundsChanged},
         {compat::kEventClassWindow, compat::kEventWindowClose},
         {compat::kEventClassMouse, compat::kEventMouseMoved}},
        [this](compat::EventHandlerCallRef next, compat::Event& event) { return handleWindowEvent(next, event); });
    m_link = std::make_unique<WindowLink>(m_window, *this);
}

compat::OSStatus TemplateEditorControllerMac::handleWindowEvent(compat::EventHandlerCallRef next, compat::Event& event)
{
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    // Turns a global point into the grid's coordinates. In a grid pane 200 high, a point 30 below
    // the top of the content gets y 170.
    const auto local = [&](compat::Point global) {
        // The grid is laid out y up from the bottom of its pane.
        return compat::CGPoint{static_cast<double>(global.x - content.left),
                               m_panes.grid - static_cast<double>(global.y - content.top)};
    };
    const bool inGrid = event.mouseLocation.y - content.top < m_panes.grid;
    switch (event.kind) {
    case compat::kEventWindowDrawContent: {
        // The other handlers draw first, so the grid and divider end up on top of whatever they
        // painted in that area.
        const compat::OSStatus status = compat::CallNextEventHandler(next, event);
        drawGrid();
        return status;
    }
    case compat::kEventWindowClickContentRgn:
        // Clicks on the divider or the document are reported as not handled, which lets the
        // document view's handler have them.
        if (!inGrid)
            return compat::eventNotHandledErr;
        m_grid.mouseDown(local(event.mouseLocation), static_cast<int>(event.clickCount));
        m_window->InvalRect({0, 0, To16(m_panes.grid), content.right});
        return compat::noErr;
    case compat::kEventMouseMoved:
        if (inGrid)
            m_grid.mouseMoved(local(event.mouseLocation));
        else
            m_grid.mouseExited();
        // Reported as not handled even over the grid, so the document view's handler can follow
        // the pointer too.
        return compat::eventNotHandledErr;
    case compat::kEventWindowBoundsChanged:
        LayOutPanes();
        return compat::eventNotHandledErr;
    case compat::kEventWindowClose:
        // This call can lead the manager to close the editor, so no member is touched afterwards.
        // The close event counts as handled whether the window is closing or a sheet is now
        // asking.
        WindowShouldClose();
        return compat::noErr;
    default:
        return compat::eventNotHandledErr;
    }
}

void TemplateEditorControllerMac::drawGrid()
{
    if (!m_window || !m_window->Surface() || m_panes.grid <= 0)
        return;
    cairo_t* cr = cairo_create(m_window->Surface());
    const double width = m_window->Bounds(compat::WindowRegion::Content).Width();
    // The clip covers the grid pane and the divider, which keeps thumbnails that don't fit from
    // being painted over the document view.
    cairo_rectangle(cr, 0, 0, width, m_panes.grid + tpleditor::kDividerThickness);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_paint(cr);
    DrawImageGrid(cr, m_grid);  // its frame is the grid pane
    // The divider.
    cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
    cairo_rectangle(cr, 0, m_panes.grid, width, tpleditor::kDividerThickness);
    cairo_fill(cr);
    cairo_destroy(cr);
}

bool TemplateEditorControllerMac::IsWindowVisible() const { return m_window && m_window->IsVisible(); }

void TemplateEditorControllerMac::ShowWindow()
{
    if (!m_window)
        makeWindow();
    if (!m_window)
        return;
    // Only a hidden window is fitted to its content. One already on screen keeps the size and
    // place the user gave it and is just brought forward.
    if (!m_window->IsVisible()) {
        const compat::CGRect current = ToCG(m_window->Bounds(compat::WindowRegion::Structure));
        const compat::CGRect best = PreferredRectForRect(current);
        if (best.size.width > 0 && best.size.height > 0 &&
            (best.origin.x != current.origin.x || best.origin.y != current.origin.y ||
             best.size.width != current.size.width || best.size.height != current.size.height)) {
            const compat::Rect structure = m_window->Bounds(compat::WindowRegion::Structure);
            const compat::Rect inner = m_window->Bounds(compat::WindowRegion::Content);
            // best is the outer frame while SetBounds gets the content rectangle, so each side is
            // moved in by the frame's thickness there. With the structure's top at 100, the
            // content's at 122 and a best y of 50, the content's top becomes 72.
            m_window->SetBounds({To16(best.origin.y + (inner.top - structure.top)),
                                 To16(best.origin.x + (inner.left - structure.left)),
                                 To16(best.origin.y + best.size.height - (structure.bottom - inner.bottom)),
                                 To16(best.origin.x + best.size.width - (structure.right - inner.right))});
        }
        LayOutPanes();
    }
    m_window->Show();
    compat::SelectWindow(m_window);
    m_shownOnce = true;
}

void TemplateEditorControllerMac::CloseWindow()
{
    stopRefreshTimer();
    // The document has to be detached while m_window is still set, because setZVDocumentInLayer
    // compares the document's window with it before restoring the pane height and clearing port
    // and scroll bars.
    setZVDocumentInLayer(nullptr);
    m_link.reset();
    if (m_window) {
        compat::WindowRef window = m_window;
        // Clearing the pointer makes a second call, such as the destructor's after an explicit
        // close, find nothing to dispose of.
        m_window = nullptr;
        compat::DisposeWindow(window);
    }
}

void TemplateEditorControllerMac::SetTemplateDocumentWrapper(MacTemplateDocumentWrapper* wrapper)
{
    m_wrapper = wrapper;
    // The window comes before the document, since setZVDocumentInLayer attaches nothing without
    // one. A null wrapper is allowed: it detaches the document and leaves the grid without a data
    // source.
    makeWindow();
    if (m_wrapper)
        m_wrapper->CreateDocumentIfNeeded();
    setZVDocumentInLayer(zvDocument());
    SyncWindowFileRepresentation();
    m_grid.setDataSource(thumbnailSource());
    m_grid.setDelegate(this);
    if (m_setupTimer)
        compat::RemoveEventLoopTimer(m_setupTimer);
    // With a delay and interval of 0 this fires once, when control is back in the event loop, so
    // the caller's own setup is finished by then. The handle is cleared before the work starts, so
    // the destructor doesn't remove the timer again.
    m_setupTimer = compat::InstallEventLoopTimer(0, 0, [this](compat::EventLoopTimerRef timer) {
        if (m_setupTimer == timer) {
            compat::RemoveEventLoopTimer(timer);
            m_setupTimer = nullptr;
        }
        HandleDocumentFinishedSettingup();
    });
    // The starting count for SetDocumentEdited; without it the first edit could look like a change
    // in the number of templates and discard the whole thumbnail cache.
    m_lastThumbnailCount = thumbnailSource() ? thumbnailSource()->count() : 0;
}

void TemplateEditorControllerMac::HandleDocumentFinishedSettingup()
{
    if (m_wrapper)
        m_wrapper->CreateDocumentIfNeeded();
    setZVDocumentInLayer(zvDocument());
    HandleGridResized();
    // The wrapper offers only a toggle, so it is called just when the wrapper does not yet count
    // as being edited.
    if (m_wrapper && !m_wrapper->IsBeingEditted())
        m_wrapper->ToggleEditorVisibility();
}

void TemplateEditorControllerMac::ClearDocument() { setZVDocumentInLayer(nullptr); }

void TemplateEditorControllerMac::setZVDocumentInLayer(Document* document)
{
    // The same document again means only a redraw. imageGridSelected relies on this to refresh the
    // window after a template change.
    if (document == m_shown) {
        if (m_window)
            m_window->InvalAll();
        return;
    }
    // The document leaving the window keeps its own pane height and goes back to no window.
    if (Document* old = m_shown; old) {
        m_shown = nullptr;
        // m_shown is a plain pointer and the document may have been deleted meanwhile, so it is
        // looked up in gDocumentList before it is used. A document that has since moved to another
        // window keeps that window, its port and its pane height.
        if (gDocumentList.count(old) && old->GetWindow() == m_window) {
            old->SetTemplatePaneHeight(m_documentPaneHeight);
            DragDrop_UnregisterPort(old->GetPort());
            std::shared_ptr<ICwScrollbar> none;
            old->SetScrollBars(none, none);
            old->SetPort(CwPortMacCarbon::SCreate(static_cast<compat::CGrafPtr>(nullptr)));
            old->SetWindow(nullptr);
        }
    }
    if (!document || !m_window)
        return;
    m_shown = document;
    // Read before LayOutPanes below overwrites the document's value with the editor's split. This
    // copy is what detaching and CompleteSave put back.
    m_documentPaneHeight = document->GetTemplatePaneHeight();
    document->SetWindow(m_window);
    document->SetPort(CwPortMacCarbon::SCreate(m_window));
    DragDrop_RegisterPort(document->GetPort());
    if (CwPortBase* port = document->GetPort())
        port->SetPage(document->GetMainPage());
    LayOutPanes();
    m_window->InvalAll();
}

void TemplateEditorControllerMac::LayOutPanes()
{
    if (!m_window)
        return;
    const compat::Rect content = m_window->Bounds(compat::WindowRegion::Content);
    const compat::CGSize preferred = m_grid.preferredSize();
    const double need = tpleditor::ScrollFrameSize(preferred).height;
    // The previous split is the starting point, so the grid pane changes only as far as the new
    // window height and the grid's need require.
    m_panes = tpleditor::ResizeSplitPanes(content.Height(), m_panes.grid, need);
    m_grid.setFrame({{0, 0}, {static_cast<double>(content.Width()), m_panes.grid}});
    // The document view starts below the grid pane and the divider.
    if (m_shown)
        m_shown->SetTemplatePaneHeight(To16(m_panes.grid + tpleditor::kDividerThickness));
    m_window->InvalAll();
}

void TemplateEditorControllerMac::HandleGridResized()
{
    const compat::CGSize size = m_grid.preferredSize();
    m_grid.setFrame({{0, 0}, size});
    // The grid pane starts at its grid's size; the split then shares out the rest.
    m_panes.grid = tpleditor::ScrollFrameSize(size).height;
    LayOutPanes();
    UpdateDocument();
}

void TemplateEditorControllerMac::UpdateDocument()
{
    Document* document = zvDocument();
    // A negative active index, like a missing document, selects the first thumbnail.
    const auto index = static_cast<unsigned long>(document ? std::max(0, document->GetActiveTemplateIndex()) : 0);
    m_grid.reloadData();
    m_grid.setSelectionIndexes({index});
    if (m_window)
        m_window->InvalAll();
}

void TemplateEditorControllerMac::imageGridSelected(ZVImageGrid& grid)
{
    // The template being left gets its fresh thumbnail now.
    if (m_refreshTimer) {
        // This must happen before SelectTemplate: updateCurrentThumbnail redraws the active
        // template, and after the switch it would refresh the new one and leave the edited one
        // stale.
        stopRefreshTimer();
        updateCurrentThumbnail();
    }
    Document* document = zvDocument();
    const std::vector<unsigned long> selection = grid.selectionIndexes();
    if (document && !selection.empty()) {
        // Only the first selected index counts, as the document has one active template at a time.
        SelectTemplate(*document, static_cast<std::int32_t>(selection.front()));
        if (TemplateThumbnailSource* source = thumbnailSource())
            source->imageGridSelected(grid);
    }
    setZVDocumentInLayer(document);
}

void TemplateEditorControllerMac::SetDocumentEdited(bool edited)
{
    if (m_window)
        m_window->SetModified(edited);
    // Clearing the mark leaves a pending thumbnail refresh running; AskToSaveSheetDismissed stops
    // it separately when changes are dropped.
    if (!edited)
        return;
    if (TemplateThumbnailSource* source = thumbnailSource()) {
        // Thumbnails are cached by index, so when templates are added or removed the cached images
        // may belong to other indexes and all of them are dropped.
        if (const unsigned long count = source->count(); count != m_lastThumbnailCount) {
            m_lastThumbnailCount = count;
            source->invalidateCache();
        }
    }
    // A further edit only pushes the pending refresh back. The thumbnail is therefore redrawn once
    // editing has paused for kThumbnailRefreshDelay, not after every change.
    if (m_refreshTimer && compat::IsEventLoopTimerInstalled(m_refreshTimer)) {
        compat::SetEventLoopTimerNextFireTime(m_refreshTimer, tpleditor::kThumbnailRefreshDelay);
        return;
    }
    m_refreshTimer =
        compat::InstallEventLoopTimer(tpleditor::kThumbnailRefreshDelay, 0, [this](compat::EventLoopTimerRef) {
            stopRefreshTimer();
            updateCurrentThumbnail();
        });
}

void TemplateEditorControllerMac::stopRefreshTimer()
{
    if (!m_refreshTimer)
        return;
    compat::EventLoopTimerRef timer = m_refreshTimer;
    m_refreshTimer = nullptr;
    // A one-shot timer that has fired may no longer be installed, so this is checked before
    // removing it. The handle is forgotten in either case.
    if (compat::IsEventLoopTimerInstalled(timer))
        compat::RemoveEventLoopTimer(timer);
}

void TemplateEditorControllerMac::updateCurrentThumbnail()
{
    Document* document = zvDocument();
    TemplateThumbnailSource* source = thumbnailSource();
    if (!document || !source)
        return;
    // Works on whichever template is active at this moment, so callers that switch templates must
    // call it first.
    source->updateCacheAtIndex(static_cast<unsigned long>(std::max(0, document->GetActiveTemplateIndex())));
    if (m_window)
        m_window->InvalAll();
}

compat::CGRect TemplateEditorControllerMac::PreferredRectForRect(const compat::CGRect& proposed) const
{
    const std::vector<compat::Screen> screens = compat::GetScreens();
    std::optional<compat::CGRect> screen;
    // Only the first screen is considered. Without one the optional stays empty, and
    // PreferredFrameForFrame returns the proposed frame.
    if (!screens.empty())
        screen = ToCG(screens.front().visibleFrame);
    const ShortRect within = Screen_GetRectWithinDockedToolBars();
    const compat::CGRect area{
        {static_cast<double>(within.left), static_cast<double>(within.top)},
        {static_cast<double>(within.right - within.left), static_cast<double>(within.bottom - within.top)}};
    tpleditor::FrameInsets insets;
    if (m_window) {
        const compat::Rect s = m_window->Bounds(compat::WindowRegion::Structure);
        const compat::Rect c = m_window->Bounds(compat::WindowRegion::Content);
        // Frame thickness in the order top, left, bottom, right, measured from the live window.
        // Without a window the insets keep their defaults.
        insets = {static_cast<double>(c.top - s.top), static_cast<double>(c.left - s.left),
                  static_cast<double>(s.bottom - c.bottom), static_cast<double>(s.right - c.right)};
    }
    compat::CGSize document{};
    if (Document* shown = zvDocument(); shown && shown->GetMainPage()) {
        // The page is measured in window pixels at the document's current scale, so the preferred
        // window size follows the zoom.
        const qk::RectTemplate<long> page = shown->GetMainPage()->GetScale()->InternToCurRect(shown->GetPageRect());
        document = {static_cast<double>(page.right - page.left), static_cast<double>(page.bottom - page.top)};
    }
    ZVImageGrid& grid = const_cast<ZVImageGrid&>(m_grid);
    return tpleditor::PreferredFrameForFrame(proposed, screen, area, insets, document, grid.preferredSize());
}

void TemplateEditorControllerMac::SyncWindowFileRepresentation()
{
    if (!m_window)
        return;
    Document* document = zvDocument();
    if (!document) {
        m_window->RemoveProperty(compat::FourCC("ZVTD"), compat::FourCC("prxy"));
        return;
    }
    CwFile* own = document->GetCurFile();
    const bool embedded = m_wrapper && m_wrapper->IsEmbeddedInApplication();
    // A file that is recorded but no longer on disk is treated like none: the window takes the
    // template's name and the plain type as its proxy.
    if (FileExists(own)) {
        const std::filesystem::path path(FilePath(*own));
        // A template inside the program shows its name only, never where it lives.
        m_window->SetProperty(compat::FourCC("ZVTD"), compat::FourCC("prxy"), embedded ? "ZVTT" : path.string());
        m_window->SetTitle(path.stem().string());
        return;
    }
    m_window->SetProperty(compat::FourCC("ZVTD"), compat::FourCC("prxy"), "ZVTT");
    if (m_wrapper)
        m_window->SetTitle(EditorTextUtf8(m_wrapper->GetTemplateName()));
}

bool TemplateEditorControllerMac::WindowShouldClose()
{
    // With unsaved changes the answer is false and the sheet takes over; its handler continues the
    // closing or saving later.
    if (m_window && m_window->IsModified()) {
        AskToSaveDocument(false);
        return false;
    }
    // The manager may close and destroy this editor in the call, so nothing but the constant is
    // returned after it. Without a current manager nothing is closed here.
    if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager(); manager)
        manager->HandleDocumentClosedNoSave(m_wrapper);
    return true;
}

// ---- saving ----------------------------------------------------------------------------------------

std::string TemplateEditorControllerMac::GetTemplatesPath()
{
    // An empty result means the folder isn't there; PresentSaveAsSheet then falls back to HOME.
    const std::shared_ptr<FileReference> folder = GetUserTemplatesDirectory(true);
    if (!folder || !folder->ActuallyExists())
        return {};
    return CwFile(folder).GetFullPathNameForExternC();
}

void TemplateEditorControllerMac::PresentSaveAsSheet()
{
    Document* document = zvDocument();
    if (!document || !m_window)
        return;
    std::string folder;
    if (CwFile* own = document->GetCurFile(); FileExists(own))
        folder = std::filesystem::path(FilePath(*own)).parent_path().string();
    if (folder.empty())
        folder = GetTemplatesPath();
    if (ZvServices::Preferences()->GetPrefBool("promptForComment"))
        document->AskForComment();

    // The format pop-up starts at the document's own type.
    const std::uint32_t own = document->GetFileType() != 0 ? document->GetFileType() : kTemplateDocumentType;
    compat::SaveSheetRequest request;
    request.title = "Save Templates";
    // A document whose type is not in the table starts at index 0, "Templates".
    int chosen = 0;
    for (std::size_t i = 0; i < std::size(kTemplateTypes); ++i) {
        request.formats.emplace_back(kTemplateFormatNames[i]);
        request.formatExtensions.push_back(tpleditor::TemplateSaveExtension(kTemplateTypes[i]));
        if (kTemplateTypes[i] == own)
            chosen = static_cast<int>(i);
    }
    request.formatIndex = chosen;
    // Set before the sheet opens, so this type stands if the reply carries a format index outside
    // the table.
    SetFileType(kTemplateTypes[chosen]);
    // The jump button: moves to the templates folder unless the panel shows it already.
    request.stationeryFolder = GetTemplatesPath();
    request.stationeryFormats = {0, 1, 2};
    std::string name = document->GetName();
    if (name.empty() && m_wrapper)
        name = EditorTextUtf8(m_wrapper->GetTemplateName());
    request.proposedName = tpleditor::ProposedTemplateSaveName(name, MakeFileExtension());
    // The starting folder is that of the document's own file, else the templates folder, else
    // HOME, and an empty string if HOME is not set.
    request.folder = folder.empty() ? std::string(std::getenv("HOME") ? std::getenv("HOME") : "") : folder;
    // The reply arrives through a callback that uses this editor, so the editor has to exist for
    // as long as the sheet is open.
    compat::RunSaveSheet(m_window, request, [this](const compat::SaveSheetReply& reply) {
        if (reply.accepted) {
            if (reply.formatIndex >= 0 && reply.formatIndex < static_cast<int>(std::size(kTemplateTypes)))
                SetFileType(kTemplateTypes[reply.formatIndex]);
            CompleteSave(reply.path);
        } else {
            quitIfAppropriate();
        }
    });
}

void TemplateEditorControllerMac::CompleteSave(const std::string& path)
{
    Document* document = zvDocument();
    const std::uint32_t type = m_currentFileType != 0 ? m_currentFileType : kTemplateDocumentType;
    m_saveError = 0;
    if (!document)
        return;
    const std::shared_ptr<FileReference> reference = FileReference::SCreate(FileTextFromBytes(path));
    CwFile target(reference);
    CwFile* own = document->GetCurFile();
    // Saving onto the document's own file is recognised by path and goes through the document's
    // CwFile object, not the fresh one made from the chosen path.
    const bool isOwn = own && !own->IsNull() && FilePath(*own) == FilePath(target);
    if (isOwn) {
        // The document's own hold on the file is released before it is written.
        if (FileExists(own) && own->IsDataForkOpen())
            own->Close();
    } else if (target.TestExist() == 0 && IsHeldOpen(FilePath(target), document)) {
        // Another document holds the file open: nothing is written over it.
        m_saveError = tpleditor::kErrTargetFileOpen;
    }
    if (m_saveError == 0) {
        // The document's own pane height goes into the file, not the editor's.
        const std::int16_t paneHeight = document->GetTemplatePaneHeight();
        document->SetTemplatePaneHeight(m_documentPaneHeight);
        Page* main = document->GetMainPage();
        // A document without a main page has nothing to write and is reported as error -1.
        m_saveError = main ? ZvServices::DocumentIO()->SaveSpecifiedType(main->AllObjects(), type,
                                                                         isOwn ? own : &target, 1, 0, 0, false)
                           : std::int16_t{-1};
        // Put back whether or not the save worked, since the document is still shown in the split
        // window and needs the editor's height there.
        document->SetTemplatePaneHeight(paneHeight);
        // Only a type that can be opened again becomes the document's own and clears the modified
        // mark. After saving any other type the document still counts as changed.
        if (m_saveError == 0 && IsReopenableFileType(type)) {
            document->SetFileType(type);
            if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
                if (const std::shared_ptr<TemplateDocumentWrapper> wrapper = manager->GetTemplateWithDocument(document))
                    wrapper->SetRowsAndColumns(document->GetTemplateRows(), document->GetTemplateColumns());
            document->ClearModified();
        }
    }
    ErrCheck(0, m_saveError, document);
    if (m_saveError == 0)
        if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
            manager->HandleDocumentSavedAs(document, reference, m_closeWhenDone);
    // ReportDisappearingFile may replace the error code. If it comes back as 0, the steps for a
    // successful save below still run.
    if (m_saveError == tpleditor::kErrFileVanished) {
        if (Document* still = zvDocument()) {
            m_saveError = still->ReportDisappearingFile(still->GetCurFile(), m_saveError);
            still->SetSaveOnClose(false);
        }
    }
    if (m_saveError == 0) {
        if (!m_closeWhenDone)
            SyncWindowFileRepresentation();
        quitIfAppropriate();
    }
}

// ---- closing with changes ---------------------------------------------------------------------------

void TemplateEditorControllerMac::AskToSaveDocument(bool quitting)
{
    // Both flags are set before the sheet exists because the answer comes later: CompleteSave
    // reads the first, and quitIfAppropriate and AskToSaveSheetDismissed read the second.
    m_closeWhenDone = true;
    m_quitWhenDone = quitting;
    if (!m_window)
        return;
    std::string title = LocalizedText("SAVE_TEMPLATES_PROMPT", "Do you want to save the changes to \"^0\"?");
    // The search resumes behind the inserted title, so a "^0" within the title itself is not
    // replaced. With the marker at 5 and a title of 3 characters, at becomes 7 and the search goes
    // on from 8. For an empty title the unsigned sum wraps to one before the marker, and the
    // search resumes where the marker was.
    for (std::size_t at = title.find("^0"); at != std::string::npos; at = title.find("^0", at + 1)) {
        title.replace(at, 2, m_window->Title());
        at += m_window->Title().size() - 1;
    }
    const std::string message =
        LocalizedText("SAVE_TEMPLATES_MESSAGE", "Your changes to these templates are lost if you don't save them.");
    compat::AlertStdCFStringAlertParamRec params;
    params.defaultText = LocalizedText("SAVE_BUTTON_TEXT", "Save");
    params.otherText = LocalizedText("DONT_SAVE_BUTTON_TEXT", compat::kAlertDefaultOtherText);
    params.cancelText = LocalizedText("CANCEL_BUTTON_TEXT", compat::kAlertDefaultCancelText);
    params.defaultButton = compat::kAlertStdAlertOKButton;
    params.cancelButton = compat::kAlertStdAlertCancelButton;
    compat::DialogRef sheet = nullptr;
    if (compat::CreateStandardSheet(compat::kAlertCautionAlert, title, message, &params, &sheet) != compat::noErr ||
        !sheet)
        return;
    compat::InstallEventHandler(sheet->Window()->Target(), {{compat::kEventClassControl, compat::kEventControlHit}},
                                [this, sheet](compat::EventHandlerCallRef, compat::Event& event) -> compat::OSStatus {
                                    if (event.part != compat::kControlButtonPart)
                                        return compat::eventNotHandledErr;
                                    // Codes for AskToSaveSheetDismissed: -1 cancels, 0 drops the
                                    // changes, 1 saves.
                                    const int code = event.command == compat::kHICommandCancel ? -1
                                        : event.command == compat::kHICommandOther             ? 0
                                                                                               : 1;
                                    compat::HideSheetWindow(sheet->Window());
                                    // The sheet is gone before the answer is acted on, because
                                    // that may open the save sheet on the same window or close the
                                    // editor altogether.
                                    compat::DisposeDialog(sheet);
                                    AskToSaveSheetDismissed(code);
                                    return compat::noErr;
                                });
    compat::ShowSheetWindow(sheet->Window(), m_window);
}

void TemplateEditorControllerMac::AskToSaveSheetDismissed(int code)
{
    if (code == 0) {
        // Takes the modified mark off the window, so a close request that arrives during the steps
        // below would not ask again.
        SetDocumentEdited(false);
        stopRefreshTimer();
        const bool quit = m_quitWhenDone;
        if (const std::shared_ptr<TemplateManager> manager = TemplateManager::SGetCurrentTemplateManager())
            manager->HandleDocumentClosedNoSave(m_wrapper);
        // The manager may have closed this editor: only the copied flag is used after it.
        if (quit && QuitterSlot())
            QuitterSlot()();
    } else if (code == 1) {
        PresentSaveAsSheet();
    }
}

void TemplateEditorControllerMac::quitIfAppropriate()
{
    if (!m_quitWhenDone)
        return;
    // Quitting through here without a registered quitter is an error and throws, whereas the path
    // that drops the changes simply skips the call.
    if (!QuitterSlot())
        throw MissingService("templates and page definitions", "DoQuit");
    QuitterSlot()();
}

std::unique_ptr<TemplateEditorController> MakeTemplateEditorWindow(MacTemplateDocumentWrapper& wrapper)
{
    // Returns an editor without a window or document; SetTemplateDocumentWrapper still has to be
    // called to attach the document and fill the grid.
    return std::make_unique<TemplateEditorControllerMac>(wrapper);
}

TemplateEditorControllerMac* TemplateEditorForWindow(compat::WindowRef window)
{
    // Null means that the window has no controller, or that its controller belongs to another kind
    // of window. The returned editor is not owned by the caller, and the link to it ends with
    // CloseWindow.
    CwWindowController* controller = GetControllerForCarbonWindow(window);
    if (!controller)
        return nullptr;
    // Only editors attach this link class; other controllers are not ours.
    auto* link = dynamic_cast<TemplateEditorControllerMac::WindowLink*>(controller);
    return link ? &link->Editor() : nullptr;
}
