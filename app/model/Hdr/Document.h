#pragma once
// One open drawing: its pages (owned), its drawing settings and page layout, its page rectangle,
// scroll bars and scrolling, and the state that the drawing objects read and write (new objects,
// the object under the mouse, the hot-key object, the view-only flag, the pixel area to redraw).
// The members that other subsystems provide are virtual: their base reaches the subsystem's
// service slot, and the test bed's TestDocument records them instead.

#include "CwDocument.h"
#include "CwScrollbar.h"
#include "GraphicPrimitive.h"
#include "ZVColor.h"
#include "ZVObject.h"
#include "ZVVariant.h"

#include "ZVXDatumID.h"
#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CwOverlayDrawer;
class CwPict;
class CwPrint;
struct DocSettings;
class ObjectHighlighterBase;
class Page;
class PostScriptSink;
class SequenceHandler;
class UndoCommand;
class ZvSelection;
class ZvAllObjects;
class ZvLassoedOnly;
class ZvStatusStyle;

// The value every absent draw setting reads as.
extern const ZVVariant sZVVariantDummy;

// Setting ids of the page layout and the document's own fields.
inline constexpr ZVXDatumID kDocSetting_Comment = ZVXDatumID(9);
inline constexpr ZVXDatumID kDocSetting_WidthPages = ZVXDatumID(2063);
inline constexpr ZVXDatumID kDocSetting_HeightPages = ZVXDatumID(2064);
inline constexpr ZVXDatumID kDocSetting_DrawingSpace = ZVXDatumID(2065);
inline constexpr ZVXDatumID kDocSetting_Width = ZVXDatumID(2066);
inline constexpr ZVXDatumID kDocSetting_Height = ZVXDatumID(2067);
inline constexpr ZVXDatumID kDocSetting_PageOverlap = ZVXDatumID(2068);
inline constexpr ZVXDatumID kDocSetting_Header = ZVXDatumID(2069);
inline constexpr ZVXDatumID kDocSetting_HeaderPosition = ZVXDatumID(2070);
inline constexpr ZVXDatumID kDocSetting_Footer = ZVXDatumID(2071);
inline constexpr ZVXDatumID kDocSetting_FooterPosition = ZVXDatumID(2072);
inline constexpr ZVXDatumID kDocSetting_PrintTrimMarks = ZVXDatumID(2073);

// Window layout in pixels.
inline constexpr long kScrollBarThickness = 15;
inline constexpr long kRulerThickness = 16;
inline constexpr long kMinScrollValue = -10;
inline constexpr long kScrollArrowStep = 10;
// Pages across and down are 16-bit counts that later divide: they stay within 1..32767.
inline constexpr int kMaxPageCount = 32767;

class Document;
// Closes a scratch document: its objects are killed, then it is deleted.
struct TemporaryDocumentCloser {
    void operator()(Document* document) const;
};
using TemporaryDocument = std::unique_ptr<Document, TemporaryDocumentCloser>;

class Document : public CwDocument, public CwScrollbarClient {
public:
    // One page, the page layout defaults, the new-document settings and margins, no file; the
    // document is not yet in gDocumentList.
    explicit Document(int viewType = kDocViewNormal);
    // Deletes the autosave file from disk and the pages (each the main page while it dies).
    ~Document() override;

    // A hidden scratch document (no window, not in the document list) with the model's settings
    // (the new-document settings without a model), for structures built only to be read or
    // written.
    static TemporaryDocument CreateTemporaryDocument(const Document* model);

    // True when no document is open, or none has a port of a user window kind (not 12, 16, 0).
    static bool SAreUserDocumentsClosed();

    // ---- pages ----

    // The top-level pages in order.
    const std::vector<Page*>& GetTopLevelPages() const { return m_pages; }
    // Every top-level page, each followed by the cell pages of its tables in order.
    std::vector<Page*> GetPages() const;
    // The document takes the page over and lists it.
    Page* AddPage(std::unique_ptr<Page> page);
    // The top-level page at the main page index, or null.
    Page* GetMainPage() const;
    // The main page's objects meeting the area (all of them for an area of zeros) as EPS; in the
    // custom installation cut at the page's splitters, one numbered file per part.
    std::int16_t SaveEPSF(CwFile* file, std::uint32_t type, const qk::RectTemplate<double>& area);
    int GetMainPageIndex() const { return m_mainPageIndex; }
    // Template documents show one of their pages at a time.
    void SetMainPageIndex(int index) { m_mainPageIndex = index; }
    // Template rows and columns come and go as whole pages: the document owns what is listed,
    // and a page taken out of the list belongs to whoever took it.
    void SetTopLevelPages(std::vector<Page*> pages) { m_pages = std::move(pages); }
    // The main page's selections that take in the pages of its tables: all its objects and the
    // lassoed ones. Null without a main page.
    ZvAllObjects* AllObjects() const;
    ZvLassoedOnly* LassoedOnly() const;
    // The main page's first (true) or second status-style record.
    ZvStatusStyle& StatusStyle(bool first) const;
    // Some page has a caption being edited with its editor.
    bool IsEditingTitle() const;
    bool EmptyDocument() const;
    int TotalObjectsInAllTopLevelPages() const;

    // ---- ids ----

    // The largest Page::MaxID of the pages, 0 without pages.
    std::int32_t MaxID() const;
    // The asked id when it is not -1 and no page holds an object with it; otherwise MaxID + 1.
    std::int32_t ChooseID(std::int32_t askedID) const;

    // ---- settings ----

    // The document's value of a drawing setting, or sZVVariantDummy.
    const ZVVariant& GetDrawSetting(ZVXDatumID id) const;
    // The map's value, else a non-drawing setting's field, else an empty value.
    ZVVariant GetSetting(ZVXDatumID id) const;
    // Stores a drawing setting so that existing objects keep their look: each object without a
    // value of its own takes the old one.
    void SetDrawSetting(ZVXDatumID id, const ZVVariant& value);
    // Stores a non-drawing setting into its field; false for any other id.
    bool SetNonDrawSetting(ZVXDatumID id, const ZVVariant& value);
    // For writing: the values looked up so far are forgotten, as the map may lose them.
    std::map<ZVXDatumID, ZVVariant>& Settings()
    {
        m_foundSettings.fill({});
        return m_settings;
    }
    const std::map<ZVXDatumID, ZVVariant>& Settings() const { return m_settings; }
    // The colours of the settings "color" and "bgcolor".
    ZVColor GetForegroundColor() const;
    ZVColor GetBackgroundColor() const;
    // Change the setting and the ports' default colours; an equal colour changes nothing.
    void SetForegroundColor(const ZVColor& color);
    void SetBackgroundColor(const ZVColor& color);
    // The colour palette of the document's own colours.
    std::vector<ZVColor>& DocumentColors() { return m_documentColors; }
    // The default label of a chemical property, or an empty value.
    static ZVVariant SGetDefaultLabelForProperty(ZVXDatumID id);

    // ---- page layout ----

    int GetPagesAcross() const { return m_pagesAcross; }
    int GetPagesDown() const { return m_pagesDown; }
    // Clamped to 1..32767.
    void SetPagesAcross(int count);
    void SetPagesDown(int count);
    double GetPosterWidth() const { return m_posterWidth; }
    double GetPosterHeight() const { return m_posterHeight; }
    double GetPageOverlap() const { return m_pageOverlap; }
    // True when the drawing space is pages, false for one poster.
    bool IsPages() const { return m_pagesFlag; }
    bool GetPrintTrimMarks() const { return m_printTrimMarks; }
    double GetHeaderPosition() const { return m_headerPosition; }
    double GetFooterPosition() const { return m_footerPosition; }
    const std::string& GetHeader() const { return m_header; }
    const std::string& GetFooter() const { return m_footer; }
    bool ShowRulers() const { return m_showRulers; }
    void SetShowRulers(bool show) { m_showRulers = show; }
    bool ShowXHair() const { return m_showXHair; }
    void SetShowXHair(bool show) { m_showXHair = show; }
    // The cross-hair point in document units.
    const qk::PointTemplate3D<double>& GetXHairPoint() const { return m_xHairPoint; }
    void SetXHairPoint(const qk::PointTemplate3D<double>& point) { m_xHairPoint = point; }
    // The mouse marks last shown on the rulers (pixels, -1 for none): 0 x, 1 y.
    int GetRulerTick(int axis) const { return m_rulerTicks[axis]; }
    void SetRulerTick(int axis, int value) { m_rulerTicks[axis] = value; }
    // The box last shown on the rulers (top, left, bottom, right; -1 for none).
    int GetRulerBox(int side) const { return m_rulerBox[side]; }
    void SetRulerBox(int side, int value) { m_rulerBox[side] = value; }
    // The zoom percent shown for the document ("150%").
    const std::string& GetZoomText() const { return m_zoomText; }
    void SetZoomText(const std::string& text) { m_zoomText = text; }
    // The chemical-warning marks last shown and the active-sequence highlight.
    std::vector<GraphicPrimitive>& DisplayedErrors() { return m_displayedErrors; }
    std::vector<GraphicPrimitive>& SequenceHighlight() { return m_sequenceHighlight; }
    const std::vector<GraphicPrimitive>& SequenceHighlight() const { return m_sequenceHighlight; }
    // The overlay windows that show the mouse marks over the top (0) and left (1) ruler; none
    // unless the window layer attaches them.
    const std::shared_ptr<CwOverlayDrawer>& GetRulerOverlay(int which) const { return m_rulerOverlays[which]; }
    void SetRulerOverlay(int which, std::shared_ptr<CwOverlayDrawer> drawer)
    {
        m_rulerOverlays[which] = std::move(drawer);
    }
    const std::shared_ptr<ICwScrollbar>& GetTemplateScrollBar() const { return m_templateBar; }
    void SetTemplateScrollBar(std::shared_ptr<ICwScrollbar> bar) { m_templateBar = std::move(bar); }
    std::int16_t GetTemplatePaneHeight() const { return m_templatePaneHeight; }
    void SetTemplatePaneHeight(std::int16_t height) { m_templatePaneHeight = height; }
    bool IsTemplate() const { return m_templatePaneHeight != 0; }
    std::int16_t GetTemplateRows() const { return m_templateRows; }
    std::int16_t GetTemplateColumns() const { return m_templateColumns; }
    std::int16_t GetTemplateCellWidth() const { return m_templateCellWidth; }
    std::int16_t GetTemplateCellHeight() const { return m_templateCellHeight; }
    void SetTemplateGrid(std::int16_t rows, std::int16_t columns, std::int16_t cellWidth, std::int16_t cellHeight)
    {
        m_templateRows = rows;
        m_templateColumns = columns;
        m_templateCellWidth = cellWidth;
        m_templateCellHeight = cellHeight;
    }
    // The picture of the whole template grid (none until it is drawn).
    const std::shared_ptr<CwPict>& GetTemplatePicture() const { return m_templatePicture; }
    void SetTemplatePicture(std::shared_ptr<CwPict> picture) { m_templatePicture = std::move(picture); }

    // ---- page rectangle, fitting and scale ----

    const qk::RectTemplate<double>& GetPageRect() const { return m_pageRect; }
    // Stores the rectangle, passes it to the main page and resizes the document.
    void SetPageRect(const qk::RectTemplate<double>& rect);
    // Stores the rectangle alone (while it is being computed).
    void SetPageRectOnly(const qk::RectTemplate<double>& rect);
    // Extends the page layout so that the point lies on it, as one undo step.
    void ExpandToFit(const qk::PointTemplate3D<double>& point);
    // Adds pages across and down so that the point lies on them; true when a count grew.
    bool AddPagesToFit(const qk::PointTemplate3D<double>& point);
    // The printer scale from the print record's scale factor; 1 without one or for 0.
    double GetPrinterScale();
    // Printer units to pixels and back through the main page's scale and the printer scale.
    int PrintToCurHCoord(double x) const;
    int PrintToCurVCoord(double y) const;
    int PrintToCurDistance(double d) const;
    double CurToPrintDistance(long n) const;
    qk::RectTemplate<long> PrintToCurRect(const qk::RectTemplate<double>& r) const;
    qk::RectTemplate<double> CurToPrintRect(const qk::RectTemplate<long>& r) const;

    // ---- window size and scrolling ----

    // Recomputes page rectangle, standard size and controls after a page layout change; 0.
    std::int16_t InstallPageSetup();
    // The area of the port that shows the page.
    qk::RectTemplate<long> GetContentArea() const;
    // Lays out the window for a size: scroll bar ranges, values and positions.
    void SetMySize(long width, long height);
    // The same with the port's size.
    virtual void SetMySize();
    void SetControls();
    // Moves the main page's origin by pixel deltas; a null delta takes that axis from its bar.
    void DoScrolling(CwPortBase*& port, const long* dx, const long* dy);
    void DoScroll(CwPortBase*& port, ICwScrollbar* bar, long delta);
    void HandleScrollbarUpArrow(CwPortBase*& port, ICwScrollbar* bar) override;
    void HandleScrollbarDownArrow(CwPortBase*& port, ICwScrollbar* bar) override;
    void HandleScrollbarPageUp(CwPortBase*& port, ICwScrollbar* bar) override;
    void HandleScrollbarPageDown(CwPortBase*& port, ICwScrollbar* bar) override;
    void HandleScrollbarThumbScroll(CwPortBase*& port, ICwScrollbar* bar) override;
    // Makes the two window scroll bars once.
    void NewCtls();
    // Shows the bars, or hides them while the application is in the background.
    void SetScrollBarsVisibility();
    // Shows or hides both bars; with the application active, lays the window out again when
    // they were not both showing.
    void SetMyControlsVisibility(bool show);
    // Stores the flag; a change deselects everything, ends caption editing and redraws the
    // offscreen map.
    void SetViewOnly(bool viewOnly) override;
    const std::shared_ptr<ICwScrollbar>& GetHScrollBar() const { return m_hBar; }
    const std::shared_ptr<ICwScrollbar>& GetVScrollBar() const { return m_vBar; }
    void SetScrollBars(std::shared_ptr<ICwScrollbar> horizontal, std::shared_ptr<ICwScrollbar> vertical);
    // The offscreen changed area becomes the page rectangle in pixels.
    void OffscreenInvalidate();
    // The whole page in pixels while the image holds the whole document, else the drawing pane.
    qk::RectTemplate<long> GetOffscreenMapRect() const override;
    bool AllocateOffscreenMap() { return UpdateOffscreen(true); }
    bool IsWholePageOffscreen() const { return m_wholePageOffscreen; }
    void SetWholePageOffscreen(bool on) { m_wholePageOffscreen = on; }

    // ---- data change ----

    std::map<long, std::function<void(Document*)>>& DataChangeCallbacks() { return m_dataChangeCallbacks; }
    // OnDataChange when the content changed since the last notification, or when forced.
    void CheckDataChange(bool force);
    void OnDataChange();
    void ClearDataChangedEvent();

    // ---- what the objects read and write ----

    ZVObjectSet<ZVObject*>& NewObjects() { return m_newObjects; }
    // Whoever keeps pointers to objects of the document's pages for a while (a read keeps maps of
    // what it made) hears of each object as it is destroyed; the object is past use by then, so
    // only its address may be compared.
    class DestructionWatch {
    public:
        virtual void ObjectDestroyed(const ZVObject* object) = 0;

    protected:
        ~DestructionWatch() = default;
    };
    void AddDestructionWatch(DestructionWatch* watch) { m_destructionWatches.push_back(watch); }
    void RemoveDestructionWatch(DestructionWatch* watch);
    void NoteObjectDestroyed(const ZVObject* object) const;
    ZVObject* GetObjectHit() const { return m_objectHit; }
    int GetObjectHitSubIndex() const { return m_objectHitSubIndex; }
    // The object under the mouse and its sub-object (null and -1 for none).
    void SetObjectHit(ZVObject* object, int subIndex);
    ZVObject* GetHotKeyObject() const { return m_hotKeyObject; }
    void SetHotKeyObject(ZVObject* object) { m_hotKeyObject = object; }
    // Where the mouse last was over the hot-key object (document units).
    const qk::PointTemplate3D<double>& GetHotKeyLastPoint() const { return m_hotKeyLastPoint; }
    void SetHotKeyLastPoint(const qk::PointTemplate3D<double>& point) { m_hotKeyLastPoint = point; }
    SequenceHandler* GetSequenceHandler() const { return m_sequenceHandler.get(); }
    // The document takes the handler over.
    void SetSequenceHandler(std::unique_ptr<SequenceHandler> handler);
    // The pending window-update area in pixels: the union of everything validated since the
    // last redraw, starting empty.
    const qk::RectTemplate<long>& GetPendingRedrawRect() const { return m_pendingRedraw; }
    void AddToPendingRedraw(const qk::RectTemplate<long>& rect);
    void ClearPendingRedraw() { m_pendingRedraw = {}; }
    // Also gives the port the document's default colours.
    void SetPort(CwPortBase* port) override;
    // Marks the document modified and drops the main page's document-level selection caches.
    void SetModified() override;

    // ---- members that other subsystems provide ----

    // Appends a step to the open undo record; nothing while recording is suspended (a step that
    // is not taken is freed).
    virtual void UndoByObject(std::unique_ptr<UndoCommand> step);
    // Records an object as new.
    virtual void AddNewObject(ZVObject* object);
    // Clears the lasso of the page the document's lasso lies on.
    virtual void NothingLassoed();
    // The objects become the lasso (the lasso tool is chosen for a non-empty set); with
    // clearFirst the old lasso goes first. Nothing when the lasso already holds exactly these.
    void LassoObjectsInSet(const ZVObjectSet<ZVObject*>& objects, bool clearFirst);
    // The new objects become the lasso; the new-object set stays as it was (clearing the lasso
    // would otherwise refill it with the old lasso).
    void LassoNewObjects();
    // Empties the undo stack, deletes every object of every page without undo, closes the file
    // and redraws.
    virtual void KillStructure();
    // Saves in place or through the save panel (the shell's save road); 0, -128 or an error.
    std::int16_t SaveCurrent(bool closeWhenDone, bool autosave, std::uint32_t command);
    // The visible drawing pane of the window, in window pixels.
    virtual qk::RectTemplate<long> GetDrawingPaneRect() const;
    // Draws, or with erase erases, the flag that links a hovered object to what is assigned to it.
    virtual void DrawObjectAssignmentFlag(const ObjectHighlighterBase& highlighter, ZVObject* object, bool erase);
    // UndoResetter: the latest undo step is taken off its stack so that what is recorded meanwhile
    // joins it, and put back at the end.
    virtual void BeginUndoReset();
    virtual void EndUndoReset();
    // Records the document's settings for undo, so that the next page layout change is one step.
    virtual void SaveSettingsForUndo();
    // The same for a change of the page's size, count or orientation alone, which redraws no object.
    virtual void SavePageLayoutForUndo();
    // Offers read settings to the document as the paste preference says; true when the document
    // took them over or already had them (the view's).
    virtual bool SetDocSetting(const DocSettings& settings, const std::string& name, CwPrint* print, int preference,
                               const qk::RectTemplate<double>* rect);
    // The document's idle turn: deferred chemistry and autosave (the view's).
    virtual void OnIdle(bool force);
    // Printing (the view's): the print road with its dialog, the check of the printer and page
    // setup, the print job, and one sheet (column, row from 0) drawn through a sink.
    virtual std::int16_t MyPrValidate(bool always);
    virtual std::int16_t PrintDocumentContentsToPSSink(PostScriptSink* sink, int column, int row);
    virtual std::int16_t PrintDocument(bool sheetAllowed);
    std::int16_t DoPrint();
    // Applies a settings record to the selection's objects and (forDocument) to the document:
    // page setup, settings and colours; colourMap recolours objects of a key's colour; the face
    // masks keep those bits of labels and captions. The record's print record moves into the
    // document. A status (the print record's validation).
    std::int16_t ApplyParams(const ZvSelection& selection, DocSettings* record, std::map<ZVColor, ZVColor> colourMap,
                             bool forObjects, bool forDocument, std::uint8_t labelFaceKeep,
                             std::uint8_t captionFaceKeep);

    // ---- the undo core (DocumentUndo.cpp) ----

    void StartNewUndo() override;
    std::unique_ptr<SavedUndoRecord> NewSavedUndoHandle() override;
    void InstallSavedUndo(std::unique_ptr<SavedUndoRecord> record) override;
    // The Undo and Redo commands; 0.
    std::int16_t PerformUndo();
    std::int16_t PerformRedo();
    // Files a step in the open record (opening one when none is open); nothing while recording is
    // suspended, and a step not taken stays with the caller.
    void AddUndoStep(std::unique_ptr<UndoCommand>& step);
    // The two halves of an UndoResetter: the newest record (redo first) is reopened so that what
    // is recorded meanwhile joins it, and is put back on its stack at the end.
    void ReopenLatestUndo();
    void CloseReopenedUndo();
    // Which template a template document shows (0 for other documents).
    std::int32_t GetActiveTemplateIndex() const { return m_activeTemplateIndex; }
    void SetActiveTemplateIndex(std::int32_t index) { m_activeTemplateIndex = index; }

protected:
    // For test doubles: the fields at their defaults but no page, no settings and no sequence
    // handler, and no service reached.
    struct Bare { };
    explicit Document(Bare);

private:
    void InitFromDefaults();
    void DrawMyControls();
    void InvalidateBelowTemplatePane(CwPortBase* port) const;

    std::map<long, std::function<void(Document*)>> m_dataChangeCallbacks;
    std::vector<DestructionWatch*> m_destructionWatches;
    double m_notificationTime;
    qk::RectTemplate<double> m_pageRect;
    qk::PointTemplate3D<double> m_xHairPoint;
    bool m_showXHair = false;
    bool m_showRulers = false;
    std::int16_t m_pagesDown = 1;
    std::int16_t m_pagesAcross = 1;
    double m_posterHeight = 14400;
    double m_posterWidth = 10800;
    double m_pageOverlap = 0;
    bool m_pagesFlag = true;
    bool m_printTrimMarks = true;
    double m_headerPosition = 720;
    std::string m_header;
    double m_footerPosition = 720;
    std::string m_footer;
    std::shared_ptr<ICwScrollbar> m_hBar;
    std::shared_ptr<ICwScrollbar> m_vBar;
    std::vector<Page*> m_pages;
    std::shared_ptr<ICwScrollbar> m_templateBar;
    bool m_wholePageOffscreen = false;
    std::map<ZVXDatumID, ZVVariant> m_settings;
    // The values of the settings looked up so far, by the low bits of their ids: every object
    // asks for its settings each time it is laid out, and a search of the map each time was a
    // twentieth of opening a file of many structures. A map node stays where it is until the map
    // loses it; whatever can make it lose one empties this first.
    struct FoundSetting {
        ZVXDatumID id{};
        const ZVVariant* value = nullptr;
    };
    mutable std::array<FoundSetting, 64> m_foundSettings{};
    std::vector<ZVColor> m_documentColors;
    std::int16_t m_templatePaneHeight = 0;
    std::int16_t m_templateRows = 0;
    std::int16_t m_templateColumns = 0;
    std::int16_t m_templateCellWidth = 0;
    std::shared_ptr<CwPict> m_templatePicture;
    std::int16_t m_templateCellHeight = 0;
    int m_rulerTicks[2] = {-1, -1};
    int m_rulerBox[4] = {-1, -1, -1, -1};
    ZVObjectSet<ZVObject*> m_newObjects;
    ZVObject* m_objectHit = nullptr;
    int m_objectHitSubIndex = -1;
    int m_mainPageIndex = 0;
    std::unique_ptr<SequenceHandler> m_sequenceHandler;
    ZVObject* m_hotKeyObject = nullptr;
    qk::PointTemplate3D<double> m_hotKeyLastPoint;
    std::string m_zoomText;
    qk::RectTemplate<long> m_pendingRedraw;
    std::vector<GraphicPrimitive> m_displayedErrors;
    std::vector<GraphicPrimitive> m_sequenceHighlight;
    std::shared_ptr<CwOverlayDrawer> m_rulerOverlays[2];
    std::int32_t m_activeTemplateIndex = 0;
};
