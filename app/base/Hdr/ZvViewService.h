#pragma once
// Document window and view: validation of the page objects at idle time, the document's size,
// its drawing pane, the clearing of a whole document, the front document, the idle pass and the
// document window's cursor.

#include "ZvServices.h"

#include "ZVColor.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

class Page;

class ZvSelection;

class CwFile;
class CwPict;
class CwPortBase;
class CwPrint;
class Document;
class Page;
struct DocSettings;
struct WindowInfo;
class ObjectHighlighterBase;
class PostScriptSink;
class ZVObject;
namespace compat {
class Window;
}

class ZvViewService {
public:
    static constexpr const char* kName = "document window and view";
    virtual ~ZvViewService() = default;

    // DrawRankIndicator: a rank number at the origin (document units) in the port's font, in the
    // colour (invert 1) or the background colour (invert 0).
    virtual void DrawRankIndicator(CwPortBase*, int, const ZVColor&, const std::string&,
                                   const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "DrawRankIndicator");
    }
    // The next idle pass validates the objects of the pages.
    virtual void NeedToValidateObjects() { throw MissingService(kName, "NeedToValidateObjects"); }
    // Document::SetMySize: resizes the document and its window after its page rectangle changed.
    virtual void SetMySize(Document&) { throw MissingService(kName, "Document::SetMySize"); }
    // Document::SetDocSetting: offers read settings to the document as the paste preference
    // says (adopting them with undo, or asking the user); true when the document took them over
    // or already had them.
    virtual bool SetDocSetting(Document&, const DocSettings&, const std::string& /*name*/, CwPrint*, int /*preference*/,
                               const qk::RectTemplate<double>*)
    {
        throw MissingService(kName, "Document::SetDocSetting");
    }
    // AtomTypeToTEJust: the editor justification of a label alignment (an atom type code).
    virtual int AtomTypeToTEJust(int) { throw MissingService(kName, "AtomTypeToTEJust"); }
    // Document::GetDrawingPaneRect: the visible drawing pane of the window, in window pixels.
    virtual qk::RectTemplate<long> GetDrawingPaneRect(const Document&)
    {
        throw MissingService(kName, "Document::GetDrawingPaneRect");
    }
    // SetDocumentSize: places and sizes the document's window from saved window information (a
    // size that is not positive takes the standard rectangle's); what was used goes back into it.
    virtual void SetDocumentSize(Document&, WindowInfo&) { throw MissingService(kName, "SetDocumentSize"); }
    // KillStructure: empties the undo stack, deletes every object of every page without undo,
    // closes the file and redraws.
    virtual void KillStructure(Document&) { throw MissingService(kName, "KillStructure"); }
    // CwDocument::SIsDocumentAssociatedWithWindow: the window is the document's own or its port's.
    virtual bool SIsDocumentAssociatedWithWindow(const Document*, const compat::Window*)
    {
        throw MissingService(kName, "CwDocument::SIsDocumentAssociatedWithWindow");
    }
    // Document::DrawObjectAssignmentFlag: draws (or with erase, erases) the flag that links a
    // hovered object to its assigned peaks or objects.
    virtual void DrawObjectAssignmentFlag(Document&, const ObjectHighlighterBase&, ZVObject*, bool)
    {
        throw MissingService(kName, "Document::DrawObjectAssignmentFlag");
    }
    // The document's window (its own, else its port's); null without one.
    virtual compat::Window* DocumentWindow(Document&) { throw MissingService(kName, "CwDocument::GetWindow"); }
    // CwDocument::SSetupDocumentsMaxZoomSize: records the standard (zoomed) state of its window.
    virtual void SSetupDocumentsMaxZoomSize(Document&)
    {
        throw MissingService(kName, "CwDocument::SSetupDocumentsMaxZoomSize");
    }
    // CwDocument::SCalculateDocumentWindowsStandardRectangle: the window's standard rectangle.
    virtual qk::RectTemplate<short> SCalculateDocumentWindowsStandardRectangle(Document&)
    {
        throw MissingService(kName, "CwDocument::SCalculateDocumentWindowsStandardRectangle");
    }
    // CwDocument::SMoveDocumentWindowToLocation: moves the window without bringing it forward.
    virtual void SMoveDocumentWindowToLocation(Document&, std::int16_t, std::int16_t)
    {
        throw MissingService(kName, "CwDocument::SMoveDocumentWindowToLocation");
    }
    // Document::SetMySize (width, height): resizes the window and adapts the view.
    virtual void SetMySize(Document&, long, long) { throw MissingService(kName, "Document::SetMySize(width, height)"); }
    // FrontDocument: the document of the front document window; null when none is open.
    virtual Document* FrontDocument() { return nullptr; }
    // CwDocument::Exists: the document is still open (in gDocumentList).
    virtual bool DocumentExists(const Document&) { throw MissingService(kName, "CwDocument::Exists"); }
    // Document::CheckDataChange: sends the data-changed notification when the content changed
    // since the last one (or when forced).
    virtual void CheckDataChange(Document&, bool) { throw MissingService(kName, "Document::CheckDataChange"); }
    // DocWindow_AdjustCursor: the cursor for a mouse position (global) in the document's window,
    // with the states of shift, option, command and shift again.
    virtual void DocWindow_AdjustCursor(Document&, const qk::PointTemplate3D<short>&, bool, bool, bool, bool)
    {
        throw MissingService(kName, "DocWindow_AdjustCursor");
    }
    // HandleDocumentListChange: republishes the list of open documents to the GUI description;
    // nothing while no GUI description is loaded, which is the empty slot's case.
    virtual void HandleDocumentListChange() { }
    // DocWindow_Draw: redraws the document's window now.
    virtual void DocWindow_Draw(Document&) { throw MissingService(kName, "DocWindow_Draw"); }
    // Document::OnIdle: the document's idle turn (deferred chemistry, autosave); nothing for a
    // document that is not visible unless forced.
    virtual void OnIdle(Document&, bool) { throw MissingService(kName, "Document::OnIdle"); }
    // Document::PrintDocument, MyPrValidate, DoPrint, PrintDocumentContentsToPSSink: the print
    // road, the check of the printer and the page setup, the print job, one sheet's drawing.
    virtual std::int16_t PrintDocument(Document&, bool) { throw MissingService(kName, "Document::PrintDocument"); }
    virtual std::int16_t MyPrValidate(Document&, bool) { throw MissingService(kName, "Document::MyPrValidate"); }
    virtual std::int16_t DoPrint(Document&) { throw MissingService(kName, "Document::DoPrint"); }
    virtual std::int16_t PrintDocumentContentsToPSSink(Document&, PostScriptSink*, int, int)
    {
        throw MissingService(kName, "Document::PrintDocumentContentsToPSSink");
    }
    // App_IdleTasks: one idle pass of the documents.
    virtual void App_IdleTasks(bool) { throw MissingService(kName, "App_IdleTasks"); }
    // Document::DrawXHair: the cross-hair when shown, within the rectangle (document units) grown
    // by a pixel when one is given, else over the pane.
    virtual void DrawXHair(Document&, CwPortBase*, const qk::RectTemplate<double>*)
    {
        throw MissingService(kName, "Document::DrawXHair");
    }
    // Document::DrawGuides: the slide guides, when "slideGuides" is on.
    virtual void DrawGuides(Document&, CwPortBase*) { throw MissingService(kName, "Document::DrawGuides"); }
    // CalculateNewScale: the scale at which a picture is recorded for the requested one, and the
    // flag that CreatePicture takes.
    virtual bool CalculateNewScale(double, double&) { throw MissingService(kName, "CalculateNewScale"); }
    // CreatePicture: opens a picture recording on the port (pixel rectangle, scale, rectangle in
    // document units, the caller's flag and CalculateNewScale's); null when it cannot.
    virtual std::unique_ptr<CwPict> CreatePicture(CwPortBase*, const qk::RectTemplate<long>&, double,
                                                  const qk::RectTemplate<double>&, bool, bool)
    {
        throw MissingService(kName, "CreatePicture");
    }
    // Document::SetSelectedZoom: shows the scale as the chosen zoom; nothing while no window
    // layer shows zooms.
    virtual void SetSelectedZoom(Document&, double) { }
    // Document::UpdateObjectHit: the hover feedback of the object under the mouse (with shift and
    // option held).
    virtual void UpdateObjectHit(Document&, ZVObject*, bool, bool)
    {
        throw MissingService(kName, "Document::UpdateObjectHit");
    }
    // NewDocWindow: a new untitled document with the default new-document settings and a window
    // of the kind (11 a document window, 12 none on screen, 16 no window at all) and view type;
    // the document goes to `out`. 0, or -54 when no window could be made (the document stays
    // open for the caller to close).
    virtual std::int16_t NewDocWindow(Document**, const qk::RectTemplate<short>*, short, int, std::uint32_t)
    {
        throw MissingService(kName, "NewDocWindow");
    }
    // CloseDocWindow: closes the document with its window and deletes it; 0, or -1 for a nested
    // close of the document being closed.
    virtual std::int16_t CloseDocWindow(Document*) { throw MissingService(kName, "CloseDocWindow"); }
    // MaybeSaveCurDocument: before closing, saves ('yes '), discards ('no  ') or asks (any other
    // mode) for a modified visible document, then closes it; 0, -128 or an error.
    virtual short MaybeSaveCurDocument(Document*, int /*alertId*/, unsigned long /*mode*/, bool /*close*/)
    {
        throw MissingService(kName, "MaybeSaveCurDocument");
    }
    // CloseMyWindow: the close box and Close command of a window (the save question with action
    // 15); 0 when it closed or has no document, non-zero (such as -128) while it stays open.
    virtual short CloseMyWindow(compat::Window*) { throw MissingService(kName, "CloseMyWindow"); }
    // App_OpenDocument: opens the file as a document (view type 0 shown, 2 not shown) with the
    // Finder type; 0 with the document, -1 when the file cannot be found, or another status.
    virtual short App_OpenDocument(Document**, CwFile*, int /*viewType*/, std::uint32_t /*type*/)
    {
        throw MissingService(kName, "App_OpenDocument");
    }
    // Document::NotifyDataChangedWhenIdle: the data-changed notification goes out at the next
    // idle pass.
    virtual void NotifyDataChangedWhenIdle(Document&)
    {
        throw MissingService(kName, "Document::NotifyDataChangedWhenIdle");
    }
    // Document::UpdateErrorsDisplayed: rebuilds the error marks shown on the port.
    virtual void UpdateErrorsDisplayed(Document&, CwPortBase&)
    {
        throw MissingService(kName, "Document::UpdateErrorsDisplayed");
    }
    // Document::DrawContents: the document draws its window's contents on the port.
    virtual void DrawContents(Document&, CwPortBase&) { throw MissingService(kName, "Document::DrawContents"); }
    // CheckValidPrinter: 0 when a printer exists and a print session opens, 592 with no printer,
    // else the status of the request.
    virtual std::int16_t CheckValidPrinter() { throw MissingService(kName, "CheckValidPrinter"); }
    // MyPrReportError: reports a printing status to the user.
    virtual void MyPrReportError(std::int16_t) { throw MissingService(kName, "MyPrReportError"); }
    // Document::DoRevert: reads the document's file again in place of its content; a status.
    virtual std::int16_t DoRevert(Document&) { throw MissingService(kName, "Document::DoRevert"); }
    // Document::CanPasteClipBoard: the clipboard holds something the document (true: the text
    // being edited) can paste.
    virtual bool CanPasteClipBoard(Document&, bool) { throw MissingService(kName, "Document::CanPasteClipBoard"); }
    // Page::EditTitle: an Edit command ('past', 'clea', 'copy', 'cut ', 'sall') for the text being
    // edited on the page.
    virtual void EditTitle(Page&, std::uint32_t) { throw MissingService(kName, "Page::EditTitle"); }

    // ActvtMyWindow, DeActvtMyWindow: the document's window became the active one, or stopped
    // being it.
    virtual void ActvtMyWindow(Document&) { throw MissingService(kName, "ActvtMyWindow"); }
    virtual void DeActvtMyWindow(Document&) { throw MissingService(kName, "DeActvtMyWindow"); }
    // Document::WillFitToWindow: the document zooms to fit its window.
    virtual bool WillFitToWindow(const Document&) { throw MissingService(kName, "Document::WillFitToWindow"); }
    // Document::MaybeRepositionOffpageObjects: brings the selection's objects that lie off the
    // page back onto it.
    virtual void MaybeRepositionOffpageObjects(Document&, const ZvSelection&, bool, bool)
    {
        throw MissingService(kName, "Document::MaybeRepositionOffpageObjects");
    }
    // Document::LassoNewObjects: lassoes the document's new objects.
    virtual void LassoNewObjects(Document&) { throw MissingService(kName, "Document::LassoNewObjects"); }
    // Page::PasteText: a caption of the text (with the style records and RTF bytes, when given) at
    // the point.
    virtual void PasteText(Page&, const std::string&, const std::string* /*styles*/, const std::string* /*rtf*/,
                           const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "Page::PasteText");
    }
    // Page::GetDropPoint: where a paste on the page goes.
    virtual qk::PointTemplate3D<double> GetDropPoint(Page&) { throw MissingService(kName, "Page::GetDropPoint"); }
    // Page::PasteClipBoard: pastes the clipboard on the page with the preference, at the point when
    // one is given.
    virtual void PasteClipBoard(Page&, int, const qk::PointTemplate3D<double>*)
    {
        throw MissingService(kName, "Page::PasteClipBoard");
    }
    // Page::LassoAllObjects: lassoes every object of the page.
    virtual void LassoAllObjects(Page&) { throw MissingService(kName, "Page::LassoAllObjects"); }
    // Page::DoDragDrop: a system drag of the page's lassoed objects from the press point (window
    // pixels; kind 0 objects, 1 a lone label or caption), done when it returns.
    virtual void DoDragDrop(Page&, int, const qk::PointTemplate3D<long>&, bool)
    {
        throw MissingService(kName, "Page::DoDragDrop");
    }
    // CompleteDrawingPicture (DrawStatusRec::DoDrawTask until none is left): the queued background
    // drawing of a copied selection runs to its end.
    virtual void CompleteDrawingPicture() { throw MissingService(kName, "DrawStatusRec::DoDrawTask"); }
};
