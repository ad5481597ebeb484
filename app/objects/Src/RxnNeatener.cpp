/*
 * Lays a linear reaction out on one horizontal line, then breaks it into centred lines that fit
 * the page width. IsNeatenable must run first: it collects the objects, the original rectangle and
 * the captions that later steps rely on. StraightenReaction then moves everything onto the line
 * and records m_parts from left to right, and Wrap breaks those parts into lines, puts the result
 * back near its old place and brings captions and brackets along. The y axis grows downwards, and
 * the bond length L is the unit for the gaps. The free functions at the end run these steps in
 * order.
 */
#include "RxnNeatener.h"

#include "ChargeRelocation.h"
#include "RxnInterpreter.h"

#include "DeferralGuards.h"
#include "Document.h"
#include "Page.h"
#include "ZVArrow.h"
#include "ZVBracket.h"
#include "ZVGroupLikeThing.h"
#include "ZVRects.h"
#include "ZVSymbol.h"
#include "ZVText.h"
#include "ZvGraphicService.h"
#include "ZvSelection.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cmath>

namespace {

using Point = RxnNeatener::Point;
using Rect = RxnNeatener::Rect;

constexpr std::int32_t kPlusSymbol = 8;
// A line whose width or height does not exceed this counts as empty and cannot serve as the
// reference for centring the next one.
constexpr double kNoExtent = 1e-10;

bool IsGroupLike(const ZVObject* object) { return dynamic_cast<const ZVGroupLikeThing*>(object) != nullptr; }

// The object and, for a group, everything it holds.
ZVObjectSet<ZVObject*> WithContents(ZVObject* object)
{
    ZVObjectSet<ZVObject*> set{object};
    if (const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object))
        group->GetAllContainedObjects(set);
    return set;
}

// Null and deleted objects are skipped. The first live object replaces the default Rect instead of
// being joined to it, so the default cannot stretch the result; with no live object the default
// comes back.
Rect ObjectBounds(const ZVObjectSet<ZVObject*>& objects)
{
    Rect rect;
    bool first = true;
    for (const ZVObject* object : objects) {
        if (object == nullptr || object->IsDeleted())
            continue;
        const Rect b = object->GetBounds();
        rect = first ? b : UnionRect(rect, b);
        first = false;
    }
    return rect;
}

Rect Moved(const Rect& r, double dx, double dy) { return Rect(r.top + dy, r.left + dx, r.bottom + dy, r.right + dx); }

void Move(const ZVObjectSet<ZVObject*>& objects, double dx, double dy, bool final)
{
    if (dx != 0 || dy != 0)
        ZvServices::Tools()->MoveStructure(objects, dx, dy, final);
}

Point Midpoint(const ZVArrow& arrow)
{
    const Point h = arrow.GetHeadPoint();
    const Point e = arrow.GetEndPoint();
    return Point((h.x + e.x) / 2, (h.y + e.y) / 2, (h.z + e.z) / 2);
}

// The visible head ends up at the start point either way.
void SetApparentPoints(ZVArrow& arrow, const Point& start, const Point& end)
{
    if (arrow.IsReversed())
        arrow.SetHeadAndTail(end, start);
    else
        arrow.SetHeadAndTail(start, end);
}

// The height of a text's first or last laid-out line; half a bond length for anything else or
// for a text with no laid-out line.
double LineGap(const ZVObject* object, bool last, double bondLength)
{
    if (const auto* text = dynamic_cast<const ZVText*>(object)) {
        text->Validate();
        const std::vector<HeightAscent>& lines = text->LineHeights();
        if (!lines.empty())
            return last ? lines.back().height : lines.front().height;
    }
    return bondLength / 2;
}

// The plusses are keyed by the component to the left of the sign. When several are stored for it,
// the first one is used.
ZVObject* FirstPlusAfter(const RxnReactionStep& step, const ZVObject* component)
{
    const auto found = step.plusses.find(component);
    return found != step.plusses.end() && !found->second.empty() ? found->second.front() : nullptr;
}

bool IsHeadedStraightArrow(const ZVObject* object)
{
    const auto* arrow = dynamic_cast<const ZVArrow*>(object);
    return arrow != nullptr && arrow->IsStraightWithHead();
}

}  // namespace

// Keeps a pointer to the selection's own object set, so the selection must outlive the neatener.
// The bracketed groups are gathered here, before anything moves, for use at the end of Wrap.
// Without an interpreter there are no schemes, and IsNeatenable answers false.
RxnNeatener::RxnNeatener(const ZvSelection& selection)
    : m_selectionObjects(&selection.GetObjects())
{
    if (const RxnInterpreter* interpreter = selection.GetRxnInterpreter())
        m_schemes = interpreter->GetSchemes();
    m_hasBrackets = true;
    m_brackets = ZvServices::Graphics()->GetBracketedGroups(selection);
}

RxnNeatener::RxnNeatener(const RxnScheme& scheme) { m_schemes.push_back(scheme); }

// Read from the page of the first collected object, hence 0 until IsNeatenable has filled
// m_objects.
double RxnNeatener::BondLength() const
{
    const ZVObject* first = m_objects.empty() ? nullptr : *m_objects.begin();
    const Page* page = first != nullptr ? first->GetPage() : nullptr;
    return page != nullptr ? page->GetDrawSetting(kZVXProp_BondLength).AsDouble() : 0;
}

// More than a query: besides checking for exactly one linear scheme, it fills m_objects,
// m_savedRect and the caption maps. After false the neatener should not be used further, since
// those may be only partly filled.
bool RxnNeatener::IsNeatenable()
{
    if (m_schemes.size() != 1 || m_schemes.front().GetType() != kRxnSchemeLinear)
        return false;
    const RxnScheme& scheme = m_schemes.front();
    m_objects.clear();
    scheme.GetAllObjects(m_objects);
    if (m_selectionObjects == nullptr) {
        m_savedRect = m_objects.GetRect();
        return true;
    }

    std::vector<ZVObject*> structures;
    for (const std::unique_ptr<RxnReactionStep>& step : scheme.steps)
        if (step) {
            structures.insert(structures.end(), step->reactants.begin(), step->reactants.end());
            structures.insert(structures.end(), step->products.begin(), step->products.end());
        }
    m_captionOwners.clear();
    m_captionOffsets.clear();
    // Each selected object must belong to the scheme, be a bracket, or be a text that can serve as
    // the caption of a reactant or product. A single other object refuses the whole selection,
    // because the layout would not know where to put it.
    for (ZVObject* object : *m_selectionObjects) {
        if (m_objects.count(object) != 0 || dynamic_cast<ZVBracket*>(object) != nullptr)
            continue;
        auto* text = dynamic_cast<ZVText*>(object);
        if (text == nullptr || text->IsAltGroup() || text->IsRLogic())
            return false;
        // The structure standing right above the caption.
        const Rect t = text->GetBounds();
        ZVObject* owner = nullptr;
        double best = 0;
        for (ZVObject* structure : structures) {
            const Rect s = structure->GetBounds();
            // A candidate must overlap the caption horizontally and end above the caption's
            // bottom. The smallest gap wins, and the earlier structure on a tie: with the
            // caption's top at 120, a structure ending at 100 (gap 20) beats one ending at 60 (gap
            // 60). A caption that slightly overlaps its structure gives a negative gap and still
            // qualifies.
            if (!(s.left < t.right && t.left < s.right && s.bottom < t.bottom))
                continue;
            const double gap = t.top - s.bottom;
            if (owner == nullptr || gap < best) {
                owner = structure;
                best = gap;
            }
        }
        if (owner == nullptr)
            return false;
        m_captionOwners[text] = owner;
        // The offset is taken before anything moves, so Wrap can put the caption back in the same
        // place relative to its owner.
        m_captionOffsets[text] = text->GetPos() - owner->GetPos();
    }
    m_savedRect = m_objects.GetRect();
    return true;
}

void RxnNeatener::StraightenReaction(bool insertPlus)
{
    if (m_schemes.empty() || m_schemes.front().steps.empty())
        return;
    const RxnScheme& scheme = m_schemes.front();
    // Group-like objects leave the set here, while their contents stay if the scheme listed them.
    // erase returns the following iterator, which keeps the loop valid.
    for (auto it = m_objects.begin(); it != m_objects.end();)
        it = IsGroupLike(*it) ? m_objects.erase(it) : std::next(it);

    const double L = BondLength();
    const RxnReactionStep* firstStep = scheme.steps.front().get();
    const auto* firstArrow = firstStep != nullptr ? dynamic_cast<const ZVArrow*>(firstStep->arrow) : nullptr;
    if (firstArrow == nullptr)
        return;
    // The middle of the first arrow sets the height for the whole reaction; all later arrows are
    // brought to it.
    const double yLine = Midpoint(*firstArrow).y;
    double running = 0;

    // The sign between two neighbours of one side: the step's own, or a new "+" when asked.
    const auto plusBetween = [&](const RxnReactionStep& step, ZVObject* left, ZVObject* right,
                                 ZVArrow& arrow) -> ZVObject* {
        // An existing sign is reused even when insertPlus is false; that flag only governs making
        // new ones.
        if (ZVObject* existing = FirstPlusAfter(step, left))
            return existing;
        if (!insertPlus)
            return nullptr;
        Page* page = arrow.GetPage();
        ZVText* plus = page != nullptr ? page->MakeZVTitle(nullptr, -1) : nullptr;
        if (plus == nullptr)
            return nullptr;
        plus->SetText("+", true);
        if (arrow.IsAnythingLassoed())
            plus->SetLassoed(true);
        // A new sign joins m_objects so that the final measuring and moving in Wrap include it.
        m_objects.insert(plus);
        // The sign goes into the group its two neighbours share. If they differ, it goes into the
        // arrow's group.
        ZVGroupLikeThing* group =
            left->GetOwnGroup() == right->GetOwnGroup() ? left->GetOwnGroup() : arrow.GetOwnGroup();
        plus->SetGroupWithUndo(group);
        return plus;
    };
    const auto placePlus = [](ZVObject* plus, double dx, double dy) {
        Move(ZVObjectSet<ZVObject*>{plus}, dx, dy, false);
    };

    bool first = true;
    for (const std::unique_ptr<RxnReactionStep>& stepPointer : scheme.steps) {
        if (!stepPointer)
            continue;
        const RxnReactionStep& step = *stepPointer;
        auto* arrow = dynamic_cast<ZVArrow*>(step.arrow);
        if (arrow == nullptr)
            continue;

        // Horizontal on the line.
        {
            const Point h = arrow->GetHeadPoint();
            const Point e = arrow->GetEndPoint();
            if (h.y != yLine || e.y != yLine) {
                const double mx = (h.x + e.x) / 2;
                // Both ends collapse onto the arrow's middle, which fixes the height but leaves no
                // length. An arrow from (0, 10) to (20, 30) on a line at y 20 becomes the point
                // (10, 20); the ends set below give it its new length.
                arrow->SetHeadAndTail(Point(mx, yLine, h.z), Point(mx, yLine, e.z));
            }
        }

        // The step piece: the arrow with its conditions; the arrow spans them.
        ZVObjectSet<ZVObject*> piece{arrow};
        ZVObjectSet<ZVObject*> conditions;
        for (const std::vector<ZVObject*>* list : {&step.objectsAboveArrow, &step.objectsBelowArrow})
            for (ZVObject* object : *list)
                conditions.Union(WithContents(object));
        piece.Union(conditions);
        // Start is the end with the visible head and is placed on the right, end is the tail on
        // the left, so the arrow points right whatever its direction was before.
        Point start = arrow->GetApparentStartPoint();
        Point end = arrow->GetApparentEndPoint();
        if (conditions.empty()) {
            const double m = Midpoint(*arrow).x;
            start.x = m + L;
            end.x = m - L;
        } else {
            // The arrow reaches L beyond its conditions on both sides: with conditions from 100 to
            // 160 and L at 30 it runs from 70 to 190. Without conditions it is 2 * L long.
            const Rect c = ObjectBounds(conditions);
            start.x = c.right + L;
            end.x = c.left - L;
        }
        SetApparentPoints(*arrow, start, end);
        // A later arrow keeps its length d but is shifted so that its tail lies L to the right of
        // running, the right edge of the last product placed.
        if (!first) {
            const double d = start.x - end.x;
            end.x = running + L;
            start.x = running + L + d;
            SetApparentPoints(*arrow, start, end);
        }
        arrow->Invalidate();

        const Point mid = Midpoint(*arrow);
        double level = mid.y;
        // Taken from the back, so the last object in the list sits nearest the arrow and the
        // others stack upwards. The gap is half the height of the text line facing the arrow: with
        // the arrow at y 100 and a line height of 12, the object's bottom goes to 94, and its new
        // top is the level for the next one.
        for (auto it = step.objectsAboveArrow.rbegin(); it != step.objectsAboveArrow.rend(); ++it) {
            const Rect b = (*it)->GetBounds();
            const double g = LineGap(*it, true, L);
            const double dx = mid.x - (b.left + b.right) / 2;
            const double dy = level - g / 2 - b.bottom;
            Move(WithContents(*it), dx, dy, true);
            level = b.top + dy;
        }
        // The stack below starts again from the arrow and grows downwards in list order.
        level = mid.y;
        for (ZVObject* object : step.objectsBelowArrow) {
            const Rect b = object->GetBounds();
            const double g = LineGap(object, false, L);
            const double dx = mid.x - (b.left + b.right) / 2;
            const double dy = level + g / 2 - b.top;
            Move(WithContents(object), dx, dy, true);
            level = b.bottom + dy;
        }
        // The bounds are measured only now, after the conditions have been centred on the arrow,
        // because wrapping works from these stored bounds.
        m_parts.push_back(RxnPart{});
        m_parts.back().objects = piece;
        m_parts.back().bounds = ObjectBounds(piece);

        // Only the first step lays out its reactants. Later arrows follow the products already
        // placed by the steps before them.
        if (first && !step.reactants.empty()) {
            Point e = arrow->GetApparentEndPoint();
            // Works from the arrow's tail to the left, so each part is inserted at the front of
            // m_parts to keep the left-to-right order. With the tail at 200, L at 30 and a
            // reactant from 50 to 90, dx is 80; the reactant lands at 130 to 170 and 130 becomes
            // the edge for the next item.
            for (std::size_t i = step.reactants.size(); i-- > 0;) {
                ZVObject* reactant = step.reactants[i];
                const ZVObjectSet<ZVObject*> objects = WithContents(reactant);
                const Rect b = reactant->GetBounds();
                const double dx = e.x - L - b.right;
                const double dy = e.y - (b.top + b.bottom) / 2;
                Move(objects, dx, dy, false);
                e.x = b.left + dx;
                RxnPart part;
                part.objects = objects;
                part.bounds = Moved(b, dx, dy);
                m_parts.insert(m_parts.begin(), part);
                if (i == 0)
                    continue;
                ZVObject* plus = plusBetween(step, step.reactants[i - 1], reactant, *arrow);
                if (plus == nullptr)
                    continue;
                const Rect p = plus->GetBounds();
                const double px = e.x - L - p.right;
                const double py = e.y - (p.top + p.bottom) / 2;
                placePlus(plus, px, py);
                e.x = p.left + px;
                RxnPart sign;
                sign.objects = {plus};
                sign.bounds = Moved(p, px, py);
                m_parts.insert(m_parts.begin(), sign);
            }
        }

        if (!step.products.empty()) {
            const Point s = arrow->GetApparentStartPoint();
            // The products run to the right from the arrow's head. Afterwards running holds the
            // right edge of the last one, from which the next step's arrow is placed.
            running = s.x;
            for (std::size_t i = 0; i < step.products.size(); ++i) {
                ZVObject* product = step.products[i];
                const ZVObjectSet<ZVObject*> objects = WithContents(product);
                const Rect b = product->GetBounds();
                const double dx = running + L - b.left;
                const double dy = s.y - (b.top + b.bottom) / 2;
                Move(objects, dx, dy, false);
                running = b.right + dx;
                RxnPart part;
                part.objects = objects;
                part.bounds = Moved(b, dx, dy);
                m_parts.push_back(part);
                if (i + 1 == step.products.size())
                    continue;
                ZVObject* plus = plusBetween(step, product, step.products[i + 1], *arrow);
                if (plus == nullptr)
                    continue;
                const Rect p = plus->GetBounds();
                const double px = running + L - p.left;
                const double py = s.y - (p.top + p.bottom) / 2;
                placePlus(plus, px, py);
                running = p.right + px;
                RxnPart sign;
                sign.objects = {plus};
                sign.bounds = Moved(p, px, py);
                m_parts.push_back(sign);
            }
        }
        first = false;
    }
}

// Relies on m_parts being in left-to-right order, with the outermost parts first and last.
double RxnNeatener::TotalWidth() const
{
    return m_parts.empty() ? 0 : m_parts.back().bounds.right - m_parts.front().bounds.left;
}

// Tries a line width and returns 0 if the break is acceptable, 1 if the parts cannot be broken at
// this width, and 2 if a narrower width may balance the lines better. Objects move only when apply
// is true, and the stored bounds never change, so every trial starts from the same single-line
// layout. When width exceeds the total, rect and lineCount are left untouched.
int RxnNeatener::TestWrapToWidth(double width, Rect& rect, bool apply, int* lineCount) const
{
    if (m_parts.size() < 3) {
        rect = m_parts.empty() ? Rect() : UnionRect(m_parts.front().bounds, m_parts.back().bounds);
        if (lineCount != nullptr)
            *lineCount = 1;
        return 0;
    }
    if (width > TotalWidth())
        return 0;

    // Greedy lines of parts: [first, last).
    std::vector<std::pair<std::size_t, std::size_t>> lines;
    // Fills each line with as many parts as fit, measured from its first part's left edge. Parts
    // at 0 to 100, 130 to 180 and 210 to 300 with width 200 give two lines, the first two parts
    // and then the third, since 300 exceeds 200.
    for (std::size_t i = 0; i < m_parts.size();) {
        const double c = m_parts[i].bounds.left;
        if (m_parts[i].bounds.right - c > width)
            return 1;
        std::size_t j = i + 1;
        while (j < m_parts.size() && m_parts[j].bounds.right - c <= width)
            ++j;
        if (j == i + 1 && j < m_parts.size())
            return 1;  // a line of one part, with parts still to come
        lines.emplace_back(i, j);
        i = j;
    }

    const double L = BondLength();
    bool haveReference = false;
    bool firstLine = true;
    Rect reference;
    for (const auto& [from, to] : lines) {
        Rect d = m_parts[from].bounds;
        for (std::size_t k = from + 1; k < to; ++k)
            d = UnionRect(d, m_parts[k].bounds);
        double dx = 0;
        double dy = 0;
        if (haveReference) {
            // Each further line is centred under the one before it, 2 * L lower. With a reference
            // from 0 to 180 ending at 50, L at 30, and a line from 210 to 300 starting at 20, dx
            // is 90 - 255 = -165 and dy is 50 + 60 - 20 = 90.
            dx = (reference.left + reference.right) / 2 - (d.left + d.right) / 2;
            dy = reference.bottom + 2 * L - d.top;
            if (apply)
                for (std::size_t k = from; k < to; ++k)
                    Move(m_parts[k].objects, dx, dy, true);
        }
        const Rect placed = Moved(d, dx, dy);
        rect = firstLine ? placed : UnionRect(rect, placed);
        firstLine = false;
        haveReference = placed.right - placed.left > kNoExtent && placed.bottom - placed.top > kNoExtent;
        if (haveReference)
            reference = placed;
    }

    if (lines.size() >= 2) {
        const auto& [lastFrom, lastTo] = lines.back();
        Rect last = m_parts[lastFrom].bounds;
        for (std::size_t k = lastFrom + 1; k < lastTo; ++k)
            last = UnionRect(last, m_parts[k].bounds);
        const auto& [beforeFrom, beforeTo] = lines[lines.size() - 2];
        // A last line under half the overall width looks stranded, but a narrower width is asked
        // for only if the line before holds more than two parts and so can give one up.
        if (last.right - last.left < (rect.right - rect.left) / 2 && beforeTo - beforeFrom > 2)
            return 2;
    }
    if (lineCount != nullptr)
        *lineCount = static_cast<int>(lines.size());
    return 0;
}

void RxnNeatener::WrapToWidth(double width)
{
    const double total = TotalWidth();
    if (m_parts.size() < 3 || width > total)
        return;
    Rect rect;
    for (;;) {
        const int r = TestWrapToWidth(width, rect, false, nullptr);
        if (r == 0)
            break;
        if (r == 1) {
            // With the width equal to the total, the final call puts all the parts on one line and
            // moves nothing.
            width = total;
            break;
        }
        // Going just below the widest line forces a different break; a smaller step could repeat
        // the same one. With width 500 and a widest line of 460 the next try is 459. The width
        // drops by at least 1 each round, so the loop ends at the latest when a part no longer
        // fits.
        width = std::min(rect.right - rect.left, width) - 1;
    }
    TestWrapToWidth(width, rect, true, nullptr);
}

void RxnNeatener::Wrap(bool reposition)
{
    const ZVObject* first = m_objects.empty() ? nullptr : *m_objects.begin();
    Page* page = first != nullptr ? first->GetPage() : nullptr;
    if (page == nullptr)
        return;
    const Rect p = page->GetPageInternRectInContainingCoords();
    Document* document = page->GetDocument();
    const int across =
        document != nullptr ? static_cast<std::int16_t>(document->GetSetting(kDocSetting_WidthPages).AsInt()) : 1;
    // The available width spans all the pages the document has side by side, or one page when
    // there is no document.
    const double w = across * (p.right - p.left);
    const double r = p.left + w;
    WrapToWidth(w);

    const Rect b = m_objects.GetRect();
    // The old left edge is kept if the reaction still fits from there, otherwise it is centred
    // across the pages. With p.left at 0, w at 600 and a reaction 500 wide, an old left edge of 50
    // is kept, while one of 120 leads to centring on 300. The old top is kept in both cases.
    const double dx = w > (b.right - b.left) + m_savedRect.left ? m_savedRect.left - b.left
                                                                : (p.left + r) / 2 - (b.left + b.right) / 2;
    const double dy = m_savedRect.top - b.top;
    Move(m_objects, dx, dy, true);

    for (const auto& [caption, owner] : m_captionOwners) {
        // Captions are not in m_objects, so the move above leaves them behind. The area is
        // reported both before and after the change, to cover the old place and the new one.
        page->ModifiedRect(caption->GetBounds());
        caption->SetPos(owner->GetPos() + m_captionOffsets[caption]);
        page->ModifiedRect(caption->GetBounds());
    }
    if (reposition && document != nullptr)
        ZvServices::View()->MaybeRepositionOffpageObjects(*document, ZvSetSelection(page, m_objects, false), true,
                                                          false);
    // Comes last because the brackets have to follow objects that have reached their final
    // positions.
    if (m_hasBrackets)
        RelocateBrackets(m_brackets);
}

// ---- entries ----

bool MightBeAReaction(const ZvSelection& selection)
{
    const Page* page = selection.GetObjectsPage();
    if (selection.ContainsAllObjects() && page != nullptr && page->Arrows().empty())
        return false;
    const ZVObjectSet<ZVArrow*>& arrows = selection.RefreshCachedArrows();
    if (std::none_of(arrows.begin(), arrows.end(), [](const ZVArrow* arrow) { return arrow->IsStraightWithHead(); }))
        return false;
    for (const ZVObject* object : selection.GetObjects()) {
        if (object->GetOwnGroup() != nullptr || IsGroupLike(object) || dynamic_cast<const ZVText*>(object) != nullptr ||
            IsHeadedStraightArrow(object) || dynamic_cast<const ZVBracket*>(object) != nullptr)
            continue;
        if (const auto* symbol = dynamic_cast<const ZVSymbol*>(object);
            symbol != nullptr && symbol->GetSymbolType() == kPlusSymbol)
            continue;
        return false;
    }
    return true;
}

// Makes the same two checks as NeatenReaction and moves nothing, so both agree on which selections
// qualify.
bool IsNeatenableSelection(const ZvSelection& selection)
{
    if (!MightBeAReaction(selection))
        return false;
    RxnNeatener neatener(selection);
    return neatener.IsNeatenable();
}

bool NeatenReaction(const ZvSelection& selection, bool insertPlus, bool reposition)
{
    if (!MightBeAReaction(selection))
        return false;
    RxnNeatener neatener(selection);
    if (!neatener.IsNeatenable())
        return false;
    Page* page = selection.GetObjectsPage();
    // Reports the area as it was before the move; the matching call further down reports the new
    // one.
    if (page != nullptr)
        page->ModifiedRect(selection.GetObjectsRect());
    {
        // The inner block ends the deferral before the new rectangle is read and reported.
        UpdateDeferral deferral;
        neatener.StraightenReaction(insertPlus);
        neatener.Wrap(reposition);
    }
    if (page != nullptr)
        page->ModifiedRect(selection.GetObjectsRect());
    return true;
}

// A scheme passed in directly skips the selection filter, and this overload reports no modified
// rectangle itself.
bool NeatenReaction(const RxnScheme& scheme, bool insertPlus, bool reposition)
{
    RxnNeatener neatener(scheme);
    if (!neatener.IsNeatenable())
        return false;
    UpdateDeferral deferral;
    neatener.StraightenReaction(insertPlus);
    neatener.Wrap(reposition);
    return true;
}
