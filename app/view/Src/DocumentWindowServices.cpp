/*
 * Puts the document window functions behind the view service, so that code holding just
 * ZvServices::View() can reach them. Most calls go straight on to a free function or to the
 * document or page concerned, with small adaptations such as null checks or fixed arguments. A few
 * answer on the spot, because the question has one answer here. InstallDocumentWindowServices
 * makes the service known and must run before documents are created or closed, since those paths
 * call the view service themselves.
 */
#include "AppGlobals.h"
#include "AssignmentFlags.h"
#include "AttributedString.h"
#include "CwPict.h"
#include "Document.h"
#include "DocumentActivation.h"
#include "DocumentFiles.h"
#include "DocumentIdle.h"
#include "DocumentList.h"
#include "DocumentOpening.h"
#include "DocumentPaste.h"
#include "DocumentPrint.h"
#include "DocumentRulers.h"
#include "DocumentWindowDraw.h"
#include "DocumentWindowLife.h"
#include "DocumentWindowShell.h"
#include "DocumentZoom.h"
#include "DragTrackers.h"
#include "DrawTask.h"
#include "HoverCursor.h"
#include "OffpageObjects.h"
#include "Page.h"
#include "ViewServices.h"
#include "WindowUtilities.h"
#include "ZvShellService.h"
#include "ZvStatusStyleRecord.h"
#include "ZvViewService.h"

#include "compatHandles.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The bytes of a handle made for the conversion routines, which read handles.
compat::Handle HandleOf(const std::string& bytes)
{
    // The caller owns the handle and must dispose of it. It can be null when memory runs out, so
    // both uses below test it first. Empty input gives a handle of size 0 with nothing copied.
    compat::Handle handle = compat::NewHandle(bytes.size());
    if (handle && !bytes.empty())
        std::memcpy(*handle, bytes.data(), bytes.size());
    return handle;
}

// A caption of the text: the style records give its runs, else the RTF its text and runs when
// it reads to something.
void PastePlainOrStyledText(Page& page, const std::string& text, const std::string* styles, const std::string* rtf,
                            const qk::PointTemplate3D<double>& point)
{
    // The plain text is the starting point and remains whenever styles or RTF cannot be used, so a
    // failed conversion loses formatting but not the text.
    std::string caption = text;
    std::vector<CaptionStyleElement> runs;
    Document* document = page.GetDocument();
    // Style records win over RTF as soon as they are given: if they yield no runs, the text goes
    // in plain and the RTF is not tried. Without a document neither is converted, as the
    // conversion needs one.
    if (styles && document) {
        if (compat::Handle handle = HandleOf(*styles)) {
            // Converted while the handle is still alive; the runs are kept in their own vector and
            // the handle can go right after.
            runs = ScrpStyleToCaptionStyle(*document, ConvertToScrapTextStyle(handle));
            compat::DisposeHandle(handle);
        }
    } else if (rtf && document) {
        if (compat::Handle handle = HandleOf(*rtf)) {
            std::string read;
            std::vector<ScrapTextStyle> scrap;
            // Both a status of 0 and some text are required. An RTF that reads without error but
            // holds no text would otherwise replace the caption with nothing.
            if (RTFHandleToTextAndStyle(handle, read, scrap) == 0 && !read.empty()) {
                // Text and runs are replaced together, because the runs were read along with the
                // RTF's own text and need not fit the plain one.
                caption = read;
                runs = ScrpStyleToCaptionStyle(*document, scrap);
            }
            compat::DisposeHandle(handle);
        }
    }
    // No runs are passed as null rather than as an empty list.
    page.PasteText(caption, runs.empty() ? nullptr : &runs, point);
}

// The view service for real document windows. It keeps no state of its own. Where a member has the
// same name as the free function it calls, the leading :: is essential: without it the name would
// find the member itself, and the call would recurse or fail to compile.
class DocumentWindowView : public ZvViewService {
public:
    // The drawing pane is the area of the window that shows the page.
    qk::RectTemplate<long> GetDrawingPaneRect(const Document& document) override { return document.GetContentArea(); }
    void ActvtMyWindow(Document& document) override { ::ActvtMyWindow(document.GetWindow()); }
    void DeActvtMyWindow(Document& document) override { ::DeActvtMyWindow(document.GetWindow()); }
    // Only the address is looked up: a command may have closed and deleted its own document.
    bool DocumentExists(const Document& document) override
    {
        // The set holds non-const pointers, so the cast is needed for the lookup. The document is
        // not touched through it, and the reference may therefore belong to one already deleted.
        return gDocumentList.count(const_cast<Document*>(&document)) != 0;
    }
    // The application never zooms to track the window's size.
    bool WillFitToWindow(const Document&) override { return false; }
    void MaybeRepositionOffpageObjects(Document& document, const ZvSelection& selection, bool silent,
                                       bool noTranslate) override
    {
        ::MaybeRepositionOffpageObjects(document, selection, silent, noTranslate);
    }
    std::int16_t DoRevert(Document& document) override { return ::DoRevert(document); }
    bool CanPasteClipBoard(Document& document, bool textOnly) override
    {
        return ::CanPasteClipBoard(document, textOnly);
    }
    void EditTitle(Page& page, std::uint32_t command) override { page.EditTitle(command); }
    std::int16_t CheckValidPrinter() override { return ::CheckValidPrinter(); }
    // Service callers cannot choose the second argument; it is fixed at false.
    void MyPrReportError(std::int16_t code) override { ::MyPrReportError(code, false); }
    void DocWindow_Draw(Document& document) override
    {
        // A document may have no port, for example after its window could not be made. There is
        // then nothing to draw on, and the call does nothing.
        if (CwPortBase* port = document.GetPort())
            ::DocWindow_Draw(&document, *port);
    }
    // The port comes as a pointer and may be null, which draws nothing. The rectangle is passed on
    // as it is, null included: KillStructure calls this without one.
    void DrawXHair(Document& document, CwPortBase* port, const qk::RectTemplate<double>* rect) override
    {
        if (port)
            ::DrawXHair(document, *port, rect);
    }
    void DrawGuides(Document& document, CwPortBase* port) override
    {
        if (port)
            ::DrawGuides(document, *port);
    }
    void SetSelectedZoom(Document& document, double scale) override { ::SetSelectedZoom(document, scale); }
    std::int16_t NewDocWindow(Document** out, const qk::RectTemplate<short>* frame, short kind, int viewType,
                              std::uint32_t fileType) override
    {
        // This is the overload that takes the default settings. Settings of the caller's own need
        // the free function that accepts them.
        return ::NewDocWindow(out, frame, kind, viewType, fileType);
    }
    // The pointer is no longer valid after a completed close. Null is allowed and resets the guard
    // against closing the same document twice.
    std::int16_t CloseDocWindow(Document* document) override { return ::CloseDocWindow(document); }
    void CompleteDrawingPicture() override { ::CompleteDrawingPicture(); }
    short MaybeSaveCurDocument(Document* document, int alertId, unsigned long mode, bool close) override
    {
        // The service's unsigned long can be 64 bits wide, while the free function takes 32, so
        // the narrowing is written out.
        return ::MaybeSaveCurDocument(document, alertId, static_cast<std::uint32_t>(mode), close);
    }
    short CloseMyWindow(compat::Window* window) override { return ::CloseMyWindow(window); }
    short App_OpenDocument(Document** out, CwFile* file, int viewType, std::uint32_t type) override
    {
        return ::App_OpenDocument(out, file, viewType, type);
    }
    Document* FrontDocument() override { return WindowToDocument(FrontDocWindow()); }
    void HandleDocumentListChange() override { ::HandleDocumentListChange(); }
    bool SIsDocumentAssociatedWithWindow(const Document* document, const compat::Window* window) override
    {
        return CwDocument::SIsDocumentAssociatedWithWindow(document, window);
    }
    // The free function accepts null, but from here it gets the address of a reference and so
    // always a document.
    void KillStructure(Document& document) override { ::KillStructure(&document); }
    bool SetDocSetting(Document& document, const DocSettings& settings, const std::string& name, CwPrint* print,
                       int preference, const qk::RectTemplate<double>* margins) override
    {
        return ::SetDocSetting(document, settings, name, print, preference, margins);
    }
    void App_IdleTasks(bool flag) override { ::App_IdleTasks(flag); }
    void NeedToValidateObjects() override { ::NeedToValidateObjects(); }
    // An attachment rank number: in the colour (invert 1) or in the background colour, by the
    // text mode where the port cannot blend.
    void DrawRankIndicator(CwPortBase* port, int invert, const ZVColor& colour, const std::string& text,
                           const qk::PointTemplate3D<double>& origin) override
    {
        if (port == nullptr)
            return;
        // Any invert value but 1 draws in the background colour, which takes away a number drawn
        // earlier at the same origin.
        const ZVColor fore = invert == 1 ? colour : ZVColor(kColorMethodBackground);
        // A port that can blend needs no text mode, so this path leaves the mode alone and returns
        // early. The foreground colour stays changed on both paths; callers that need the old one
        // must set it again.
        if (port->CanAntiAlias()) {
            port->SetForeColor(fore);
            port->DrawText(text, origin, 0);
            return;
        }
        // The text mode belongs to the port and affects later text, so it is saved here and put
        // back after drawing.
        const DrawMode mode = port->GetTextMode();
        port->SetTextMode(invert == 1 ? 9 : 11);
        port->SetForeColor(fore);
        port->DrawText(text, origin, 0);
        port->SetTextMode(mode);
    }
    void OnIdle(Document& document, bool force) override { DocumentOnIdle(document, force); }
    std::int16_t PrintDocument(Document& document, bool sheet) override { return ::PrintDocument(document, sheet); }
    std::int16_t MyPrValidate(Document& document, bool always) override { return ::MyPrValidate(document, always); }
    std::int16_t DoPrint(Document& document) override { return ::DoPrint(document); }
    std::int16_t PrintDocumentContentsToPSSink(Document& document, PostScriptSink* sink, int column, int row) override
    {
        return ::PrintDocumentContentsToPSSink(document, sink, column, row);
    }
    // Pictures are recorded at the screen scale whatever was asked.
    bool CalculateNewScale(double, double& scale) override
    {
        // The first argument, the scale asked for, is unnamed because it has no effect. The result
        // is always true, so callers always take the value written here.
        scale = kScreenScale;
        return true;
    }
    std::unique_ptr<CwPict> CreatePicture(CwPortBase*, const qk::RectTemplate<long>&, double,
                                          const qk::RectTemplate<double>&, bool, bool) override
    {
        // Hands back a new, empty picture that the caller owns. The port, rectangles, scale and
        // flags are unnamed, as none of them changes the result.
        return std::make_unique<CwPict>();
    }
    void UpdateObjectHit(Document& document, ZVObject* object, bool shift, bool option) override
    {
        ::UpdateObjectHit(document, object, shift, option);
    }
    void DrawObjectAssignmentFlag(Document&, const ObjectHighlighterBase& highlighter, ZVObject* object,
                                  bool erase) override
    {
        ::DrawObjectAssignmentFlag(highlighter, object, erase);
    }
    void DocWindow_AdjustCursor(Document& document, const qk::PointTemplate3D<short>& point, bool shift, bool option,
                                bool command, bool shift2) override
    {
        ::DocWindow_AdjustCursor(document, point, shift, option, command, shift2);
    }
    // Can be null, since an offscreen document has a port but no window.
    compat::Window* DocumentWindow(Document& document) override { return document.GetWindow(); }
    void DoDragDrop(Page& page, int kind, const qk::PointTemplate3D<long>& press, bool copy) override
    {
        ::DoDragDrop(page, kind, press, copy);
    }
    void SSetupDocumentsMaxZoomSize(Document& document) override { SetupDocumentWindowMaxZoomSize(document); }
    // The info record goes both ways: the size and place actually chosen are written back into it.
    void SetDocumentSize(Document& document, WindowInfo& info) override { ::SetDocumentSize(&document, info); }
    qk::RectTemplate<short> SCalculateDocumentWindowsStandardRectangle(Document& document) override
    {
        // Reads the state stored in the window, which Doc_SetStandardState sets, and computes
        // nothing afresh. Without a window all four sides are 0, so callers should be ready for an
        // empty rectangle.
        const compat::Window* window = document.GetWindow();
        if (!window)
            return {};
        const compat::Rect r = window->StandardState();
        return {r.top, r.left, r.bottom, r.right};
    }
    void SMoveDocumentWindowToLocation(Document& document, std::int16_t h, std::int16_t v) override
    {
        CwDocument::SMoveDocumentWindowToLocation(&document, h, v);
    }
    // Without a size the document is asked to settle its own. The overload below takes one from
    // the caller, as the placing code does after resizing a window.
    void SetMySize(Document& document) override { document.SetMySize(); }
    void SetMySize(Document& document, long width, long height) override { document.SetMySize(width, height); }
    void CheckDataChange(Document& document, bool force) override { document.CheckDataChange(force); }
    // Outside in-place embedding the notification has no receiver on this platform.
    void NotifyDataChangedWhenIdle(Document&) override { }
    void UpdateErrorsDisplayed(Document& document, CwPortBase& port) override
    {
        ::UpdateErrorsDisplayed(document, port);
    }
    void DrawContents(Document& document, CwPortBase& port) override { ::DrawContents(document, port); }
    int AtomTypeToTEJust(int atomType) override { return ::AtomTypeToTEJust(atomType); }
    void LassoNewObjects(Document& document) override { document.LassoNewObjects(); }
    void LassoAllObjects(Page& page) override { page.LassoAllObjects(); }
    qk::PointTemplate3D<double> GetDropPoint(Page& page) override { return page.GetDropPoint(); }
    void PasteClipBoard(Page& page, int preference, const qk::PointTemplate3D<double>* point) override
    {
        ::PasteClipBoard(page, preference, point);
    }
    void PasteText(Page& page, const std::string& text, const std::string* styles, const std::string* rtf,
                   const qk::PointTemplate3D<double>& point) override
    {
        // The helper has a different name and sits in the unnamed namespace, so no :: is needed
        // here.
        PastePlainOrStyledText(page, text, styles, rtf, point);
    }
};

}  // namespace

// Connects this layer at start-up. NewDocWindow, CloseDocWindow and KillStructure all go through
// the view service, so this has to come before the first document.
void InstallDocumentWindowServices()
{
    // The service is handed over in a shared pointer, so it lives on after this function returns.
    ZvServices::View().Install(std::make_shared<DocumentWindowView>());
    RegisterZoomCommands();
    RegisterPrintCommands();
    RegisterSpecificStyleCommands();
    InstallOpenDocumentsSource();
}
