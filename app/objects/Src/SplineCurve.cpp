// The curve as an object of its page: style setters and the styles they exclude, undo of style,
// points and deletion, the current curve of the pens, and the exchange form.

#include "SplineCurve.h"

#include "CurveEditingState.h"
#include "Document.h"
#include "ObjectHighlighterBase.h"
#include "Page.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZvDocumentIOService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Point = ZVObject::Point;

constexpr ToolID kToolEraser = ToolID(5);
constexpr ToolID kToolSelection = ToolID(6);
constexpr ToolID kToolEditCurve = ToolID(8);
constexpr ToolID kToolDrawCurve = ToolID(37);
constexpr ToolID kSplineMassSpectrumTool = ToolID(39);

constexpr ZVXArrowHeadPosition kNoHead = kZVXArrowHeadPosition_None;

// Exchange units run 65536 to 20 of the curve's own, so 20.0 becomes 65536 and 5.0 becomes 16384.
// The fraction is cut off, not rounded.
std::int32_t ToSplineExchange(double value) { return static_cast<std::int32_t>(value * 65536.0 / 20.0); }

// Hundredths, rounded, in the attribute's 16 bits.
std::int16_t Hundredths(double value) { return static_cast<std::int16_t>(static_cast<long>(value * 100 + 0.5)); }

bool IsPen(std::int32_t tool) { return tool == kToolEditCurve || tool == kToolDrawCurve; }

}  // namespace

SplineCurve::SplineCurve(Page* page)
    : ZVSpline(page)
{
}

// ---- style ----

void SplineCurve::RecordStyle()
{
    // The snapshot copies the style fields when it is made, so this must run before a field
    // changes, or undo would restore the new value.
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoSplineType>(this));
}

// Takes on the current object style. The setters exclude one another, so their order decides when
// several are on: with filled and shaded both set, SetShaded comes later and switches filled off.
void SplineCurve::SetDefaults()
{
    m_fadePercent = 100;
    SetHeadPositionAtStart(GetCurObjArrowheadStart());
    SetHeadPositionAtEnd(GetCurObjArrowheadEnd());
    SetArrowHeadType(kZVXArrowHeadType_Solid);
    SetBold(GetCurObjBold());
    SetClosed(GetCurObjClosed());
    SetDashed(GetCurObjDashed());
    SetFilled(GetCurObjFilled());
    SetShaded(GetCurObjShaded());
    SetFaded(GetCurObjFaded());
    SetDoubled(GetCurObjDoubled());
    // Stored last and directly, because SetFilled and SetShaded set a fill type of their own. When
    // gradient and pattern are both on, the pattern stays.
    if (GetCurObjGradient())
        m_fillType = ZVXFillType(8);
    if (GetCurObjPattern())
        m_fillType = ZVXFillType(16);
}

// The current style is updated before the equality test, so it follows even when the curve already
// looks that way. Then the old state is recorded, the curve is invalidated while it still has its
// old look, and the field changes last. SetDashed, SetShadowed and SetClosed work the same way.
void SplineCurve::SetBold(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjBold(on);
    if (on == m_bold)
        return;
    RecordStyle();
    Invalidate();
    m_bold = on;
}

void SplineCurve::SetDashed(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjDashed(on);
    if (on == IsDashed() || (!m_dashed && !on))
        return;
    RecordStyle();
    Invalidate();
    m_dashed = on;
}

void SplineCurve::SetShadowed(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjShadowed(on);
    if (on == m_shadowed)
        return;
    RecordStyle();
    Invalidate();
    m_shadowed = on;
}

void SplineCurve::SetClosed(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjClosed(on);
    if (on == m_closed)
        return;
    RecordStyle();
    Invalidate();
    m_closed = on;
    if (on) {
        // A closed curve has no ends to carry heads. m_closed is already stored here, and a
        // position without a head does not call back into SetClosed, so the two setters do not
        // undo each other.
        SetHeadPositionAtStart(kNoHead);
        SetHeadPositionAtEnd(kNoHead);
    }
}

void SplineCurve::SetFilled(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjFilled(on);
    if (on == m_filled)
        return;
    RecordStyle();
    Invalidate();
    m_filled = on;
    if (on) {
        // Filled, shaded and faded exclude one another, and switching one on also removes the
        // heads. Switching one off calls no other switch, so the mutual calls come to an end.
        SetShaded(false);
        SetFaded(false);
        SetHeadPositionAtStart(kNoHead);
        SetHeadPositionAtEnd(kNoHead);
        SetFillType(kZVXFillType_Solid);
    }
}

void SplineCurve::SetShaded(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjShaded(on);
    if (on == m_shaded)
        return;
    RecordStyle();
    Invalidate();
    m_shaded = on;
    if (on) {
        SetFaded(false);
        SetFilled(false);
        SetHeadPositionAtStart(kNoHead);
        SetHeadPositionAtEnd(kNoHead);
        SetFillType(kZVXFillType_Shaded);
    }
}

// The fade percent is the state; 30 % is the fade a curve takes on.
void SplineCurve::SetFaded(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjFaded(on);
    // A curve that already counts as faded keeps its own percent; 30 is set on the change from
    // unfaded.
    if (on == IsFaded())
        return;
    RecordStyle();
    Invalidate();
    if (on) {
        SetFilled(false);
        SetShaded(false);
        SetFadePercent(30);
        SetHeadPositionAtStart(kNoHead);
        SetHeadPositionAtEnd(kNoHead);
    } else {
        SetFadePercent(100);
    }
}

void SplineCurve::SetDoubled(bool on)
{
    if (IsPagesCurrentSpline())
        SetCurObjDoubled(on);
    if (on == (m_spacing != 0))
        return;
    const double line = GetPropLineWid();
    // The spacing is a multiple of the line width: a bold width of 4 over a line width of 2 gives
    // 2.0. A zero line width cannot be divided by, so 1.0 is used.
    SetSpacing(on ? (line != 0 ? GetPropBoldWid() / line : 1.0) : 0.0);
    RecordStyle();
    Invalidate();
}

void SplineCurve::SetHeadPositionAtStart(ZVXArrowHeadPosition position)
{
    if (IsPagesCurrentSpline())
        SetCurObjArrowheadStart(position);
    if (position == m_headAtStart)
        return;
    RecordStyle();
    Invalidate();
    m_headAtStart = position;
    // A drawn head drives out fill, shade, fade and closing. SetClosed and the fill setters call
    // this with kNoHead after storing their own field, so clearing for that value too would undo
    // what they have just set.
    if (DrawsHead(position)) {
        SetFilled(false);
        SetShaded(false);
        SetFaded(false);
        SetClosed(false);
    }
}

void SplineCurve::SetHeadPositionAtEnd(ZVXArrowHeadPosition position)
{
    if (IsPagesCurrentSpline())
        SetCurObjArrowheadEnd(position);
    if (position == m_headAtEnd)
        return;
    RecordStyle();
    Invalidate();
    m_headAtEnd = position;
    if (DrawsHead(position)) {
        SetFilled(false);
        SetShaded(false);
        SetFaded(false);
        SetClosed(false);
    }
}

namespace {

// The value setters without a current-style step: stop on an equal value, else record,
// invalidate and store.
template <class T>
void SetValue(SplineCurve& curve, T& field, T value, void (SplineCurve::*record)())
{
    // Equal values stop here, so they add no undo step. The field is stored after the record step
    // because the snapshot reads the fields as they are.
    if (field == value)
        return;
    (curve.*record)();
    curve.Invalidate();
    field = value;
}

}  // namespace

void SplineCurve::SetSpacing(double spacing) { SetValue(*this, m_spacing, spacing, &SplineCurve::RecordStyle); }
void SplineCurve::SetHeadSize(double size) { SetValue(*this, m_headSize, size, &SplineCurve::RecordStyle); }
void SplineCurve::SetHeadCenterSize(double size) { SetValue(*this, m_headCenterSize, size, &SplineCurve::RecordStyle); }
void SplineCurve::SetHeadWidth(double width) { SetValue(*this, m_headWidth, width, &SplineCurve::RecordStyle); }
void SplineCurve::SetArrowHeadType(ZVXArrowHeadType type)
{
    SetValue(*this, m_headType, type, &SplineCurve::RecordStyle);
}

void SplineCurve::SetFadePercent(int percent)
{
    // Values outside 0 to 100 are ignored, not clamped: 120 leaves the percent as it was.
    if (percent == m_fadePercent || percent < 0 || percent > 100)
        return;
    RecordStyle();
    m_fadePercent = percent;
    Invalidate();
}

void SplineCurve::SetShadowRatio(double ratio)
{
    if (m_shadowed) {
        RecordStyle();
        Invalidate();
    }
    m_shadowRatio = ratio;
}

void SplineCurve::SetPlain()
{
    const bool plain = !m_bold && !IsDashed() && !m_filled && !m_shaded && !m_closed && m_spacing == 0 &&
        !DrawsHead(m_headAtStart) && !DrawsHead(m_headAtEnd);
    if (plain)
        return;
    // One snapshot covers the style fields, which are then written directly. Through the setters
    // the changes would add undo steps of their own and, for the current curve, overwrite the
    // current style.
    RecordStyle();
    Invalidate();
    m_headAtStart = m_headAtEnd = kNoHead;
    m_headType = kZVXArrowHeadType_Solid;
    m_headSize = m_headCenterSize = m_headWidth = m_spacing = m_shadowRatio = 0;
    m_bold = m_dashed = m_filled = m_shaded = m_closed = m_shadowed = false;
    SetMassFragmentation(false);
    m_shadowDirection = Point(-1, -1, 0);
    m_fadePercent = 100;
    m_fillType = kZVXFillType_None;
}

// Swaps half heads between left and right; other positions stay as they are. The fields are
// written directly, so the fill and closing rules of the head setters do not run.
void SplineCurve::FlipHead()
{
    RecordStyle();
    const auto flipped = [](ZVXArrowHeadPosition p) {
        if (p == kZVXArrowHeadPosition_HalfLeft)
            return kZVXArrowHeadPosition_HalfRight;
        if (p == kZVXArrowHeadPosition_HalfRight)
            return kZVXArrowHeadPosition_HalfLeft;
        return p;
    };
    m_headAtStart = flipped(m_headAtStart);
    m_headAtEnd = flipped(m_headAtEnd);
}

// Records the control points, where RecordStyle records the look. The command copies the points at
// once, so this must come before they change.
void SplineCurve::SaveSplineForUndo()
{
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoChangeSpline>(this));
}

bool SplineCurve::IsPagesCurrentSpline() const { return GetPage() && GetPage()->GetCurrentSpline() == this; }

void SplineCurve::Modified() const
{
    if (IsValid())
        ModifiedBounds();
}

// ---- the object ----

bool SplineCurve::ValidSetting(ZVXDatumID id) const
{
    return id == ZVXDatumID(2054) || id == ZVXDatumID(2055) || id == ZVXDatumID(2057) || id == ZVXDatumID(769);
}

bool SplineCurve::IsHitByTool(ToolID tool, const Point&, bool, bool) const
{
    return tool == kToolEraser || tool == kToolSelection || tool == kToolEditCurve || tool == kToolDrawCurve ||
        tool == kSplineMassSpectrumTool;
}

bool SplineCurve::WillTrack(const Point&, int, bool, bool, bool, bool) const
{
    return IsPen(ZvServices::Tools()->GetCurrentTool());
}

void SplineCurve::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(kToolEditCurve, 0); }

bool SplineCurve::CanBeFlattened() const
{
    return std::any_of(m_points.begin(), m_points.end(), [](const Point& p) { return p.z != 0; });
}

void SplineCurve::Flatten()
{
    SaveSplineForUndo();
    for (Point& p : m_points)
        p.z = 0;
}

// The first control point stands for the position of the whole curve; without points the result is
// a default Point.
Point SplineCurve::GetPos() const { return m_points.empty() ? Point() : m_points.front(); }

void SplineCurve::SetPos(const Point& position)
{
    SaveSplineForUndo();
    if (!m_points.empty()) {
        // Worked out once, before the loop moves the first point. With points at (10, 10) and (20,
        // 10), a position of (15, 12) gives a shift of (5, 2) and points at (15, 12) and (25, 12).
        const Point shift = position - m_points.front();
        for (Point& p : m_points)
            p += shift;
    }
    Invalidate();
    ChemistryChanged();
}

// Besides the base class's work, drops the cached polyline in m_drawn, so that changed points are
// taken up. For a mass fragmentation line in a fragment, the bonds it crosses are invalidated with
// it.
void SplineCurve::Invalidate() const
{
    if (!IsValid())
        return;
    ZVSpline::Invalidate();
    m_drawn.clear();
    if (IsMassFragmentation() && GetFragment() && GetPage()) {
        for (ZVBond* bond : FindCrossedBonds(GetPage()->PageWideAllObjects()))
            bond->Invalidate();
        // The search drew the polyline of the points as they are; the change comes after.
        m_drawn.clear();
    }
}

// A fragmentation line changes the fragment's analysis, not its chemistry.
void SplineCurve::ChemistryChanged()
{
    if (!IsMassFragmentation()) {
        ZVSpline::ChemistryChanged();
        return;
    }
    Page* page = GetPage();
    if (page == nullptr || !page->IsOnPage(this))
        return;
    RecalculateTags(false);
    // A curve inside a parent is not entered in the changed set itself, but the chemistry of both
    // object collections is invalidated either way.
    if (GetParent() == nullptr)
        page->ChangedChemistry().insert(this);
    page->AllObjects().InvalidateChemistry();
    page->LassoedOnly().InvalidateChemistry();
}

void SplineCurve::Select()
{
    Page* page = GetPage();
    if (page == nullptr || IsPagesCurrentSpline())
        return;
    CwPortBase* port = page->GetPort();
    // The curve becomes current even when the page has no port, which is needed just to draw the
    // adjustment points.
    page->SetCurrentSpline(this);
    if (port != nullptr) {
        std::unique_ptr<ObjectHighlighterBase> highlighter =
            ZvServices::Tools()->MakeHighlighter(kLassoHighlighter, *page, port, nullptr);
        DrawAdjustmentPoints(*highlighter, false, false);
    }
}

void SplineCurve::InvalidateSelectionHighlights()
{
    if (!IsPagesCurrentSpline())
        InvalidateHighlighting();
}

// Takes the curve off its page and hands it to an undo command, which then owns it, or destroys it
// when undo is disabled. In that case the object is gone on return, so a caller must not touch the
// curve afterwards.
void SplineCurve::Delete()
{
    Page* page = GetPage();
    if (IsDeleted())
        return;
    if (IsMassFragmentation() && page) {
        // The crossed bonds are looked up while the line is still in place. The fragment then
        // drops the line before its analyzer is fetched again.
        for (ZVBond* bond : FindCrossedBonds(page->PageWideAllObjects()))
            bond->Invalidate();
        if (ZVFragment* fragment = GetFragment()) {
            fragment->InvalidateFragmentationAnalyzer();
            fragment->RemoveObject(this);
            fragment->GetFragmentationAnalyzer(true);
        }
    }
    if (!IsUndoing() && IsValid())
        ModifiedBounds();
    if (page) {
        page->InvalWindow(GetBounds());
        // Otherwise the page would go on pointing at a curve that has left it or been freed.
        if (IsPagesCurrentSpline())
            page->SetCurrentSpline(nullptr);
    }
    const bool keep = !IsUndoDisabled();
    if (keep)
        UndoByObject(std::make_unique<UndoDeleteSpline>(this));
    // Marked so that a second delete cannot hand the curve to a second owner.
    SetDeleted(true);
    if (page)
        page->RemoveObject(this);
    if (!keep)
        delete this;
}

void SplineCurve::RemoveFromPage()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    std::vector<ZVSpline*>& curves = page->Splines();
    // Removes the page's entry for the curve but does not free the curve; Delete or the undo
    // command sees to that.
    if (const auto found = std::find(curves.begin(), curves.end(), this); found != curves.end())
        curves.erase(found);
    if (Document* document = page->GetDocument(); document && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

void SplineCurve::AddToPage(Page& page) { page.InsertObject(static_cast<ZVSpline*>(this)); }

// ---- exchange form ----

void SplineCurve::ReadZVX(const ZVXGraphicObject* object, FontConversionTable& fonts)
{
    const auto* node = dynamic_cast<const ZVXCurve*>(object);
    if (node == nullptr)
        return;
    ZVSpline::ReadZVX(object, fonts);
    // A style can come as a bit of CurveType or as an attribute of its own, and either is enough.
    // Heads are read after closed, filled and shaded, so where the data has both, the drawn head
    // wins.
    const int type = node->CurveType;
    const int line = node->lineType;
    const int fill = node->fillType;
    SetBold((type & kZVXCurveType_Bold) || (line & kZVXLineType_Bold));
    SetDashed((type & kZVXCurveType_Dashed) || (line & kZVXLineType_Dashed));
    SetClosed((type & kZVXCurveType_Closed) || node->Closed);
    SetFilled((type & kZVXCurveType_Filled) || (fill & kZVXFillType_Solid));
    SetShaded((type & kZVXCurveType_Shaded) || (fill & kZVXFillType_Shaded));
    // Reverses the scaling of WriteZVX: 16384 * 20 / 65536 gives 5.0. An explicit spacing takes
    // precedence over the doubled bit.
    if (node->CurveSpacing != 0)
        SetSpacing(node->CurveSpacing * 20.0 / 65536.0);
    else if (type & kZVXCurveType_Doubled)
        SetSpacing(GetPropBoldWid());
    // Held in tenths of a percent, so 300 gives 30. 1000 is 100 %, the value of an unfaded curve,
    // and sets nothing.
    if (node->FadePercent != 1000)
        SetFadePercent(std::abs(static_cast<int>(node->FadePercent)) / 10);
    // The attribute wins over the type bits. The half-arrow bit does not say which half, so it is
    // read as left.
    if (node->ArrowheadTail != kZVXArrowHeadPosition_Unspecified)
        SetHeadPositionAtStart(node->ArrowheadTail);
    else if (type & kZVXCurveType_ArrowAtStart)
        SetHeadPositionAtStart(kZVXArrowHeadPosition_Full);
    else if (type & kZVXCurveType_HalfArrowAtStart)
        SetHeadPositionAtStart(kZVXArrowHeadPosition_HalfLeft);
    if (node->ArrowheadHead != kZVXArrowHeadPosition_Unspecified)
        SetHeadPositionAtEnd(node->ArrowheadHead);
    else if (type & kZVXCurveType_ArrowAtEnd)
        SetHeadPositionAtEnd(kZVXArrowHeadPosition_Full);
    else if (type & kZVXCurveType_HalfArrowAtEnd)
        SetHeadPositionAtEnd(kZVXArrowHeadPosition_HalfLeft);
    const double size = node->HeadSize / 100.0;
    SetHeadSize(size);
    // Sizes are in hundredths, and a zero centre size or width is derived from the head size. A
    // HeadSize of 1000 gives 10.0, with a centre size of 8.75 and a width of 2.5.
    SetHeadCenterSize(node->ArrowheadCenterSize != 0 ? std::abs(node->ArrowheadCenterSize) / 100.0
                                                     : std::abs(size) * 7 / 8);
    SetHeadWidth(node->ArrowheadWidth != 0 ? std::abs(node->ArrowheadWidth) / 100.0 : std::abs(size) / 4);
}

std::unique_ptr<ZVXObject> SplineCurve::WriteZVX(const ZvSelection& selection, std::int32_t& nextID) const
{
    auto node = std::make_unique<ZVXCurve>(GetID());
    if (GetIndex() >= 0)
        node->zOrder.Set(static_cast<std::uint16_t>(GetIndex()));
    const bool flat = std::all_of(m_points.begin(), m_points.end(), [](const Point& p) { return p.z == 0; });
    for (const Point& p : m_points) {
        node->CurvePoints.push_back(ZVXPoint2D{ToSplineExchange(p.x), ToSplineExchange(p.y)});
        if (!flat)
            node->CurvePoints3D.push_back(
                ZVXPoint3D{ToSplineExchange(p.x), ToSplineExchange(p.y), ToSplineExchange(p.z)});
    }
    // Most of the style goes out twice, as bits of the curve type and as separate attributes;
    // ReadZVX accepts either.
    int type = 0;
    int line = 0;
    int fill = 0;
    if (IsDashed()) {
        line |= kZVXLineType_Dashed;
        type |= kZVXCurveType_Dashed;
    }
    if (m_bold) {
        line |= kZVXLineType_Bold;
        type |= kZVXCurveType_Bold;
    }
    if (m_closed) {
        node->Closed = true;
        type |= kZVXCurveType_Closed;
    }
    if (m_filled) {
        fill |= kZVXFillType_Solid;
        type |= kZVXCurveType_Filled;
    }
    if (m_shaded) {
        fill |= kZVXFillType_Shaded;
        type |= kZVXCurveType_Shaded;
    }
    if (m_spacing != 0) {
        // The spacing goes out in exchange units so that it reads back as written; at least
        // one unit, so that a doubled curve stays doubled.
        type |= kZVXCurveType_Doubled;
        // A spacing of 5.0 gives 16384 units. Beyond about 10 the 16-bit attribute is full and the
        // value is clamped; 0.0001 rounds to 0 units and is written as 1.
        const long units = std::clamp(std::lround(m_spacing * 65536.0 / 20.0), -32767L, 32767L);
        node->CurveSpacing = static_cast<std::int16_t>(units != 0 ? units : (m_spacing > 0 ? 1 : -1));
    }
    if (m_headAtStart == kZVXArrowHeadPosition_Full)
        type |= kZVXCurveType_ArrowAtStart;
    else if (m_headAtStart == kZVXArrowHeadPosition_HalfLeft || m_headAtStart == kZVXArrowHeadPosition_HalfRight)
        type |= kZVXCurveType_HalfArrowAtStart;
    if (m_headAtEnd == kZVXArrowHeadPosition_Full)
        type |= kZVXCurveType_ArrowAtEnd;
    else if (m_headAtEnd == kZVXArrowHeadPosition_HalfLeft || m_headAtEnd == kZVXArrowHeadPosition_HalfRight)
        type |= kZVXCurveType_HalfArrowAtEnd;
    node->CurveType = static_cast<std::int16_t>(type);
    node->lineType = ZVXLineType(line);
    node->fillType = ZVXFillType(fill);
    node->HeadSize = Hundredths(m_headSize);
    node->ArrowheadCenterSize = Hundredths(m_headCenterSize);
    node->ArrowheadWidth = Hundredths(m_headWidth);
    node->ArrowheadTail = m_headAtStart;
    node->ArrowheadHead = m_headAtEnd;
    node->ArrowheadType = m_headType;
    node->FadePercent = static_cast<std::int16_t>(m_fadePercent * 10);
    ZvServices::DocumentIO()->WriteZVObjectToZVX(*this, *node, selection, nextID);
    return node;
}

// ---- undo ----

UndoSplineType::UndoSplineType(SplineCurve* curve)
    : UndoCommand(DocumentOf(curve), kUndoLabelCurveChange)
    , m_curve(curve)
    , m_headAtStart(curve->m_headAtStart)
    , m_headAtEnd(curve->m_headAtEnd)
    , m_headType(curve->m_headType)
    , m_headSize(curve->m_headSize)
    , m_headCenterSize(curve->m_headCenterSize)
    , m_headWidth(curve->m_headWidth)
    , m_spacing(curve->m_spacing)
    , m_fadePercent(curve->m_fadePercent)
    , m_bold(curve->m_bold)
    , m_dashed(curve->IsDashed())
    , m_filled(curve->m_filled)
    , m_shaded(curve->m_shaded)
    , m_closed(curve->m_closed)
    , m_fillType(curve->m_fillType)
    , m_shadowed(curve->m_shadowed)
{
}

// The setters record the present style as they run, so the reverse step comes from them. The order
// matters: SetFilled, SetShaded and SetClosed can change fade, fill type or heads, so those are
// restored afterwards. Going from filled back to a 30 % fade, SetFilled(false) runs first and
// SetFadePercent(30) later.
void UndoSplineType::Perform()
{
    SplineCurve& c = *m_curve;
    c.SetBold(m_bold);
    c.SetDashed(m_dashed);
    c.SetFilled(m_filled);
    c.SetShadowed(m_shadowed);
    c.SetShaded(m_shaded);
    c.SetClosed(m_closed);
    c.SetSpacing(m_spacing);
    c.SetFadePercent(static_cast<int>(m_fadePercent));
    c.SetFillType(m_fillType);
    c.SetHeadPositionAtStart(m_headAtStart);
    c.SetHeadPositionAtEnd(m_headAtEnd);
    c.SetArrowHeadType(m_headType);
    c.SetHeadSize(m_headSize);
    c.SetHeadCenterSize(m_headCenterSize);
    c.SetHeadWidth(m_headWidth);
    // SetSpacing and SetFadePercent do not touch the current style, so the snapshot is copied
    // there as well, with doubled and faded derived from their values.
    if (c.IsPagesCurrentSpline()) {
        SetCurObjBold(m_bold);
        SetCurObjDashed(m_dashed);
        SetCurObjFilled(m_filled);
        SetCurObjShaded(m_shaded);
        SetCurObjClosed(m_closed);
        SetCurObjShadowed(m_shadowed);
        SetCurObjDoubled(m_spacing != 0);
        SetCurObjFaded(m_fadePercent != 100);
        SetCurObjArrowheadStart(m_headAtStart);
        SetCurObjArrowheadEnd(m_headAtEnd);
        SetCurObjGradient(m_fillType == ZVXFillType(8));
        SetCurObjPattern(m_fillType == ZVXFillType(16));
    }
}

UndoChangeSpline::UndoChangeSpline(ZVSpline* curve)
    : UndoCommand(DocumentOf(curve), kUndoLabelCurveChange)
    , m_curve(curve)
    , m_points(curve->GetControlPoints())
{
}

void UndoChangeSpline::Perform()
{
    // The present points are recorded before they are replaced, which gives the reverse step. The
    // stored points are moved out, so a command can be performed just once.
    m_curve->UndoByObject(std::make_unique<UndoChangeSpline>(m_curve));
    m_curve->SetControlPoints(std::move(m_points));
}

UndoDeleteSpline::UndoDeleteSpline(ZVSpline* curve)
    : UndoCommand(DocumentOf(curve), kUndoLabelCurveChange)
    , m_curve(curve)
{
}

// Frees the curve if the command is dropped with the deletion still in force. After Perform the
// pointer is null and nothing is freed.
UndoDeleteSpline::~UndoDeleteSpline() { delete m_curve; }

void UndoDeleteSpline::Perform()
{
    ZVSpline* curve = m_curve;
    UndoByObject(std::make_unique<UndoCreateObject>(curve));
    // Cleared so that the curve can be deleted again; Delete returns at once on a curve still
    // marked.
    curve->SetDeleted(false);
    Page* page = curve->GetPage();
    if (page)
        page->InsertObject(curve);
    curve->Invalidate();
    const std::int32_t tool = ZvServices::Tools()->GetCurrentTool();
    if (IsPen(tool) && page) {
        Document* document = page->GetDocument();
        // Select will take the current place from this curve, so the area of its adjustment points
        // is repainted first: the box of its control points widened by 4 pixels. With a scale of
        // 0.5 that is 2 units on all sides; a missing or zero scale counts as 1.
        if (ZVSpline* current = document && document->AllObjects() ? document->AllObjects()->GetCurSpline() : nullptr;
            current && !current->GetControlPoints().empty()) {
            const double pixel =
                current->GetScale() && current->GetScale()->scale != 0 ? current->GetScale()->scale : 1.0;
            ZVObject::Rect r = PointsToRect(current->GetControlPoints());
            r.top -= 4 * pixel;
            r.left -= 4 * pixel;
            r.bottom += 4 * pixel;
            r.right += 4 * pixel;
            if (Page* other = current->GetPage())
                other->InvalWindow(r);
        }
        curve->Select();
    }
    curve->SetLassoed(tool == kToolSelection);
    if (Document* document = page ? page->GetDocument() : nullptr)
        document->AddNewObject(curve);
    curve->ChemistryChanged();
    curve->Invalidate();
    // The curve is back in use, and clearing the pointer keeps the destructor from freeing it.
    m_curve = nullptr;
}
