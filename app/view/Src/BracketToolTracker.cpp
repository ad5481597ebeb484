// The bracket tool's tracker and its mouse-down entry.

#include "BracketToolTracker.h"

#include "Cursors.h"
#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "Page.h"
#include "ToolState.h"
#include "TrackingStatistics.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVBracket.h"
#include "ZvGraphicService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>
#include <cmath>

namespace {

using BracketToolPoint = TrackingHandlerBase::Point;
using BracketToolRect = TrackingHandlerBase::Rect;

constexpr std::int16_t kBracketOptionKey = 11;
constexpr std::int16_t kShiftKey = 19;
constexpr std::int16_t kResizeCursor = 135;
// A walk off the brackets already on a bond that keeps restarting gives up here.
constexpr int kMaxShiftSteps = 64;

// The match is exact and includes z. The click test in FinishTracking can rely on it because
// OnMouseMove copies the whole anchor into the point once the pointer is close enough.
bool SameBracketPoint(const BracketToolPoint& a, const BracketToolPoint& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Tests a box of half-width d rather than a circle, and ignores z, so brackets at different depths
// still count as lying on each other.
bool NearWithin(const BracketToolPoint& a, const BracketToolPoint& b, double d)
{
    return std::fabs(a.x - b.x) <= d && std::fabs(a.y - b.y) <= d;
}

// The kind a tool subtype makes: the pairs make the matching single kind.
ZVXBracketType KindOfSubtype(std::int16_t subtype)
{
    // Subtypes 0 to 2 are the ones TrackBracket runs in pair mode. Subtype 3 and unknown values
    // fall to the square default, which is why 3 has no case of its own.
    switch (subtype) {
    case 0:
        return kZVXBracketType_Round;
    case 1:
        return kZVXBracketType_Square;
    case 2:
        return kZVXBracketType_Curly;
    case 4:
        return kZVXBracketType_Curly;
    case 5:
        return kZVXBracketType_Round;
    default:
        return kZVXBracketType_Square;
    }
}

// The order of the two ends decides which way a bracket faces, so exchanging them turns it round
// without moving it.
void Swap(ZVBracket& bracket) { bracket.SetStartAndEnd(bracket.GetEndPoint(), bracket.GetStartPoint()); }

// The squared distance from p to the line through a and b (to a when they coincide).
double SquaredDistanceToLine(const BracketToolPoint& p, const BracketToolPoint& a, const BracketToolPoint& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double d2 = dx * dx + dy * dy;
    if (d2 == 0)
        return (p.x - a.x) * (p.x - a.x) + (p.y - a.y) * (p.y - a.y);
    // The cross product is the distance times the length of ab, so its square over d2 is the
    // squared distance. For a=(0,0), b=(4,0), p=(1,3) it is -12, and 144/16 gives 9.
    const double cross = (p.x - a.x) * dy - (p.y - a.y) * dx;
    return cross * cross / d2;
}

}  // namespace

// The end under the pointer goes to the base handler as the point to move, and the opposite end
// becomes the anchor, which stays put for the whole drag.
BracketTracker::BracketTracker(ZVBracket* bracket, ZVXBracketType kind, bool pairMode, bool fixedAnglesAllowed,
                               bool draggingEnd)
    : OneObjectTrackingHandler(bracket, draggingEnd ? bracket->GetEndPoint() : bracket->GetStartPoint(), true, false)
    , m_bracket(bracket)
    , m_kind(kind)
    , m_draggingEnd(draggingEnd)
    , m_anchor(draggingEnd ? bracket->GetStartPoint() : bracket->GetEndPoint())
    , m_pairMode(pairMode)
    , m_fixedAnglesAllowed(fixedAnglesAllowed)
{
    // Tells an existing bracket from one TrackBracket has just made with both ends at the click.
    // FinishTracking reads a release on the anchor differently for the two.
    m_hasExtent = !SameBracketPoint(bracket->GetStartPoint(), bracket->GetEndPoint());
    if (m_hasExtent) {
        m_startBounds = bracket->GetBounds();
        Cursor_SetCursor(kResizeCursor);
    }
    // This can turn the fixed-angle mode off but never on: a user who has it off keeps it off, and
    // a pair starts without it.
    if (gFixedAng)
        gFixedAng = m_fixedAnglesAllowed;
    gFixedLen = false;
    // Must be read after the adjustment above, since KeyModifiersChanged takes this value as the
    // state the option key inverts.
    m_startFixedAng = gFixedAng;
    m_option = KB_TestKeyDown(kBracketOptionKey);
}

void BracketTracker::OnMouseMove()
{
    ZVBracket& b = *m_bracket;
    const BracketToolPoint& a = m_anchor;
    BracketToolPoint p = GetCurrentPoint();
    const double tol = b.GetInternTolerance();
    // Within the tolerance the point becomes the anchor itself, so a shaky click still counts as a
    // click. Farther out, a nearly level or upright drag is straightened. Level is tested first
    // and wins when both would apply.
    if (std::fabs(p.x - a.x) < tol && std::fabs(p.y - a.y) < tol)
        p = a;
    else if (std::fabs(p.y - a.y) <= 4 * kScreenScale)
        p.y = a.y;
    else if (std::fabs(p.x - a.x) <= 4 * kScreenScale)
        p.x = a.x;
    SetNewPoint(p);

    m_constrained = false;
    // Fixed angles take precedence over the square constraint, so shift has no effect on the shape
    // while they are on.
    if (gFixedAng) {
        double anyLength = 0;
        p = FixedAngleScale(p, a, anyLength);
        m_constrained = true;
    } else if (m_pairMode && (m_shift || KB_TestKeyDown(kShiftKey))) {
        // A square: onto the diagonal through the anchor.
        const double m = std::min(std::fabs(p.x - a.x), std::fabs(p.y - a.y));
        // The shorter side sets both, and each axis keeps its direction from the anchor. With the
        // anchor at (10,10) and the pointer at (40,30), m is 20 and the corner lands at (30,30).
        p.x = p.x > a.x ? a.x + m : a.x - m;
        p.y = p.y > a.y ? a.y + m : a.y - m;
        m_constrained = true;
    }
    SetNewPoint(p);
    MouseSelectionTrackingStatistics::SUpdateDistanceAndAngle(a, p);

    b.Invalidate();
    if (m_draggingEnd)
        b.SetStartAndEnd(b.GetStartPoint(), p);
    else
        b.SetStartAndEnd(p, b.GetEndPoint());
    b.ChemistryChanged();

    CwPortBase* port = GetPort();
    // Called once for a single bracket and twice for a pair, so it widens the dirty rectangle
    // instead of replacing it. With no port the drawing is skipped but the area is still recorded.
    const auto drawAndAdd = [&] {
        b.Validate();
        if (port != nullptr)
            b.Draw(port, nullptr);
        DirtyRect() = qk::operator|(DirtyRect(), b.GetBounds());
    };
    // During the drag one bracket object stands in for both sides: it is set to the right edge,
    // drawn, then set to the left edge and drawn again. The two edges run in opposite directions
    // so that they face opposite ways.
    if (m_pairMode) {
        const BracketToolPoint s = b.GetStartPoint();
        const BracketToolPoint e = b.GetEndPoint();
        const double xmin = std::min(s.x, e.x);
        const double xmax = std::max(s.x, e.x);
        const double ymin = std::min(s.y, e.y);
        const double ymax = std::max(s.y, e.y);
        b.SetStartAndEnd(BracketToolPoint(xmax, ymin, s.z), BracketToolPoint(xmax, ymax, e.z));
        drawAndAdd();
        b.SetStartAndEnd(BracketToolPoint(xmin, ymax, s.z), BracketToolPoint(xmin, ymin, e.z));
        drawAndAdd();
        // Puts the dragged diagonal back. Without it the next move would take its fixed end from
        // the left edge just drawn instead of from the anchor.
        b.SetStartAndEnd(s, e);
    } else {
        drawAndAdd();
    }
    const double grow = 2 * tol;
    // Also covers a margin around the pointer's end of the bracket. The rectangle takes its values
    // as top, left, bottom, right, so y comes first.
    DirtyRect() = qk::operator|(DirtyRect(), BracketToolRect{p.y - grow, p.x - grow, p.y + grow, p.x + grow});
}

bool BracketTracker::KeyModifiersChanged(bool, bool option, bool, bool shift)
{
    // The option key inverts the state the drag began with: started on, holding it gives off;
    // started off, holding it gives on. Working from the saved start value keeps repeated key
    // events from toggling back and forth.
    gFixedAng = option != m_startFixedAng;
    const bool changed = option != m_option || shift != m_shift;
    m_option = option;
    m_shift = shift;
    return changed;
}

// Splits on whether the pointer ended on the anchor. If so, an existing bracket is removed, while
// a new one was only a click, whose result depends on what lies under it. Otherwise the drag is
// committed, and a pair gets its second bracket here.
std::int16_t BracketTracker::FinishTracking()
{
    m_keep = true;
    Page* page = GetPage();
    ZVBracket& b = *m_bracket;
    if (SameBracketPoint(GetCurrentPoint(), m_anchor)) {
        if (m_hasExtent) {
            // Dragged onto its own other end.
            page->ModifiedRect(m_startBounds);
            b.Delete();
        } else {
            ZVObject* hit = page->FindObject(m_anchor, &b);
            // Clicking an existing bracket turns that one round, and the bracket made for this
            // click is thrown away.
            if (auto* other = dynamic_cast<ZVBracket*>(hit)) {
                const double grow = ZvServices::Preferences()->GetPrefInteger("tolerance") *
                    (page->GetScale() != nullptr ? page->GetScale()->scale : 1.0);
                const BracketToolRect r = other->GetBounds();
                page->ModifiedRect(BracketToolRect{r.top - grow, r.left - grow, r.bottom + grow, r.right + grow});
                other->ChangeStarAtomForBracket(false);
                Swap(*other);
                other->ChangeStarAtomForBracket(true);
                b.Delete();
            } else if (auto* bond = dynamic_cast<ZVBond*>(hit)) {
                PlaceAcrossBond(*bond);
            } else {
                // A click on nothing leaves nothing, not even an undo step.
                if (Document* document = page->GetDocument()) {
                    document->CancelSavedUndo();
                    // The disabler has to outlive the deletion, so both stay in this block.
                    UndoDisabler noUndo(document);
                    b.Delete();
                } else {
                    b.Delete();
                }
            }
        }
        m_keep = false;
        return 0;
    }
    BracketToolRect changed = b.GetBounds();
    // A resized bracket may have shrunk, so the area it covered before the drag is reported
    // together with the new one.
    if (m_hasExtent)
        changed = qk::operator|(changed, m_startBounds);
    page->ModifiedRect(changed);
    if (m_pairMode) {
        const BracketToolPoint s = b.GetStartPoint();
        const BracketToolPoint e = b.GetEndPoint();
        const double xmin = std::min(s.x, e.x);
        const double xmax = std::max(s.x, e.x);
        const double ymin = std::min(s.y, e.y);
        const double ymax = std::max(s.y, e.y);
        b.SetStartAndEnd(BracketToolPoint(xmax, ymin, 0), BracketToolPoint(xmax, ymax, 0));
        b.ChemistryChanged();
        // The tracked bracket has become the right side; the left side exists as an object of its
        // own only from here on.
        if (ZVBracket* second = page->MakeZVBracket(m_kind, -1)) {
            second->SetStartAndEnd(BracketToolPoint(xmin, ymax, 0), BracketToolPoint(xmin, ymin, 0));
            second->ChemistryChanged();
        }
    }
    if (m_keep) {
        if (SameBracketPoint(b.GetStartPoint(), b.GetEndPoint())) {
            b.Delete();
        } else {
            b.ChemistryChanged();
            b.Invalidate();
        }
    }
    return 0;
}

void BracketTracker::PlaceAcrossBond(ZVBond& bond)
{
    ZVBracket& b = *m_bracket;
    Page* page = GetPage();
    const ZvSelection& selection = page->AllObjects();
    selection.RefreshCachedBrackets();
    const ZVAtom* first = bond.GetAtom1();
    const ZVAtom* second = bond.GetAtom2();
    const BracketToolPoint p1 = first->GetPos();
    const BracketToolPoint p2 = second->GetPos();
    const BracketToolPoint m = (p1 + p2) * 0.5;
    b.SetStartAndEnd(m, m);
    const double h = PageBondLength(*page) / 2;
    // A bond nearer to level gets an upright bracket, any other a level one; an exact diagonal
    // counts as level. For a bond from (0,0) to (30,10) on a page with bond length 30, the bracket
    // runs from (15,-10) to (15,20).
    const bool across = std::fabs(p2.y - p1.y) <= std::fabs(p2.x - p1.x);
    if (across)
        b.SetStartAndEnd(BracketToolPoint(m.x, m.y - h, m.z), BracketToolPoint(m.x, m.y + h, m.z));
    else
        b.SetStartAndEnd(BracketToolPoint(m.x - h, m.y, m.z), BracketToolPoint(m.x + h, m.y, m.z));
    b.ChemistryChanged();

    // Off the brackets already crossing the bond: half the way from the bond's atom to each.
    const std::vector<AnalysedBracketSummary> parsed = ZvServices::Graphics()->GetAnalysedBrackets(selection);
    int steps = 0;
    for (std::size_t i = 0; i < parsed.size() && steps < kMaxShiftSteps; ++i) {
        const ZVBracket* r = parsed[i].bracket;
        if (r == nullptr || r == &b)
            continue;
        const BracketToolPoint rs = r->GetStartPoint();
        const BracketToolPoint re = r->GetEndPoint();
        if (!NearWithin(b.GetStartPoint(), rs, 1) && !NearWithin(b.GetStartPoint(), re, 1))
            continue;
        const auto& inner = parsed[i].innerAtoms;
        // Picks the bond's atom that the existing bracket does not enclose, so the new bracket
        // moves outward, away from the enclosed part.
        const ZVAtom* s = std::find(inner.begin(), inner.end(), first) != inner.end() ? second : first;
        const double d2 = SquaredDistanceToLine(s->GetPos(), rs, re);
        const BracketToolPoint n(re.y - rs.y, rs.x - re.x, 0);
        const double nl = std::hypot(n.x, n.y);
        // An atom lying on the bracket's line gives no distance to move, and a bracket without
        // length would make the division below fail.
        if (d2 == 0 || nl == 0)
            continue;
        // n is perpendicular to the existing bracket, scaled to half the atom's distance. For a
        // bracket from (15,-10) to (15,20) and the atom at (30,10), the distance is 15 and the
        // shift is (7.5,0).
        const BracketToolPoint shift = n * (std::sqrt(d2) / 2 / nl);
        b.SetStartAndEnd(b.GetStartPoint() + shift, b.GetEndPoint() + shift);
        ++steps;
        const bool stillOnStart = NearWithin(b.GetStartPoint(), rs, 1);
        // The new position may lie on a bracket already passed, so the scan starts over: the
        // loop's increment wraps this value to 0. The step count keeps that from running forever.
        if ((stillOnStart && NearWithin(b.GetEndPoint(), re, 1)) || !stillOnStart)
            i = static_cast<std::size_t>(-1);
    }

    // Facing out of the structure: the bracket's own pairing keeps its direction.
    bool paired = false;
    // Analysed again because the bracket may have moved since the first call. If it does not
    // appear in the result it counts as unpaired.
    for (const AnalysedBracketSummary& entry : ZvServices::Graphics()->GetAnalysedBrackets(selection))
        if (entry.bracket == &b)
            paired = entry.paired;
    if (!paired) {
        const bool firstTerminal = first->GetBonds().size() == 1;
        const bool secondTerminal = second->GetBonds().size() == 1;
        if (firstTerminal == secondTerminal) {
            Swap(b);
        } else {
            const BracketToolPoint t = firstTerminal ? p1 : p2;
            const BracketToolPoint o = firstTerminal ? p2 : p1;
            // As built, an upright bracket faces right and a level one faces towards smaller y. It
            // is turned when the terminal atom lies on the other side: with that atom at x=0 and
            // its neighbour at x=30, it is swapped to face left.
            if (across ? t.x < o.x : t.y > o.y)
                Swap(b);
        }
    }
    b.ChangeStarAtomForBracket(true);
    b.ChemistryChanged();
    b.ModifiedBounds();
    b.ChemistryChanged();
}

TrackerHandle TrackBracket(Page* page, ZVBracket* bracket, const TrackPoint& point, int clicks, bool shift, bool option,
                           bool command, bool stillDown, bool& handled)
{
    // Cleared only when the bracket itself declines the click. An empty handle with this still
    // true means the click was consumed without starting a drag.
    handled = true;
    if (page == nullptr)
        return {};
    TrackPoint at = point;
    ZVXBracketType kind;
    bool pairMode = false;
    bool draggingEnd = false;
    if (bracket != nullptr) {
        if (!bracket->WillTrack(point, clicks, shift, option, command, stillDown)) {
            handled = false;
            return {};
        }
        gNumMisses = 0;
        int handle = bracket->GetSubObjectHit(point);
        if (handle == -1) {
            bracket = nullptr;
            const std::vector<ZVBracket*>& brackets = page->Brackets();
            // The click missed this bracket's handles, so the page's other brackets are tried from
            // last to first, and the one latest in the list wins where handles overlap.
            for (auto it = brackets.rbegin(); it != brackets.rend(); ++it) {
                if (*it == nullptr || (*it)->IsDeleted())
                    continue;
                if (const int h = (*it)->GetSubObjectHit(point); h != -1) {
                    bracket = *it;
                    handle = h;
                    break;
                }
            }
            if (bracket == nullptr)
                return {};
        }
        draggingEnd = handle == 1;
        kind = bracket->GetBracketType();
        // The kinds that sort below kZVXBracketType_Square are treated as pairs, so this depends
        // on the order of the enumeration.
        pairMode = kind < kZVXBracketType_Square;
    } else {
        if (Document* document = page->GetDocument())
            document->NewObjects().clear();
        const std::int16_t subtype = ZvServices::Tools()->GetCurrentToolSubType();
        kind = KindOfSubtype(subtype);
        pairMode = subtype >= 0 && subtype < 3;
        bracket = page->MakeZVBracket(kind, -1);
        if (bracket == nullptr)
            return {};
        // A bracket drawn over an object takes that object's depth; over empty space it keeps the
        // click's.
        if (const ZVObject* under = page->FindObject(at, bracket))
            at.z = under->GetPos().z;
        bracket->Invalidate();
        bracket->SetStartAndEnd(at, at);
    }
    const bool fixedAllowed = !pairMode;
    return std::make_shared<BracketTracker>(bracket, kind, pairMode, fixedAllowed, draggingEnd);
}
