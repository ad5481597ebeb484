/*
 * Arranges a page's top-level groups, ID terms, heading and splitters into a publishing layout.
 * Splitters cut the page into horizontal sections, and a section's page definition decides where
 * its groups go. Groups are placed first, because the ID terms are set from the groups' final
 * bounds, the heading from the topmost group and its term, and the splitters last from the
 * finished drawing. The placement step records a column type for the groups it handles, which
 * later decides where their ID terms align.
 */
#include "VoskLayout.h"

#include "DocScale.h"
#include "Document.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "PageDefinitions.h"
#include "Splitters.h"
#include "ZVGroupLikeThing.h"
#include "ZVObject.h"
#include "ZVObjectTag.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "qkMatrixTemplate.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using Rect = qk::RectTemplate<double>;

// Column geometry of the publishing layout, in document units.
constexpr double kIndent = 362;  // "TL,4": first line indent
constexpr double kEdge = 2;  // flush to an edge
constexpr double kColumnSplit = 4500;  // the two columns meet here
constexpr double kTL4Column = 4236;  // widest group of an indented column
constexpr double kNonTL4Column = 4418;  // widest group of a plain column
// Left edges that groups in the right column are moved to, indented and plain.
constexpr double kTL4RightColumn = 4762;
constexpr double kNonTL4RightColumn = 4582;
constexpr double kTermGap = 150;  // between a group and its ID term, a heading and the top
// From this right print margin on, single-column ID terms line up at 4318 instead of standing
// beside their group.
constexpr double kWideMargin = 5760;

double Width(const Rect& r) { return r.right - r.left; }
double Height(const Rect& r) { return r.bottom - r.top; }

// The shared area must exceed a rounding error in both directions, so rectangles that merely touch
// do not overlap.
bool LayoutOverlaps(const Rect& a, const Rect& b)
{
    return std::min(a.right, b.right) - std::max(a.left, b.left) > 1e-10 &&
        std::min(a.bottom, b.bottom) - std::max(a.top, b.top) > 1e-10;
}

qk::MatrixTemplate2D<double> Shift(double dx, double dy) { return qk::MatrixTemplate2D<double>{1, 0, 0, 1, dx, dy}; }

bool IsTwoColumn(PageDefinition definition)
{
    return definition == kPageDefinitionMultiColumnTL4 || definition == kPageDefinitionMultiColumnNonTL4;
}

// The members, nested groups' members included, moved; the group's own tags stay.
void MoveGroup(ZVGroupLikeThing& group, double dx, double dy, bool validate)
{
    if (dx == 0 && dy == 0)
        return;
    // Called while the members still stand at their old place.
    group.ModifiedBounds();
    ZVObjectSet<ZVObject*> members;
    group.GetAllContainedObjects(members);
    const qk::MatrixTemplate2D<double> m = Shift(dx, dy);
    for (ZVObject* member : members) {
        member->Transform(m);
        if (validate)
            member->Validate();
    }
}

void MoveTag(ZVObjectTag& tag, double dx, double dy)
{
    tag.Transform(Shift(dx, dy));
    tag.ModifiedBounds();
}

// Restores the page's scale on every way out.
class SaveAndRestoreScale {
public:
    // A page without a scale is treated as being at kScreenScale. The page is held by reference
    // and must outlive this object.
    explicit SaveAndRestoreScale(Page& page)
        : m_page(page)
        , m_scale(page.GetScale() ? page.GetScale()->scale : kScreenScale)
    {
        m_page.ChangeScale(kScreenScale);
    }
    ~SaveAndRestoreScale() { m_page.ChangeScale(m_scale); }
    SaveAndRestoreScale(const SaveAndRestoreScale&) = delete;
    SaveAndRestoreScale& operator=(const SaveAndRestoreScale&) = delete;

private:
    Page& m_page;
    double m_scale;
};

Rect LayoutAllObjectsRect(Page& page)
{
    Rect all;
    for (ZVObject* object : page.GetObjects())
        all = all | object->GetBounds();
    return all;
}

double RightMargin(Page& page) { return page.GetDocument() ? page.GetDocument()->GetPrintMargins().right : 0; }

// Returns a copy of the pointers, so a caller may detach the tags while looping over the result,
// as the heading step does.
std::vector<ZVObjectTag*> TagsNamed(const ZVObject& object, const std::string& name)
{
    std::vector<ZVObjectTag*> tags;
    for (ZVObjectTag* tag : object.GetTags())
        if (tag->GetName() == name)
            tags.push_back(tag);
    return tags;
}

// Whether any object other than the group and its direct members meets the rectangle.
bool SomethingInRect(Page& page, const ZVGroupLikeThing& group, const Rect& area)
{
    // An empty area holds nothing, for instance when the group already reaches the page's right
    // edge. The negated tests also turn NaN away.
    if (!(area.right > area.left) || !(area.bottom > area.top))
        return false;
    const ZvObjectsIntersectingRect found(&page, area);
    for (ZVObject* object : found.GetObjects())
        if (object != &group && object->GetOwnGroup() != &group)
            return true;
    return false;
}

// The rectangle of what the group holds (its bounds when it holds nothing).
Rect MembersRect(const ZVGroupLikeThing& group)
{
    ZVObjectSet<ZVObject*> members;
    group.GetAllContainedObjects(members);
    Rect r;
    for (const ZVObject* member : members)
        r = r | member->GetBounds();
    return members.empty() ? group.GetBoundsWithoutTags() : r;
}

// Orders by ID, with the address as tie-break, so that walking the map does not follow memory
// addresses. The ID-term step depends on that order for which heading is met last and which group
// comes last.
struct ByID {
    bool operator()(const ZVGroupLikeThing* a, const ZVGroupLikeThing* b) const
    {
        return a->GetID() != b->GetID() ? a->GetID() < b->GetID() : a < b;
    }
};

}  // namespace

bool CompareGroups(const ZVGroupLikeThing* first, const ZVGroupLikeThing* second)
{
    const Rect a = first->GetBoundsWithoutTags();
    const Rect b = second->GetBoundsWithoutTags();
    // Tops within one unit count as one row, read from left to right: tops 100 and 100.8 with
    // lefts 300 and 50 put the second group first.
    if (std::abs(a.top - b.top) > 1)
        return a.top < b.top;
    return a.left < b.left;
}

std::vector<ZVGroupLikeThing*> TopLevelGroups(Page& page)
{
    std::vector<ZVGroupLikeThing*> groups;
    for (ZVGroupLikeThing* group : page.Groups())
        if (group && !group->IsDeleted() && group->GetOwnGroup() == nullptr)
            groups.push_back(group);
    return groups;
}

std::vector<ZVGroupLikeThing*> SortedTopLevelGroups(Page& page)
{
    std::vector<ZVGroupLikeThing*> groups = TopLevelGroups(page);
    // Insertion sort: the order is not transitive across the one-unit rows, which std::sort may
    // not be given.
    for (std::size_t i = 1; i < groups.size(); ++i)
        for (std::size_t j = i; j > 0 && CompareGroups(groups[j], groups[j - 1]); --j)
            std::swap(groups[j], groups[j - 1]);
    return groups;
}

// Takes the tag off its owner without destroying it, so that the caller can attach it elsewhere. A
// null tag is ignored.
void DetachTag(ZVObject& owner, ZVObjectTag* tag)
{
    if (!tag)
        return;
    if (!owner.IsUndoDisabled()) {
        // The undo step holds the tag until it is attached again.
        owner.RemoveTag(tag);
        return;
    }
    // Without undo RemoveTag would delete the tag: take it out of the owner's set directly.
    struct Access : ZVObject {
        using TagSet = std::set<ZVObjectTag*>& (ZVObject::*)();
        // Access derives from ZVObject, so it may name Tags() even where that is protected. The
        // resulting pointer has ZVObject's own type and can be called on any owner.
        static TagSet Of() { return &Access::Tags; }
    };
    (owner.*Access::Of())().erase(tag);
    // Erasing from the set leaves the tag's own back pointer untouched, so it is cleared by hand.
    tag->SetOwner(nullptr);
    owner.Invalidate();
}

// Returns 0, or the error status when a group is too wide for its column. In that case the layout
// stops midway: groups placed so far stay moved, and just the scale is restored.
std::int16_t VoskRepositionGroupsBetweenSplitters(Page& page)
{
    // ---- set-up ----
    const SaveAndRestoreScale scale(page);
    for (ZVObject* object : page.GetObjects())
        object->Validate();
    std::vector<ZVGroupLikeThing*> groups = TopLevelGroups(page);
    double widest = 0;
    for (const ZVGroupLikeThing* group : groups)
        widest = std::max(widest, Width(group->GetBoundsWithoutTags()));
    groups = SortedTopLevelGroups(page);
    const Rect R = page.GetPageInternRectInOwnCoords();
    const double rightMargin = RightMargin(page);
    // Measured before anything moves; the sections and passes below are cut from these original
    // bounds.
    Rect O = LayoutAllObjectsRect(page);
    // Holds the column type of the groups already placed, and so also serves as the mark that
    // keeps a group from being moved twice.
    std::map<ZVGroupLikeThing*, int, ByID> placed;
    std::set<ZVGroupLikeThing*> idTermGroups;
    std::vector<ZVObjectTag*> metTags;

    // ---- placement, section by section ----
    const std::vector<Splitter> splitters = page.GetSplitters();
    for (std::size_t s = 0; s < splitters.size(); ++s) {
        const PageDefinition definition = splitters[s].definition;
        const double bandTop = splitters[s].position;
        // A section runs to the next splitter, the last one to the bottom of the drawing but at
        // least one unit: splitters at 100 and 400 with a bottom of 900 give 100 to 400 and 400 to
        // 900.
        const double bandBottom =
            s + 1 < splitters.size() ? splitters[s + 1].position : std::max(O.bottom, splitters[s].position + 1);
        const bool first = s == 0;
        const bool last = s + 1 == splitters.size();
        std::vector<std::pair<double, double>> passes;
        // Two-column sections are walked left column first, since the right column is lined up
        // with a left group.
        if (IsTwoColumn(definition))
            passes = {{std::min(0.1, O.left), kColumnSplit}, {kColumnSplit, std::max(kColumnSplit + 1, O.right)}};
        else
            passes = {{O.left, O.right}};
        ZVGroupLikeThing* leftColumn = nullptr;
        for (std::size_t pass = 0; pass < passes.size(); ++pass) {
            const Rect band(bandTop, passes[pass].first, bandBottom, passes[pass].second);
            for (ZVGroupLikeThing* g : groups) {
                // A group that reaches into several bands belongs to the first one that meets it.
                if (placed.count(g) != 0)
                    continue;
                const Rect B = g->GetBoundsWithoutTags();
                if (!LayoutOverlaps(B, band))
                    continue;
                double dx = 0;
                double dy = 0;
                int type = kColumnSingle;
                bool rightColumn = false;
                const double centre = (R.left + R.right) / 2 - (B.left + B.right) / 2;
                const double w = Width(B);
                const auto somethingRight = [&] {
                    return SomethingInRect(page, *g, Rect(bandTop, B.right + 1, bandBottom, R.right));
                };
                switch (definition) {
                case kPageDefinitionCenter:
                    dx = centre;
                    break;
                case kPageDefinitionTL4:
                    // Indents when the group still fits beside the indent: on a width of 8000 a
                    // group of 7000 needs 7362 and is indented, while one of 7700 needs 8062 and
                    // is centred.
                    dx = Width(R) > w + kIndent ? kIndent - B.left : centre;
                    break;
                case kPageDefinitionIDTerm:
                    // Left in place for now; the ID-term column step centres it once its term has
                    // a final position.
                    idTermGroups.insert(g);
                    break;
                case kPageDefinitionFlushLeft:
                    dx = kEdge - B.left;
                    break;
                case kPageDefinitionFlushRight:
                    dx = R.right - kEdge - B.right;
                    break;
                case kPageDefinitionReaction1:
                    // First section flush left, last flush right, those between centred. A lone
                    // section counts as first.
                    dx = first ? kEdge - B.left : last ? R.right - kEdge - B.right : centre;
                    break;
                case kPageDefinitionReaction2:
                    // The same pattern, measured against the widest group instead of the page:
                    // with a widest of 3000, a last group spanning 0 to 1000 moves by 1998 and
                    // ends at 2998.
                    dx = first ? kEdge - B.left : last ? widest - kEdge - B.right : widest / 2 - (B.left + B.right) / 2;
                    break;
                case kPageDefinitionMultiColumnTL4:
                case kPageDefinitionMultiColumnNonTL4: {
                    const bool indented = definition == kPageDefinitionMultiColumnTL4;
                    const double column = indented ? kTL4Column : kNonTL4Column;
                    // Refuses a group slightly too wide for its column, such as 4300 in an
                    // indented one. In the left pass a width of 4500 or more is accepted, as the
                    // group then spans both columns.
                    if ((pass == 0 && column < w && w < kColumnSplit) ||
                        (pass == 1 && w > column && B.left >= kColumnSplit))
                        return AppStringErr(kVoskGroupTooWideMessage);
                    if (pass == 1 && w <= kColumnSplit) {
                        dx = (indented ? kTL4RightColumn : kNonTL4RightColumn) - B.left;
                        type = indented ? kColumnTL4Wide : kColumnNonTL4Wide;
                        rightColumn = true;
                    } else {
                        leftColumn = g;
                        if (indented) {
                            dx = kIndent - B.left;
                            // The left type needs a neighbour to the right in the same section;
                            // otherwise the ID term may go out to the far edge. A width of 4000
                            // makes 4362 and fits, 4200 makes 4562 and counts as wide.
                            type = w + kIndent <= kColumnSplit && somethingRight() ? kColumnTL4Left : kColumnTL4Wide;
                        } else {
                            dx = kEdge - B.left;
                            type = w <= kColumnSplit && somethingRight() ? kColumnNonTL4Left : kColumnNonTL4Wide;
                        }
                    }
                    break;
                }
                default:
                    break;
                }
                // Lines the group up with the left group placed last in this section. With the
                // left top at 500, a right top of 520 moves up by 20, and one of 480 pulls the
                // left group up instead.
                if (rightColumn && leftColumn) {
                    // The higher of the two tops wins.
                    const double leftTop = leftColumn->GetBoundsWithoutTags().top;
                    if (B.top > leftTop)
                        dy = leftTop - B.top;
                    else if (leftTop > B.top)
                        MoveGroup(*leftColumn, 0, B.top - leftTop, true);
                }
                MoveGroup(*g, dx, dy, true);
                placed[g] = type;
            }
        }
    }

    // ---- ID terms ----
    ZVGroupLikeThing* topmost = nullptr;
    // Reassigned for each group, so after the loop it is set just when the last group in ID order
    // has no term.
    ZVGroupLikeThing* lastWithoutTerm = nullptr;
    ZVObjectTag* heading = nullptr;
    double rightEdge = 0;
    double widestTerm = 0;
    for (const auto& [g, type] : placed) {
        const Rect B = g->GetBoundsWithoutTags();
        if (!topmost || topmost->GetBounds().top > B.top)
            topmost = g;
        rightEdge = std::max(rightEdge, B.right + kTermGap);
        const std::vector<ZVObjectTag*> terms = TagsNamed(*g, "idterm");
        for (ZVObjectTag* tag : terms) {
            tag->SetVisible(true);
            tag->ModifiedBounds();
            metTags.push_back(tag);
            const Rect t = tag->GetBounds();
            double dx = 0;
            // Terms are aligned by their right edge at a position fixed by the column type. The
            // exception is a single column with a narrow margin, where the term starts kTermGap to
            // the right of its group.
            if (type == kColumnNonTL4Left)
                dx = kNonTL4Column - t.right;
            else if (type == kColumnTL4Left)
                dx = 4598 - t.right;
            else if (type == kColumnSingle)
                dx = rightMargin >= kWideMargin ? 4318 - t.right : B.right + kTermGap - t.left;
            else
                dx = 8998 - t.right;
            // Rests the term's bottom on the top of its group: a bottom of 320 over a top of 300
            // moves up by 20.
            MoveTag(*tag, dx, B.top - t.bottom);
            const Rect moved = tag->GetBounds();
            rightEdge = std::max(rightEdge, moved.right);
            widestTerm = std::max(widestTerm, Width(moved));
        }
        for (ZVObjectTag* tag : TagsNamed(*g, "heading")) {
            DetachTag(*g, tag);
            // Only one heading survives: the one met last.
            if (heading && g->IsUndoDisabled())
                heading->Delete();
            heading = tag;
        }
        lastWithoutTerm = terms.empty() ? g : nullptr;
    }
    // Limit for the common right edge of the ID terms: the first value for a wide margin, then one
    // for pages taller than wide, then one for the rest.
    const double widestColumn = rightMargin >= kWideMargin ? 4318 : Height(R) > Width(R) ? 8998 : 13018;
    // A last group without a term still gets room for the widest one: a term width of 300 and a
    // group ending at 4000 ask for 300 + 4000 + 150 = 4450.
    const double wanted = lastWithoutTerm
        ? std::max(widestTerm + lastWithoutTerm->GetBoundsWithoutTags().right + kTermGap, rightEdge)
        : rightEdge;
    const double column = std::min(widestColumn, wanted);

    // ---- ID-term columns ----
    for (ZVObjectTag* tag : metTags) {
        // Brings the terms to one shared right edge. Two-column pages skip this, because their
        // terms already stand at the edge of their own column.
        if (!IsTwoColumn(page.GetPageDefinition()))
            MoveTag(*tag, column - tag->GetBounds().right, 0);
        if (auto* owner = dynamic_cast<ZVGroupLikeThing*>(tag->GetOwner())) {
            const Rect B = owner->GetBoundsWithoutTags();
            // Lifts a term whose group comes too close: with the term's left at 4000, a group
            // ending at 3900 reaches past 3850, so the term rises by 150.
            if (B.right - 1 > tag->GetBounds().left - kTermGap)
                MoveTag(*tag, 0, -kTermGap);
            if (idTermGroups.count(owner) != 0) {
                // Centres the group between 0 and its term's left edge: a term at 8000 and a group
                // centred on 3000 give a shift of 1000. If that leaves less than kTermGap on the
                // left, the page centre is used.
                double dx = tag->GetBounds().left / 2 - (B.left + B.right) / 2;
                if (B.left + dx < kTermGap)
                    dx = (R.left + R.right) / 2 - (B.left + B.right) / 2;
                MoveGroup(*owner, dx, 0, true);
            }
        }
        tag->Validate();
        tag->ModifiedBounds();
    }

    // ---- side-by-side ID terms share a height ----
    const auto typeOf = [&](ZVGroupLikeThing* g) {
        // Groups that no section covered have no type and give -1, which fails the pair test
        // below.
        const auto found = placed.find(g);
        return found == placed.end() ? -1 : found->second;
    };
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
        ZVGroupLikeThing* a = groups[i];
        ZVGroupLikeThing* b = groups[i + 1];
        const int ta = typeOf(a);
        const int tb = typeOf(b);
        // Just a left group directly followed by a wide-type one can share a row; the next test
        // drops the pair when the second starts below the first.
        if ((ta != kColumnTL4Left && ta != kColumnNonTL4Left) || (tb != kColumnTL4Wide && tb != kColumnNonTL4Wide))
            continue;
        if (b->GetBoundsWithoutTags().top > a->GetBoundsWithoutTags().bottom)
            continue;
        ZVObjectTag* termA = a->GetTag("idterm");
        ZVObjectTag* termB = b->GetTag("idterm");
        if (!termA || !termB)
            continue;
        const ZVObject::Point pa = termA->GetPos();
        const ZVObject::Point pb = termB->GetPos();
        // The smaller y wins, so the lower term moves up: 310 and 300 both end at 300.
        if (pa.y > pb.y)
            termA->SetPos({pa.x, pb.y, 0});
        else if (pb.y > pa.y)
            termB->SetPos({pb.x, pa.y, 0});
    }

    // ---- heading ----
    if (heading && topmost) {
        const ZVObjectTag* term = topmost->GetTag("idterm");
        // The heading stands above the ID term when there is one, so the two do not collide.
        const Rect Q = term ? term->GetBounds() : topmost->GetBoundsWithoutTags();
        topmost->SetTag("heading", heading, false);
        const Rect H = heading->GetBounds();
        double rightmost = 0;
        for (const ZVGroupLikeThing* g : groups)
            rightmost = std::max(rightmost, g->GetBoundsWithoutTags().right);
        // One column with a narrow margin centres the heading over the drawing, taken as running
        // from 0 to the rightmost group; otherwise it goes to the middle of the page.
        const double centre = rightMargin < kWideMargin && !IsTwoColumn(page.GetPageDefinition())
            ? rightmost / 2
            : (R.left + R.right) / 2;
        MoveTag(*heading, centre - (H.left + H.right) / 2, Q.top - kTermGap - H.bottom);
        heading->Validate();
        heading->ModifiedBounds();
    }

    // ---- top margin ----
    O = LayoutAllObjectsRect(page);
    // Keeps the drawing's top at 1 or lower on the page: a top of -40 shifts the objects down by
    // 41.
    if (O.top < 1) {
        // Moving a group moves its own tags; the other objects move themselves and theirs.
        const qk::MatrixTemplate2D<double> m = Shift(0, 1 - O.top);
        const std::vector<ZVObject*> objects(page.GetObjects().begin(), page.GetObjects().end());
        for (ZVObject* object : objects)
            object->Transform(m);
        O = LayoutAllObjectsRect(page);
        if (page.GetDocument())
            page.GetDocument()->SetModified();
    }

    // ---- splitters ----
    std::vector<Splitter> lines = page.GetSplitters();
    if (!lines.empty() && lines.front().position > O.top) {
        lines.front().position = O.top - 1;
        page.SetSplitters(lines);
    }
    const double tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance") * kScreenScale;
    for (std::size_t p = 0; p < lines.size(); ++p) {
        for (ZVGroupLikeThing* g : groups) {
            // Read again for each group, because an earlier group may have pushed this splitter
            // down.
            const double y = lines[p].position;
            const Rect S = g->GetBounds();
            const Rect B = g->GetBoundsWithoutTags();
            const bool cutsBody = B.top < y && y < B.bottom;
            double o = 0;
            if (S.top < y && y < S.bottom && !cutsBody) {
                // The line crosses just the tags above or below the body, so the groups move and
                // the line stays: a top of 100 and a line at 110 give 20, putting that top at 120.
                o = 2 * (y - S.top);
            } else if (cutsBody) {
                if (lines[p].definition == kPageDefinitionUserDefined)
                    continue;
                // The line cuts the body, so it moves below it: a bottom of 500, a tolerance of 20
                // and a line at 450 give 70, and the line ends at 520.
                o = B.bottom + tolerance - y;
                lines[p].position += o;
            }
            if (o == 0)
                continue;
            for (ZVGroupLikeThing* other : groups) {
                const Rect members = MembersRect(*other);
                // Groups whose middle lies below the old line follow by the same distance.
                // MoveGroup shifts the members, and the Transform after it the group with its own
                // tags.
                if ((members.top + members.bottom) / 2 > y) {
                    MoveGroup(*other, 0, o, false);
                    other->Transform(Shift(0, o));
                }
            }
            // Later splitters move along, so the sections below keep their heights.
            for (std::size_t q = p + 1; q < lines.size(); ++q)
                lines[q].position += o;
            page.SetSplitters(lines);
        }
    }
    return 0;
}
