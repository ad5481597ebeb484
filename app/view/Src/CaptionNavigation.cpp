/*
 * Moves text editing from one caption to its neighbour on a tab, and makes a new caption when a
 * forward tab finds none. TitleTab is the entry: it hands stoichiometry grid cells to the reaction
 * service, treats left and up as a plain search, and sends right and down through TabForward.
 * Searches go through FindCaptionIn, which picks the nearest box overlapping the starting one
 * across the direction of travel. Bounds are in current coordinates and caption positions in
 * internal ones, so new positions pass through the page's DocScale. The edited caption's bounds
 * are read before the endEditing callback runs, and the search follows it.
 */
#include "CaptionNavigation.h"

#include "DocScale.h"
#include "Document.h"
#include "Page.h"
#include "Ter.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVObjectTag.h"
#include "ZVStoichiometryGrid.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPlatformService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace {

using CaptionRect = qk::RectTemplate<long>;
using Point = qk::PointTemplate3D<double>;

CaptionRect PaneOf(const Page& page)
{
    const Document* document = page.GetDocument();
    // Without a document the pane is empty. FindCaptionIn uses the pane only to lengthen its
    // reach, so searching still works.
    return document ? document->GetDrawingPaneRect() : CaptionRect{};
}

ZVText* Find(int direction, const Page& page, const ZVText* exclude, const CaptionRect& r)
{
    // The candidates are gathered anew for each search, so a search made after editing ends sees
    // the captions as they are then.
    return FindCaptionIn(direction, CaptionCandidates(page), exclude, r, PaneOf(page));
}

short Select(ZVText* text) { return text ? ZvServices::TextObjects()->SelectText(*text) : 0; }

short Beep()
{
    ZvServices::Platform()->PlayAlertSound();
    return 0;
}

// Right and down are one procedure with the axes exchanged: `along` is the direction of travel.
struct Axis {
    int next;  // the search along the travel (right / below)
    int previousRow;  // the row before (above / left)
    int backward;  // back along the travel (left / above)
    int nextRow;  // the start of the next row (below / right)
    bool horizontal;

    // Near and Far are a box's leading and trailing sides along the travel; the Cross pair are its
    // sides at right angles to it. For a tab down they are top and bottom, then left and right.
    long Near(const CaptionRect& r) const { return horizontal ? r.left : r.top; }
    long Far(const CaptionRect& r) const { return horizontal ? r.right : r.bottom; }
    long CrossNear(const CaptionRect& r) const { return horizontal ? r.top : r.left; }
    long CrossFar(const CaptionRect& r) const { return horizontal ? r.bottom : r.right; }
    double Along(const Point& p) const { return horizontal ? p.x : p.y; }
    double Across(const Point& p) const { return horizontal ? p.y : p.x; }
    Point Make(double along, double across, double z) const
    {
        // Turns travel coordinates back into x and y: for a tab down, along 50 and across 20 give
        // the point (20,50).
        return horizontal ? Point{along, across, z} : Point{across, along, z};
    }
};

// Makes a caption in the template's style at the point and edits it; 0 when none can be made.
short NewCaption(Page& page, const ZVText& model, const Point& at)
{
    ZVText* caption = page.MakeZVTitle(nullptr, -1);
    if (!caption)
        return 0;
    CopyTitleDefaults(model, at, *caption);
    return Select(caption);
}

// Tries in turn the column suggested by the row before, the next caption along the travel, a new
// caption with a gap, and finally the next row. The first that applies ends the call.
short TabForward(Page& page, ZVText& caption, const Axis& a, const std::function<void()>& endEditing)
{
    const Document* document = page.GetDocument();
    const DocScale* scale = page.GetScale();
    Ter* editor = page.GetTextEditor();
    if (!document || !scale)
        return 0;
    const Point P = caption.GetPos();
    const bool hasText = editor && editor->ContainsNonWhitespaceCharacters();
    CaptionRect R;
    const ZVText* E = nullptr;
    // Going right a caption with text starts from its own bounds, going down an empty one; the
    // other cases from the editor's (without an editor the caption is all there is).
    const bool fromCaption = !editor || (a.horizontal ? hasText : !hasText);
    // This choice also steers the fallback. Only when E is the caption can a new one be added
    // beside it, so tabbing right from an empty caption being edited goes on to the next row,
    // while going down it is the caption with text that does so.
    if (fromCaption) {
        R = caption.GetCurBounds();
        endEditing();
        E = &caption;
    } else {
        R = editor->PixelBounds();
        endEditing();
    }

    ZVText* T = Find(a.next, page, E, R);
    ZVText* A = Find(a.previousRow, page, E, R);
    // A is the caption in the row before and B the one following it there, so B marks where the
    // next column begins.
    ZVText* B = A ? Find(a.next, page, A, A->GetCurBounds()) : nullptr;
    if (B) {
        const CaptionRect b = B->GetCurBounds();
        // A caption that starts before that column is closer and is taken first: with T starting
        // at 120 and B at 150, T wins.
        if (T && a.Near(T->GetCurBounds()) < a.Near(b))
            return Select(T);
        // Down the column under B to the first caption that lies past R in this row.
        const ZVText* exclude = E;
        CaptionRect from = b;
        while (ZVText* D = Find(a.nextRow, page, exclude, from)) {
            const CaptionRect d = D->GetCurBounds();
            exclude = D;
            from = d;
            // Skips captions that end before this row or do not lie beyond R. With R spanning 100
            // to 120 across the travel, one at 60 to 80 is passed over, one starting at 105 is
            // selected, and one starting at 200 ends the walk.
            if (a.CrossFar(d) <= a.CrossNear(R) || a.Near(d) <= a.Far(R))
                continue;
            if (a.CrossNear(d) <= a.CrossFar(R))
                return Select(D);
            break;
        }
        // The column has no caption in this row yet, so one is made in B's style, lined up with B
        // along the travel and with the edited caption across it.
        return NewCaption(page, *B, a.Make(a.Along(B->GetPos()), a.Across(P), P.z));
    }
    if (T)
        return Select(T);

    const CaptionRect pageRect = scale->InternToCurRect(document->GetPageRect());
    if (E == &caption && a.Far(R) + 40 <= a.Far(pageRect)) {
        long gap = 20;
        // Going right, the distance to the caption on the left is repeated: if that one ends at 60
        // and R spans 90 to 140, the gap is 30 and the new caption starts at 170. Going down, the
        // gap stays 20.
        if (a.horizontal)
            if (const ZVText* Q = Find(a.backward, page, nullptr, R))
                gap = a.Near(R) - a.Far(Q->GetCurBounds());
        const long edge = a.Far(R) + gap;
        const double along = a.horizontal ? scale->CurToInternXCoord(edge) : scale->CurToInternYCoord(edge);
        return NewCaption(page, caption, a.Make(along, a.Across(P), P.z));
    }

    // The start of the next row: back to the row's first caption, then the one past it.
    ZVText* W = Find(a.backward, page, nullptr, R);
    if (!W)
        return Beep();
    long m = 0;
    // Besides finding the first caption, the walk collects the farthest cross edge of the row, so
    // the new row clears its tallest member and not just the first.
    for (ZVText* Q = W; Q; Q = Find(a.backward, page, Q, Q->GetCurBounds())) {
        W = Q;
        m = std::max(m, a.CrossFar(Q->GetCurBounds()));
    }
    if (ZVText* below = Find(a.nextRow, page, W, W->GetCurBounds()))
        return Select(below);
    const auto& styles = W->GetStyles();
    const double factor = scale->scale;
    FontMetricValues metrics{};
    if (!styles.empty()) {
        const CaptionStyleElement& run = styles.front();
        // The run's size is divided by the scale; a scale of zero leaves it as it is. Without any
        // style run the metrics stay zero.
        const double size = factor != 0 ? RoundAwayFromZero(run.size / factor, run.size) : run.size;
        metrics = ZvServices::TextLayout()->GetFontMetrics(run.font, size, run.face);
    }
    const Point w = W->GetPos();
    const double mDoc = a.horizontal ? scale->CurToInternYCoord(m) : scale->CurToInternXCoord(m);
    // By default the new row starts two line heights of the first caption's font beyond the row's
    // edge.
    double across = mDoc + 2 * kScreenScale * (metrics.ascent + metrics.descent + metrics.leading);
    if (const ZVText* V = Find(a.horizontal ? kCaptionUp : kCaptionLeft, page, W, W->GetCurBounds())) {
        const double spacing = a.Across(w) - a.Across(V->GetPos());
        // Spacing is repeated only if it exceeds the font's ascent, which keeps rows from being
        // stacked almost on top of each other. With W at 300 and V at 220, the new row goes to
        // 380.
        if (spacing > std::trunc(metrics.ascent * factor))
            across = 2 * a.Across(w) - a.Across(V->GetPos());  // the new row repeats the spacing
    }
    return NewCaption(page, *W, a.Make(a.Along(w), across, P.z));
}

}  // namespace

// The limit starts at the search reach or the pane's edge, whichever is farther, and shrinks to
// each better match. Going down from 100, a box with top 130 is taken first, then one at 110
// replaces it. On equal distance the later candidate wins, except going up.
ZVText* FindCaptionIn(int direction, const std::vector<CaptionCandidate>& candidates, const ZVText* exclude,
                      const CaptionRect& r, const CaptionRect& p)
{
    ZVText* best = nullptr;
    long limit = 0;
    long bestLeft = 0;
    switch (direction) {
    case kCaptionDown:
        limit = std::max(r.bottom + kCaptionSearchReach, p.bottom);
        break;
    case kCaptionUp:
        limit = std::min(r.top - kCaptionSearchReach, p.top);
        break;
    case kCaptionLeft:
        limit = std::min(r.left - kCaptionSearchReach, p.left);
        break;
    case kCaptionRight:
        limit = std::max(r.right + kCaptionSearchReach, p.right);
        break;
    default:
        return nullptr;
    }
    for (const CaptionCandidate& c : candidates) {
        if (c.text == exclude || !c.text)
            continue;
        const CaptionRect& b = c.bounds;
        const bool vertical = direction == kCaptionDown || direction == kCaptionUp;
        // Boxes that merely touch at an edge count as overlapping.
        const bool across =
            vertical ? (b.right >= r.left && b.left <= r.right) : (b.bottom >= r.top && b.top <= r.bottom);
        if (!across)
            continue;
        switch (direction) {
        case kCaptionDown:
            if (b.top >= r.bottom && b.top <= limit)
                best = c.text, limit = b.top;
            break;
        case kCaptionUp:
            // Among boxes ending at the same height, the leftmost is preferred when searching
            // upward.
            if (b.bottom <= r.top && b.bottom >= limit && (b.bottom > limit || b.left <= bestLeft))
                best = c.text, limit = b.bottom, bestLeft = b.left;
            break;
        case kCaptionLeft:
            if (b.right <= r.left && b.right >= limit)
                best = c.text, limit = b.right;
            break;
        default:
            if (b.left >= r.right && b.left <= limit)
                best = c.text, limit = b.left;
            break;
        }
    }
    return best;
}

std::vector<CaptionCandidate> CaptionCandidates(const Page& page)
{
    std::vector<CaptionCandidate> out;
    const ZvSelection& all = page.AllObjects();
    for (ZVText* text : all.RefreshCachedTitles())
        out.push_back({text, text->GetCurBounds()});
    for (ZVText* label : all.RefreshCachedAtomLabels()) {
        const auto* atom = dynamic_cast<const ZVAtom*>(label->GetLabelAtom());
        // The label of an atom without bonds is reached like a caption, while labels inside a
        // structure are left out.
        if (atom && atom->GetBonds().empty())
            out.push_back({label, label->GetCurBounds()});
    }
    return out;
}

ZVText* FindCaptionBelow(const Page& page, const ZVText* exclude, const CaptionRect& r)
{
    return Find(kCaptionDown, page, exclude, r);
}

ZVText* FindCaptionAbove(const Page& page, const ZVText* exclude, const CaptionRect& r)
{
    return Find(kCaptionUp, page, exclude, r);
}

ZVText* FindCaptionToLeft(const Page& page, const ZVText* exclude, const CaptionRect& r)
{
    return Find(kCaptionLeft, page, exclude, r);
}

ZVText* FindCaptionToRight(const Page& page, const ZVText* exclude, const CaptionRect& r)
{
    return Find(kCaptionRight, page, exclude, r);
}

void CopyTitleDefaults(const ZVText& model, const Point& point, ZVText& caption)
{
    const auto& styles = model.GetStyles();
    // Only the first style run is carried over, so a model with mixed formatting yields a caption
    // in its opening style.
    if (!styles.empty())
        caption.SetStyles({styles.front()});
    // The model may itself be the label of a lone atom, whose justification is held under a
    // different setting.
    const ZVXDatumID setting = model.GetLabelAtom() ? kZVXProp_LabelJustification : kZVXProp_CaptionJustification;
    caption.SetJust(static_cast<char>(model.GetDrawSetting(setting).AsInt()));
    caption.SetWrapWidth(model.GetWrapWidth());
    caption.SetLineHeight(model.GetLineHeight());
    // Covers just the positioning call below; the style and layout changes above are made before
    // it takes effect.
    UndoDisabler noUndo(const_cast<ZVText*>(&model));
    ZvServices::TextObjects()->SetTitlePosition(caption, point);
}

short TitleTab(Page& page, int direction)
{
    return TitleTab(page, direction, [&page] { page.EndEditing(); });
}

short TitleTab(Page& page, int direction, const std::function<void()>& endEditing)
{
    ZVText* caption = page.GetEditedText();
    if (!caption)
        return 0;
    // A cell of a stoichiometry grid: the grid moves between its own cells.
    if (auto* tag = dynamic_cast<ZVObjectTag*>(caption))
        if (auto* grid = dynamic_cast<ZVStoichiometryGrid*>(tag->GetOwner())) {
            // The grid is told which cell was left by the number in the tag's name; a name that
            // does not start with a number reads as 0. Editing is not ended here.
            ZvServices::Reactions()->OnTabEntered(*grid, direction, std::atoi(tag->GetName().c_str()));
            return 0;
        }
    switch (direction) {
    case kCaptionLeft:
    case kCaptionUp: {
        // Moving back never makes a caption: if nothing is found, the alert sounds, and editing
        // has already ended by then.
        const CaptionRect r = caption->GetCurBounds();
        endEditing();
        ZVText* found = Find(direction, page, caption, r);
        return found ? Select(found) : Beep();
    }
    case kCaptionRight:
        // The two calls mirror each other: what is up and down for a tab to the right becomes left
        // and right for a tab down.
        return TabForward(page, *caption, Axis{kCaptionRight, kCaptionUp, kCaptionLeft, kCaptionDown, true},
                          endEditing);
    case kCaptionDown:
        return TabForward(page, *caption, Axis{kCaptionDown, kCaptionLeft, kCaptionUp, kCaptionRight, false},
                          endEditing);
    default:
        return 0;
    }
}
