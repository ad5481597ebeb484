// Shapes whose curves are parts (hits, lasso, tracking labels), and the DNA double helix built
// from real lengths: the major axis only decides how many ribbon segments there are.

#include "BioShapes.h"

#include "CwPoly.h"
#include "CwPortBase.h"
#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "TrackingHandler.h"
#include "ZVXBioShape.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvStatusStyle.h"
#include "ZvToolService.h"

#include "qkStringUtils.h"

#include <cmath>

namespace {

using Point = ZVObject::Point;
using Rect = ZVObject::Rect;

// The tolerance lets points on the right and bottom edges count, and a rectangle of zero width or
// height can still be hit.
bool Holds(const Rect& r, const Point& p)
{
    return r.left <= p.x + 1e-10 && p.x < r.right + 1e-10 && r.top <= p.y + 1e-10 && p.y < r.bottom + 1e-10;
}

}  // namespace

// ---- parts ----

int BioPartsShape::GetSubObjectHit(const Point& point) const
{
    // The result holds either a handle number in the low 16 bits or part ids, which the DNA shape
    // keeps above them. Handles are tested first, so they win where they overlap a curve.
    const int handle = BioShapeObject::GetSubObjectHit(point);
    if (handle != 0)
        return handle;
    if (!Holds(m_bounds, point))
        return 0;
    int hit = 0;
    for (std::size_t k = 0; k < m_curves.size(); ++k) {
        const SplineCurve& curve = *m_curves[k];
        if (!Holds(curve.GetBoundsWithoutTags(), point))
            continue;
        CwPoly polygon({}, GetScale());
        curve.AsPoly(polygon);
        if (polygon.IsInside(point.x, point.y))
            hit |= CurveId(k);
    }
    return hit;
}

// The mask keeps only the handle number; the parts are judged by each curve's own Near.
bool BioPartsShape::Near(const Point& point) const
{
    if ((GetSubObjectHit(point) & 0xFFFF) != 0)
        return true;
    return std::any_of(m_curves.begin(), m_curves.end(), [&](const auto& curve) { return curve->Near(point); });
}

// With the lasso, only a handle numbered above 2 starts tracking; a hit on a part is masked away.
bool BioPartsShape::WillTrack(const Point& point, int, bool, bool, bool, bool) const
{
    const ToolID tool = ToolID(ZvServices::Tools()->GetCurrentTool());
    if (!IsHitByTool(tool, point, false, false) || tool == biotool::kDelete)
        return false;
    return tool != biotool::kLasso || (GetSubObjectHit(point) & 0xFFFF) > 2;
}

// One enclosed curve is enough. Validate comes first because the bounds and curves tested here may
// be out of date.
bool BioPartsShape::IsSubObjectInPolygon(const CwPoly& polygon) const
{
    Validate();
    if (polygon.IsInside(m_bounds))
        return true;
    return std::any_of(m_curves.begin(), m_curves.end(),
                       [&](const auto& curve) { return polygon.IsInside(curve->GetBoundsWithoutTags()); });
}

void BioPartsShape::ControlPointChanged(int hit, const Point& newPoint, const Point& oldPoint)
{
    BioShapeObject::ControlPointChanged(hit & 0xFFFF, newPoint, oldPoint);
}

// The set is ordered, so only its smallest number is examined. A part id has zero low bits and
// answers false.
bool BioPartsShape::CtrlPtSelectsWholeObject() const
{
    const std::set<int>& numbers = GetSelectedSet().Numbers();
    return !numbers.empty() && (*numbers.begin() & 0xFFFF) != 0;
}

// The text is drawn twice: the first pass yields the label's rectangle, erasing that rectangle
// wipes the text out, and the second pass restores it before the frame is added. Without a port
// only the text is drawn.
void BioPartsShape::DrawCountLabel(TrackingHandlerBase& tracker, int count, const Point& position) const
{
    CwPortBase* port = tracker.GetPort();
    const std::string text = qk::NumToStr(count);
    qk::RectTemplate<long> label = tracker.DrawTextLabel(text, position, 1);
    const long grow = static_cast<long>(ZvServices::Preferences()->GetPrefDouble("tolerance"));
    label.top -= grow;
    label.left -= grow;
    label.bottom += grow;
    label.right += grow;
    if (port)
        port->EraseRect(label);
    tracker.DrawTextLabel(text, position, 1);
    if (port)
        port->FrameRect(label);
}

void BioPartsShape::NotePartsRecoloured()
{
    Page* page = GetPage();
    if (!page || std::find(page->Graphics().begin(), page->Graphics().end(), this) == page->Graphics().end())
        return;
    ModifiedBounds();
    page->AllObjects().Invalidate();
    page->LassoedOnly().Invalidate();
    page->LassoedStatusStyle().Invalidate();
}

// ---- DNA ----

ZVGraphicDNA::ZVGraphicDNA(Page* page)
    : BioPartsShape(page, kZVXBioShapeType_DNA)
{
    const double bl = BondLength();
    // CalcSplines uses the second value as the advance per segment and the fourth as the shift of
    // alternate segments. It divides by the second, whose lower limit stays above zero as long as
    // the bond length does.
    m_params = {ZVPParam(bl, 0.1 * bl, 1e100), ZVPParam(0.66 * bl, 0.1 * bl, 1e100),
                ZVPParam(0.25 * bl, 0.1 * bl, 1e100), ZVPParam(0.25 * bl, 0, 1e100)};
    UndoDisabler quiet(page ? page->GetDocument() : nullptr);
    // These curves hold the strand colours and are written as children; the curves that get drawn
    // are those in m_curves.
    while (static_cast<std::int32_t>(m_strandColors.size()) < m_strandCount) {
        m_strandColors.push_back(std::make_unique<SplineCurve>(page));
        m_strandColors.back()->SetParent(this);
    }
}

ZVGraphicDNA::~ZVGraphicDNA()
{
    UndoDisabler quiet(GetPage() ? GetPage()->GetDocument() : nullptr);
    // Cleared here because the members are destroyed only after quiet has gone out of scope.
    m_strandColors.clear();
}

// Neighbouring curves alternate between strands, and the second half has to begin with the other
// strand. With 2 strands and 8 curves the first half gives 0 1 0 1 and the second is shifted by
// one to 1 0 1 0. With 6 curves no shift is needed, since k = 3 already gives 1. The strand number
// goes above the low 16 bits.
std::int32_t ZVGraphicDNA::CurveId(std::size_t k) const
{
    const std::size_t half = m_curves.size() / 2;
    const std::size_t strands = static_cast<std::size_t>(m_strandCount);
    std::size_t s = k % strands;
    if (k >= half && half % strands == 0)
        s = (k + 1) % strands;
    return static_cast<std::int32_t>(s << 16);
}

// Lays out a row of n segments and then a flipped row with the opposite stagger. With l = 20, f =
// 8 and n = 4 the first row is offset by 0, 28, 40, 68 and the second by 8, 20, 48, 60. CurveId
// and DrawShapes depend on the first row being added before the second.
void ZVGraphicDNA::CalcSplines()
{
    // ProcessAlgorithm appends, so the handles of the last calculation have to go first.
    m_controls.clear();
    std::vector<ShapeDescr> outlines;
    ProcessAlgorithm(BioShapeScript(kZVXBioShapeType_DNA).c_str(), m_params, outlines, m_controls, nullptr);
    ClearSplines();
    if (outlines.empty())
        return;
    ShapeDescr outline = outlines.front();
    const double l = m_params[1].value;
    const double f = m_params[3].value;
    const Point a = GetMajorAxisEnd();
    const Point p = m_centre;
    const int n = RepeatCount(std::abs(2 * std::hypot(a.x - p.x, a.y - p.y) / l));
    BioMatrix m;
    RotateMatrix(m, std::atan2(a.y - p.y, a.x - p.x));
    m.e = p.x - m_major.x + m_minor.x;
    m.f = p.y - m_major.y + m_minor.y;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 1)
            outline.Offset(f, 0);
        else if (i != 0)
            outline.Offset(-f, 0);
        AddShape(outline, m);
        outline.Offset(l, 0);
    }
    // Takes back the advance of the first row. An even n ends on a shifted segment, so f comes off
    // as well: 80 + 8 in the example above.
    outline.Offset(-n * l - (n % 2 == 0 ? f : 0), 0);
    outline.Flip(false, true);
    for (int i = 0; i < n; ++i) {
        outline.Offset(i % 2 == 0 ? f : -f, 0);
        AddShape(outline, m);
        outline.Offset(l, 0);
    }
    TransformControls(m);
}

ZVColor ZVGraphicDNA::GetHelixColor(int strand) const
{
    if (strand >= 0 && static_cast<std::size_t>(strand) < m_strandColors.size())
        return m_strandColors[static_cast<std::size_t>(strand)]->GetColor();
    const Document* document = DocumentOf(this);
    return document ? document->GetForegroundColor() : ZVColor(kColorMethodForeground);
}

void ZVGraphicDNA::SetHelixColor(int strand, const ZVColor& color)
{
    if (strand >= 0 && strand < m_strandCount && static_cast<std::size_t>(strand) < m_strandColors.size())
        m_strandColors[static_cast<std::size_t>(strand)]->SetColor(color);
}

void ZVGraphicDNA::DrawShapes(const CwPortScript& target) const
{
    Validate();
    if (m_curves.empty())
        return;
    UndoDisabler quiet(DocumentOf(this));
    const std::size_t half = m_curves.size() / 2;
    for (std::size_t k = 0; k < m_curves.size(); ++k) {
        SplineCurve& curve = *m_curves[k];
        const int strand = CurveId(k) >> 16;
        curve.SetClosed(m_style.closed);
        curve.SetDashed(m_style.dashed);
        curve.SetBold(m_style.bold);
        curve.SetFilled(m_style.filled);
        curve.SetShaded(m_style.shaded);
        curve.SetColor(GetHelixColor(strand));
        // When faded, a curve of the second half is first painted solid white to cover what lies
        // beneath, then drawn unfilled in its strand's colour. The first half is drawn at 30
        // percent.
        if (m_style.faded && k >= half) {
            curve.SetFadePercent(100);
            curve.SetFilled(true);
            curve.SetColor(ZVColor(1.0, 1.0, 1.0, 1.0));
            target.Draw(curve);
            curve.SetFilled(false);
            curve.SetColor(GetHelixColor(strand));
            target.Draw(curve);
            curve.SetFilled(m_style.filled);
        } else {
            curve.SetFadePercent(m_style.faded ? 30 : 100);
            target.Draw(curve);
        }
    }
}

// With strands selected, only those change and the shape's own colour stays. With none selected,
// the shape and its strands all take the colour.
void ZVGraphicDNA::SetColor(const ZVColor& color)
{
    const std::set<int>& selected = GetSelectedSet().Numbers();
    if (!selected.empty()) {
        for (int id : selected)
            SetHelixColor(id >> 16, color);
        Invalidate();
        NotePartsRecoloured();
        return;
    }
    ZVObject::SetColor(color);
    for (int s = 0; s < m_strandCount; ++s)
        SetHelixColor(s, color);
}

std::set<ZVColor> ZVGraphicDNA::GetSelectedColorSet() const
{
    Validate();
    if (m_curves.empty())
        return ZVObject::GetSelectedColorSet();
    const bool all = !GetSelectedSet().HasNumbers();
    std::set<ZVColor> colors;
    for (std::size_t k = 0; k < m_curves.size(); ++k)
        if (all || IsSubObjectLassoed(CurveId(k)))
            colors.insert(GetHelixColor(CurveId(k) >> 16));
    return colors;
}

ZVObject::Rect ZVGraphicDNA::GetStrandBounds(int strand) const
{
    return CurveBounds([strand](std::int32_t id) { return (id >> 16) == strand; });
}

// Bounds narrow to a strand only when exactly one is selected; none or several give the whole
// shape.
ZVObject::Rect ZVGraphicDNA::GetSubselectionBounds() const
{
    const std::set<int>& selected = GetSelectedSet().Numbers();
    if (selected.size() == 1)
        return GetStrandBounds(*selected.begin() >> 16);
    return GetBoundsWithoutTags();
}

void ZVGraphicDNA::DrawLassoHighlight(const ObjectHighlighterBase& highlighter) const
{
    const std::set<int>& selected = GetSelectedSet().Numbers();
    if (selected.empty())
        ZVObject::DrawLassoHighlight(highlighter);
    else if (selected.size() == 1)
        highlighter.Frame(GetStrandBounds(*selected.begin() >> 16));
}

// Replaces the shape's own selection, even though the method is const. One enclosed curve selects
// its strand. An empty result stands for the whole helix as well as for no strand at all.
const SubIndex& ZVGraphicDNA::GetSubObjectsInPolygon(const CwPoly& polygon) const
{
    SubIndex& set = const_cast<ZVGraphicDNA*>(this)->GetSelectedSet();
    set.Clear();
    Validate();
    if (polygon.IsInside(m_bounds))
        return set;
    for (std::size_t k = 0; k < m_curves.size(); ++k)
        if (polygon.IsInside(m_curves[k]->GetBoundsWithoutTags()))
            set.Insert(CurveId(k));
    // Both strands are the whole helix.
    if (set.Numbers().size() == static_cast<std::size_t>(m_strandCount))
        set.Clear();
    return set;
}

void ZVGraphicDNA::Transform(const qk::MatrixTemplate2D<double>& m)
{
    BioShapeObject::Transform(m);
    RecordUndo<UndoMoveBioShapeBase>(*this, *this);
    // The scale is the length of (a, c), so a pure rotation leaves the parameters as they are: a
    // quarter turn has a = 0 and c = 1 or -1, which gives 1.
    const double scale = std::sqrt(m.a * m.a + m.c * m.c);
    for (ZVPParam& param : m_params)
        param.Set(param.value * scale);
    Invalidate();
}

void ZVGraphicDNA::DrawTrackingInfo(TrackingHandlerBase& tracker) const
{
    const Rect b = GetBoundsWithoutTags();
    DrawCountLabel(tracker, static_cast<int>(m_curves.size() / 2),
                   Point((b.left + b.right) / 2, (b.top + b.bottom) / 2, 0));
}

// Children are written in strand order, and StyleCurvesToRead lists the curves in that same order,
// which ties a child to its strand.
void ZVGraphicDNA::WriteChildren(ZVXBioShape& node, const ZvSelection& selection, std::int32_t& nextID) const
{
    for (const auto& strand : m_strandColors)
        node.AddChild(strand->WriteZVX(selection, nextID));
}

// The first group gives the number of curves wanted, capped at the strands there are. The pointers
// remain owned by m_strandColors.
std::vector<ZVObject*> ZVGraphicDNA::StyleCurvesToRead(const std::vector<std::size_t>& groups)
{
    std::vector<ZVObject*> curves;
    const std::size_t wanted = groups.empty() ? 0 : groups.front();
    for (std::size_t i = 0; i < wanted && i < m_strandColors.size(); ++i)
        curves.push_back(m_strandColors[i].get());
    return curves;
}
