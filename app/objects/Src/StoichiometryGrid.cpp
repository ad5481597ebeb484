/*
 * Builds a table of reactant and product columns from the lassoed reaction, then places, draws,
 * hit-tests, saves and reloads it. The columns belong to m_components, keyed by index, while
 * m_reactants and m_products only point into the same set. Changes mark the grid invalid, and
 * Validate lays the columns and labels out again from the grid's position before bounds are used.
 * Hits and sub-selections travel as integer codes that are split into a column index and a row.
 * Internal work on texts and columns runs under an UndoDisabler so that it leaves no steps in the
 * undo history.
 */
#include "StoichiometryGrid.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "DocScale.h"
#include "Document.h"
#include "InputPolling.h"
#include "MoleculeAnalyzer.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "PostScriptSink.h"
#include "RxnInterpreter.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectTag.h"
#include "ZVText.h"
#include "ZvDocumentIOService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvStatusStyle.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "ZVXStoichiometryGrid.h"
#include "ZVXText.h"
#include "qkGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Absorbs rounding error in coordinate comparisons, so that a point computed to lie on a side is
// not rejected for a difference in its last digits.
constexpr double kSlack = 1e-10;
constexpr ToolID kStoichGridSelectionTool = ToolID(6);
constexpr ToolID kStoichGridTextTool = ToolID(11);
constexpr short kColumnResizeCursor = 311;
constexpr short kTextCursor = 304;

int TolerancePixels() { return static_cast<int>(ZvServices::Preferences()->GetPrefInteger("tolerance")); }

qk::PointTemplate3D<double> Apply(const qk::MatrixTemplate2D<double>& m, const qk::PointTemplate3D<double>& p)
{
    return {m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f, p.z};
}

// The comparison is exact on purpose of use: a matrix that passes lets the caller skip the
// transform altogether, so even a tiny turn has to count as a turn.
bool IsIdentity(const qk::MatrixTemplate2D<double>& m)
{
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.e == 0 && m.f == 0;
}

// The similarity that keeps `pivot` and turns `towards` onto the positive x axis through it
// (or back, when inverse).
qk::MatrixTemplate2D<double> TurnOntoXAxis(const qk::PointTemplate3D<double>& pivot,
                                           const qk::PointTemplate3D<double>& towards, bool inverse)
{
    qk::MatrixTemplate2D<double> m;
    // With the pivot at (10, 10) and the other point at (10, 30) the angle is a quarter turn. The
    // forward matrix gets a = 0, b = -1, c = 1, d = 0, e = 0 and f = 20, which leaves the pivot in
    // place and sends the other point to (30, 10), level with the pivot.
    const double angle = std::atan2(towards.y - pivot.y, towards.x - pivot.x);
    // When the points coincide or already lie along the positive x axis there is nothing to turn,
    // and the matrix goes back as constructed, without passing through sine and cosine.
    if (angle == 0 || std::hypot(towards.x - pivot.x, towards.y - pivot.y) == 0)
        return m;
    const double turn = inverse ? angle : -angle;
    m.a = std::cos(turn);
    m.b = std::sin(turn);
    m.c = -m.b;
    m.d = m.a;
    // The offsets cancel what the rotation alone does to the pivot, so that the turn is about the
    // pivot and not about the origin.
    m.e = pivot.x - m.a * pivot.x - m.c * pivot.y;
    m.f = pivot.y - m.b * pivot.x - m.d * pivot.y;
    return m;
}

bool HalfOpenInside(const qk::RectTemplate<double>& r, const qk::PointTemplate3D<double>& p)
{
    // The slack widens all four sides. At ordinary coordinates a point exactly on the right or
    // bottom side therefore passes too.
    return r.left <= p.x + kSlack && p.x < r.right + kSlack && r.top <= p.y + kSlack && p.y < r.bottom + kSlack;
}

double Area(const qk::RectTemplate<double>& r) { return (r.right - r.left) * (r.bottom - r.top); }

bool SameSides(const qk::RectTemplate<double>& a, const qk::RectTemplate<double>& b)
{
    return std::abs(a.top - b.top) <= kSlack && std::abs(a.left - b.left) <= kSlack &&
        std::abs(a.bottom - b.bottom) <= kSlack && std::abs(a.right - b.right) <= kSlack;
}

// Points in 16.16 fixed point, from and to document units.
std::int32_t ToStoichGridFixed(double value) { return static_cast<std::int32_t>(value * 65536.0 / 20.0); }
// Twenty document units make one whole fixed-point unit of 65536. A value of 30 is written as
// 98304 and read back as 30. The cast on writing cuts towards zero, and magnitudes have to stay
// below 655360 for the result to fit 32 bits.
double FromFixed(std::int32_t value) { return value * 20.0 / 65536.0; }

}  // namespace

// ---- building ----

ZVStoichiometryGridObject::ZVStoichiometryGridObject(Page* page)
    : ZVStoichiometryGrid(page)
{
    Init();
}

// Starts with no columns and no labels. ReadStoichiometryGrid uses this form so that the current
// lasso is not parsed into a grid that is about to be filled from a stored node.
ZVStoichiometryGridObject::ZVStoichiometryGridObject(Page* page, Empty)
    : ZVStoichiometryGrid(page)
{
}

ZVStoichiometryGridObject::~ZVStoichiometryGridObject()
{
    // The cell and label texts go at once, not into the undo history.
    const UndoDisabler quiet(this);
    // Deleting through m_components alone frees the columns once each, because the two side lists
    // hold the same pointers.
    for (auto& [index, column] : m_components)
        delete column;
    m_components.clear();
    delete m_reactantsLabel;
    delete m_productsLabel;
}

// Placement takes two moves because the width is unknown until the columns have been laid out. The
// first move sets the height on the page, Validate computes m_bounds, and the second move centres
// the result under the lasso.
void ZVStoichiometryGridObject::Init()
{
    ParseReactionAndCreateComponents();
    MakeLabels();
    const Rect r = GetPage()->LassoedOnly().GetLassoRect();
    const double tolerance = GetInternTolerance();
    SetPos(Point(0, r.bottom + 3 * tolerance, 0));
    Validate();
    // For a lasso from x = 100 to 300 and a grid 120 wide, the left side goes to 200 - 60 = 140.
    SetPos(Point((r.left + r.right) / 2 - (m_bounds.right - m_bounds.left) / 2, r.bottom + 3 * tolerance, 0));
    if (!m_components.empty())
        FindPositionInAdjacentEmptyArea(r);
}

// Fills in only the labels that do not exist yet, so it can run after columns were parsed or after
// they were read from a node without leaking a label.
void ZVStoichiometryGridObject::MakeLabels()
{
    if (m_reactantsLabel == nullptr)
        m_reactantsLabel = CreateLabel("R e a c t a n t s");
    if (m_productsLabel == nullptr)
        m_productsLabel = CreateLabel("P r o d u c t s");
}

// The caller receives a bare pointer and takes ownership; the grid's destructor deletes it. The
// label is not editable and follows the grid's colour.
ZVText* ZVStoichiometryGridObject::CreateLabel(const std::string& text)
{
    Page* page = GetPage();
    std::unique_ptr<ZVText> label = ZvServices::TextObjects()->MakeCaptionText(page, nullptr);
    const UndoDisabler quiet(this);
    label->SetDrawSettings(GetOwnDrawSettings());
    CaptionStyleElement run;
    run.start = 0;
    run.font = static_cast<std::int16_t>(page->GetDrawSetting(kZVXProp_CaptionStyleFont).AsInt());
    run.size = page->GetDrawSetting(kZVXProp_CaptionStyleSize).AsDouble();
    run.face = 2;
    run.color = ZVColor(kColorMethodForeground);
    label->SetStyles({run});
    label->SetText(text, true);
    label->SetColor(GetColor());
    label->SetEditable(false);
    return label.release();
}

// Turns the lassoed objects so that the arrow runs along x, lets the interpreter read the scheme,
// turns the objects back and then makes columns. Index 1 is the reactant header, 2 the product
// header, and structures count on from 3 across both sides: two reactants and one product get 3, 4
// and 5.
void ZVStoichiometryGridObject::ParseReactionAndCreateComponents()
{
    Page* page = GetPage();
    const ZvLassoedOnly& lassoed = page->LassoedOnly();
    const ZVObjectSet<ZVObject*> objects = lassoed.GetObjects();
    if (objects.empty())
        return;
    const ZvSetSelection selection(page, objects, false);
    const ZVObjectSet<ZVArrow*>& arrows = lassoed.RefreshCachedArrows();

    // The reaction is read with its arrow along the x axis, then turned back.
    qk::MatrixTemplate2D<double> along, back;
    if (!arrows.empty()) {
        const ZVArrow* arrow = *arrows.begin();
        along = TurnOntoXAxis(arrow->GetApparentTailPoint(), arrow->GetApparentStartPoint(), false);
        back = TurnOntoXAxis(arrow->GetApparentTailPoint(), arrow->GetApparentStartPoint(), true);
    }
    if (!IsIdentity(along)) {
        for (ZVObject* object : objects)
            object->Transform(along);
        // The selection has to drop what it knows of the document after the objects have moved, or
        // the interpreter could read the scheme from their earlier positions. The same call
        // follows the turn back.
        selection.InvalidateDocument();
    }
    // The schemes are copied out here because the objects are turned back before the results are
    // used.
    std::vector<RxnScheme> schemes;
    if (const RxnInterpreter* interpreter = selection.GetRxnInterpreter())
        schemes = interpreter->GetSchemes();
    if (!IsIdentity(back)) {
        for (ZVObject* object : objects)
            object->Transform(back);
        selection.InvalidateDocument();
    }

    // Only an unambiguous reading makes a table: exactly one scheme, of which the first step is
    // used. In the other cases the grid is left without columns.
    if (schemes.size() != 1 || schemes.front().steps.empty())
        return;
    const RxnReactionStep& step = *schemes.front().steps.front();
    // Objects drawn above and below the arrow join the reactants, after those in front of it, so
    // they get the later reactant columns. If all three lists are empty no column is made, not
    // even for products.
    std::vector<ZVObject*> candidates = step.reactants;
    candidates.insert(candidates.end(), step.objectsAboveArrow.begin(), step.objectsAboveArrow.end());
    candidates.insert(candidates.end(), step.objectsBelowArrow.begin(), step.objectsBelowArrow.end());
    if (candidates.empty())
        return;

    AddReactant(nullptr, 1, true);
    // The index advances only for candidates that pass IsValidStructure, so skipped texts or
    // symbols leave no gaps in the numbering.
    long index = 3;
    for (const ZVObject* candidate : candidates)
        if (IsValidStructure(candidate))
            AddReactant(candidate, index++, false);
    // The first accepted structure becomes the limiting one, and its cell is marked as edited.
    // Column 3 is missing when no candidate was a valid structure; at this point it cannot be a
    // product, since those are added further down.
    if (CReactionComponent* first = GetComponent(3)) {
        first->SetPropertyValue(kLimiting, true);
        if (CPropertyData* cell = first->GetCell(kLimiting))
            cell->SetEdited(true);
    }
    if (step.products.empty())
        return;
    AddProduct(nullptr, 2, true);
    for (const ZVObject* product : step.products)
        if (IsValidStructure(product))
            AddProduct(product, index++, false);
}

// Accepts only a group whose contents include at least one atom. The cast turns away objects that
// are not groups, and the empty check avoids analysing a selection with nothing in it.
bool ZVStoichiometryGridObject::IsValidStructure(const ZVObject* object) const
{
    const auto* group = dynamic_cast<const ZVGroupLikeThing*>(object);
    if (group == nullptr)
        return false;
    ZVObjectSet<ZVObject*> contained;
    group->GetAllContainedObjects(contained);
    if (contained.empty())
        return false;
    const ZvSetSelection selection(GetPage(), contained, false);
    MoleculeAnalyzer analyzer(selection, 0, 1, 0, 0);
    return analyzer.GetNumAtoms() > 0;
}

// Shared by both sides. The column is registered in m_components, which owns it, and in the list
// of its side. A column already standing at the index is replaced and deleted, so pointers to it
// held elsewhere become invalid.
template <class Column>
Column* ZVStoichiometryGridObject::AddColumn(std::vector<Column*>& side, const ZVObject* object, long index,
                                             bool header)
{
    Column* made = header ? new Column(this, index) : new Column(this, object, index);
    // Looking up a new index inserts a null entry, which reads as nothing to replace. An old
    // column leaves both side lists before it is deleted, since it may have been on either side
    // and would otherwise remain there as a dangling pointer.
    if (CReactionComponent* replaced = m_components[index]) {
        std::erase(m_reactants, replaced);
        std::erase(m_products, replaced);
        delete replaced;
    }
    m_components[index] = made;
    side.push_back(made);
    return made;
}

CReactant* ZVStoichiometryGridObject::AddReactant(const ZVObject* object, long index, bool header)
{
    return AddColumn(m_reactants, object, index, header);
}

CProduct* ZVStoichiometryGridObject::AddProduct(const ZVObject* object, long index, bool header)
{
    return AddColumn(m_products, object, index, header);
}

CReactionComponent* ZVStoichiometryGridObject::GetComponent(long index) const
{
    const auto found = m_components.find(index);
    return found == m_components.end() ? nullptr : found->second;
}

std::vector<CReactionComponent*> ZVStoichiometryGridObject::GetComponents() const
{
    std::vector<CReactionComponent*> all;
    all.reserve(m_components.size());
    for (const auto& [index, column] : m_components)
        all.push_back(column);
    return all;
}

// ---- placement ----

void ZVStoichiometryGridObject::FindPositionInAdjacentEmptyArea(const Rect& r)
{
    // Tries the four sides of the rectangle and stops at the first spot on the page that no other
    // object touches. If there is none, the grid ends at the spot with the largest uncovered area,
    // and the position it came in with takes part in that comparison.
    Page* page = GetPage();
    Point best = GetPos();
    double bestArea = GetAreaNotOverlappingObjects();

    // Stays zero unless there is exactly one arrow. Zero counts as horizontal in the test below,
    // so the grid is then tried underneath first.
    Point d(0, 0, 0);
    const ZvLassoedOnly& lassoed = page->LassoedOnly();
    if (const ZVObjectSet<ZVArrow*>& arrows = lassoed.RefreshCachedArrows(); arrows.size() == 1) {
        const ZVArrow* arrow = *arrows.begin();
        d = arrow->GetTailPoint() - arrow->GetApparentStartPoint();
    }
    enum Side { kRight = 2, kBottom = 4, kLeft = 6, kTop = 8 };
    // Sides beside the arrow come before those at its ends: below and above for a horizontal
    // arrow, left and right for a vertical one.
    const std::vector<Side> sides = std::abs(d.x) >= std::abs(d.y) ? std::vector<Side>{kBottom, kTop, kRight, kLeft}
                                                                   : std::vector<Side>{kLeft, kRight, kBottom, kTop};
    const Rect pageRect = page->GetPageInternRectInOwnCoords();
    for (const Side side : sides) {
        // Read again in each round because the previous round may have moved the grid, and the
        // shifts below are relative to where it stands now.
        const Rect b = GetBounds();
        double dx = 0, dy = 0;
        switch (side) {
        case kRight:
        case kLeft:
            // The grid is set flush against the chosen side and centred along it. With the
            // rectangle ending at x = 300 and the grid starting at 140, dx is 160 and the grid
            // then starts at 300.
            dx = side == kRight ? r.right - b.left : r.left - b.right;
            dy = (r.top + r.bottom) / 2 - (b.top + b.bottom) / 2;
            break;
        case kBottom:
        case kTop:
            dy = side == kBottom ? r.bottom - b.top : r.top - b.bottom;
            dx = (r.left + r.right) / 2 - (b.left + b.right) / 2;
            break;
        }
        const Rect moved(b.top + dy, b.left + dx, b.bottom + dy, b.right + dx);
        Rect clipped;
        // Clipping to the page changes nothing only if the spot lies wholly on the page, which
        // SameSides tests below. The outer maxima keep the clipped rectangle from turning inside
        // out when the spot is entirely off the page.
        clipped.top = std::max(moved.top, pageRect.top);
        clipped.left = std::max(moved.left, pageRect.left);
        clipped.bottom = std::max(std::min(moved.bottom, pageRect.bottom), clipped.top);
        clipped.right = std::max(std::min(moved.right, pageRect.right), clipped.left);
        if (!SameSides(clipped, moved))
            continue;
        SetPos(Point(moved.left, moved.top, 0));
        const ZvObjectsIntersectingRect covered(page, GetBounds());
        const ZVObjectSet<ZVObject*>& others = covered.GetObjects();
        // The grid itself may be among the objects found, so a lone hit on it still means the spot
        // is free.
        if (others.empty() || (others.size() == 1 && *others.begin() == this))
            return;
        const double area = GetAreaNotOverlappingObjects();
        // The comparison is strict, so on a tie the earlier spot stays. A spot that is no better
        // is undone at once, which leaves the grid at the best position when the loop ends.
        if (area > bestArea) {
            bestArea = area;
            best = GetPos();
        } else {
            SetPos(best);
        }
    }
}

// Each overlap is subtracted on its own: a grid of 200 by 50 with an object covering 40 by 50 of
// it gives 10000 - 2000 = 8000. Where other objects overlap one another the shared part is taken
// off twice and the result can fall below zero, so it serves for ranking spots and not as a true
// area.
double ZVStoichiometryGridObject::GetAreaNotOverlappingObjects() const
{
    const Rect b = GetBounds();
    double area = Area(b);
    const ZvObjectsIntersectingRect covered(GetPage(), b);
    for (const ZVObject* object : covered.GetObjects()) {
        if (object == this)
            continue;
        const Rect o = object->GetBounds();
        const Rect common(std::max(o.top, b.top), std::max(o.left, b.left), std::min(o.bottom, b.bottom),
                          std::min(o.right, b.right));
        // Without this test two negative extents would multiply to a positive area for rectangles
        // that do not meet.
        if (common.right > common.left && common.bottom > common.top)
            area -= Area(common);
    }
    return area;
}

// ---- layout ----

void ZVStoichiometryGridObject::Validate() const
{
    // Layout is put off until someone needs it. The base class comes second because
    // PositionComponents itself ends by invalidating the grid.
    if (!IsValid())
        PositionComponents();
    ZVStoichiometryGrid::Validate();
}

void ZVStoichiometryGridObject::PositionComponents() const
{
    const Page* page = GetPage();
    const Rect pageRect = page != nullptr ? page->GetPageInternRectInOwnCoords() : Rect{};
    double limit = pageRect.right - pageRect.left;
    if (m_components.empty())
        return;
    // The running position is shared by the two passes. The reactants leave it at the end of their
    // last line, on the level of the label row, and the products go on from there after a gap of
    // one tolerance.
    Point pos = GetPos();
    PositionComponents(pos, limit, true);
    pos.x += GetInternTolerance();
    PositionComponents(pos, limit, false);
    CalculateObjectBounds();
    Invalidate();
}

// Lays one side out from left to right and reports through pos where it ended. On entry pos is at
// the label row; the columns stand one row height lower, and on return pos.y is back at a label
// row if a column was placed.
void ZVStoichiometryGridObject::PositionComponents(Point& pos, double& limit, bool reactants) const
{
    const double rowHeight = StoichiometryRowHeight(*this);
    const double tolerance = GetInternTolerance();
    Document* document = DocumentOf(this);
    Point start = pos;
    // Becomes true with the first visible column of this side. It decides whether the label row is
    // still to be skipped and whether the label has anything to stand over.
    bool placed = false;
    for (const auto& [index, column] : m_components) {
        if (column->IsReactant() != reactants || !column->m_visible)
            continue;
        double w = std::trunc(column->m_bounds.right - column->m_bounds.left);
        // The product header is measured together with the first visible product, so that a line
        // break cannot leave it alone at the end of a line. With a header of 80, a product of 60,
        // x at 500 and a limit of 600, the sum 640 sends both to the next line.
        if (column->IsProduct() && column->m_isHeader)
            for (const auto& [next, product] : m_components)
                if (product->IsProduct() && !product->m_isHeader && product->m_visible) {
                    w += std::trunc(product->m_bounds.right - product->m_bounds.left);
                    break;
                }
        if (m_wrapToPage && pos.x + w > limit) {
            // A new line leaves room for the tallest column, one tolerance and a label row. With a
            // row height of 12, a tallest column of 96 and a tolerance of 4, columns at y = 112
            // are followed by columns at 224.
            pos.y += rowHeight;
            pos.x = GetPos().x;
            pos.y += GetMaxComponentHeight() + tolerance;
            // If the break comes before the first column of this side, the label has to move to
            // the new line with it.
            if (!placed)
                start = pos;
        }
        if (!placed)
            pos.y += rowHeight;
        {
            // Cells re-stack even where the column stays: a row may have been hidden or shown.
            const UndoDisabler quiet(document);
            column->SetPos(pos);
        }
        pos.x += column->m_bounds.right - column->m_bounds.left;
        placed = true;
    }
    ZVText* label = reactants ? m_reactantsLabel : m_productsLabel;
    if (label == nullptr)
        return;
    if (placed) {
        const Rect text = label->GetBounds();
        const double labelWidth = text.right - text.left;
        // A narrow reactant side is stretched until its label fits, so that the product side
        // starts beyond the label and the two labels do not run into each other.
        if (reactants && rowHeight + labelWidth > pos.x - start.x)
            pos.x = start.x + rowHeight + labelWidth;
        pos.y -= rowHeight;
        double offset = rowHeight / 2;
        // The anchor follows the label's justification. For a side from x = 100 to 300 with a row
        // height of 12, the label is set at 294 for -1, at 200 for 1 and at 106 otherwise.
        switch (label->GetJustificationSetting()) {
        case -1:
            offset = pos.x - start.x - rowHeight / 2;
            break;
        case 1:
            offset = (pos.x + start.x) / 2 - start.x;
            break;
        default:
            break;
        }
        const Point at(start.x + offset, start.y + 0.75 * rowHeight, start.z);
        // Layout runs often, so a label already in its place is left alone, and its visibility is
        // likewise changed only when it differs.
        if (!(label->GetPos() == at)) {
            const UndoDisabler quiet(document);
            label->SetPos(at);
        }
    }
    if (label->IsVisible() != placed) {
        const UndoDisabler quiet(document);
        label->SetVisible(placed);
    }
}

void ZVStoichiometryGridObject::CalculateObjectBounds() const
{
    const double tallest = GetMaxComponentHeight();
    bool any = false;
    Rect united;
    for (const auto& [index, column] : m_components) {
        if (!column->m_visible)
            continue;
        // Columns count with the height of the tallest one, so the lower side of the grid does not
        // depend on which column happens to be short.
        const Rect r(column->m_bounds.top, column->m_bounds.left, column->m_bounds.top + tallest,
                     column->m_bounds.right);
        // The first rectangle starts the union. Uniting with the default one instead would let its
        // coordinates stretch the bounds.
        if (!any)
            united = r;
        else
            united = Rect(std::min(united.top, r.top), std::min(united.left, r.left), std::max(united.bottom, r.bottom),
                          std::max(united.right, r.right));
        any = true;
    }
    // With no column shown the grid keeps its place and size rather than creep up a row.
    if (!any)
        return;
    m_bounds = united;
    // Layout puts the columns one row below the grid's position to make room for the labels. The
    // same row is added back here; without it the top would drop by a row height with each layout.
    // Columns at y = 112 with rows of 12 give a top of 100.
    m_bounds.top -= StoichiometryRowHeight(*this);
    for (const ZVText* label : {m_reactantsLabel, m_productsLabel})
        if (label != nullptr)
            m_bounds.right = std::max(m_bounds.right, label->GetBounds().right);
}

ZVObject::Rect ZVStoichiometryGridObject::GetBoundsWithoutTags() const
{
    Validate();
    return m_bounds;
}

// Shifts only m_bounds. The columns and labels follow when the next Validate lays them out from
// the new position, so their own bounds are out of date until then.
void ZVStoichiometryGridObject::SetPos(const Point& position)
{
    const Point at = GetPos();
    const double dx = position.x - at.x;
    const double dy = position.y - at.y;
    m_bounds = Rect(m_bounds.top + dy, m_bounds.left + dx, m_bounds.bottom + dy, m_bounds.right + dx);
    Invalidate();
}

bool ZVStoichiometryGridObject::ValidSetting(ZVXDatumID id) const
{
    const int n = static_cast<int>(id);
    return n == 769 || (n >= 2054 && n <= 2057) || (n >= 2074 && n <= 2079);
}

bool ZVStoichiometryGridObject::IsSubselectable(const SubIndex& index) const { return !index.IsNothing(); }

// ---- drawing ----

void ZVStoichiometryGridObject::DrawGraphicQD(CwPortBase*& port) const { DrawGraphics(port, nullptr); }

void ZVStoichiometryGridObject::DrawNonGraphicQD(CwPortBase*& port) const { DrawGraphics(port, nullptr); }

void ZVStoichiometryGridObject::DrawGraphicPS(PostScriptSink* sink) const
{
    CwPortBase* none = nullptr;
    DrawGraphics(none, sink);
}

void ZVStoichiometryGridObject::DrawNonGraphicPS(PostScriptSink* sink) const
{
    CwPortBase* none = nullptr;
    DrawGraphics(none, sink);
}

// Serves both the graphic and the non-graphic calls. A given sink takes precedence over the port,
// and the backgrounds are painted before the texts and columns that would otherwise be covered.
void ZVStoichiometryGridObject::DrawGraphics(CwPortBase*& port, PostScriptSink* sink) const
{
    if (!IsVisible())
        return;
    // Brings the columns to their current places first, since the drawing below reads their bounds
    // directly.
    Validate();
    if (sink != nullptr) {
        sink->PSGSave();
        if (sink->NeedToUpdateDrawSettings(*this))
            sink->UpdateDrawSettings(*this);
        sink->SetForeColor(ZVColor(kColorMethodBackground));
        const CwPoly outline = GetBoundsAsPoly();
        const double lineWidth = GetPage()->GetDrawSetting(kZVXProp_LineWidth).AsDouble();
        sink->SetPenSize(static_cast<unsigned>(std::max(0L, std::lround(lineWidth))));
        if (!outline.points.empty()) {
            sink->PSpoly(outline.scale, outline.points, true);
            sink->Fill();
        }
        // Ends the background's colour and pen settings before the labels and columns are drawn
        // with their own.
        sink->PSGRestore();
        for (const ZVText* label : {m_reactantsLabel, m_productsLabel})
            if (label != nullptr && label->IsVisible())
                label->DrawNonGraphicPS(sink);
    } else if (port != nullptr) {
        const DocScale* scale = GetScale();
        const long grow = TolerancePixels();
        for (const auto& [index, column] : m_components) {
            if (!column->m_visible || scale == nullptr)
                continue;
            // The erased area is grown in pixels, so the margin is the same at all zoom levels. It
            // can reach into the label row and into neighbouring columns, which is why labels and
            // columns are drawn only after this loop has finished.
            qk::RectTemplate<long> r = scale->InternToCurRect(column->m_bounds);
            r.top -= grow;
            r.left -= grow;
            r.bottom += grow;
            r.right += grow;
            port->EraseRect(r);
        }
        for (const ZVText* label : {m_reactantsLabel, m_productsLabel})
            if (label != nullptr && label->IsVisible())
                label->Draw(port, nullptr);
    }
    for (const auto& [index, column] : m_components)
        column->Draw(port, sink);
}

// ---- hit testing and sub-selection ----

bool ZVStoichiometryGridObject::Near(const Point& p) const
{
    const Rect b = GetBoundsWithoutTags();
    const double t = GetInternTolerance();
    return b.left - t <= p.x + kSlack && p.x < b.right + t + kSlack && b.top - t <= p.y + kSlack &&
        p.y < b.bottom + t + kSlack;
}

// Gives -1 for a miss, a code from a column when one claims the point, and otherwise 1, 2, 4 or 8
// for the side of the grid that lies within tolerance. Sides count only for points inside the
// bounds.
int ZVStoichiometryGridObject::GetSubObjectHit(const Point& p) const
{
    const Rect b = GetBoundsWithoutTags();
    if (!HalfOpenInside(b, p))
        return -1;
    int hit = -1;
    // The loop does not stop at the first answer, so where neighbouring columns both claim a point
    // the one visited last wins.
    for (const auto& [index, column] : m_components)
        if (const int code = column->GetSubIndexOfHit(p); code != -1)
            hit = code;
    if (hit != -1)
        return hit;
    const double t2 = GetInternTolerance() * GetInternTolerance();
    const auto corner = [](double x, double y) { return Point(x, y, 0); };
    // The order settles the corners: the right side is tested first, so the upper right corner
    // gives 2 and not 1.
    const struct {
        Point a, b;
        int code;
    } edges[] = {
        {corner(b.right, b.top), corner(b.right, b.bottom), 2},
        {corner(b.left, b.top), corner(b.right, b.top), 1},
        {corner(b.left, b.top), corner(b.left, b.bottom), 8},
        {corner(b.left, b.bottom), corner(b.right, b.bottom), 4},
    };
    for (const auto& edge : edges)
        if (qk::DistSquaredToLine2D(p, edge.a, edge.b) <= t2)
            return edge.code;
    return -1;
}

// Only the selection and text tools can hit the grid. The codes for its outer sides are below 256
// and do not count here, so a hit means a column edge that can be dragged or an existing cell.
bool ZVStoichiometryGridObject::IsHitByTool(ToolID tool, const Point& point, bool, bool) const
{
    if (tool != kStoichGridSelectionTool && tool != kStoichGridTextTool)
        return false;
    const int code = GetSubObjectHit(point);
    if (code == -1 || code < 256)
        return false;
    // Bit 2 marks a column's resize edge and has to be tested before the code is taken apart as a
    // cell.
    if (code >= 257 && (code & 2) != 0)
        return true;
    const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
    return column != nullptr && column->GetCell(static_cast<PropertyType>(StoichiometryRowOf(code))) != nullptr;
}

// The cursor passed in stays as it is when the tool does not apply, when the point misses, or when
// the cell under it cannot be selected.
void ZVStoichiometryGridObject::UpdateCursor(short& cursor, ToolID tool, const Point& point, bool a, bool b) const
{
    if (!IsHitByTool(tool, point, a, b))
        return;
    const int code = GetSubObjectHit(point);
    if (code >= 257 && (code & 2) != 0) {
        cursor = kColumnResizeCursor;
        return;
    }
    const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
    if (column != nullptr && column->CanSelect(static_cast<PropertyType>(StoichiometryRowOf(code))))
        cursor = kTextCursor;
}

bool ZVStoichiometryGridObject::WillTrack(const Point& point, int, bool, bool, bool, bool drag) const
{
    if (GetSubObjectHit(point) == -1)
        return false;
    const bool down = Mouse_IsDown();
    // With something already selected, tracking is wanted only for a sub-selection and only while
    // the button is up.
    if (GetSelectedSet().IsAll() || GetNumSubselected() > 0)
        return GetNumSubselected() > 0 && !down;
    // A press or drag goes to the grid only while nothing is lassoed on the page. Having no page
    // counts as nothing lassoed, and plain hovering is always accepted.
    if (down || drag) {
        const Page* page = GetPage();
        return page == nullptr || !page->IsAnythingLassoed();
    }
    return true;
}

bool ZVStoichiometryGridObject::IsInPolygon(const CwPoly& polygon) const
{
    return ZVObject::IsInPolygon(polygon, GetBoundsWithoutTags());
}

bool ZVStoichiometryGridObject::IsSubObjectInPolygon(const CwPoly& polygon) const
{
    // A polygon around the whole grid answers at once; otherwise one enclosed column or one
    // enclosed shown cell is enough.
    if (IsInPolygon(polygon))
        return true;
    for (const auto& [index, column] : m_components) {
        if (column->m_visible && ZVObject::IsInPolygon(polygon, column->m_bounds))
            return true;
        for (const CPropertyData* cell : column->m_cells)
            if (cell->IsShown() && ZVObject::IsInPolygon(polygon, cell->m_bounds))
                return true;
    }
    return false;
}

// Returns a reference to the live sub-selection, so the previous selection is lost and a later
// call changes the result in the caller's hands.
const SubIndex& ZVStoichiometryGridObject::GetSubObjectsInPolygon(const CwPoly& polygon) const
{
    // The sub-selection set is the object's own; answering fills it.
    SubIndex& set = const_cast<ZVStoichiometryGridObject*>(this)->GetSelectedSet();
    set.Clear();
    if (IsInPolygon(polygon)) {
        // When the whole grid is enclosed its own id stands for everything, and no cells are
        // listed.
        set.Insert(GetID());
        return set;
    }
    for (const auto& [index, column] : m_components)
        for (const CPropertyData* cell : column->m_cells)
            if (cell->IsShown() && ZVObject::IsInPolygon(polygon, cell->m_bounds)) {
                set.Insert(cell->m_id);
                if (cell->m_text != nullptr)
                    set.Insert(cell->m_text->GetID());
            }
    return set;
}

// Unites the bounds of the selected cells. Codes that name no column or no row are skipped, and if
// nothing remains the bounds of the whole grid are returned.
ZVObject::Rect ZVStoichiometryGridObject::GetSubselectionBounds() const
{
    const Rect whole = GetBoundsWithoutTags();
    bool any = false;
    Rect united;
    for (const int code : GetSelectedSet().Numbers()) {
        const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
        const int row = StoichiometryRowOf(code);
        if (column == nullptr || row == 0)
            continue;
        const Rect r = column->GetSubSelectionBounds(static_cast<PropertyType>(row));
        united = any ? (united | r) : r;
        any = true;
    }
    return any ? united : whole;
}

void ZVStoichiometryGridObject::HighlightObject(const ObjectHighlighterBase& highlighter) const
{
    const int code = GetSubIndexOfHit();
    // A resize edge shows its cursor but no highlight. A hit outside the columns frames the whole
    // grid instead.
    if (code >= 257 && (code & 2) != 0)
        return;
    const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
    if (column == nullptr) {
        highlighter.Frame(GetBoundsWithoutTags());
        return;
    }
    const auto row = static_cast<PropertyType>(StoichiometryRowOf(code));
    const CPropertyData* cell = row != 0 ? column->GetCell(row) : nullptr;
    if (cell == nullptr)
        return;
    Rect r = cell->m_bounds;
    if (const DocScale* scale = GetScale()) {
        qk::RectTemplate<long> pixels = scale->InternToCurRect(r);
        const long shrink = TolerancePixels();
        // The margin is taken off in pixels and converted back, so the frame stays the same
        // distance inside the cell at any zoom. A cell from 100 to 160 pixels with a tolerance of
        // 3 is framed from 103 to 157.
        pixels.top += shrink;
        pixels.left += shrink;
        pixels.bottom -= shrink;
        pixels.right -= shrink;
        r = scale->CurToInternRect(pixels);
    }
    if (column->CanSelect(row))
        highlighter.Frame(r);
    else
        highlighter.Fill(r);
}

void ZVStoichiometryGridObject::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    if (GetNumSubselected() == 0) {
        // Calls the base version by name, because this class's own HighlightObject would mark just
        // the cell under the pointer.
        ZVObject::HighlightObject(highlighter);
        return;
    }
    for (const int code : GetSelectedSet().Numbers()) {
        const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
        const int row = StoichiometryRowOf(code);
        if (column == nullptr || row == 0)
            continue;
        if (const CPropertyData* cell = column->GetCell(static_cast<PropertyType>(row)))
            highlighter.Fill(cell->m_bounds);
    }
}

// ---- moving and colour ----

void ZVStoichiometryGridObject::Transform(const qk::MatrixTemplate2D<double>& m)
{
    // The step is built before anything moves, while the grid still has the position that undo
    // must return to.
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoMoveStoichiometryGrid>(this));
    if (GetNumSubselected() > 0)
        return;
    // During a turn lines must not be broken at the page limit, as the grid may be in a passing
    // position. A plain move has an angle of 0 and keeps wrapping on.
    if (std::atan2(m.b, m.a) != 0)
        m_wrapToPage = false;
    ModifiedBounds();
    ZVObject::Transform(m);
    // The matrix is applied to the position alone, so under a rotation the grid travels but its
    // columns stay upright.
    SetPos(Apply(m, GetPos()));
    ModifiedBounds();
    m_wrapToPage = true;
}

void ZVStoichiometryGridObject::SetColor(const ZVColor& color)
{
    // Without a sub-selection the colour goes to the columns, the grid and both labels. With one,
    // only the texts of the selected cells change, and the grid's own colour stays.
    if (GetNumSubselected() == 0) {
        for (auto& [index, column] : m_components)
            column->SetColor(color);
        ZVObject::SetColor(color);
        for (ZVText* label : {m_reactantsLabel, m_productsLabel})
            if (label != nullptr)
                label->SetColor(color);
        return;
    }
    for (const int code : GetSelectedSet().Numbers()) {
        const CReactionComponent* column = GetComponent(StoichiometryColumnOf(code));
        const int row = StoichiometryRowOf(code);
        CPropertyData* cell = column != nullptr && row != 0 ? column->GetCell(static_cast<PropertyType>(row)) : nullptr;
        if (cell == nullptr || cell->m_text == nullptr)
            continue;
        cell->m_text->SetColor(color);
        cell->m_text->Invalidate();
    }
    Page* page = GetPage();
    // The page's object sets and style state are refreshed only if the grid is really on the page,
    // which is not so while it is still being built.
    if (page != nullptr && page->IsOnPage(this)) {
        ModifiedBounds();
        page->AllObjects().InvalidateDocument();
        page->LassoedOnly().InvalidateDocument();
        page->LassoedStatusStyle().Invalidate();
    }
}

void ZVStoichiometryGridObject::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(kStoichGridTextTool, 0); }

// ---- the exchange tree ----

std::unique_ptr<ZVXObject> ZVStoichiometryGridObject::WriteZVX(const ZvSelection& selection, std::int32_t& lastId) const
{
    // Widths and positions are written straight from the members, so the layout has to be up to
    // date first.
    Validate();
    auto node = std::make_unique<ZVXStoichiometryGrid>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    const Point at = GetPos();
    node->position2D.Set(ZVXPoint2D{ToStoichGridFixed(at.x), ToStoichGridFixed(at.y)});
    ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, lastId);
    for (const auto& [index, column] : m_components) {
        auto* component = node->AddChild(std::make_unique<ZVXSGComponent>(static_cast<std::int32_t>(index)));
        component->visible = column->m_visible;
        component->Width = ToStoichGridFixed(std::trunc(column->m_bounds.right - column->m_bounds.left));
        component->IsReactant = column->IsReactant();
        component->IsHeader = column->m_isHeader;
        // Only the lower 16 bits of the object id are kept, so 65540 is stored as 4, while -1 is
        // passed on unchanged to mean no object.
        component->ReferenceID =
            column->m_objectId == -1 ? std::int16_t(-1) : static_cast<std::int16_t>(column->m_objectId & 0xFFFF);
        for (const CPropertyData* cell : column->m_cells) {
            auto* datum = component->AddChild(std::make_unique<ZVXSGDatum>(cell->m_id));
            datum->visible = cell->IsShown();
            // The cast relies on the value kinds and the stored data types having the same
            // numbers. Everything that is not text is written as a number, and the reader turns it
            // back into a boolean by testing for nonzero.
            const auto kind = static_cast<ZVXSGDataType>(cell->m_value.GetKind());
            datum->DataType = kind;
            if (kind == kZVXSGDataType_Text)
                datum->TextValue = cell->m_value.AsString();
            else
                datum->RealValue = cell->m_value.AsDouble();
            datum->PropertyType = cell->m_type;
            datum->IsReadOnly = cell->m_readOnly;
            datum->IsEdited = cell->m_edited;
            datum->IsHidden = cell->m_hidden;
            if (cell->m_text != nullptr) {
                // The text is no page object: its node takes the next id of the document.
                const std::int32_t textId = ++lastId;
                if (std::unique_ptr<ZVXObject> text = cell->m_text->WriteZVX(selection, lastId)) {
                    text->SetID(textId);
                    datum->AddChild(std::move(text));
                }
            }
        }
    }
    return node;
}

// ---- deletion and the page ----

void ZVStoichiometryGridObject::Delete()
{
    // A repeated call does nothing, so there is never a second undo step for the same deletion.
    if (IsDeleted())
        return;
    // With undo on, the step moves into the history and the reset at the end finds an empty
    // pointer. With undo off, that reset may destroy this grid, so no member may be used after it.
    auto step = std::make_unique<UndoDeleteZVStoichiometryGrid>(this);
    if (!IsUndoing())
        ModifiedBounds();
    SetDeleted(true);
    if (!IsUndoDisabled())
        UndoByObject(std::move(step));
    if (Page* page = GetPage())
        page->RemoveObject(this);
    // Without undo the step is dropped here, and the grid with it: only once it is off its page.
    step.reset();
}

void ZVStoichiometryGridObject::RemoveFromPage()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    // Takes the grid out of the page's list without deleting it. The document must also stop
    // treating it as the hot key object, or it would keep a pointer to a grid that may soon be
    // gone.
    std::erase(page->StoichiometryGrids(), static_cast<ZVStoichiometryGrid*>(this));
    if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

void ZVStoichiometryGridObject::AddToPage(Page& page) { page.InsertObject(static_cast<ZVStoichiometryGrid*>(this)); }

// ---- reading back ----

std::unique_ptr<ZVStoichiometryGridObject> ReadStoichiometryGrid(Page* page, const ZVXStoichiometryGrid& node,
                                                                 FontConversionTable&)
{
    // Rebuilds columns, then cell values and flags, then labels, and sets the position last. Undo
    // is off throughout, so loading leaves no steps behind.
    auto grid = std::make_unique<ZVStoichiometryGridObject>(page, ZVStoichiometryGridObject::Empty{});
    const UndoDisabler quiet(grid.get());
    for (const auto& [componentTag, child] : node.ContainedObjects(kZVXObj_SGComponent)) {
        const auto* component = dynamic_cast<const ZVXSGComponent*>(child);
        // A column index names eight bits of a cell's code.
        const long index = component != nullptr ? component->GetID() : 0;
        // A child of the wrong type gets index 0 and is dropped here with the out-of-range ones.
        // For a repeated index the first column stays, as adding again would delete it.
        if (index < 1 || index > 255 || grid->GetComponent(index) != nullptr)
            continue;
        CReactionComponent* column = component->IsReactant
            ? static_cast<CReactionComponent*>(grid->AddReactant(nullptr, index, component->IsHeader))
            : grid->AddProduct(nullptr, index, component->IsHeader);
        column->m_visible = component->visible;
        column->m_objectId = component->ReferenceID;
        const double width = std::trunc(FromFixed(component->Width));
        // A missing or absurd width leaves the column at the width it was made with, and the upper
        // limit keeps the cast to int in range.
        if (width > 0 && width < 1e9)
            column->SetWidth(static_cast<int>(width));
        // The cell texts are made anew from the values: they show what the values say.
        for (const auto& [datumTag, cellChild] : component->ContainedObjects(kZVXObj_SGDatum)) {
            const auto* datum = dynamic_cast<const ZVXSGDatum*>(cellChild);
            if (datum == nullptr)
                continue;
            CPropertyData* cell = column->GetCell(static_cast<PropertyType>(datum->PropertyType));
            if (cell == nullptr)
                continue;
            switch (datum->DataType) {
            case kZVXSGDataType_Text:
                cell->SetValue(ZVVariant(datum->TextValue), false);
                break;
            case kZVXSGDataType_Boolean:
                cell->SetValue(ZVVariant(datum->RealValue != 0), false);
                break;
            // Nothing was stored, so the cell keeps the value its new column gave it.
            case kZVXSGDataType_None:
                break;
            default:
                cell->SetValue(ZVVariant(datum->RealValue), false);
                break;
            }
            // A structure's formula is shown by the text alone (its value stays empty).
            if (cell->m_value.GetKind() == kZVVariantText && cell->m_value.AsString().empty())
                for (const auto& [textTag, textChild] : datum->ContainedObjects(kZVXObj_Text))
                    if (const auto* text = dynamic_cast<const ZVXText*>(textChild);
                        text != nullptr && !text->text.Text().empty()) {
                        StyledString<char> shown;
                        shown.text = text->text.Text();
                        // The styles come from the newly made cell text and not from the stored
                        // one. Only the first run gets the extra face bit, and the first text that
                        // is not empty ends the search.
                        shown.styles = cell->m_text->GetStyles();
                        if (!shown.styles.empty())
                            shown.styles.front().face = static_cast<std::int16_t>(shown.styles.front().face | 1);
                        column->SetPropertyValue(cell->m_type, shown);
                        break;
                    }
            // The flags are set after the value, so they end up as stored whatever setting the
            // value did to them.
            cell->SetReadOnly(datum->IsReadOnly);
            cell->SetHidden(datum->IsHidden);
            cell->SetEdited(datum->IsEdited);
            column->SetPropertyTypeVisibility(cell->m_type, datum->visible);
        }
    }
    grid->MakeLabels();
    // A node without a position leaves the grid where its constructor put it. The columns are
    // arranged around the new position at the next Validate.
    if (node.position2D.present)
        grid->SetPos(ZVObject::Point(FromFixed(node.position2D.value.x), FromFixed(node.position2D.value.y), 0));
    return grid;
}
