// The mass spectrum tool's fragmentation lines and the mass fragmentation tool's bond breaking.

#include "MassFragmentationTrackers.h"

#include "BondCrossings.h"
#include "Cursors.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "ObjectDeletion.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "StructureMoves.h"
#include "ToolTrackersB.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVSpline.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvArrowService.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXChemicalProperty.h"
#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using FragmentationPoint = ZVObject::Point;
using Rect = ZVObject::Rect;

// The key is polled once when MassFragTracker is made, so that a key already held at the
// mouse-down counts. Later changes arrive through KeyModifiersChanged.
constexpr std::int16_t kFragmentationOptionKey = 11;
constexpr std::int32_t kUndoLabelFragmentationLine = 274;
constexpr std::int32_t kUndoLabelMassFragmentation = 254;
// Slack for the bounds test in AddRadical, so that a symbol placed exactly on an edge counts as
// inside despite rounding.
constexpr double kInsideMargin = 1e-10;
const ZVColor kRed(1.0, 0.0, 0.0, 1.0);
// The property kinds the live texts show.
constexpr ZVXChemicalPropertyType kFormulaKind = 2;
constexpr ZVXChemicalPropertyType kExactMassKind = 3;

// The list must not be empty, since its first point seeds the result. Both trackers start their
// list with the mouse-down point.
Rect Around(const std::vector<FragmentationPoint>& points)
{
    Rect r{points.front().y, points.front().x, points.front().y, points.front().x};
    for (const FragmentationPoint& p : points)
        r = {std::min(r.top, p.y), std::min(r.left, p.x), std::max(r.bottom, p.y), std::max(r.right, p.x)};
    return r;
}

// Rectangles without width or height still count, as a level line needs: {5, 0, 5, 10} with {8, 2,
// 9, 3} gives {5, 0, 9, 10}, in the order top, left, bottom, right.
Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

void InvalidateView(const Page* page)
{
    if (page != nullptr)
        if (CwPortBase* port = page->GetPort())
            port->InvalAll();
}

void InvalidateViewAndOffscreen(Page* page)
{
    InvalidateView(page);
    if (page != nullptr)
        if (Document* document = page->GetDocument())
            document->OffscreenInvalidate();
}

bool IsLine(const ZVObject* object)
{
    const auto* curve = dynamic_cast<const ZVSpline*>(object);
    return curve != nullptr && curve->IsMassFragmentation();
}

// A line that is on no page crosses nothing. The result is a set of its own, so callers can hold
// it from before an edit and compare it with the state afterwards.
ZVObjectSet<ZVBond*> CrossedOnPage(const ZVSpline& curve)
{
    const Page* page = curve.GetPage();
    if (page == nullptr)
        return {};
    const std::set<ZVBond*> crossed = curve.FindCrossedBonds(page->PageWideAllObjects());
    return ZVObjectSet<ZVBond*>(crossed.begin(), crossed.end());
}

// The preference is scaled to page units: a tolerance of 5 at a scale of 0.5 gives 2.5. Without a
// scale the preference is used as it is.
double NearTolerance(const Page* page)
{
    const DocScale* scale = page != nullptr ? page->GetScale() : nullptr;
    return ZvServices::Preferences()->GetPrefInteger("tolerance") * (scale != nullptr ? scale->scale : 1.0);
}

// Straight segments: moving back onto the previous corner takes the last one back; else the end
// follows the point (the first move adds it).
void StepCorners(std::vector<FragmentationPoint>& points, const FragmentationPoint& c, double tolerance)
{
    const std::size_t n = points.size();
    // With corners A and B and the end at E, a move back to B drops E, and B becomes the end that
    // follows the next move. The second test spares an end that still lies on B: a corner that was
    // just pinned has a twin there, which the next small move would otherwise remove.
    if (n > 2 && Near(c, points[n - 2], tolerance) && !Near(points[n - 1], points[n - 2], tolerance))
        points.pop_back();
    else if (n == 1)
        points.push_back(c);
    else
        points.back() = c;
}

// The object under the point with the tool, a fragmentation line or null.
ZVSpline* LineUnder(Page* page, const FragmentationPoint& point)
{
    ZVObject* object = page->FindObject(point, nullptr);
    // The static cast relies on IsLine, which answers true only for a spline.
    return IsLine(object) ? static_cast<ZVSpline*>(object) : nullptr;
}

// Shared entry of both tools, with spectrum choosing the tracker class. A corner of the current
// line is dragged if one was hit; otherwise a held button starts a new stroke. A null result means
// there is nothing to track.
TrackerHandle StartDrag(Page* page, ZVObject* object, const FragmentationPoint& point, bool shift, bool option,
                        bool stillDown, bool spectrum)
{
    if (page == nullptr)
        return nullptr;
    InvalidateView(page);
    ZVSpline* curve = dynamic_cast<ZVSpline*>(object);
    if (curve == nullptr)
        curve = dynamic_cast<ZVSpline*>(page->FindObject(point, nullptr));
    if (curve != nullptr && curve->IsMassFragmentation()) {
        int index = -1;
        // Only the page's current curve answers with one of its control points.
        if (curve == page->GetCurrentSpline()) {
            const int hit = SplineHit(page, curve, point, shift, option, &index);
            if (hit != 3 && hit != 4)
                index = -1;
        }
        const int n = static_cast<int>(curve->GetControlPoints().size());
        // Each corner of a line holds three control points, so 1 and n - 2 are the middles of the
        // first and last corner. With 9 control points, index 4 is dragged, 7 only with shift and
        // 1 never. Presses on the ends fall through, so that MassSpecTracker can extend the line
        // from there.
        if (index > 0 && index != 1 && (index != n - 2 || shift)) {
            curve->Select();
            // The undo state has to be saved before the tracker moves the first point.
            curve->SaveSplineForUndo();
            if (spectrum)
                return std::make_shared<FragmentationLineTracker>(point, curve, index, false, nullptr);
            return std::make_shared<SplineTracker>(point, curve, index, false, nullptr);
        }
    }
    if (!stillDown)
        return nullptr;
    if (spectrum)
        return std::make_shared<MassSpecTracker>(point, page);
    return std::make_shared<MassFragTracker>(point, page);
}

}  // namespace

// ---- undo ----

UndoMassSpecAnalysis::UndoMassSpecAnalysis(CwDocument* document, const ZVObjectSet<ZVBond*>& bonds)
    : UndoCommand(document, kUndoLabelFragmentationLine)
    , m_bonds(bonds)
{
}

// The same command is registered again before the redraw, so that undo and redo can alternate. The
// command changes no data itself: it only has the bonds drawn anew once the line has changed.
void UndoMassSpecAnalysis::Perform()
{
    UndoByObject(std::make_unique<UndoMassSpecAnalysis>(GetDocument(), m_bonds));
    for (ZVBond* bond : m_bonds)
        bond->Invalidate();
}

// ---- the mass spectrum tool ----

MassSpecTracker::MassSpecTracker(const FragmentationPoint& point, Page* page)
    : TrackingHandler(page, point, false, false)
    , m_points{point}
{
    Cursor_HideCursor();
    m_cursorHidden = true;
    InvalidateView(page);
    // A press on an existing line may extend it. If there is none, m_line stays null and the
    // release makes a new one.
    ZVSpline* line = page != nullptr ? LineUnder(page, point) : nullptr;
    if (line == nullptr)
        return;
    if (ZVFragment* structure = line->GetFragment())
        if (FragmentationAnalyzer* analyzer = structure->GetFragmentationAnalyzer(true)) {
            (void)analyzer;
            InvalidateView(page);
        }
    const std::vector<FragmentationPoint>& controls = line->GetControlPoints();
    m_line = line;
    if (controls.size() < 6)
        return;
    const double tolerance = line->GetInternTolerance();
    const auto within = [&](const FragmentationPoint& corner) {
        return std::hypot(point.x - corner.x, point.y - corner.y) < tolerance;
    };
    // The start is moved onto the corner itself, so that the added segments join the line without
    // a gap, however far within the tolerance the press was.
    if (within(controls[1])) {
        SetNewPoint(controls[1]);
        m_points = {controls[1]};
        m_mode = kExtendAtStart;
    } else if (within(controls[controls.size() - 2])) {
        SetNewPoint(controls[controls.size() - 2]);
        m_points = {controls[controls.size() - 2]};
        m_mode = kExtendAtEnd;
    } else {
        // A press on the line away from both ends starts a separate line instead of changing this
        // one.
        m_line = nullptr;
    }
}

void MassSpecTracker::OnMouseMove()
{
    Page* page = GetPage();
    const FragmentationPoint c = GetCurrentPoint();
    StepCorners(m_points, c, NearTolerance(page));
    Rect area = Union(Around(m_points), Rect{c.y, c.x, c.y, c.x});
    // The area drawn before is included so that old feedback is wiped when the line gets shorter.
    // As m_drawn takes over the sum, the area only grows during a drag. The flag keeps the first
    // move from using an m_drawn that was not set yet.
    if (m_drewBefore)
        area = Union(area, m_drawn);
    m_drawn = area;
    m_drewBefore = true;
    DirtyRect() = area;
    CwPortBase* port = GetPort();
    if (page == nullptr || port == nullptr)
        return;
    // Declared before the temporary spline on purpose: locals are destroyed in reverse order, so
    // the guard still holds while the spline goes away.
    UndoDisabler quiet(page->GetDocument());
    std::unique_ptr<ZVSpline> shown = ZvServices::Arrows()->MakeSpline(page);
    // The preview copies the look of the line being extended. For a new line it uses the double
    // width and the red that FinishTracking gives the real one, so a change to either belongs in
    // both places.
    if (m_line != nullptr) {
        shown->SetDrawSettings(m_line->GetOwnDrawSettings());
        shown->SetColor(m_line->GetColor());
    } else {
        shown->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(2 * shown->GetPropLineWid()));
        shown->SetColor(kRed);
    }
    shown->SetCorners(m_points);
    shown->Draw(port, nullptr);
}

bool MassSpecTracker::KeyModifiersChanged(bool, bool, bool shift, bool)
{
    // Shift pins the corner at the current point and adds a twin that follows the mouse. From A
    // and E, pressing shift at C gives A, C, C, and a move to D gives A, C, D.
    if (shift && !m_points.empty()) {
        m_points.back() = GetCurrentPoint();
        m_points.push_back(GetCurrentPoint());
    }
    return false;
}

// Extends the line that was hit or makes a new one, then handles only the bonds that this stroke
// newly crosses: they are redrawn, get an undo command and decide which structure the line belongs
// to.
std::int16_t MassSpecTracker::FinishTracking()
{
    Page* page = GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    ZVObjectSet<ZVBond*> newlyCrossed;
    const bool fresh = m_line == nullptr;
    if (page != nullptr && !fresh) {
        ZVSpline* line = m_line;
        // The crossed bonds must be collected before the corners change, as the difference
        // afterwards tells which bonds are new.
        const ZVObjectSet<ZVBond*> before = CrossedOnPage(*line);
        if (m_mode != kExtendNone)
            line->SaveSplineForUndo();
        if (m_mode == kExtendAtEnd) {
            // The loop starts at 1 because the first point is the end corner the line already has.
            for (std::size_t i = 1; i < m_points.size(); ++i)
                line->AppendCorner(m_points[i]);
        } else if (m_mode == kExtendAtStart) {
            // The points are held from the old corner outwards, so they go in reversed and the old
            // first corner, three control points, is skipped. Extending A-B from A to X gives X, A
            // from the stroke and B from the old list, 9 control points in all. The copy is taken
            // before the line's own list is replaced.
            const std::vector<FragmentationPoint> old = line->GetControlPoints();
            std::vector<FragmentationPoint> controls;
            for (auto it = m_points.rbegin(); it != m_points.rend(); ++it)
                controls.insert(controls.end(), 3, *it);
            controls.insert(controls.end(), old.begin() + std::min<std::ptrdiff_t>(3, std::ssize(old)), old.end());
            line->SetControlPoints(controls);
        }
        line->Validate();
        line->ModifiedBounds();
        newlyCrossed = CrossedOnPage(*line);
        newlyCrossed.Subtract(before);
        m_result = line;
    } else if (page != nullptr) {
        ZVSpline* line = page->MakeZVSpline(-1);
        if (line != nullptr) {
            // This flag is what IsLine tests, so without it the tools would not recognise the line
            // on a later press.
            line->SetMassFragmentation(true);
            line->SetDrawSetting(kZVXProp_LineWidth, ZVVariant(2 * line->GetPropLineWid()));
            line->SetColor(kRed);
            line->SetCorners(m_points);
            // The raw pointer is kept because release leaves the unique pointer empty, and the
            // owner still has to be set after the tag is handed over.
            std::unique_ptr<ZVObjectTag> tag = ZvServices::Graphics()->MakeObjectTag(page, "massfrag");
            ZVObjectTag* made = tag.get();
            line->SetTag("massfrag", tag.release(), true);
            made->SetOwner(line);
            line->Validate();
            newlyCrossed = CrossedOnPage(*line);
            m_result = line;
        }
    }
    // A stroke that crosses no new bond keeps its line but gets no undo command of this kind, no
    // label and no structure here.
    if (!newlyCrossed.empty() && m_result != nullptr) {
        if (document != nullptr) {
            document->UndoByObject(std::make_unique<UndoMassSpecAnalysis>(document, newlyCrossed));
            document->SetUndoLabel(kUndoLabelFragmentationLine);
        }
        for (ZVBond* bond : newlyCrossed)
            bond->Invalidate();
        // The first bond of the set decides: if the stroke crosses several structures, the line
        // joins only that bond's one.
        if (ZVFragment* structure = (*newlyCrossed.begin())->GetFragment()) {
            m_result->SetGroup(structure);
            // The analysis is invalidated only if the structure has an analyzer and the preference
            // asks for automatic updates.
            if (structure->GetFragmentationAnalyzer(true) != nullptr &&
                ZvServices::Preferences()->GetPrefBool("fragmentationAutoUpdate"))
                structure->InvalidateFragmentationAnalyzer();
        }
    }
    if (fresh && m_result != nullptr && page != nullptr)
        if (CwPortBase* port = page->GetPort()) {
            const std::unique_ptr<ObjectHighlighterBase> highlighter =
                ZvServices::Tools()->MakeHighlighter(kHitBoxHighlighter, *page, port, nullptr);
            m_result->OnExit(*highlighter, false, false, false);
        }
    // Balances the hiding in the constructor, and the flag records that this has been done.
    Cursor_ShowCursor();
    m_cursorHidden = false;
    InvalidateViewAndOffscreen(page);
    return 0;
}

// ---- dragging a corner of a line ----

FragmentationLineTracker::FragmentationLineTracker(const FragmentationPoint& point, ZVSpline* curve, int index,
                                                   bool firstDrag, FragmentationPoint* newAnchor)
    : SplineTracker(point, curve, index, firstDrag, newAnchor)
    , m_curve(curve)
    , m_crossedBefore(CrossedOnPage(*curve))
{
}

// The crossed bonds were collected in the constructor, before the corner moved. If the drag leaves
// the same bonds crossed, the analysis is kept; otherwise it is invalidated, here without asking
// the preference.
std::int16_t FragmentationLineTracker::FinishTracking()
{
    // The base class has to finish first, so that the comparison sees the curve in its final
    // place.
    const std::int16_t status = SplineTracker::FinishTracking();
    if (CrossedOnPage(*m_curve) != m_crossedBefore)
        if (ZVFragment* structure = m_curve->GetFragment())
            structure->InvalidateFragmentationAnalyzer();
    return status;
}

// ---- the mass fragmentation tool ----

MassFragTracker::MassFragTracker(const FragmentationPoint& point, Page* page)
    : TrackingHandler(page, point, false, false)
    , m_points{point}
    , m_kinds{kFormulaKind, kExactMassKind}
    , m_optionDown(KB_TestKeyDown(kFragmentationOptionKey))
{
    Cursor_HideCursor();
    m_cursorHidden = true;
    const std::int16_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
    // Mode 1 collects a freehand path: for subtype 1, or for subtype 0 if option is held at the
    // press. The other cases use straight segments in mode 0. Texts are shown for subtypes 0 and 1
    // only, whatever the mode.
    m_mode = subtype == 1 || (subtype == 0 && m_optionDown) ? 1 : 0;
    m_showTexts = subtype == 0 || subtype == 1;
}

MassFragTracker::~MassFragTracker() = default;

double MassFragTracker::Tolerance() const { return NearTolerance(GetPage()); }

// Works for straight segments only. m_optionDown makes it react to the change and not to the
// state, so holding the key pins one corner per press. The answer is true if the key state
// changed.
bool MassFragTracker::KeyModifiersChanged(bool, bool option, bool, bool)
{
    if (m_mode != 0)
        return false;
    const FragmentationPoint c = GetCurrentPoint();
    if (option && !m_optionDown) {
        const std::size_t n = m_points.size();
        if (n >= 2) {
            // No corner is pinned on top of the preceding one, as this would leave a segment
            // without length. The press is still noted below.
            if (!Near(c, m_points[n - 2], Tolerance())) {
                m_points.back() = c;
                m_points.push_back(c);
            }
        } else {
            m_points.push_back(c);
        }
        m_optionDown = true;
        return true;
    }
    if (!option && m_optionDown) {
        m_optionDown = false;
        return true;
    }
    return false;
}

// The live texts are objects made on the page, so each must be deleted there before its pointer is
// dropped; clearing the list alone would leave them standing.
void MassFragTracker::DeleteLiveTexts()
{
    while (!m_live.empty()) {
        m_live.back()->Delete();
        m_live.pop_back();
    }
}

// Each move works out the whole cut again: the crossed bonds, the pieces they leave and a text for
// each piece. Nothing is cut yet; FinishTracking does that from the m_crossed left by the last
// move.
void MassFragTracker::OnMouseMove()
{
    Page* page = GetPage();
    const FragmentationPoint c = GetCurrentPoint();
    if (m_mode == 0)
        StepCorners(m_points, c, Tolerance());
    else if (m_points.size() == 1 || !Near(c, m_points.back(), Tolerance()))
        m_points.push_back(c);
    if (page == nullptr)
        return;

    // Starts from nothing each time, because a path that was taken back may no longer cross a bond
    // it crossed before.
    m_crossed.clear();
    ZVObjectSet<ZVAtom*> crossedAtoms;
    const ZVObjectSet<ZVBond*>& bonds = page->AllObjects().RefreshCachedBonds();
    // Written as i + 1 < size so that a single point gives no segment. A bond crossed by several
    // segments is still held once, as m_crossed is a set.
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
        for (ZVBond* bond : bonds) {
            ZVAtom* a = bond->GetAtom1();
            ZVAtom* b = bond->GetAtom2();
            if (a == nullptr || b == nullptr ||
                !CrossCheckPoints(m_points[i], m_points[i + 1], a->GetPos(), b->GetPos(), 0))
                continue;
            m_crossed.insert(bond);
            crossedAtoms.insert(a);
            crossedAtoms.insert(b);
        }
    if (!crossedAtoms.empty())
        for (ZVChemicalProperty* text : m_live)
            if (ZVText* display = text->GetDisplay())
                display->SetVisible(false);

    // The pieces the cut leaves: what each crossed bond's end reaches without passing another end,
    // joined again through bonds that are not cut.
    std::vector<ZVObjectSet<ZVObject*>> pieces;
    ZVObjectSet<ZVAtom*> remaining = crossedAtoms;
    // The atom itself is taken off the stops, or the search could not start from it.
    const auto reach = [&crossedAtoms](ZVAtom* atom) {
        ZVObjectSet<ZVAtom*> stops = crossedAtoms;
        stops.remove(atom);
        return StructureSetContaining(atom, &stops);
    };
    // In a six-membered ring cut at 1-2 and 4-5, atom 1 reaches 6, and 5 joins through the uncut
    // bond 5-6. Atoms 2, 3 and 4 make the other piece in the same way, so two cuts give two pieces
    // although four ends were crossed.
    while (!remaining.empty()) {
        ZVAtom* a = *remaining.begin();
        remaining.remove(a);
        ZVObjectSet<ZVObject*> piece = reach(a);
        for (bool joined = true; joined;) {
            joined = false;
            for (ZVAtom* other : remaining) {
                for (ZVBond* bond : other->GetBonds())
                    if (m_crossed.count(bond) == 0 && piece.count(bond->OtherAtom(other)) != 0) {
                        piece.insert(bond);
                        piece.Union(reach(other));
                        joined = true;
                    }
                if (joined) {
                    // Removing the atom changes the set being walked, so the loop is left at once
                    // and started again. The piece is complete when a full pass joins nothing.
                    remaining.remove(other);
                    break;
                }
            }
        }
        // A cut bond belongs to neither side, so it must not count towards the formula or mass of
        // a piece.
        for (ZVBond* bond : m_crossed)
            piece.remove(bond);
        pieces.push_back(std::move(piece));
    }

    Rect area = Union(Around(m_points), Rect{c.y, c.x, c.y, c.x});
    CwPortBase* port = GetPort();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (m_showTexts) {
            // Text i shows piece i and is used again from move to move; only missing ones are
            // made. If one cannot be made, the remaining pieces go without a text for this move.
            if (m_live.size() < i + 1) {
                ZVChemicalProperty* made = page->MakeZVChemicalProperty(m_kinds, nullptr);
                if (made == nullptr)
                    break;
                m_live.push_back(made);
            }
            ZVChemicalProperty* text = m_live[i];
            if (ZVText* display = text->GetDisplay())
                display->SetVisible(true);
            // The basis is replaced before the update, so that the property is worked out for the
            // present piece.
            text->ReplaceBasisObjects(pieces[i]);
            text->UpdateProperty(pieces[i], false);
            if (ZVText* display = text->GetDisplay()) {
                if (port != nullptr)
                    display->Draw(port, nullptr);
                area = Union(area, display->GetBounds());
            }
        }
        if (!pieces[i].empty())
            if (ZVFragment* structure = (*pieces[i].begin())->GetFragment())
                if (ZVGroup* group = structure->GetZVGroup())
                    group->Delete();
    }
    // Fewer pieces than on the last move leave texts over. With no bond crossed there are no
    // pieces, and all live texts go.
    while (m_live.size() > pieces.size()) {
        m_live.back()->Delete();
        m_live.pop_back();
    }
    if (m_drewBefore)
        area = Union(area, m_drawn);
    m_drawn = area;
    m_drewBefore = true;
    DirtyRect() = area;
    if (port == nullptr)
        return;
    // The dashed line is only feedback and ends with this call. The guard comes first so that it
    // outlives the spline.
    UndoDisabler quiet(page->GetDocument());
    std::unique_ptr<ZVSpline> line = ZvServices::Arrows()->MakeSpline(page);
    line->SetDashed(true);
    line->SetCorners(m_points);
    line->Draw(port, nullptr);
}

// Places one symbol at an atom, with near as the atom's own position and far as that of the other
// end of the cut bond. If the page cannot make the symbol, the atom simply goes without it.
void MassFragTracker::AddRadical(ZVXSymbolType kind, double spacing, ZVAtom* atom, const FragmentationPoint& near,
                                 const FragmentationPoint& far)
{
    Page* page = GetPage();
    ZVSymbol* symbol = page != nullptr ? page->MakeZVSymbol(kind, -1) : nullptr;
    if (symbol == nullptr)
        return;
    const FragmentationPoint start = symbol->GetStartPoint();
    FragmentationPoint end = symbol->GetEndPoint();
    // Only the end moves, so the spacing sets the extent of the symbol: the caller passes the full
    // size for an electron and half of it for a lone pair.
    end.y += spacing;
    symbol->SetStartAndEnd(start, end);
    FragmentationPoint p = near;
    FragmentationPoint q = far;
    PositionChargeNearAtom(symbol, atom, p, &q);
    const FragmentationPoint at = symbol->GetPos();
    const Rect r = atom->GetBounds();
    // If the symbol landed within the atom's bounds, it is placed a second time from the original
    // point, now without regard to the far end. The margin lets all four edges count as inside.
    if (r.left <= at.x + kInsideMargin && at.x < r.right + kInsideMargin && r.top <= at.y + kInsideMargin &&
        at.y < r.bottom + kInsideMargin) {
        p = near;
        PositionChargeNearAtom(symbol, atom, p, nullptr);
    }
    symbol->Invalidate();
}

// Carries out the cut: each crossed bond is deleted and its electrons are drawn at both ends, and
// afterwards the resulting structures get their texts. A stroke that crossed nothing only cleans
// up.
std::int16_t MassFragTracker::FinishTracking()
{
    Page* page = GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (!m_crossed.empty() && document != nullptr)
        document->NewObjects().clear();
    // The live texts described a preview. They go before the cut, and the final texts are found or
    // made from the real structures below.
    if (m_showTexts)
        DeleteLiveTexts();
    const double c = page != nullptr ? page->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble() / kScreenScale * 15 : 0;
    std::vector<ZVAtom*> ends;
    if (page != nullptr) {
        for (ZVBond* bond : m_crossed) {
            ZVAtom* b = bond->GetAtom1();
            ZVAtom* e = bond->GetAtom2();
            // Both ends and their positions are read while the bond still exists, since the
            // symbols are placed after its deletion.
            const FragmentationPoint p = b->GetPos();
            const FragmentationPoint q = e->GetPos();
            ends.push_back(b);
            ends.push_back(e);
            for (ZVAtom* atom : {b, e}) {
                const std::vector<ZVBond*>& own = atom->GetBonds();
                // True when each bond of the atom is cut, so that the atom ends up without
                // neighbours.
                const bool alone =
                    std::all_of(own.begin(), own.end(), [this](ZVBond* x) { return m_crossed.count(x) != 0; });
                if (!atom->IsPlainCarbon() || !alone)
                    continue;
                // A carbon left on its own is drawn with its label.
                if (atom->IsLabeled())
                    atom->SetDrawSetting(kZVXProp_ShowTerminalCarbonLabels, ZVVariant(false));
                if (ZVText* label = atom->MakeLabel(nullptr))
                    label->SetText("C", false);
                atom->AdjustHydrogensInLabel(nullptr, 0, nullptr);
            }
            // The order has to be read before the bond is deleted, because it decides how many
            // electrons are drawn.
            const int n = bond->GetOrder();
            DoDelete(bond, true, false);
            b->Validate();
            e->Validate();
            // Electrons are drawn in pairs as far as they go: order 1 gives each end a single
            // electron, order 2 a lone pair, and order 3 a lone pair and an electron. The extra
            // step of k accounts for the second electron of a pair.
            for (int k = 0; k < n; ++k) {
                if (k % 2 == 0 && k + 1 < n) {
                    AddRadical(kZVXSymbolType_LonePair, c * 0.5, b, p, q);
                    // The positions are swapped for the second atom, so that each symbol is placed
                    // from its own atom with the other as the far end.
                    AddRadical(kZVXSymbolType_LonePair, c * 0.5, e, q, p);
                    ++k;
                } else {
                    AddRadical(kZVXSymbolType_Electron, c, b, p, q);
                    AddRadical(kZVXSymbolType_Electron, c, e, q, p);
                }
            }
        }
    }
    if (!m_crossed.empty() && page != nullptr) {
        if (m_showTexts)
            for (ZVAtom* atom : ends) {
                // The bonds are gone by now, so the search needs no stops. An atom on two cut
                // bonds, or two ends in one piece, lead to the same structure again: cutting a-b
                // and c-d in a chain a-b-c-d gives four ends but three pieces. The search for a
                // matching text runs before another is made.
                const ZVObjectSet<ZVObject*> structure = StructureSetContaining(atom, nullptr);
                const ZvSetSelection selection(page, structure, false);
                bool found = false;
                for (ZVChemicalProperty* text : selection.RefreshCachedProperties()) {
                    // Equal counts and every object contained mean the same basis exactly; a text
                    // for a larger or smaller part of the structure is left alone.
                    if (text->IsDeleted() || !text->IsSupported() || text->GetBasisObjectCount() != structure.size() ||
                        !std::all_of(structure.begin(), structure.end(),
                                     [text](const ZVObject* o) { return text->HasBasisObject(o); }))
                        continue;
                    const std::vector<ZVXChemicalPropertyType> kinds = text->GetPropertyTypes();
                    // A text must show both kinds to be reused. One with the formula alone does
                    // not stop a new text from being made.
                    if (std::find(kinds.begin(), kinds.end(), kFormulaKind) == kinds.end() ||
                        std::find(kinds.begin(), kinds.end(), kExactMassKind) == kinds.end())
                        continue;
                    text->ReplaceBasisObjects(structure);
                    text->UpdateProperty(structure, false);
                    found = true;
                }
                if (!found)
                    if (ZVChemicalProperty* made = page->MakeZVChemicalProperty(m_kinds, nullptr)) {
                        made->ReplaceBasisObjects(structure);
                        made->UpdateProperty(structure, false);
                    }
            }
        if (document != nullptr)
            document->SetUndoLabel(kUndoLabelMassFragmentation);
    } else if (document != nullptr) {
        // No bond was cut, so the saved undo state is dropped instead of being labelled as a
        // fragmentation.
        document->CancelSavedUndo();
    }
    Cursor_ShowCursor();
    m_cursorHidden = false;
    InvalidateViewAndOffscreen(page);
    return 0;
}

// ---- entry points ----

TrackerHandle TrackMassSpec(Page* page, ZVObject* object, const TrackPoint& point, int, bool shift, bool option, bool,
                            bool stillDown)
{
    // The object the caller found is passed on; if it is not a spline, StartDrag looks at the
    // point itself.
    return StartDrag(page, object, point, shift, option, stillDown, true);
}

TrackerHandle TrackMassFrag(Page* page, const TrackPoint& point, int, bool shift, bool option, bool, bool stillDown)
{
    // This tool is given no object, so StartDrag always looks for a line under the point.
    return StartDrag(page, nullptr, point, shift, option, stillDown, false);
}
