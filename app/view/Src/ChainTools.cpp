/*
 * Lets the user drag out zigzag chains of bonds, drop a chain at a click, erase whatever lies
 * under the pointer and move a cross-hair. A chain drag works on a list of vertices alone: mouse
 * moves recompute the list and draw it as feedback, and the chain's further atoms and bonds are
 * made when the drag finishes. The list begins at the pressed atom and is either laid out afresh
 * along one axis or lengthened and shortened at its tip. The length of the last drag is kept in
 * lChainDialogNumAtoms, which the click path reads. The eraser, by contrast, changes the document
 * while the mouse is still moving.
 */
#include "ChainTools.h"

#include "AddChainDialog.h"

#include "DocScale.h"
#include "Document.h"
#include "DocumentRulers.h"
#include "InputPolling.h"
#include "Page.h"
#include "StructureTools.h"
#include "ToolState.h"
#include "ToolTrackers.h"
#include "TrackerGeometry.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

// DropChain counts atoms with this: 5 means five bonds from an existing atom, but four bonds on an
// empty spot, where the first atom is one of the five. A finished chain drag overwrites it.
int lChainDialogNumAtoms = 5;

namespace {

using Point = qk::PointTemplate3D<double>;

constexpr double kChainPi = std::numbers::pi;
constexpr double kChainDegree = kChainPi / 180;
constexpr std::int16_t kChainOptionKey = 11;
constexpr std::int16_t kCommandKey = 17;
constexpr std::int16_t kFewerThanTwoVertices = 128;

// Ignores z; chains are laid out flat, with z set to 0 in computed vertices.
double Distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Falls back to 1 when the page has no scale or a zero one, so the result is never zero and
// DrawFeedback can divide by it.
double UnitsPerPixel(const Page& page)
{
    const DocScale* scale = page.GetScale();
    return scale != nullptr && scale->scale != 0 ? scale->scale : 1.0;
}

double HitTolerance(const Page& page) { return TolerancePixels() * UnitsPerPixel(page); }

qk::RectTemplate<double> PaneRect(const Page& page)
{
    const Document* document = page.GetDocument();
    const DocScale* scale = page.GetScale();
    if (document == nullptr || scale == nullptr)
        return {};
    return scale->CurToInternRect(document->GetDrawingPaneRect());
}

// The label character of the atom under the point (-1 for none).
std::int8_t CharAt(const ZVAtom& atom, const Point& point)
{
    int c = -1;
    atom.GetHitAtomPos(point, c, nullptr);
    return static_cast<std::int8_t>(c);
}

}  // namespace

// ---- the chain tracker ----

ChainTracker::ChainTracker(ZVAtom* atom, const Point& point, bool newAtom)
    : TrackingHandler(atom->GetPage(), point, true, false)
    , m_start(atom)
    , m_newAtom(newAtom)
    , m_h((180 - atom->GetPropChainAngle()) / 2 * kChainDegree)
    , m_sinH(std::sin(m_h))
    , m_cosH(std::cos(m_h))
    , m_command(KB_TestKeyDown(kCommandKey))
{
    // The chain starts at the position GetHitAtomPos reports for the pressed label character, with
    // the atom's own position as the default. The character is kept because the first bond has to
    // attach to it in FinishTracking.
    int c = -1;
    Point hit = atom->GetPos();
    atom->GetHitAtomPos(point, c, &hit);
    m_startChar = static_cast<std::int8_t>(c);
    m_startPoint = hit;
    m_lastChange = hit;
    // From here on the list is never empty and its front is the start point: Rebuild refills it
    // from that point, and Snake removes a vertex only when there are at least two. Code that
    // calls back() relies on this.
    m_vertices.push_back(hit);
    if (KB_TestKeyDown(kChainOptionKey))
        gFixedLen = !SavedFixedLength();
}

// Runs after finished and abandoned drags alike, so an atom made for this drag gets its clean-up
// in both cases. IsOnPage is asked first because the atom may have left the page meanwhile.
// Destructors are noexcept by default, so an exception escaping here would end the program.
ChainTracker::~ChainTracker()
{
    try {
        if (m_newAtom && GetPage() != nullptr && GetPage()->IsOnPage(m_start))
            GetPage()->CleanUpUnusedAtom(true, m_start);
    } catch (...) {
        // A destructor reports nothing: what is left is an atom the user can erase.
    }
}

// Option inverts the saved fixed-length setting while it is held: saved on and option down gives
// off, saved off and option down gives on. The result is true only when that mode changes; a
// change of the command key is just recorded and takes effect at the next mouse move.
bool ChainTracker::KeyModifiersChanged(bool command, bool option, bool, bool)
{
    m_command = command;
    const bool fixed = SavedFixedLength() != option;
    const bool changed = fixed != gFixedLen;
    gFixedLen = fixed;
    return changed;
}

void ChainTracker::PrepareTracking() { DrawFeedback(); }

// Adds or removes at most one vertex per mouse move, so the chain follows the pointer's path. It
// needs at least two vertices, because the direction of the last bond decides where the next can
// go.
void ChainTracker::Snake(const Point& mouse, double length)
{
    const Point& last = m_vertices.back();
    // Nothing happens until the pointer is more than two thirds of a bond from the last change or
    // more than a full bond from the tip. Without this threshold small movements would add and
    // remove vertices in turn.
    if (Distance(mouse, m_lastChange) <= 2.0 / 3.0 * length && Distance(mouse, last) <= length)
        return;
    const Point& previous = m_vertices[m_vertices.size() - 2];
    const double along = std::atan2(last.y - previous.y, last.x - previous.x);
    // Turning by 2 * m_h to either side keeps the chain angle. At 120 degrees m_h is 30, so the
    // turn is 60: after a bond of length 30 ending at (30, 0), the candidates are about (45, 26)
    // and (45, -26).
    const Point left{last.x + length * std::cos(along + 2 * m_h), last.y + length * std::sin(along + 2 * m_h), 0};
    const Point right{last.x + length * std::cos(along - 2 * m_h), last.y + length * std::sin(along - 2 * m_h), 0};
    const Point candidate = Distance(left, mouse) < Distance(right, mouse) ? left : right;
    // A pointer nearer to the vertex before the tip than to the new candidate means the user is
    // going back, so the tip is dropped.
    if (Distance(previous, mouse) < Distance(candidate, mouse)) {
        m_vertices.pop_back();
        m_lastChange = m_vertices.back();
    } else {
        m_vertices.push_back(candidate);
        m_lastChange = mouse;
    }
}

// Lays the chain out along the x axis first, then turns it by m_direction and moves it to the
// start point. With length 30, a 120 degree chain angle and m_phase false, the unturned vertices
// are about (26, 15), (52, 0) and (78, 15); m_phase true mirrors them.
void ChainTracker::Rebuild(double length)
{
    const Point s = m_startPoint;
    m_vertices.assign(1, s);
    const double c = std::cos(m_direction);
    const double sn = std::sin(m_direction);
    const double pixel = UnitsPerPixel(*GetPage());
    double lx = 0;
    double ly = 0;
    double sign = m_phase ? -1 : 1;
    for (int i = 0; i < m_count; ++i) {
        lx += length * m_cosH;
        ly += sign * length * m_sinH;
        sign = -sign;
        Point v{s.x + lx * c - ly * sn, s.y + lx * sn + ly * c, 0};
        // Keeps an axis-aligned chain straight on the screen.
        const Point& before = m_vertices.back();
        // The running totals lx and ly stay unsnapped, so the shifts don't add up along the chain:
        // a vertex moves by less than a pixel from its exact place.
        if (std::fabs(v.x - before.x) < pixel)
            v.x = before.x;
        if (std::fabs(v.y - before.y) < pixel)
            v.y = before.y;
        m_vertices.push_back(v);
    }
}

void ChainTracker::OnMouseMove()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    const Point s = m_startPoint;
    const Point mouse = GetCurrentPoint();
    const double dx = mouse.x - s.x;
    const double dy = mouse.y - s.y;
    const double d = std::hypot(dx, dy);
    const double tolerance = HitTolerance(*page);
    DirtyRect() = qk::operator|(DirtyRect(), m_start->GetBounds());
    // In this mode the chain follows the pointer instead of being laid out anew. It is chosen by
    // the command key with fixed length and angle, or by any nonzero tool subtype.
    const bool snaking = (gFixedLen && gFixedAng && m_command) || ZvServices::Tools()->GetCurrentToolSubType() != 0;
    double length = 0;
    int n = 0;
    if (gFixedLen) {
        const double a = std::atan2(dy, dx);
        if (gFixedAng) {
            const double p = m_direction;
            const double step = 15 * kChainDegree;
            // The direction moves in 15 degree steps, and only once the pointer is more than 8
            // degrees off. As 8 exceeds half a step, the chain does not flicker between two
            // directions: from 0, a pointer at 7.8 degrees changes nothing and one at 9 gives 15.
            if (std::fabs(a - p) < kChainPi) {
                if (std::fabs(a - p) > 8 * kChainDegree)
                    m_direction = p + (a > p ? step : -step);
                // Uses the direction just updated, so that the first bond leans to the pointer's
                // side of the axis.
                m_phase = a - m_direction < 0;
            } else {
                // Here the angle has wrapped past 180 degrees, so the plain difference is useless.
                // From 180 to -170 it is 350, really 10 degrees, and the direction becomes -165.
                m_phase = a > 0;
                if (2 * kChainPi - std::fabs(a - p) > 8 * kChainDegree)
                    m_direction = std::trunc(a / step) * step;
            }
        } else {
            m_direction = a;
            // A negative angle is shifted by a full turn so that the remainder below can't be
            // negative. Turning the pointer then flips the zigzag now and again: 0.05 radians
            // gives 2 and keeps it, 0.1 gives 5 and mirrors it.
            const double positive = a < 0 ? a + 2 * kChainPi : a;
            m_phase = static_cast<long>(std::trunc(positive * 57)) % 8 > 4;
        }
        length = PageBondLength(*page);
        // Each bond advances the chain by t, less than its length because it runs at a slant.
        // Length 30 at 120 degrees gives t of about 26, so a drag of 100 rounds to 4 bonds.
        const double t = std::fabs(length * m_cosH);
        n = d < tolerance ? 0 : d < length ? 1 : static_cast<int>(std::trunc((0.5 * t + d) / t));
    } else {
        // With free length, the larger offset picks the axis and sets the number of bonds, while
        // the smaller one sets the bond length. At a 120 degree chain angle the zigzag is as high
        // as that smaller offset. A drag of (100, 10) gives length 20, an advance of about 17.3
        // and 6 bonds.
        const bool horizontal = std::fabs(dx) >= std::fabs(dy);
        double along = horizontal ? dx : dy;
        double across = horizontal ? dy : dx;
        if (along < 0) {
            along = -along;
            across = -across;
        }
        m_direction = horizontal ? (dx >= 0 ? 0 : kChainPi) : (dy >= 0 ? kChainPi / 2 : -kChainPi / 2);
        m_phase = across < 0;
        length = 2 * std::fabs(across);
        const double k = length * m_cosH;
        // The test for k comes before the division it guards; k is zero when the pointer lies
        // exactly on the axis.
        n = 2 * tolerance > length || k == 0
            ? 0
            : static_cast<int>(std::trunc((std::fabs(along) + std::fabs(k) - 1) / std::fabs(k)));
    }
    // A pointer back at the start cancels the chain, except while snaking: there length has to
    // survive, since the chain may loop back over its own start.
    if (d <= tolerance) {
        n = 0;
        if (!snaking) {
            m_direction = 0;
            length = 0;
        }
    } else {
        // Once the pointer leaves the tolerance the chain has at least two bonds, even where the
        // count above came to 1.
        n = std::max(n, 2);
    }
    // Snaking needs a first bond to turn from, so the opening vertices come from Rebuild even in
    // that mode.
    if (snaking && m_vertices.size() >= 2) {
        Snake(mouse, length);
        m_count = static_cast<int>(m_vertices.size()) - 1;
    } else {
        m_count = n;
        Rebuild(length);
    }
    DrawFeedback();
}

void ChainTracker::DrawFeedback()
{
    Page* page = GetPage();
    CwPortBase* port = GetPort();
    // The dirty area grows before the early return, because FinishTracking repaints it whether or
    // not anything could be drawn here.
    for (const Point& v : m_vertices)
        DirtyRect() = qk::operator|(DirtyRect(), qk::RectTemplate<double>{v.y - 1, v.x - 1, v.y + 1, v.x + 1});
    if (port == nullptr || page->GetScale() == nullptr || m_count < 1 || m_vertices.size() < 2)
        return;
    const DocScale& scale = *page->GetScale();
    const double width = page->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
    port->SetPenSize(static_cast<unsigned>(std::max(1, RoundAwayFromZero(width / UnitsPerPixel(*page), 1))));
    port->MovePenAbs(static_cast<long>(scale.InternToCurXCoord(m_vertices.front().x)),
                     static_cast<long>(scale.InternToCurYCoord(m_vertices.front().y)));
    for (std::size_t i = 1; i < m_vertices.size(); ++i)
        port->DrawLineAbs(static_cast<long>(scale.InternToCurXCoord(m_vertices[i].x)),
                          static_cast<long>(scale.InternToCurYCoord(m_vertices[i].y)));
    // m_count counts bonds, thus the atoms after the start. Four bonds show 4 from an existing
    // atom and 5 when the drag also made the first atom.
    const int added = m_count + (m_newAtom ? 1 : 0);
    DrawTextLabel(std::to_string(added), m_vertices.back(), 0);
}

// Turns the vertices into atoms and bonds. With the start vertex alone it only repaints the
// highlight and makes nothing.
std::int16_t ChainTracker::FinishTracking()
{
    Page* page = GetPage();
    Document* document = page->GetDocument();
    if (m_vertices.size() < 2) {
        page->InvalWindow(m_start->GetHiliteRect(m_startChar));
        return kFewerThanTwoVertices;
    }
    ZVAtom* previous = m_start;
    Point previousPoint = m_startPoint;
    for (std::size_t i = 1; i < m_vertices.size(); ++i) {
        const Point& v = m_vertices[i];
        // An atom already at a vertex is used again, which lets the chain join another structure
        // or close on itself. The later BondBetween test keeps such a pair from getting a second
        // bond.
        ZVAtom* atom = page->FindZVAtom(v, previous);
        std::int8_t atomChar = -1;
        if (atom != nullptr) {
            atomChar = CharAt(*atom, v);
        } else {
            atom = page->MakeZVAtom(v, m_start->GetOwnGroup(), -1);
            // Stopping here leaves previous at the last atom that exists, so the steps after the
            // loop still work on a real chain end.
            if (atom == nullptr)
                break;
        }
        if (BondBetween(previous, atom, -1, -1) == nullptr) {
            const std::int8_t previousChar = previous == m_start ? m_startChar : CharAt(*previous, previousPoint);
            page->MakeZVBond(previous, atom, 1, 1, previousChar, atomChar, -1);
            previous->AdjustHydrogensInLabel(nullptr, 0, nullptr);
        }
        previous = atom;
        previousPoint = v;
    }
    for (ZVAtom* atom : {m_start, previous}) {
        atom->AdjustTerminalCarbonDisplay();
        atom->AdjustSequenceTerminiDisplay();
    }
    if (document != nullptr)
        document->SetHotKeyObject(previous);
    // The loop adjusts only the earlier atom of each new bond, so the last one needs its own call.
    previous->AdjustHydrogensInLabel(nullptr, 0, nullptr);
    if (m_count != 0) {
        lChainDialogNumAtoms = m_count;
        m_start->ModifiedStructure();
    }
    page->InvalWindow(DirtyRect());
    gNumMisses = 0;
    return 0;
}

// ---- chains at a click ----

std::vector<ZVBond*> DoDropChain(Page& page, const Point& point, int count)
{
    // Collects the bonds made here, together with the one DropFirstBond may have made. count
    // includes that first bond: 4 adds at most three further atoms.
    std::vector<ZVBond*> bonds;
    ZVAtom* a = nullptr;
    ZVAtom* b = nullptr;
    std::int8_t aChar = -1;
    std::int8_t bChar = -1;
    DropFirstBond(page, nullptr, point, a, b, aChar, bChar, false);
    if (a == nullptr || b == nullptr)
        return bonds;
    if (ZVBond* joined = BondBetween(a, b, -1, -1))
        bonds.push_back(joined);
    MaybeApplyLabelSettings(a);
    const Point pa = a->CharPoint(aChar);
    const Point pb = b->CharPoint(bChar);
    const double length = PageBondLength(page);
    const double h = PageChainAngle(page) * kChainDegree;
    const double fx = pb.x - pa.x;
    const double fy = pb.y - pa.y;
    const bool vertical = std::fabs(fy) > std::fabs(fx);
    // The chain runs along whichever axis the first bond is closer to, and h is the slant of a
    // bond against it. With h of 30 degrees and length 30, a horizontal chain steps by about (26,
    // 15).
    double sx = vertical ? length * std::sin(h) : length * std::cos(h);
    double sy = vertical ? length * std::cos(h) : length * std::sin(h);
    // Takes the signs of the first bond, so the chain continues away from the starting atom.
    sx = std::copysign(sx, fx);
    sy = std::copysign(sy, fy);
    a->Modified();
    a->AdjustTerminalCarbonDisplay();
    a->AdjustSequenceTerminiDisplay();
    for (int i = 0; i < count; ++i) {
        // The first pass only makes sure that a and b are bonded. Later passes flip the sideways
        // part before stepping, so a first bond going (26, 15) is followed by (26, -15), then (26,
        // 15) again.
        if (i > 0) {
            if (vertical)
                sx = -sx;
            else
                sy = -sy;
            a = b;
            aChar = bChar;
            const Point next{b->GetPos().x + sx, b->GetPos().y + sy, 0};
            b = page.FindZVAtom(next, a);
            bChar = -1;
            if (b != nullptr)
                bChar = CharAt(*b, next);
            else
                b = page.MakeZVAtom(next, nullptr, -1);
            if (b == nullptr)
                return bonds;
        }
        if (BondBetween(a, b, -1, -1) == nullptr) {
            if (ZVBond* bond = page.MakeZVBond(a, b, 1, 1, aChar, bChar, -1)) {
                bonds.push_back(bond);
                a->AdjustHydrogensInLabel(nullptr, 0, nullptr);
                b->AdjustHydrogensInLabel(nullptr, 0, nullptr);
                bond->Modified();
            }
        }
    }
    if (Document* document = page.GetDocument())
        document->SetHotKeyObject(b);
    b->AdjustTerminalCarbonDisplay();
    b->AdjustSequenceTerminiDisplay();
    return bonds;
}

// Returns the new bonds only with option held; otherwise the list is empty, since the dialog does
// the work.
std::vector<ZVBond*> DropChain(Page& page, const Point& point, bool option)
{
    const bool onAtom = page.FindZVAtom(point, nullptr) != nullptr;
    if (option)
        return DoDropChain(page, point, lChainDialogNumAtoms - (onAtom ? 0 : 1));
    // The dialog builds the chain itself when the user says OK.
    RunAddChainDialog(page, point, onAtom);
    return {};
}

// ---- the eraser ----

void EraseObject(Page& page, ZVObject* object)
{
    if (object == nullptr)
        return;
    // A member of an integral group can't be erased alone: everything the group contains goes with
    // it.
    if (ZVGroupLikeThing* group = object->GetIntegralGroup()) {
        ZVObjectSet<ZVObject*> members;
        group->GetAllContainedObjects(members);
        const ZvSetSelection selection(&page, members, false);
        selection.Clear(true);
    } else {
        object->Delete();
    }
    page.ResetChargedObjects();
}

EraserTracker::EraserTracker(Page* page, const Point& point)
    : TrackingHandler(page, point, false, false)
{
}

// Erases during the drag, at most one object or group per move. Tags are looked up only where no
// object is hit. The whole pane is marked dirty because a deletion can alter more than the spot
// under the pointer.
void EraserTracker::OnMouseMove()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    DirtyRect() = PaneRect(*page);
    ZVObject* hit = page->FindObject(GetCurrentPoint(), nullptr);
    if (hit == nullptr)
        hit = page->FindObjectTag(GetCurrentPoint());
    if (hit == nullptr)
        return;
    EraseObject(*page, hit);
    if (Document* document = page->GetDocument())
        if (Page* main = document->GetMainPage(); main != nullptr && document->GetWindow() != nullptr)
            main->DrawOffscreen(main->AllObjects());
    UseWorkBuffer(false);
}

// ---- the cross-hair ----

XHairTracker::XHairTracker(Page* page, const Point& point, bool lassoShown, bool constrain)
    : TrackingHandler(page, point, false, true)
    , m_lassoShown(lassoShown)
    , m_constrain(constrain)
{
}

// Holds the cross-hair to a horizontal or vertical line through the start, along the larger
// offset: from (0, 0), a pointer at (30, 10) becomes (30, 0). Equal offsets give the vertical
// line. The result replaces the current point, so callers must do this before reading it.
void XHairTracker::Constrain()
{
    const Point start = GetStartPoint();
    Point p = GetCurrentPoint();
    if (std::fabs(p.x - start.x) > std::fabs(p.y - start.y))
        p.y = start.y;
    else
        p.x = start.x;
    SetNewPoint(p);
}

void XHairTracker::OnMouseMove()
{
    Page* page = GetPage();
    Document* document = page != nullptr ? page->GetDocument() : nullptr;
    if (document == nullptr)
        return;
    if (m_constrain)
        Constrain();
    DirtyRect() = PaneRect(*page);
    document->SetXHairPoint(GetCurrentPoint());
    if (CwPortBase* port = GetPort()) {
        // The flag is turned on for this drawing alone and then put back, which leaves the
        // document's own setting as it was.
        const bool shown = document->ShowXHair();
        document->SetShowXHair(true);
        DrawXHair(*document, *port, nullptr);
        document->SetShowXHair(shown);
    }
}

// Pressing shift constrains the current point at once; after a release the point stays where it is
// until the next mouse move.
bool XHairTracker::KeyModifiersChanged(bool, bool, bool, bool shift)
{
    m_constrain = shift;
    if (m_constrain)
        Constrain();
    return true;
}

std::int16_t XHairTracker::FinishTracking()
{
    // TrackXHair had the offscreen picture redrawn without the cross-hair, so it has to be renewed
    // once the tracker stops drawing one.
    if (Document* document = GetDocument())
        document->OffscreenInvalidate();
    return 0;
}

// ---- starting them ----

TrackerHandle TrackChain(ZVAtom* atom, const TrackPoint& point, bool newAtom)
{
    // The ChainTracker constructor reads the atom straight away, so a null one has to be turned
    // down here with an empty handle.
    if (atom == nullptr)
        return {};
    return std::make_shared<ChainTracker>(atom, point, newAtom);
}

TrackerHandle TrackEraser(Page* page, const TrackPoint& point, int, bool, bool, bool, bool)
{
    return std::make_shared<EraserTracker>(page, point);
}

TrackerHandle TrackXHair(Page* page, const TrackPoint& point, int, bool shift, bool, bool, bool)
{
    if (page == nullptr)
        return {};
    if (Document* document = page->GetDocument()) {
        // The offscreen picture is drawn again without the cross-hair: the tracker draws it.
        const bool shown = document->ShowXHair();
        document->SetShowXHair(false);
        document->OffscreenInvalidate();
        document->SetShowXHair(shown);
    }
    return std::make_shared<XHairTracker>(page, point, page->IsAnythingLassoed(), shift);
}
