#pragma once
// One open drawing: its pages (owned), its drawing settings, its page rectangle and the state
// that the drawing objects read and write (new objects, the object under the mouse, the hot-key
// object, the view-only flag, the pixel area to redraw). The members that other subsystems
// provide are virtual: their base reaches the subsystem's service slot, and the test bed's
// TestDocument records them instead.

#include "CwDocument.h"
#include "ZVColor.h"
#include "ZVObject.h"
#include "ZVVariant.h"

#include "ZVXDatumID.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class CwPortBase;
class CwWindow;
class ObjectHighlighterBase;
class Page;
class SequenceHandler;
class UndoCommand;
class ZvAllObjects;
class ZvLassoedOnly;

class Document : public CwDocument {
public:
    Document();
    ~Document() override;

    // ---- pages ----

    const std::vector<Page*>& GetPages() const { return m_pages; }
    // The document takes the page over and lists it.
    Page* AddPage(std::unique_ptr<Page> page);
    // The current top-level page (the first one), or null.
    Page* GetMainPage() const { return m_pages.empty() ? nullptr : m_pages.front(); }
    // The main page's selections that take in the pages of its tables: all its objects and the
    // lassoed ones. Null without a main page.
    ZvAllObjects* AllObjects() const;
    ZvLassoedOnly* LassoedOnly() const;

    // ---- ids ----

    // The largest Page::MaxID of the pages, 0 without pages.
    std::int32_t MaxID() const;
    // The asked id when it is not -1 and no page holds an object with it; otherwise MaxID + 1.
    std::int32_t ChooseID(std::int32_t askedID) const;

    // ---- page rectangle and settings ----

    const qk::RectTemplate<double>& GetPageRect() const { return m_pageRect; }
    // Stores the rectangle, passes it to the main page and resizes the document.
    void SetPageRect(const qk::RectTemplate<double>& rect);
    // The document's value of a drawing setting, or an empty value.
    const ZVVariant& GetDrawSetting(ZVXDatumID id) const;
    std::map<ZVXDatumID, ZVVariant>& Settings() { return m_settings; }
    // The colours of the settings "color" and "bgcolor".
    ZVColor GetForegroundColor() const;
    ZVColor GetBackgroundColor() const;

    // ---- what the objects read and write ----

    ZVObjectSet<ZVObject*>& NewObjects() { return m_newObjects; }
    ZVObject* GetObjectHit() const { return m_objectHit; }
    int GetObjectHitSubIndex() const { return m_objectHitSubIndex; }
    // The object under the mouse and its sub-object (null and -1 for none).
    void SetObjectHit(ZVObject* object, int subIndex);
    ZVObject* GetHotKeyObject() const { return m_hotKeyObject; }
    void SetHotKeyObject(ZVObject* object) { m_hotKeyObject = object; }
    SequenceHandler* GetSequenceHandler() const { return m_sequenceHandler; }
    void SetSequenceHandler(SequenceHandler* handler) { m_sequenceHandler = handler; }
    bool IsViewOnly() const { return m_viewOnly; }
    void SetViewOnly(bool viewOnly) { m_viewOnly = viewOnly; }
    // The pending window-update area in pixels: the union of everything validated since the
    // last redraw, starting empty.
    const qk::RectTemplate<long>& GetPendingRedrawRect() const { return m_pendingRedraw; }
    void AddToPendingRedraw(const qk::RectTemplate<long>& rect);
    void ClearPendingRedraw() { m_pendingRedraw = {}; }
    // The drawing port and window; none without a window.
    CwPortBase* GetPort() const { return m_port; }
    void SetPort(CwPortBase* port) { m_port = port; }
    CwWindow* GetWindow() const { return m_window; }
    void SetWindow(CwWindow* window) { m_window = window; }

    // ---- members that other subsystems provide ----

    // Appends a step to the open undo record; nothing while recording is suspended (a step that
    // is not taken is freed).
    virtual void UndoByObject(std::unique_ptr<UndoCommand> step);
    // Marks the document as changed since it was last saved.
    virtual void SetModified();
    // Records an object as new.
    virtual void AddNewObject(ZVObject* object);
    // Resizes the document and its window after the page rectangle changed.
    virtual void SetMySize();
    // Clears the lasso of the page the document's lasso lies on.
    virtual void NothingLassoed();
    // Empties the undo stack, deletes every object of every page without undo, closes the file
    // and redraws.
    virtual void KillStructure();
    // The visible drawing pane of the window, in window pixels.
    virtual qk::RectTemplate<long> GetDrawingPaneRect() const;
    // Draws, or with erase erases, the flag that links a hovered object to what is assigned to it.
    virtual void DrawObjectAssignmentFlag(const ObjectHighlighterBase& highlighter, ZVObject* object, bool erase);
    // UndoResetter: the latest undo step is taken off its stack so that what is recorded meanwhile
    // joins it, and put back at the end.
    virtual void BeginUndoReset();
    virtual void EndUndoReset();

private:
    std::vector<Page*> m_pages;
    qk::RectTemplate<double> m_pageRect;
    std::map<ZVXDatumID, ZVVariant> m_settings;
    ZVObjectSet<ZVObject*> m_newObjects;
    ZVObject* m_objectHit = nullptr;
    int m_objectHitSubIndex = -1;
    ZVObject* m_hotKeyObject = nullptr;
    SequenceHandler* m_sequenceHandler = nullptr;
    bool m_viewOnly = false;
    qk::RectTemplate<long> m_pendingRedraw;
    CwPortBase* m_port = nullptr;
    CwWindow* m_window = nullptr;
};
