// The symbol and charge tools: a new symbol (or one picked up with shift) follows the mouse; a
// charge, radical or lone pair put down on an atom is set beside it by one placing rule.

#include "ToolTrackersB.h"

#include "Document.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVObjectUndo.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPlatformService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "qkGeometry.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr double kSymbolPi = std::numbers::pi;
// Added to the symbol's diagonal, and again to the half sizes at the end of placing, so that the
// symbol stands off from the atom instead of touching it.
constexpr double kClearance = 37.5;

// Counts shift presses in a row that found no symbol. A shift press that finds one sets it back to
// 0.
std::int16_t lNumMisses = 0;

using Rect = qk::RectTemplate<double>;

TrackPoint CentreOf(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2, 0}; }

Rect Union(const Rect& a, const Rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom), std::max(a.right, b.right)};
}

// Keeps the direction of v and gives it the wanted length, z included. A vector of almost no
// length has no direction and comes back unchanged, so the result may still be zero.
TrackPoint Scaled(const TrackPoint& v, double length)
{
    const double l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 1e-10 ? TrackPoint(v.x * length / l, v.y * length / l, v.z * length / l) : v;
}

double Distance2D(const TrackPoint& a, const TrackPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The angle runs from 0 up to 2 pi. Because y grows down the page, pi/2 points down and 3 pi/2
// points up: from (0, 0) to (0, -5), atan2 gives -pi/2, which becomes 3 pi/2.
double Angle(const TrackPoint& from, const TrackPoint& to)
{
    double t = std::atan2(to.y - from.y, to.x - from.x);
    if (t < 0)
        t += 2 * kSymbolPi;
    return t;
}

double LabelSize(const Page& page) { return page.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble(); }

// Null when the nearest chargeable object is not an atom, so callers must test the result.
ZVAtom* ChargeableAtom(Page& page, const ZVSymbol& symbol)
{
    return dynamic_cast<ZVAtom*>(ZvServices::Tools()->FindClosestChargeableObject(page.AllObjects(), symbol));
}

}  // namespace

// Only ever clears flags, so the caller has to start them at true. A side is lost when the label
// reaches more than 60 past r there: with r.top at 200 and the label's top at 130 the difference
// is 70, and both upper places go.
void CompareAtomRectWithBounds(const Rect& r, ZVText* label, bool& upRight, bool& up, bool& down)
{
    if (label == nullptr)
        return;
    const Rect b = label->GetBounds();
    if (r.top - b.top > 60)
        upRight = up = false;
    if (b.right - r.right > 60)
        upRight = false;
    if (b.bottom - r.bottom > 60)
        down = false;
}

// On entry p selects the label character to aim at; on return it holds the centre of the chosen
// target with the atom's z. A non-null q replaces the rule's own direction with the one towards q.
// Throughout, v points from the symbol back to the target, so the symbol goes to the target minus
// v.
void PositionChargeNearAtom(ZVSymbol* symbol, const ZVAtom* atom, TrackPoint& p, const TrackPoint* q)
{
    ZVText* label = atom->IsLabeled() ? atom->GetLabel() : nullptr;
    Rect r = atom->GetBounds();
    TrackPoint u = atom->GetPos();
    int found = -1;
    if (label != nullptr) {
        const int at = label->GetSubObjectHit(p);
        const std::string& text = label->GetText();
        if (at >= 0 && at < static_cast<int>(text.size())) {
            found = at;
            r = label->GetCharRect(at);
            const auto upper = [&](int i) { return std::isupper(static_cast<unsigned char>(text[i])) != 0; };
            const auto lower = [&](int i) { return std::islower(static_cast<unsigned char>(text[i])) != 0; };
            // A two-letter element symbol is one target.
            if (upper(at) && at + 1 < static_cast<int>(text.size()) && lower(at + 1))
                r = Union(r, label->GetCharRect(at + 1));
            else if (lower(at) && at > 0 && upper(at - 1))
                r = Union(r, label->GetCharRect(at - 1));
            u = CentreOf(r);
        }
    }
    const Rect sb = symbol->GetBounds();
    // The stand-off distance: a symbol 30 by 40 has a diagonal of 50, which gives 87.5.
    const double c = kClearance + std::hypot(sb.right - sb.left, sb.bottom - sb.top);

    TrackPoint v;
    bool chosen = false;
    // A lone pair on a labelled atom skips the three preset places and goes straight to the gap
    // search.
    if (!(symbol->IsLonePair() && atom->IsLabeled())) {
        bool upRight = true;
        bool up = true;
        bool down = true;
        CompareAtomRectWithBounds(r, label, upRight, up, down);
        // A bond rules out the place it points into. Upper right loses the whole quadrant around 7
        // pi/4, while up and down lose only pi/8 to either side. A bond straight to the right has
        // angle 0 and leaves upper right free.
        for (const ZVBond* bond : atom->GetBonds()) {
            const ZVAtom* other = bond->OtherAtom(atom);
            if (other == nullptr)
                continue;
            const double t = Angle(atom->GetPos(), other->GetPos());
            if (std::fabs(t - 7 * kSymbolPi / 4) < kSymbolPi / 4)
                upRight = false;
            if (std::fabs(t - 3 * kSymbolPi / 2) < kSymbolPi / 8)
                up = false;
            if (std::fabs(t - kSymbolPi / 2) < kSymbolPi / 8)
                down = false;
        }
        if (atom->GetBonds().size() < 3 && (upRight || up || down)) {
            chosen = true;
            // The signs look reversed because v is subtracted later: (-2, 2) puts the symbol to
            // the right and above. For a charge or radical only the direction counts, since v is
            // scaled to c further down.
            v = upRight ? TrackPoint(-2, 2, 0) : up ? TrackPoint(0, 2, 0) : TrackPoint(0, -1, 0);
        }
    }
    if (!chosen) {
        // The widest free gap, on one of the four axis directions.
        std::vector<double> clear;
        Page* page = symbol->GetPage();
        // Angles to the other symbols that belong to this same atom, taken at the middle of each,
        // so that two charges do not end up on top of each other.
        if (page != nullptr)
            for (ZVSymbol* other : std::as_const(*page).Symbols())
                if (other != symbol && !other->IsDeleted() && ChargeableAtom(*page, *other) == atom)
                    clear.push_back(Angle(u, (other->GetStartPoint() + other->GetEndPoint()) * 0.5));
        if (label != nullptr)
            for (int i = 0; i < static_cast<int>(label->GetText().size()); ++i) {
                if (i == found)
                    continue;
                const Rect k = label->GetCharRect(i);
                // Characters before the target show it their right corners and those after it
                // their left ones. In NH2 with N as the target, H and 2 each add two left corners.
                // With no target character, all four corners of every character count.
                if (found < 0 || i < found) {
                    clear.push_back(Angle(u, {k.right, k.top, 0}));
                    clear.push_back(Angle(u, {k.right, k.bottom, 0}));
                }
                if (found < 0 || i > found) {
                    clear.push_back(Angle(u, {k.left, k.top, 0}));
                    clear.push_back(Angle(u, {k.left, k.bottom, 0}));
                }
            }
        // Turns the position found into the v convention, with length c, so that u - v is the
        // candidate place. It reads clear by reference, and a second call therefore sees angles
        // added since the first.
        const auto best = [&] {
            int none = -1;
            TrackPoint b;
            atom->CalcLonePairBestPosition(u, c, none, b, 0, &clear);
            return Scaled(u - b, c);
        };
        v = best();
        // The place found can still fall inside the label. The centres of the other characters are
        // then added and the search runs once more; that second answer is taken as it is.
        if (label != nullptr && qk::PointInRectHalfOpen(u - v, label->GetBounds())) {
            for (int i = 0; i < static_cast<int>(label->GetText().size()); ++i)
                if (i != found)
                    clear.push_back(Angle(u, CentreOf(label->GetCharRect(i))));
            v = best();
        }
    }
    // This must come before p is overwritten, as it needs the caller's reference point. p - q
    // points away from q, so after the subtraction the symbol lies on q's side.
    if (q != nullptr) {
        v = p - *q;
        if (symbol->IsLonePair())
            v = Scaled(v, c);
    }
    p = CentreOf(r);
    p.z = atom->GetPos().z;

    // The distance between the symbol's two points is kept, whichever branch sets them.
    const double own = Distance2D(symbol->GetStartPoint(), symbol->GetEndPoint());
    // The pair lies across the line to the atom, centred on u - v. With v = (0, 50) and own = 20,
    // n is (10, 0), so the pair is level, 50 above the atom, and reaches 10 to each side.
    if (symbol->IsLonePair()) {
        const TrackPoint t = u - v;
        TrackPoint n(v.y, -v.x, 0);
        if (std::hypot(v.x, v.y) > 1e-10)
            n = Scaled(n, own / 2);
        symbol->Invalidate();
        symbol->SetStartAndEnd(t + n, t - n);
        return;
    }
    v = Scaled(v, c);
    const TrackPoint centre = CentreOf(r);
    TrackPoint t(centre.x - v.x, centre.y - v.y, atom->GetPos().z - v.z);
    // Half the combined height or width, whichever is larger, plus the clearance. A target 60 high
    // and 40 wide with a symbol 30 by 30 gives 90 / 2 + 37.5 = 82.5.
    const double d =
        std::max((r.bottom - r.top) + (sb.bottom - sb.top), (r.right - r.left) + (sb.right - sb.left)) / 2 + kClearance;
    t = qk::FixedScale2D(t, centre, d);
    // The end point goes level with the start and to its left, whatever direction the symbol had
    // before.
    symbol->SetStartAndEnd(t, {t.x - own, t.y, t.z});
}

// The symbol must not be null, as its points are read before the body runs. The anchor is the
// point that is not being dragged. When an atom is given for a charge or radical, the tracker
// enters placing mode, where the atom decides the position and the mouse only the direction.
SymbolTracker::SymbolTracker(ZVSymbol* symbol, const ZVAtom* atom, bool movingEnd, const ZVAtom* formerAtom)
    : OneObjectTrackingHandler(symbol, movingEnd ? symbol->GetEndPoint() : symbol->GetStartPoint(), true, false)
    , m_symbol(symbol)
    , m_atom(atom)
    , m_movingEnd(movingEnd)
    , m_anchor(movingEnd ? symbol->GetStartPoint() : symbol->GetEndPoint())
    , m_formerAtom(formerAtom)
{
    Page* page = GetPage();
    m_length = Distance2D(symbol->GetStartPoint(), symbol->GetEndPoint());
    // TrackSymbol gives a new symbol equal start and end points, so zero length means that there
    // is nothing on the page yet and no old area to refresh.
    m_wasDrawn = m_length != 0;
    if (m_wasDrawn)
        m_startBounds = symbol->GetBounds();
    m_fixedLength = page->GetDrawSetting(kZVXProp_BondLength).AsDouble();
    gFixedAng = false;
    const Point at = GetCurrentPoint();
    if (symbol->IsRadical() && !symbol->IsOneSize()) {
        gFixedLen = true;
        m_fixedLength = LabelSize(*page) / kScreenScale * 15 * 0.25;
        // The fixed length is laid off on both sides of the press, so the new radical starts out
        // twice that long.
        if (!m_wasDrawn)
            symbol->SetStartAndEnd({at.x - m_fixedLength, at.y, at.z}, {at.x + m_fixedLength, at.y, at.z});
    } else if (!m_wasDrawn && symbol->IsOneSize()) {
        // It hangs downward from its start point.
        m_length = LabelSize(*page) / kScreenScale * 15;
        // m_length must be set here, because every mouse move rebuilds the other point from it.
        symbol->SetStartAndEnd(at, {at.x, at.y + m_length, at.z});
    }
    if (atom != nullptr && symbol->IsChargeOrRadical()) {
        UndoDisabler quiet(symbol);
        Point reference = GetStartPoint();
        PositionChargeNearAtom(symbol, atom, reference, nullptr);
        // The reference is now the centre of the target. Storing it as the start point makes later
        // moves turn about the atom and not about the press.
        SetStartPoint(reference);
        m_placing = true;
        gFixedLen = true;
    }
}

void SymbolTracker::OnMouseMove()
{
    const bool wasConstrained = m_constrained;
    if (m_placing) {
        const Point c = FixedAngleScale(GetCurrentPoint(), GetStartPoint(), m_fixedLength);
        Point reference = GetStartPoint();
        // Passing c as the direction makes the symbol swing round the atom after the mouse, at the
        // distance the placing rule works out.
        PositionChargeNearAtom(m_symbol, m_atom, reference, &c);
        SetStartPoint(reference);
        SetNewPoint(c);
        m_constrained = true;
    } else if (m_symbol->IsOneSize()) {
        m_constrained = false;
    } else {
        SetNewPoint(FixedAngleScale(GetCurrentPoint(), m_anchor, m_fixedLength));
        m_constrained = true;
    }
    const Point cur = GetCurrentPoint();
    // With the pointer exactly on the anchor the radical would have no length, so the point is
    // pushed one fixed length to the right.
    if (!m_symbol->IsOneSize() && m_symbol->IsRadical() && cur.x == m_anchor.x && cur.y == m_anchor.y &&
        cur.z == m_anchor.z)
        SetNewPoint(Point(m_anchor.x + m_fixedLength, m_anchor.y, m_anchor.z));
    // The cursor is touched only when the state changes, not on every move.
    if (m_constrained != wasConstrained)
        SetCursorVisibility(m_constrained);

    // In placing mode PositionChargeNearAtom has already set both points, and setting them again
    // here would undo it.
    if (!m_placing) {
        const Point now = GetCurrentPoint();
        // The dragged point sits at the mouse and the other one m_length below it, so the symbol
        // keeps its size and stays upright.
        if (m_symbol->IsOneSize())
            m_symbol->SetStartAndEnd(m_movingEnd ? Point(now.x, now.y + m_length, now.z) : now,
                                     m_movingEnd ? now : Point(now.x, now.y + m_length, now.z));
        else if (m_movingEnd)
            m_symbol->SetStartAndEnd(m_symbol->GetStartPoint(), now);
        else
            m_symbol->SetStartAndEnd(now, m_symbol->GetEndPoint());
    }
    m_symbol->Invalidate();
    m_symbol->Validate();
    if (CwPortBase* port = GetPort())
        m_symbol->Draw(port, nullptr);
    // Besides the symbol, a square round the pointer is marked: a tolerance of 3 gives h = 6 and a
    // square of 12 by 12.
    const double h = 2 * m_symbol->GetInternTolerance();
    const Point now = GetCurrentPoint();
    DirtyRect() = qk::operator|(DirtyRect(), m_symbol->GetBounds());
    DirtyRect() = qk::operator|(DirtyRect(), Rect{now.y - h, now.x - h, now.y + h, now.x + h});
}

std::int16_t SymbolTracker::FinishTracking()
{
    Page* page = GetPage();
    // The place the symbol was picked up from has to be redrawn too, even if it ended far away.
    if (m_wasDrawn)
        page->ModifiedRect(m_startBounds);
    const std::int16_t result = OneObjectTrackingHandler::FinishTracking();
    // A lone pair makes its atom update its chemistry but leaves the hydrogens in the label alone.
    // Other plain symbols have no effect on an atom.
    if (!m_symbol->IsChargeOrRadical() || m_symbol->IsLonePair()) {
        if (m_symbol->IsLonePair())
            if (ZVAtom* owner = ChargeableAtom(*page, *m_symbol))
                owner->ChemistryChanged();
    } else if (ZVAtom* owner = ChargeableAtom(*page, *m_symbol)) {
        // A charge that changed hands affects two atoms, and the one it left needs its hydrogens
        // worked out again as well.
        if (m_formerAtom != nullptr && m_formerAtom != owner) {
            auto* former = const_cast<ZVAtom*>(m_formerAtom);
            former->ChemistryChanged();
            former->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        }
        page->AllObjects().InvalidateChargeEffects();
        owner->ChemistryChanged();
        owner->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        TrackPoint start = m_symbol->GetStartPoint();
        // After a click without a drag the symbol may still lie on the atom, so it is set beside
        // it by the rule, with no direction given.
        if (!Moved() && qk::PointInRectHalfOpen(start, owner->GetBounds()))
            PositionChargeNearAtom(m_symbol, owner, start, nullptr);
    } else {
        page->AllObjects().InvalidateChargeEffects();
        m_symbol->ChemistryChanged();
    }
    m_symbol->Invalidate();
    page->SetTimeToCheckForErrors(true);
    page->ResetChargedObjects();
    return result;
}

// handled is false only for a tool that is not one of these two. An empty handle with handled true
// means that the press was used up but there is nothing to drag.
TrackerHandle TrackSymbol(Page* page, ZVSymbol* symbol, const TrackPoint& point, int, bool shift, bool, bool command,
                          bool, bool& handled)
{
    ZvToolService& tools = ZvServices::Tools().Get();
    const std::int32_t tool = tools.GetCurrentTool();
    if (tool != 28 && tool != 29) {
        handled = false;
        return {};
    }
    handled = true;
    ZVAtom* atom = dynamic_cast<ZVAtom*>(page->FindObjectForTool(point, static_cast<ToolID>(tool), shift, command));
    const ZVAtom* former = nullptr;
    if (shift) {
        if (symbol == nullptr) {
            ++lNumMisses;
            // The first two misses in a row only sound an alert; from the third on, a message is
            // shown.
            if (lNumMisses < 3) {
                ZvServices::Platform()->PlayAlertSound();
            } else {
                const std::string none[4];
                ZvServices::Platform()->StringAlert(1, 604, page->GetDocument(), none);
            }
            page->ResetChargedObjects();
            return {};
        }
        lNumMisses = 0;
        const int h = symbol->GetSubObjectHit(point);
        if (symbol->IsChargeOrRadical()) {
            if (h == 1) {
                // The tracker made below drags the start point, so a symbol caught by its other
                // point has its ends swapped first.
                symbol->SetStartAndEnd(symbol->GetEndPoint(), symbol->GetStartPoint());
                symbol->ChemistryChanged();
            }
            if (h == 0 || h == 1)
                atom = ChargeableAtom(*page, *symbol);
            // Kept so that FinishTracking can tell whether the charge ended on another atom.
            former = atom;
        }
        return std::make_shared<SymbolTracker>(symbol, atom, false, former);
    }
    if (Document* document = page->GetDocument())
        document->NewObjects().clear();
    ZVSymbol* made = page->MakeZVSymbol(static_cast<ZVXSymbolType>(tools.GetCurrentToolSubType()), -1);
    if (made == nullptr) {
        page->ResetChargedObjects();
        return {};
    }
    if (Document* document = page->GetDocument())
        document->UndoByObject(std::make_unique<UndoCreateObject>(made));
    // The new symbol takes the depth of an object found at the press, otherwise that of the point
    // itself.
    TrackPoint at = point;
    if (ZVObject* under = page->FindObject(point, made))
        at.z = under->GetPos().z;
    made->SetStartAndEnd(at, at);
    return std::make_shared<SymbolTracker>(made, atom, false, nullptr);
}
