// Docking and snapping: the delegate's snapping, the screen-edge snapping of tool bar windows
// without palette, the snapshot of docked palettes and their placement, and the palette
// operations that dock, float and rotate.
#include "CwToolBar.h"

#include "AppGlobals.h"
#include "PlatformHooks.h"
#include "PreferenceStore.h"
#include "WindowUtilities.h"
#include "ZvViewService.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <set>

using ShortRect = qk::RectTemplate<short>;
using ShortPoint = qk::PointTemplate3D<short>;

namespace {

short Width(const ShortRect& r) { return static_cast<short>(r.right - r.left); }
short Height(const ShortRect& r) { return static_cast<short>(r.bottom - r.top); }
// A square is not wide: 40 by 40 gives false here, whereas CheckToolBarRotation counts a square as
// horizontal.
bool IsWide(const ShortRect& r) { return Width(r) > Height(r); }

// Moves all four borders by the same amount, so the size stays. The sums are made in int and cut
// back to short, so callers must keep the result within the range of a short.
void Offset(ShortRect& r, int dx, int dy)
{
    r.left = static_cast<short>(r.left + dx);
    r.right = static_cast<short>(r.right + dx);
    r.top = static_cast<short>(r.top + dy);
    r.bottom = static_cast<short>(r.bottom + dy);
}

// Moves the rectangle, keeping its size, so that its top-left corner is at (x, y).
void MoveTopLeft(ShortRect& r, int x, int y) { Offset(r, x - r.left, y - r.top); }

// Keeps the top-left corner of `at` and ignores its old size. The constructor takes top, left,
// bottom, right, so height goes into the third argument and width into the fourth.
ShortRect WithSize(const ShortRect& at, long width, long height)
{
    return ShortRect(at.top, at.left, static_cast<short>(at.top + height), static_cast<short>(at.left + width));
}

compat::Rect ToCarbon(const ShortRect& r) { return compat::Rect{r.top, r.left, r.bottom, r.right}; }
ShortRect FromCarbon(const compat::Rect& r) { return ShortRect(r.top, r.left, r.bottom, r.right); }

// Inside with the left and top borders, not the right and bottom ones.
bool Inside(const ShortPoint& p, const ShortRect& r)
{
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

// kNone and kNotSet both end up as kEdgeNone. DockPositionForEdge turns that back into kNone, so
// kNotSet does not survive a round trip.
ToolbarLayout::EdgeType EdgeForDockPosition(DockRectList::DockPosition side)
{
    switch (side) {
    case DockRectList::kLeft:
        return ToolbarLayout::kEdgeLeft;
    case DockRectList::kTop:
        return ToolbarLayout::kEdgeTop;
    case DockRectList::kRight:
        return ToolbarLayout::kEdgeRight;
    case DockRectList::kBottom:
        return ToolbarLayout::kEdgeBottom;
    default:
        return ToolbarLayout::kEdgeNone;
    }
}

DockRectList::DockPosition DockPositionForEdge(ToolbarLayout::EdgeType edge)
{
    switch (edge) {
    case ToolbarLayout::kEdgeTop:
        return DockRectList::kTop;
    case ToolbarLayout::kEdgeRight:
        return DockRectList::kRight;
    case ToolbarLayout::kEdgeBottom:
        return DockRectList::kBottom;
    case ToolbarLayout::kEdgeLeft:
        return DockRectList::kLeft;
    default:
        return DockRectList::kNone;
    }
}

// ---- the delegate base and SnapLayout ---------------------------------------------------------

namespace ToolbarLayout {

// The edge values -1 and 0 say nothing about orientation, so the caller's fallback decides. A real
// edge overrides the fallback: left and right mean vertical, the rest horizontal.
bool DockingDelegate::SEdgeIsHorizontal(EdgeType edge, bool fallback)
{
    if (edge == -1 || edge == 0)
        return fallback;
    return edge != kEdgeRight && edge != kEdgeLeft;
}

// Places the bar so that the grabbed spot stays under the pointer. Pointer (500, 300) with grab
// offset (20, 10) gives left 480 and top 290; a 300 by 40 bar then ends at right 780 and bottom
// 330. Nothing is kept on screen here; that is left to the callers.
compat::Rect DockingDelegate::CalculateNaturalRect(const LayoutPoint& pointer, const LayoutPoint& grabOffset,
                                                   bool horizontal, const compat::Rect& horizontalSize,
                                                   const compat::Rect& verticalSize)
{
    const compat::Rect& size = horizontal ? horizontalSize : verticalSize;
    const int top = pointer.v - grabOffset.v;
    const int left = pointer.h - grabOffset.h;
    return compat::Rect{static_cast<std::int16_t>(top), static_cast<std::int16_t>(left),
                        static_cast<std::int16_t>(top + size.Height()), static_cast<std::int16_t>(left + size.Width())};
}

std::shared_ptr<SnapLayout> SnapLayout::SCreate(const std::vector<compat::Rect>& screens,
                                                const compat::Rect& horizontalSize, const compat::Rect& verticalSize)
{
    return std::make_shared<SnapLayout>(screens, horizontalSize, verticalSize);
}

SnapLayout::SnapLayout(const std::vector<compat::Rect>& screens, const compat::Rect& horizontalSize,
                       const compat::Rect& verticalSize)
    : m_horizontalSize(horizontalSize)
    , m_verticalSize(verticalSize)
{
    // A screen offers its four borders as snapping targets, so the same origin and size go into
    // each list. The list a target sits in tells which border is meant.
    for (const compat::Rect& screen : screens) {
        const Target target{screen.left, screen.top, screen.right - screen.left, screen.bottom - screen.top};
        m_leftEdges.push_back(target);
        m_rightEdges.push_back(target);
        m_topEdges.push_back(target);
        m_bottomEdges.push_back(target);
    }
}

namespace {

// The grab offset of a bar that changes orientation: h and v swapped, kept within the new size.
void SwapAndClamp(LayoutPoint& offset, const compat::Rect& size)
{
    // Keeps the pointer on the bar when it turns. Offset (250, 10) on a horizontal bar becomes
    // (10, 250); if the vertical size is 40 by 200, v is then cut to 200. Only the upper limit is
    // applied.
    std::swap(offset.h, offset.v);
    offset.h = std::min(offset.h, size.Width());
    offset.v = std::min(offset.v, size.Height());
}

compat::Rect Moved(const compat::Rect& r, int dx, int dy)
{
    return compat::Rect{static_cast<std::int16_t>(r.top + dy), static_cast<std::int16_t>(r.left + dx),
                        static_cast<std::int16_t>(r.bottom + dy), static_cast<std::int16_t>(r.right + dx)};
}

}  // namespace

// Finds the screen border nearest to the dragged bar and snaps to it, or lets the bar float in the
// orientation given by `horizontal`. `grabOffset` goes in and out: when the bar turns it is
// rewritten, and the caller has to use the new value for the next pointer position.
void SnapLayout::CalculateSnappedRect(bool horizontal, EdgeType edge, const LayoutPoint& pointer, compat::Rect& rect,
                                      LayoutPoint& grabOffset, EdgeType& outEdge)
{
    outEdge = edge;
    const bool current = SEdgeIsHorizontal(edge, horizontal);
    compat::Rect natural = CalculateNaturalRect(pointer, grabOffset, current, m_horizontalSize, m_verticalSize);
    long best = LONG_MAX;
    EdgeType bestEdge = kEdgeNone;
    Target bestTarget;
    const auto search = [&](const std::vector<Target>& targets, EdgeType targetEdge) {
        // The fit is tested with the size the bar would have at that border, not with its present
        // one.
        const compat::Rect& size =
            targetEdge == kEdgeLeft || targetEdge == kEdgeRight ? m_verticalSize : m_horizontalSize;
        for (const Target& t : targets) {
            // The pointer must be on the screen itself, borders included. On the line shared by
            // two adjoining screens it therefore matches both, and the distance decides.
            if (pointer.h < t.x || pointer.h > t.x + t.width || pointer.v < t.y || pointer.v > t.y + t.height)
                continue;
            // A screen too small for the bar is no target. The clamping after the snap relies on
            // this.
            if (t.width < size.Width() || t.height < size.Height())
                continue;
            long distance = 0;
            // Along its length the bar is measured from the pointer, across it from its own
            // border. A horizontal bar grabbed 200 from its left end touches the left screen
            // border while the pointer is still 200 away; it must not turn vertical yet, so the
            // distance is 200 and not 0.
            switch (targetEdge) {
            case kEdgeLeft:
                distance = std::labs(static_cast<long>(current ? pointer.h : natural.left) - t.x);
                break;
            case kEdgeRight:
                distance = std::labs(static_cast<long>(current ? pointer.h : natural.right) - (t.x + t.width));
                break;
            case kEdgeTop:
                distance = std::labs(static_cast<long>(current ? natural.top : pointer.v) - t.y);
                break;
            default:
                distance = std::labs(static_cast<long>(current ? natural.bottom : pointer.v) - (t.y + t.height));
            }
            // The comparison is strict, so on equal distances the earlier search wins, in the
            // order left, right, top, bottom.
            if (distance < best) {
                best = distance;
                bestEdge = targetEdge;
                bestTarget = t;
            }
        }
    };
    search(m_leftEdges, kEdgeLeft);
    search(m_rightEdges, kEdgeRight);
    search(m_topEdges, kEdgeTop);
    search(m_bottomEdges, kEdgeBottom);
    // A distance of 15 snaps and 16 does not. If no target matched, `best` is still LONG_MAX and
    // the bar floats.
    if (best < 16) {
        outEdge = bestEdge;
        const bool wanted = bestEdge == kEdgeTop || bestEdge == kEdgeBottom;
        // The bar has to turn for this border. The offset is changed first because the natural
        // rectangle is calculated again from it.
        if (wanted != current) {
            SwapAndClamp(grabOffset, wanted ? m_horizontalSize : m_verticalSize);
            natural = CalculateNaturalRect(pointer, grabOffset, wanted, m_horizontalSize, m_verticalSize);
        }
        const Target& t = bestTarget;
        switch (bestEdge) {
        case kEdgeTop:
            natural = Moved(natural, 0, t.y - natural.top);
            break;
        case kEdgeRight:
            natural = Moved(natural, t.x + t.width - natural.right, 0);
            break;
        case kEdgeBottom:
            natural = Moved(natural, 0, t.y + t.height - natural.bottom);
            break;
        // Only kEdgeLeft gets here, since a distance below 16 means that a search has set
        // `bestEdge`.
        default:
            natural = Moved(natural, t.x - natural.left, 0);
        }
        // The snap fixed one axis; these four tests slide the bar along the border until it is
        // wholly on the screen. They do not undo one another, because the search accepted only
        // screens at least as large as the bar.
        if (natural.top < t.y)
            natural = Moved(natural, 0, t.y - natural.top);
        if (natural.left < t.x)
            natural = Moved(natural, t.x - natural.left, 0);
        if (natural.right > t.x + t.width)
            natural = Moved(natural, t.x + t.width - natural.right, 0);
        if (natural.bottom > t.y + t.height)
            natural = Moved(natural, 0, t.y + t.height - natural.bottom);
        rect = natural;
        return;
    }
    outEdge = kEdgeNone;
    // Away from the borders the bar goes back to its default orientation: a vertical bar pulled
    // off the left border turns horizontal if `horizontal` is set.
    if (horizontal != current) {
        SwapAndClamp(grabOffset, horizontal ? m_horizontalSize : m_verticalSize);
        natural = CalculateNaturalRect(pointer, grabOffset, horizontal, m_horizontalSize, m_verticalSize);
    }
    rect = natural;
}

}  // namespace ToolbarLayout

// ---- screens with docked palettes -----------------------------------------------------------

ShortRect Screen_GetRectIncludingDockedToolBars(CwWindowRef, CwWindowRef, bool) { return Screen_GetMainScreenRect(); }

ShortRect Screen_FindBoundsWithinDockedToolBars(const ShortRect& rect, const CwToolBar* except)
{
    ShortRect bounds;
    if (!Screen_FindBoundsOfGreatestOverlap(rect, bounds))
        return bounds;
    // The main screen: less the palettes docked at its edges.
    return Screen_GetRectWithinDockedToolBars(nullptr, nullptr, false, except);
}

void InstallDockedPalettesProvider()
{
    // The snapshot is taken anew at each call, so the frames follow the palettes as they move.
    // `except` arrives as an untyped pointer and is resolved through FindToolBar.
    SetDockedPalettesProvider([](const void* except) {
        DockedPaletteFrames frames;
        const std::unique_ptr<DockRectList> docked = CwToolBar::CollectDockedRects(CwToolBar::FindToolBar(except));
        for (const auto& [side, entries] : docked->Entries()) {
            // Entries filed under a side other than the four screen edges have no list in the
            // frames and are left out.
            std::vector<ShortRect>* list = side == DockRectList::kLeft ? &frames.left
                : side == DockRectList::kTop                           ? &frames.top
                : side == DockRectList::kRight                         ? &frames.right
                : side == DockRectList::kBottom                        ? &frames.bottom
                                                                       : nullptr;
            if (list)
                for (const DockRectList::Entry& entry : entries)
                    list->push_back(entry.rect);
        }
        return frames;
    });
}

// ---- DockRectList -----------------------------------------------------------------------------

void DockRectList::Add(const ShortRect& rect, CwToolBar* palette)
{
    // A palette is filed under the side it says it is docked at, even if it lies nearer to another
    // edge. Only a bare rectangle has its side worked out from its position.
    Add(rect, palette, palette ? palette->GetDockingSide() : GetDockingSide(rect, nullptr, nullptr));
}

void DockRectList::Add(const ShortRect& rect, CwToolBar* palette, DockPosition side)
{
    m_entries[side].push_back(Entry{rect, palette});
}

int DockRectList::GetRectCount() const
{
    int count = 0;
    for (const auto& [side, entries] : m_entries)
        count += static_cast<int>(entries.size());
    return count;
}

int DockRectList::GetRectCount(DockPosition side) const
{
    // Looks up without creating an entry, so a side that nothing was added to counts as 0.
    const auto found = m_entries.find(side);
    return found == m_entries.end() ? 0 : static_cast<int>(found->second.size());
}

// Combines the side's rectangles, starting from a default one, which is also the result for a side
// without entries. FindPlace reads its width or height as the depth already taken up at that edge.
ShortRect DockRectList::GetFrame(DockPosition side) const
{
    ShortRect frame;
    if (const auto found = m_entries.find(side); found != m_entries.end())
        for (const Entry& entry : found->second)
            frame = frame | entry.rect;
    return frame;
}

bool DockRectList::Overlaps(const ShortRect& rect, const CwToolBar* except) const
{
    // The test for a null `except` comes first so that entries without a palette still count then;
    // comparing the pointers alone would pass over them.
    for (const auto& [side, entries] : m_entries)
        for (const Entry& entry : entries)
            if ((!except || entry.palette != except) && rect.Overlaps(entry.rect))
                return true;
    return false;
}

// Returns the palette of the first overlapping entry. That can be null although there is an
// overlap, if the entry was added without a palette, so null does not prove the place free;
// Overlaps does.
CwToolBar* DockRectList::GetOverlapToolBar(const ShortRect& rect) const
{
    for (const auto& [side, entries] : m_entries)
        for (const Entry& entry : entries)
            if (rect.Overlaps(entry.rect))
                return entry.palette;
    return nullptr;
}

bool DockRectList::OverlapsAtPosition(const ShortRect& rect, DockPosition side) const
{
    return !GetOverlapRectAtPosition(rect, side).IsNull(0);
}

// Gives the first overlapping entry in the order of adding, not the one with the largest overlap.
// The default rectangle stands for no overlap, which OverlapsAtPosition tests with IsNull.
ShortRect DockRectList::GetOverlapRectAtPosition(const ShortRect& rect, DockPosition side) const
{
    if (const auto found = m_entries.find(side); found != m_entries.end())
        for (const Entry& entry : found->second)
            if (rect.Overlaps(entry.rect))
                return entry.rect;
    return {};
}

// The shape picks the pair of edges and the distance picks one of the two. On a 1000 by 800 screen
// a 300 by 40 bar at left 5 and top 100 is 100 from the top and 660 from the bottom, so it goes to
// the top although the left edge is nearer. On a tie a wide bar goes to the bottom, a tall one to
// the right.
DockRectList::DockPosition DockRectList::GetDockingSide(const ShortRect& rect, CwWindowRef, CwWindowRef)
{
    ShortRect s = Screen_GetRectIncludingDockedToolBars();
    // Here the distances are measured from the origin (0, 0), so only the screen's size is kept.
    if (IsPluginVersion())
        s = ShortRect(0, 0, Height(s), Width(s));
    const int dTop = std::abs(rect.top - s.top);
    const int dBottom = std::abs(s.bottom - rect.bottom);
    const int dLeft = std::abs(rect.left - s.left);
    const int dRight = std::abs(s.right - rect.right);
    if (Width(rect) > Height(rect))
        return dTop < dBottom ? kTop : kBottom;
    // A square may go to any edge. The right one must be strictly nearer than the three others,
    // then the left one strictly nearer than top and bottom. With left and top both 10 away, the
    // result is the top.
    if (Width(rect) == Height(rect)) {
        if (dRight < std::min({dTop, dBottom, dLeft}))
            return kRight;
        if (dLeft < std::min(dTop, dBottom))
            return kLeft;
        return dBottom < dTop ? kBottom : kTop;
    }
    return dLeft < dRight ? kLeft : kRight;
}

// Chooses a side and moves `rect` in place to a free spot there: into the frame, past a palette it
// overlaps at that side, then towards the edge, and last off whatever it still overlaps. The list
// is not changed. The palette being placed must not be in it, or it would have to give way to its
// own old rectangle; the callers in CwToolBar leave it out of the snapshot.
DockRectList::DockPosition DockRectList::FindPlace(DockMode, ShortRect& rect, const ShortRect& frame, bool useOwnSide,
                                                   CwToolBar* palette, CwWindowRef window, CwWindowRef window2)
{
    // The palette's own side counts only if it compares greater than kNone; otherwise the side
    // follows from the rectangle's shape and position.
    DockPosition side = palette && useOwnSide && palette->GetDockingSide() > kNone
        ? palette->GetDockingSide()
        : GetDockingSide(rect, window, window2);
    // A bare rectangle starts directly behind the strip taken up by the palettes docked at its
    // side.
    if (!palette) {
        switch (side) {
        case kLeft:
            MoveTopLeft(rect, frame.left + Width(GetFrame(kLeft)), rect.top);
            break;
        case kTop:
            MoveTopLeft(rect, rect.left, frame.top + Height(GetFrame(kTop)));
            break;
        case kRight:
            Offset(rect, frame.right - Width(GetFrame(kRight)) - rect.right, 0);
            break;
        case kBottom:
            Offset(rect, 0, frame.bottom - Height(GetFrame(kBottom)) - rect.bottom);
            break;
        default:
            break;
        }
    }
    // Right and bottom come first, left and top last, so that a rectangle larger than the frame
    // keeps its beginning visible. In a frame from 0 to 100, 20 to 150 first becomes -30 to 100
    // and then 0 to 130.
    if (rect.right > frame.right)
        Offset(rect, frame.right - rect.right, 0);
    if (rect.bottom > frame.bottom)
        Offset(rect, 0, frame.bottom - rect.bottom);
    if (rect.left < frame.left)
        Offset(rect, frame.left - rect.left, 0);
    if (rect.top < frame.top)
        Offset(rect, 0, frame.top - rect.top);
    // Without a palette, or one docked at this side, the rectangle shifts by the overlap.
    const bool shiftByOverlap = !palette || (!palette->IsFloating() && palette->GetDockingSide() == side);
    if (OverlapsAtPosition(rect, side)) {
        const ShortRect o = GetOverlapRectAtPosition(rect, side);
        if (Width(rect) < Height(rect)) {
            // `n` is the width shared with the overlapped palette. A tall bar normally goes below
            // that palette; it goes sideways if there is no room below or if, at the left or right
            // edge, it shares less than half its width. For a bar 40 wide, 15 shared pixels mean
            // sideways, 25 mean below.
            const int n = std::max(0, std::min(rect.right, o.right) - std::max(rect.left, o.left));
            if (o.bottom + Height(rect) > frame.bottom ||
                ((side == kLeft || side == kRight) && n < Width(rect) / 2.0)) {
                // Moving by `n` is the shortest way out of the overlap. A palette new to this side
                // instead starts the next column: at the left, right behind the overlapped one;
                // otherwise flush with its right border, still overlapping, and the loop at the
                // end moves it off.
                if (shiftByOverlap)
                    Offset(rect, rect.left < o.left ? -n : n, 0);
                else if (side == kLeft)
                    MoveTopLeft(rect, o.right, rect.top);
                else
                    Offset(rect, o.right - rect.right, 0);
            } else {
                MoveTopLeft(rect, rect.left, o.bottom);
            }
        } else {
            // The same for wide bars and squares with the axes exchanged: the free spot is to the
            // right of the overlapped palette, and `n` is the shared height.
            const int n = std::max(0, std::min(rect.bottom, o.bottom) - std::max(rect.top, o.top));
            if (Width(rect) + o.right > frame.right || ((side == kTop || side == kBottom) && n < Height(rect) / 2.0)) {
                if (shiftByOverlap)
                    Offset(rect, 0, rect.top < o.top ? -n : n);
                else if (side == kTop)
                    MoveTopLeft(rect, rect.left, o.bottom);
                else
                    Offset(rect, 0, o.bottom - rect.bottom);
            } else {
                MoveTopLeft(rect, o.right, rect.top);
            }
        }
    }
    // Closes the gap between the bar and its edge, such as one left by a palette that has gone.
    // This runs only from a free position, because the slide stops at the first step that would
    // overlap.
    if (!Overlaps(rect, nullptr)) {
        // Slides towards the side's screen edge while it overlaps nothing.
        const auto slide = [&](int dx, int dy, auto atEdge) {
            // One pixel at a time, so that the bar ends directly against a neighbour and cannot
            // jump over a thin one.
            while (!atEdge()) {
                ShortRect next = rect;
                Offset(next, dx, dy);
                if (Overlaps(next, nullptr))
                    return;
                rect = next;
            }
        };
        switch (side) {
        case kLeft:
            slide(-1, 0, [&] { return rect.left <= frame.left; });
            break;
        case kTop:
            slide(0, -1, [&] { return rect.top <= frame.top; });
            break;
        case kRight:
            slide(1, 0, [&] { return rect.right >= frame.right; });
            break;
        case kBottom:
            slide(0, 1, [&] { return rect.bottom >= frame.bottom; });
            break;
        default:
            break;
        }
        // Checks the direction along the edge once more, since passing another palette may have
        // moved the bar. A bar that starts exactly at the frame's beginning may run past its end.
        if (Width(rect) < Height(rect)) {
            if (rect.top < frame.top)
                MoveTopLeft(rect, rect.left, frame.top);
            else if (!(rect.bottom <= frame.bottom || rect.top == frame.top))
                Offset(rect, 0, frame.bottom - rect.bottom);
        } else {
            if (rect.left < frame.left)
                MoveTopLeft(rect, frame.left, rect.top);
            else if (!(rect.right <= frame.right || rect.left == frame.left))
                Offset(rect, frame.right - rect.right, 0);
        }
    }
    // Nudges off the palettes it still overlaps. Palettes on opposite sides would push it back
    // and forth for ever: the loop stops after as many steps as the frame is wide plus high.
    const long limit = static_cast<long>(Width(frame)) + Height(frame);
    for (long step = 0; step < limit && Overlaps(rect, nullptr); ++step) {
        const CwToolBar* p = GetOverlapToolBar(rect);
        // The overlapped palette pushes the bar away from the edge it is docked at: one at the
        // left pushes right, one at the top pushes down. Without a palette or a side there is no
        // direction to push, and the loop ends with the overlap still there.
        const DockPosition at = p ? p->GetDockingSide() : kNone;
        if (at == kLeft)
            Offset(rect, 1, 0);
        else if (at == kTop)
            Offset(rect, 0, 1);
        else if (at == kRight)
            Offset(rect, -1, 0);
        else if (at == kBottom)
            Offset(rect, 0, -1);
        else
            break;
    }
    return side;
}

// Tells whether the palettes at a side are stacked without gaps. The outer border of each must lie
// on the frame's edge or on the inner border of some entry, with one pixel of overlap allowed. At
// the left, with frame 0, bars at 0 to 40 and 40 to 70 allow 0, 39, 40, 69 and 70, so both pass.
// Without the first bar only 0, 69 and 70 remain and 40 fails. A side without entries counts as
// touching.
bool DockRectList::DockedRectsTouchBorder(DockPosition side, const ShortRect& frame) const
{
    const auto found = m_entries.find(side);
    if (found == m_entries.end() || found->second.empty())
        return true;
    std::set<int> allowed;
    const auto nearEdge = [side](const ShortRect& r) {
        return side == kLeft ? r.left : side == kTop ? r.top : side == kRight ? r.right : r.bottom;
    };
    allowed.insert(nearEdge(frame));
    for (const Entry& entry : found->second) {
        const ShortRect& r = entry.rect;
        switch (side) {
        case kLeft:
            allowed.insert({r.right, r.right - 1});
            break;
        case kTop:
            allowed.insert({r.bottom, r.bottom - 1});
            break;
        case kRight:
            allowed.insert({r.left, r.left + 1});
            break;
        default:
            allowed.insert({r.top, r.top + 1});
        }
    }
    for (const Entry& entry : found->second)
        if (!allowed.count(nearEdge(entry.rect)))
            return false;
    return true;
}

// Docks the palettes of one side again, each moved by (dx, dy). With both 0 and `findPlace` set
// this just packs them against the edge. They keep their side, because Dock is called with
// `keepSide`.
void DockRectList::OffsetRects(DockPosition side, short dx, short dy, bool findPlace)
{
    if (IsPluginVersion())
        return;
    const auto found = m_entries.find(side);
    if (found == m_entries.end())
        return;
    // Works on a copy, so the sorting and shifting leave the list itself as it was.
    std::vector<Entry> entries = found->second;
    const auto nearEdge = [side](const ShortRect& r) {
        return side == kLeft ? r.left : side == kTop ? r.top : side == kRight ? r.right : r.bottom;
    };
    // The palette nearest the screen edge goes first, so the inner ones find it already in its new
    // place and can close up to it. Left and top sort upwards, right and bottom downwards.
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
        return side == kLeft || side == kTop ? nearEdge(a.rect) < nearEdge(b.rect)
                                             : nearEdge(a.rect) > nearEdge(b.rect);
    });
    for (Entry& entry : entries) {
        Offset(entry.rect, dx, dy);
        if (entry.palette)
            entry.palette->Dock(entry.rect, kDockMode1, true, findPlace);
    }
}

// The result says whether any palette is docked, not whether one was moved. Sides that are already
// packed are left alone.
bool DockRectList::PushDockedRectsToFrame(const ShortRect& frame)
{
    if (GetRectCount() == 0)
        return false;
    for (const DockPosition side : {kTop, kLeft, kRight, kBottom})
        if (GetRectCount(side) > 0 && !DockedRectsTouchBorder(side, frame))
            OffsetRects(side, 0, 0, true);
    return true;
}

// ---- the palette as docking delegate ----------------------------------------------------------

void CwToolBar::CalculateSnappedRect(bool, ToolbarLayout::EdgeType edge, const ToolbarLayout::LayoutPoint& pointer,
                                     compat::Rect& rect, ToolbarLayout::LayoutPoint& grabOffset,
                                     ToolbarLayout::EdgeType& outEdge)
{
    outEdge = edge;
    if (IsDialogBased()) {
        outEdge = ToolbarLayout::kEdgeNone;
        return;
    }
    const compat::Rect h = m_nativeModel->CalculateRect(ToolbarLayout::kHorizontal);
    const compat::Rect v = m_nativeModel->CalculateRect(ToolbarLayout::kVertical);
    const bool defaultHorizontal = m_nativeModel->GetDefaultOrientation() == ToolbarLayout::kHorizontal;
    const bool current = SEdgeIsHorizontal(edge, defaultHorizontal);
    const compat::Rect natural = CalculateNaturalRect(pointer, grabOffset, current, h, v);
    rect = natural;
    const ShortPoint p(static_cast<short>(pointer.h), static_cast<short>(pointer.v), 0);
    bool wanted = defaultHorizontal;
    // A bar already at an edge may go on docking even if IsDockable says no; one without an edge
    // needs IsDockable.
    if ((IsDockable() || edge != ToolbarLayout::kEdgeNone) && IsCloseToMain(p, FromCarbon(natural))) {
        ShortRect r = FromCarbon(natural);
        wanted = WantsToBeHorizontal(p, r);
        if (IsWide(r) != wanted)
            RotateToolBarRectAroundPoint(p, r);
        // FindPlace asks the palette whether it floats when it chooses how to get out of an
        // overlap, so the state must be docked during the search. Afterwards a bar that came in
        // without an edge floats again, which also clears its side if it had one.
        SetIsFloating(false);
        DockRectList::DockPosition side = DockRectList::kNone;
        const ShortRect place = FindDockingPlace(r, side);
        SetIsFloating(edge == ToolbarLayout::kEdgeNone);
        // Only the top-left corner of the found place is used; the size comes from the model for
        // the wanted orientation.
        rect = ToCarbon(WithSize(place, wanted ? h.Width() : v.Width(), wanted ? h.Height() : v.Height()));
        outEdge = EdgeForDockPosition(side);
    } else {
        outEdge = ToolbarLayout::kEdgeNone;
        SetIsFloating(true);
    }
    // The offset was measured on the bar in its old orientation: (200, 10) becomes (10, 200).
    if (wanted != current)
        std::swap(grabOffset.h, grabOffset.v);
}

// Document windows make way only here, at the end of the drag, and not while the bar is still
// moving. An edge of kEdgeNone clears the docking side.
void CwToolBar::HandleDragComplete(ToolbarLayout::EdgeType edge, const compat::Rect& rect)
{
    SetDockingSide(DockPositionForEdge(edge));
    if (edge != ToolbarLayout::kEdgeNone)
        AdjustDocumentWindowsToAvoidRect(FromCarbon(rect));
    ValidateContent();
}

// Keeps the rule that a floating palette that is not dialog based has no docking side. Setting it
// to docked does not choose a side; the caller does that with SetDockingSide.
void CwToolBar::SetIsFloating(bool floating)
{
    m_isFloating = floating;
    if (floating && !IsDialogBased())
        SetDockingSide(DockRectList::kNone);
}

void CwToolBar::SetDockingSide(DockRectList::DockPosition side)
{
    // kNotSet is ignored rather than stored. An unchanged side returns early too, so the model is
    // not told again and the content is not validated again.
    if (side == m_dockingSide || side == DockRectList::kNotSet)
        return;
    m_dockingSide = side;
    if (!IsDialogBased()) {
        m_nativeModel->SetDockPosition(EdgeForDockPosition(side));
        ValidateContent();
    }
}

bool CwToolBar::IsDockingAllowed()
{
    if (!IsDockingAllowedTargetSpecific())
        return false;
    if (m_mainObject)
        return true;
    // True if there is no window at all or the two differ, one of them being null included. Only
    // when both are the same window does the answer depend on IsPluginVersion.
    if ((!m_mainWindow && !m_mainWindow2) || m_mainWindow != m_mainWindow2)
        return true;
    return IsPluginVersion();
}

// Takes a snapshot of the visible docked palettes. The rectangles are copies and go stale once a
// palette moves; the palettes are plain pointers that the list does not own. A null `except`
// leaves out none.
std::unique_ptr<DockRectList> CwToolBar::CollectDockedRects(const CwToolBar* except)
{
    auto list = std::make_unique<DockRectList>();
    for (CwToolBar* palette : SRegisteredToolBars())
        if (palette != except && palette->IsVisible() && !palette->IsFloating())
            list->Add(palette->GetDialogBounds(), palette, palette->GetDockingSide());
    return list;
}

// Leaves this palette out of the obstacles and does not insist on its present side: the side
// follows from `rect`, so a dragged bar can change edges.
ShortRect CwToolBar::FindDockingPlace(const ShortRect& rect, DockRectList::DockPosition& side)
{
    const std::unique_ptr<DockRectList> docked = CollectDockedRects(this);
    ShortRect placed = rect;
    side = docked->FindPlace(DockRectList::kDockMode1, placed, Screen_GetRectIncludingDockedToolBars(), false, this,
                             nullptr, nullptr);
    return placed;
}

void CwToolBar::Dock()
{
    if (IsDockable() && IsDockingAllowed()) {
        ShortRect r = GetDialogBounds();
        // The bar is turned before docking: a wide one takes the vertical size, another the
        // horizontal one, and the Dock below picks the side from that new shape. The preferences
        // are saved even if docking was not allowed.
        RotateToolBarRectAroundPoint(ShortPoint(r.left, r.top, 0), r);
        Dock(r, DockRectList::kDockMode1, false, true);
    }
    SavePreferences(IsPluginVersion() ? "Plugin" : "Application", true, m_isFloating);
}

// Docks the palette at `rect`. With `keepSide` it stays at its edge and takes the orientation from
// it; otherwise both come from the rectangle. With `findPlace` the final spot and side come from
// FindPlace, else `rect` is used as it is.
void CwToolBar::Dock(ShortRect rect, DockRectList::DockMode mode, bool keepSide, bool findPlace)
{
    if (IsPluginVersion() || (IsDialogBased() && !GetNativeDialog()) || !IsDockable())
        return;
    const ShortRect frame = Screen_GetRectIncludingDockedToolBars();
    const DockRectList::DockPosition oldSide = m_dockingSide;
    const bool wasFloating = m_isFloating;
    // Posing as floating keeps this palette out of the snapshot. The member is set directly
    // because SetIsFloating(true) would also clear the docking side. It is put back before
    // ShouldBeHorizontal, which reads it.
    m_isFloating = true;
    const std::unique_ptr<DockRectList> snapshot = CollectDockedRects(nullptr);
    m_isFloating = wasFloating;
    bool horizontal = ShouldBeHorizontal(ShortPoint(rect.left, rect.top, 0), rect);
    if (keepSide) {
        if (m_dockingSide == DockRectList::kTop || m_dockingSide == DockRectList::kBottom)
            horizontal = true;
        else if (m_dockingSide == DockRectList::kLeft || m_dockingSide == DockRectList::kRight)
            horizontal = false;
    } else {
        // The long side decides between top or bottom and left or right, then the nearer of the
        // two wins; on a tie it is the bottom or the right.
        DockRectList::DockPosition side;
        if (IsWide(rect)) {
            side = rect.top - frame.top < frame.bottom - rect.bottom ? DockRectList::kTop : DockRectList::kBottom;
            horizontal = true;
        } else {
            side = rect.left - frame.left < frame.right - rect.right ? DockRectList::kLeft : DockRectList::kRight;
            horizontal = false;
        }
        SetDockingSide(side);
    }
    RecalcButtonState();
    SetButtonPositionsHorizontal(horizontal, nullptr);
    const auto& size = horizontal ? m_horizontalSize : m_verticalSize;
    // Only the size matters here; MoveTo sets the position once the place is known. In the size
    // pairs, `first` is the width and `second` the height.
    SetBounds(ShortRect(0, 0, static_cast<short>(size.second), static_cast<short>(size.first)));
    if (findPlace) {
        // If the rectangle lies the other way from the bar, the search would look for a spot of
        // the wrong shape. It takes the bar's size and keeps its corner.
        if (IsWide(rect) != (size.first > size.second))
            rect = WithSize(rect, size.first, size.second);
        // FindPlace moves `rect` as well as returning the side. Without `keepSide` that side can
        // differ from the one chosen above.
        SetDockingSide(snapshot->FindPlace(mode, rect, frame, keepSide, this, nullptr, nullptr));
    } else if (!keepSide) {
        SetDockingSide(oldSide);
    }
    SetIsFloating(false);
    BringToFront();
    MoveTo(LongPoint(rect.left, rect.top, 0));
    if (!IsDialogBased()) {
        // The position is given to the model once more because SetDockingSide skips the model when
        // the side has not changed.
        m_nativeModel->SetStartFloating(false);
        m_nativeModel->SetDockPosition(EdgeForDockPosition(m_dockingSide));
    }
    Show(true);
    AdjustDocumentWindowsToAvoidRect(GetDialogBounds());
    // The palette has left its old edge, so those remaining there close the gap. They dock with
    // `keepSide`, so their own side stays the same and this step does not repeat itself for them.
    if (findPlace && oldSide != m_dockingSide)
        snapshot->OffsetRects(oldSide, 0, 0, true);
}

// Does nothing for a palette that already floats; in that case the docked ones are not pushed
// either.
void CwToolBar::Float(const ShortRect& rect, bool pushDocked)
{
    if (m_isFloating)
        return;
    if (!IsDialogBased())
        m_nativeModel->FloatAt({rect.left, rect.top});
    // Must come before the snapshot below: once floating, this palette no longer counts as docked,
    // and the others can move into the space it leaves.
    SetIsFloating(true);
    if (pushDocked)
        CollectDockedRects(nullptr)->PushDockedRectsToFrame(Screen_GetRectIncludingDockedToolBars());
}

// Floats the palette at its remembered position. It is hidden during the change, and the saved
// position is read before SavePreferences writes under the same prefix.
void CwToolBar::Float()
{
    const std::string prefix = IsPluginVersion() ? "Plugin" : "Application";
    Show(false);
    ToolBarState state;
    ReadSavedPosition(prefix, state);
    SavePreferences(prefix, true, m_isFloating);
    const std::string section = GetPreferenceSection(prefix);
    const short x = static_cast<short>(ReadPrefLong("Palette Horizontal Pos", state.floatX, section.c_str()));
    const short y = static_cast<short>(ReadPrefLong("Palette Vertical Pos", state.floatY, section.c_str()));
    MoveTo(LongPoint(x, y, 0));
    long width = 0, height = 0;
    if (IsDialogBased()) {
        const LongRect client = GetClientRect();
        width = client.right - client.left;
        height = client.bottom - client.top;
    } else {
        const compat::Rect r = m_nativeModel->CalculateRect(m_nativeModel->GetDefaultOrientation());
        width = r.Width();
        height = r.Height();
    }
    const ShortRect r(y, x, static_cast<short>(y + height), static_cast<short>(x + width));
    // CheckToolBarRotation runs before Float changes the state. A palette that is still docked
    // therefore gets its default orientation, whatever the position. Float does nothing if the
    // palette floated already, but it is still moved, shown and saved.
    Float(CheckToolBarRotation(x, y, r), true);
    Show(true);
    SavePreferences(prefix, true, m_isFloating);
}

void CwToolBar::AdjustDocumentWindowsToAvoidRect(const ShortRect& rect)
{
    // Walks over a copy, so changes to the global list during the loop do not disturb it. The set
    // also makes sure that a document listed twice is handled once.
    for (Document* document : std::set<Document*>(gDocumentList)) {
        ZvViewService& view = ZvServices::View().Get();
        const CwWindowRef window = view.DocumentWindow(*document);
        if (!window || !Wind_GetStructureBounds(window).Overlaps(rect))
            continue;
        view.SSetupDocumentsMaxZoomSize(*document);
        const ShortRect standard = view.SCalculateDocumentWindowsStandardRectangle(*document);
        view.SMoveDocumentWindowToLocation(*document, standard.left, standard.top);
        view.SetMySize(*document, Width(standard), Height(standard));
    }
}

// ---- the docking zone and orientation ---------------------------------------------------------

bool CwToolBar::IsCloseToMain(const ShortPoint& point)
{
    return Inside(point, m_impl->GetRectIncludingDockedToolBarsInflated()) &&
        !Inside(point, m_impl->GetRectWithinDockedToolBars());
}

bool CwToolBar::IsCloseToMain(const ShortRect& rect)
{
    const ShortRect outer = m_impl->GetRectIncludingDockedToolBarsInflated();
    const ShortRect d = m_impl->GetRectWithinDockedToolBarsDeflated();
    // The four strips overlap at the corners. They are tested in the order top, bottom, left,
    // right, and the first one touched gives the answer alone.
    const ShortRect top(outer.top, outer.left, d.top, outer.right);
    const ShortRect bottom(d.bottom, outer.left, outer.bottom, outer.right);
    const ShortRect left(outer.top, outer.left, outer.bottom, d.left);
    const ShortRect right(outer.top, d.right, outer.bottom, outer.right);
    if (rect.Overlaps(top))
        return Width(rect) >= Height(rect) || m_impl->IsRectSemiHiddenUp(top.bottom, rect.top, Height(rect));
    if (rect.Overlaps(bottom))
        return Width(rect) >= Height(rect) || m_impl->IsRectSemiHiddenDown(bottom.top, rect.bottom, Height(rect));
    if (rect.Overlaps(left))
        return Width(rect) < Height(rect) || m_impl->IsRectSemiHiddenRight(left.right, rect.left, Width(rect));
    if (rect.Overlaps(right))
        return Width(rect) < Height(rect) || m_impl->IsRectSemiHiddenLeft(right.left, rect.right, Width(rect));
    return false;
}

bool CwToolBar::WantsToBeHorizontal(const ShortPoint& p, const ShortRect& rect)
{
    if (!IsCloseToMain(p, rect))
        return m_defaultHorizontal;
    const ShortRect u = m_impl->GetRectWithinDockedToolBars();
    // `dy` is the distance to the nearer of the top and bottom borders, `dx` to the nearer of left
    // and right; outside the inner area they are negative. For an area of 1000 by 800 and a 300 by
    // 40 bar, the point (500, 10) gives dy 10 and dx 500, so horizontal. At (30, 10) dx is only
    // 30, not more than the thickness of 40, so vertical.
    const int dy = std::min(p.y - u.top, u.bottom - p.y);
    const int dx = std::min(p.x - u.left, u.right - p.x);
    if (dy < 0 && dx < 0)
        return IsWide(rect);
    if (dy < dx)
        return dx > std::min(Width(rect), Height(rect));
    if (dy > dx)
        return false;
    return IsWide(rect);
}

// The position counts only while the palette floats; a docked one answers with its default.
bool CwToolBar::ShouldBeHorizontal(const ShortPoint& point, const ShortRect& rect)
{
    return m_isFloating ? WantsToBeHorizontal(point, rect) : m_defaultHorizontal;
}

// Turns the rectangle without asking whether it should be turned; the callers decide that. `p`
// becomes its top-left corner, but near the right edge the top-right one and near the bottom the
// bottom-left one, so that the bar grows into the screen. A wide bar near the bottom with p (200,
// 780) and a vertical size of 40 by 300 then spans 480 to 780 in height and 200 to 240 in width.
void CwToolBar::RotateToolBarRectAroundPoint(const ShortPoint& p, ShortRect& rect)
{
    if (Width(rect) == Height(rect))
        return;
    const bool close = IsCloseToMain(p, rect);
    // Takes the stored size of the other orientation rather than exchanging width and height, as
    // the two layouts need not mirror each other.
    const auto& size = IsWide(rect) ? m_verticalSize : m_horizontalSize;
    // The side is judged from the rectangle before it turns, so a wide bar can only yield the top
    // or the bottom here.
    const DockRectList::DockPosition side = DockRectList::GetDockingSide(rect, m_mainWindow, m_mainWindow2);
    const short w = static_cast<short>(size.first);
    const short h = static_cast<short>(size.second);
    if (close && side == DockRectList::kRight)
        rect = ShortRect(p.y, static_cast<short>(p.x - w), static_cast<short>(p.y + h), p.x);
    else if (close && side == DockRectList::kBottom)
        rect = ShortRect(static_cast<short>(p.y - h), p.x, p.y, static_cast<short>(p.x + w));
    else
        rect = ShortRect(p.y, p.x, static_cast<short>(p.y + h), static_cast<short>(p.x + w));
}

// Returns `rect` turned around (x, y) if its shape does not suit the wanted orientation, and lays
// out the buttons to match. A palette that cannot dock gets its rectangle back unchanged.
ShortRect CwToolBar::CheckToolBarRotation(short x, short y, ShortRect rect)
{
    if (!IsDockable() || !IsDockingAllowed())
        return rect;
    m_impl->ToggleHeight(m_minimized != 0);
    const ShortPoint p(x, y, 0);
    const bool want = m_isFloating ? WantsToBeHorizontal(p, rect) : m_defaultHorizontal;
    // Here a square counts as horizontal.
    if (want != (Width(rect) >= Height(rect))) {
        RotateToolBarRectAroundPoint(p, rect);
        SetButtonPositionsHorizontal(Width(rect) >= Height(rect), nullptr);
    }
    return rect;
}
