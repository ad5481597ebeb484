/*
 * Changes the scale at which a document's main page is shown and brings scroll bars, caches, hover
 * feedback and the zoom text into line with it. The commands work out a target scale and an anchor
 * point and pass both to DoZoom, which makes the change. A scale is the inverse of a percentage:
 * kPercentScale divided by one gives the other, so a smaller scale shows the page larger. Undoing
 * a zoom runs through DoZoom as well and therefore records an undo step of its own.
 */
#include "DocumentZoom.h"

#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "DocumentWindowLife.h"
#include "EnableVisitor.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "WindowUtilities.h"
#include "ZvGuiModelService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "qkStringUtils.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

using Point = qk::PointTemplate3D<double>;

// Dividing this by a percentage gives the scale, and dividing it by a scale gives the percentage:
// 200 percent is half of kScreenScale, 50 percent is twice kScreenScale.
constexpr double kPercentScale = kScreenScale * 100;

// Without a main page the answer is kScreenScale, that is 100 percent, so callers can divide by
// the result and the actual-size command shows as disabled.
double CurrentScale(const Document& document)
{
    const Page* main = document.GetMainPage();
    return main ? main->GetScale()->scale : kScreenScale;
}

Point MouseInDocument(CwPortBase& port, const DocScale& scale)
{
    const auto mouse = port.GetMousePos();
    return {scale.CurToInternXCoord(mouse.x), scale.CurToInternYCoord(mouse.y), 0};
}

// The hover feedback of the object under the mouse goes (entering false) or comes back.
void HoverAtMouse(Document& document, Page& main, bool entering)
{
    CwPortBase* port = document.GetPort();
    if (!port)
        return;
    // The lookup depends on the page's scale at the time of the call, so leaving and entering
    // around a zoom can find two different objects.
    const Point point = MouseInDocument(*port, *main.GetScale());
    ZVObject* object = main.FindObject(point, nullptr);
    if (!object)
        return;
    // An object may belong to another page than the main one, and its highlighter is made for the
    // page it is on.
    Page* page = object->GetPage() ? object->GetPage() : &main;
    // The hit part is stored on the object before OnEnter runs. Leaving does not touch it, so
    // OnExit works with the part that was stored before.
    if (entering)
        object->SetSubIndexOfHit(SubIndex(object->GetSubObjectHit(point)));
    const std::unique_ptr<ObjectHighlighterBase> highlighter =
        ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *page, port, nullptr);
    if (entering)
        object->OnEnter(*highlighter, false, false, false);
    else
        object->OnExit(*highlighter, false, false, false);
}

// Enabled while there is a document to act on.
EnableStatus EnableIfDocOpen(EnableVisitor* visitor)
{
    return visitor && visitor->GetDocument() ? kEnabled : kDisabled;
}

}  // namespace

UndoMagnify::UndoMagnify(Document* document, double scale, const qk::PointTemplate3D<double>& centre)
    : UndoCommand(document, kUndoZoomLabel)
    , m_document(document)
    , m_scale(scale)
    , m_centre(centre)
{
}

// DoZoom records the present scale and centre before it changes them, so performing this step
// leaves behind the step that leads back.
void UndoMagnify::Perform() { DoZoom(m_document, m_centre, m_scale, true); }

// The middle is taken in whole pixels and then converted, so the result is in document coordinates
// and stays meaningful after the scale has changed.
qk::PointTemplate3D<double> DrawingPaneCentre(const Document& document)
{
    const qk::RectTemplate<long> pane = document.GetDrawingPaneRect();
    const Page* main = document.GetMainPage();
    const DocScale scale = main ? *main->GetScale() : DocScale();
    return {scale.CurToInternXCoord((pane.left + pane.right) / 2),
            scale.CurToInternYCoord((pane.top + pane.bottom) / 2), 0};
}

// The anchor is in document coordinates and ends up in the middle of the content area as far as
// the scroll bars allow. Asking for the present scale returns early, so no empty undo step is
// made.
void DoZoom(Document* document, const qk::PointTemplate3D<double>& anchor, double newScale, bool notify)
{
    Page* main = document ? document->GetMainPage() : nullptr;
    // A zoom level of "1e400" reads as infinity and gives the scale 0: no page can take that.
    if (!main || !std::isfinite(newScale) || !(newScale > 0) || newScale == main->GetScale()->scale)
        return;
    // This must come before ChangeScale, because the object under the mouse is found through the
    // old scale.
    HoverAtMouse(*document, *main, false);
    // The undo step takes the old scale and the old pane centre, so it has to be built before the
    // page is rescaled.
    document->UndoByObject(
        std::make_unique<UndoMagnify>(document, main->GetScale()->scale, DrawingPaneCentre(*document)));
    main->ChangeScale(newScale);
    CwPortBase* port = document->GetPort();
    if (document->IsResponsibleForDrawingEnvironment()) {
        SetupDocumentWindowMaxZoomSize(*document);
        document->SetMySize();
        const DocScale& scale = *main->GetScale();
        // The anchor is turned into pixels with the new scale. With a content area from 0 to 800
        // and the anchor now at 650, the horizontal bar moves on by 650 - 400 = 250.
        const long ax = scale.InternToCurXCoord(anchor.x);
        const long ay = scale.InternToCurYCoord(anchor.y);
        const qk::RectTemplate<long> area = document->GetContentArea();
        if (const auto& bar = document->GetHScrollBar())
            bar->SetValue(bar->GetValue() + ax - (area.left + area.right) / 2);
        if (const auto& bar = document->GetVScrollBar())
            bar->SetValue(bar->GetValue() + ay - (area.top + area.bottom) / 2);
        CwPortBase* none = nullptr;
        document->DoScrolling(none, nullptr, nullptr);
    } else if (port) {
        port->RedrawDocumentFrameAndGrid();
    }
    document->DisposeOffscreen();
    document->OffscreenInvalidate();
    if (port)
        port->InvalAll();
    if (ZvAllObjects* all = document->AllObjects(); all && all->GetTer())
        ZvServices::TextObjects()->RescaleEditor(*all->GetTer());
    ZvServices::Selection()->EndRecordUndo(*document);
    // The mouse has not moved but the page under it has, so the object to highlight is looked up
    // again at the new scale.
    HoverAtMouse(*document, *main, true);
    main->AllObjects().InvalidateDocument();
    if (notify)
        document->CheckDataChange(false);
    SetSelectedZoom(*document, newScale);
}

bool MagnifyZoomIn(Document* document, const qk::PointTemplate3D<double>& anchor)
{
    if (!document || !document->GetMainPage())
        return false;
    // Adding 1 and truncating keeps a step from being chosen that is practically the present one:
    // at 149.6 percent k is 150, so 150 is passed over. The search takes the first larger value in
    // list order, so the list must ascend for this to be the nearest step. Past the last value
    // nothing changes and the result is false.
    const double k = std::trunc(kPercentScale / CurrentScale(*document) + 1);
    for (const int step : lMagnificationMenuValues)
        if (k < step) {
            DoZoom(document, anchor, kPercentScale / step, true);
            return true;
        }
    return false;
}

bool MagnifyZoomOut(Document* document, const qk::PointTemplate3D<double>& anchor)
{
    if (!document || !document->GetMainPage())
        return false;
    // The mirror of zooming in: at 50.4 percent k is 49, so a step of 50 is passed over and the
    // next smaller one is taken. The list is walked from its end for that reason.
    const double k = std::trunc(kPercentScale / CurrentScale(*document) - 1);
    for (auto it = std::rbegin(lMagnificationMenuValues); it != std::rend(lMagnificationMenuValues); ++it)
        if (*it < k) {
            DoZoom(document, anchor, kPercentScale / *it, true);
            return true;
        }
    return false;
}

void MagnifyActualSize(Document* document)
{
    if (!document || !document->GetMainPage())
        return;
    // A scale above kScreenScale means the page is shown below 100 percent, so this zooms in and
    // heads for the page's interesting centre. Otherwise the middle of the pane stays where it is.
    const Point anchor = CurrentScale(*document) > kScreenScale ? document->GetMainPage()->FindInterestingCenter()
                                                                : DrawingPaneCentre(*document);
    DoZoom(document, anchor, kScreenScale, true);
}

void MagnifyShowPage(Document* document)
{
    Page* main = document ? document->GetMainPage() : nullptr;
    if (!main)
        return;
    Point anchor = DrawingPaneCentre(*document);
    // A view-only document is centred on its selectable objects instead of on what the pane
    // happens to show.
    if (document->IsViewOnly()) {
        const qk::RectTemplate<double> r = main->AllObjects().GetAllSelectableObjectsRect();
        anchor = {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0};
    }
    DoZoom(document, anchor, main->ShowPageScale(), true);
}

void MagnifyZoomInDoc(Document* document)
{
    if (document && document->GetMainPage())
        MagnifyZoomIn(document, document->GetMainPage()->FindInterestingCenter());
}

void MagnifyZoomOutDoc(Document* document)
{
    if (document && document->GetMainPage())
        MagnifyZoomOut(document, DrawingPaneCentre(*document));
}

// Turns a percentage text into a scale: "200" gives half of kScreenScale. The scale is written
// even when the range check then fails, so callers must go by the result and not by the value.
bool ZoomLevelScale(const std::string& text, double& scale)
{
    double value = 0;
    if (!qk::IsNumeric(text, &value) || !(value > 0))
        return false;
    // "1e400" reads as infinity, whose scale 0 no page can take.
    scale = kPercentScale / value;
    return std::isfinite(scale) && scale > 0;
}

void SetZoomLevel(Document* document, CommandNumber command)
{
    if (!document || !document->GetMainPage())
        return;
    const std::optional<std::string> level = ZvServices::GuiModel()->SGetAuxDataProperty(command, "zoomLevel");
    if (!level)
        return;
    // A missing property has already ended the command; one that is there but empty leads to a
    // second lookup for the text.
    std::string text = *level;
    if (text.empty())
        text = ZvServices::GuiModel()->SGetAuxDataProperty(command, "").value_or("");
    double scale = 0;
    if (ZoomLevelScale(text, scale))
        DoZoom(document, document->GetMainPage()->FindInterestingCenter(), scale, true);
}

EnableStatus EnableIfDocNotAtActualSize(EnableVisitor* visitor)
{
    Document* document = visitor ? visitor->GetDocument() : nullptr;
    if (!document || CurrentScale(*document) == kScreenScale)
        return kDisabled;
    return kEnabled;
}

SelectionResult SelectIfZoomLevelSameAsGiven(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    SelectionResult result{status, 0};
    Document* document = visitor ? visitor->GetDocument() : nullptr;
    if (!document)
        return result;
    // The given status is passed through unchanged. The selection stays 0 unless the command's
    // level is a number exactly equal to the present percentage.
    const double percent = kPercentScale / CurrentScale(*document);
    if (!(percent > 0))
        return result;
    const std::optional<std::string> level = ZvServices::GuiModel()->SGetAuxDataProperty(command, "zoomLevel");
    double value = 0;
    if (level && !level->empty() && qk::IsNumeric(*level, &value) && percent == value)
        result.selection = 2;
    return result;
}

std::string ZoomPercentText(double scale)
{
    // Adding 0.5 before the cast rounds to the nearest whole number: 66.7 becomes 67.2 and prints
    // as 67%. Values an unsigned cannot hold give an empty text, since casting them would be
    // undefined.
    const double percent = kPercentScale / scale + 0.5;
    if (!std::isfinite(percent) || percent < 0 || percent >= std::numeric_limits<unsigned>::max())
        return {};
    char text[32];
    std::snprintf(text, sizeof text, "%u%%", static_cast<unsigned>(percent));
    return text;
}

void SetSelectedZoom(Document& document, double scale)
{
    // An empty text means the percentage cannot be shown; the old text then stays.
    const std::string text = ZoomPercentText(scale);
    if (!text.empty() && text != document.GetZoomText())
        document.SetZoomText(text);
}

void RegisterZoomCommands()
{
    const auto own = [](CommandHandler* handler) { handler->SetOwned(true); };
    own(new VoidCommandHandlerDoc(kZoomToActualSizeCommand, "zoomToActualSize", MagnifyActualSize,
                                  EnableIfDocNotAtActualSize, nullptr));
    own(new VoidCommandHandlerDoc(kZoomToFitCommand, "zoomToFit", MagnifyShowPage, EnableIfDocOpen, nullptr));
    own(new VoidCommandHandlerDoc(kZoomInCommand, "zoomIn", MagnifyZoomInDoc, EnableIfDocOpen, nullptr));
    own(new VoidCommandHandlerDoc(kZoomOutCommand, "zoomOut", MagnifyZoomOutDoc, EnableIfDocOpen, nullptr));
    // This handler passes its command number on, because SetZoomLevel and the selection check read
    // the level from the command's own data.
    own(new VoidCommandHandlerDocCmd(kSetZoomLevelCommand, "setZoomLevel", SetZoomLevel, EnableIfDocOpen,
                                     SelectIfZoomLevelSameAsGiven));
    // Lives for the process, as the registry's factories do.
    static VoidCommandHandlerDocCmdFactory zoomLevelFactory("setZoomHandler", SetZoomLevel, EnableIfDocOpen,
                                                            SelectIfZoomLevelSameAsGiven, nullptr);
}
