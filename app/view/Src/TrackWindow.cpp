/*
 * Routes a mouse press in the document window to the tracker that will follow the drag, and
 * implements the tracker that selects text in the editor. TrackWindow converts the window point to
 * internal coordinates, then tries in turn the cross-hair, the splitters, the text being edited,
 * the object under the point and finally the current tool on empty space. An empty handle means
 * that no drag follows, and the handled flag tells whether the press was used up all the same.
 * TrackObject chooses a tracker by the object's dynamic type. A press that opens a text editor is
 * sent through TrackWindow a second time, so that the new editor can take it.
 */
#include "ToolTrackers.h"

#include "AtomNumbering.h"
#include "ChainTools.h"
#include "Cursors.h"
#include "CwPortBase.h"
#include "CwScrollbar.h"
#include "DocScale.h"
#include "Document.h"
#include "ObjectDeletion.h"
#include "Page.h"
#include "Ter.h"
#include "ToolState.h"
#include "TrackerGeometry.h"
#include "ZVAltGroup.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZVGraphic.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVSpectrum.h"
#include "ZVSpline.h"
#include "ZVStoichiometryGrid.h"
#include "ZVSymbol.h"
#include "ZVTable.h"
#include "ZVText.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvTemplateService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr short kAtomMissAlert = 602;
constexpr short kEraserMissAlert = 605;
// In internal coordinates. It moves all four edges of the drawing area test by the same amount, so
// a point that rounding leaves a hair short of the left edge still counts as inside.
constexpr double kEdgeSlack = 1e-10;

// The copy-drag modifier of this platform is option.
bool IsTheCopyDragKeyDown(bool, bool option, bool) { return option; }

// Without a scale the window coordinates are passed on unchanged, so the caller gets a point in
// either case. Depth is 0 both ways.
TrackPoint ToIntern(const Page& page, const WindowPoint& where)
{
    const DocScale* scale = page.GetScale();
    if (scale == nullptr)
        return {static_cast<double>(where.x), static_cast<double>(where.y), 0};
    return {scale->CurToInternXCoord(where.x), scale->CurToInternYCoord(where.y), 0};
}

// The document's notification of changed data runs however the dispatch ends.
class DataChangeCheck {
public:
    // Keeps only a reference, so the document must outlive this guard.
    explicit DataChangeCheck(Document& document)
        : m_document(document)
    {
    }
    ~DataChangeCheck()
    {
        // A destructor is implicitly noexcept, so an exception leaving it would end the program
        // even with no other one in flight.
        try {
            m_document.CheckDataChange(false);
        } catch (...) {
            // The dispatch's own outcome (or exception) is what the caller hears of.
        }
    }
    // A copy would run the check a second time when it is destroyed.
    DataChangeCheck(const DataChangeCheck&) = delete;
    DataChangeCheck& operator=(const DataChangeCheck&) = delete;

private:
    Document& m_document;
};

void SetPenForPage(Document& document, const Page& page)
{
    CwPortBase* port = document.GetPort();
    if (port == nullptr)
        return;
    port->ClipToAll();
    port->ResetPenState();
    double width = page.GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    // The width is divided by the scale: a line width of 2 at a scale of 0.5 becomes 4 before
    // rounding. A scale of 0 skips the division.
    if (const DocScale* scale = page.GetScale(); scale != nullptr && scale->scale != 0)
        width /= scale->scale;
    // The lower bound of 1 keeps thin lines visible and stops a negative value from turning into a
    // huge unsigned size.
    port->SetPenSize(static_cast<unsigned>(std::max(1, RoundAwayFromZero(width, width))));
}

// Left and top edges belong to the area, right and bottom edges do not.
bool InDrawingArea(const Document& document, const TrackPoint& p)
{
    const qk::RectTemplate<double>& area = document.GetPageRect();
    return p.x >= area.left - kEdgeSlack && p.y >= area.top - kEdgeSlack && p.x < area.right - kEdgeSlack &&
        p.y < area.bottom - kEdgeSlack;
}

// The eraser released at once: what was hit goes.
void EraseAtClick(Page& page, ZVObject* found, ZVObjectTag* tag, int clicks)
{
    // A repeated click takes the whole group and ignores the tag. The members are collected into a
    // set first, and then cleared together as one selection.
    if (clicks > 0)
        if (ZVGroupLikeThing* group = found->GetGroup(true)) {
            ZVObjectSet<ZVObject*> members;
            group->GetAllContainedObjects(members);
            const ZvSetSelection selection(&page, members, false);
            selection.Clear(true);
            page.ResetChargedObjects();
            return;
        }
    // Only the tag goes here; its owner stays.
    if (tag != nullptr) {
        tag->Delete();
        return;
    }
    if (found->GetIntegralGroup() != nullptr) {
        EraseObject(page, found);
        return;
    }
    DoDelete(found, false, true);
    page.ResetChargedObjects();
}

// Goes through all pages, because the text being edited may be on another page than the one
// pressed.
void EndAllEditing(Document& document)
{
    for (Page* page : document.GetPages())
        if (page->GetEditedText() != nullptr)
            page->EndEditing();
}

}  // namespace

// Gives null only for a null page, and then leaves the point unset. Otherwise the point is
// computed with the scale of the page passed in, before a shift press of the selection tool with
// nothing lassoed may move the choice to the containing page.
Page* GetPageForTracking(Page* page, const WindowPoint& where, int, bool shift, bool, bool, bool, TrackPoint& point)
{
    if (page == nullptr)
        return nullptr;
    point = ToIntern(*page, where);
    const int tool = ZvServices::Tools()->GetCurrentTool();
    if (tool == toolid::kSelection && shift && !page->IsAnythingLassoed())
        if (Page* owner = page->GetContainingPage())
            return owner;
    return page;
}

// The clicks argument counts from 0: 0 is a first press, 1 a double click, 2 a triple click. Each
// early return settles the press, so moving a check changes which target wins where several
// overlap.
TrackerHandle TrackWindow(Document& document, const WindowPoint& where, int clicks, bool shift, bool option,
                          bool command, bool stillDown)
{
    // Declared first so that it is destroyed last, after everything else in this call is done,
    // whichever return is taken.
    DataChangeCheck check(document);
    Page* main = document.GetMainPage();
    if (main == nullptr)
        return {};
    TrackPoint point;
    Page* page = GetPageForTracking(main, where, clicks, shift, false, false, false, point);
    if (page == nullptr)
        return {};
    SetPenForPage(document, *page);
    // The cross-hair's centre is grabbed within the tolerance.
    if (document.ShowXHair() && page->GetScale() != nullptr) {
        // The distance is measured in window pixels, so the area that grabs the centre has the
        // same size on screen at every zoom. The test is strict: with a tolerance of 4, an offset
        // of 3 is a hit and one of 4 is not.
        const DocScale& scale = *page->GetScale();
        const long tolerance = TolerancePixels();
        const TrackPoint& centre = document.GetXHairPoint();
        if (std::labs(scale.InternToCurXCoord(centre.x) - where.x) < tolerance &&
            std::labs(scale.InternToCurYCoord(centre.y) - where.y) < tolerance)
            return TrackXHair(page, point, clicks, shift, option, command, stillDown);
    }
    if (ZvServices::Preferences()->GetPrefBool("splitters") && ZvServices::Templates()->HittingSplitter(*page, point))
        return TrackSplitter(page, point, clicks, shift, option, command, stillDown);
    bool handled = false;
    // Must come before EndAllEditing, which would close the very editor that the press is aimed
    // at.
    if (TrackerHandle tracker = TrackTitle(page, where, clicks, shift, option, command, stillDown, handled);
        tracker || handled)
        return tracker;
    // The cross-hair, the splitters and the edited text above still respond in a view-only
    // document; nothing below does.
    if (document.IsViewOnly())
        return {};
    const int tool = ZvServices::Tools()->GetCurrentTool();
    // Read before editing is ended, since afterwards it can no longer be found out. The plasmid
    // map tool needs it.
    const bool wasEditing = page->GetEditedText() != nullptr;
    EndAllEditing(document);
    // Comes before the test of the drawing area, so this tool also receives presses outside it.
    if (tool == toolid::kSequence)
        return TrackSequence(page, nullptr, point, clicks, shift, option, command, stillDown, false, handled);
    if (!InDrawingArea(document, point))
        return {};

    ZVObject* hit = page->FindObjectOrTagForTool(point, static_cast<ToolID>(tool), shift, option);
    auto* tag = dynamic_cast<ZVObjectTag*>(hit);
    // From here on found is the object itself, while tag remembers that its tag was hit. A tag
    // without an owner counts as nothing hit.
    ZVObject* found = tag != nullptr ? tag->GetOwner() : hit;
    if (found == nullptr)
        tag = nullptr;
    // Only a press that is already released erases here. While the button is held, the press goes
    // on to the object's tracker or to TrackEraser.
    if (tool == toolid::kEraser && !stillDown && found != nullptr) {
        EraseAtClick(*page, found, tag, clicks);
        gNumMisses = 0;
        return {};
    }
    // An atom at the point wins over anything else that was hit there. The tag has to be dropped
    // with it, because the tracking call below prefers a tag to the object.
    if (dynamic_cast<ZVAtom*>(found) == nullptr)
        if (ZVAtom* atom = page->FindZVAtom(point, nullptr)) {
            found = atom;
            tag = nullptr;
        }
    if (found != nullptr) {
        // With the selection tool, a released click or a press on a resize handle bypasses the
        // object and reaches TrackLasso in the switch below.
        const bool skip =
            tool == toolid::kSelection && (!stillDown || ZvServices::Tools()->Resizing(*page, where) != 0);
        if (!skip) {
            TrackerHandle tracker = TrackObject(page, tag != nullptr ? tag : found, point, clicks, shift, option,
                                                command, stillDown, handled);
            // With neither a tracker nor the flag, the object has declined the press, and the tool
            // treats it as one on empty space.
            if (tracker || handled)
                return tracker;
        }
    }
    switch (tool) {
    case toolid::kArrow:
        return TrackArrow(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kAtom:
    case toolid::kReactionMap:
    case toolid::kFreeSite:
        // These tools start nothing on empty space, so a press that no object took counts as a
        // miss.
        CountMiss(&document, kAtomMissAlert);
        return {};
    case toolid::kBond:
    case toolid::kChain:
    case toolid::kRing:
    case toolid::kTemplate: {
        TrackerHandle tracker =
            TrackAtom(page, nullptr, nullptr, point, clicks, shift, option, command, stillDown, false, handled);
        // Runs as soon as the tracker has been made, not at the end of the drag.
        page->ResetChargedObjects();
        return tracker;
    }
    case toolid::kEraser:
        // A held button starts an erasing drag even from empty space; only a plain click that hit
        // nothing counts as a miss.
        if (stillDown)
            return TrackEraser(page, point, clicks, shift, option, command, stillDown);
        CountMiss(&document, kEraserMissAlert);
        return {};
    case toolid::kSelection: {
        // When the point is on a resize handle but only the main page has a lasso, the handle
        // belongs to that lasso, so the main page must do the tracking.
        Page* lassoPage = page;
        if (ZvServices::Tools()->Resizing(*page, where) != 0 && !page->IsAnythingLassoed() && main->IsAnythingLassoed())
            lassoPage = main;
        EndAllEditing(document);
        return TrackLasso(lassoPage, where, clicks, shift, option, command, stillDown,
                          IsTheCopyDragKeyDown(shift, option, command));
    }
    case toolid::kSpline:
        return TrackSpline(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kGenericShape:
        return TrackGenericShape(page, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kText: {
        // With a subtype set, a first click places a new atom and tracks it. If no atom can be
        // made, the click goes on as ordinary text input.
        if (clicks == 0 && ZvServices::Tools()->GetCurrentToolSubType() != 0)
            if (ZVAtom* atom = page->MakeZVAtom(point, nullptr, -1))
                return TrackAtom(page, atom, nullptr, point, 0, shift, option, command, stillDown, true, handled);
        const ZVText* before = page->GetEditedText();
        TrackerHandle tracker = TrackText(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
        // The text tool opened or switched the edited text but gave no tracker while the button is
        // held. Sending the press again lets TrackTitle start a selection drag in the new editor.
        // The comparison with the text from before stops the press from being resent when nothing
        // changed.
        if (!tracker && page->GetEditedText() != before && stillDown)
            return TrackWindow(document, where, clicks, shift, option, command, stillDown);
        return tracker;
    }
    case toolid::kAltGroup:
        return TrackAltGroup(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kTable:
        return TrackTable(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kMassFrag:
        return TrackMassFrag(page, point, clicks, shift, option, command, stillDown);
    case toolid::kTLCPlate:
        return TrackTLCPlate(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kGEPPlate:
        return TrackGEPPlate(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kFragDissociative:
        return TrackFragmentationDissociative(page, point, clicks, shift, option, command, stillDown);
    case toolid::kFragRetrosynthetic:
        return TrackFragmentationRetrosynthetic(page, point, clicks, shift, option, command, stillDown);
    case toolid::kBracket:
        return TrackBracket(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kSymbol:
    case toolid::kCharge:
        return TrackSymbol(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kPlasmidMap:
        // A press that ended a text edit does just that and does not also start a map.
        if (wasEditing)
            return {};
        return TrackPlasmidMap(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kSketch:
        return TrackSketch(page, point, clicks, shift, option, command, stillDown, handled);
    case toolid::kSequence:
        return TrackSequence(page, page->FindZVAtom(point, nullptr), point, clicks, shift, option, command, stillDown,
                             false, handled);
    case toolid::kMassSpec:
        return TrackMassSpec(page, nullptr, point, clicks, shift, option, command, stillDown);
    case toolid::kPushElectron:
        return TrackElectronPushArrow(page, nullptr, point, clicks, shift, option, command, stillDown);
    default:
        break;
    }
    // Graphic and bio shape tools are ranges of ids with both ends included, so they are tested
    // after the switch.
    if (tool >= toolid::kFirstGraphic && tool <= toolid::kLastGraphic)
        return TrackGraphic(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    if (tool >= toolid::kFirstBioShape && tool <= toolid::kLastBioShape)
        return TrackBioGraphic(page, nullptr, point, clicks, shift, option, command, stillDown, handled);
    ZvServices::Platform()->PlayAlertSound();
    return {};
}

// The first matching cast wins, and a cast also matches derived classes, so a new type has to be
// tested before any base of it in this chain. A null object or a type without a tracker gives an
// empty handle and leaves handled as it was.
TrackerHandle TrackObject(Page* page, ZVObject* object, const TrackPoint& point, int clicks, bool shift, bool option,
                          bool command, bool stillDown, bool& handled)
{
    if (object == nullptr)
        return {};
    if (auto* atom = dynamic_cast<ZVAtom*>(object))
        return TrackAtom(page, atom, nullptr, point, clicks, shift, option, command, stillDown, false, handled);
    if (auto* group = dynamic_cast<ZVAltGroup*>(object))
        return TrackAltGroup(page, group, point, clicks, shift, option, command, stillDown, handled);
    if (auto* arrow = dynamic_cast<ZVArrow*>(object))
        return TrackArrow(page, arrow, point, clicks, shift, option, command, stillDown, handled);
    // This tracker has no handled argument, so when it returns an empty handle TrackWindow carries
    // on with the current tool.
    if (auto* marker = dynamic_cast<ZVPlasmidMarker*>(object))
        return TrackPlasmidMarker(page, marker, point, clicks, shift, option);
    if (auto* bracket = dynamic_cast<ZVBracket*>(object))
        return TrackBracket(page, bracket, point, clicks, shift, option, command, stillDown, handled);
    if (auto* shape = dynamic_cast<ZVBioShapeBase*>(object))
        return TrackBioGraphic(page, shape, point, clicks, shift, option, command, stillDown, handled);
    if (auto* bond = dynamic_cast<ZVBond*>(object))
        return TrackBond(page, nullptr, bond, point, clicks, shift, option, command, stillDown, false, handled);
    if (auto* graphic = dynamic_cast<ZVGraphic*>(object))
        return TrackGraphic(page, graphic, point, clicks, true, option, command, stillDown, handled);
    if (auto* map = dynamic_cast<ZVPlasmidMap*>(object))
        return TrackPlasmidMap(page, map, point, clicks, shift, option, command, stillDown, handled);
    if (auto* spectrum = dynamic_cast<ZVSpectrum*>(object))
        return TrackSpectrum(page, spectrum, point, clicks, shift, option, command, stillDown, handled);
    if (auto* spline = dynamic_cast<ZVSpline*>(object))
        return TrackSpline(page, spline, point, clicks, shift, option, command, stillDown, handled);
    if (auto* grid = dynamic_cast<ZVStoichiometryGrid*>(object))
        return TrackStoichiometryGrid(page, grid, point, clicks, shift, option, command, stillDown, handled);
    if (auto* symbol = dynamic_cast<ZVSymbol*>(object))
        return TrackSymbol(page, symbol, point, clicks, shift, option, command, stillDown, handled);
    if (auto* plate = dynamic_cast<ZVTLCPlate*>(object))
        return TrackTLCPlate(page, plate, point, clicks, shift, option, command, stillDown, handled);
    if (auto* plate = dynamic_cast<ZVGEPPlate*>(object))
        return TrackGEPPlate(page, plate, point, clicks, shift, option, command, stillDown, handled);
    if (auto* tag = dynamic_cast<ZVObjectTag*>(object))
        return TrackObjectTag(page, tag, point, clicks, shift, option, command, stillDown, handled);
    if (auto* text = dynamic_cast<ZVText*>(object))
        return TrackText(page, text, point, clicks, shift, option, command, stillDown, handled);
    return {};
}

// Only the text tool and, for tags owned by a TLC plate, the plate tool react to a tag. Other
// tools get an empty handle with handled unchanged.
TrackerHandle TrackObjectTag(Page* page, ZVObjectTag* tag, const TrackPoint& point, int clicks, bool shift, bool option,
                             bool command, bool stillDown, bool& handled)
{
    const int tool = ZvServices::Tools()->GetCurrentTool();
    if (tool == toolid::kText) {
        handled = true;
        // A repeated click on an editable tag goes to the atom numbering and opens no text.
        if (clicks > 0 && tag->IsEditable()) {
            SetNextAtNum(tag);
            return {};
        }
        const ZVText* before = page->GetEditedText();
        TrackerHandle tracker =
            TrackText(page, page->GetEditedText(), point, clicks, shift, option, command, stillDown, handled);
        // Set again because TrackText receives the flag by reference and may have cleared it.
        handled = true;
        if (!tracker && page->GetEditedText() != before && stillDown && page->GetScale() != nullptr)
            if (Document* document = page->GetDocument()) {
                // TrackWindow expects a window point, so the internal one is converted back before
                // the press is sent again.
                const DocScale& scale = *page->GetScale();
                return TrackWindow(*document, {scale.InternToCurXCoord(point.x), scale.InternToCurYCoord(point.y), 0},
                                   clicks, shift, option, command, stillDown);
            }
        return tracker;
    }
    if (tool == toolid::kTLCPlate)
        if (auto* plate = dynamic_cast<ZVTLCPlate*>(tag->GetOwner()))
            return TrackTLCPlate(page, plate, point, clicks, shift, option, command, stillDown, handled);
    return {};
}

// ---- clicks in the edited text ----

TerSelectionTracker::TerSelectionTracker(Page* page, const Point& start, Ter& editor, int clicks, bool extend)
    : TrackingHandler(page, start, true, false)
    , m_editor(editor)
    , m_clicks(clicks)
    , m_extend(extend)
{
}

// Moves the end of the highlight and the caret to the pointer, while the start of the highlight
// stays as the anchor of the drag.
void TerSelectionTracker::OnMouseMove()
{
    Page* page = GetPage();
    if (page == nullptr || page->GetScale() == nullptr)
        return;
    // A dirty rectangle of no width has not been filled yet, so it takes the bounds of the whole
    // text.
    if (DirtyRect().left == DirtyRect().right && page->GetEditedText() != nullptr)
        DirtyRect() = page->GetEditedText()->GetBounds();
    const DocScale& scale = *page->GetScale();
    const Point p = GetCurrentPoint();
    const TerPos position = m_editor.ComputeMousePos({scale.InternToCurXCoord(p.x), scale.InternToCurYCoord(p.y), 0});
    TerHighlight& highlight = m_editor.highlight;
    // With shift and no highlight yet, the selection is anchored at the caret, which must be read
    // before it is moved below.
    if (m_extend && !highlight.IsHighlighted()) {
        highlight.SetStart(m_editor.caretPos);
        highlight.SetEnd(m_editor.caretPos);
        highlight.on = true;
    }
    TerPos to = position;
    // After a double click the selection grows by whole words, away from the anchor. With the
    // anchor at column 4, a pointer in a later word spanning 12 to 17 puts the end at 17; a
    // pointer in an earlier word spanning 0 to 3 puts it at 0.
    if (m_clicks > 0) {
        const auto [first, last] = m_editor.FindWord(position);
        const TerPos anchor = highlight.start;
        to = (anchor.row < position.row || (anchor.row == position.row && anchor.col <= position.col))
            ? TerPos(position.row, last)
            : TerPos(position.row, first);
    }
    highlight.on = true;
    highlight.SetEnd(to);
    m_editor.SetCaret(to);
    m_editor.caretPos = to;
    if (ZVText* text = m_editor.text)
        text->Invalidate();
    CwPortBase* port = GetPort();
    if (port != nullptr)
        m_editor.Repaint(port);
}

// Returns true only when shift has changed. The new state takes effect at the next mouse move.
bool TerSelectionTracker::KeyModifiersChanged(bool, bool, bool shift, bool)
{
    if (shift == m_extend)
        return false;
    m_extend = shift;
    return true;
}

std::int16_t TerSelectionTracker::FinishTracking()
{
    m_editor.RepaintWhenConvenient();
    return 0;
}

// Works in window coordinates and sets handled once the point is in the edited text or its resize
// area. From then on an empty handle still means that the press is used up.
TrackerHandle TrackTitle(Page* page, const WindowPoint& where, int clicks, bool shift, bool, bool, bool stillDown,
                         bool& handled)
{
    if (page == nullptr)
        return {};
    ZVText* text = page->GetEditedText();
    Ter* editor = page->GetTextEditor();
    if (text == nullptr || editor == nullptr)
        return {};
    // Tested before the view, so the resize area wins where the two overlap.
    if (editor->PtInTextResizeRect(where)) {
        handled = true;
        return TrackCaptionResize(where, *text);
    }
    if (!editor->PtInTextViewRect(where))
        return {};
    handled = true;
    TerHighlight& highlight = editor->highlight;
    if (!shift) {
        highlight.SetHighlightingOff();
        editor->Repaint();
    }
    const TerPos position = editor->ComputeMousePos(where);
    if (clicks > 0) {
        TerPos from = position;
        TerPos to = position;
        // A double click takes the word, further clicks the whole row.
        if (clicks == 1) {
            const auto [first, last] = editor->FindWord(position);
            from = {position.row, first};
            to = {position.row, last};
        } else {
            // The position can lie past the last row, which then counts as having length 0.
            const int length = position.row < static_cast<int>(editor->rows.size())
                ? static_cast<int>(editor->rows[position.row].size())
                : 0;
            from = {position.row, 0};
            to = {position.row, length};
        }
        // With shift the old start is kept and only the end moves to the end of the word or row.
        if (shift && highlight.IsHighlighted()) {
            highlight.ExtendSelection(highlight.start, to);
        } else {
            highlight.SetStart(from);
            highlight.SetEnd(to);
            highlight.on = true;
        }
        editor->SetCaret(to);
        editor->caretPos = to;
        // A whole row has been selected, and no drag follows from it.
        if (clicks > 1)
            return {};
    } else if (!shift) {
        highlight.SetHighlightingOff();
        // An empty highlight at the press serves as the anchor from which a drag extends.
        highlight.SetStart(position);
        highlight.SetEnd(position);
        highlight.on = true;
    } else {
        // Uses the caret as it was before this press, so this has to run before the caret is moved
        // below.
        if (!highlight.IsHighlighted()) {
            highlight.SetStart(editor->caretPos);
            highlight.on = true;
        }
        highlight.SetEnd(position);
    }
    if (clicks == 0) {
        editor->SetCaret(position);
        editor->caretPos = position;
    }
    if (stillDown && page->GetScale() != nullptr) {
        const DocScale& scale = *page->GetScale();
        const TrackPoint start{scale.CurToInternXCoord(where.x), scale.CurToInternYCoord(where.y), 0};
        // The tracker keeps a reference to the editor, which must therefore stay alive until the
        // drag ends. Its start point is in internal coordinates.
        return std::make_shared<TerSelectionTracker>(page, start, *editor, clicks, shift);
    }
    // The button is already up and nothing was selected, so the empty highlight is switched off
    // again.
    if (!highlight.IsHighlighted()) {
        highlight.SetHighlightingOff();
        editor->Repaint();
    }
    return {};
}

// ---- scrolling ----

void DoScroll(Document& document, ICwScrollbar* bar, std::int16_t delta)
{
    CwPortBase* port = document.GetPort();
    if (bar == nullptr || port == nullptr)
        return;
    document.DoScroll(port, bar, delta);
    Cursor_ArrowCursor();
}
