/*
 * Keeps a document's modified state, title, files, window and offscreen map in step. A change
 * enters through ModifiedWindow or SetModified, which stamps the time and retitles the window;
 * ClearModified takes the mark back. Window calls go through GetWindow, which may give null, and
 * then do nothing. Both ports are raw pointers owned here, and UpdateOffscreen decides when the
 * offscreen one must be made again and drawn afresh.
 */
#include "CwDocument.h"

#include "AppGlobals.h"
#include "CwAlert.h"
#include "CwFile.h"
#include "CwOffscreenPort.h"
#include "CwPortBase.h"
#include "CwPrint.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "SavedUndoRecord.h"
#include "TimeRec.h"
#include "WindowUtilities.h"
#include "ZVRects.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvViewService.h"
#include "compatWindows.h"

#include <cmath>
#include <limits>

namespace {
// NaN compares unequal to everything, itself included, so an unset time has to be tested with
// isnan and not with ==.
constexpr double kUnsetTime = std::numeric_limits<double>::quiet_NaN();
}

CwDocument::CwDocument(int viewType)
    : m_cleanTime(kUnsetTime)
    , m_modificationTime(kUnsetTime)
    , m_refCon(gNextRefCon++)
    , m_viewOnly(viewType == kDocViewOnly)
{
    m_impl = std::make_unique<CwDocumentImpl>(*this);
    m_undo = std::make_unique<UndoStacks>();
}

CwDocument::~CwDocument()
{
    // The offscreen port was made with m_port as its parent, so it goes first.
    delete m_offscreenPort;
    delete m_port;
}

bool CwDocument::SetModifiedFlag(bool modified)
{
    // The return value is the flag passed in, not the former state.
    if (m_modified != modified)
        m_modified = modified;
    return modified;
}

void CwDocument::SetModified()
{
    if (m_suppressModification)
        return;
    // The time is stamped on every call, but the clean time and the title change only on the step
    // from clean to modified.
    m_modificationTime = TimeRec::CurrentTime().GetAbsoluteTime();
    if (!m_modified) {
        m_cleanTime = m_modificationTime;
        SetModifiedFlag(true);
        Retitle();
    }
    Wind_SetModified(GetWindow(), true);
}

void CwDocument::ClearModified()
{
    if (m_modified) {
        SetModifiedFlag(false);
        Retitle();
    }
    // A file deleted behind the document's back is left alone.
    if (m_curFile && m_curFile->IsDataForkOpen() && m_curFile->TestExist() == 0) {
        m_curFile->Close();
        m_curFile->SetForWriting(false);
    }
    m_cleanTime = TimeRec::CurrentTime().GetAbsoluteTime();
    Wind_SetModified(GetWindow(), false);
    // During a replay the undo stack has to survive, as it is what is being replayed; otherwise
    // reaching the clean state empties it.
    if (!m_replaying)
        if (auto* document = dynamic_cast<Document*>(this))
            ZvServices::Selection()->ClearUndoStack(*document);
}

void CwDocument::ModifiedWindow()
{
    // A visible window passes its whole port rectangle on to the shell service; without one the
    // document is marked directly, except during a replay. The interface is invalidated in either
    // case.
    const short kind = m_port ? m_port->GetKind() : 0;
    if (kind != 0 && kind != kInvisibleDocumentKind && SIsDocumentVisible(this))
        ModifiedRect(m_port->GetRect());
    else if (!m_replaying)
        SetModified();
    ZvServices::GuiModel()->App_InvalGUI();
}

void CwDocument::ModifiedRect(const qk::RectTemplate<long>& rect) { ZvServices::Shell()->ModifiedRect(*this, rect); }

void CwDocument::DisposeOffscreen()
{
    // Resetting the pointer matters: the other offscreen methods test it for null, and the
    // destructor deletes it again.
    delete m_offscreenPort;
    m_offscreenPort = nullptr;
}

void CwDocument::Retitle()
{
    compat::Window* window = GetWindow();
    if (!window || m_name.empty())
        return;
    // A modified "Report" shows as "Report *", except under gAqua. m_name itself never takes the
    // star.
    const std::string title = m_modified && !gAqua ? m_name + " *" : m_name;
    if (window->Title() != title)
        window->SetTitle(title);
}

void CwDocument::SetName(const std::string& name)
{
    if (name.empty())
        return;
    bool changed = name != m_name;
    m_name = name;
    if (compat::Window* window = GetWindow()) {
        const std::string before = window->Title();
        if (m_modified && !gAqua)
            window->SetTitle(name + " *");
        else if (changed || !gAqua)
            window->SetTitle(name);
        // The name may be the same while the title still changes, for example when a star is
        // added; that too is announced to the view service.
        if (!changed)
            changed = window->Title() != before;
    }
    if (changed)
        ZvServices::View()->HandleDocumentListChange();
}

compat::Window* CwDocument::GetWindow() const
{
    // A window set directly takes precedence over the port's window.
    if (m_window)
        return m_window;
    return m_port ? m_port->GetWindow() : nullptr;
}

void CwDocument::SetPort(CwPortBase* port)
{
    // The document takes ownership of the port. Without this test, passing the current port again
    // would delete it and keep a dangling pointer.
    if (port == m_port)
        return;
    delete m_port;
    m_port = port;
}

bool CwDocument::HasInvisiblePortKind() const { return m_port && m_port->GetKind() == kInvisibleDocumentKind; }

bool CwDocument::Exists() const
{
    const auto* self = dynamic_cast<const Document*>(this);
    // The list is keyed by non-const pointers, so the cast serves the lookup alone; nothing is
    // modified.
    return self && gDocumentList.count(const_cast<Document*>(self)) != 0;
}

bool CwDocument::SIsDocumentVisible(const CwDocument* document)
{
    if (!document)
        return false;
    // A document that is not m_responsible counts as visible without its window being asked.
    if (!document->m_responsible)
        return true;
    const compat::Window* window = document->GetWindow();
    return window && window->IsVisible();
}

bool CwDocument::SDocumentHasAWindow(const CwDocument* document) { return document && document->GetWindow(); }

bool CwDocument::SIsDocumentAssociatedWithWindow(const CwDocument* document, const compat::Window* window)
{
    const compat::Window* own = document ? document->GetWindow() : nullptr;
    return own && own == window;
}

void CwDocument::SetCurFile(std::unique_ptr<CwFile> file)
{
    if (m_curFile.get() != file.get()) {
        // A failure to close the old file is reported and the change goes on.
        if (m_curFile && m_curFile->IsDataForkOpen() && m_curFile->TestExist() == 0)
            ErrCheck(kStopAlert, m_curFile->Close(), dynamic_cast<Document*>(this));
        m_curFile = std::move(file);
        // With the file gone, the parent type falls back to 1 if there is a stationery file, or 0.
        if (!m_curFile)
            m_parentType = m_stationeryFile ? 1 : 0;
    }
    if (m_curFile)
        SetName(m_curFile->GetName());
}

void CwDocument::SetCurFile(const CwFile& file)
{
    // The current file passed back in only refreshes the name; any other file is copied, so the
    // caller keeps its own.
    if (&file == m_curFile.get())
        SetName(m_curFile->GetName());
    else
        SetCurFile(std::make_unique<CwFile>(file));
}

void CwDocument::SetStationeryFile(std::unique_ptr<CwFile> file) { m_stationeryFile = std::move(file); }

void CwDocument::SetAutosaveFile(std::unique_ptr<CwFile> file) { m_autosaveFile = std::move(file); }

void CwDocument::DeleteAutosaveFile()
{
    if (!m_autosaveFile)
        return;
    // The file on disk is deleted before the object that refers to it is released.
    m_autosaveFile->DeleteFile();
    m_autosaveFile.reset();
}

int CwDocument::GetParentType() const
{
    // A stored non-zero type wins. Otherwise it is derived: 2 with a current file, 1 with only a
    // stationery file, 0 with neither.
    if (m_parentType != 0)
        return m_parentType;
    if (m_curFile)
        return 2;
    return m_stationeryFile ? 1 : 0;
}

void CwDocument::SetPrintRecord(std::unique_ptr<CwPrint> record) { m_printRecord = std::move(record); }

void CwDocument::AddToUndoArea(const qk::RectTemplate<long>& rect)
{
    // An empty area is replaced, not united, so its coordinates cannot stretch the result.
    m_undoArea = IsEmptyRect(m_undoArea) ? rect : UnionRect(m_undoArea, rect);
}

std::string CwDocument::SGetUserVisibleTitle(const CwDocument* document)
{
    const compat::Window* window = document ? document->GetWindow() : nullptr;
    return window ? window->Title() : std::string();
}

void CwDocument::SShowDocumentsWindow(const CwDocument* document)
{
    if (compat::Window* window = document ? document->GetWindow() : nullptr)
        window->Show();
}

void CwDocument::SHideDocumentsWindow(const CwDocument* document)
{
    if (compat::Window* window = document ? document->GetWindow() : nullptr)
        window->Hide();
}

int CwDocument::SCloseDocumentsWindow(const CwDocument* document)
{
    // The window is hidden, not destroyed, so pointers to it stay valid; the result is 0 even when
    // there is no window.
    if (compat::Window* window = document ? document->GetWindow() : nullptr)
        window->Hide();
    return 0;
}

void CwDocument::SMoveDocumentWindowToLocation(const CwDocument* document, std::int16_t h, std::int16_t v)
{
    if (compat::Window* window = document ? document->GetWindow() : nullptr)
        window->Move(h, v);
}

void CwDocument::SSetDocumentWindowsSize(const CwDocument* document, std::int16_t width, std::int16_t height)
{
    if (compat::Window* window = document ? document->GetWindow() : nullptr)
        window->Size(width, height);
}

void CwDocument::SelectWindow() const
{
    compat::Window* window = GetWindow();
    if (!window)
        return;
    // A missing port counts as kind 0, so a window without a port, or with an invisible one, is
    // not brought forward.
    const short kind = m_port ? m_port->GetKind() : 0;
    if (kind == 0 || kind == kInvisibleDocumentKind)
        return;
    compat::SelectWindow(window);
}

void CwDocument::PrepareCleanOffscreen(const qk::RectTemplate<long>& rect)
{
    if (!m_offscreenPort)
        return;
    // The colours are set before the erase, so that it fills with this document's background and
    // not with one left from earlier drawing.
    m_offscreenPort->SetBackColor(ZVColor(kColorMethodBackground));
    m_offscreenPort->SetForeColor(ZVColor(kColorMethodForeground));
    if (const auto* document = dynamic_cast<const Document*>(this)) {
        m_offscreenPort->SetDefaultBGColor(document->GetBackgroundColor());
        m_offscreenPort->SetDefaultFGColor(document->GetForegroundColor());
    }
    m_offscreenPort->EraseRect(rect);
}

void CwDocument::SetOffscreenClipRect(const qk::RectTemplate<long>& rect)
{
    if (m_offscreenPort)
        m_offscreenPort->SetClipRect(rect);
}

void CwDocument::ClipToAllOffscreen()
{
    if (m_offscreenPort)
        m_offscreenPort->ClipToAll();
}

qk::RectTemplate<long> CwDocument::GetOffscreenRect() const
{
    return m_offscreenPort ? m_offscreenPort->GetRect() : qk::RectTemplate<long>();
}

bool CwDocument::OffscreenValid()
{
    // A bottom other than 0 is the mark for an area still to be drawn, so such a map is not valid
    // for copying.
    if (!m_offscreenPort || m_offscreenChangedArea.bottom != 0)
        return false;
    // Remade for a moved or resized pane, the map is blank until drawn.
    return UpdateOffscreen(false) && m_offscreenChangedArea.bottom == 0;
}

bool CwDocument::UpdateOffscreen(bool allocate)
{
    // An empty wanted rectangle falls back on the last one used, so a pane briefly without size
    // does not cost the map its pixels.
    qk::RectTemplate<long> wanted = GetOffscreenMapRect();
    if (wanted.right - wanted.left == 0 || wanted.bottom - wanted.top == 0)
        wanted = m_offscreenMapRect;
    const auto same = [](const qk::RectTemplate<long>& a, const qk::RectTemplate<long>& b) {
        return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
    };
    // A map made while the window had no drawing context (outside its events) has no pixels and
    // takes no drawing: it is made again once the window can give it its layer.
    const auto* current = dynamic_cast<const CwOffscreenPort*>(m_offscreenPort);
    auto* window = dynamic_cast<CwPortMacCarbon*>(m_port);
    const bool blank = current != nullptr && !current->HasLayer() && window != nullptr && window->GetQuartzContext();
    bool result = false;
    // With allocate false an existing map is kept up to date, but none is created, and the result
    // is false when there is none.
    if (m_offscreenPort || allocate) {
        if (!m_offscreenPort || blank || !same(m_offscreenPort->GetRect(), wanted)) {
            CwPortBase* parent = m_port;
            CwPortBase* old = m_offscreenPort;
            // The new map is stored before the old one is deleted, so m_offscreenPort does not
            // point to a deleted port in between.
            m_offscreenPort = new CwOffscreenPort(parent, wanted);
            delete old;
            // A new map holds no drawing yet: all of it is to be drawn before it is copied.
            m_offscreenChangedArea = wanted;
        }
        m_offscreenMapRect = wanted;
        result = true;
    }
    // The default colours are copied on every call, even when the map is kept, so it follows later
    // changes in the window's port.
    if (m_port && m_offscreenPort) {
        m_offscreenPort->SetDefaultBGColor(m_port->GetDefaultBGColor());
        m_offscreenPort->SetDefaultFGColor(m_port->GetDefaultFGColor());
    }
    return result;
}

bool CwDocument::SetOffScreenPort()
{
    const bool made = UpdateOffscreen(true);
    // The clip is opened to the whole map, so a narrower one set earlier by SetOffscreenClipRect
    // does not cut the next drawing.
    if (made)
        ClipToAllOffscreen();
    return made;
}

void CwDocument::SetNameFromFile(const CwFile* file)
{
    if (!file) {
        // Setting the same name again is not idle: it rebuilds the window title from the current
        // modified state.
        SetName(m_name);
        return;
    }
    // The title is set from the name, so both follow the file.
    if (GetWindow())
        SetName(file->GetName());
}
